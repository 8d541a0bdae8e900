// Random events and city news on a game world: the save block and each
// field's byte, festivals, the charity question, the rival comparison and
// its counting, the cleanliness bounds, the customer and staff thresholds,
// the resets, the category and summer events, and the news at midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kernel/city_news.h"
#include "kernel/event_announcer.h"
#include "kernel/month_end.h"
#include "world_fixture.h"

namespace {

// Stands in for the event message box: what was shown, and the answer given.
class ShownEvents : public IEventAnnouncer
{
public:
    // Records each event id in the order shown and, when the caller passes an answer slot, writes
    // m_bAnswer into it; the charity test reads its yes or no from there. It returns true in every
    // case, so every event counts as shown.
    bool showEvent(std::int32_t nEvent, std::uint32_t, std::int32_t, const char*, std::uint8_t* pbAnswer) override
    {
        m_shown.push_back(nEvent);
        if (pbAnswer != nullptr) {
            *pbAnswer = m_bAnswer;
        }
        return true;
    }
    // One id per category (1000 x the category + 1) when asked to.
    std::vector<std::int32_t> getCategoryIds(std::uint32_t nCategory) override
    {
        // With the flag on, category 3 gives {3001}, and the category tests expect trigger to
        // return exactly that id. With the flag off, the empty list gives trigger no id to show.
        return m_bCategoryIds ? std::vector<std::int32_t>{static_cast<std::int32_t>(1000 * nCategory + 1)}
                              : std::vector<std::int32_t>{};
    }

    // Ids are kept in showing order, so front() is the first event shown since the last clear.
    std::vector<std::int32_t> m_shown;
    std::uint8_t m_bAnswer = 0;
    bool m_bCategoryIds = false;
};

// A seed whose first draw % 100 is at least nLowest and below nBelow.
std::uint32_t seedDrawingIn(std::int32_t nLowest, std::int32_t nBelow)
{
    // Tries seeds 1, 2, 3 and so on until the first draw after seeding lands in [nLowest, nBelow).
    // It never returns if that range holds no value from 0 to 99, for example when nLowest >=
    // nBelow.
    for (std::uint32_t nSeed = 1;; ++nSeed) {
        // The generator is left one draw past this seed, so callers reseed with the returned seed.
        // That makes the first draw inside trigger the value that was tested here.
        gameSeedRandom(nSeed);
        const std::int32_t r = gameRandom() % 100;
        if (r >= nLowest && r < nBelow) {
            return nSeed;
        }
    }
}

std::uint32_t seedDrawingBelow(std::int32_t nBelow)
{
    // For example, seedDrawingBelow(5) gives a seed whose first draw % 100 is 0 to 4, which is the
    // range the store-event tests need.
    return seedDrawingIn(0, nBelow);
}

class RandomEventsTest : public ::testing::Test
{
protected:
    // The announcer and the rival list must be in place before the first trigger, because that
    // call already shows events and runs the monthly comparison. TestWorld{1, 0} creates no
    // rivals.
    void SetUp() override
    {
        m_events.m_pAnnouncer = &m_shown;
        m_events.m_pRivals = &m_test.m_world.m_rivals;
        // The first call of the day renews the schedule; later calls keep it.
        setDate(GameDate(2000, 9, 3, 10, 0));
        m_events.trigger(&m_store);
        // After this first call the monthly comparison's flag is set to 1, as it is after the
        // comparison has run. With no rivals, a cleared flag would show event 10 in a later call.
        m_events.m_abMonthly[2] = 1;
        // Clears whatever the set-up call showed, so each test sees only its own events.
        m_shown.m_shown.clear();
    }
    void setDate(const GameDate& date) { m_test.m_world.m_date = date; }

