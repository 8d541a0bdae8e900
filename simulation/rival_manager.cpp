/*
 * Runs the rival chains' monthly economy and turns. RivalManager mirrors the host's rival list as
 * RivalEntry records, and each record holds one RivalStoreEntry per store with that store's latest
 * map survey. rebuild must come first: it sets the host, builds the mirror, picks the level rules
 * and surveys every store. runAI then plays one turn for every company in list order, passing a
 * single mood value r that each company's stores raise for the next company. checkFinances settles
 * the month and closes stores or removes whole companies, deleting them from both lists.
 */
#include "simulation/rival_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/big5.h"
#include "simulation/city/city_map.h"
#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/rival_host.h"
#include "simulation/rival_store_opener.h"
#include "simulation/store.h"
#include "simulation/store_sites.h"

namespace {

// Indexed by medium number, and buyAdvertising uses the same index as its bit in
// m_dwAdvertisingBits.
constexpr std::uint32_t MEDIUM_PRICES[RIVAL_MEDIA_COUNT] = {6000,  10000, 14000, 20000, 30000,
                                                            40000, 50000, 60000, 70000, 100000};
constexpr const char* MEDIUM_NAMES[RIVAL_MEDIA_COUNT] = {"折扣優惠卷", "電子郵件", "傳單",     "熱氣球",
                                                         "電台廣播",   "報章雜誌", "車廂廣告", "電視廣告",
                                                         "公益廣告",   "一日店長"};
// Indexed by company type 0-3. getChainName returns an empty string for any other type.
constexpr const char* CHAIN_NAMES[4] = {"6-12", "FAMILIAR", "天時店", "NO"};

constexpr RivalLevelRules LEVEL_RULES[3] = {
    {60, 200000, 1000, 150, 10, 120, 0, 0, 60000},
    {40, 150000, 1500, 120, 8, 150, 1, 1, 50000},
    {30, 100000, 2000, 100, 6, 200, 2, 2, 40000},
};

constexpr std::int32_t SURVEY_RADIUS = 20;
constexpr std::int32_t SURVEY_FILTER_KIND = 6;
constexpr std::int32_t RATING_TOP = 1000;
// Caps how many media a company can reach: it checks only the first min(store count, 10).
constexpr std::uint32_t MAX_COUNTED_STORES = 10;
constexpr std::int32_t TARGET_BUCKETS = 5;

std::int64_t asSigned(std::uint64_t n)
{
    return static_cast<std::int64_t>(n);
}

void addSigned(std::uint64_t& nField, std::int64_t nAdd)
{
    // Adds through the signed view of an unsigned field. For example, cash 5000 plus -8000 reads
    // back as -3000 through asSigned.
    nField = static_cast<std::uint64_t>(asSigned(nField) + nAdd);
}

// Moves a 0-1000 rating one step up or down, staying in range.
void driftRating(std::uint32_t& nRating, bool bDown)
{
    if (bDown) {
        // A rating above 1000 is first clamped, so a downward step from 1200 gives 999.
        nRating = nRating > 0 ? std::min<std::uint32_t>(nRating, RATING_TOP) - 1 : 0;
    } else {
        nRating = std::min<std::uint32_t>(nRating + 1, RATING_TOP);
    }
}

std::string formatNews(const char* pszPattern, const std::string& a, const std::string& b = std::string())
{
    // The patterns hold "%s" markers only; filled in order.
    std::string sOut;
    // The pattern is converted with big5Text before it is scanned, and the arguments are appended
    // unconverted.
    const std::string sPattern = big5Text(pszPattern);
    const std::string* args[2] = {&a, &b};
    std::size_t nArg = 0;
    for (std::size_t i = 0; i < sPattern.size(); ++i) {
        // At most two markers are filled. A third "%s" is copied literally, and a lone '%' is kept
        // as a character.
        if (sPattern[i] == '%' && i + 1 < sPattern.size() && sPattern[i + 1] == 's' && nArg < 2) {
            sOut += *args[nArg++];
            ++i;
        } else {
            sOut += sPattern[i];
        }
    }
    return sOut;
}

} // namespace

std::uint32_t getMediumPrice(std::uint32_t nMedium)
{
    return nMedium < RIVAL_MEDIA_COUNT ? MEDIUM_PRICES[nMedium] : 0;
}

std::string getMediumName(std::uint32_t nMedium)
{
    return nMedium < RIVAL_MEDIA_COUNT ? big5Text(MEDIUM_NAMES[nMedium]) : std::string();
}

