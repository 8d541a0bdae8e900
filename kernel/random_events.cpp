// The random events' schedule, their rules and their save block.
#include "kernel/random_events.h"

#include <algorithm>

#include "canvas/linked_list.h"
#include "kernel/event_announcer.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "simulation/block_io.h"
#include "simulation/company.h"
#include "simulation/game_date.h"
#include "simulation/game_random.h"
#include "simulation/store.h"

namespace {
// Reputation is clamped to 0-100.
constexpr std::uint32_t REPUTATION_MAX = 100;
constexpr std::uint32_t EFFECT_B_DURATION = 200;
// A charity donation is added to the company's debt, not taken from its cash.
constexpr std::uint64_t CHARITY_DONATION = 50000;
constexpr std::uint32_t CHARITY_REPUTATION = 5;

// Hours 0-23, compared with the date's hour.
std::uint8_t drawHour()
{
    return static_cast<std::uint8_t>(gameRandom() % 24);
}

// Weekdays 0-6, compared with the day modulo 7.
std::uint8_t drawWeekday()
{
    return static_cast<std::uint8_t>(gameRandom() % 7);
}

void changeOverall(Store& store, std::int32_t nDelta)
{
    store.m_nWorkingOverall = clampRating(static_cast<std::int64_t>(store.m_nWorkingOverall) + nDelta);
}

// Stores without a company are left alone. Otherwise the reputation is clamped: 98 + 5 gives 100,
// and 1 - 2 gives 0.
void changeReputation(Store& store, std::int32_t nDelta)
{
    if (store.m_pCompany == nullptr) {
        return;
    }
    const std::int64_t n = static_cast<std::int64_t>(store.m_pCompany->m_nReputation) + nDelta;
    store.m_pCompany->m_nReputation = static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, REPUTATION_MAX));
}

void startEffectB(Store& store, std::int32_t nValue)
{
    store.m_effectB.start(EFFECT_B_DURATION, nValue);
}

// The negated shopping limit is the value effect B starts with.
std::int32_t minusShoppingLimit(const Store& store)
{
    return -static_cast<std::int32_t>(store.m_nShoppingLimit);
}

struct StoreSums
{
    std::uint64_t nOverall = 0;
    std::uint64_t nCleanliness = 0;
};

// Sums working overall and cleanliness over all stores in 64 bits; a company without stores sums
// to zeros.
StoreSums sumStores(const Company& company)
{
    StoreSums sums;
    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        const auto* pStore = static_cast<const Store*>(p);
        sums.nOverall += pStore->m_nWorkingOverall;
        sums.nCleanliness += pStore->m_nCleanliness;
    }
    return sums;
}

std::int64_t netWorth(const Company& company)
{
    return static_cast<std::int64_t>(company.m_qwCash - company.m_qwDebt);
}
} // namespace

// Each rival adds four comparisons: net worth, reputation, summed working overall and summed
// cleanliness, with ties counted for the player. The result is 0 when the win tally equals the
// rival count, 1 when the loss tally does, and otherwise 2. No rivals gives 0.
std::int32_t CompanyValuation::rateAgainstRivals(const Company& player, const LinkedList& rivals)
{
    if (rivals.getCount() == 0) {
        return 0;
    }
    std::uint32_t nWins = 0;
    std::uint32_t nLosses = 0;
    const StoreSums mine = sumStores(player);
    for (ListNode* p = rivals.getHead(); p != nullptr; p = p->getNext()) {
        const auto& rival = *static_cast<const Company*>(p);
        const StoreSums theirs = sumStores(rival);
        const bool results[4] = {netWorth(player) >= netWorth(rival), player.m_nReputation >= rival.m_nReputation,
                                 mine.nOverall >= theirs.nOverall, mine.nCleanliness >= theirs.nCleanliness};
        for (const bool bWin : results) {
            bWin ? ++nWins : ++nLosses;
        }
    }
    if (nWins == rivals.getCount()) {
        return 0;
    }
    if (nLosses == rivals.getCount()) {
        return 1;
    }
    return 2;
}

std::int32_t CompanyValuation::rateAgainstRivals() const
{
    // A missing kernel, world or player company gives 0.
    const GameWorld* pWorld = m_pKernel != nullptr ? m_pKernel->m_pGameWorld : nullptr;
    if (pWorld == nullptr || pWorld->m_pPlayerCompany == nullptr) {
        return 0;
    }
    return rateAgainstRivals(*pWorld->m_pPlayerCompany, pWorld->m_rivals);
}

