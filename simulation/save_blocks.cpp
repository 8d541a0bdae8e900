// Save blocks of stores, layouts, staff, customers and movers.
#include "simulation/save_blocks.h"

#include <algorithm>
#include <memory>

#include "simulation/block_io.h"
#include "simulation/customer.h"
#include "simulation/person_mover.h"
#include "simulation/simulation_host.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {
// Three u32 words per action, the same as writeAction writes; count() uses this as the size of
// each action record.
constexpr std::uint32_t ACTION_RECORD_SIZE = 12;
// Each path cell is one packed u32 grid word.
constexpr std::uint32_t PATH_CELL_SIZE = 4;
// Each dirt spot is a packed cell word followed by a kind word.
constexpr std::uint32_t DIRT_RECORD_SIZE = 8;
constexpr std::uint32_t DIRT_KIND_COUNT = 3;
// The size of the head that saveStore writes before its first block. The named fields take 89
// bytes, which leaves 20 for the customer-info words. loadStore splits the record at this offset,
// so any change to the fixed fields must change this value too.
constexpr std::uint32_t STORE_FIXED_SIZE = 109;
// The byte offset in a saved floor-plan record from which readLayout copies FLOOR_GRID_CELLS queue
// counters. It has to match where FloorPlan::save puts them.
constexpr std::size_t FLOOR_PLAN_QUEUE_OFFSET = 808;

// Unpacks a cell word and accepts it only when both coordinates are below FLOOR_GRID_SIDE.
// Actions, mover cells, path cells and dirt spots are all checked with it.
bool isGridCellWord(std::uint32_t nWord)
{
    const GridCell cell = GridCell::fromWord(nWord);
    return cell.x < FLOOR_GRID_SIDE && cell.y < FLOOR_GRID_SIDE;
}

// Writes 36 bytes: eight 32-bit words, two bytes and a u16. readScreenRecord reads them in the
// same order, so a change to one must be made in the other.
void writeScreenRecord(BlockWriter& w, const ScreenRecord& record)
{
    w.u32(record.m_nLook);
    w.i32(record.m_nScreenX);
    w.i32(record.m_nScreenY);
    w.u32(record.m_nDepth);
    w.i32(record.m_nFrame);
    w.u32(record.m_nState);
    w.u32(record.m_nBubblePicture);
    w.u32(record.m_nBubbleStage);
    w.u8(record.m_nCellX);
    w.u8(record.m_nCellY);
    w.u16(record.m_nUnused);
}

ScreenRecord readScreenRecord(BlockReader& r)
{
    ScreenRecord record;
    record.m_nLook = r.u32();
    record.m_nScreenX = r.i32();
    record.m_nScreenY = r.i32();
    record.m_nDepth = r.u32();
    record.m_nFrame = r.i32();
    record.m_nState = r.u32();
    record.m_nBubblePicture = r.u32();
    record.m_nBubbleStage = r.u32();
    record.m_nCellX = r.u8();
    record.m_nCellY = r.u8();
    record.m_nUnused = r.u16();
    return record;
}

void writeAction(BlockWriter& w, const PersonAction& action)
{
    w.u32(GridCell{action.m_nX, action.m_nY}.toWord());
    w.u32(action.m_nType);
    w.u32(action.m_nFacing);
}

// A bad cell or a facing above FACING_KEEP does not stop the read; r.fail() marks the reader, and
// the callers' ok() checks reject the record. The narrowing cast is safe to take only after that
// check.
PersonAction readAction(BlockReader& r)
{
    PersonAction action;
    const std::uint32_t nCell = r.u32();
    const GridCell cell = GridCell::fromWord(nCell);
    action.m_nX = cell.x;
    action.m_nY = cell.y;
    action.m_nType = r.u32();
    const std::uint32_t nFacing = r.u32();
    if (!isGridCellWord(nCell) || nFacing > FACING_KEEP) {
        r.fail();
    }
    action.m_nFacing = static_cast<std::uint8_t>(nFacing);
    return action;
}

// The shelves a saved reference can name: the store's array by index.
struct ShelfArray
{
    const std::vector<Shelf*>* pShelves = nullptr;

    // Index 0 names nothing; a slot number must name one of the ten slots,
    // or the missing marker (the shelf kept, no slot).
    bool resolve(std::uint32_t nIndex, std::uint32_t nSlot, Shelf*& pShelf, ShelfSlot*& pSlot) const
    {
        pShelf = nullptr;
        pSlot = nullptr;
        if (nIndex == 0) {
            return true;
        }
        if (pShelves == nullptr || nIndex >= pShelves->size() || (*pShelves)[nIndex] == nullptr) {
            return false;
        }
        pShelf = (*pShelves)[nIndex];
        if (nSlot == MISSING_SLOT_NUMBER) {
            return true;
        }
        if (nSlot >= SHELF_SLOT_COUNT) {
            return false;
        }
        pSlot = pShelf->m_apSlots[nSlot];
        return true;
    }
};

// Writes five bytes: the shelf's index as one byte and the slot number as a u32. A null shelf is
// written as 0/0, which resolve reads back as no reference.
void writeReference(BlockWriter& w, const Shelf* pShelf, const ShelfSlot* pSlot)
{
    if (pShelf == nullptr) {
        w.u8(0);
        w.u32(0);
        return;
    }
    w.u8(pShelf->m_nIndexInStore);
    w.u32(pSlot != nullptr ? pSlot->m_nIndex : MISSING_SLOT_NUMBER);
}

