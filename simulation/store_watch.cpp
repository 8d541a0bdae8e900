/*
 * Samples the stores to find things held unchanged too long. Each watched thing is keyed by a kind
 * and an object address and carries a state value; while the state matches the last sample, the
 * minute it was first seen is kept, and once a kind's limit is passed it is reported one time.
 * m_seen is rebuilt every sample from what is seen in it, so anything gone is forgotten and starts
 * afresh if it comes back. Dirty floors have their own per-store record, dropped when the store
 * leaves the list.
 */
#include "simulation/store_watch.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "simulation/customer.h"
#include "simulation/person_mover.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

// The values index KIND_NAMES and KIND_LIMITS, so the three must keep the same order.
enum WatchKind : int
{
    WATCH_RESERVATION,
    WATCH_QUEUE_PLACE,
    WATCH_WALK_TARGET,
    WATCH_STANDING,
    WATCH_CLEAN_TASK,
};

constexpr const char* KIND_NAMES[] = {"a refill reservation", "a queue place", "a walk target",
                                      "a person standing with nothing to do", "a dirt spot taken to clean"};
constexpr std::uint64_t KIND_LIMITS[] = {WATCH_RESERVATION_LIMIT, WATCH_QUEUE_PLACE_LIMIT, WATCH_WALK_TARGET_LIMIT,
                                         WATCH_STANDING_LIMIT, WATCH_CLEAN_TASK_LIMIT};

std::uint64_t cellState(GridCell cell, std::uint32_t nExtra)
{
    // The cell word fills the high 32 bits and nExtra the low ones, so a change to either counts
    // as a new state.
    return (std::uint64_t{cell.toWord()} << 32) | nExtra;
}

bool isWalking(const PersonMover& mover)
{
    return mover.m_nState == MOVER_WALKING || mover.m_nState == MOVER_STEPPING || mover.m_nState == MOVER_PAUSING;
}

// On the floor, seen, and with nothing queued or under way.
bool standsIdle(const PersonMover& mover)
{
    const bool bDone = mover.m_actions.empty() &&
                       (mover.m_nState == MOVER_IDLE || mover.m_nState == MOVER_ARRIVED || mover.m_nState == ACTION_STAND);
    return bDone && mover.m_bVisible && mover.isInside();
}

} // namespace

void StoreWatch::see(Watched& now, int nKind, const void* pThing, std::uint64_t nState, std::uint64_t nMinute,
                     std::string sWhere)
{
    // A matching state keeps the old start minute and reported flag; anything else restarts at
    // nMinute unreported. The place text is refreshed either way.
    const auto key = std::make_pair(nKind, pThing);
    const auto it = m_seen.find(key);
    Seen& seen = now[key];
    if (it != m_seen.end() && it->second.nState == nState) {
        seen = it->second;
    } else {
        seen = Seen{nState, nMinute, false, {}};
    }
    seen.sWhere = std::move(sWhere);
}

void StoreWatch::watchCleanTask(const StaffMember& member, std::size_t nIndex, Watched& now, std::uint64_t nMinute)
{
    // Only the front task is watched, keyed by the member, so a new front spot restarts its timer.
    if (member.m_cleanTasks.empty()) {
        return;
    }
    const DirtSpot& spot = member.m_cleanTasks.front();
    see(now, WATCH_CLEAN_TASK, &member, cellState(GridCell{spot.m_nX, spot.m_nY}, 0), nMinute,
        "store " + std::to_string(nIndex) + ", spot (" + std::to_string(spot.m_nX) + ", " + std::to_string(spot.m_nY) +
            ")");
}

// A dirty floor whose dirt has not fallen for a day, while a member on duty
// was seen wandering with nothing to do (the counter and refills come first,
// then the nearest dirt spot): a busy staff may fall behind the litter, an
// idle one may not.
void StoreWatch::watchFloor(const Store& store, std::size_t nIndex, std::uint64_t nMinute,
                            std::vector<std::string>& problems)
{
    const std::size_t nSpots = store.m_vDirtSpots.size();
    const auto it = m_floors.find(&store);
    Floor floor = it != m_floors.end() ? it->second : Floor{nSpots, nMinute, 0, false};
    // The record restarts when the floor is clean or the count fell (some spot was cleaned); a
    // growing count keeps the old start.
    if (nSpots == 0 || nSpots < floor.nSpots) {
        floor = Floor{nSpots, nMinute, 0, false};
    }
    floor.nSpots = nSpots;
    bool bFree = false;
    auto see = [&](const StaffMember* pMember) {
        // One on-duty wandering member is enough; the sample counts once however many there are.
        bFree |= pMember != nullptr && pMember->m_bOnDuty && pMember->m_nJobCode == JOB_WANDER;
    };
    see(store.m_pManager);
    for (const LinkedList* pList : store.m_apShiftStaff) {
        for (const ListNode* p = pList->getHead(); p != nullptr; p = p->getNext()) {
            see(static_cast<const StaffMember*>(p));
        }
    }
    floor.nFreeSamples += bFree ? 1 : 0;
    // A report needs at least one free sample since the last restart and comes once until the
    // record restarts.
    if (!floor.bReported && floor.nFreeSamples > 0 && nMinute - floor.nSince > WATCH_UNCLEANED_LIMIT) {
        floor.bReported = true;
        problems.push_back("a dirty floor nobody cleaned since minute " + std::to_string(floor.nSince) + " (now " +
                           std::to_string(nMinute) + "): store " + std::to_string(nIndex) + ", " +
                           std::to_string(nSpots) + " dirt spots, staff seen wandering at " +
                           std::to_string(floor.nFreeSamples) + " samples");
    }
    m_floors[&store] = floor;
}

