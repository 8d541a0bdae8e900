// Staff records: generation, pay, levels, mood and the jobs they walk.
#include "simulation/staff_member.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/big5.h"
#include "simulation/customer.h"
#include "simulation/game_random.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

// The pay band for each level, indexed through levelIndex, so entry 0 is never read. Each level's
// lower bound is the previous level's upper bound plus 100.
constexpr std::uint32_t SALARY_LOWER[STAFF_MAX_LEVEL + 1] = {0,     15100, 16100, 17100, 18100, 20100,
                                                             22100, 24100, 27100, 30100, 33100};
constexpr std::uint32_t SALARY_UPPER[STAFF_MAX_LEVEL + 1] = {0,     16000, 17000, 18000, 20000, 22000,
                                                             24000, 27000, 30000, 33000, 36000};
// February always has 28 days. The month is taken modulo 12, so 12 reads the first entry.
constexpr std::uint32_t MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A name is one surname plus a middle and a last character, taken from the row that m_nKind (0 or
// 1) selects.
constexpr const char* SURNAMES[20] = {"趙", "錢", "孫", "李", "周", "吳", "鄭", "王", "陳", "林",
                                      "劉", "葉", "簡", "黃", "沈", "蔡", "游", "車", "蔣", "洪"};
constexpr const char* MIDDLE_NAMES[2][10] = {{"淑", "嫻", "怡", "婉", "曉", "慧", "美", "明", "佳", "秋"},
                                             {"忠", "孝", "仁", "愛", "信", "義", "和", "平", "宗", "輝"}};
constexpr const char* LAST_NAMES[2][10] = {{"雲", "潔", "梅", "蘭", "菊", "慧", "語", "楓", "娜", "雅"},
                                           {"源", "峰", "全", "國", "文", "傑", "松", "宏", "光", "豪"}};

// Staff walk at the pace of most customers.
constexpr std::uint8_t STAFF_WALK_SPEED = 80;

// Level 0 reads level 1's band, and levels above STAFF_MAX_LEVEL read the top band.
std::uint32_t levelIndex(std::uint32_t nLevel)
{
    return std::clamp<std::uint32_t>(nLevel, 1, STAFF_MAX_LEVEL);
}

// Orientation 2 gives 0, 1 gives 2, 3 gives 1, and every other value, 0 included, gives 3.
std::uint8_t facingTowardsFixture(std::uint8_t nOrientation)
{
    return nOrientation == 2 ? 0 : nOrientation == 1 ? 2 : nOrientation == 3 ? 1 : 3;
}

} // namespace

std::uint32_t getSalaryLowerBound(std::uint32_t nLevel)
{
    return SALARY_LOWER[levelIndex(nLevel)];
}

std::uint32_t getSalaryUpperBound(std::uint32_t nLevel)
{
    return SALARY_UPPER[levelIndex(nLevel)];
}

std::uint32_t getDaysOfMonth(std::uint32_t nMonth)
{
    return MONTH_DAYS[nMonth % 12];
}