std::string getChainName(std::uint32_t nCompanyType)
{
    return nCompanyType < 4 ? big5Text(CHAIN_NAMES[nCompanyType]) : std::string();
}

const RivalLevelRules& getRivalLevelRules(std::uint32_t nLevel)
{
    // Levels above 2 use the last row of rules.
    return LEVEL_RULES[std::min<std::uint32_t>(nLevel, 2)];
}

std::int32_t getRivalMoodGain(const RivalLevelRules& rules, std::int32_t m)
{
    switch (rules.nLevel) {
    case 0:
        return 5 * m;
    case 1:
        // Level 1 rounds 1.5·m down before scaling. For m = 3 the levels give 15, 10·4 = 40 and
        // 120.
        return 10 * static_cast<std::int32_t>(std::floor(1.5 * m));
    default:
        return 40 * m;
    }
}

std::int64_t getRivalOpeningThreshold(const RivalLevelRules& rules, std::int32_t r)
{
    const std::int64_t n = r;
    switch (rules.nLevel) {
    case 0:
        // For r = 10 the three levels need 320000, 180000 and 100000 beyond the starting money.
        return (5 * n + 350) * 800;
    case 1:
        return (3 * n + 150) * 1000;
    default:
        return (5 * n + 200) * 400;
    }
}

RivalEntry* RivalManager::findEntry(const Company& company) const
{
    for (ListNode* p = m_entries.getHead(); p != nullptr; p = p->getNext()) {
        auto* pEntry = static_cast<RivalEntry*>(p);
        if (pEntry->m_pCompany == &company) {
            return pEntry;
        }
    }
    return nullptr;
}

void RivalManager::rebuild(IRivalHost* pHost)
{
    m_pKernel = pHost;
    // Old entries are discarded even when the new host is null.
    m_entries.deleteAll();
    if (m_pKernel == nullptr) {
        return;
    }
    for (ListNode* p = m_pKernel->getRivalList().getHead(); p != nullptr; p = p->getNext()) {
        auto* pEntry = new RivalEntry;
        pEntry->m_pCompany = static_cast<Company*>(p);
        for (ListNode* s = pEntry->m_pCompany->m_pStores.getHead(); s != nullptr; s = s->getNext()) {
            auto* pStoreEntry = new RivalStoreEntry;
            pStoreEntry->m_pStore = static_cast<Store*>(s);
            pEntry->m_stores.append(pStoreEntry);
        }
        m_entries.append(pEntry);
    }
    const std::uint32_t nLevel = m_pKernel->getCityLevel();
    // A level above 2 keeps the previously chosen rules. If none were ever chosen, runAI falls
    // back to level 0.
    if (nLevel <= 2) {
        m_nCityLevel = static_cast<std::int32_t>(nLevel);
        m_pRoutine = &LEVEL_RULES[nLevel];
    }
    updateStoreSurroundings();
}

void RivalManager::addStore(Company& company)
{
    RivalEntry* pEntry = findEntry(company);
    if (pEntry == nullptr || company.m_pStores.getTail() == nullptr) {
        return;
    }
    auto* pStoreEntry = new RivalStoreEntry;
    // Treats the company's tail store as the one just opened, so it must be called right after the
    // opener appends it.
    pStoreEntry->m_pStore = static_cast<Store*>(company.m_pStores.getTail());
    pEntry->m_stores.append(pStoreEntry);
    updateStoreSurroundings();
}

void RivalManager::surveyStore(RivalStoreEntry& entry, const Company& company)
{
    const CityMap* pMap = m_pKernel != nullptr ? m_pKernel->getCityMap() : nullptr;
    if (pMap == nullptr || entry.m_pStore == nullptr) {
        return;
    }
    SiteQuery query;
    query.m_nX = entry.m_pStore->m_wMapX;
    query.m_nY = entry.m_pStore->m_wMapY;
    query.m_nBudget = SURVEY_RADIUS;
    query.m_nOwnKind = mapCompanyType(company.m_nCompanyType);
    query.m_nFilterKind = SURVEY_FILTER_KIND;
    pMap->evaluateSite(query);
    entry.m_nScore = query.m_nScore;
    entry.m_nOwnCount = query.m_nOwnCount;
    // The rival-store and kind lists are moved out of the query, replacing the entry's previous
    // survey.
    entry.m_chains = std::move(query.m_rivalStores);
    entry.m_kinds = std::move(query.m_allKinds);
    entry.m_nFilterCount = query.m_nFilterCount;
}