// A layout read whole before it replaces the store's.
struct LayoutParts
{
    // Owns everything readLayout has built. replaceLayout hands these to the store and nulls them,
    // so the destructor only frees what a failed load left behind.
    std::vector<Shelf*> shelves;
    Shelf* pCounter = nullptr;
    Shelf* pStockPoint = nullptr;
    FloorPlan* pPlan = nullptr;
    std::uint32_t anWords[3] = {0, 0, 0};

    LayoutParts() = default;
    LayoutParts(const LayoutParts&) = delete;
    LayoutParts& operator=(const LayoutParts&) = delete;
    ~LayoutParts()
    {
        for (Shelf* p : shelves) {
            delete p;
        }
        delete pCounter;
        delete pStockPoint;
        delete pPlan;
    }
};

// A u32 length of 180 and a shelf record, or a length 0 for none.
bool readOptionalShelf(BlockReader& r, Shelf*& pShelf)
{
    // The optional shelf is a length-prefixed sub-block. An empty block leaves pShelf untouched,
    // which is null in a fresh LayoutParts. The unique_ptr frees the shelf if loadRecord rejects
    // it.
    BlockReader record = r.block();
    if (!r.ok()) {
        return false;
    }
    if (record.remaining() == 0) {
        return true;
    }
    auto p = std::make_unique<Shelf>();
    const std::size_t nSize = record.remaining();
    if (!p->loadRecord(record.take(nSize), nSize)) {
        return false;
    }
    pShelf = p.release();
    return true;
}

// bKeepQueue: a game save brings back the people who hold the queue places,
// so their counters come back with them; a layout alone starts with none.
bool readLayout(BlockReader& r, LayoutParts& parts, bool bKeepQueue)
{
    // The shelves block holds a count, then one sub-block per shelf, then the counter and the
    // stock point, and then three words. Anything left over after the words fails the layout.
    BlockReader shelves = r.block();
    // Each counted shelf is given as a length word plus a shelf record, and a count above
    // MAX_STORE_SHELVES is rejected before anything is allocated.
    const std::uint32_t nCount = shelves.count(4 + SHELF_RECORD_SIZE);
    if (!shelves.ok() || nCount > MAX_STORE_SHELVES) {
        return false;
    }
    for (std::uint32_t i = 0; i < nCount; ++i) {
        BlockReader record = shelves.block();
        auto p = std::make_unique<Shelf>();
        const std::size_t nSize = record.remaining();
        if (!shelves.ok() || !p->loadRecord(record.take(nSize), nSize)) {
            return false;
        }
        parts.shelves.push_back(p.release());
    }
    if (!readOptionalShelf(shelves, parts.pCounter) || !readOptionalShelf(shelves, parts.pStockPoint)) {
        return false;
    }
    // Written second, first, third.
    parts.anWords[1] = shelves.u32();
    parts.anWords[0] = shelves.u32();
    parts.anWords[2] = shelves.u32();
    if (!shelves.ok() || !shelves.atEnd()) {
        return false;
    }
    BlockReader plan = r.block();
    if (!r.ok()) {
        return false;
    }
    // An empty plan block leaves pPlan null. staff or customer records that carry a mover then
    // fail, because they need a plan.
    if (plan.remaining() > 0) {
        auto p = std::make_unique<FloorPlan>();
        const std::size_t nSize = plan.remaining();
        const std::uint8_t* pRecord = plan.take(nSize);
        if (!p->load(pRecord, nSize)) {
            return false;
        }
        if (bKeepQueue) {
            // The queue counters are copied from the raw record bytes over what load built, and
            // only for a full game save.
            std::copy_n(pRecord + FLOOR_PLAN_QUEUE_OFFSET, FLOOR_GRID_CELLS, p->m_pQueueGrid.begin());
        }
        parts.pPlan = p.release();
    }
    return true;
}

// The saved queue counters come back with the plan, so a mover keeps the
// queue place it held (a rebind would give it up).
void bindMover(PersonMover& mover, FloorPlan* pPlan)
{
    // The mover borrows raw pointers into the plan's grids. The plan must therefore stay alive,
    // and its grids must not be reallocated, as long as the mover uses them. In loadStore this
    // plan is the one that replaceLayout installs.
    mover.m_pWalkGrid = pPlan->m_pWalkGrid.data();
    mover.m_pQueueGrid = pPlan->m_pQueueGrid.data();
}

