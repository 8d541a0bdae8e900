/*
 * Runs the long-run self-checks after each frame: afterFrame turns the world clock into absolute
 * hour and day counts and reads the calendar year, and calls the hour, day and year-end checks
 * only when one of these changes, while the month-end check runs every frame and spots a new month
 * end by the world's month-end count. The first frame only takes the baselines. Every problem goes
 * through fail, which logs the first fifty and counts the rest. The year-end check saves the
 * world, parses it into a second world and compares both the bytes and a field-by-field
 * description of every company.
 */
#include "screens/game/long_run_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/month_end.h"
#include "platform/log.h"
#include "platform/process_memory.h"
#include "screens/game/live_heap_bound.h"
#include "simulation/company.h"
#include "simulation/goods_ledger.h"
#include "simulation/store.h"

namespace {

// Further failures are counted, not logged, past this many.
constexpr std::uint32_t MOST_FAILURES_LOGGED = 50;

std::string dateText(const GameDate& date)
{
    // Month and day are zero-based in GameDate and printed one-based: month 0, day 4 gives -01-05.
    char szText[32];
    std::snprintf(szText, sizeof szText, "%u-%02u-%02u %02u:%02u", date.m_nYear, date.m_nMonth + 1u, date.m_nDay + 1u,
                  date.m_nHour, date.m_nMinute);
    return szText;
}

// The bank's loan falls due a year after every game's first minute.
bool isLoanDue(const GameDate& date)
{
    // Due at the start date's month, day and time one year on; compared in minutes so hour and
    // minute count too.
    GameDate due = g_startDate;
    ++due.m_nYear;
    return date.toMinutes() >= due.toMinutes();
}

// Day 6 to 14 h, dusk 15 to 18 h, night the rest.
std::uint32_t dayPhaseOfHour(std::uint32_t nHour)
{
    // Hour 15 gives dusk (1); hour 19 or hour 5 gives night (2).
    return nHour >= 6 && nHour <= 14 ? 0 : nHour >= 15 && nHour <= 18 ? 1 : 2;
}

// The first shift works 7 to 14 h, the second 15 to 22 h, the third the night.
std::uint32_t shiftOfHour(std::uint32_t nHour)
{
    // Hour 6 and hour 23 both fall to the third shift.
    return nHour >= 7 && nHour <= 14 ? 0 : nHour >= 15 && nHour <= 22 ? 1 : 2;
}

// What a company shows the player, as text, for comparing a game with its
// save loaded back: a field the save drops or garbles the same way each time
// still differs here.
std::string describeCompany(const Company& company)
{
    // Commas and semicolons separate the fields for fieldsOf; each store field repeats its store
    // number, so equal values of two stores still read as different fields.
    std::string s = "cash " + std::to_string(company.m_qwCash) + ", debt " + std::to_string(company.m_qwDebt) +
                    ", loan " + std::to_string(company.m_nLoan) + ", reputation " +
                    std::to_string(company.m_nReputation) + ", month-end cash " +
                    std::to_string(company.m_qwLastMonthCash) + " and debt " +
                    std::to_string(company.m_qwLastMonthDebt) + ", warehouse " +
                    std::to_string(company.getWarehouseStock()) + ", " + std::to_string(company.getStoreCount()) +
                    " stores";
    for (std::uint32_t i = 0; i < company.getStoreCount(); ++i) {
        const Store& store = *company.getStore(i);
        const std::string sStore = "; store " + std::to_string(i);
        s += sStore + " manager " + (store.m_pManager != nullptr ? "1" : "0") + sStore + " shifts";
        // The shift counts stay in one field, joined by spaces; a missing shift list counts as 0.
        for (const LinkedList* pShift : store.m_apShiftStaff) {
            s += " " + std::to_string(pShift != nullptr ? pShift->getCount() : 0);
        }
    }
    for (const GoodsLine* p = company.m_pLedger != nullptr ? company.m_pLedger->m_goodsLines.getHead() : nullptr;
         p != nullptr; p = static_cast<const GoodsLine*>(p->getNext())) {
        s += "; goods " + std::to_string(p->m_nGoodsId) + " price " + std::to_string(p->m_nPrice);
    }
    return s;
}

// The fields of a description, split at its commas and semicolons.
std::vector<std::string> fieldsOf(const std::string& sText)
{
    // Starts with one empty field for the text before the first separator; a space is kept only
    // once the field has other text, so "cash 5, debt 0" splits into "cash 5" and "debt 0".
    std::vector<std::string> fields(1);
    for (const char c : sText) {
        if (c == ',' || c == ';') {
            fields.emplace_back();
        } else if (c != ' ' || !fields.back().empty()) {
            fields.back() += c;
        }
    }
    return fields;
}

// The player's and each rival's; empty when they agree, else the first
// field that differs.
std::string describeDifference(const GameWorld& saved, const GameWorld& loaded)
{
    // Index 0 is the player and the rivals follow in list order, so rival i in the message is the
    // i-th rival.
    std::vector<std::string> wanted{describeCompany(*saved.m_pPlayerCompany)};
    std::vector<std::string> found{describeCompany(*loaded.m_pPlayerCompany)};
    for (const ListNode* p = saved.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        wanted.push_back(describeCompany(*static_cast<const Company*>(p)));
    }
    for (const ListNode* p = loaded.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        found.push_back(describeCompany(*static_cast<const Company*>(p)));
    }
    if (wanted.size() != found.size()) {
        // Both counts leave out the player: 2 rivals found against 3 saved reads "2 rivals, saved
        // 3".
        return std::to_string(found.size() - 1) + " rivals, saved " + std::to_string(wanted.size() - 1);
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::vector<std::string> wantedFields = fieldsOf(wanted[i]);
        const std::vector<std::string> foundFields = fieldsOf(found[i]);
        for (std::size_t n = 0; n < wantedFields.size() || n < foundFields.size(); ++n) {
            // A side with fewer fields shows "nothing" where it lacks one.
            const std::string sWanted = n < wantedFields.size() ? wantedFields[n] : "nothing";
            const std::string sFound = n < foundFields.size() ? foundFields[n] : "nothing";
            if (sWanted != sFound) {
                return (i == 0 ? std::string("the player's ") : "rival " + std::to_string(i) + "'s ") + sFound +
                       ", saved " + sWanted;
            }
        }
    }
    return {};
}

} // namespace