void RivalManager::updateStoreSurroundings()
{
    for (ListNode* p = m_entries.getHead(); p != nullptr; p = p->getNext()) {
        auto* pEntry = static_cast<RivalEntry*>(p);
        for (ListNode* s = pEntry->m_stores.getHead(); s != nullptr; s = s->getNext()) {
            surveyStore(*static_cast<RivalStoreEntry*>(s), *pEntry->m_pCompany);
        }
    }
}

void RivalManager::runAI()
{
    // Before any rebuild the routine of level 0 runs.
    runTurn(m_pRoutine != nullptr ? *m_pRoutine : LEVEL_RULES[0]);
}

void RivalManager::runTurn(const RivalLevelRules& rules)
{
    if (m_pKernel == nullptr) {
        return;
    }
    // One roll per turn. It is passed by reference so each company's store loop raises it for the
    // companies after it.
    std::int32_t r = gameRandom() % 100 - rules.nMoodOffset;
    ListNode* pNext = nullptr;
    for (ListNode* p = m_entries.getHead(); p != nullptr; p = pNext) {
        // The next node is taken before the call.
        pNext = p->getNext();
        runCompanyTurn(rules, *static_cast<RivalEntry*>(p), r);
    }
}

void RivalManager::buyAdvertising(const RivalLevelRules& rules, Company& company)
{
    const std::uint32_t n = std::min(company.getStoreCount(), MAX_COUNTED_STORES);
    std::uint32_t nOwned = 0;
    // Scans media from the highest reachable index down. Owned media are counted, and the first
    // unowned one ends the scan whether or not it is bought. With 3 stores and medium 2 owned,
    // only medium 1 is considered: it is bought if cash exceeds 10000 plus the margin.
    for (std::uint32_t i = n; i-- > 0;) {
        if (company.m_dwAdvertisingBits & (1u << i)) {
            ++nOwned;
            continue;
        }
        const std::int64_t nPrice = MEDIUM_PRICES[i];
        // Only owned media above this one count toward the limit of two.
        if (nOwned < 2 && asSigned(company.m_qwCash) > nPrice + rules.nAdvertisingMargin) {
            company.m_dwAdvertisingBits |= 1u << i;
            company.m_aqwAdvertisingTime[i] = m_pKernel->getGameMinute();
            // The price, scaled by the company's advertising factor, is booked as debt. Cash is
            // not reduced.
            addSigned(company.m_qwDebt,
                      static_cast<std::int64_t>(static_cast<float>(nPrice) * company.m_fAdvertisingFactor));
            m_pKernel->showEventMessage(EVENT_RIVAL_ADVERTISES,
                                        formatNews("%s使用了%s宣傳!", getChainName(company.m_nCompanyType),
                                                   getMediumName(i)),
                                        RIVAL_NEWS_MILLISECONDS, 0);
        }
        return;
    }
}

