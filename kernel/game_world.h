#pragma once
// The one game being played: the player's company and the rivals, the city,
// the rival AI and random-event records, the clock and weather, the event
// timers and the one-shot flags. The kernel owns exactly one.
#include <cstddef>
#include <cstdint>

#include "canvas/linked_list.h"
#include "kernel/month_end.h"
#include "simulation/company.h"
#include "simulation/game_date.h"
#include "simulation/rival_host.h"

class CityMap;
class GameKernel;
class ICityHost;
class ICityPictures;
class ISimulationHost;
class RandomEvents;
class RivalManager;
class Store;

// Periods of the event checker and the company, in game minutes.
constexpr std::uint64_t PERIOD_HIRE_EXPIRY = 77;
constexpr std::uint64_t PERIOD_ONE_DAY = 1440;
constexpr std::uint64_t PERIOD_CITY_NEWS = 303;
constexpr std::uint64_t PERIOD_LOAN_CHECK = 1441;
constexpr std::uint64_t PERIOD_AUTO_RESTOCK = 12;
constexpr std::uint64_t PERIOD_THIRTY_DAYS = 43200;

constexpr std::uint32_t EVENT_TIMER_COUNT = 9;
constexpr std::uint32_t CITY_LEVEL_COUNT = 3;
constexpr std::uint32_t COMPANY_TYPE_COUNT = 6;
// The player's own chain shows the logo drawn in the logo editor.
constexpr std::uint32_t PLAYER_LOGO_TYPE = 4;
constexpr const char* PLAYER_LOGO_FILE = "LogoEditor/Logo.TYF";

// Factors every rival of a type gets at the start of a new game.
struct RivalFactors
{
    float fPurchase;
    float fStorage;
    float fAdvertising;
    float fReturn;
};
const RivalFactors& getRivalFactors(std::uint32_t nCompanyType);
// Data-bank group-0 picture of a built-in chain's logo; -1 for the player's
// own type and for types outside 0-5.
std::int32_t getCompanyLogoPicture(std::uint32_t nCompanyType);

class GameWorld : public IRivalHost
{
public:
    explicit GameWorld(GameKernel* pKernel);
    ~GameWorld() override;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Back to an empty world: companies, records and flags gone, clock at 0.
    void reset();
    // Every event timer, the rival turn and the loan check start at m.
    void setStartTime(std::uint64_t nMinutes);
    void advanceClock(std::uint64_t nMinutes);
    // 0-2 from the city's map-bank record; 0 while there is no city.
    std::uint32_t getCityLevel() const override;
    std::int32_t getStartingMoney() const override;
    float getLandPriceFactor() const override;
    float getSiteCostFactor() const;
    // Chance of rain in month 0-11 (other months read as December).
    float getRainChance(std::uint32_t nMonth) const;
    // The player's store at m_nVisibleStoreIndex; null for the city map or
    // an index past the store list.
    Store* getVisibleStore() const;

    // The save game (kernel/game_world_save.cpp, docs/formats/save-game.md):
    // a new buffer of the exact size that the caller frees with delete[].
    bool save(std::uint8_t*& pBuffer, std::uint32_t& nSize) const;
    // Checks the whole file first, then loads it; on failure the world is
    // reset and the kernel shows data-bank text 1099. *ppEnd, when given,
    // is the position after the last item.
    bool load(const std::uint8_t* pData, std::size_t nSize, const std::uint8_t** ppEnd = nullptr);
    // load without the message.
    bool parse(const std::uint8_t* pData, std::size_t nSize, const std::uint8_t** ppEnd = nullptr);
    bool isStoreVisible() const { return m_nVisibleStoreIndex >= 0; }
    std::uint32_t getShift() const { return m_date.getShift(); }
    bool isManagerOnDuty() const { return m_date.isManagerOnDuty(); }
    std::uint32_t getDayPhase() const { return m_date.getDayPhase(); }

    // IRivalHost: what the rival chains reach of the game.
    CityMap* getCityMap() override { return m_pCityMap; }
    Company* getPlayerCompany() override { return m_pPlayerCompany; }
    LinkedList& getRivalList() override { return m_rivals; }
    std::uint64_t getGameMinute() const override { return m_nClock; }
    const GameDate& getGameDate() const override { return m_date; }
    std::string loadText(std::int32_t nId) override;
    void showEventMessage(std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                          std::int32_t nStyle) override;

    GameKernel* m_pKernel;
    // What the companies' records ask of the program: the kernel, or a test's host.
    ISimulationHost* m_pSimulationHost = nullptr;
    // Files and pictures a saved city is rebuilt from; null until the running
    // program hands them over (a save's city then cannot be loaded).
    ICityHost* m_pCityHost = nullptr;
    ICityPictures* m_pCityPictures = nullptr;
    std::uint32_t m_nCityIndex = 0;
    // Null until the chain selection makes it.
    Company* m_pPlayerCompany = nullptr;
    // Rival Companies, owned by the list.
    LinkedList m_rivals;
    // Empty until a new game or a loaded game loads the city.
    CityMap* m_pCityMap = nullptr;
    RivalManager* m_pRivalManager = nullptr;
    RandomEvents* m_pRandomEvents = nullptr;
    std::uint64_t m_nClock = 0;
    GameDate m_date;  // always the date of m_nClock
    // 0 clear day, 1 night, 2 rain, 3 and 4 special states.
    std::uint32_t m_nWeather = 0;
    // The player's store shown in the store view; -1 for the city map.
    std::int32_t m_nVisibleStoreIndex = -1;
    std::uint64_t m_nLastEventTime[EVENT_TIMER_COUNT] = {};
    std::uint32_t m_nDayPhase = 0;
    GameDate m_startDate;
    std::uint64_t m_nLastRivalTurn = 0;
    std::uint64_t m_nLastLoanCheck = 0;
    std::uint8_t m_bGameOver = 0;
    std::uint8_t m_bGreatSuccess = 0;
    std::uint8_t m_bOneMillionShown = 0;
    std::uint8_t m_bTenStoresShown = 0;
    std::uint32_t m_nAdvertisingVisits = 0;
    std::uint32_t m_nRankingVisits = 0;
    std::uint8_t m_bSpecialFacesUnlocked = 0;
    std::uint8_t m_bAllMediaUnlocked = 0;
    MonthEndMoney m_monthEndMoney;

private:
    void makeRecords();
    void deleteRecords();
};