    // Members are initialised in declaration order: m_test has to come first, because m_store and
    // m_events are references into its world.
    TestWorld m_test{1, 0};
    Store& m_store = *m_test.m_world.m_pPlayerCompany->getStore(0);
    RandomEvents& m_events = *m_test.m_world.m_pRandomEvents;
    ShownEvents m_shown;
};

TEST_F(RandomEventsTest, TheBlockIs44BytesAndRoundTrips)
{
    // Two fields get values that save places at known bytes. The field table in
    // EveryFieldHasItsPlaceInTheBlock puts m_anWeekdays[4] at byte 18 and m_abSpecialWeather[2] at
    // byte 32.
    m_events.m_abSpecialWeather[2] = 1;
    m_events.m_anWeekdays[4] = 6;
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(m_events.save(block));
    ASSERT_EQ(block.size(), 44u);
    EXPECT_EQ(block[18], 6);
    EXPECT_EQ(block[32], 1);
    RandomEvents copy(nullptr, nullptr);
    // A block one byte short of 44 is refused.
    EXPECT_FALSE(copy.load(block.data(), 43, nullptr, &m_test.m_world.m_date));
    ASSERT_TRUE(copy.load(block.data(), block.size(), nullptr, &m_test.m_world.m_date));
    std::vector<std::uint8_t> again;
    copy.save(again);
    // Saving the loaded copy gives the same 44 bytes, so load and save use one layout.
    EXPECT_EQ(again, block);
}

TEST_F(RandomEventsTest, AFestivalShowsOnceAtTheFirstCallOfItsDay)
{
    // Months and days are zero-based indices (see the reset test), so this is the festival day,
    // December 15th, at 17:00.
    setDate(GameDate(2000, 11, 14, 17, 0));
    EXPECT_EQ(m_events.trigger(&m_store), 24);
    setDate(GameDate(2000, 11, 14, 18, 0));
    // At 18:00 on the same day the call is no longer the day's first, so event 24 does not repeat.
    EXPECT_NE(m_events.trigger(&m_store), 24);
    setDate(GameDate(2000, 11, 15, 0, 0));
    // The first call of the next day, at midnight, takes the festival flag back to 0.
    m_events.trigger(&m_store);
    EXPECT_EQ(m_events.m_bFestival, 0);
    EXPECT_EQ(m_shown.m_shown.front(), 24);
}

// The donation goes into the debt past the month records; the money check
// counts it as booked, and still sees any other move past the books.
TEST_F(RandomEventsTest, TheCharityQuestionCostsOnlyWhenAnsweredYes)
{
    // The baseline is taken before any donation. Both answers must leave it unchanged.
    const std::int64_t nBeyond = getMoneyBeyondRecords(m_test.m_world);
    for (const std::uint8_t bYes : {0, 1}) {
        const GameDate date(2000, 9, 3, 10, 0);
        setDate(date);
        m_events.m_bCharity = 0;
        // Weekly slot 4 is pointed at this moment: weekday 3 % 7 = 3 and hour 10. Slots 0 to 3
        // belong to the weekly categories, so this slot is the charity's.
        m_events.m_anWeekdays[4] = date.m_nDay % 7;
        m_events.m_anWeeklyHours[4] = date.m_nHour;
        m_shown.m_bAnswer = bYes;
        Company& company = *m_store.m_pCompany;
        company.m_nReputation = 50;
        const std::uint64_t nDebt = company.m_qwDebt;
        // The charity question needs a draw below 10; a draw of 10 or more skips it (see the reset
        // test).
        gameSeedRandom(seedDrawingBelow(10));
        EXPECT_EQ(m_events.trigger(&m_store), 33);
        // A yes adds 50000 to the debt, 5 to the reputation (50 to 55) and 50000 to m_nDonated. A
        // no changes none of them.
        EXPECT_EQ(company.m_qwDebt, nDebt + (bYes ? 50000 : 0));
        EXPECT_EQ(company.m_nReputation, bYes ? 55u : 50u);
        EXPECT_EQ(m_events.m_nDonated, bYes ? 50000u : 0u);
        EXPECT_EQ(getMoneyBeyondRecords(m_test.m_world), nBeyond);
        // Once a week only.
        gameSeedRandom(seedDrawingBelow(10));
        // m_bCharity, set by the first ask, keeps the question away even with the same slot and
        // another low draw.
        EXPECT_NE(m_events.trigger(&m_store), 33);
    }
    // A debt change made outside the donation path is seen by the money check as 7 beyond the
    // records.
    m_store.m_pCompany->m_qwDebt += 7;
    EXPECT_EQ(getMoneyBeyondRecords(m_test.m_world), nBeyond - 7);
}

TEST_F(RandomEventsTest, WithoutRivalsTheMonthlyComparisonIsWon)
{
    // Clearing the flag lets this call run the comparison. With an empty rival list the month
    // counts as won.
    m_events.m_abMonthly[2] = 0;
    m_store.m_pCompany->m_nReputation = 50;
    EXPECT_EQ(m_events.trigger(&m_store), 10);
    // A won month raises the reputation by exactly 1, here from 50 to 51.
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
    // Both bounds are exclusive: 901 gives event 2 and 499 gives event 3, while 900 and 500 give
    // nothing.
    for (const Case& c : {Case{901, 2}, Case{499, 3}, Case{900, -1}, Case{500, -1}}) {
        // No customers, and a night shift neither happy nor unhappy.
        m_store.dismissAllCustomers();
        for (ListNode* p = m_store.m_apShiftStaff[2]->getHead(); p != nullptr; p = p->getNext()) {
            static_cast<StaffMember*>(p)->m_nMood = MOOD_NORMAL;
        }
        m_store.m_nCleanliness = c.nCleanliness;
        m_store.m_pCompany->m_nReputation = 50;
        // The cases all run in the same hour, so hourly flag 2 is cleared before each one.
        m_events.m_abHourly[2] = 0;
        // 99 is never the current hour, so no daily category or summer hour competes with the
        // store check.
        std::fill(std::begin(m_events.m_anDailyHours), std::end(m_events.m_anDailyHours), 99);
        gameSeedRandom(seedDrawingBelow(5));
        EXPECT_EQ(m_events.trigger(&m_store), c.nEvent) << c.nCleanliness;
    }
}

TEST_F(RandomEventsTest, EveryFieldHasItsPlaceInTheBlock)
{
    RandomEvents& e = m_events;
    // Byte i of the block, in order.
    std::uint8_t* fields[RANDOM_EVENTS_BLOCK_SIZE] = {
        &e.m_nLastMonth, &e.m_nLastWeek, &e.m_nLastDay, &e.m_nLastHour,
        &e.m_anDailyHours[0], &e.m_anDailyHours[1], &e.m_anDailyHours[2], &e.m_anDailyHours[3], &e.m_anDailyHours[4],
        &e.m_anWeeklyHours[0], &e.m_anWeeklyHours[1], &e.m_anWeeklyHours[2], &e.m_anWeeklyHours[3],
        &e.m_anWeekdays[0], &e.m_anWeekdays[1], &e.m_anWeekdays[2], &e.m_anWeekdays[3],
        &e.m_anWeeklyHours[4], &e.m_anWeekdays[4],
        &e.m_abDailyCategory[0], &e.m_abDailyCategory[1], &e.m_abDailyCategory[2], &e.m_abDailyCategory[3],
        &e.m_abWeeklyCategory[0], &e.m_abWeeklyCategory[1], &e.m_abWeeklyCategory[2], &e.m_abWeeklyCategory[3],
        &e.m_bFestival, &e.m_bReputation, &e.m_bSummer,
        &e.m_abSpecialWeather[0], &e.m_abSpecialWeather[1], &e.m_abSpecialWeather[2],
        &e.m_abHourly[0], &e.m_abHourly[1], &e.m_abHourly[2],
        &e.m_abMonthly[0], &e.m_abMonthly[1], &e.m_bCharity, &e.m_abMonthly[2],
        &e.m_abDaily[0], &e.m_abDaily[1], &e.m_abDaily[2], &e.m_abDaily[3]};
    std::vector<std::uint8_t> numbered(RANDOM_EVENTS_BLOCK_SIZE);
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        // Each byte gets i + 1, so every field holds a distinct, nonzero value. A field that load
        // did not fill would still read 0.
        numbered[i] = static_cast<std::uint8_t>(i + 1);
        *fields[i] = numbered[i];
    }
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(e.save(block));
    // The saved block must equal 1 to 44 in order, which proves the table above matches save.
    EXPECT_EQ(block, numbered);
    // Read back into fields cleared first.
    for (std::uint8_t* p : fields) {
        *p = 0;
    }
    // Loading the numbered bytes into cleared fields must put byte i back into field i.
    ASSERT_TRUE(e.load(numbered.data(), numbered.size(), nullptr, &m_test.m_world.m_date));
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        EXPECT_EQ(*fields[i], i + 1) << "byte " << i;
    }
}