void RivalManager::runCompanyTurn(const RivalLevelRules& rules, RivalEntry& entry, std::int32_t& r)
{
    Company& company = *entry.m_pCompany;
    if (r > 0) {
        buyAdvertising(rules, company);
    }
    std::int32_t m = 0;
    for (std::uint32_t i = 0; i < RIVAL_MEDIA_COUNT; ++i) {
        if (company.m_dwAdvertisingBits & (1u << i)) {
            // Owned media are weighted by index plus one, so owning media 0 and 2 gives m = 4.
            m += static_cast<std::int32_t>(i) + 1;
        }
    }
    std::int64_t nIncome = 0;
    std::int64_t nCost = 0;
    for (ListNode* p = entry.m_stores.getHead(); p != nullptr; p = p->getNext()) {
        const auto& e = *static_cast<const RivalStoreEntry*>(p);
        // The running income is folded into each store's term before dividing by that store's
        // rival count plus one, so earlier stores' income is divided again by later stores' rival
        // counts.
        const std::int64_t nTerm = nIncome + (std::int64_t{e.m_nScore} + std::int64_t{rules.nMediaWeight} * m) /
                                                 rules.nScoreDivisor -
                                   std::int64_t{rules.nKindPenalty} * static_cast<std::int64_t>(e.m_kinds.size()) + r;
        nIncome = std::max<std::int64_t>(0, nTerm) / (static_cast<std::int64_t>(e.m_chains.size()) + 1);
        // r only grows from at least -60, so r + G stays above 0.
        const std::int64_t nDivisor = std::max<std::int64_t>(1, std::int64_t{r} + rules.nCostOffset);
        // The score is divided by the integer divisor before the float purchase factor is applied,
        // so scores below the divisor add no cost.
        nCost = static_cast<std::int64_t>(static_cast<float>(nCost) +
                                          static_cast<float>(e.m_nScore / nDivisor) * company.m_fPurchaseFactor);
    }
    // Reputation above 50 adds cash and reputation below 50 takes it away, alongside the income.
    addSigned(company.m_qwCash, static_cast<std::int64_t>(company.m_nReputation) - 50 + nIncome);
    addSigned(company.m_qwDebt, nCost);

    // With a one-in-five chance, reputation moves 1 or 2 points, down when the mood is below 1,
    // staying within 0-100.
    if (gameRandom() % 5 == 0) {
        const std::uint32_t nStep = static_cast<std::uint32_t>(gameRandom() % 2 + 1);
        if (r < 1) {
            company.m_nReputation = company.m_nReputation > nStep ? company.m_nReputation - nStep : 0;
        } else {
            company.m_nReputation = std::min<std::uint32_t>(company.m_nReputation + nStep, 100);
        }
    }

    for (ListNode* p = company.m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        // The mood rises for every store, even when the coin flip skips that store's ratings.
        r += getRivalMoodGain(rules, m);
        if (gameRandom() % 2 == 0) {
            auto& store = *static_cast<Store*>(p);
            const bool bDown = r < 1;
            driftRating(store.m_nCleanliness, bDown);
            driftRating(store.m_nStaffAttitude, bDown);
            driftRating(store.m_nOverall, bDown);
        }
    }

    // Uses the mood after the store loop, so more stores and more media raise the bar for opening
    // another.
    const std::int64_t nNeeded = std::int64_t{m_pKernel->getStartingMoney()} + getRivalOpeningThreshold(rules, r);
    if (asSigned(company.m_qwCash) > nNeeded) {
        RivalStoreOpener opener(m_pKernel);
        Company* pTarget = pickTarget(rules, entry);
        // A null target is passed on as it is. Only a successful opening registers the store and
        // pays the opening payment from cash.
        if (opener.openStore(company, pTarget)) {
            addStore(company);
            addSigned(company.m_qwCash, -rules.nOpeningPayment);
        }
    }
}

Company* RivalManager::pickTarget(const RivalLevelRules& rules, RivalEntry& entry)
{
    const std::uint32_t nType = entry.m_pCompany->m_nCompanyType;
    bool bPick = false;
    // Type 0 picks a target one time in five, type 1 half the time, and type 3 three times in
    // four. Type 2 and any other type never do.
    switch (nType) {
    case 0:
        bPick = gameRandom() % 5 == 0;
        break;
    case 1:
        bPick = gameRandom() % 4 < 2;
        break;
    case 3:
        bPick = gameRandom() % 4 != 0;
        break;
    default:
        break;
    }
    if (!bPick) {
        return nullptr;
    }
    std::int32_t buckets[TARGET_BUCKETS] = {};
    for (ListNode* p = entry.m_stores.getHead(); p != nullptr; p = p->getNext()) {
        for (const SiteCount& chain : static_cast<const RivalStoreEntry*>(p)->m_chains) {
            // Rival stores of kinds 0-3 count under their kind, and any other kind falls into
            // bucket 4, which also leads to the player.
            ++buckets[chain.m_nKind >= 0 && chain.m_nKind <= 3 ? chain.m_nKind : 4];
        }
    }
    buckets[4] += rules.nPlayerWeight;
    std::int32_t nBest = 0;
    // Strictly greater keeps the lowest index on ties. For example, buckets {2,0,3,0,1} with a
    // player weight of 1 pick bucket 2.
    for (std::int32_t i = 1; i < TARGET_BUCKETS; ++i) {
        if (buckets[i] > buckets[nBest]) {
            nBest = i;
        }
    }
    if (buckets[nBest] == 0) {
        return nullptr;
    }
    Company* pPlayer = m_pKernel->getPlayerCompany();
    if (nBest == 4 || (pPlayer != nullptr && static_cast<std::int32_t>(pPlayer->m_nCompanyType) == nBest)) {
        return pPlayer;
    }
    // Returns the first rival of the chosen type. If none exists, there is no target.
    for (ListNode* p = m_pKernel->getRivalList().getHead(); p != nullptr; p = p->getNext()) {
        auto* pRival = static_cast<Company*>(p);
        if (static_cast<std::int32_t>(pRival->m_nCompanyType) == nBest) {
            return pRival;
        }
    }
    return nullptr;
}