// a, b and c sum to 200. hi ends as the largest of the three, m as the smaller of a and b, and o
// as the remaining one. Example: a = 50, b = 70, c = 80 gives hi 80, m 50, o 70. An age of 25 or
// less then gets ability3 80, ability2 50 and ability1 70. The order of the gameRandom draws fixes
// the member that a random sequence yields.
StaffMember::StaffMember()
{
    const std::int32_t a = gameRandom() % 60 + 40;
    const std::int32_t b = a <= 60 ? gameRandom() % a - a + 100 : gameRandom() % (120 - a) + 40;
    const std::int32_t c = 200 - a - b;
    std::int32_t hi = std::max(a, b);
    const std::int32_t m = std::min(a, b);
    std::int32_t o = c;
    if (c > hi) {
        o = hi;
        hi = c;
    }
    m_nLevel = 1;
    m_nAge = static_cast<std::uint8_t>(gameRandom() % 41 + 15);
    auto byte = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    if (m_nAge <= 25) {
        m_nAbility3 = byte(hi);
        m_nAbility2 = byte(m);
        m_nAbility1 = byte(o);
    } else if (m_nAge <= 40) {
        m_nAbility2 = byte(hi);
        m_nAbility1 = byte(m);
        m_nAbility3 = byte(o);
    } else {
        m_nAbility1 = byte(hi);
        m_nAbility3 = byte(m);
        m_nAbility2 = byte(o);
    }
    m_nSpareByte = 0;
    m_nStamina = m_nAbility3;
    // The starting pay is 15100 to 15900 in steps of 100.
    m_nSalary = SALARY_LOWER[1] + static_cast<std::uint32_t>(gameRandom() % 9) * 100;
    m_nKind = static_cast<std::uint8_t>(gameRandom() % 2);
    const std::int32_t r1 = gameRandom() % 10;
    const std::int32_t r2 = gameRandom() % 10;
    const std::int32_t r3 = gameRandom() % 20;
    std::snprintf(m_szName, sizeof m_szName, "%s%s%s", big5Text(SURNAMES[r3]), big5Text(MIDDLE_NAMES[m_nKind][r2]),
                  big5Text(LAST_NAMES[m_nKind][r1]));
    m_nProposedSalary = m_nSalary;
}

StaffMember::~StaffMember()
{
    delete m_pMover;
}

// At the top level nothing changes, yet the call still returns true. The proposed salary is
// recomputed after the level rises, so it uses the new band.
bool StaffMember::levelUp()
{
    if (m_nLevel < STAFF_MAX_LEVEL) {
        ++m_nLevel;
        m_nAbility2 = static_cast<std::uint8_t>(std::min(m_nAbility2 + 5, 100));
        m_nAbility3 = static_cast<std::uint8_t>(std::min(m_nAbility3 + 5, 255));
        m_nProposedSalary = proposedSalary();
        m_nWorkCount = 0;
    }
    return true;
}

// Example at level 2 (band 16100 to 17000): a salary of 15500 gives 15965, below the band, so the
// result is 16583. A salary of 16200 gives 16686, inside the band, so the salary is kept. A salary
// of 16600 gives 17098, above the band, which is returned.
std::uint32_t StaffMember::proposedSalary() const
{
    const std::uint32_t v = static_cast<std::uint32_t>(std::uint64_t{m_nSalary} * 103 / 100);
    if (v < getSalaryLowerBound(m_nLevel))
        return getSalaryLowerBound(m_nLevel) * 103 / 100;
    if (v <= getSalaryUpperBound(m_nLevel))
        return m_nSalary;
    return v;
}

// The mover, the task pointers, the proposed salary, the duty flags and m_bMoodChanged are not
// copied.
void StaffMember::copyFrom(const StaffMember* pOther)
{
    if (!pOther)
        return;
    m_nAge = pOther->m_nAge;
    m_nKind = pOther->m_nKind;
    m_nLevel = pOther->m_nLevel;
    m_nRole = pOther->m_nRole;
    m_nFace = pOther->m_nFace;
    m_nAbility1 = pOther->m_nAbility1;
    m_nAbility2 = pOther->m_nAbility2;
    m_nAbility3 = pOther->m_nAbility3;
    m_nStamina = pOther->m_nStamina;
    std::memcpy(m_szName, pOther->m_szName, sizeof m_szName);
    m_nWorkCount = pOther->m_nWorkCount;
    m_nSalary = pOther->m_nSalary;
    m_nMood = pOther->m_nMood;
    m_nMotivation = pOther->m_nMotivation;
    m_HireDate = pOther->m_HireDate;
    m_nWorkLook = pOther->m_nWorkLook;
}

// Example: kind 1, face 4, mood 1 reads group 37, id 13. Moods above 2 use mood 2's picture.
bool StaffMember::loadPortrait(ISimulationHost* pHost, Picture* pPicture) const
{
    if (pHost == nullptr || m_nKind > STAFF_SPECIAL) {
        return false;
    }
    const std::int32_t nMood = std::min<std::int32_t>(m_nMood, 2);
    return pHost->loadPicture(38 - m_nKind, m_nFace * 3 + nMood, pPicture);
}

