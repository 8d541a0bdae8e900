// The game world: its set-up, reset and the per-city-level tables.
#include "kernel/game_world.h"

#include <algorithm>

#include "kernel/game_kernel.h"
#include "kernel/random_events.h"
#include "simulation/city/city_map.h"
#include "simulation/rival_manager.h"
#include "simulation/store.h"

namespace {
// Per-city-level and per-company-type tables, and the world's lifecycle. The constructor builds
// the city map, rival manager and random-event records. reset() deletes those records, the rivals
// and the player company, and zeroes every flag and timer, so after a reset those pointers are
// null until a load rebuilds them. The level getters clamp getCityLevel() to the last table row.
// advanceClock keeps m_date in step with m_nClock.
constexpr std::int32_t STARTING_MONEY[CITY_LEVEL_COUNT] = {1000000, 1000000, 1000000};
constexpr float LAND_PRICE_FACTOR[CITY_LEVEL_COUNT] = {10.0f, 12.0f, 14.0f};
constexpr float SITE_COST_FACTOR[CITY_LEVEL_COUNT] = {0.8f, 0.8f, 0.8f};
constexpr float RAIN_CHANCE[CITY_LEVEL_COUNT][12] = {
    {0.3f, 0.3f, 0.3f, 0.7f, 0.7f, 0.7f, 0.3f, 0.3f, 0.3f, 0.4f, 0.4f, 0.4f},
    {0.1f, 0.1f, 0.1f, 0.4f, 0.4f, 0.4f, 0.2f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f},
    {0.1f, 0.1f, 0.1f, 0.3f, 0.3f, 0.3f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}};
// Indexed by company type, with fields in the order purchase, storage, advertising, return; for
// example, type 1 gets a storage factor of 1.2.
constexpr RivalFactors RIVAL_FACTORS[COMPANY_TYPE_COUNT] = {
    {0.8f, 1.0f, 1.0f, 0.6f}, {1.0f, 1.2f, 1.0f, 0.6f}, {1.0f, 1.0f, 0.8f, 0.6f},
    {1.0f, 1.0f, 1.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.6f}, {0.8f, 1.2f, 0.8f, 0.6f}};
constexpr RivalFactors DEFAULT_FACTORS = {1.0f, 1.0f, 1.0f, 0.6f};
// Index 4 is PLAYER_LOGO_TYPE, so it holds -1: the player's logo comes from the logo editor file
// and not from a data-bank picture.
constexpr std::int32_t LOGO_PICTURES[COMPANY_TYPE_COUNT] = {1977, 1978, 1980, 1981, -1, 1979};
} // namespace

const RivalFactors& getRivalFactors(std::uint32_t nCompanyType)
{
    // A type past the table gets DEFAULT_FACTORS instead of a read beyond the array.
    return nCompanyType < COMPANY_TYPE_COUNT ? RIVAL_FACTORS[nCompanyType] : DEFAULT_FACTORS;
}

std::int32_t getCompanyLogoPicture(std::uint32_t nCompanyType)
{
    return nCompanyType < COMPANY_TYPE_COUNT ? LOGO_PICTURES[nCompanyType] : -1;
}

// The kernel also serves as the companies' simulation host; a test can replace m_pSimulationHost
// afterwards.
GameWorld::GameWorld(GameKernel* pKernel) : m_pKernel(pKernel), m_pSimulationHost(pKernel)
{
    m_date.fromMinutes(0);
    m_startDate.fromMinutes(0);
    makeRecords();
}

GameWorld::~GameWorld()
{
    deleteRecords();
    // Rivals are freed through their list and the player company separately; deleting a null
    // player company does nothing.
    m_rivals.deleteAll();
    delete m_pPlayerCompany;
}

void GameWorld::makeRecords()
{
    m_pCityMap = new CityMap;
    m_pRivalManager = new RivalManager(this);
    m_pRandomEvents = new RandomEvents(m_pKernel, &m_date);
}