// The store's own events at r < 5 with its cleanliness between 500 and 900:
// the customers' price, attitude, goods and checkout tests, the night
// shift's moods, then the high reputation.
TEST_F(RandomEventsTest, TheStoreEventsTurnAtTheirThresholds)
{
    constexpr std::int32_t NONE = -1;
    struct Case
    {
        const char* pszWhat;
        std::int32_t nBand; // the one customer's mood band; NONE: no customer
        std::uint32_t nPrice, nAttitude, nGoods, nCheckout;
        std::uint8_t nStaffMood;
        std::uint8_t bStaffMoodSeen;
        std::uint32_t nReputation;
        std::int32_t nEvent; // 14 stands for 14 or 15
        std::int32_t nOverall, nReputationChange;
    };
    // Each row sets one trigger just past its bound and a twin just inside it. Price above 700
    // needs a happy customer (event 0, overall +10), and price below 300 an unhappy one (event 1,
    // overall -10, reputation -1). Attitude 85 or more and 35 or less do not fire against an
    // unhappy or happy customer respectively. Checkout below 300 gives event 18 with overall -10
    // only. An unhappy night shift gives event 12 instead of 9 when monthly flag 0 is set.
    const Case cases[] = {
        {"happy, price 701", MOOD_HAPPY, 701, 50, 500, 500, MOOD_NORMAL, 0, 50, 0, 10, 0},
        {"happy, price 700", MOOD_HAPPY, 700, 50, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"unhappy, price 299", MOOD_UNHAPPY, 299, 50, 500, 500, MOOD_NORMAL, 0, 50, 1, -10, -1},
        {"unhappy, price 300", MOOD_UNHAPPY, 300, 50, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"happy, price 299", MOOD_HAPPY, 299, 50, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"unhappy, price 701", MOOD_UNHAPPY, 701, 50, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"attitude 85", MOOD_NORMAL, 500, 85, 500, 500, MOOD_NORMAL, 0, 50, 6, 20, 1},
        {"attitude 84", MOOD_NORMAL, 500, 84, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"unhappy, attitude 85", MOOD_UNHAPPY, 500, 85, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"attitude 35", MOOD_NORMAL, 500, 35, 500, 500, MOOD_NORMAL, 0, 50, 7, -20, -1},
        {"attitude 36", MOOD_NORMAL, 500, 36, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"happy, attitude 35", MOOD_HAPPY, 500, 35, 500, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"goods 701", MOOD_NORMAL, 500, 50, 701, 500, MOOD_NORMAL, 0, 50, 4, 10, 1},
        {"goods 700", MOOD_NORMAL, 500, 50, 700, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"goods 299", MOOD_NORMAL, 500, 50, 299, 500, MOOD_NORMAL, 0, 50, 5, -10, -1},
        {"goods 300", MOOD_NORMAL, 500, 50, 300, 500, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"checkout 299", MOOD_NORMAL, 500, 50, 500, 299, MOOD_NORMAL, 0, 50, 18, -10, 0},
        {"checkout 300", MOOD_NORMAL, 500, 50, 500, 300, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"no customer, no goods", NONE, 500, 0, 0, 0, MOOD_NORMAL, 0, 50, NONE, 0, 0},
        {"happy night shift", NONE, 500, 50, 500, 500, MOOD_HAPPY, 0, 50, 8, 0, 1},
        {"unhappy night shift", NONE, 500, 50, 500, 500, MOOD_UNHAPPY, 0, 50, 9, 0, -1},
        {"unhappy, mood seen", NONE, 500, 50, 500, 500, MOOD_UNHAPPY, 1, 50, 12, 0, 0},
        {"reputation 85", NONE, 500, 50, 500, 500, MOOD_NORMAL, 0, 85, 14, -10, 0},
        {"reputation 84", NONE, 500, 50, 500, 500, MOOD_NORMAL, 0, 84, NONE, 0, 0},
    };
    LinkedList& nightShift = *m_store.m_apShiftStaff[2];
    // The night-shift cases only prove something if shift 2 has at least one member.
    ASSERT_GT(nightShift.getCount(), 0u);
    for (const Case& c : cases) {
        m_store.dismissAllCustomers();
        if (c.nBand != NONE) {
            // Admits one customer and gives them the case's mood band, for the customer-based
            // tests.
            Customer* pCustomer = m_store.admitCustomer(0);
            ASSERT_NE(pCustomer, nullptr);
            pCustomer->m_nMoodBand = static_cast<std::uint8_t>(c.nBand);
        }
        for (ListNode* p = nightShift.getHead(); p != nullptr; p = p->getNext()) {
            static_cast<StaffMember*>(p)->m_nMood = c.nStaffMood;
        }
        // Cleanliness 700 stays inside 500 to 900, so events 2 and 3 never fire. Overall 500 is
        // the baseline against which the changes are read.
        m_store.m_nCleanliness = 700;
        m_store.m_nWorkingOverall = 500;
        m_store.m_nPriceSatisfaction = c.nPrice;
        m_store.m_nStaffAttitude = c.nAttitude;
        m_store.m_nGoodsAvailability = c.nGoods;
        m_store.m_nCheckoutSpeed = c.nCheckout;
        m_store.m_pCompany->m_nReputation = c.nReputation;
        // All hourly and daily flags are cleared, and monthly flag 0 is set per case, so one
        // case's event cannot block the next. The hours set to 99 below keep every scheduled
        // category, summer and charity slot away.
        std::fill(std::begin(m_events.m_abHourly), std::end(m_events.m_abHourly), 0);
        std::fill(std::begin(m_events.m_abDaily), std::end(m_events.m_abDaily), 0);
        m_events.m_abMonthly[0] = c.bStaffMoodSeen;
        m_events.m_abMonthly[1] = 0;
        m_events.m_bReputation = 0;
        std::fill(std::begin(m_events.m_anDailyHours), std::end(m_events.m_anDailyHours), 99);
        std::fill(std::begin(m_events.m_anWeeklyHours), std::end(m_events.m_anWeeklyHours), 99);
        // A draw below 5 lets the store's own events run.
        gameSeedRandom(seedDrawingBelow(5));
        const std::int32_t nEvent = m_events.trigger(&m_store);
        if (c.nEvent == 14) {
            EXPECT_TRUE(nEvent == 14 || nEvent == 15) << c.pszWhat << ": " << nEvent;
        } else {
            EXPECT_EQ(nEvent, c.nEvent) << c.pszWhat;
        }
        // The values are compared as signed, so decreases such as 500 - 10 = 490 are checked with
        // the same expression.
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_nWorkingOverall), 500 + c.nOverall) << c.pszWhat;
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_pCompany->m_nReputation),
                  static_cast<std::int32_t>(c.nReputation) + c.nReputationChange)
            << c.pszWhat;
    }
    m_store.dismissAllCustomers();
}