bool StaffMember::loadSmallPortrait(ISimulationHost* pHost, Picture* pPicture) const
{
    if (pHost == nullptr || m_nKind > STAFF_SPECIAL) {
        return false;
    }
    return pHost->loadPicture(35 - m_nKind, m_nFace, pPicture);
}

// Only the hire month is prorated, and the division comes first. Example: a salary of 15500 in a
// 31-day month with a hire on day 10 gives 500 times 21, which is 10500. A hire on or after the
// last day gives 0.
std::uint32_t StaffMember::getMonthlyPay(const GameDate& date) const
{
    if (m_HireDate.m_nYear != date.m_nYear || m_HireDate.m_nMonth != date.m_nMonth)
        return m_nSalary;
    const std::uint32_t nDays = getDaysOfMonth(date.m_nMonth);
    const std::uint32_t nDaysWorked = m_HireDate.m_nDay < nDays ? nDays - m_HireDate.m_nDay : 0;
    return m_nSalary / nDays * nDaysWorked;
}

// Example at level 1 (lower bound 15100) with salary and proposal 15500 and stamina 60: 2 + 4 + 60
// = 66. The change flag is only set here and never cleared.
void StaffMember::updateMood()
{
    const std::int64_t nLower = getSalaryLowerBound(m_nLevel);
    const std::int64_t nMotivation = (static_cast<std::int64_t>(m_nProposedSalary) - nLower) / 200 +
                                     (static_cast<std::int64_t>(m_nSalary) - nLower) / 100 + m_nStamina;
    m_nMotivation = static_cast<std::uint8_t>(std::clamp<std::int64_t>(nMotivation, 0, 255));
    const std::uint8_t nMood = getMoodBand(m_nMotivation);
    if (nMood != m_nMood) {
        m_nMood = nMood;
        m_bMoodChanged = 1;
    }
}

// The member's mover is reset in place when it exists, so the same object keeps being used. The
// start cell and facing come from pickStreetEdgeCell for the mover's size.
void StaffMember::putOnStreet(Store* pStore)
{
    PersonInitRecord init = pStore->makeInitRecord(static_cast<std::int32_t>(m_nWorkLook));
    init.m_nSpeed = STAFF_WALK_SPEED;
    GridCell cell;
    pickStreetEdgeCell(init.m_nWidth, init.m_nHeight, cell, init.m_nFacing);
    init.m_nX = cell.x;
    init.m_nY = cell.y;
    if (m_pMover)
        m_pMover->reset(init);
    else
        m_pMover = new PersonMover(init);
}

void StaffMember::enterStore(Store* pStore)
{
    resetToStreet(pStore);
}

// The three actions are queued at the member's own street cell. All three duty flags are cleared,
// so the member counts as off duty afterwards.
void StaffMember::resetToStreet(Store* pStore)
{
    putOnStreet(pStore);
    m_pMover->pushBack(m_pMover->m_cell.x, m_pMover->m_cell.y, ACTION_VANISH);
    m_pMover->pushBack(m_pMover->m_cell.x, m_pMover->m_cell.y, ACTION_ARRIVE);
    m_pMover->pushBack(m_pMover->m_cell.x, m_pMover->m_cell.y, ACTION_STAND);
    m_bOnDuty = 0;
    m_bIdle = 0;
    m_bCashier = 0;
}

void StaffMember::placeInStore(Store* pStore)
{
    // The walk starts afresh, so a refill not yet done is given up now, while
    // its shelf still exists: the member may be leaving that store for good.
    dropRefillTask();
    putOnStreet(pStore);
}

// Every job calls this first, so a new job never inherits the last job's pending walk or its
// reserved slot.
void StaffMember::trimActions()
{
    if (m_pMover)
        m_pMover->clearPendingActions();
    dropRefillTask();
}