// The schedule is drawn on construction; load overwrites it from the block.
RandomEvents::RandomEvents(GameKernel* pKernel, const GameDate* pDate)
    : m_pKernel(pKernel), m_pDate(pDate), m_valuation(pKernel)
{
    drawDailyHours();
    drawWeeklySchedule();
}

// Five daily hours: [0] is the summer event's hour and [1] to [4] are the four daily categories'
// hours.
void RandomEvents::drawDailyHours()
{
    for (std::uint8_t& nHour : m_anDailyHours) {
        nHour = drawHour();
    }
}

// Five weekly hour and weekday pairs: [0] to [3] belong to the weekly categories and [4] to the
// charity event.
void RandomEvents::drawWeeklySchedule()
{
    for (std::uint8_t& nHour : m_anWeeklyHours) {
        nHour = drawHour();
    }
    for (std::uint8_t& nDay : m_anWeekdays) {
        nDay = drawWeekday();
    }
}

// The field order is fixed and mirrored exactly by load. The fifth weekly pair is written after
// the first four of each array, and m_abMonthly[2] comes after the charity flag. The writes total
// 44 bytes, and the result says whether that matches RANDOM_EVENTS_BLOCK_SIZE.
bool RandomEvents::save(std::vector<std::uint8_t>& out) const
{
    out.clear();
    BlockWriter w(out);
    w.u8(m_nLastMonth);
    w.u8(m_nLastWeek);
    w.u8(m_nLastDay);
    w.u8(m_nLastHour);
    w.bytes(m_anDailyHours, 5);
    w.bytes(m_anWeeklyHours, 4);
    w.bytes(m_anWeekdays, 4);
    w.u8(m_anWeeklyHours[4]);
    w.u8(m_anWeekdays[4]);
    w.bytes(m_abDailyCategory, 4);
    w.bytes(m_abWeeklyCategory, 4);
    w.u8(m_bFestival);
    w.u8(m_bReputation);
    w.u8(m_bSummer);
    w.bytes(m_abSpecialWeather, 3);
    w.bytes(m_abHourly, 3);
    w.bytes(m_abMonthly, 2);
    w.u8(m_bCharity);
    w.u8(m_abMonthly[2]);
    w.bytes(m_abDaily, 4);
    return out.size() == RANDOM_EVENTS_BLOCK_SIZE;
}

bool RandomEvents::load(const std::uint8_t* pBlock, std::size_t nSize, GameKernel* pKernel, const GameDate* pDate)
{
    // A wrong size is rejected before any member changes.
    if (pBlock == nullptr || nSize != RANDOM_EVENTS_BLOCK_SIZE) {
        return false;
    }
    // Only kernel and date are rebound here; the announcer and the rival list are not part of the
    // block.
    m_pKernel = pKernel;
    m_pDate = pDate;
    const std::uint8_t* p = pBlock;
    auto take = [&p](std::uint8_t* pOut, std::size_t n) {
        std::copy(p, p + n, pOut);
        p += n;
    };
    take(&m_nLastMonth, 1);
    take(&m_nLastWeek, 1);
    take(&m_nLastDay, 1);
    take(&m_nLastHour, 1);
    take(m_anDailyHours, 5);
    take(m_anWeeklyHours, 4);
    take(m_anWeekdays, 4);
    take(&m_anWeeklyHours[4], 1);
    take(&m_anWeekdays[4], 1);
    take(m_abDailyCategory, 4);
    take(m_abWeeklyCategory, 4);
    take(&m_bFestival, 1);
    take(&m_bReputation, 1);
    take(&m_bSummer, 1);
    take(m_abSpecialWeather, 3);
    take(m_abHourly, 3);
    take(m_abMonthly, 2);
    take(&m_bCharity, 1);
    take(&m_abMonthly[2], 1);
    take(m_abDaily, 4);
    return true;
}