TEST_F(RandomEventsTest, EachResetClearsItsOwnFlagsAndDrawsItsOwnSchedule)
{
    // From 2000-10-04 10:00 (day index 3, week 0), every flag set.
    struct Case
    {
        const char* pszWhat;
        GameDate date;
        bool bHourly, bDaily, bWeekly, bMonthly;
    };
    // The resets follow each date field on its own. The next month with the same day index and
    // hour resets only the monthly group, while the next week (day 8, week 1) resets both the
    // daily and the weekly groups.
    const Case cases[] = {
        {"next hour", GameDate(2000, 9, 3, 11, 0), true, false, false, false},
        {"next day, same week and hour", GameDate(2000, 9, 4, 10, 0), false, true, false, false},
        {"next week", GameDate(2000, 9, 8, 10, 0), false, true, true, false},
        {"next month, same day and hour", GameDate(2000, 10, 3, 10, 0), false, false, false, true},
    };
    for (const Case& c : cases) {
        // Each case first triggers at the base date, so the last month, week, day and hour
        // recorded are the base values.
        setDate(GameDate(2000, 9, 3, 10, 0));
        m_events.trigger(&m_store);
        RandomEvents& e = m_events;
        // Every flag is set to 1 and every schedule slot to 99, so a reset shows up as 0 and a
        // fresh draw as something other than 99.
        for (std::uint8_t* p : {&e.m_bReputation, &e.m_bSummer, &e.m_bCharity, &e.m_bFestival}) {
            *p = 1;
        }
        for (auto* pFlags : {e.m_abDailyCategory, e.m_abWeeklyCategory, e.m_abDaily}) {
            std::fill(pFlags, pFlags + 4, 1);
        }
        for (auto* pFlags : {e.m_abHourly, e.m_abMonthly, e.m_abSpecialWeather}) {
            std::fill(pFlags, pFlags + 3, 1);
        }
        for (auto* pSchedule : {e.m_anDailyHours, e.m_anWeeklyHours, e.m_anWeekdays}) {
            std::fill(pSchedule, pSchedule + 5, 99);
        }
        setDate(c.date);
        // r of 10 or more: no charity, category or store event; the monthly
        // comparison (no rivals: won) runs again once its flag is cleared.
        gameSeedRandom(seedDrawingIn(10, 100));
        EXPECT_EQ(e.trigger(&m_store), c.bMonthly ? 10 : -1) << c.pszWhat;

        // cleared means all bytes are 0, kept means all are still 1, and drawn means no slot still
        // holds the 99 marker.
        const auto cleared = [](const std::uint8_t* p, std::size_t n) {
            return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
        };
        const auto kept = [](const std::uint8_t* p, std::size_t n) {
            return std::all_of(p, p + n, [](std::uint8_t b) { return b == 1; });
        };
        const auto drawn = [](const std::uint8_t* p, std::size_t n) {
            return std::none_of(p, p + n, [](std::uint8_t b) { return b == 99; });
        };
        // A group whose reset ran must be cleared; any other group must be left as set.
        const auto check = [&](bool bReset, bool bCleared, bool bKept, const char* pszGroup) {
            EXPECT_TRUE(bReset ? bCleared : bKept) << c.pszWhat << ": " << pszGroup;
        };
        check(c.bHourly, cleared(e.m_abHourly, 3), kept(e.m_abHourly, 3), "hourly flags");
        check(c.bDaily,
              cleared(e.m_abDailyCategory, 4) && cleared(e.m_abDaily, 4) && cleared(e.m_abSpecialWeather, 3) &&
                  e.m_bReputation == 0,
              kept(e.m_abDailyCategory, 4) && kept(e.m_abDaily, 4) && kept(e.m_abSpecialWeather, 3) &&
                  e.m_bReputation == 1 && e.m_bSummer == 1,
              "daily flags");
        // The summer hour may pass in this very call once its flag is cleared.
        if (c.bDaily) {
            // The summer check runs in the same call after the daily reset. It sets its flag
            // exactly when the newly drawn slot 0 equals the current hour, even though the high
            // draw shows no event.
            EXPECT_EQ(e.m_bSummer, e.m_anDailyHours[0] == c.date.m_nHour ? 1 : 0) << c.pszWhat;
        }
        // When the daily group is kept, only the first daily slot is checked for the untouched 99.
        check(c.bDaily, drawn(e.m_anDailyHours, 5), !drawn(e.m_anDailyHours, 1), "daily hours");
        check(c.bWeekly, cleared(e.m_abWeeklyCategory, 4) && e.m_bCharity == 0,
              kept(e.m_abWeeklyCategory, 4) && e.m_bCharity == 1, "weekly flags");
        check(c.bWeekly, drawn(e.m_anWeeklyHours, 5) && drawn(e.m_anWeekdays, 5),
              !drawn(e.m_anWeeklyHours, 1) && !drawn(e.m_anWeekdays, 1), "weekly schedule");
        // Monthly slots 0 and 1 are cleared, but slot 2 is back at 1 because the comparison ran
        // again in this same call.
        check(c.bMonthly, cleared(e.m_abMonthly, 2) && e.m_abMonthly[2] == 1, kept(e.m_abMonthly, 3),
              "monthly flags");
        // None of the four date changes clears the festival flag.
        EXPECT_EQ(e.m_bFestival, 1) << c.pszWhat;
    }
}

