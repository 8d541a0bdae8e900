// Customers and staff members as records: the worked examples of their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "people_fixture.h"
#include "platform/big5.h"
#include "simulation/customer.h"
#include "simulation/game_random.h"
#include "simulation/staff_member.h"

TEST(Customer, TypesSpeedsAndMoodBands)
{
    // Kinds 0 through 44 map to types 1 through 15; kinds 45 and -1 both lie outside that range
    // and give type 0.
    EXPECT_EQ(getCustomerType(0), 1);
    EXPECT_EQ(getCustomerType(24), 8);
    EXPECT_EQ(getCustomerType(44), 15);
    EXPECT_EQ(getCustomerType(45), 0);
    EXPECT_EQ(getCustomerType(-1), 0);
    // Type 1 moves at speed 50 and type 15 at speed 100, while the out-of-range type 0 has speed
    // 0.
    EXPECT_EQ(getCustomerTypeSpeed(1), 50u);
    EXPECT_EQ(getCustomerTypeSpeed(15), 100u);
    EXPECT_EQ(getCustomerTypeSpeed(0), 0u);
    // Each pair sits on a band edge: 30 and 31 split unhappy from normal, 80 and 81 split normal
    // from happy, and 0 and 100 are the ends of the range.
    struct
    {
        std::uint32_t nMood;
        std::uint8_t nBand;
    } bands[] = {{0, MOOD_UNHAPPY}, {30, MOOD_UNHAPPY}, {31, MOOD_NORMAL}, {80, MOOD_NORMAL}, {81, MOOD_HAPPY}, {100, MOOD_HAPPY}};
    for (const auto& b : bands)
        EXPECT_EQ(getMoodBand(b.nMood), b.nBand) << b.nMood;
    EXPECT_STREQ(getCustomerTypeName(1), big5Text("老人"));
    EXPECT_STREQ(getCustomerTypeName(15), big5Text("軍人"));
    EXPECT_STREQ(getCustomerTypeName(16), "");
    // The mood bubble pictures are three apart: unhappy uses 0, happy uses 3 and normal uses 6.
    EXPECT_EQ(getMoodBubblePicture(MOOD_NORMAL), 6u);
    EXPECT_EQ(getMoodBubblePicture(MOOD_HAPPY), 3u);
    EXPECT_EQ(getMoodBubblePicture(MOOD_UNHAPPY), 0u);
}

TEST(Customer, CommentTopicIsTheLargestWeightedOpinion)
{
    // A kind 3 customer on a 16 x 16 store; between the cases below, only m_anOpinion changes.
    PersonInitRecord init;
    init.m_nKind = 3;
    init.m_nWidth = 16;
    init.m_nHeight = 16;
    Customer customer(init);
    struct
    {
        std::array<std::int32_t, 5> anOpinion;  // topics 9, 7, 5, 3, 1
        std::uint32_t nTopic;
    } cases[] = {
        {{-50, 20, 0, 0, 0}, 9},    // goods missing: complaint
        {{10, 20, 0, 0, 0}, 8},     // prices weigh 2 x 20 = 40 above 2.5 x 10: praise of topic 7
        {{0, 0, -8, 0, 10}, 5},     // 1.7 x 8 = 13 above 1.3 x 10 = 13: ties go to the larger topic
        {{0, 0, 0, 20, 0}, 4},
        {{0, 0, 0, 0, 0}, 10},      // all zero: the last pair is topic 9, praised
    };
    int nAsked = 0;
    for (const auto& c : cases) {
        customer.m_anOpinion = c.anOpinion;
        // Draw until the one-in-twenty silence passes.
        std::uint32_t nTopic = TOPIC_NOTHING;
        // The draws are capped at fifty, so a case that never yields a topic fails instead of
        // looping forever.
        for (int i = 0; i < 50 && nTopic == TOPIC_NOTHING; ++i, ++nAsked)
            nTopic = customer.pickCommentTopic();
        EXPECT_EQ(nTopic, c.nTopic);
    }
}

TEST(CustomerPool, ReusesFreeCustomersAndGrowsWhenAllAreTaken)
{
    CustomerPool pool;
    PersonInitRecord init;
    init.m_nKind = 6;
    init.m_nWidth = 16;
    init.m_nHeight = 16;
    std::vector<Customer*> taken;
    // The loop takes three more customers than the fixed pool holds, so the pool must add exactly
    // three beyond CUSTOMER_POOL_SIZE and leave none free.
    for (std::uint32_t i = 0; i < CUSTOMER_POOL_SIZE + 3; ++i)
        taken.push_back(pool.take(init));
    EXPECT_EQ(pool.getAddedCount(), 3u);
    EXPECT_EQ(pool.countFree(), 0u);
    // Kind 6 becomes type 3 for every taken customer, and each one starts with a mood from 40 to
    // 80.
    for (Customer* p : taken) {
        EXPECT_EQ(p->m_nType, 3);
        EXPECT_GE(p->m_nMood, 40);
        EXPECT_LE(p->m_nMood, 80);
        // Every visit starts on a street strip.
        const GridCell c = p->m_pMover->m_cell;
        // The street strips of the 16 x 16 store are x 0 to 2 on row 15, or y 0 to 2 on column 15.
        EXPECT_TRUE((c.x <= 2 && c.y == 15) || (c.x == 15 && c.y <= 2));
    }
    // The queued walk makes the reset visible: giving the customer back must clear the mover's
    // actions and set FREE_CUSTOMER_KIND, and the next take must return this same customer.
    taken[7]->m_pMover->pushBack(3, 3, ACTION_WALK);
    pool.giveBack(taken[7]);
    EXPECT_EQ(taken[7]->m_nKind, FREE_CUSTOMER_KIND);
    EXPECT_TRUE(taken[7]->m_pMover->m_actions.empty());
    EXPECT_EQ(pool.take(init), taken[7]);

    // Given back in any order, the first free ones in the pool's order come
    // out first, and only then a new one.
    for (std::size_t i : {300u, 501u, 7u, 150u})
        pool.giveBack(taken[i]);
    for (std::size_t i : {7u, 150u, 300u, 501u})
        EXPECT_EQ(pool.take(init), taken[i]);
    // No customer is added while free ones remain; only the fifth take, with none free, grows the
    // pool to four additions and returns one not in taken.
    EXPECT_EQ(pool.getAddedCount(), 3u);
    Customer* pNew = pool.take(init);
    EXPECT_EQ(std::find(taken.begin(), taken.end(), pNew), taken.end());
    EXPECT_EQ(pool.getAddedCount(), 4u);
}