// Compares the date with the last values seen and clears each flag group whose period changed. The
// week is day / 7, so days 0-6 are week 0 and days 28-30 are week 4. A new week also draws a new
// weekly schedule, and a new day draws new daily hours.
void RandomEvents::runResets()
{
    const GameDate& date = *m_pDate;
    const auto nWeek = static_cast<std::uint8_t>(date.m_nDay / 7);
    if (date.m_nMonth != m_nLastMonth) {
        std::fill(std::begin(m_abMonthly), std::end(m_abMonthly), 0);
    }
    if (nWeek != m_nLastWeek) {
        std::fill(std::begin(m_abWeeklyCategory), std::end(m_abWeeklyCategory), 0);
        m_bCharity = 0;
        drawWeeklySchedule();
    }
    if (date.m_nDay != m_nLastDay) {
        m_bReputation = 0;
        m_bSummer = 0;
        std::fill(std::begin(m_abSpecialWeather), std::end(m_abSpecialWeather), 0);
        std::fill(std::begin(m_abDaily), std::end(m_abDaily), 0);
        std::fill(std::begin(m_abDailyCategory), std::end(m_abDailyCategory), 0);
        drawDailyHours();
    }
    if (date.m_nHour != m_nLastHour) {
        std::fill(std::begin(m_abHourly), std::end(m_abHourly), 0);
    }
    // Recorded last, so the next call compares against this call's date.
    m_nLastMonth = date.m_nMonth;
    m_nLastWeek = nWeek;
    m_nLastDay = date.m_nDay;
    m_nLastHour = date.m_nHour;
}

// Returns the id even without an announcer, so callers report the event either way.
std::int32_t RandomEvents::show(std::int32_t nEvent, std::int32_t nStyle)
{
    if (m_pAnnouncer != nullptr) {
        m_pAnnouncer->showEvent(nEvent, EVENT_TIMEOUT_MS, nStyle, nullptr, nullptr);
    }
    return nEvent;
}

bool RandomEvents::showFestival(std::int32_t& nShown)
{
    struct Festival
    {
        std::uint8_t nMonth;
        std::uint8_t nDay;
        std::int32_t nEvent;
    };
    // Month and day are both 0-based.
    static constexpr Festival FESTIVALS[] = {{11, 14, 24}, {0, 14, 25}, {4, 14, 26},
                                             {5, 14, 27}, {7, 0, 28},   {11, 0, 29}};
    const GameDate& date = *m_pDate;
    // The flag keeps a festival from showing again on its own day while trigger keeps being
    // called. The day after, it is cleared: month 11 day 14 shows event 24, and on day 15 the flag
    // drops. While the flag is set this returns false, so other events can still run that day.
    if (m_bFestival == 0) {
        for (const Festival& festival : FESTIVALS) {
            if (date.m_nMonth == festival.nMonth && date.m_nDay == festival.nDay) {
                m_bFestival = 1;
                nShown = show(festival.nEvent, 0);
                return true;
            }
        }
        return false;
    }
    const std::uint8_t m = date.m_nMonth;
    const bool bDayAfter = (date.m_nDay == 15 && (m == 11 || m == 0 || m == 4 || m == 5)) ||
                           (date.m_nDay == 1 && (m == 7 || m == 11));
    if (bDayAfter) {
        m_bFestival = 0;
    }
    return false;
}

std::int32_t RandomEvents::pickCategoryEvent(std::uint32_t nCategory)
{
    if (m_pAnnouncer == nullptr) {
        return -1;
    }
    const std::vector<std::int32_t> ids = m_pAnnouncer->getCategoryIds(nCategory);
    if (ids.empty()) {
        return -1;
    }
    // Picks uniformly among the category's ids by the random value modulo their count.
    return ids[static_cast<std::size_t>(gameRandom()) % ids.size()];
}