TEST(CompanyValuationTest, WinsAndLossesAreCountedAgainstTheNumberOfRivals)
{
    // Each rival: net worth, reputation, summed overall rating and summed
    // cleanliness against the player's 0 / 50 / 500 / 500 (ties are wins).
    struct Rival
    {
        std::int64_t nNet;
        std::uint32_t nReputation, nOverall, nCleanliness;
    };
    struct Case
    {
        const char* pszWhat;
        std::vector<Rival> rivals;
        std::int32_t nRating;
    };
    // In every case the rating is 0 when the player's wins equal the number of rivals, 1 when the
    // losses equal it, and 2 otherwise. For example, {1, 51, 501, 500} loses net worth, reputation
    // and overall, and ties cleanliness (a win): one win against one rival gives 0. With no
    // rivals, 0 wins = 0 rivals.
    const Case cases[] = {
        {"no rival", {}, 0},
        {"one win of four against one rival", {{1, 51, 501, 500}}, 0},
        {"one loss of four against one rival", {{0, 50, 500, 501}}, 1},
        {"all four won against one rival", {{0, 50, 500, 500}}, 2},
        {"two of four", {{1, 51, 500, 500}}, 2},
        {"two wins of eight against two rivals", {{1, 51, 501, 500}, {1, 51, 500, 501}}, 0},
        {"two losses of eight against two rivals", {{1, 50, 500, 500}, {0, 51, 500, 500}}, 1},
        {"net worth below the player's", {{-1, 51, 501, 501}}, 0},
    };
    for (const Case& c : cases) {
        TestWorld test(1, static_cast<std::uint32_t>(c.rivals.size()));
        GameWorld& world = test.m_world;
        auto setUp = [](Company& company, std::int64_t nNet, std::uint32_t nReputation, std::uint32_t nOverall,
                        std::uint32_t nCleanliness) {
            // Net worth is cash minus debt: 1000 + nNet - 1000 = nNet, so -1 needs cash 999.
            company.m_qwCash = static_cast<std::uint64_t>(1000 + nNet);
            company.m_qwDebt = 1000;
            company.m_nReputation = nReputation;
            Store& store = *company.getStore(0);
            store.m_nWorkingOverall = nOverall;
            store.m_nCleanliness = nCleanliness;
        };
        setUp(*world.m_pPlayerCompany, 0, 50, 500, 500);
        // The rivals are taken in list order; the world was built with exactly as many rivals as
        // the case lists.
        ListNode* p = world.m_rivals.getHead();
        for (const Rival& r : c.rivals) {
            setUp(*static_cast<Company*>(p), r.nNet, r.nReputation, r.nOverall, r.nCleanliness);
            p = p->getNext();
        }
        EXPECT_EQ(CompanyValuation::rateAgainstRivals(*world.m_pPlayerCompany, world.m_rivals), c.nRating)
            << c.pszWhat;
    }
}