TEST(StaffMember, NewMembersFollowTheGenerationRules)
{
    // A fixed seed makes the 200 generated members the same on every run.
    gameSeedRandom(1234);
    for (int i = 0; i < 200; ++i) {
        StaffMember member;
        EXPECT_EQ(member.m_nLevel, 1);
        EXPECT_GE(member.m_nAge, 15);
        EXPECT_LE(member.m_nAge, 55);
        // The three abilities always share 200 points, and the age band picks the largest: up to
        // 25 it is ability 3, from 26 to 40 ability 2, and above 40 ability 1.
        EXPECT_EQ(member.m_nAbility1 + member.m_nAbility2 + member.m_nAbility3, 200);
        const std::uint8_t nLargest = std::max({member.m_nAbility1, member.m_nAbility2, member.m_nAbility3});
        if (member.m_nAge <= 25)
            EXPECT_EQ(member.m_nAbility3, nLargest);
        else if (member.m_nAge <= 40)
            EXPECT_EQ(member.m_nAbility2, nLargest);
        else
            EXPECT_EQ(member.m_nAbility1, nLargest);
        EXPECT_EQ(member.m_nStamina, member.m_nAbility3);
        // Starting salaries run from 15100 to 15900 in steps of 100, such as 15100, 15200 or
        // 15300.
        EXPECT_EQ((member.m_nSalary - 15100) % 100, 0u);
        EXPECT_LE(member.m_nSalary, 15900u);
        EXPECT_EQ(member.m_nProposedSalary, member.m_nSalary);
        // A new member's kind is only 0 or 1.
        EXPECT_LE(member.m_nKind, 1);
        EXPECT_EQ(std::strlen(member.m_szName), 6u);  // three Big5 characters
    }
}

TEST(StaffMember, PayLevelsAndProposedSalary)
{
    StaffMember member;
    member.m_nLevel = 1;
    // At level 1 a salary of 15100 proposes itself, 17600 proposes 18128 and 14000 proposes 15553,
    // so the proposal is not a fixed offset from the salary.
    for (auto [nSalary, nProposed] : {std::pair{15100u, 15100u}, {17600u, 18128u}, {14000u, 15553u}}) {
        member.m_nSalary = nSalary;
        EXPECT_EQ(member.proposedSalary(), nProposed) << nSalary;
    }
    // Hired on day index 10 of a 30-day month: 20 days of pay.
    member.m_nSalary = 15100;
    member.m_HireDate = GameDate(2001, 3, 10, 8, 0);
    // 15100 / 30 is 503 in integer division, and 503 x 20 = 10060 for the hiring month; any later
    // month pays the full 15100.
    EXPECT_EQ(member.getMonthlyPay(GameDate(2001, 3, 20, 0, 0)), 15100u / 30 * 20);
    EXPECT_EQ(member.getMonthlyPay(GameDate(2001, 4, 20, 0, 0)), 15100u);

    // At level 10, levelUp still returns true but leaves both the level and ability 2 unchanged.
    member.m_nLevel = 10;
    member.m_nAbility2 = 98;
    EXPECT_TRUE(member.levelUp());
    EXPECT_EQ(member.m_nLevel, 10);
    EXPECT_EQ(member.m_nAbility2, 98);
    // From level 3, the level goes to 4, ability 2 rises from 98 to 100, ability 3 stops at 255
    // rather than passing it, and the work count resets to 0.
    member.m_nLevel = 3;
    member.m_nAbility3 = 252;
    member.m_nWorkCount = 77;
    EXPECT_TRUE(member.levelUp());
    EXPECT_EQ(member.m_nLevel, 4);
    EXPECT_EQ(member.m_nAbility2, 100);
    EXPECT_EQ(member.m_nAbility3, 255);
    EXPECT_EQ(member.m_nWorkCount, 0u);
}

TEST(StaffMember, MotivationIsHeldInAByteInsteadOfWrapping)
{
    StaffMember member;
    member.m_nLevel = 1;
    member.m_nSalary = 40100;          // (40100 - 15100) / 100 = 250
    member.m_nProposedSalary = 40100;  // + 125
    member.m_nStamina = 100;
    // The salary terms plus stamina 100 far exceed a byte, and motivation stays at 255 with a
    // happy mood.
    member.updateMood();
    EXPECT_EQ(member.m_nMotivation, 255);
    EXPECT_EQ(member.m_nMood, MOOD_HAPPY);
    member.m_nSalary = 15100;
    member.m_nProposedSalary = 15100;
    member.m_nStamina = 20;
    // The flag is cleared first so the test shows that the drop from happy to unhappy sets
    // m_bMoodChanged; with both salary terms zero, motivation equals the stamina of 20.
    member.m_bMoodChanged = 0;
    member.updateMood();
    EXPECT_EQ(member.m_nMotivation, 20);
    EXPECT_EQ(member.m_nMood, MOOD_UNHAPPY);
    EXPECT_EQ(member.m_bMoodChanged, 1u);
}
