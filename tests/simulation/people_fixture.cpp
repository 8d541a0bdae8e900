/*
 * Builds the kernel-free world for the people tests: the host fills a catalogue of 30 themes with
 * two goods each and a fixture table whose kinds match their indexes, plus one plant.
 * furnishTestStore replaces the store's floor plan with a walled 16 × 16 floor and adds two rows
 * of full shelves, a counter and a stock point, staffTestStore adds two members per shift and a
 * manager, and stockTestWarehouse gives every goods line the same stock. TestChain runs these
 * steps in that order on a new company's first store.
 */
#include "people_fixture.h"

#include "simulation/staff_member.h"

namespace {

constexpr std::uint32_t THEMES = 30;
constexpr std::uint32_t GOODS_PER_THEME = 2;

// Row-major index into the walk grid with a stride of STORE_GRID_SIZE, not the 16-cell test size:
// (8, 3) is 8 + 3 × STORE_GRID_SIZE.
std::uint32_t cellOf(std::uint32_t x, std::uint32_t y)
{
    return x + STORE_GRID_SIZE * y;
}

// Returns a new shelf owned by the caller, with its slots set up from the host's fixture table and
// catalogue, every slot filled to its capacity, and the total recomputed after the direct writes
// to the slots.
Shelf* makeShelf(const PeopleTestHost& host, std::uint16_t nFixture, std::uint16_t x, std::uint16_t y,
                 std::uint8_t nRotation, std::uint16_t nCapacity)
{
    auto* pShelf = new Shelf;
    pShelf->m_wFixtureIndex = nFixture;
    pShelf->m_wX = x;
    pShelf->m_wY = y;
    pShelf->m_nRotation = nRotation;
    pShelf->m_wCapacity = nCapacity;
    pShelf->initSlots(&host.m_fixtures, &host.m_catalogue);
    for (std::uint32_t i = 0; i < pShelf->m_nSlotCount; ++i)
        pShelf->m_apSlots[i]->m_nQuantity = static_cast<std::uint16_t>(pShelf->m_apSlots[i]->m_nCapacity);
    pShelf->refreshTotal();
    return pShelf;
}

} // namespace

// Goods g of theme t costs 20 + 5g + t and belongs to category t, so theme 3 has goods costing 23
// and 28; fixture indexes 1-30 get kind equal to their index, and index 31 becomes the plant.
PeopleTestHost::PeopleTestHost() : m_catalogue(THEMES), m_fixtures(40)
{
    for (std::uint32_t t = 0; t < THEMES; ++t)
        for (std::uint32_t g = 0; g < GOODS_PER_THEME; ++g)
            m_catalogue.addGoods(nullptr, "goods", static_cast<std::int32_t>(20 + 5 * g + t),
                                 static_cast<std::uint8_t>(t), static_cast<std::int32_t>(10 + g));
    for (std::uint32_t i = 1; i <= THEMES; ++i)
        m_fixtures.m_pKinds[i] = static_cast<std::uint8_t>(i);
    m_fixtures.m_pKinds[TEST_PLANT_FIXTURE] = FIXTURE_KIND_PLANT;
}

// Fails for an item outside m_presets or an empty entry; otherwise it copies the stored bytes out.
bool PeopleTestHost::readPresetLayout(std::uint32_t nItem, std::vector<std::uint8_t>& bytes)
{
    if (nItem >= m_presets.size() || m_presets[nItem].empty())
        return false;
    bytes = m_presets[nItem];
    return true;
}