// Reads every field into locals first and writes to the member only after all checks pass, so a
// rejected record leaves the member as it was. The task reference follows only when the mover
// block is not empty. Months must be 0-11, and the record must end exactly after the last field.
bool readStaffRecord(StaffMember& member, FloorPlan* pPlan, const ShelfArray& shelves, BlockReader& r)
{
    std::uint8_t head[12] = {};
    r.bytes(head, sizeof(head));
    char szName[STAFF_NAME_SIZE] = {};
    r.bytes(szName, sizeof(szName));
    const std::uint8_t bOnDuty = r.u8();
    const std::uint8_t bIdle = r.u8();
    const std::uint8_t bCashier = r.u8();
    const std::uint32_t nWorkCount = r.u32();
    const std::uint32_t nSalary = r.u32();
    const std::uint32_t nProposed = r.u32();
    const std::uint32_t nMoodChanged = r.u32();
    const std::uint32_t nJob = r.u32();
    const std::uint32_t nSaved = r.u32();
    const std::uint32_t nWorkLook = r.u32();
    GameDate hired;
    hired.m_nYear = r.u16();
    hired.m_nMonth = r.u8();
    hired.m_nDay = r.u8();
    hired.m_nHour = r.u8();
    hired.m_nMinute = r.u8();
    const ScreenRecord screen = readScreenRecord(r);
    BlockReader moverBlock = r.block();
    if (!r.ok()) {
        return false;
    }
    std::unique_ptr<PersonMover> pMover;
    Shelf* pTaskShelf = nullptr;
    ShelfSlot* pTaskSlot = nullptr;
    if (moverBlock.remaining() > 0) {
        // A staff member with a mover needs a plan to bind it to, so this fails when the layout
        // has no plan.
        if (pPlan == nullptr) {
            return false;
        }
        pMover = std::make_unique<PersonMover>(PersonInitRecord{});
        const std::size_t nSize = moverBlock.remaining();
        if (!loadMoverRecord(*pMover, moverBlock.take(nSize), nSize)) {
            return false;
        }
        bindMover(*pMover, pPlan);
        const std::uint8_t nShelf = r.u8();
        const std::uint32_t nSlot = r.u32();
        if (!r.ok() || !shelves.resolve(nShelf, nSlot, pTaskShelf, pTaskSlot)) {
            return false;
        }
    }
    if (!r.atEnd() || hired.m_nMonth >= 12) {
        return false;
    }
    member.m_nAge = head[0];
    member.m_nKind = head[1];
    member.m_nLevel = head[2];
    member.m_nRole = head[3];
    member.m_nFace = head[4];
    member.m_nAbility1 = head[5];
    member.m_nAbility2 = head[6];
    member.m_nSpareByte = head[7];
    member.m_nStamina = head[8];
    member.m_nAbility3 = head[9];
    member.m_nMood = head[10];
    member.m_nMotivation = head[11];
    std::copy(std::begin(szName), std::end(szName), member.m_szName);
    member.m_bOnDuty = bOnDuty;
    member.m_bIdle = bIdle;
    member.m_bCashier = bCashier;
    member.m_nWorkCount = nWorkCount;
    member.m_nSalary = nSalary;
    member.m_nProposedSalary = nProposed;
    member.m_bMoodChanged = nMoodChanged;
    member.m_nJobCode = nJob;
    member.m_nSavedWord = nSaved;
    member.m_nWorkLook = nWorkLook;
    member.m_HireDate = hired;
    member.m_ScreenRecord = screen;
    // The member's old mover is deleted and replaced, with null when the record has none.
    // m_cleanTasks is not saved, so it is emptied.
    delete member.m_pMover;
    member.m_pMover = pMover.release();
    member.m_pTaskShelf = pTaskShelf;
    member.m_pTaskSlot = pTaskSlot;
    member.m_cleanTasks.clear();
    return true;
}

// The customer must already own a mover, as one taken from the pool does. The record is loaded
// into a temporary mover that is move-assigned only after every check, so a failure leaves the
// customer's mover unchanged. The record is rejected if the mover block is empty, if there is no
// plan, if the wanted count is above MAX_WANTED_ITEMS, if the mood is above 100, or if the kind is
// FREE_CUSTOMER_KIND.
bool readCustomerRecord(Customer& customer, FloorPlan* pPlan, const ShelfArray& shelves, BlockReader& r)
{
    const std::uint8_t nMood = r.u8();
    const std::uint8_t nSeed = r.u8();
    const std::uint8_t nWaited = r.u8();
    const std::uint8_t nType = r.u8();
    const std::uint8_t nBand = r.u8();
    const std::uint32_t nSpare = r.u32();
    const std::uint32_t nSpeed = r.u32();
    const std::uint32_t nPick = r.u32();
    const std::uint32_t nWanted = r.u32();
    const std::uint32_t nExtra = r.u32();
    const std::int32_t nKind = r.i32();
    const std::uint32_t nBubble = r.u32();
    const ScreenRecord screen = readScreenRecord(r);
    BlockReader moverBlock = r.block();
    if (!r.ok() || moverBlock.remaining() == 0 || pPlan == nullptr || customer.m_pMover == nullptr ||
        nWanted > MAX_WANTED_ITEMS || nMood > 100 || nKind == FREE_CUSTOMER_KIND) {
        return false;
    }
    PersonMover mover(PersonInitRecord{});
    const std::size_t nSize = moverBlock.remaining();
    if (!loadMoverRecord(mover, moverBlock.take(nSize), nSize)) {
        return false;
    }
    std::array<Shelf*, MAX_WANTED_ITEMS> apShelf{};
    std::array<ShelfSlot*, MAX_WANTED_ITEMS> apSlot{};
    // All MAX_WANTED_ITEMS references are read, whatever the wanted count, because
    // saveCustomerRecord writes unused entries as 0/0.
    for (std::uint32_t i = 0; i < MAX_WANTED_ITEMS; ++i) {
        const std::uint8_t nShelf = r.u8();
        const std::uint32_t nSlot = r.u32();
        if (!r.ok() || !shelves.resolve(nShelf, nSlot, apShelf[i], apSlot[i])) {
            return false;
        }
    }
    std::array<std::int32_t, 5> anOpinion{};
    for (std::int32_t& n : anOpinion) {
        n = r.i32();
    }
    if (!r.ok() || !r.atEnd()) {
        return false;
    }
    customer.m_nMood = nMood;
    customer.m_nMoodSeed = nSeed;
    customer.m_nMinutesWaited = nWaited;
    customer.m_nType = nType;
    customer.m_nMoodBand = nBand;
    customer.m_nSpare = nSpare;
    customer.m_nSpeed = nSpeed;
    customer.m_nPickIndex = nPick;
    customer.m_nWantedCount = nWanted;
    customer.m_nExtra = nExtra;
    customer.m_nKind = nKind;
    customer.m_nBubbleStage = nBubble;
    customer.m_ScreenRecord = screen;
    *customer.m_pMover = std::move(mover);
    bindMover(*customer.m_pMover, pPlan);
    customer.m_apWantedShelf = apShelf;
    customer.m_apWantedSlot = apSlot;
    customer.m_anOpinion = anOpinion;
    return true;
}