TEST(RandomEventsRivals, TheMonthlyComparisonShowsWhatTheRatingSays)
{
    // Against one rival: one win of four is a won month (event 10), one loss
    // of four a lost one (event 11), four wins neither.
    struct Case
    {
        std::int64_t nRivalNet;
        std::uint32_t nRivalReputation, nRivalOverall, nRivalCleanliness;
        std::int32_t nEvent, nReputationChange;
    };
    // The first row wins only on cleanliness (700 against 0), which gives event 10 and +1. The
    // second loses only on cleanliness (700 against 900), which gives event 11 and -1. The third
    // ties all four, counting as four wins, which gives nothing.
    const Case cases[] = {{1, 80, 900, 0, 10, 1}, {0, 50, 500, 900, 11, -1}, {0, 50, 500, 700, -1, 0}};
    for (const Case& c : cases) {
        TestWorld test(1, 1);
        Company& player = *test.m_world.m_pPlayerCompany;
        Company& rival = *static_cast<Company*>(test.m_world.m_rivals.getHead());
        Store& store = *player.getStore(0);
        player.m_qwCash = rival.m_qwCash = 1000;
        player.m_qwDebt = 1000;
        // The rival's debt is 1000 - net, so its net worth equals nRivalNet against the player's
        // 0.
        rival.m_qwDebt = static_cast<std::uint64_t>(1000 - c.nRivalNet);
        player.m_nReputation = 50;
        rival.m_nReputation = c.nRivalReputation;
        store.m_nWorkingOverall = 500;
        rival.getStore(0)->m_nWorkingOverall = c.nRivalOverall;
        store.m_nCleanliness = 700;
        rival.getStore(0)->m_nCleanliness = c.nRivalCleanliness;
        RandomEvents& events = *test.m_world.m_pRandomEvents;
        ShownEvents shown;
        events.m_pAnnouncer = &shown;
        test.m_world.m_date = GameDate(2000, 9, 3, 10, 0);
        // r of 10 or more: nothing else happens in the call.
        gameSeedRandom(seedDrawingIn(10, 100));
        EXPECT_EQ(events.trigger(&store), c.nEvent) << c.nRivalCleanliness;
        EXPECT_EQ(static_cast<std::int32_t>(player.m_nReputation), 50 + c.nReputationChange) << c.nRivalCleanliness;
        // The comparison's flag is set even in the case where neither event shows.
        EXPECT_EQ(events.m_abMonthly[2], 1);
    }
}

