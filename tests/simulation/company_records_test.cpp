// The generator, fixtures, goods table, company money and monthly accounts,
// through the real records.
#include <gtest/gtest.h>

#include <vector>

#include "people_fixture.h"
#include "simulation/game_random.h"
#include "simulation/monthly_history.h"
#include "simulation/staff_member.h"
#include "simulation/staff_roster.h"

namespace {

// Every change of cash and debt since the snapshot is in the month's records.
struct MoneySnapshot
{
    // Takes its baseline when built, so the company's history must already have a current month
    // (startMonth before the snapshot).
    explicit MoneySnapshot(const Company& c)
        : nCash(c.m_qwCash), nDebt(c.m_qwDebt), record(countersOf(*c.m_pHistory->getCurrent()))
    {
    }
    // Copies of the five money counters, so later changes to the live record do not move the
    // baseline.
    struct Counters
    {
        std::uint32_t m_nPurchaseCost, m_nReturns, m_nPersonnelCost, m_nAdvertisingCost, m_nTurnover;
    };
    static Counters countersOf(const MonthRecord& r)
    {
        return {r.m_nPurchaseCost, r.m_nReturns, r.m_nPersonnelCost, r.m_nAdvertisingCost, r.m_nTurnover};
    }
    // Cash growth must equal the new turnover plus returns, and debt growth the new purchase,
    // personnel and advertising costs; with unsigned arithmetic a fall in cash or debt wraps to a
    // huge difference and fails.
    void expectAccounted(const Company& c) const
    {
        const MonthRecord& now = *c.m_pHistory->getCurrent();
        // The first term is widened to 64 bits, so the sum with the other 32-bit differences is
        // done in 64 bits.
        EXPECT_EQ(c.m_qwCash - nCash, std::uint64_t{now.m_nTurnover - record.m_nTurnover} +
                                          (now.m_nReturns - record.m_nReturns));
        EXPECT_EQ(c.m_qwDebt - nDebt, std::uint64_t{now.m_nPurchaseCost - record.m_nPurchaseCost} +
                                          (now.m_nPersonnelCost - record.m_nPersonnelCost) +
                                          (now.m_nAdvertisingCost - record.m_nAdvertisingCost));
    }
    std::uint64_t nCash;
    std::uint64_t nDebt;
    Counters record;
};

} // namespace

TEST(GameRandomTest, FollowsTheProgramsGeneratorFromASeed)
{
    gameSeedRandom(1);
    // Fixed outputs of the generator after a seed of 1.
    const std::int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (const std::int32_t n : expected) {
        EXPECT_EQ(gameRandom(), n);
    }
    // Reseeding with a saved state reproduces the next draw, so the state can be stored and
    // restored.
    gameSeedRandom(12345);
    const std::uint32_t nState = gameRandomState();
    const std::int32_t nFirst = gameRandom();
    gameSeedRandom(nState);
    EXPECT_EQ(gameRandom(), nFirst);
    // Every draw must lie within 0 to GAME_RAND_MAX.
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t n = gameRandom();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, GAME_RAND_MAX);
    }
}

TEST(GameRandomTest, ADrawIfAskedMovesTheGeneratorOnlyWhenAsked)
{
    gameSeedRandom(1);
    // A draw not asked for leaves the state at the seed, yet returns the value the next real draw
    // would give.
    gameRandomIf(false);
    EXPECT_EQ(gameRandomState(), 1u);
    EXPECT_EQ(gameRandomIf(true), 41);
    EXPECT_EQ(gameRandomIf(false), 18467); // what the next draw would give
    EXPECT_EQ(gameRandom(), 18467);
}

TEST(GoodsCatalogueTest, GoodsWithoutAThemeKeepThemeFFAndStayOutOfTheLists)
{
    // Three themes, so only themes 0 to 2 are valid; theme 3 and 0xFE both fall back to
    // NO_GOODS_THEME and count as unthemed (2).
    GoodsCatalogue catalogue(3);
    catalogue.addGoods(nullptr, "a", 10, 0, 1);
    catalogue.addGoods(nullptr, "b", 20, 3, 2);    // one past the themes
    catalogue.addGoods(nullptr, "c", 30, 0xFE, 3); // far past
    EXPECT_EQ(catalogue.getCategory(1), NO_GOODS_THEME);
    EXPECT_EQ(catalogue.getCategory(2), NO_GOODS_THEME);
    EXPECT_EQ(catalogue.m_nUnthemedCount, 2u);
    EXPECT_EQ(catalogue.getThemeGoods(0), std::vector<std::uint32_t>{0});
    // Goods without a theme are listed under no theme, not even NO_GOODS_THEME.
    EXPECT_TRUE(catalogue.getThemeGoods(NO_GOODS_THEME).empty());
    // Unknown goods read as nothing, not past the table.
    EXPECT_EQ(catalogue.getPrice(99), 0u);
    EXPECT_EQ(catalogue.getName(99), "");
}