// A null shelf becomes an empty block. readOptionalShelf reads an empty block as none, but the
// shelf-array loop in readLayout expects a record for every shelf it counts.
void writeShelfEntry(BlockWriter& w, const Shelf* pShelf, bool bWithoutStock)
{
    std::vector<std::uint8_t> record;
    if (pShelf != nullptr) {
        pShelf->saveRecord(bWithoutStock, record);
    }
    w.block(record);
}

// A null list is written as a count of 0 with no records, and each member is written as its own
// length-prefixed block.
void writeStaffList(BlockWriter& w, const LinkedList* pList)
{
    w.u32(pList != nullptr ? pList->getCount() : 0);
    for (ListNode* p = pList != nullptr ? pList->getHead() : nullptr; p != nullptr; p = p->getNext()) {
        std::vector<std::uint8_t> record;
        saveStaffRecord(*static_cast<const StaffMember*>(p), record);
        w.block(record);
    }
}

// Staff read whole before they replace the store's.
struct StaffParts
{
    // Owns the staff that readStaff has built until replaceStaff moves them into the store's
    // lists. The destructor frees whatever a failed load left here.
    StaffMember* pManager = nullptr;
    std::array<std::vector<StaffMember*>, SHIFT_COUNT> shifts;

    StaffParts() = default;
    StaffParts(const StaffParts&) = delete;
    StaffParts& operator=(const StaffParts&) = delete;
    ~StaffParts()
    {
        delete pManager;
        for (auto& list : shifts) {
            for (StaffMember* p : list) {
                delete p;
            }
        }
    }
};

bool readStaffMember(BlockReader& r, FloorPlan* pPlan, const ShelfArray& shelves, StaffMember*& pOut)
{
    BlockReader record = r.block();
    if (!r.ok()) {
        return false;
    }
    auto pMember = std::make_unique<StaffMember>();
    if (!readStaffRecord(*pMember, pPlan, shelves, record)) {
        return false;
    }
    pOut = pMember.release();
    return true;
}

// An empty manager block means the store has no manager. Then come SHIFT_COUNT lists, each a count
// followed by that many member blocks, and the block must end right after the last list.
bool readStaff(BlockReader& r, FloorPlan* pPlan, const ShelfArray& shelves, StaffParts& staff)
{
    BlockReader manager = r.block();
    if (!r.ok()) {
        return false;
    }
    if (manager.remaining() > 0) {
        auto pMember = std::make_unique<StaffMember>();
        if (!readStaffRecord(*pMember, pPlan, shelves, manager)) {
            return false;
        }
        staff.pManager = pMember.release();
    }
    for (auto& list : staff.shifts) {
        const std::uint32_t nCount = r.count(4 + STAFF_RECORD_SIZE);
        for (std::uint32_t i = 0; i < nCount; ++i) {
            StaffMember* p = nullptr;
            if (!readStaffMember(r, pPlan, shelves, p)) {
                return false;
            }
            list.push_back(p);
        }
        if (!r.ok()) {
            return false;
        }
    }
    return r.atEnd();
}

// Customers taken from the pool while reading, given back unless kept.
struct CustomerParts
{
    // Each customer is recorded here as soon as it is taken from the pool, before its record is
    // read. A failed load therefore still gives it back in the destructor, and loadStore sets
    // bKept once the store holds them.
    std::vector<Customer*> customers;
    bool bKept = false;

    CustomerParts() = default;
    CustomerParts(const CustomerParts&) = delete;
    CustomerParts& operator=(const CustomerParts&) = delete;
    ~CustomerParts()
    {
        if (!bKept && g_pCustomerPool != nullptr) {
            for (Customer* p : customers) {
                g_pCustomerPool->giveBack(p);
            }
        }
    }
};

bool readCustomers(BlockReader& r, Store& store, FloorPlan* pPlan, const ShelfArray& shelves, CustomerParts& out)
{
    const std::uint32_t nCount = r.count(4 + CUSTOMER_RECORD_SIZE + MOVER_RECORD_SIZE);
    // The pool is needed only when there is at least one customer, so a store with none loads
    // without it.
    if (!r.ok() || (nCount > 0 && g_pCustomerPool == nullptr)) {
        return false;
    }
    for (std::uint32_t i = 0; i < nCount; ++i) {
        BlockReader record = r.block();
        if (!r.ok()) {
            return false;
        }
        Customer* pCustomer = g_pCustomerPool->take(store.makeInitRecord(0));
        out.customers.push_back(pCustomer);
        if (!readCustomerRecord(*pCustomer, pPlan, shelves, record)) {
            return false;
        }
    }
    return r.atEnd();
}