void RivalManager::removeStoreBuilding(const Store& store)
{
    if (CityMap* pMap = m_pKernel->getCityMap()) {
        pMap->setBuilding(store.m_wMapX, store.m_wMapY, -1);
    }
}

void RivalManager::closeWeakestStore(RivalEntry& entry)
{
    // The scan keeps only scores below 0 and ties keep the earlier entry, so when no score is
    // negative the first store entry closes. Callers must ensure the entry has at least one store
    // entry.
    auto* pClosed = static_cast<RivalStoreEntry*>(entry.m_stores.getHead());
    std::int32_t nLowest = 0;
    for (ListNode* p = entry.m_stores.getHead(); p != nullptr; p = p->getNext()) {
        auto* pStoreEntry = static_cast<RivalStoreEntry*>(p);
        if (pStoreEntry->m_nScore < nLowest) {
            nLowest = pStoreEntry->m_nScore;
            pClosed = pStoreEntry;
        }
    }
    m_pKernel->showEventMessage(EVENT_RIVAL_CLOSES_STORE,
                                formatNews("%s關閉一間店面!", getChainName(entry.m_pCompany->m_nCompanyType)),
                                RIVAL_NEWS_MILLISECONDS, 1);
    Store* pStore = pClosed->m_pStore;
    // The survey entry is unlinked and deleted before the store itself, and the store's map
    // building is cleared before the store is deleted.
    entry.m_stores.remove(pClosed);
    delete pClosed;
    if (pStore != nullptr) {
        entry.m_pCompany->m_pStores.remove(pStore);
        removeStoreBuilding(*pStore);
        delete pStore;
    }
}

void RivalManager::declareBankrupt(RivalEntry* pEntry)
{
    Company* pCompany = pEntry->m_pCompany;
    m_pKernel->showEventMessage(EVENT_RIVAL_BANKRUPT, formatNews("%s執笠!", getChainName(pCompany->m_nCompanyType)),
                                RIVAL_NEWS_MILLISECONDS, 1);
    // Both lists drop the company first. Buildings are cleared while the stores can still be read,
    // and only then are the company and the entry deleted.
    m_pKernel->getRivalList().remove(pCompany);
    m_entries.remove(pEntry);
    for (ListNode* p = pCompany->m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        removeStoreBuilding(*static_cast<Store*>(p));
    }
    delete pCompany;
    delete pEntry;
}

void RivalManager::checkFinances()
{
    if (m_pKernel == nullptr) {
        return;
    }
    ListNode* pNext = nullptr;
    for (ListNode* p = m_entries.getHead(); p != nullptr; p = pNext) {
        // Saved before the body, because declareBankrupt deletes the current entry.
        pNext = p->getNext();
        auto* pEntry = static_cast<RivalEntry*>(p);
        Company& company = *pEntry->m_pCompany;
        addSigned(company.m_qwLastMonthDebt,
                  static_cast<std::int64_t>(RIVAL_STORE_MONTHLY_COST * company.getStoreCount()));
        // A company passes if either its month-end debt, raised by the monthly cost of each store,
        // stays within last month's cash, or its current debt stays within its current cash.
        // Passing copies the current figures into last month's and zeroes the debt.
        if (asSigned(company.m_qwLastMonthDebt) <= asSigned(company.m_qwLastMonthCash) ||
            asSigned(company.m_qwDebt) <= asSigned(company.m_qwCash)) {
            company.m_qwLastMonthCash = company.m_qwCash;
            company.m_qwLastMonthDebt = company.m_qwDebt;
            company.m_qwDebt = 0;
            continue;
        }
        // A failing company closes stores until one is left, then goes bankrupt anyway.
        while (company.getStoreCount() > 1 && pEntry->m_stores.getCount() > 0) {
            closeWeakestStore(*pEntry);
        }
        declareBankrupt(pEntry);
    }
    // Store buildings may have been cleared above, so the minimap is rebuilt whenever a map with
    // pictures exists.
    if (CityMap* pMap = m_pKernel->getCityMap(); pMap != nullptr && pMap->m_pPictures != nullptr) {
        pMap->m_pPictures->buildMinimap(*pMap);
    }
}