void StoreWatch::watchStore(const Store& store, std::size_t nIndex, Watched& now, std::uint64_t nMinute,
                            std::vector<std::string>& problems)
{
    // Shelf index 0 is not watched. A reservation's state is the constant 1, so it is timed from
    // the first sample that finds it reserved.
    for (std::uint32_t i = 1; i < store.m_nShelfCount && store.m_ppShelves != nullptr; ++i) {
        const Shelf* pShelf = store.m_ppShelves[i];
        for (std::uint32_t s = 0; pShelf != nullptr && s < pShelf->m_nSlotCount && s < SHELF_SLOT_COUNT; ++s) {
            const ShelfSlot* pSlot = pShelf->m_apSlots[s];
            if (pSlot != nullptr && pSlot->m_bReserved) {
                see(now, WATCH_RESERVATION, pSlot, 1, nMinute,
                    "store " + std::to_string(nIndex) + " shelf " + std::to_string(i) + " slot " + std::to_string(s));
            }
        }
    }
    auto watchMover = [&](const PersonMover* pMover, const char* pszWho) {
        if (pMover == nullptr) {
            return;
        }
        char szWhere[160];
        std::snprintf(szWhere, sizeof szWhere, "store %zu, %s at (%u, %u) in state %u, action %u to (%u, %u), %zu queued",
                      nIndex, pszWho, pMover->m_cell.x, pMover->m_cell.y, pMover->m_nState,
                      pMover->m_current.m_nType, pMover->m_current.m_nX, pMover->m_current.m_nY,
                      pMover->m_actions.size());
        // One mover can be watched under up to three kinds at once, each under its own key.
        if (pMover->m_bHoldsQueueSlot) {
            see(now, WATCH_QUEUE_PLACE, pMover, cellState(pMover->m_cell, 0), nMinute, szWhere);
        }
        if (isWalking(*pMover)) {
            const GridCell target{pMover->m_current.m_nX, pMover->m_current.m_nY};
            // The action type is part of the state, so a new target or action type restarts the
            // timer.
            see(now, WATCH_WALK_TARGET, pMover, cellState(target, pMover->m_current.m_nType), nMinute, szWhere);
        }
        if (standsIdle(*pMover)) {
            see(now, WATCH_STANDING, pMover, cellState(pMover->m_cell, 0), nMinute, szWhere);
        }
    };
    std::uint32_t nCustomers = 0;
    for (const ListNode* p = store.m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        watchMover(static_cast<const Customer*>(p)->m_pMover, "a customer");
        ++nCustomers;
    }
    for (const LinkedList* pList : store.m_apShiftStaff) {
        for (const ListNode* p = pList->getHead(); p != nullptr; p = p->getNext()) {
            const auto* pMember = static_cast<const StaffMember*>(p);
            watchMover(pMember->m_pMover, pMember->m_bOnDuty ? "staff on duty" : "staff off duty");
            watchCleanTask(*pMember, nIndex, now, nMinute);
        }
    }
    if (store.m_pManager != nullptr) {
        watchMover(store.m_pManager->m_pMover, store.m_pManager->m_bOnDuty ? "the manager on duty" : "the manager off duty");
        watchCleanTask(*store.m_pManager, nIndex, now, nMinute);
    }
    watchFloor(store, nIndex, nMinute, problems);
    char szText[160];
    // Unlike the timed checks, this is reported at every sample while the counts stay over.
    if (nCustomers > WATCH_MOST_CUSTOMERS || store.m_vDirtSpots.size() > STORE_MOST_DIRT_SPOTS) {
        std::snprintf(szText, sizeof szText, "store %zu: %u customers, %zu dirt spots", nIndex, nCustomers,
                      store.m_vDirtSpots.size());
        problems.emplace_back(szText);
    }
}

void StoreWatch::sample(const std::vector<const Store*>& stores, std::uint64_t nMinute,
                        std::vector<std::string>& problems)
{
    Watched now;
    for (std::size_t i = 0; i < stores.size(); ++i) {
        if (stores[i] != nullptr) {
            watchStore(*stores[i], i, now, nMinute, problems);
        }
    }
    for (auto& [key, seen] : now) {
        const int nKind = key.first;
        // Must exceed the kind's limit strictly; the flag, carried over by see, keeps it from
        // repeating while the state holds.
        if (!seen.bReported && nMinute - seen.nSince > KIND_LIMITS[nKind]) {
            seen.bReported = true;
            char szText[96];
            std::snprintf(szText, sizeof szText, "%s held since minute %llu (now %llu): ", KIND_NAMES[nKind],
                          static_cast<unsigned long long>(seen.nSince), static_cast<unsigned long long>(nMinute));
            problems.push_back(szText + seen.sWhere);
        }
    }
    m_seen = std::move(now);
    for (auto it = m_floors.begin(); it != m_floors.end();) {
        // Records of stores no longer in the list are erased so they do not outlive their store.
        const bool bGone = std::find(stores.begin(), stores.end(), it->first) == stores.end();
        it = bGone ? m_floors.erase(it) : std::next(it);
    }
}
