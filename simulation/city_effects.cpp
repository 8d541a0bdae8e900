/*
 * Carries out a city effect aimed at a cell. Area effects act on a rectangle around the cursor
 * whose width and depth come from m_nParams[0] and [1], and getEffectAreaStart gives the corner
 * where applyAreaEffect's loops begin. Money effects split m_nParams[0] over m_nParams[3] times
 * the frame count. Store effects pick their target by m_nParams[3]: they either cut a rival
 * chain's reputation and add to its debt, or start a special visit at the player's store on the
 * clicked cell.
 */
#include "simulation/city_effects.h"

#include <algorithm>

#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/store.h"

namespace {
// Values of m_nParams[3]. Any other value makes applyStoreEffect return true and change nothing.
constexpr std::int32_t STORE_EFFECT_ON_RIVAL = 0;
constexpr std::int32_t STORE_EFFECT_ON_PLAYER = 1;

bool isStoreOnCell(const Store& store, CityPoint cell)
{
    return store.m_wMapX == static_cast<std::uint16_t>(cell.x) && store.m_wMapY == static_cast<std::uint16_t>(cell.y);
}
} // namespace

CityPoint getEffectAreaStart(const CityEffect& effect, CityPoint cursor)
{
    // Example: width 3 at cursor x 10 starts at 9 and covers 9 to 11. Width 4 also starts at 9 and
    // covers 9 to 12, so even sizes reach one cell further right or down.
    return CityPoint{static_cast<std::int16_t>(cursor.x - (effect.m_nParams[0] - 1) / 2),
                     static_cast<std::int16_t>(cursor.y - (effect.m_nParams[1] - 1) / 2)};
}

void applyAreaEffect(CityMap& map, const CityEffect& effect, CityPoint cursor)
{
    const CityPoint start = getEffectAreaStart(effect, cursor);
    for (std::int32_t dx = 0; dx < effect.m_nParams[0]; ++dx) {
        for (std::int32_t dy = 0; dy < effect.m_nParams[1]; ++dy) {
            const std::int32_t x = start.x + dx;
            const std::int32_t y = start.y + dy;
            if (!map.isInMap(x, y) || map.getZoneType(x, y) == ZONE_ROAD) {
                continue;
            }
            switch (effect.m_nType) {
            case EFFECT_DEMOLISH_AREA:
                // Kinds 0 to 5, the chain kinds, and empty cells are left standing.
                if (map.getBuildingKind(x, y) > 5) {
                    map.setBuilding(x, y, -1);
                }
                break;
            case EFFECT_GROW_AREA:
                map.developCell(x, y, true);
                break;
            case EFFECT_DECLINE_AREA:
                map.developCell(x, y, false);
                break;
            default:
                // Any other type stops the whole loop at the first in-map non-road cell, having
                // changed nothing.
                return;
            }
        }
    }
}

std::int64_t getMoneyPerFrame(const CityEffect& effect, std::int32_t nFrames)
{
    // The product is taken in 64 bits. Zero or negative steps yield 0, and any remainder is
    // dropped. Example: 30000 over 5 times 20 frames gives 300 per frame.
    const std::int64_t nSteps = std::int64_t{effect.m_nParams[3]} * nFrames;
    return nSteps > 0 ? effect.m_nParams[0] / nSteps : 0;
}

void cutReputation(Company& company, const CityEffect& effect)
{
    const std::int64_t nLeft = std::int64_t{company.m_nReputation} - effect.m_nParams[4];
    // Reputation is floored at zero rather than wrapping below it.
    company.m_nReputation = static_cast<std::uint32_t>(std::max<std::int64_t>(0, nLeft));
}

bool applyStoreEffect(const CityMap& map, const CityEffect& effect, CityPoint clicked, Company* pPlayer,
                      LinkedList& rivals, std::int32_t& nOwnStore, Store*& pStore)
{
    nOwnStore = -1;
    pStore = nullptr;
    // An off-map click gives -1, which the rival branch refuses.
    const std::int32_t nKind = map.isInMap(clicked.x, clicked.y) ? map.getBuildingKind(clicked.x, clicked.y) : -1;
    if (effect.m_nParams[3] == STORE_EFFECT_ON_RIVAL) {
        if (nKind < 0 || nKind > 3) {
            return false;
        }
        // Only the first rival whose type matches is hit. Its reputation and debt change even when
        // no store of it stands on the clicked cell, in which case the result is false.
        for (ListNode* p = rivals.getHead(); p != nullptr; p = p->getNext()) {
            auto& rival = *static_cast<Company*>(p);
            if (static_cast<std::int32_t>(rival.m_nCompanyType) != nKind) {
                continue;
            }
            const std::int64_t nReputation = std::int64_t{rival.m_nReputation} - effect.m_nParams[0];
            rival.m_nReputation = static_cast<std::uint32_t>(std::max<std::int64_t>(0, nReputation));
            // A negative parameter wraps through uint64, so adding it lowers the debt.
            rival.m_qwDebt += static_cast<std::uint64_t>(static_cast<std::int64_t>(effect.m_nParams[1]));
            for (ListNode* s = rival.m_pStores.getHead(); s != nullptr; s = s->getNext()) {
                if (isStoreOnCell(*static_cast<Store*>(s), clicked)) {
                    pStore = static_cast<Store*>(s);
                    return true;
                }
            }
            return false;
        }
        return false;
    }
    if (effect.m_nParams[3] == STORE_EFFECT_ON_PLAYER) {
        if (pPlayer == nullptr) {
            return false;
        }
        std::int32_t nIndex = 0;
        for (ListNode* s = pPlayer->m_pStores.getHead(); s != nullptr; s = s->getNext()) {
            auto& store = *static_cast<Store*>(s);
            if (isStoreOnCell(store, clicked)) {
                // A spread of 0 cannot be drawn from: the visit gets the base length.
                const std::int32_t nSpread = effect.m_nParams[1];
                const std::int32_t nExtra = nSpread > 0 ? gameRandom() % nSpread : 0;
                // The visit number is the effect number plus one, and its length is m_nParams[0]
                // plus a random extra below m_nParams[1].
                store.startSpecialVisit(static_cast<std::uint32_t>(effect.m_nNumber + 1),
                                        static_cast<std::uint32_t>(effect.m_nParams[0] + nExtra));
                pStore = &store;
                // The store's position in the player's list, counted from zero.
                nOwnStore = nIndex;
                return true;
            }
            ++nIndex;
        }
        return false;
    }
    return true;
}
