// Random events and city news on a game world: the save block, festivals,
// the charity question, the rival comparison, the cleanliness bounds, and
// the news at midnight.
#include <gtest/gtest.h>

#include "kernel/city_news.h"
#include "kernel/event_announcer.h"
#include "kernel/month_end.h"
#include "world_fixture.h"

namespace {

// Stands in for the event message box: what was shown, and the answer given.
class ShownEvents : public IEventAnnouncer
{
public:
    bool showEvent(std::int32_t nEvent, std::uint32_t, std::int32_t, const char*, std::uint8_t* pbAnswer) override
    {
        m_shown.push_back(nEvent);
        if (pbAnswer != nullptr) {
            *pbAnswer = m_bAnswer;
        }
        return true;
    }
    std::vector<std::int32_t> getCategoryIds(std::uint32_t) override { return {}; }

    std::vector<std::int32_t> m_shown;
    std::uint8_t m_bAnswer = 0;
};

// A seed whose first draw % 100 is below nBelow.
std::uint32_t seedDrawingBelow(std::int32_t nBelow)
{
    for (std::uint32_t nSeed = 1;; ++nSeed) {
        gameSeedRandom(nSeed);
        if (gameRandom() % 100 < nBelow) {
            return nSeed;
        }
    }
}

class RandomEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_events.m_pAnnouncer = &m_shown;
        m_events.m_pRivals = &m_test.m_world.m_rivals;
        // The first call of the day renews the schedule; later calls keep it.
        setDate(GameDate(2000, 9, 3, 10, 0));
        m_events.trigger(&m_store);
        m_events.m_abMonthly[2] = 1;
        m_shown.m_shown.clear();
    }
    void setDate(const GameDate& date) { m_test.m_world.m_date = date; }

    TestWorld m_test{1, 0};
    Store& m_store = *m_test.m_world.m_pPlayerCompany->getStore(0);
    RandomEvents& m_events = *m_test.m_world.m_pRandomEvents;
    ShownEvents m_shown;
};

TEST_F(RandomEventsTest, TheBlockIs44BytesAndRoundTrips)
{
    m_events.m_abSpecialWeather[2] = 1;
    m_events.m_anWeekdays[4] = 6;
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(m_events.save(block));
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(block[18], 6);
    EXPECT_EQ(block[32], 1);
    RandomEvents copy(nullptr, nullptr);
    EXPECT_FALSE(copy.load(block.data(), 43, nullptr, &m_test.m_world.m_date));
    ASSERT_TRUE(copy.load(block.data(), block.size(), nullptr, &m_test.m_world.m_date));
    std::vector<std::uint8_t> again;
    copy.save(again);
    EXPECT_EQ(again, block);
}

TEST_F(RandomEventsTest, AFestivalShowsOnceAtTheFirstCallOfItsDay)
{
    setDate(GameDate(2000, 11, 14, 17, 0));
    EXPECT_EQ(m_events.trigger(&m_store), 24);
    setDate(GameDate(2000, 11, 14, 18, 0));
    EXPECT_NE(m_events.trigger(&m_store), 24);
    setDate(GameDate(2000, 11, 15, 0, 0));
    m_events.trigger(&m_store);
    EXPECT_EQ(m_events.m_bFestival, 0);
    EXPECT_EQ(m_shown.m_shown.front(), 24);
}

// The donation goes into the debt past the month records; the money check
// counts it as booked, and still sees any other move past the books.
TEST_F(RandomEventsTest, TheCharityQuestionCostsOnlyWhenAnsweredYes)
{
    const std::int64_t nBeyond = getMoneyBeyondRecords(m_test.m_world);
    for (const std::uint8_t bYes : {0, 1}) {
        const GameDate date(2000, 9, 3, 10, 0);
        setDate(date);
        m_events.m_bCharity = 0;
        m_events.m_anWeekdays[4] = date.m_nDay % 7;
        m_events.m_anWeeklyHours[4] = date.m_nHour;
        m_shown.m_bAnswer = bYes;
        Company& company = *m_store.m_pCompany;
        company.m_nReputation = 50;
        const std::uint64_t nDebt = company.m_qwDebt;
        gameSeedRandom(seedDrawingBelow(10));
        EXPECT_EQ(m_events.trigger(&m_store), 33);
        EXPECT_EQ(company.m_qwDebt, nDebt + (bYes ? 50000 : 0));
        EXPECT_EQ(company.m_nReputation, bYes ? 55u : 50u);
        EXPECT_EQ(m_events.m_nDonated, bYes ? 50000u : 0u);
        EXPECT_EQ(getMoneyBeyondRecords(m_test.m_world), nBeyond);
        // Once a week only.
        gameSeedRandom(seedDrawingBelow(10));
        EXPECT_NE(m_events.trigger(&m_store), 33);
    }
    m_store.m_pCompany->m_qwDebt += 7;
    EXPECT_EQ(getMoneyBeyondRecords(m_test.m_world), nBeyond - 7);
}

TEST_F(RandomEventsTest, WithoutRivalsTheMonthlyComparisonIsWon)
{
    m_events.m_abMonthly[2] = 0;
    m_store.m_pCompany->m_nReputation = 50;
    EXPECT_EQ(m_events.trigger(&m_store), 10);
    EXPECT_EQ(m_store.m_pCompany->m_nReputation, 51u);
    EXPECT_EQ(m_events.m_abMonthly[2], 1);
}

TEST_F(RandomEventsTest, CleanlinessAboveNineHundredOrBelowFiveHundred)
{
    struct Case
    {
        std::uint32_t nCleanliness;
        std::int32_t nEvent;
    };
    for (const Case& c : {Case{901, 2}, Case{499, 3}, Case{900, -1}, Case{500, -1}}) {
        // No customers, and a night shift neither happy nor unhappy.
        m_store.dismissAllCustomers();
        for (ListNode* p = m_store.m_apShiftStaff[2]->getHead(); p != nullptr; p = p->getNext()) {
            static_cast<StaffMember*>(p)->m_nMood = MOOD_NORMAL;
        }
        m_store.m_nCleanliness = c.nCleanliness;
        m_store.m_pCompany->m_nReputation = 50;
        m_events.m_abHourly[2] = 0;
        std::fill(std::begin(m_events.m_anDailyHours), std::end(m_events.m_anDailyHours), 99);
        gameSeedRandom(seedDrawingBelow(5));
        EXPECT_EQ(m_events.trigger(&m_store), c.nEvent) << c.nCleanliness;
    }
}

TEST(CityNewsTest, MidnightGivesTheFestivalSeasonOrNothing)
{
    TestWorld test(1, 0);
    GameWorld& world = test.m_world;
    const CityNews news(nullptr);
    struct Case
    {
        GameDate date;
        std::int32_t nKind;
    };
    const Case cases[] = {{GameDate(2000, 11, 20, 0, 0), 12}, {GameDate(2001, 0, 14, 0, 0), 13},
                          {GameDate(2001, 5, 30, 0, 0), 0},   {GameDate(2001, 7, 3, 0, 0), 16},
                          {GameDate(2000, 11, 5, 0, 0), 17},  {GameDate(2001, 2, 2, 0, 0), 0}};
    for (const Case& c : cases) {
        world.m_date = c.date;
        std::string sText = "old";
        EXPECT_EQ(news.compose(nullptr, sText, world), c.nKind);
        EXPECT_TRUE(sText.empty());
    }
    world.m_date = GameDate(2001, 2, 2, 10, 0);
    std::string sText;
    EXPECT_EQ(news.compose(nullptr, sText, world), 3);  // money left over
}

} // namespace