void StaffMember::dropRefillTask()
{
    // A refill given up (shift over, another job) frees its slot: nobody
    // else would refill it while it stays reserved.
    if (m_pTaskSlot)
        m_pTaskSlot->m_bReserved = 0;
    // Both pointers are cleared even when there was no slot to release.
    m_pTaskShelf = nullptr;
    m_pTaskSlot = nullptr;
}

// Needs a mover. At zero stamina a rest is queued instead, so the count never wraps below zero.
void StaffMember::spendStamina()
{
    if (m_nStamina == 0)
        m_pMover->pushBack(m_pMover->m_cell.x, m_pMover->m_cell.y, ACTION_REST);
    else
        --m_nStamina;
}

// The door cell picks the walk target: with door.x 3 the walk goes to x 2 beside the door's row,
// and otherwise to y 2 beside its column. r moves the target by 0 or 1.
void StaffMember::startShift(GridCell stockPoint, GridCell door)
{
    if (!m_pMover)
        return;
    trimActions();
    m_nJobCode = JOB_START_SHIFT;
    PersonMover& mover = *m_pMover;
    mover.pushBack(mover.m_cell.x, mover.m_cell.y, ACTION_APPEAR);
    const std::uint16_t r = static_cast<std::uint16_t>(gameRandom() % 2);
    if (door.x == 3)
        mover.pushBack(2, static_cast<std::uint16_t>(door.y + r), ACTION_WALK);
    else
        mover.pushBack(static_cast<std::uint16_t>(door.x + r), 2, ACTION_WALK);
    // The work look is stored on the mover before the actions that put it on are queued at the
    // stock point.
    mover.m_nAltLook = m_nWorkLook;
    for (std::uint32_t nType : {ACTION_FETCH, ACTION_PUT_ON_WORK_LOOK, ACTION_APPEAR, ACTION_ARRIVE, ACTION_STAND})
        mover.pushBack(stockPoint.x, stockPoint.y, nType);
}

// Stamina is refilled to ability3 here, the same value a new member starts with.
void StaffMember::endShift(GridCell stockPoint, GridCell door, std::uint32_t nWidth, std::uint32_t nHeight)
{
    if (!m_pMover)
        return;
    trimActions();
    m_nJobCode = JOB_END_SHIFT;
    m_nStamina = m_nAbility3;
    PersonMover& mover = *m_pMover;
    mover.pushBack(stockPoint.x, stockPoint.y, ACTION_FETCH);
    mover.pushBack(stockPoint.x, stockPoint.y, ACTION_PUT_BACK_LOOK);
    const std::uint16_t r = static_cast<std::uint16_t>(gameRandom() % 2);
    if (door.x == 3)
        mover.pushBack(2, static_cast<std::uint16_t>(door.y + r), ACTION_WALK);
    else
        mover.pushBack(static_cast<std::uint16_t>(door.x + r), 2, ACTION_WALK);
    // r6 from 0 to 2 picks the exit (r6, height - 1), and 3 to 5 picks (width - 1, r6 - 3). For
    // example, 4 gives (width - 1, 1). A zero size falls back to 0 rather than wrapping.
    const std::uint16_t r6 = static_cast<std::uint16_t>(gameRandom() % 6);
    GridCell exit;
    if (r6 <= 2) {
        exit = GridCell{r6, static_cast<std::uint16_t>(nHeight > 0 ? nHeight - 1 : 0)};
        if (door.y == 3)
            mover.pushBack(r6, r6, ACTION_WALK);
    } else {
        const std::uint16_t c = static_cast<std::uint16_t>(r6 - 3);
        exit = GridCell{static_cast<std::uint16_t>(nWidth > 0 ? nWidth - 1 : 0), c};
        if (door.x == 3)
            mover.pushBack(c, c, ACTION_WALK);
    }
    for (std::uint32_t nType : {ACTION_FETCH, ACTION_VANISH, ACTION_ARRIVE, ACTION_STAND})
        mover.pushBack(exit.x, exit.y, nType);
}

