#pragma once
// The rival chains' AI: one entry per rival company with a survey of each
// of its stores, the turn every 13 game minutes (advertising, income and
// costs, ratings, new stores) and the month-end check of the finances that
// closes stores and declares bankruptcies.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/linked_list.h"
#include "simulation/city/city_types.h"

class Company;
class IRivalHost;
class Store;

// Advertising media a rival may buy: monthly price and Big5 name.
constexpr std::uint32_t RIVAL_MEDIA_COUNT = 10;
std::uint32_t getMediumPrice(std::uint32_t nMedium);
// Big5 name of medium 0-9; empty for another index.
std::string getMediumName(std::uint32_t nMedium);
// Big5 chain name of company types 0-3; empty for another type.
std::string getChainName(std::uint32_t nCompanyType);

// Fixed costs a rival pays per store at each month end.
constexpr std::uint64_t RIVAL_STORE_MONTHLY_COST = 100000;
constexpr std::uint32_t RIVAL_NEWS_MILLISECONDS = 10000;
constexpr std::int32_t EVENT_RIVAL_ADVERTISES = 16;
constexpr std::int32_t EVENT_RIVAL_BANKRUPT = 30;
constexpr std::int32_t EVENT_RIVAL_CLOSES_STORE = 31;
constexpr std::int32_t EVENT_RIVAL_OPENS_STORE = 32;

// The constants that tell the three city levels' AI routines apart.
struct RivalLevelRules
{
    std::int32_t nMoodOffset;      // K: r = rand() % 100 - K
    std::int64_t nAdvertisingMargin;
    std::int32_t nMediaWeight;     // W
    std::int32_t nScoreDivisor;    // D
    std::int32_t nKindPenalty;     // P
    std::int32_t nCostOffset;      // G
    std::int32_t nLevel;           // picks the mood gain and opening threshold
    std::int32_t nPlayerWeight;    // extra weight of the player's chain as target
    std::int64_t nOpeningPayment;
};
const RivalLevelRules& getRivalLevelRules(std::uint32_t nLevel);
// r's gain per store for media weight m.
std::int32_t getRivalMoodGain(const RivalLevelRules& rules, std::int32_t m);
// How much more than the starting money a rival needs to open a store.
std::int64_t getRivalOpeningThreshold(const RivalLevelRules& rules, std::int32_t r);

// The survey of one rival store.
class RivalStoreEntry : public ListNode
{
public:
    Store* m_pStore = nullptr;
    std::int32_t m_nScore = 0;
    std::int32_t m_nOwnCount = 0;
    // Other chains around: {chain value, store count}; chainCount is the size.
    std::vector<SiteCount> m_chains;
    // Building kinds around: {kind, count}; kindCount is the size.
    std::vector<SiteCount> m_kinds;
    // Cells of kind 6 (new plots) around.
    std::int32_t m_nFilterCount = 0;
};

class RivalEntry : public ListNode
{
public:
    Company* m_pCompany = nullptr;
    LinkedList m_stores; // of RivalStoreEntry, owned
    ~RivalEntry() override { m_stores.deleteAll(); }
};

class RivalManager
{
public:
    explicit RivalManager(IRivalHost* pHost = nullptr) : m_pKernel(pHost) {}
    ~RivalManager() { m_entries.deleteAll(); }
    RivalManager(const RivalManager&) = delete;
    RivalManager& operator=(const RivalManager&) = delete;

    // Entries anew for every rival and each of its stores, the level's
    // routine, then the surveys.
    void rebuild(IRivalHost* pHost);
    // One AI turn of the level's routine.
    void runAI();
    // Tracks the company's newest store.
    void addStore(Company& company);
    void updateStoreSurroundings();
    // The month end: fixed costs, store closings, bankruptcies.
    void checkFinances();

    RivalEntry* findEntry(const Company& company) const;
    std::uint32_t getEntryCount() const { return m_entries.getCount(); }

    IRivalHost* m_pKernel;
    LinkedList m_entries; // of RivalEntry, owned
    std::int32_t m_nCityLevel = 0;
    // The routine chosen by the level (levels outside 0-2 keep the last).
    const RivalLevelRules* m_pRoutine = nullptr;

private:
    void runTurn(const RivalLevelRules& rules);
    void runCompanyTurn(const RivalLevelRules& rules, RivalEntry& entry, std::int32_t& r);
    void buyAdvertising(const RivalLevelRules& rules, Company& company);
    Company* pickTarget(const RivalLevelRules& rules, RivalEntry& entry);
    void surveyStore(RivalStoreEntry& entry, const Company& company);
    void closeWeakestStore(RivalEntry& entry);
    void declareBankrupt(RivalEntry* pEntry);
    void removeStoreBuilding(const Store& store);
};