TEST(ShelfTest, FillStateByQuarters)
{
    Shelf shelf;
    shelf.m_wCapacity = 40;
    // With capacity 40 a quarter is 10 and three quarters 30: below 10 is low, 10 to 29 half, 30
    // and up full.
    const std::pair<std::uint16_t, std::uint32_t> cases[] = {{0, FILL_LOW}, {9, FILL_LOW},   {10, FILL_HALF},
                                                             {29, FILL_HALF}, {30, FILL_FULL}, {40, FILL_FULL}};
    for (const auto& [nTotal, nState] : cases) {
        shelf.m_wTotalStock = nTotal;
        EXPECT_EQ(shelf.computeFillState(), nState) << nTotal;
    }
}

TEST(ShelfTest, NewFixtureGetsOneSlotPerGoodsOfItsThemeWhileItsCapacityAllows)
{
    GoodsCatalogue catalogue(2);
    for (std::uint8_t i = 0; i < 3; ++i) {
        catalogue.addGoods(nullptr, "g", 10, 1, 1);
    }
    FixtureTable table(5);
    table.m_pKinds[1] = 2; // theme 1: three goods
    table.m_pKinds[2] = 0; // no theme
    table.m_pKinds[3] = 9; // past the themes
    struct Case
    {
        std::uint16_t nFixture;
        std::uint16_t nCapacity;
        std::uint32_t nSlots;
        std::uint32_t nSlotCapacity;
    } const cases[] = {{1, 100, 3, 33}, {1, 10, 0, 0}, {2, 100, 0, 0}, {3, 100, 0, 0}};
    for (const Case& c : cases) {
        Shelf shelf;
        shelf.m_wFixtureIndex = c.nFixture;
        shelf.m_wCapacity = c.nCapacity;
        shelf.initSlots(&table, &catalogue);
        EXPECT_EQ(shelf.m_nSlotCount, c.nSlots) << c.nFixture << "/" << c.nCapacity;
        if (c.nSlots > 0) {
            EXPECT_EQ(shelf.m_apSlots[0]->m_nCapacity, c.nSlotCapacity);
            // Slots follow catalogue order, so the third slot holds goods id 2.
            EXPECT_EQ(shelf.m_apSlots[2]->m_nGoodsId, 2u);
        }
    }
}

TEST(ShelfTest, PickSlotWithoutSlotsDrawsNothing)
{
    Shelf shelf;
    gameSeedRandom(7);
    // Without slots no draw is made, so the generator state is still the seed 7.
    EXPECT_EQ(shelf.pickSlot(nullptr), nullptr);
    EXPECT_EQ(gameRandomState(), 7u);
}

