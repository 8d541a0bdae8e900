#include "screens/game/long_run_checks.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/month_end.h"
#include "platform/log.h"
#include "platform/process_memory.h"
#include "simulation/company.h"
#include "simulation/store.h"

namespace {

// Memory may move this much (in percent) after the first year.
constexpr std::uint64_t MEMORY_SLACK_PERCENT = 5;
// Further failures are counted, not logged, past this many.
constexpr std::uint32_t MOST_FAILURES_LOGGED = 50;

} // namespace

bool LongRunChecks::areWanted()
{
    const char* pszValue = std::getenv("RQ5_LONG_RUN_CHECKS");
    return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
}

void LongRunChecks::fail(const std::string& sProblem)
{
    if (++m_nFailures <= MOST_FAILURES_LOGGED) {
        platformLog("long-run check failed: %s", sProblem.c_str());
    }
}

void LongRunChecks::afterFrame()
{
    GameWorld* pWorld = m_kernel.m_pGameWorld;
    if (pWorld == nullptr || pWorld->m_pPlayerCompany == nullptr) {
        return;
    }
    const std::uint64_t nHour = pWorld->m_nClock / MINUTES_PER_HOUR;
    const std::uint64_t nDay = pWorld->m_nClock / MINUTES_PER_DAY;
    if (!m_bStarted) {
        m_bStarted = true;
        m_nLastHour = nHour;
        m_nLastDay = nDay;
        m_nLastYear = pWorld->m_date.m_nYear;
        m_nUnbooked = getMoneyBeyondRecords(*pWorld);
        return;
    }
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

void LongRunChecks::checkHour(GameWorld& world)
{
    std::vector<const Store*> stores;
    const Company& player = *world.m_pPlayerCompany;
    for (std::uint32_t i = 0; i < player.getStoreCount(); ++i) {
        stores.push_back(player.getStore(i));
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
    m_nUnbooked = nUnbooked;
    // The month records grow by one a month; rivals are at most four.
    const std::uint32_t nMonths = player.m_pHistory != nullptr ? player.m_pHistory->getCount() : 0;
    if (nMonths > world.m_nClock / (28 * MINUTES_PER_DAY) + 2 || world.m_rivals.getCount() > 4) {
        fail("lists grew: " + std::to_string(nMonths) + " month records, " +
             std::to_string(world.m_rivals.getCount()) + " rivals");
    }
}

void LongRunChecks::checkYearEnd(GameWorld& world)
{
    ++m_nYearsSeen;
    const std::uint64_t nMemory = platformResidentBytes();
    std::uint8_t* pSaved = nullptr;
    std::uint32_t nSaved = 0;
    if (!world.save(pSaved, nSaved)) {
        fail("the year-end save could not be made");
        return;
    }
    const std::unique_ptr<std::uint8_t[]> saved(pSaved);
    GameWorld loaded(&m_kernel);
    loaded.m_pCityHost = world.m_pCityHost;
    loaded.m_pCityPictures = world.m_pCityPictures;
    std::uint8_t* pAgain = nullptr;
    std::uint32_t nAgain = 0;
    if (!loaded.parse(saved.get(), nSaved) || !loaded.save(pAgain, nAgain)) {
        fail("the year-end save does not load back");
    } else {
        const std::unique_ptr<std::uint8_t[]> again(pAgain);
        if (nAgain != nSaved || std::memcmp(again.get(), saved.get(), nSaved) != 0) {
            fail("the year-end save loaded back saves to other bytes");
        }
    }
    platformLog("long-run year end: %u, %u stores, cash %llu, debt %llu, %u rivals, %llu KiB held",
                world.m_date.m_nYear, world.m_pPlayerCompany->getStoreCount(),
                static_cast<unsigned long long>(world.m_pPlayerCompany->m_qwCash),
                static_cast<unsigned long long>(world.m_pPlayerCompany->m_qwDebt), world.m_rivals.getCount(),
                static_cast<unsigned long long>(nMemory / 1024));
    if (m_nYearsSeen == 1) {
        m_nMemoryAfterFirstYear = nMemory;
    } else if (nMemory * 100 > m_nMemoryAfterFirstYear * (100 + MEMORY_SLACK_PERCENT)) {
        fail("memory grew from " + std::to_string(m_nMemoryAfterFirstYear / 1024) + " KiB to " +
             std::to_string(nMemory / 1024) + " KiB");
    }
}

void LongRunChecks::checkGameEnd(const GameWorld& world)
{
    if (m_bEndLogged || (world.m_bGameOver == 0 && world.m_bGreatSuccess == 0)) {
        return;
    }
    m_bEndLogged = true;
    platformLog("long-run game end: %s on %u-%02u-%02u", world.m_bGameOver != 0 ? "bankrupt" : "great success",
                world.m_date.m_nYear, world.m_date.m_nMonth + 1u, world.m_date.m_nDay + 1u);
}