bool LongRunChecks::areWanted()
{
    const char* pszValue = std::getenv("RQ5_LONG_RUN_CHECKS");
    // Only exactly "1" turns the checks on; "01" or "true" leaves them off.
    return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
}

void LongRunChecks::fail(const std::string& sProblem)
{
    // The counter rises on every failure, so past fifty they are still counted though no longer
    // logged.
    if (++m_nFailures <= MOST_FAILURES_LOGGED) {
        platformLog("long-run check failed: %s", sProblem.c_str());
    }
}

void LongRunChecks::afterFrame()
{
    GameWorld* pWorld = m_kernel.m_pGameWorld;
    // Nothing is checked until a world with a player company exists.
    if (pWorld == nullptr || pWorld->m_pPlayerCompany == nullptr) {
        return;
    }
    // Counts since clock zero rather than hour of day, so a frame that jumps whole days still
    // registers a change; several hours in one frame run checkHour once.
    const std::uint64_t nHour = pWorld->m_nClock / MINUTES_PER_HOUR;
    const std::uint64_t nDay = pWorld->m_nClock / MINUTES_PER_DAY;
    // The first frame only records baselines, so the hour, day and year checks fire first on the
    // next change.
    if (!m_bStarted) {
        m_bStarted = true;
        m_nLastHour = nHour;
        m_nLastDay = nDay;
        m_nLastYear = pWorld->m_date.m_nYear;
        m_nUnbooked = getMoneyBeyondRecords(*pWorld);
    }
    checkMonthEnd(*pWorld);
    if (nHour != m_nLastHour) {
        m_nLastHour = nHour;
        checkHour(*pWorld);
    }
    if (nDay != m_nLastDay) {
        m_nLastDay = nDay;
        checkDay(*pWorld);
    }
    if (pWorld->m_date.m_nYear != m_nLastYear) {
        m_nLastYear = pWorld->m_date.m_nYear;
        checkYearEnd(*pWorld);
    }
    checkGameEnd(*pWorld);
}