TEST(ShelfTest, RecordRoundTripsAndWritesUnusedSlotsAsNoGoods)
{
    Shelf shelf;
    shelf.m_nRotation = 3;
    shelf.m_nIndexInStore = 7;
    shelf.m_abSpare[1] = 9;
    shelf.m_wX = 12;
    shelf.m_wY = 5;
    shelf.m_wCapacity = 90;
    shelf.m_wFixtureIndex = 14;
    shelf.m_nSlotCount = 2;
    shelf.m_apSlots[0]->m_nGoodsId = 4;
    shelf.m_apSlots[0]->m_nQuantity = 11;
    shelf.m_apSlots[0]->m_nCapacity = 45;
    shelf.m_apSlots[1]->m_nGoodsId = 6;
    shelf.m_apSlots[1]->m_nQuantity = 3;
    shelf.m_apSlots[1]->m_nCapacity = 45;
    shelf.m_nFillState = FILL_LOW;
    std::vector<std::uint8_t> record;
    shelf.saveRecord(false, record);
    ASSERT_EQ(record.size(), SHELF_RECORD_SIZE);
    // Bytes 4 and 5 hold X little-endian; slots start at byte 16 and take 12 bytes each, with the
    // goods id at +4.
    EXPECT_EQ(record[4] | record[5] << 8, 12);
    // The third slot is unused (slot count 2), yet it is written with NO_GOODS_ID.
    EXPECT_EQ(record[16 + 12 * 2 + 4] | record[16 + 12 * 2 + 5] << 8, NO_GOODS_ID);
    Shelf copy;
    ASSERT_TRUE(copy.loadRecord(record.data(), record.size()));
    std::vector<std::uint8_t> again;
    copy.saveRecord(false, again);
    // Loading and saving again gives identical bytes, including the spare bytes and rotation.
    EXPECT_EQ(again, record);
    // Without stock every quantity is 0.
    std::vector<std::uint8_t> empty;
    shelf.saveRecord(true, empty);
    // Byte 6 of each slot is its quantity, written as 0 when saving without stock.
    EXPECT_EQ(empty[16 + 6], 0);
    EXPECT_EQ(empty[16 + 12 + 6], 0);
    // A slot count beyond ten or a short record is refused, leaving the shelf as it was.
    record[12] = 11;
    EXPECT_FALSE(copy.loadRecord(record.data(), record.size()));
    // The refused record leaves the earlier load in place.
    EXPECT_EQ(copy.m_nSlotCount, 2u);
    EXPECT_FALSE(copy.loadRecord(again.data(), again.size() - 1));
}

TEST(FloorPlanTest, RecordRoundTripsClearsTheQueueAndRefusesOversizedPlans)
{
    FloorPlan plan;
    plan.m_nWidth = 16;
    plan.m_nHeight = 14;
    // The grids are larger than the 16 x 14 plan: cell (19, 19) is still filled with 5 after the
    // round trip.
    plan.resetFloor(5);
    plan.m_pWalkGrid[FloorPlan::cellOffset(8, 3)] = WALK_DOOR;
    plan.m_pQueueGrid[FloorPlan::cellOffset(9, 9)] = 2;
    plan.m_abWallTables[1][6] = 7;
    plan.m_door = CellWord{8, 3};
    plan.m_counterCell = CellWord{12, 13};
    plan.m_nKeptWord = 0x01020304;
    std::vector<std::uint8_t> record;
    plan.save(false, record);
    ASSERT_EQ(record.size(), FLOOR_PLAN_RECORD_SIZE);
    // The queue grid is saved from byte 808 on, but loading clears it.
    EXPECT_EQ(record[808 + FloorPlan::cellOffset(9, 9)], 2);
    FloorPlan copy;
    ASSERT_TRUE(copy.load(record.data(), record.size()));
    EXPECT_EQ(copy.m_pQueueGrid[FloorPlan::cellOffset(9, 9)], 0);
    EXPECT_EQ(copy.m_pFloorGrid[FloorPlan::cellOffset(19, 19)], 5);
    std::vector<std::uint8_t> again;
    copy.save(true, again);
    // Both are saved without stock, and the records match although only the original has a queued
    // cell.
    plan.save(true, record = {});
    EXPECT_EQ(again, record);
    // A first byte of 21 is refused and the copy keeps its width of 16.
    record[0] = 21;
    EXPECT_FALSE(copy.load(record.data(), record.size()));
    EXPECT_EQ(copy.m_nWidth, 16u);
}

TEST(FixtureTableTest, FootprintsAndGettersOutsideTheirRange)
{
    // Codes 0 and 7 lie outside the known footprints and give 0 x 0.
    const std::uint32_t widths[] = {0, 1, 1, 1, 2, 3, 2, 0};
    const std::uint32_t depths[] = {0, 1, 2, 3, 2, 1, 1, 0};
    for (std::uint32_t c = 0; c < 8; ++c) {
        EXPECT_EQ(getShelfFootprintWidth(c), widths[c]) << c;
        EXPECT_EQ(getShelfFootprintDepth(c), depths[c]) << c;
    }
    FixtureTable table(2);
    table.m_pValues[1] = 80;
    EXPECT_EQ(table.getValue(0, 1), 0u);
    EXPECT_EQ(table.getValue(4, 1), 80u);
    EXPECT_EQ(table.getByteValue(5, 1), 255);
    // Kind index 2 is past a two-entry table and reads 0.
    EXPECT_EQ(table.getKind(2), 0);
}