TEST_F(RandomEventsTest, CategoryAndSummerEvents)
{
    m_shown.m_bCategoryIds = true;
    const std::int32_t nLimit = static_cast<std::int32_t>(m_store.m_nShoppingLimit);
    ASSERT_GT(nLimit, 0);
    // Category c at its hour (and, weekly, its weekday) with r < 10.
    struct Case
    {
        std::uint32_t nCategory;
        std::int32_t nOverall, nReputation, nEffectB; // changes; 0: no effect B
    };
    // Categories 1 to 4 are daily and use daily slots 1 to 4, since slot 0 is the summer hour.
    // Categories 5 to 8 are weekly and use weekly slots 0 to 3. Effect B, when used, runs for 200
    // and holds either minus the shopping limit or +5.
    const Case cases[] = {{1, -50, 0, 0},       {2, 50, 0, 0},  {3, 0, 0, -nLimit}, {4, 0, 0, 5},
                          {5, 0, -10, 0},       {6, 0, 10, 0},  {7, 0, 0, -nLimit}, {8, 0, 0, 5}};
    const GameDate& date = m_test.m_world.m_date;
    for (const Case& c : cases) {
        std::fill(std::begin(m_events.m_anDailyHours), std::end(m_events.m_anDailyHours), 99);
        std::fill(std::begin(m_events.m_anWeeklyHours), std::end(m_events.m_anWeeklyHours), 99);
        std::fill(std::begin(m_events.m_abDailyCategory), std::end(m_events.m_abDailyCategory), 0);
        std::fill(std::begin(m_events.m_abWeeklyCategory), std::end(m_events.m_abWeeklyCategory), 0);
        if (c.nCategory <= 4) {
            m_events.m_anDailyHours[c.nCategory] = date.m_nHour;
        } else {
            m_events.m_anWeeklyHours[c.nCategory - 5] = date.m_nHour;
            // The weekday has to match the current day index % 7 as well as the hour, as in the
            // charity test.
            m_events.m_anWeekdays[c.nCategory - 5] = static_cast<std::uint8_t>(date.m_nDay % 7);
        }
        m_store.m_nWorkingOverall = 500;
        m_store.m_pCompany->m_nReputation = 50;
        // Effect B is reset, so m_bOn and its value reflect this case alone.
        m_store.m_effectB = TimedEffect{};
        gameSeedRandom(seedDrawingBelow(10));
        // The returned event is the category's id from getCategoryIds, 1000 * category + 1.
        EXPECT_EQ(m_events.trigger(&m_store), static_cast<std::int32_t>(1000 * c.nCategory + 1));
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_nWorkingOverall), 500 + c.nOverall) << c.nCategory;
        EXPECT_EQ(static_cast<std::int32_t>(m_store.m_pCompany->m_nReputation), 50 + c.nReputation) << c.nCategory;
        EXPECT_EQ(m_store.m_effectB.m_bOn, c.nEffectB != 0 ? 1 : 0) << c.nCategory;
        if (c.nEffectB != 0) {
            EXPECT_EQ(m_store.m_effectB.m_nValue, c.nEffectB) << c.nCategory;
            EXPECT_EQ(m_store.m_effectB.m_nDuration, 200u) << c.nCategory;
        }
        // Daily flags are indexed from category 1 and weekly flags from category 5; once set,
        // either one blocks that category for the rest of its period.
        const std::uint8_t* pFlag = c.nCategory <= 4 ? &m_events.m_abDailyCategory[c.nCategory - 1]
                                                      : &m_events.m_abWeeklyCategory[c.nCategory - 5];
        EXPECT_EQ(*pFlag, 1) << c.nCategory;
    }

    // The summer hour: with r < 3 from June to September only.
    struct Summer
    {
        std::uint8_t nMonth;
        std::int32_t nBelow; // r below this
        std::int32_t nEvent;
    };
    // Months 5 and 8 are the first and last months that fire (the month indices run from 0).
    // Months 4 and 9 fall just outside.
    for (const Summer& c : {Summer{5, 3, 21}, Summer{8, 3, 21}, Summer{4, 3, -1}, Summer{9, 3, -1}}) {
        setDate(GameDate(2001, c.nMonth, 10, 10, 0));
        // This first call of the new day takes the day's and month's resets. The overrides that
        // follow replace what it drew.
        m_events.trigger(&m_store);
        m_events.m_abMonthly[2] = 1;
        std::fill(std::begin(m_events.m_anDailyHours), std::end(m_events.m_anDailyHours), 99);
        std::fill(std::begin(m_events.m_anWeeklyHours), std::end(m_events.m_anWeeklyHours), 99);
        m_events.m_anDailyHours[0] = 10;
        m_events.m_bSummer = 0;
        m_events.m_abSpecialWeather[2] = 0;
        // Hourly flag 2 is set here, where the cleanliness test clears it to let its check run.
        m_events.m_abHourly[2] = 1;
        m_store.m_effectB = TimedEffect{};
        gameSeedRandom(seedDrawingBelow(c.nBelow));
        EXPECT_EQ(m_events.trigger(&m_store), c.nEvent) << int{c.nMonth};
        // The summer flag is set in all four months, so the hour passes whether or not the event
        // shows.
        EXPECT_EQ(m_events.m_bSummer, 1);
        EXPECT_EQ(m_events.m_abSpecialWeather[2], c.nEvent == 21 ? 1 : 0) << int{c.nMonth};
        // A summer event sets effect B to minus the shopping limit; in the other months it is left
        // at its empty value, 0.
        EXPECT_EQ(m_store.m_effectB.m_nValue, c.nEvent == 21 ? -nLimit : 0) << int{c.nMonth};
    }
    // r of 3 or more in July: the hour passes without the event.
    setDate(GameDate(2001, 6, 10, 10, 0));
    // This call takes the new month's reset and runs the comparison again, so the checked call
    // below returns -1 rather than 10.
    m_events.trigger(&m_store);
    m_events.m_anDailyHours[0] = 10;
    std::fill(m_events.m_anDailyHours + 1, m_events.m_anDailyHours + 5, 99);
    m_events.m_bSummer = 0;
    m_events.m_abHourly[2] = 1;
    // A draw of 3 to 9 stays below 10 but misses the summer threshold of 3.
    gameSeedRandom(seedDrawingIn(3, 10));
    EXPECT_EQ(m_events.trigger(&m_store), -1);
    EXPECT_EQ(m_events.m_bSummer, 1);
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
    // Month and day are zero-based, as in the reset test. Some midnights give a kind (12, 13, 16,
    // 17) and others give 0.
    const Case cases[] = {{GameDate(2000, 11, 20, 0, 0), 12}, {GameDate(2001, 0, 14, 0, 0), 13},
                          {GameDate(2001, 5, 30, 0, 0), 0},   {GameDate(2001, 7, 3, 0, 0), 16},
                          {GameDate(2000, 11, 5, 0, 0), 17},  {GameDate(2001, 2, 2, 0, 0), 0}};
    for (const Case& c : cases) {
        world.m_date = c.date;
        // The text starts out non-empty, so an empty result proves compose cleared it at midnight.
        std::string sText = "old";
        EXPECT_EQ(news.compose(nullptr, sText, world), c.nKind);
        EXPECT_TRUE(sText.empty());
    }
    // This is the same day as the last midnight case, which gave 0, but at 10:00.
    world.m_date = GameDate(2001, 2, 2, 10, 0);
    std::string sText;
    EXPECT_EQ(news.compose(nullptr, sText, world), 3);  // money left over
}

} // namespace
