#pragma once
// An employee of a store: a shift worker in one of its three shift lists or
// its manager. Walks its jobs with a PersonMover, earns work points that
// raise its level, and is paid monthly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include <deque>

#include "canvas/linked_list.h"
#include "simulation/dirt_spot.h"
#include "simulation/game_date.h"
#include "simulation/person_mover.h"

class ISimulationHost;
class Picture;
class Shelf;
class Store;
struct ShelfSlot;

constexpr std::uint8_t STAFF_MAX_LEVEL = 10;
constexpr std::uint32_t STAFF_NAME_SIZE = 8;

// Staff kinds.
constexpr std::uint8_t STAFF_WOMAN = 0;
constexpr std::uint8_t STAFF_MAN = 1;
constexpr std::uint8_t STAFF_SPECIAL = 2;

// Job codes of the last job given.
enum StaffJob : std::uint32_t
{
    JOB_START_SHIFT = 0,
    JOB_END_SHIFT = 1,
    JOB_WANDER = 2,
    JOB_COUNTER = 3,
    JOB_CLEAN = 5,
    JOB_REFILL = 14,
};

// Salary band of a level 1-10 (levels outside are held in 1-10).
std::uint32_t getSalaryLowerBound(std::uint32_t nLevel);
std::uint32_t getSalaryUpperBound(std::uint32_t nLevel);
// Days of month 0-11.
std::uint32_t getDaysOfMonth(std::uint32_t nMonth);

class StaffMember : public ListNode
{
public:
    // A new random employee of level 1.
    StaffMember();
    ~StaffMember() override;

    virtual bool isAvailable() const { return true; }
    virtual bool levelUp();
    virtual std::uint32_t proposedSalary() const;
    virtual bool canWork() const { return true; }

    // Record fields of another member (hire and dispatch screens); null does nothing.
    void copyFrom(const StaffMember* pOther);
    std::uint32_t getMonthlyPay(const GameDate& date) const;
    // Motivation from pay and stamina, and the mood band it gives.
    void updateMood();

    // First placement in a store: makes the mover.
    void enterStore(Store* pStore);
    // An existing mover back to the street, walking in anew.
    void resetToStreet(Store* pStore);
    // Rebinds the mover to the store's floor plan and puts it on the street;
    // a refill not yet done is given up and its slot freed.
    void placeInStore(Store* pStore);

    // Jobs: each first drops what the mover has pending, then queues the job.
    void startShift(GridCell stockPoint, GridCell door);
    void endShift(GridCell stockPoint, GridCell door, std::uint32_t nWidth, std::uint32_t nHeight);
    void wander(const std::uint8_t* pWalkGrid, std::uint32_t nWidth, std::uint32_t nHeight);
    void goToCounter(GridCell cell, std::uint8_t nCounterOrientation);
    void refill(Shelf* pShelf, ShelfSlot* pSlot, GridCell stockPoint);
    void clean(GridCell cell);

    bool hasMover() const { return m_pMover != nullptr; }

    // The portraits the staff cards show: large (groups 38, 37, 36 for
    // kinds 0, 1, 2; entry face x 3 + mood, mood at most 2) and small
    // (groups 35, 34, 33; entry face). False for an unknown kind or an
    // entry that cannot be read.
    bool loadPortrait(ISimulationHost* pHost, Picture* pPicture) const;
    bool loadSmallPortrait(ISimulationHost* pHost, Picture* pPicture) const;

    std::uint8_t m_nAge = 15;
    std::uint8_t m_nKind = STAFF_WOMAN;
    std::uint8_t m_nLevel = 1;
    // 0 manager, 1-3 shift 0-2.
    std::uint8_t m_nRole = 0;
    std::uint8_t m_nFace = 0;
    std::uint8_t m_nAbility1 = 0;
    std::uint8_t m_nAbility2 = 0;
    std::uint8_t m_nSpareByte = 0;
    std::uint8_t m_nStamina = 0;
    std::uint8_t m_nAbility3 = 0;
    std::uint8_t m_nMood = 0;  // 0 normal, 1 happy, 2 unhappy
    // Held in 0-255: a well-paid member must not look unmotivated.
    std::uint8_t m_nMotivation = 0;
    char m_szName[STAFF_NAME_SIZE] = {};
    std::uint8_t m_bOnDuty = 0;
    std::uint8_t m_bIdle = 0;
    std::uint8_t m_bCashier = 0;
    std::uint32_t m_nWorkCount = 0;
    std::uint32_t m_nSalary = 0;
    std::uint32_t m_nProposedSalary = 0;
    std::uint32_t m_nJobCode = JOB_START_SHIFT;
    std::uint32_t m_nSavedWord = 0;
    std::uint32_t m_nWorkLook = 0;
    GameDate m_HireDate;
    PersonMover* m_pMover = nullptr;
    ScreenRecord m_ScreenRecord;
    Shelf* m_pTaskShelf = nullptr;
    ShelfSlot* m_pTaskSlot = nullptr;
    std::deque<DirtSpot> m_cleanTasks;
    std::uint32_t m_bMoodChanged = 0;

private:
    // Makes or resets the mover on a random street edge cell of the store.
    void putOnStreet(Store* pStore);
    // Spends one stamina, or queues a rest first when there is none.
    void spendStamina();
    // Drops the pending actions and any refill not yet done before a new job.
    void trimActions();
    void dropRefillTask();
};