void LongRunChecks::checkMonthEnd(const GameWorld& world)
{
    MonthEnds& seen = m_monthEnds;
    const MonthEndMoney& money = world.m_monthEndMoney;
    if (seen.pWorld != &world || money.nCount < seen.nCount) {
        // Another game, or this one loaded anew: no month end of it seen yet.
        seen = MonthEnds{&world, money.nCount, false, false, world.m_bGameOver != 0};
    }
    // No new month end this frame: only the game-over flag is followed, so a game that ends
    // between month ends is not judged at the next one.
    if (money.nCount == seen.nCount) {
        seen.bGameOver = world.m_bGameOver != 0;
        return;
    }
    const std::string sWhen = "the month end of " + dateText(world.m_date);
    // Several new month ends are reported, yet the checks below still run on the last one's
    // figures.
    if (money.nCount != seen.nCount + 1) {
        fail(sWhen + ": " + std::to_string(money.nCount - seen.nCount) + " month ends ran at once");
    }
    // A due loan must be zero after the settlement; one not yet due must be left unchanged.
    if (money.nLoanBefore > 0 && isLoanDue(world.m_date) && money.nLoanAfter != 0) {
        fail(sWhen + ": the loan of " + std::to_string(money.nLoanBefore) + " was due and was not moved into the debt");
    }
    if (money.nLoanBefore > 0 && !isLoanDue(world.m_date) && money.nLoanAfter != money.nLoanBefore) {
        fail(sWhen + ": the loan moved from " + std::to_string(money.nLoanBefore) + " to " +
             std::to_string(money.nLoanAfter) + " before it was due");
    }
    // Bankrupt when debt exceeds cash after two settlements in a row.
    // (The month end before the first one seen may have left either.)
    const bool bLeftDebt = money.nDebtAfter > money.nCashAfter;
    // The game may end only with debt over cash now and, if the month end before was seen, then
    // too; it must end when both were seen. Example: debt 200 against cash 10 now, debt over cash
    // last time, game still running gives "the game went on".
    const bool bEndedNow = !seen.bGameOver && world.m_bGameOver != 0;
    const bool bMayEnd = bLeftDebt && (!seen.bKnown || seen.bLeftDebt);
    const bool bMustEnd = bLeftDebt && seen.bKnown && seen.bLeftDebt;
    // A game already over before this month end is not judged again.
    if (!seen.bGameOver && (bEndedNow ? !bMayEnd : bMustEnd)) {
        fail(sWhen + (bEndedNow ? ": the game ended bankrupt" : ": the game went on") + " with debt " +
             std::to_string(money.nDebtAfter) + " against cash " + std::to_string(money.nCashAfter) +
             (seen.bKnown && seen.bLeftDebt ? ", debt over cash at the month end before too"
                                            : ", no debt over cash at the month end before"));
    }
    // Marked known, so the next month end is judged against this one.
    seen = MonthEnds{&world, money.nCount, true, bLeftDebt, world.m_bGameOver != 0};
}

void LongRunChecks::checkHour(GameWorld& world)
{
    // Hours when the game is over stand still: nothing of the day runs then.
    const std::uint32_t nHour = world.m_date.m_nHour;
    if (world.m_bGameOver == 0 && world.m_nDayPhase != dayPhaseOfHour(nHour)) {
        fail("day phase " + std::to_string(world.m_nDayPhase) + " at " + dateText(world.m_date));
    }
    // The stores are gathered even when the game is over, so the store watch still samples every
    // hour.
    std::vector<const Store*> stores;
    const Company& player = *world.m_pPlayerCompany;
    for (std::uint32_t i = 0; i < player.getStoreCount(); ++i) {
        stores.push_back(player.getStore(i));
    }
    for (std::size_t i = 0; i < stores.size() && world.m_bGameOver == 0; ++i) {
        if (stores[i]->m_nShift != shiftOfHour(nHour)) {
            fail("store " + std::to_string(i) + " has shift " + std::to_string(stores[i]->m_nShift) +
                 " on duty at " + dateText(world.m_date));
        }
    }
    std::vector<std::string> problems;
    m_watch.sample(stores, world.m_nClock, problems);
    for (const std::string& sProblem : problems) {
        fail(sProblem);
    }
}