void replaceLayout(Store& store, LayoutParts& parts)
{
    // Frees the store's current shelves, counter, stock point and plan before the new ones take
    // their place.
    for (std::uint32_t i = 0; store.m_ppShelves != nullptr && i < store.m_nShelfCount; ++i) {
        delete store.m_ppShelves[i];
    }
    delete[] store.m_ppShelves;
    delete store.m_pCounter;
    delete store.m_pStockPoint;
    delete store.m_pFloorPlan;
    const auto nCount = static_cast<std::uint32_t>(parts.shelves.size());
    // Capacity is never below STORE_SHELF_ROOM, and value-initialising with () leaves the spare
    // entries null.
    store.m_nShelfCapacity = std::max(nCount, STORE_SHELF_ROOM);
    store.m_ppShelves = new Shelf*[store.m_nShelfCapacity]();
    std::copy(parts.shelves.begin(), parts.shelves.end(), store.m_ppShelves);
    store.m_nShelfCount = nCount;
    store.m_pCounter = parts.pCounter;
    store.m_pStockPoint = parts.pStockPoint;
    store.m_pFloorPlan = parts.pPlan;
    std::copy(std::begin(parts.anWords), std::end(parts.anWords), store.m_anLayoutWords);
    // A picked fixture could point into the fixtures freed above, so it is cleared.
    store.m_pPickedFixture = nullptr;
    // These are nulled so that the LayoutParts destructor does not free what the store now owns.
    parts.shelves.clear();
    parts.pCounter = nullptr;
    parts.pStockPoint = nullptr;
    parts.pPlan = nullptr;
}

void replaceStaff(Store& store, StaffParts& staff)
{
    delete store.m_pManager;
    store.m_pManager = staff.pManager;
    staff.pManager = nullptr;
    for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
        // Each shift list's old members are deleted before the loaded members are appended in
        // their saved order.
        store.m_apShiftStaff[s]->deleteAll();
        for (StaffMember* p : staff.shifts[s]) {
            store.m_apShiftStaff[s]->append(p);
        }
        staff.shifts[s].clear();
    }
}

} // namespace

// The nine head bytes follow the order of loadMoverRecord's head[0..8]: speed, facing, path mode,
// height, width, and then the four flags. After them come the current action, the cell and next
// cell, three looks, sub-step, progress and state. The action list and the path list each follow
// as a count and their entries.
void saveMoverRecord(const PersonMover& mover, std::vector<std::uint8_t>& out)
{
    BlockWriter w(out);
    w.u8(mover.m_nSpeed);
    w.u8(mover.m_nFacing);
    w.u8(mover.m_nPathMode);
    w.u8(mover.m_nGridHeight);
    w.u8(mover.m_nGridWidth);
    w.u8(mover.m_bInQueue);
    w.u8(mover.m_bArrived);
    w.u8(mover.m_bVisible);
    w.u8(mover.m_bHoldsQueueSlot);
    writeAction(w, mover.m_current);
    w.u32(mover.m_cell.toWord());
    w.u32(mover.m_next.toWord());
    w.u32(mover.m_nLook);
    w.u32(mover.m_nSavedLook);
    w.u32(mover.m_nAltLook);
    w.i32(mover.m_nSubStep);
    w.i32(mover.m_nProgress);
    w.u32(mover.m_nState);
    w.u32(static_cast<std::uint32_t>(mover.m_actions.size()));
    for (const PersonAction& action : mover.m_actions) {
        writeAction(w, action);
    }
    w.u32(static_cast<std::uint32_t>(mover.m_path.size()));
    for (const GridCell& cell : mover.m_path) {
        w.u32(cell.toWord());
    }
}