void StaffMember::wander(const std::uint8_t* pWalkGrid, std::uint32_t nWidth, std::uint32_t nHeight)
{
    if (!m_pMover || !pWalkGrid)
        return;
    trimActions();
    m_nJobCode = JOB_WANDER;
    m_bIdle = 0;
    // The sizes are capped because the grid is read with a STORE_GRID_SIZE stride.
    nWidth = std::min(nWidth, STORE_GRID_SIZE);
    nHeight = std::min(nHeight, STORE_GRID_SIZE);
    // A floor of eight cells or fewer leaves no room to draw a start from.
    const std::uint32_t y0 = nHeight > 8 ? static_cast<std::uint32_t>(gameRandom()) % (nHeight - 8) + 4 : 4;
    const std::uint32_t x0 = nWidth > 8 ? static_cast<std::uint32_t>(gameRandom()) % (nWidth - 8) + 4 : 4;
    // Every row starts at x0, not at 0. When no walkable cell is found, the job is still set to
    // wander but no action is queued.
    for (std::uint32_t y = y0; y < nHeight; ++y) {
        for (std::uint32_t x = x0; x < nWidth; ++x) {
            if (!isWalkableValue(pWalkGrid[x + STORE_GRID_SIZE * y]))
                continue;
            for (std::uint32_t nType : {ACTION_APPEAR, ACTION_REST, ACTION_WALK, ACTION_ARRIVE, ACTION_STAND})
                m_pMover->pushBack(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), nType);
            return;
        }
    }
}

void StaffMember::goToCounter(GridCell cell, std::uint8_t nCounterOrientation)
{
    if (!m_pMover)
        return;
    trimActions();
    m_nJobCode = JOB_COUNTER;
    m_bIdle = 0;
    spendStamina();
    m_pMover->m_bVisible = 1;
    // Visibility is set before the actions are queued, and the serve action faces the counter's
    // mapped orientation.
    m_pMover->pushBackFacing(cell.x, cell.y, ACTION_SERVE, facingTowardsFixture(nCounterOrientation));
    for (std::uint32_t nType : {ACTION_WALK, ACTION_ARRIVE, ACTION_STAND})
        m_pMover->pushBack(cell.x, cell.y, nType);
}

// The shelf must not be null, but the slot may be. The slot's reservation is not set here;
// dropRefillTask clears it when the task is given up.
void StaffMember::refill(Shelf* pShelf, ShelfSlot* pSlot, GridCell stockPoint)
{
    if (!m_pMover || !pShelf)
        return;
    trimActions();
    m_nJobCode = JOB_REFILL;
    m_bIdle = 0;
    spendStamina();
    m_pMover->m_bVisible = 1;
    m_pMover->pushBack(stockPoint.x, stockPoint.y, ACTION_FETCH);
    m_pMover->pushBackFacing(pShelf->m_wX, pShelf->m_wY, ACTION_REFILL, facingTowardsFixture(pShelf->m_nRotation));
    for (std::uint32_t nType : {ACTION_WALK, ACTION_ARRIVE, ACTION_STAND})
        m_pMover->pushBack(pShelf->m_wX, pShelf->m_wY, nType);
    // The task is recorded after the pushes, so the trimActions call above could not release it.
    m_pTaskShelf = pShelf;
    m_pTaskSlot = pSlot;
}

// All four actions are queued at the given cell. Unlike the counter and refill jobs, cleaning does
// not change the mover's visibility.
void StaffMember::clean(GridCell cell)
{
    if (!m_pMover)
        return;
    trimActions();
    m_nJobCode = JOB_CLEAN;
    m_bIdle = 0;
    spendStamina();
    for (std::uint32_t nType : {ACTION_CLEAN, ACTION_WALK, ACTION_ARRIVE, ACTION_STAND})
        m_pMover->pushBack(cell.x, cell.y, nType);
}