TEST(CompanyTest, WarehouseCapacityAndRestockTargetOfTheWorkedExample)
{
    PeopleTestHost host;
    TestChain chain(host);
    chain.m_pStore->m_pFloorPlan->m_nWidth = 20;
    chain.m_pStore->m_pFloorPlan->m_nHeight = 20;
    Company& company = *chain.m_pCompany;
    // A 20 x 20 floor plan gives 14450; a storage factor of 1.2 gives 14450 x 1.2 = 17340.
    EXPECT_EQ(company.getWarehouseCapacity(), 14450u);
    company.m_fStorageFactor = 1.2f;
    EXPECT_EQ(company.getWarehouseCapacity(), 17340u);
    // Set back so the restock target below is based on 14450.
    company.m_fStorageFactor = 1.0f;

    company.startMonth(9);
    company.refreshGoodsLedger();
    GoodsLine* pLine = company.m_pLedger->m_goodsLines.getHead();
    ASSERT_NE(pLine, nullptr);
    for (GoodsLine* p = pLine; p != nullptr; p = static_cast<GoodsLine*>(p->getNext())) {
        // An empty warehouse makes the restock quantity equal to the whole target.
        p->m_nWarehouseStock = 0;
    }
    pLine->m_bAutoRestock = 1;
    // A share of 500 buys 14450 x 500 / 1000 = 7225 units, charged to debt at the catalogue price.
    pLine->m_wRestockShare = 500;
    const MoneySnapshot before(company);
    company.autoRestock();
    EXPECT_EQ(pLine->m_nWarehouseStock, 7225u);
    EXPECT_EQ(company.m_qwDebt, std::uint64_t{7225} * host.m_catalogue.getPrice(pLine->m_nGoodsId));
    before.expectAccounted(company);
}

TEST(CompanyTest, EveryChangeOfCashAndDebtIsInTheMonthsRecords)
{
    PeopleTestHost host;
    TestChain chain(host);
    Company& company = *chain.m_pCompany;
    company.startMonth(0);
    stockTestWarehouse(company, 30);
    const MoneySnapshot before(company);
    GoodsLine* pLine = company.m_pLedger->m_goodsLines.getHead();
    pLine->m_nPrice = 77;
    EXPECT_TRUE(company.recordSale(pLine->m_nGoodsId, 3));
    // A goods id with no ledger line sells nothing and moves no money.
    EXPECT_FALSE(company.recordSale(9999, 3)); // no line: no money
    company.chargePersonnelCost(GameDate(2000, 9, 0, 8, 0));
    company.addAdvertisingCost(500);
    // The advertising debt is added by hand; the later check passes only if addAdvertisingCost
    // records the 500 in the month without also charging it.
    company.m_qwDebt += 500;
    // Warehouse exactly full after the return: refunded instead.
    const std::uint64_t nCapacity = company.getWarehouseCapacity();
    // Tops the warehouse up to 5 below capacity, so returning 5 makes it exactly full.
    pLine->m_nWarehouseStock += static_cast<std::uint32_t>(nCapacity - company.getWarehouseStock() - 5);
    EXPECT_TRUE(company.returnGoods(pLine->m_nGoodsId, 5));
    // Goods no longer on any shelf are refunded at the return factor.
    Shelf* pShelf = chain.m_pStore->m_ppShelves[1];
    // With no slots this shelf no longer holds its goods, so after the ledger refresh autoRestock
    // refunds them, which raises cash and the month's returns.
    pShelf->m_nSlotCount = 0;
    company.refreshGoodsLedger();
    company.autoRestock();
    before.expectAccounted(company);
    EXPECT_GT(company.m_qwCash, before.nCash);
    EXPECT_GT(company.m_pHistory->getCurrent()->m_nReturns, 0u);
}