// Nothing is written to the mover until the whole record has been read and checked. The action and
// path loops stop as soon as the reader fails. Bad actions or path cells have already called
// fail(), so the single ok() check rejects them, together with a grid height or width above
// FLOOR_GRID_SIDE, a bad cell or next cell, or a facing above FACING_KEEP.
bool loadMoverRecord(PersonMover& mover, const std::uint8_t* pData, std::size_t nSize)
{
    BlockReader r(pData, nSize);
    std::uint8_t head[9] = {};
    r.bytes(head, sizeof(head));
    const PersonAction current = readAction(r);
    const std::uint32_t nCell = r.u32();
    const std::uint32_t nNext = r.u32();
    const std::uint32_t nLook = r.u32();
    const std::uint32_t nSavedLook = r.u32();
    const std::uint32_t nAltLook = r.u32();
    const std::int32_t nSubStep = r.i32();
    const std::int32_t nProgress = r.i32();
    const std::uint32_t nState = r.u32();
    std::deque<PersonAction> actions;
    const std::uint32_t nActions = r.count(ACTION_RECORD_SIZE);
    for (std::uint32_t i = 0; i < nActions && r.ok(); ++i) {
        actions.push_back(readAction(r));
    }
    std::deque<GridCell> path;
    const std::uint32_t nPath = r.count(PATH_CELL_SIZE);
    for (std::uint32_t i = 0; i < nPath && r.ok(); ++i) {
        const std::uint32_t nWord = r.u32();
        if (!isGridCellWord(nWord)) {
            r.fail();
        }
        path.push_back(GridCell::fromWord(nWord));
    }
    const std::uint8_t nHeight = head[3];
    const std::uint8_t nWidth = head[4];
    if (!r.ok() || !r.atEnd() || nHeight > FLOOR_GRID_SIDE || nWidth > FLOOR_GRID_SIDE || !isGridCellWord(nCell) ||
        !isGridCellWord(nNext) || head[1] > FACING_KEEP) {
        return false;
    }
    mover.m_nSpeed = head[0];
    mover.m_nFacing = head[1];
    mover.m_nPathMode = head[2];
    mover.m_nGridHeight = nHeight;
    mover.m_nGridWidth = nWidth;
    mover.m_bInQueue = head[5];
    mover.m_bArrived = head[6];
    mover.m_bVisible = head[7];
    mover.m_bHoldsQueueSlot = head[8];
    mover.m_current = current;
    mover.m_cell = GridCell::fromWord(nCell);
    mover.m_next = GridCell::fromWord(nNext);
    mover.m_nLook = nLook;
    mover.m_nSavedLook = nSavedLook;
    mover.m_nAltLook = nAltLook;
    mover.m_nSubStep = nSubStep;
    mover.m_nProgress = nProgress;
    mover.m_nState = nState;
    mover.m_actions = std::move(actions);
    mover.m_path = std::move(path);
    return true;
}

// The task reference is written only when a mover exists, the same condition under which
// readStaffRecord reads it.
void saveStaffRecord(const StaffMember& member, std::vector<std::uint8_t>& out)
{
    BlockWriter w(out);
    const std::uint8_t head[12] = {member.m_nAge,      member.m_nKind,     member.m_nLevel,    member.m_nRole,
                                   member.m_nFace,     member.m_nAbility1, member.m_nAbility2, member.m_nSpareByte,
                                   member.m_nStamina,  member.m_nAbility3, member.m_nMood,     member.m_nMotivation};
    w.bytes(head, sizeof(head));
    w.bytes(member.m_szName, STAFF_NAME_SIZE);
    w.u8(member.m_bOnDuty);
    w.u8(member.m_bIdle);
    w.u8(member.m_bCashier);
    w.u32(member.m_nWorkCount);
    w.u32(member.m_nSalary);
    w.u32(member.m_nProposedSalary);
    w.u32(member.m_bMoodChanged);
    w.u32(member.m_nJobCode);
    w.u32(member.m_nSavedWord);
    w.u32(member.m_nWorkLook);
    w.u16(member.m_HireDate.m_nYear);
    w.u8(member.m_HireDate.m_nMonth);
    w.u8(member.m_HireDate.m_nDay);
    w.u8(member.m_HireDate.m_nHour);
    w.u8(member.m_HireDate.m_nMinute);
    writeScreenRecord(w, member.m_ScreenRecord);
    std::vector<std::uint8_t> mover;
    if (member.m_pMover != nullptr) {
        saveMoverRecord(*member.m_pMover, mover);
    }
    w.block(mover);
    if (member.m_pMover != nullptr) {
        writeReference(w, member.m_pTaskShelf, member.m_pTaskSlot);
    }
}

// The store's shelf pointers are copied into a temporary array for resolving references. With a
// null store there is no plan, so only a record without a mover loads.
bool loadStaffRecord(StaffMember& member, Store* pStore, const std::uint8_t* pData, std::size_t nSize)
{
    std::vector<Shelf*> shelves;
    if (pStore != nullptr && pStore->m_ppShelves != nullptr) {
        shelves.assign(pStore->m_ppShelves, pStore->m_ppShelves + pStore->m_nShelfCount);
    }
    BlockReader r(pData, nSize);
    return readStaffRecord(member, pStore != nullptr ? pStore->m_pFloorPlan : nullptr, ShelfArray{&shelves}, r);
}

void saveCustomerRecord(const Customer& customer, std::vector<std::uint8_t>& out)
{
    BlockWriter w(out);
    w.u8(customer.m_nMood);
    w.u8(customer.m_nMoodSeed);
    w.u8(customer.m_nMinutesWaited);
    w.u8(customer.m_nType);
    w.u8(customer.m_nMoodBand);
    w.u32(customer.m_nSpare);
    w.u32(customer.m_nSpeed);
    w.u32(customer.m_nPickIndex);
    w.u32(customer.m_nWantedCount);
    w.u32(customer.m_nExtra);
    w.i32(customer.m_nKind);
    w.u32(customer.m_nBubbleStage);
    writeScreenRecord(w, customer.m_ScreenRecord);
    std::vector<std::uint8_t> mover;
    if (customer.m_pMover != nullptr) {
        saveMoverRecord(*customer.m_pMover, mover);
    }
    w.block(mover);
    // Entries past the wanted count are written as 0/0, so every record carries exactly
    // MAX_WANTED_ITEMS references.
    for (std::uint32_t i = 0; i < MAX_WANTED_ITEMS; ++i) {
        if (i < customer.m_nWantedCount) {
            writeReference(w, customer.m_apWantedShelf[i], customer.m_apWantedSlot[i]);
        } else {
            writeReference(w, nullptr, nullptr);
        }
    }
    for (const std::int32_t n : customer.m_anOpinion) {
        w.i32(n);
    }
}

