/*
 * Opens a new store for a rival company. makeSiteLists turns the company type and the optional
 * target chain into include and exclude lists. Those lists feed a listed site generator, which a
 * best-site generator and then a cheapest-site generator wrap in turn, and the outermost generator
 * is asked for a cell. The store opened there gets a new manager and a random preset layout, whose
 * number also sets a square floor size, and a news message is posted. With a null host the two
 * news pieces stay empty, getCityMap returns null and openStore returns false at once.
 */
#include "simulation/rival_store_opener.h"

#include <vector>

#include "simulation/city/city_map.h"
#include "simulation/company.h"
#include "simulation/game_date.h"
#include "simulation/game_random.h"
#include "simulation/rival_host.h"
#include "simulation/rival_manager.h"
#include "simulation/site_generators.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"
#include "simulation/store_sites.h"

namespace {
constexpr std::int32_t SITE_RADIUS = 20;
constexpr std::int32_t VALID_TRIES = 10;
constexpr std::int32_t LISTED_TRIES_PER_PASS = 10;
constexpr std::int32_t BEST_TRIES = 5;
constexpr std::int32_t CHEAPEST_TRIES = 5;
// The outermost generator is asked up to this many times; the loop in openStore stops at the first
// cell it returns.
constexpr std::int32_t CHAIN_ASKS = 3;
constexpr std::uint32_t PRESET_COUNT = 9;

struct SiteLists
{
    std::vector<const Company*> include;
    std::vector<const Company*> exclude;
    std::int32_t nTolerance = 0;
};

// Type 0 and type 1 list the target as included and the player as excluded. Type 1 also excludes
// every rival except the target. Type 2 excludes the player and every rival, the target among
// them. Type 3 includes both the target and the player and is the only type with tolerance 1. Any
// other type gets empty lists.
SiteLists makeSiteLists(IRivalHost& host, const Company& company, const Company* pTarget)
{
    SiteLists lists;
    const Company* pPlayer = host.getPlayerCompany();
    // Keeps the player from being both included and excluded under types 0 and 1, and from being
    // included twice under type 3.
    const bool bPlayerIsTarget = pPlayer != nullptr && pPlayer == pTarget;
    switch (company.m_nCompanyType) {
    case 0:
    case 1:
        if (pTarget != nullptr) {
            lists.include.push_back(pTarget);
        }
        if (pPlayer != nullptr && !bPlayerIsTarget) {
            lists.exclude.push_back(pPlayer);
        }
        if (company.m_nCompanyType == 1) {
            for (ListNode* p = host.getRivalList().getHead(); p != nullptr; p = p->getNext()) {
                const auto* pRival = static_cast<const Company*>(p);
                if (pRival != pTarget) {
                    lists.exclude.push_back(pRival);
                }
            }
        }
        break;
    case 2:
        if (pPlayer != nullptr) {
            lists.exclude.push_back(pPlayer);
        }
        for (ListNode* p = host.getRivalList().getHead(); p != nullptr; p = p->getNext()) {
            lists.exclude.push_back(static_cast<const Company*>(p));
        }
        break;
    case 3:
        if (pTarget != nullptr) {
            lists.include.push_back(pTarget);
        }
        if (pPlayer != nullptr && !bPlayerIsTarget) {
            lists.include.push_back(pPlayer);
        }
        lists.nTolerance = 1;
        break;
    default:
        break;
    }
    return lists;
}
} // namespace

std::uint32_t getPresetFloorSide(std::uint32_t nPreset)
{
    // Presets 0-2 give 12, 3-5 give 14, and any higher preset gives 16; for example, preset 4
    // gives 14.
    return nPreset < 3 ? 12 : nPreset < 6 ? 14 : 16;
}

RivalStoreOpener::RivalStoreOpener(IRivalHost* pHost) : m_pKernel(pHost)
{
    if (m_pKernel != nullptr) {
        m_sFirstPiece = m_pKernel->loadText(TEXT_RIVAL_NEWS_FIRST);
        m_sSecondPiece = m_pKernel->loadText(TEXT_RIVAL_NEWS_SECOND);
    }
}

CityMap* RivalStoreOpener::getCityMap() const
{
    return m_pKernel != nullptr ? m_pKernel->getCityMap() : nullptr;
}

bool RivalStoreOpener::openStore(Company& company, Company* pTarget)
{
    CityMap* pMap = getCityMap();
    if (pMap == nullptr) {
        return false;
    }
    // The factor passes through int32, so any fractional part is dropped before it becomes the
    // float given to the generators and to openStoreAtSite.
    const auto fFactor = static_cast<float>(static_cast<std::int32_t>(m_pKernel->getLandPriceFactor()));
    SiteLists lists = makeSiteLists(*m_pKernel, company, pTarget);
    // The lists are moved into the generator, so `lists` is not used again after this.
    ListedSiteGenerator listed(company, *pMap, fFactor, VALID_TRIES, SITE_RADIUS, std::move(lists.include),
                               std::move(lists.exclude), lists.nTolerance, LISTED_TRIES_PER_PASS);
    BestSiteGenerator best(listed, company, SITE_RADIUS, BEST_TRIES);
    CheapestSiteGenerator cheapest(best, fFactor, company.m_nCompanyType, CHEAPEST_TRIES);
    SiteCell cell;
    bool bFound = false;
    for (std::int32_t i = 0; i < CHAIN_ASKS && !bFound; ++i) {
        bFound = cheapest.getSite(cell);
    }
    if (!bFound) {
        return false;
    }
    // The manager survey follows when the caller adds the store to the rival manager.
    Store* pStore = openStoreAtSite(nullptr, *pMap, CityPoint{cell.x, cell.y}, company, fFactor,
                                    m_pKernel->getGameDate());
    if (pStore == nullptr) {
        return false;
    }
    auto* pManager = new StaffMember;
    pStore->m_pManager = pManager;
    pManager->enterStore(pStore);

    // A preset 0-8 is stored in m_nPlantCount, and the same side is used for width and height, so
    // the floor is square; for example, preset 7 gives a 16 by 16 floor.
    const auto nPreset = static_cast<std::uint32_t>(gameRandom()) % PRESET_COUNT;
    pStore->m_nPlantCount = nPreset;
    pStore->m_pFloorPlan->m_nWidth = getPresetFloorSide(nPreset);
    pStore->m_pFloorPlan->m_nHeight = getPresetFloorSide(nPreset);

    // For a company type outside 0-3 the chain name is empty, which leaves two spaces between the
    // pieces.
    const std::string sText = m_sFirstPiece + " " + getChainName(company.m_nCompanyType) + " " + m_sSecondPiece;
    m_pKernel->showEventMessage(EVENT_RIVAL_OPENS_STORE, sText, RIVAL_NEWS_MILLISECONDS, 0);
    return true;
}