void LongRunChecks::checkDay(GameWorld& world)
{
    const Company& player = *world.m_pPlayerCompany;
    const std::int64_t nUnbooked = getMoneyBeyondRecords(world);
    // The first month is the player's: sites, fixtures and the like are
    // paid outside the month records. From the first month end on the game
    // plays by itself.
    const bool bSettingUp = player.m_pHistory == nullptr || player.m_pHistory->getCount() < 2;
    if (nUnbooked != m_nUnbooked && !bSettingUp) {
        fail("the player's money moved by " + std::to_string(nUnbooked - m_nUnbooked) + " more than booked (day " +
             std::to_string(world.m_nClock / MINUTES_PER_DAY) + ")");
    }
    // The baseline moves on either way, so one unbooked move fails once, not on every later day.
    m_nUnbooked = nUnbooked;
    // The month records grow by one a month; rivals are at most four.
    const std::uint32_t nMonths = player.m_pHistory != nullptr ? player.m_pHistory->getCount() : 0;
    // Example: on day 56 the clock holds two 28-day spans, so more than 4 month records fail.
    if (nMonths > world.m_nClock / (28 * MINUTES_PER_DAY) + 2 || world.m_rivals.getCount() > 4) {
        fail("lists grew: " + std::to_string(nMonths) + " month records, " +
             std::to_string(world.m_rivals.getCount()) + " rivals");
    }
}

void LongRunChecks::checkYearEnd(GameWorld& world)
{
    ++m_nYearsSeen;
    // Heap and resident size are read before the save, so the save buffers and the loaded copy are
    // not in the figures.
    const std::uint64_t nHeap = platformLiveHeapBytes();
    const std::uint64_t nResident = platformResidentBytes();
    std::uint8_t* pSaved = nullptr;
    std::uint32_t nSaved = 0;
    if (!world.save(pSaved, nSaved)) {
        fail("the year-end save could not be made");
        return;
    }
    // Owns the save buffer from here, freed with delete[] on every way out.
    const std::unique_ptr<std::uint8_t[]> saved(pSaved);
    // The world alone: the checks read no picture, and the running game's
    // pictures would be built anew for nothing.
    GameWorld loaded(&m_kernel);
    loaded.m_pCityHost = world.m_pCityHost;
    std::uint8_t* pAgain = nullptr;
    std::uint32_t nAgain = 0;
    // Loading and saving again must give the same bytes; describeDifference then compares what the
    // player sees, which the byte comparison alone would not catch.
    if (!loaded.parse(saved.get(), nSaved) || !loaded.save(pAgain, nAgain)) {
        fail("the year-end save does not load back");
    } else {
        const std::unique_ptr<std::uint8_t[]> again(pAgain);
        if (nAgain != nSaved || std::memcmp(again.get(), saved.get(), nSaved) != 0) {
            fail("the year-end save loaded back saves to other bytes");
        }
        const std::string sDifference = describeDifference(world, loaded);
        if (!sDifference.empty()) {
            fail("the year-end save loaded back differs: " + sDifference);
        }
    }
    // The resident size is logged for the record only.
    platformLog("long-run year end: %u, %u stores, cash %llu, debt %llu, %u rivals, live heap %llu KiB, "
                "resident %llu KiB",
                world.m_date.m_nYear, world.m_pPlayerCompany->getStoreCount(),
                static_cast<unsigned long long>(world.m_pPlayerCompany->m_qwCash),
                static_cast<unsigned long long>(world.m_pPlayerCompany->m_qwDebt), world.m_rivals.getCount(),
                static_cast<unsigned long long>(nHeap / 1024), static_cast<unsigned long long>(nResident / 1024));
    // The first year end seen sets the baseline; later ones fail past it by more than 2 %: a first
    // figure of 100 MiB allows up to 102 MiB.
    if (m_nYearsSeen == 1) {
        m_nHeapAfterFirstYear = nHeap;
    } else if (nHeap > getLiveHeapBound(m_nHeapAfterFirstYear)) {
        fail("the live heap grew from " + std::to_string(m_nHeapAfterFirstYear / 1024) + " KiB to " +
             std::to_string(nHeap / 1024) + " KiB, past " +
             std::to_string(getLiveHeapBound(m_nHeapAfterFirstYear) / 1024) + " KiB");
    }
}

void LongRunChecks::checkGameEnd(const GameWorld& world)
{
    // Logged once per LongRunChecks; when both flags are set it reads bankrupt.
    if (m_bEndLogged || (world.m_bGameOver == 0 && world.m_bGreatSuccess == 0)) {
        return;
    }
    m_bEndLogged = true;
    platformLog("long-run game end: %s on %u-%02u-%02u", world.m_bGameOver != 0 ? "bankrupt" : "great success",
                world.m_date.m_nYear, world.m_date.m_nMonth + 1u, world.m_date.m_nDay + 1u);
}