bool loadCustomerRecord(Customer& customer, Store& store, const std::uint8_t* pData, std::size_t nSize)
{
    std::vector<Shelf*> shelves;
    if (store.m_ppShelves != nullptr) {
        shelves.assign(store.m_ppShelves, store.m_ppShelves + store.m_nShelfCount);
    }
    BlockReader r(pData, nSize);
    return readCustomerRecord(customer, store.m_pFloorPlan, ShelfArray{&shelves}, r);
}

// bWithoutStock is passed to every shelf, to the counter, to the stock point and to the plan. The
// three layout words are written in the order 1, 0, 2, which readLayout reverses.
void saveStoreLayout(Store& store, bool bWithoutStock, std::vector<std::uint8_t>& out)
{
    std::vector<std::uint8_t> shelves;
    BlockWriter s(shelves);
    s.u32(store.m_nShelfCount);
    for (std::uint32_t i = 0; i < store.m_nShelfCount; ++i) {
        const Shelf* p = store.m_ppShelves != nullptr ? store.m_ppShelves[i] : nullptr;
        if (p != nullptr) {
            writeShelfEntry(s, p, bWithoutStock);
        } else {
            // A hole in the array is written as an empty fixture record.
            Shelf empty;
            writeShelfEntry(s, &empty, bWithoutStock);
        }
    }
    writeShelfEntry(s, store.m_pCounter, bWithoutStock);
    writeShelfEntry(s, store.m_pStockPoint, bWithoutStock);
    s.u32(store.m_anLayoutWords[1]);
    s.u32(store.m_anLayoutWords[0]);
    s.u32(store.m_anLayoutWords[2]);
    BlockWriter w(out);
    w.block(shelves);
    std::vector<std::uint8_t> plan;
    if (store.m_pFloorPlan != nullptr) {
        store.m_pFloorPlan->save(bWithoutStock, plan);
    }
    w.block(plan);
}

bool loadStoreLayout(Store& store, const std::uint8_t* pData, std::size_t nSize)
{
    BlockReader r(pData, nSize);
    LayoutParts parts;
    // bKeepQueue is false, because a layout loaded on its own brings back no people who hold queue
    // places. The whole input must also be used up.
    if (!readLayout(r, parts, false) || !r.atEnd()) {
        return false;
    }
    replaceLayout(store, parts);
    store.refreshShelfTotals();
    // The plant count is left alone: a rival store keeps its preset number there.
    return true;
}

void saveStore(Store& store, std::vector<std::uint8_t>& out)
{
    store.refreshShelfTotals();
    BlockWriter w(out);
    w.u16(store.m_wMapX);
    w.u16(store.m_wMapY);
    w.u32(store.m_nShift);
    w.u32(store.m_nCellPrice);
    w.u32(store.m_nCleanliness);
    w.u32(store.m_nStaffAttitude);
    w.u32(store.m_nWorkingOverall);
    w.u32(store.m_nAuxRating2);
    w.u32(store.m_nOverall);
    w.u32(store.m_nPriceSatisfaction);
    w.u32(store.m_nCheckoutSpeed);
    w.u32(store.m_nGoodsAvailability);
    w.u8(store.m_abKeptBytes[0]);
    w.u8(store.m_abKeptBytes[1]);
    w.u8(store.m_bCustomerWaiting);
    w.u32(store.m_anKeptWords[0]);
    w.u32(store.m_anKeptWords[1]);
    w.u8(store.m_abKeptFlags[0]);
    w.u8(store.m_abKeptFlags[1]);
    w.u8(store.m_bSuspended);
    w.u32(store.m_nWeatherEffect);
    w.u32(store.m_nWeatherPhase);
    w.u8(store.m_bManagerStartPending);
    w.u8(store.m_bManagerEndPending);
    w.u8(store.m_bSuspendedMarker);
    w.u32(store.m_nStepMinutes);
    for (const std::uint32_t n : store.m_pCustomerInfo->m_anValues) {
        w.u32(n);
    }
    w.u32(store.m_nCustomersInside);
    w.u32(store.m_nCustomersInStore);
    w.u32(store.m_nShoppingLimit);
    w.u32(store.m_nCapacity);

    std::vector<std::uint8_t> layout;
    // The layout inside a game save always includes stock.
    saveStoreLayout(store, false, layout);
    w.block(layout);

    std::vector<std::uint8_t> staff;
    BlockWriter s(staff);
    std::vector<std::uint8_t> manager;
    if (store.m_pManager != nullptr) {
        saveStaffRecord(*store.m_pManager, manager);
    }
    s.block(manager);
    for (const LinkedList* pList : store.m_apShiftStaff) {
        writeStaffList(s, pList);
    }
    w.block(staff);

    std::vector<std::uint8_t> customers;
    BlockWriter c(customers);
    c.u32(store.m_pCustomers->getCount());
    for (ListNode* p = store.m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        std::vector<std::uint8_t> record;
        saveCustomerRecord(*static_cast<const Customer*>(p), record);
        c.block(record);
    }
    w.block(customers);

    // The dirt spots are written last and without a block of their own, so loadStore reads them
    // directly and then requires the end of the data.
    w.u32(static_cast<std::uint32_t>(store.m_vDirtSpots.size()));
    for (const DirtSpot& spot : store.m_vDirtSpots) {
        w.u32(GridCell{spot.m_nX, spot.m_nY}.toWord());
        w.u32(spot.m_nKind);
    }
}