std::int32_t RandomEvents::runCategoryEvents(Store& store, std::int32_t r)
{
    // Category events are tried only when r is below 10.
    if (r >= 10) {
        return -1;
    }
    const GameDate& date = *m_pDate;
    const std::uint8_t nWeekday = static_cast<std::uint8_t>(date.m_nDay % 7);
    // i 0-3 are daily categories 1-4, due at m_anDailyHours[i + 1]. i 4-7 are weekly categories
    // 5-8, due at their weekly hour and weekday: i = 5 fires when the hour equals
    // m_anWeeklyHours[1] and day % 7 equals m_anWeekdays[1]. The first due, unflagged category
    // that has an id wins.
    for (std::uint32_t i = 0; i < 8; ++i) {
        const bool bDaily = i < 4;
        std::uint8_t& bFlag = bDaily ? m_abDailyCategory[i] : m_abWeeklyCategory[i - 4];
        const bool bDue = bDaily ? date.m_nHour == m_anDailyHours[i + 1]
                                 : date.m_nHour == m_anWeeklyHours[i - 4] && nWeekday == m_anWeekdays[i - 4];
        if (bFlag != 0 || !bDue) {
            continue;
        }
        const std::int32_t nEvent = pickCategoryEvent(i + 1);
        // A category without ids leaves its flag clear, so it can be tried again later in the same
        // hour.
        if (nEvent < 0) {
            continue;
        }
        // i % 4 picks the effect: 0 lowers overall by 50 for daily or reputation by 10 for weekly,
        // 1 raises them by the same, 2 starts effect B at minus the shopping limit, and 3 starts
        // it at 5.
        switch (i % 4) {
        case 0:
            bDaily ? changeOverall(store, -50) : changeReputation(store, -10);
            break;
        case 1:
            bDaily ? changeOverall(store, 50) : changeReputation(store, 10);
            break;
        case 2:
            startEffectB(store, minusShoppingLimit(store));
            break;
        default:
            startEffectB(store, 5);
            break;
        }
        bFlag = 1;
        return show(nEvent, 0);
    }
    return -1;
}

// Customers are checked in list order, and the first customer meeting an open rule fires it and
// returns. The price and attitude flags reset hourly, the goods and checkout flags daily.
std::int32_t RandomEvents::runStoreEvents(Store& store)
{
    std::uint8_t& bPrice = m_abHourly[0];
    std::uint8_t& bAttitude = m_abHourly[1];
    std::uint8_t& bGoods = m_abDaily[2];
    std::uint8_t& bCheckout = m_abDaily[3];
    if (store.m_pCustomers != nullptr) {
        for (ListNode* p = store.m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
            const std::uint8_t nBand = static_cast<const Customer*>(p)->m_nMoodBand;
            if (bPrice == 0) {
                if (nBand == MOOD_HAPPY && store.m_nPriceSatisfaction > 700) {
                    changeOverall(store, 10);
                    bPrice = 1;
                    return show(0, 0);
                }
                if (nBand == MOOD_UNHAPPY && store.m_nPriceSatisfaction < 300) {
                    changeOverall(store, -10);
                    changeReputation(store, -1);
                    bPrice = 1;
                    return show(1, 0);
                }
            }
            if (bAttitude == 0) {
                if (nBand != MOOD_UNHAPPY && store.m_nStaffAttitude >= 85) {
                    changeOverall(store, 20);
                    changeReputation(store, 1);
                    bAttitude = 1;
                    return show(6, 0);
                }
                if (nBand != MOOD_HAPPY && store.m_nStaffAttitude <= 35) {
                    changeOverall(store, -20);
                    changeReputation(store, -1);
                    bAttitude = 1;
                    return show(7, 0);
                }
            }
            if (bGoods == 0) {
                if (store.m_nGoodsAvailability > 700) {
                    changeOverall(store, 10);
                    changeReputation(store, 1);
                    bGoods = 1;
                    return show(4, 0);
                }
                if (store.m_nGoodsAvailability < 300) {
                    changeOverall(store, -10);
                    changeReputation(store, -1);
                    bGoods = 1;
                    return show(5, 1);
                }
            }
            if (bCheckout == 0 && store.m_nCheckoutSpeed < 300) {
                changeOverall(store, -10);
                bCheckout = 1;
                return show(18, 1);
            }
        }
    }
    // Staff from shift list 2 drive two monthly events: the first happy or unhappy member sets
    // m_abMonthly[0], and an unhappy one can later set m_abMonthly[1].
    LinkedList* pShift = store.m_apShiftStaff[2];
    for (ListNode* p = pShift != nullptr ? pShift->getHead() : nullptr; p != nullptr; p = p->getNext()) {
        const std::uint8_t nBand = static_cast<const StaffMember*>(p)->m_nMood;
        if (m_abMonthly[0] == 0) {
            if (nBand == MOOD_HAPPY) {
                changeReputation(store, 1);
                m_abMonthly[0] = 1;
                return show(8, 0);
            }
            if (nBand == MOOD_UNHAPPY) {
                changeReputation(store, -1);
                m_abMonthly[0] = 1;
                return show(9, 1);
            }
        }
        if (m_abMonthly[1] == 0 && nBand == MOOD_UNHAPPY) {
            m_abMonthly[1] = 1;
            return show(12, 1);
        }
    }
    // Fires at most once a day at reputation 85 or more; event 14 or 15 is chosen by the parity of
    // a random value.
    if (m_bReputation == 0 && store.m_pCompany != nullptr && store.m_pCompany->m_nReputation >= 85) {
        changeOverall(store, -10);
        m_bReputation = 1;
        return show(gameRandom() % 2 == 0 ? 14 : 15, 0);
    }
    return -1;
}