// Each pointer is nulled after its delete, so reset() followed by the destructor does not free the
// same record twice.
void GameWorld::deleteRecords()
{
    delete m_pRandomEvents;
    m_pRandomEvents = nullptr;
    delete m_pRivalManager;
    m_pRivalManager = nullptr;
    delete m_pCityMap;
    m_pCityMap = nullptr;
}

void GameWorld::reset()
{
    m_bGameOver = 0;
    m_bGreatSuccess = 0;
    m_bOneMillionShown = 0;
    m_bTenStoresShown = 0;
    m_nAdvertisingVisits = 0;
    m_nRankingVisits = 0;
    m_bSpecialFacesUnlocked = 0;
    m_bAllMediaUnlocked = 0;
    m_monthEndMoney = MonthEndMoney{};
    // Moves every event timer, the rival turn, the loan check, the start date and the day phase
    // back to minute 0.
    setStartTime(0);
    m_nClock = 0;
    m_nVisibleStoreIndex = -1;
    m_nWeather = 0;
    m_date.fromMinutes(0);
    // After this the city map is null, so getCityLevel() returns 0 until a new or loaded game
    // builds it.
    deleteRecords();
    m_rivals.deleteAll();
    delete m_pPlayerCompany;
    m_pPlayerCompany = nullptr;
    m_nCityIndex = 0;
}

void GameWorld::setStartTime(std::uint64_t nMinutes)
{
    std::fill(std::begin(m_nLastEventTime), std::end(m_nLastEventTime), nMinutes);
    m_nLastRivalTurn = nMinutes;
    m_nLastLoanCheck = nMinutes;
    m_startDate.fromMinutes(nMinutes);
    m_nDayPhase = m_startDate.getDayPhase();
}

void GameWorld::advanceClock(std::uint64_t nMinutes)
{
    m_nClock += nMinutes;
    // The date is recomputed from the absolute minute count, never stepped, so it cannot drift
    // from the clock.
    m_date.fromMinutes(m_nClock);
}

std::uint32_t GameWorld::getCityLevel() const
{
    // The level of the city's map-bank record, read by the city load.
    return m_pCityMap != nullptr && m_pCityMap->m_nWidth > 0 ? m_pCityMap->m_record.m_nLevel : 0;
}

std::string GameWorld::loadText(std::int32_t nId)
{
    std::string sText;
    if (m_pKernel != nullptr) {
        m_pKernel->loadString(0, nId, sText);
    }
    return sText;
}

void GameWorld::showEventMessage(std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                                 std::int32_t nStyle)
{
    if (m_pKernel != nullptr) {
        m_pKernel->showEventMessage(nEvent, sText, nMilliseconds, nStyle);
    }
}

std::int32_t GameWorld::getStartingMoney() const
{
    // With level 5, min(5, 2) reads row 2.
    return STARTING_MONEY[std::min(getCityLevel(), CITY_LEVEL_COUNT - 1)];
}

float GameWorld::getLandPriceFactor() const
{
    return LAND_PRICE_FACTOR[std::min(getCityLevel(), CITY_LEVEL_COUNT - 1)];
}

float GameWorld::getSiteCostFactor() const
{
    return SITE_COST_FACTOR[std::min(getCityLevel(), CITY_LEVEL_COUNT - 1)];
}

float GameWorld::getRainChance(std::uint32_t nMonth) const
{
    // Both indexes are clamped; month 14 reads index 11.
    return RAIN_CHANCE[std::min(getCityLevel(), CITY_LEVEL_COUNT - 1)][std::min(nMonth, 11u)];
}

Store* GameWorld::getVisibleStore() const
{
    if (m_pPlayerCompany == nullptr || m_nVisibleStoreIndex < 0) {
        return nullptr;
    }
    // Only a negative index is screened here; what an index past the store count returns depends
    // on Company::getStore.
    return m_pPlayerCompany->getStore(static_cast<std::uint32_t>(m_nVisibleStoreIndex));
}