// The record is split into a fixed head of STORE_FIXED_SIZE bytes and the blocks that follow.
// Layout, staff, customers and dirt are all read and checked into holder objects before any store
// field changes. On failure the holders free the objects they built and give customers back to the
// pool, and the store stays as it was.
bool loadStore(Store& store, const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < STORE_FIXED_SIZE) {
        return false;
    }
    BlockReader fixed(pData, STORE_FIXED_SIZE);
    BlockReader r(pData + STORE_FIXED_SIZE, nSize - STORE_FIXED_SIZE);

    LayoutParts layout;
    BlockReader layoutBlock = r.block();
    if (!r.ok() || !readLayout(layoutBlock, layout, true) || !layoutBlock.atEnd()) {
        return false;
    }
    // References resolve into the newly read shelves, and replaceLayout later installs those same
    // pointers, so the resolved references stay valid.
    const ShelfArray shelves{&layout.shelves};
    StaffParts staff;
    BlockReader staffBlock = r.block();
    // Staff and customer movers are bound to the new plan, which becomes the store's plan in
    // replaceLayout.
    if (!r.ok() || !readStaff(staffBlock, layout.pPlan, shelves, staff)) {
        return false;
    }
    CustomerParts customers;
    BlockReader customerBlock = r.block();
    if (!r.ok() || !readCustomers(customerBlock, store, layout.pPlan, shelves, customers)) {
        return false;
    }
    std::vector<DirtSpot> dirt;
    const std::uint32_t nDirt = r.count(DIRT_RECORD_SIZE);
    for (std::uint32_t i = 0; i < nDirt; ++i) {
        const std::uint32_t nCell = r.u32();
        const std::uint32_t nKind = r.u32();
        // Only dirt kinds 0 to DIRT_KIND_COUNT-1 are accepted, and any bad spot fails the whole
        // load.
        if (!isGridCellWord(nCell) || nKind >= DIRT_KIND_COUNT) {
            return false;
        }
        const GridCell cell = GridCell::fromWord(nCell);
        dirt.push_back(DirtSpot{cell.x, cell.y, nKind});
    }
    if (!r.ok() || !r.atEnd()) {
        return false;
    }

    // Everything is read and sound: the store takes it.
    store.m_wMapX = fixed.u16();
    store.m_wMapY = fixed.u16();
    store.m_nShift = fixed.u32();
    store.m_nCellPrice = fixed.u32();
    // The fixed reader is not checked for errors, because nSize was already shown to cover the
    // head. The rating fields go through clampRating; the others are taken as read.
    store.m_nCleanliness = clampRating(fixed.u32());
    store.m_nStaffAttitude = fixed.u32();
    store.m_nWorkingOverall = clampRating(fixed.u32());
    store.m_nAuxRating2 = fixed.u32();
    store.m_nOverall = clampRating(fixed.u32());
    store.m_nPriceSatisfaction = clampRating(fixed.u32());
    store.m_nCheckoutSpeed = clampRating(fixed.u32());
    store.m_nGoodsAvailability = clampRating(fixed.u32());
    store.m_abKeptBytes[0] = fixed.u8();
    store.m_abKeptBytes[1] = fixed.u8();
    store.m_bCustomerWaiting = fixed.u8();
    store.m_anKeptWords[0] = fixed.u32();
    store.m_anKeptWords[1] = fixed.u32();
    store.m_abKeptFlags[0] = fixed.u8();
    store.m_abKeptFlags[1] = fixed.u8();
    store.m_bSuspended = fixed.u8();
    store.m_nWeatherEffect = fixed.u32();
    store.m_nWeatherPhase = fixed.u32();
    store.m_bManagerStartPending = fixed.u8();
    store.m_bManagerEndPending = fixed.u8();
    store.m_bSuspendedMarker = fixed.u8();
    store.m_nStepMinutes = fixed.u32();
    for (std::uint32_t& n : store.m_pCustomerInfo->m_anValues) {
        n = fixed.u32();
    }
    store.m_nCustomersInside = fixed.u32();
    store.m_nCustomersInStore = fixed.u32();
    store.m_nShoppingLimit = fixed.u32();
    store.m_nCapacity = fixed.u32();
    // A shift outside 0 to SHIFT_COUNT-1 falls back to the first shift. For example, a saved shift
    // of SHIFT_COUNT becomes 0.
    if (store.m_nShift >= SHIFT_COUNT) {
        store.m_nShift = 0;
    }

    replaceLayout(store, layout);
    replaceStaff(store, staff);
    // The store's current customers are dismissed before the loaded ones are appended. Setting
    // bKept next stops the holder from giving the appended customers back to the pool.
    store.dismissAllCustomers();
    for (Customer* p : customers.customers) {
        store.m_pCustomers->append(p);
    }
    customers.bKept = true;
    store.m_vDirtSpots = std::move(dirt);
    store.refreshShelfTotals();
    // Both timed effects start fresh after a load, and recountPlants runs once the new layout is
    // in place.
    store.m_effectA = TimedEffect{};
    store.m_effectB = TimedEffect{};
    store.recountPlants();
    return true;
}