// Shows at most one event per call, tried in this order: festival, charity, day-24 boost, monthly
// valuation, categories, summer, cleanliness and then store events. A single r is shared by all of
// them: charity and categories need r below 10, the day-24 boost and cleanliness need r below 5,
// and summer needs r below 3.
std::int32_t RandomEvents::trigger(Store* pStore)
{
    if (pStore == nullptr || m_pDate == nullptr) {
        return -1;
    }
    Store& store = *pStore;
    const GameDate& date = *m_pDate;
    const std::int32_t r = gameRandom() % 100;
    runResets();

    std::int32_t nShown = -1;
    if (showFestival(nShown)) {
        return nShown;
    }
    // At most once a week, at the charity weekday and hour. Event 33 is returned even when the
    // offer is declined; accepting adds the donation to debt and to the running total and raises
    // reputation by 5.
    if (r < 10 && m_bCharity == 0 && date.m_nDay % 7 == m_anWeekdays[4] && date.m_nHour == m_anWeeklyHours[4]) {
        m_bCharity = 1;
        std::uint8_t bYes = 0;
        if (m_pAnnouncer != nullptr) {
            m_pAnnouncer->showEvent(33, EVENT_TIMEOUT_MS, 0, big5Text("你要愛心捐款嗎？"), &bYes);
        }
        if (bYes != 0 && store.m_pCompany != nullptr) {
            store.m_pCompany->m_qwDebt += CHARITY_DONATION;
            m_nDonated += CHARITY_DONATION;
            changeReputation(store, CHARITY_REPUTATION);
        }
        return 33;
    }
    // Only in even months (0-based) on day 24.
    if (r < 5 && date.m_nMonth % 2 == 0 && date.m_nDay == 24) {
        changeOverall(store, 50);
        return show(23, 0);
    }
    // The flag is set whatever the rating, so the valuation runs once a month. m_pRivals is used
    // when set; otherwise the world's rivals are rated through m_valuation.
    if (m_abMonthly[2] == 0) {
        const std::int32_t v = m_pRivals != nullptr && store.m_pCompany != nullptr
                                   ? CompanyValuation::rateAgainstRivals(*store.m_pCompany, *m_pRivals)
                                   : m_valuation.rateAgainstRivals();
        m_abMonthly[2] = 1;
        if (v == 0) {
            changeReputation(store, 1);
            return show(10, 0);
        }
        if (v == 1) {
            changeReputation(store, -1);
            return show(11, 1);
        }
    }
    const std::int32_t nCategory = runCategoryEvents(store, r);
    if (nCategory >= 0) {
        return nCategory;
    }
    // The flag is set at the daily hour whether or not the event fires, so it is tried once per
    // day. It fires only in months 5-8.
    if (m_bSummer == 0 && date.m_nHour == m_anDailyHours[0]) {
        m_bSummer = 1;
        if (r < 3 && date.m_nMonth >= 5 && date.m_nMonth <= 8) {
            startEffectB(store, minusShoppingLimit(store));
            m_abSpecialWeather[2] = 1;
            return show(21, 1);
        }
    }
    // From here on r must be below 5 and the hourly flag clear. Cleanliness above 900 or below 500
    // sets the flag; cleanliness from 500 to 900 leaves it clear and falls through to the store
    // events.
    if (m_abHourly[2] != 0 || r >= 5) {
        return -1;
    }
    if (store.m_nCleanliness > 900) {
        changeOverall(store, 50);
        changeReputation(store, 2);
        m_abHourly[2] = 1;
        return show(2, 0);
    }
    if (store.m_nCleanliness < 500) {
        changeOverall(store, -50);
        changeReputation(store, -2);
        m_abHourly[2] = 1;
        return show(3, 0);
    }
    return runStoreEvents(store);
}