TEST(CompanyTest, AdvertisingRunsThirtyDaysAndBestSellerOfNothingIsGoodsZero)
{
    PeopleTestHost host;
    Company company;
    company.init(&host);
    const std::uint64_t t = 100000;
    // Bits 0 and 2 are running; bit 2 started one minute earlier.
    company.m_dwAdvertisingBits = 0b101;
    company.m_aqwAdvertisingTime[0] = t;
    company.m_aqwAdvertisingTime[2] = t - 1;
    // 43200 minutes is 30 days: bit 0 at exactly that age stays on, bit 2 one minute older
    // expires.
    company.expireAdvertising(t + 43200);
    EXPECT_EQ(company.m_dwAdvertisingBits, 0b001u);
    company.expireAdvertising(t + 43201);
    EXPECT_EQ(company.m_dwAdvertisingBits, 0u);

    // With nothing sold every rank, even 0 or far past the goods, gives goods 0.
    EXPECT_EQ(company.getBestSeller(1), 0u);
    EXPECT_EQ(company.getBestSeller(0), 0u);
    EXPECT_EQ(company.getBestSeller(100000), 0u);
    company.m_pSalesTally->add(5, 4);
    company.m_pSalesTally->add(9, 4);
    company.m_pSalesTally->add(2, 1);
    // Goods 5 and 9 both sold 4; the lower id takes rank 1 and 9 rank 2.
    EXPECT_EQ(company.getBestSeller(1), 5u); // ties to the lower id
    EXPECT_EQ(company.getBestSeller(2), 9u);
    EXPECT_EQ(company.getBestSeller(3), 2u);
    // Moves this month's counts to last month and zeroes this month.
    company.rollSalesCounters();
    EXPECT_EQ(company.m_pSalesTally->m_pLastMonth[9], 4u);
    EXPECT_EQ(company.m_pSalesTally->m_pThisMonth[9], 0u);
}

TEST(CompanyTest, HireCandidatesExpireAWeekAfterTheirTimeExceptSpecialStaff)
{
    PeopleTestHost host;
    Company company;
    company.init(&host);
    company.m_pHirePool->addCandidates(1000, &host);
    company.m_pHirePool->addSpecialCandidates(&host);
    // Three regular candidates plus nine special ones.
    ASSERT_EQ(company.m_pHirePool->getCount(), 3u + 9u);
    std::vector<std::uint32_t> faces;
    for (HireCandidate* p = company.m_pHirePool->getHead(); faces.size() < 3; p = static_cast<HireCandidate*>(p->getNext())) {
        faces.push_back(p->m_pMember->m_nFace);
        // Each regular candidate's time is its start plus 10080 minutes, one week.
        EXPECT_EQ(p->m_nTime, 1000u + 10080u);
    }
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces[1], faces[2]);
    EXPECT_NE(faces[0], faces[2]);
    // Special candidates have time 0, so all twelve lie before 11081.
    EXPECT_EQ(company.m_pHirePool->countExpiringBefore(11081), 3u + 9u); // special ones have time 0
    // At exactly a week past the time of 11080 nobody leaves; one minute later the three regular
    // ones go and the special ones stay.
    company.expireHireCandidates(1000 + 2 * 10080);
    EXPECT_EQ(company.m_pHirePool->getCount(), 12u);
    company.expireHireCandidates(1000 + 2 * 10080 + 1);
    EXPECT_EQ(company.m_pHirePool->getCount(), 9u);
}

TEST(MonthlyHistoryTest, YearsOfTheAccounts)
{
    struct Case
    {
        std::uint32_t nFirstMonth; // 0-11
        std::uint32_t nRecords;
        std::uint32_t nYears;
        std::uint32_t nLastMonthOfYear0;
    } const cases[] = {{9, 3, 1, 12}, {9, 4, 2, 12}, {0, 12, 1, 12}, {0, 13, 2, 12}, {9, 15, 2, 12}, {9, 16, 3, 12},
                       {9, 2, 1, 11}};
    for (const Case& c : cases) {
        MonthlyHistory history;
        for (std::uint32_t i = 0; i < c.nRecords; ++i) {
            history.startMonth((c.nFirstMonth + i) % 12);
        }
        EXPECT_EQ(history.countYears(), c.nYears) << c.nFirstMonth << "/" << c.nRecords;
        EXPECT_EQ(history.getLastMonthOfYear(0), c.nLastMonthOfYear0) << c.nFirstMonth << "/" << c.nRecords;
        // Months are reported 1-based, so the first year starts at the first month plus 1.
        EXPECT_EQ(history.getFirstMonthOfYear(0), c.nFirstMonth + 1);
        // A year index equal to the count is past the end and gives no record.
        EXPECT_EQ(history.getYearRecord(c.nYears), nullptr);
        if (c.nYears > 1) {
            ASSERT_NE(history.getYearRecord(1), nullptr);
            EXPECT_EQ(history.getYearRecord(1)->m_nMonth, 1);
            EXPECT_EQ(history.getFirstMonthOfYear(1), 1u);
        }
    }
    MonthlyHistory empty;
    // An empty history still reports one year starting at month 1, with no record behind it.
    EXPECT_EQ(empty.getFirstMonth(), 1u);
    EXPECT_EQ(empty.countYears(), 1u);
    EXPECT_EQ(empty.getYearRecord(0), nullptr);
}