void furnishTestStore(Store& store, const PeopleTestHost& host, bool bPlantsOnly)
{
    auto* pPlan = new FloorPlan;
    pPlan->m_nWidth = TEST_STORE_SIZE;
    pPlan->m_nHeight = TEST_STORE_SIZE;
    for (std::uint32_t y = 0; y < TEST_STORE_SIZE; ++y)
        for (std::uint32_t x = 0; x < TEST_STORE_SIZE; ++x)
            pPlan->m_pWalkGrid[cellOf(x, y)] = (x == 3 && y >= 3) || (y == 3 && x >= 3) ? WALK_WALL : WALK_FREE;
    pPlan->m_door = CellWord{8, 3};
    pPlan->m_pWalkGrid[cellOf(8, 3)] = WALK_DOOR;
    pPlan->m_pWalkGrid[cellOf(9, 3)] = WALK_DOOR;
    delete store.m_pFloorPlan;
    store.m_pFloorPlan = pPlan;

    // Two rows of shelves, each body on the row above its access cell.
    std::uint16_t nFixture = 1;
    // This gives 18 shelves, at x 5-13 on rows 6 and 10. Each body is marked fixed and the cell
    // below it is marked as access, and the shelf is placed on the access cell with rotation 2 and
    // capacity 40.
    for (std::uint16_t nRow : {6, 10}) {
        for (std::uint16_t x = 5; x <= 13; ++x) {
            const std::uint16_t nIndex = bPlantsOnly ? TEST_PLANT_FIXTURE : nFixture;
            // The fixture index cycles from 1 to 30 (30 % 30 + 1 = 1), but 18 shelves only use
            // 1-18; plants-only mode uses index 31 for all of them.
            nFixture = static_cast<std::uint16_t>(nFixture % 30 + 1);
            pPlan->m_pWalkGrid[cellOf(x, nRow)] = WALK_FIXED;
            pPlan->m_pWalkGrid[cellOf(x, nRow + 1u)] = WALK_ACCESS;
            Shelf* pShelf = makeShelf(host, nIndex, x, static_cast<std::uint16_t>(nRow + 1), 2, 40);
            pShelf->m_nIndexInStore = static_cast<std::uint8_t>(store.m_nShelfCount);
            store.m_ppShelves[store.m_nShelfCount++] = pShelf;
        }
    }
    // The counter faces +y: customers queue two cells below it.
    pPlan->m_counterCell = CellWord{12, 13};
    pPlan->m_pWalkGrid[cellOf(12, 13)] = WALK_FIXED;
    delete store.m_pCounter;
    store.m_pCounter = makeShelf(host, 29, 12, 13, 4, 40);
    delete store.m_pStockPoint;
    store.m_pStockPoint = makeShelf(host, 36, 14, 5, 1, 0);
}

void staffTestStore(Store& store)
{
    for (std::uint32_t s = 0; s < SHIFT_COUNT; ++s) {
        for (int i = 0; i < 2; ++i) {
            auto* pMember = new StaffMember;
            pMember->m_nRole = static_cast<std::uint8_t>(s + 1);
            // The work look is 58 + 2 × company type minus the member's kind as constructed, and
            // the manager uses 46 in the same way; the hiring test expects the same formulas.
            pMember->m_nWorkLook = 58 + 2 * store.getCompanyType() - pMember->m_nKind;
            pMember->enterStore(&store);
            store.getShiftStaff(s)->append(pMember);
        }
    }
    auto* pManager = new StaffMember;
    pManager->m_nWorkLook = 46 + 2 * store.getCompanyType() - pManager->m_nKind;
    pManager->enterStore(&store);
    delete store.m_pManager;
    store.m_pManager = pManager;
    // The shift on duty comes in, and so does the manager.
    store.setCurrentShift(2);
    store.changeShift();
    store.managerStartsWork();
}

void stockTestWarehouse(Company& company, std::uint32_t nPerGoods)
{
    // The ledger is refreshed first so that it has a line for each goods before every line's stock
    // is set.
    company.refreshGoodsLedger();
    for (GoodsLine* p = company.m_pLedger->m_goodsLines.getHead(); p; p = static_cast<GoodsLine*>(p->getNext()))
        p->m_nWarehouseStock = nPerGoods;
}

// Order matters: the store is furnished before it is staffed, and the warehouse is stocked last
// with 100000 per goods.
TestChain::TestChain(PeopleTestHost& host, bool bPlantsOnly) : m_host(host), m_pCompany(new Company)
{
    m_pCompany->init(&host);
    m_pStore = m_pCompany->addStore();
    furnishTestStore(*m_pStore, host, bPlantsOnly);
    staffTestStore(*m_pStore);
    stockTestWarehouse(*m_pCompany, 100000);
}

TestChain::~TestChain() = default;
