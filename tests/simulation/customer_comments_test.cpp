// A customer's comment: the text of its type and topic, one of ten wordings
// drawn from the game's generator.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "people_fixture.h"
#include "simulation/customer_comments.h"
#include "simulation/game_random.h"

namespace {

// Every wording of type 3, topic 2 (entries 240-249) and of type 15, topic
// 10 (the last ten, 1640-1649).
void putTexts(PeopleTestHost& host)
{
    for (std::int32_t r = 0; r < 10; ++r) {
        host.m_texts[{28, 240 + r}] = "t3p2w" + std::to_string(r);
        host.m_texts[{28, 1640 + r}] = "t15p10w" + std::to_string(r);
    }
}

} // namespace

TEST(CustomerComments, EachTypeAndTopicOwnsTenWordings)
{
    PeopleTestHost host;
    putTexts(host);
    gameSeedRandom(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string sText = pickCustomerComment(host, 3, 2);
        ASSERT_EQ(sText.rfind("t3p2w", 0), 0u) << sText;
        seen.insert(sText);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(pickCustomerComment(host, 15, 10).rfind("t15p10w", 0), 0u);
    // Outside the table, or an entry the data lacks: an empty text.
    EXPECT_EQ(pickCustomerComment(host, 0, 2), "");
    EXPECT_EQ(pickCustomerComment(host, 16, 0), "");
    EXPECT_EQ(pickCustomerComment(host, 3, 11), "");
    EXPECT_EQ(pickCustomerComment(host, 1, 0), "");
    // The same seed, the same words.
    gameSeedRandom(11);
    const std::string sFirst = pickCustomerComment(host, 3, 2);
    gameSeedRandom(11);
    EXPECT_EQ(pickCustomerComment(host, 3, 2), sFirst);
}

TEST(CustomerComments, TheListWordsACustomersStrongestOpinion)
{
    PeopleTestHost host;
    putTexts(host);
    PersonInitRecord init;
    init.m_nKind = 6; // type 3
    init.m_nWidth = 16;
    init.m_nHeight = 16;
    Customer customer(init);
    // Only the staff attitude (topic 1) is felt, and well: praise, topic 2.
    customer.m_anOpinion = {0, 0, 0, 0, 30};
    CustomerList list;
    list.add(&customer);
    gameSeedRandom(3);
    int nWorded = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string sText = list.getCommentText(0, host);
        // One draw in twenty has nothing to say (topic 0: no text here).
        if (!sText.empty()) {
            EXPECT_EQ(sText.rfind("t3p2w", 0), 0u) << sText;
            ++nWorded;
        }
    }
    EXPECT_GT(nWorded, 30);
    EXPECT_EQ(list.getCommentText(1, host), "");
}