TEST(StaffRosterTest, MovingStaffBetweenStoresKeepsEveryMemberOnceWithItsNewLook)
{
    PeopleTestHost host;
    TestChain chain(host);
    Company& company = *chain.m_pCompany;
    company.m_nCompanyType = 1;
    Store& first = *chain.m_pStore;
    Store& second = *company.addStore();
    furnishTestStore(second, host);
    staffTestStore(second);
    StaffRoster roster;
    roster.build(company);
    // One roster entry per store.
    ASSERT_EQ(roster.m_entries.getCount(), 2u);
    auto& entryA = *static_cast<RosterEntry*>(roster.m_entries.getHead());
    auto& entryB = *static_cast<RosterEntry*>(roster.m_entries.getTail());
    EXPECT_EQ(StaffRoster::countStaff(entryA), 7u);
    // The first store's manager goes to shift 1 of the second store; a shift
    // member of the second store becomes the first store's manager.
    StaffMember* pOldManager = entryA.m_pManager;
    auto* pRef = static_cast<StaffReference*>(entryB.m_shifts[0].getHead());
    StaffMember* pNewManager = pRef->m_pMember;
    // The reference is taken off the list and freed here.
    entryB.m_shifts[0].remove(pRef);
    delete pRef;
    entryA.m_pManager = pNewManager;
    entryB.m_shifts[1].append(new StaffReference(pOldManager));
    roster.assignToStores(company);
    roster.apply(company);
    EXPECT_EQ(first.m_pManager, pNewManager);
    EXPECT_EQ(pNewManager->m_nRole, 0);
    EXPECT_EQ(pNewManager->m_nMood, 1);
    // The new manager gets role 0, mood 1 and the manager look; the old manager becomes shift
    // staff with role 2 and mood 2.
    EXPECT_EQ(pNewManager->m_nWorkLook, 46u + 2u - pNewManager->m_nKind);
    EXPECT_EQ(pOldManager->m_nRole, 2);
    EXPECT_EQ(pOldManager->m_nMood, 2);
    EXPECT_EQ(pOldManager->m_nWorkLook, 58u + 2u - pOldManager->m_nKind);
    EXPECT_EQ(second.getShiftStaff(1)->getCount(), 3u);
    EXPECT_EQ(second.getShiftStaff(0)->getCount(), 1u);
    // Both stores together still hold all fourteen members, so each moved member appears exactly
    // once.
    EXPECT_EQ(first.countStaff() + second.countStaff(), 14u);
}

TEST(CompanyTest, ASeededMonthOfBusinessAccountsForEveryChangeOfMoney)
{
    gameSeedRandom(2024);
    // Reset globals so the run does not depend on earlier tests.
    g_nLightningCountdown = 0;
    g_fArrivalAccumulator = 0.0f;
    PeopleTestHost host;
    TestChain chain(host);
    Company& company = *chain.m_pCompany;
    company.startMonth(9);
    for (GoodsLine* p = company.m_pLedger->m_goodsLines.getHead(); p != nullptr;
         p = static_cast<GoodsLine*>(p->getNext())) {
        p->m_bAutoRestock = 1;
        p->m_wRestockShare = 10;
    }
    const MoneySnapshot before(company);
    CustomerInfo info;
    info.m_anValues = {2000000, 5, 5, 5, 5};
    // 288 steps of 5 minutes make a day, and the hour advances every 12 steps, so this covers 30
    // days.
    for (std::uint32_t nStep = 0; nStep < 30 * 288; ++nStep) {
        host.m_nHour = (nStep / 12) % 24;
        ASSERT_TRUE(chain.m_pStore->simulateStep(5, info));
        if (nStep % 12 == 0) {
            // Restocks the warehouse once an hour and the shelves once a day.
            company.autoRestock();
        }
        if (nStep % 288 == 0) {
            chain.m_pStore->restockShelvesFromWarehouse();
        }
    }
    // Charges the month's personnel cost at the end of day 30, before the accounts are checked.
    company.chargePersonnelCost(GameDate(2000, 9, 30, 23, 0));
    EXPECT_GT(company.m_qwCash, before.nCash);
    EXPECT_GT(company.m_qwDebt, before.nDebt);
    before.expectAccounted(company);
}
