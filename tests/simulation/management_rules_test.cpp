// The rules behind the management screens, without a screen: purchase
// orders, prices and restock shares; advertising; repaying the loan; the
// finance figures; staffing a new store; staff portraits.
#include <gtest/gtest.h>

#include <set>

#include "people_fixture.h"
#include "simulation/advertising_rules.h"
#include "simulation/finance_rules.h"
#include "simulation/loan_rules.h"
#include "simulation/purchase_rules.h"
#include "simulation/staff_member.h"
#include "simulation/staffing_rules.h"

namespace {

// Walks the list from its head through getNext and calls fn on each node cast to T, so the caller
// must know that every node in the list really is a T; the list itself is not changed.
template <class T, class Fn>
void forEachNode(const LinkedList& list, Fn fn)
{
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        fn(static_cast<T*>(p));
    }
}

// Three categories; goods 0-2 in category 0 (costs 30, 120, 0), goods 3-4
// in category 1 (costs 50, 250), goods 5 in category 2 (cost 10).
class PurchaseRulesTest : public ::testing::Test
{
protected:
    // Builds six goods, one category line per category and one goods line per goods with 10 units
    // in the warehouse each, then starts month 0; the apply test later books its figures into the
    // history's current month.
    void SetUp() override
    {
        for (std::uint32_t nCost : {30u, 120u, 0u, 50u, 250u, 10u}) {
            // m_nCount is read before addGoods adds the goods, so counts 0, 1 and 2 give category
            // 0, counts 3 and 4 give category 1, and count 5 gives category 2, which matches the
            // table in categoryRow.
            const auto nCategory = static_cast<std::uint8_t>(m_catalogue.m_nCount < 3 ? 0 : m_catalogue.m_nCount < 5 ? 1 : 2);
            m_catalogue.addGoods(nullptr, "goods", static_cast<std::int32_t>(nCost), nCategory, 0);
        }
        m_company.init(&m_host);
        for (std::uint16_t c = 0; c < 3; ++c) {
            auto* pLine = new CategoryLine;
            pLine->m_nCategory = c;
            m_company.m_pLedger->m_categoryLines.m_lines.append(pLine);
        }
        for (std::uint32_t g = 0; g < 6; ++g) {
            auto* pLine = new GoodsLine;
            pLine->m_nGoodsId = g;
            // Each line starts at the catalogue's price for the goods; the price test clamps
            // against the costs given above (30, 120, 0, 50, 250, 10).
            pLine->m_nPrice = m_catalogue.getPrice(g);
            pLine->m_nWarehouseStock = 10;
            m_company.m_pLedger->m_goodsLines.m_lines.append(pLine);
        }
        m_company.startMonth(0);
    }

    // Dereferences findLine directly, so it may only be called for goods 0-5, which SetUp gives
    // lines.
    GoodsLine& line(std::uint32_t nGoods) { return *m_company.findLine(nGoods); }

    // A category row carries its own list of goods, copied from this table; the table must stay in
    // step with the split made in SetUp, and nCategory must be 0-2.
    static PurchaseSelectionRow categoryRow(std::uint32_t nCategory)
    {
        static const std::vector<std::uint32_t> goods[3] = {{0, 1, 2}, {3, 4}, {5}};
        return {true, nCategory, goods[nCategory]};
    }
    // A goods row has the flag false, the goods id, and an empty member list.
    static PurchaseSelectionRow goodsRow(std::uint32_t nGoods) { return {false, nGoods, {}}; }

    PeopleTestHost m_host;
    GoodsCatalogue m_catalogue{3};
    Company m_company;
};

// selectedGoods flattens the rows in row order and keeps each goods at its first appearance; for
// example goodsRow(1) followed by category 0 gives 1, then 0 and 2 from the category, with the
// repeated 1 dropped.
TEST_F(PurchaseRulesTest, SelectionStandsForEachGoodsOnce)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<PurchaseSelectionRow> rows;
        std::vector<std::uint32_t> goods;
    };
    const Case cases[] = {
        {"category then its goods row", {categoryRow(0), goodsRow(1)}, {0, 1, 2}},
        {"goods row then its category", {goodsRow(1), categoryRow(0)}, {1, 0, 2}},
        {"the same goods row twice", {goodsRow(4), goodsRow(4), goodsRow(5)}, {4, 5}},
        {"two categories", {categoryRow(2), categoryRow(1)}, {5, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectedGoods(c.rows), c.goods) << c.pszWhat;
    }
}

// Free space is shared out in selection order: with 250 free and 100 of each, goods 0 and 1 take
// 100 each (110 in stock) and goods 3 takes the remaining 50 (60 in stock), which leaves 0 free
// and raises the warehouse-full clip.
TEST_F(PurchaseRulesTest, OrdersFillTheFreeSpaceAndWarn)
{
    PurchaseWorkingCopy copy(m_company, m_catalogue);
    // Plenty of cash, so the first orders can only warn about space.
    m_company.m_qwCash = 1000000;
    std::uint32_t nFree = 250;
    const OrderOutcome full = orderGoods(copy, m_company, {0, 1, 3}, 100, nFree);
    EXPECT_EQ(copy.goods(0)->m_nWarehouseStock, 110u);
    EXPECT_EQ(copy.goods(1)->m_nWarehouseStock, 110u);
    EXPECT_EQ(copy.goods(3)->m_nWarehouseStock, 60u) << "the third gets what is left";
    EXPECT_EQ(nFree, 0u);
    EXPECT_EQ(full.nClip, CLIP_WAREHOUSE_FULL);
    // With no free space left the order adds nothing, and the clip is 0 rather than the warehouse
    // warning.
    const OrderOutcome none = orderGoods(copy, m_company, {4}, 5, nFree);
    EXPECT_EQ(copy.goods(4)->m_nWarehouseStock, 10u) << "no space, no change";
    EXPECT_EQ(none.nClip, 0);

    // A category and its own goods row: ordered once.
    PurchaseWorkingCopy again(m_company, m_catalogue);
    nFree = 1000;
    // The category 1 row and goods row 3 flatten to {3, 4}, so goods 3 gets 7 once (10 + 7 = 17)
    // and free space drops by 2 × 7 = 14.
    orderGoods(again, m_company, selectedGoods({categoryRow(1), goodsRow(3)}), 7, nFree);
    EXPECT_EQ(again.goods(3)->m_nWarehouseStock, 17u);
    EXPECT_EQ(nFree, 1000u - 14u);

    // Short of money: the order stands and the advisor warns.
    m_company.m_qwCash = 0;
    m_company.m_qwDebt = 10;
    // With no cash and a debt of 10, the single unit is still stocked (10 + 1 = 11) and the result
    // carries the short-of-money clip.
    const OrderOutcome poor = orderGoods(again, m_company, {5}, 1, nFree);
    EXPECT_EQ(poor.nClip, CLIP_SHORT_OF_MONEY);
    EXPECT_EQ(again.goods(5)->m_nWarehouseStock, 11u);
    // Cost is the unit costs times the quantity times the factor: (30 + 250) × 3 × 0.8 = 672; the
    // count is 2 goods × 3 = 6.
    const OrderTotals totals = computeOrderTotals(again, {0, 4}, 3, 0.8f);
    EXPECT_EQ(totals.nCost, static_cast<std::uint32_t>((30 + 250) * 3 * 0.8f));
    EXPECT_EQ(totals.nCount, 6u);
}

// Asking to return 80 of each takes back only what is stocked, so goods 3 (50) and goods 5 (10)
// both fall to 0 and the free space grows by 60, from 5 to 65.
TEST_F(PurchaseRulesTest, ReturnsFreeWhatLeaves)
{
    PurchaseWorkingCopy copy(m_company, m_catalogue);
    copy.goods(3)->m_nWarehouseStock = 50;
    std::uint32_t nFree = 5;
    returnGoods(copy, {3, 5}, 80, nFree);
    EXPECT_EQ(copy.goods(3)->m_nWarehouseStock, 0u);
    EXPECT_EQ(copy.goods(5)->m_nWarehouseStock, 0u);
    EXPECT_EQ(nFree, 5u + 50u + 10u);
}

// The expected capacity works out to (800 - 150) × 13 = 8450.
TEST_F(PurchaseRulesTest, WarehouseFiguresAtOpening)
{
    TestChain chain(m_host);
    const std::uint32_t nCapacity = openingCapacity(*chain.m_pCompany);
    EXPECT_EQ(nCapacity, (16u * 50 - 150) * (16 - 3));
    // The chain's warehouse is stocked far beyond its capacity: no room at all.
    ASSERT_GT(chain.m_pCompany->getWarehouseStock(), nCapacity);
    // The TestChain puts 100000 of each goods in the warehouse, far more than 8450, and the free
    // space is reported as 0 instead of a negative or wrapped-around figure.
    EXPECT_EQ(openingFreeSpace(*chain.m_pCompany), 0u);
    for (ListNode* p = chain.m_pCompany->m_pLedger->m_goodsLines.m_lines.getHead(); p; p = p->getNext()) {
        static_cast<GoodsLine*>(p)->m_nWarehouseStock = 0;
    }
    // With every goods line emptied, the free space is the whole capacity.
    EXPECT_EQ(openingFreeSpace(*chain.m_pCompany), nCapacity);
}

// clampSalePrice keeps a price between 1 and twice the cost (500 at cost 120 gives 240; 0 or -5
// gives 1; cost 0 gives 1). pricePercentage truncates price × 100 / cost (1 at cost 30 gives 3, 1
// at cost 120 gives 0) and gives 0 for cost 0.
TEST_F(PurchaseRulesTest, PricesStayWithinTwiceTheCost)
{
    struct Case
    {
        std::int64_t nPrice;
        std::uint32_t nCost;
        std::uint32_t nClamped;
        std::uint32_t nPercent;
    };
    const Case cases[] = {
        {500, 120, 240, 200}, {0, 120, 1, 0}, {-5, 30, 1, 3}, {45, 30, 45, 150}, {77, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const std::uint32_t n = clampSalePrice(c.nPrice, c.nCost);
        EXPECT_EQ(n, c.nClamped) << c.nPrice << " at cost " << c.nCost;
        EXPECT_EQ(pricePercentage(n, c.nCost), c.nPercent) << c.nPrice << " at cost " << c.nCost;
    }
    PurchaseWorkingCopy copy(m_company, m_catalogue);
    // A sale price of 500 is clamped per goods: 2 × 30 = 60, 2 × 120 = 240, and 1 for the goods
    // with cost 0.
    applySalePrice(copy, {0, 1, 2}, 500);
    EXPECT_EQ(copy.goods(0)->m_nPrice, 60u);
    EXPECT_EQ(copy.goods(1)->m_nPrice, 240u);
    EXPECT_EQ(copy.goods(2)->m_nPrice, 1u) << "a goods without cost";
    // 0 percent still leaves the floor price of 1; 150 percent of cost 120 gives 180.
    applyPricePercentage(copy, {0, 1, 2}, 0);
    EXPECT_EQ(copy.goods(0)->m_nPrice, 1u);
    EXPECT_EQ(copy.goods(1)->m_nPrice, 1u);
    applyPricePercentage(copy, {1}, 150);
    EXPECT_EQ(copy.goods(1)->m_nPrice, 180u);
}

// Restock shares of all goods switched on must sum to at most 1000; here goods 0 and 3 already
// hold 600 + 395 = 995 before goods 5 joins with share 0.
TEST_F(PurchaseRulesTest, RestockSharesNeverPassAThousand)
{
    PurchaseWorkingCopy copy(m_company, m_catalogue);
    // Goods 0 and 3 restock with 995 between them; goods 5 is switched on.
    copy.goods(0)->m_bAutoRestock = 1;
    copy.goods(0)->m_wRestockShare = 600;
    copy.goods(3)->m_bAutoRestock = 1;
    copy.goods(3)->m_wRestockShare = 395;
    EXPECT_TRUE(toggleAutoRestock(copy, {goodsRow(5)}, goodsRow(5)));
    EXPECT_EQ(copy.goods(5)->m_wRestockShare, 0u);
    // Asking for 10 grants only the 5 left below 1000, and the outcome is flagged as capped; a
    // second apply with the same value finds no room and leaves the share at 5.
    RatioOutcome outcome = applyRestockRatio(copy, {goodsRow(5)}, 10);
    EXPECT_TRUE(outcome.bCapped);
    EXPECT_EQ(copy.goods(5)->m_wRestockShare, 5u);
    EXPECT_EQ(copy.sumRestockShares(), 1000u);
    applyRestockRatio(copy, {goodsRow(5)}, 10);
    EXPECT_EQ(copy.goods(5)->m_wRestockShare, 5u) << "applying again changes nothing";

    // At 1000 nothing switches on; switching off frees the share at once.
    EXPECT_FALSE(toggleAutoRestock(copy, {goodsRow(4)}, goodsRow(4)));
    EXPECT_EQ(copy.goods(4)->m_bAutoRestock, 0);
    EXPECT_FALSE(toggleAutoRestock(copy, {goodsRow(3)}, goodsRow(3)));
    EXPECT_EQ(copy.sumRestockShares(), 605u);

    // A category row: its switch and every goods below it; the ratio goes
    // to each until the thousand is reached, and the category shows the
    // capped share.
    EXPECT_TRUE(toggleAutoRestock(copy, {categoryRow(1)}, categoryRow(1)));
    EXPECT_EQ(copy.goods(3)->m_bAutoRestock, 1);
    EXPECT_EQ(copy.goods(4)->m_bAutoRestock, 1);
    // The ratio goes to the category's goods in order: goods 3 gets the full 300 (605 + 300 =
    // 905), and goods 4 gets only the 95 left; the category and the outcome report that capped 95.
    outcome = applyRestockRatio(copy, {categoryRow(1)}, 300);
    EXPECT_EQ(copy.goods(3)->m_wRestockShare, 300u);
    EXPECT_EQ(copy.goods(4)->m_wRestockShare, 95u);
    EXPECT_EQ(copy.category(1)->m_wRestockShare, 95u);
    EXPECT_EQ(outcome.nCappedShare, 95u);
    EXPECT_EQ(anchorShare(copy, categoryRow(1)), 95u);
    // Off through a goods row clears its category's switch as well.
    toggleAutoRestock(copy, {goodsRow(4)}, goodsRow(4));
    EXPECT_FALSE(anchorRestocks(copy, categoryRow(1)));
    EXPECT_EQ(copy.goods(4)->m_wRestockShare, 0u);
}

TEST_F(PurchaseRulesTest, ApplyingBooksPurchasesAsDebtAndReturnsAsCash)
{
    m_company.m_fPurchaseFactor = 0.8f;
    line(3).m_nWarehouseStock = 60;
    PurchaseWorkingCopy copy(m_company, m_catalogue);
    EXPECT_FALSE(hasPurchaseChanges(copy, m_company));
    copy.goods(0)->m_nWarehouseStock = 60; // cost 30: +50
    copy.goods(3)->m_nWarehouseStock = 10; // cost 50: -50
    copy.goods(1)->m_nPrice = 200;
    copy.category(2)->m_bAutoRestock = 1;
    EXPECT_TRUE(hasPurchaseChanges(copy, m_company));
    applyPurchase(copy, m_company);
    // Bought units go to debt at the purchase factor: 50 × 30 × 0.8 = 1200. Returned units go to
    // cash at 0.6 via scaledAmount, so 50 units at cost 50 give 50 × 50 × 0.6 = 1500; both amounts
    // are also booked in the current month.
    EXPECT_EQ(m_company.m_qwDebt, 1200u);
    EXPECT_EQ(m_company.m_qwCash, static_cast<std::uint64_t>(scaledAmount(50, 50, 0.6f)));
    EXPECT_EQ(m_company.m_pHistory->getCurrent()->getPurchaseCost(), 1200u);
    EXPECT_EQ(m_company.m_pHistory->getCurrent()->getReturnValue(), scaledAmount(50, 50, 0.6f));
    EXPECT_EQ(line(0).m_nWarehouseStock, 60u);
    EXPECT_EQ(line(1).m_nPrice, 200u);
    EXPECT_EQ(m_company.m_pLedger->m_categoryLines.find(2)->m_bAutoRestock, 1);
    // After applying, the company matches the copy, so there is nothing left to apply.
    EXPECT_FALSE(hasPurchaseChanges(copy, m_company));
    // The worked example: cost 30, 60 back to 10 under 0.6 refunds 900.
    EXPECT_EQ(scaledAmount(30, 50, 0.6f), 900u);
}

// A goods id and a category beyond the catalogue's range are skipped when the copy is built: both
// are counted in m_nSkippedLines, cannot be looked up, and applyPurchase leaves the bad line's
// stock of 3 untouched while goods 5 is still updated.
TEST_F(PurchaseRulesTest, LinesFromADamagedSaveAreLeftAlone)
{
    auto* pBadGoods = new GoodsLine;
    pBadGoods->m_nGoodsId = 4000000000u;
    pBadGoods->m_nWarehouseStock = 3;
    m_company.m_pLedger->m_goodsLines.m_lines.append(pBadGoods);
    auto* pBadCategory = new CategoryLine;
    pBadCategory->m_nCategory = 60000;
    m_company.m_pLedger->m_categoryLines.m_lines.append(pBadCategory);
    PurchaseWorkingCopy copy(m_company, m_catalogue);
    EXPECT_EQ(copy.m_nSkippedLines, 2u);
    EXPECT_EQ(copy.goods(4000000000u), nullptr);
    EXPECT_EQ(copy.category(60000), nullptr);
    copy.goods(5)->m_nWarehouseStock = 11;
    applyPurchase(copy, m_company);
    EXPECT_EQ(pBadGoods->m_nWarehouseStock, 3u);
    EXPECT_EQ(line(5).m_nWarehouseStock, 11u);
}

// With the advertising factor at 0.8, medium 0 costs 4800 and medium 9 costs 80000; one medium is
// offered when the flag is false and ten when it is true.
TEST(AdvertisingRulesTest, PricesTicksAndBuying)
{
    PeopleTestHost host;
    Company company;
    company.init(&host);
    company.startMonth(0);
    company.addStore();
    company.m_fAdvertisingFactor = 0.8f;
    EXPECT_EQ(getAdvertisingPrice(company, 0), 4800);
    EXPECT_EQ(getAdvertisingPrice(company, 9), 80000);
    EXPECT_EQ(countOfferedMedia(company, false), 1u);
    EXPECT_EQ(countOfferedMedia(company, true), 10u);

    // Two running open ticked; a third is refused until one is unticked.
    company.m_qwCash = 100000;
    company.m_dwAdvertisingBits = 0x3;
    company.m_aqwAdvertisingTime[1] = 77;
    // Bits 0x3 tick media 0 and 1, so the count starts at 2; ticking a third (medium 4) is
    // refused, and the bits stay 0x3 until medium 0 is unticked, after which medium 4 fits and the
    // bits are 0x12.
    AdvertisingTicks ticks = startTicks(company.m_dwAdvertisingBits);
    EXPECT_EQ(ticks.nCount, 2);
    EXPECT_FALSE(tickMedium(ticks, 4, true));
    EXPECT_EQ(ticks.nBits, 0x3u);
    EXPECT_TRUE(tickMedium(ticks, 0, false));
    EXPECT_TRUE(tickMedium(ticks, 4, true));
    EXPECT_EQ(ticks.nBits, 0x12u);
    // Medium 1 runs on without a new charge; 0 stops without refund; 4 is charged.
    EXPECT_EQ(buyAdvertising(company, ticks.nBits, 5000), 0);
    EXPECT_EQ(company.m_qwDebt, 24000u);
    EXPECT_EQ(company.m_pHistory->getCurrent()->getAdvertisingCost(), 24000u);
    EXPECT_EQ(company.m_dwAdvertisingBits, 0x12u);
    EXPECT_EQ(company.m_aqwAdvertisingTime[4], 5000u);
    EXPECT_EQ(company.m_aqwAdvertisingTime[1], 77u);
    company.m_qwCash = 28000;
    // Adding medium 0 (4800) raises the debt to 28800, which is above the cash of 28000, so the
    // call returns the debt warning clip.
    EXPECT_EQ(buyAdvertising(company, 0x13, 6000), CLIP_ADVERTISING_DEBT_WARNING) << "the debt passes the cash";
    EXPECT_EQ(company.m_qwDebt, 28800u);

    std::uint32_t nVisits = 0;
    std::vector<std::int32_t> clips;
    // Each call returns the next clip from 280 to 284 and then 0; after eight calls the visit
    // counter stands at 6.
    for (int i = 0; i < 8; ++i) {
        clips.push_back(countAdvertisingVisit(nVisits));
    }
    EXPECT_EQ(clips, (std::vector<std::int32_t>{280, 281, 282, 283, 284, 0, 0, 0}));
    EXPECT_EQ(nVisits, 6u);
}

// repayLoan moves the amount from the loan into the debt, capped at the loan (90000 against 50000
// moves only 50000); a zero or negative amount, or a negative loan, changes nothing, and cash is
// never touched.
TEST(LoanRulesTest, RepayingMovesTheLoanIntoTheDebt)
{
    struct Case
    {
        std::int32_t nLoan;
        std::int32_t nAmount;
        std::int32_t nLoanAfter;
        std::uint64_t nDebtAfter;
    };
    const Case cases[] = {
        {50000, 0, 50000, 100}, {50000, 20000, 30000, 20100}, {50000, 50000, 0, 50100},
        {50000, 90000, 0, 50100}, {50000, -5, 50000, 100}, {-10, 5, -10, 100},
    };
    for (const Case& c : cases) {
        Company company;
        company.m_nLoan = c.nLoan;
        company.m_qwDebt = 100;
        company.m_qwCash = 7;
        repayLoan(company, c.nAmount);
        EXPECT_EQ(company.m_nLoan, c.nLoanAfter) << c.nLoan << " less " << c.nAmount;
        EXPECT_EQ(company.m_qwDebt, c.nDebtAfter) << c.nLoan << " less " << c.nAmount;
        EXPECT_EQ(company.m_qwCash, 7u);
    }
}

// Months run from index 2 (March) for twelve starts, so year 0 holds March to December and year 1
// holds January and February; purchase cost is 100 × (i + 1), which puts 100 in March and 1000 in
// December.
TEST(FinanceRulesTest, YearsOfSeriesAndTotals)
{
    MonthlyHistory history;
    // March of the first year to February of the second.
    for (std::uint32_t i = 0; i < 12; ++i) {
        MonthRecord* p = history.startMonth((2 + i) % 12);
        p->m_nPurchaseCost = 100 * (i + 1);
        p->m_nTurnover = 150;
        p->m_nPersonnelCost = 20;
    }
    double values[12] = {};
    values[0] = -7;
    FinanceYear year;
    ASSERT_TRUE(fillFinanceYear(history, 0, 0, values, year));
    EXPECT_EQ(year.nFirstMonth, 3);
    EXPECT_EQ(year.nLastMonth, 12);
    EXPECT_EQ(values[0], -7) << "slots before the first month keep their value";
    EXPECT_EQ(values[2], 100);
    EXPECT_EQ(values[11], 1000);
    // For the total, each month's value is turnover minus purchase cost minus personnel cost:
    // January is 150 - 1100 - 20. Year 2 has no months, so the call returns false.
    ASSERT_TRUE(fillFinanceYear(history, 1, FINANCE_TOTAL, values, year));
    EXPECT_EQ(year.nFirstMonth, 1);
    EXPECT_EQ(year.nLastMonth, 2);
    EXPECT_EQ(values[0], 150 - 1100 - 20) << "a month that lost money is negative";
    EXPECT_EQ(values[1], 150 - 1200 - 20);
    EXPECT_FALSE(fillFinanceYear(history, 2, 0, values, year));
}

// Ten candidates are always made; faces stay below the face count (below 1 when the count is 0),
// and the number of distinct faces is the face count clamped to 1-10.
TEST(StaffingRulesTest, CandidatesHaveDifferentFaces)
{
    for (std::int32_t nFaces : {30, 10, 4, 1, 0}) {
        LinkedList candidates;
        makeStaffCandidates(candidates, STAFFING_CANDIDATES, nFaces);
        ASSERT_EQ(candidates.getCount(), 10u);
        std::set<int> faces;
        forEachNode<StaffMember>(candidates, [&](StaffMember* p) {
            EXPECT_LT(p->m_nFace, std::max(nFaces, 1));
            faces.insert(p->m_nFace);
        });
        EXPECT_EQ(faces.size(), static_cast<std::size_t>(std::clamp(nFaces, 1, 10))) << nFaces << " faces";
        candidates.deleteAll();
    }
}

// A plan is ten cards, with -1 for empty. It is complete only when card 0 (the manager) is filled
// and each group of cards 1-3, 4-6 and 7-9 holds at least one candidate; "night shift empty" fails
// because cards 7-9 are all -1.
TEST(StaffingRulesTest, PlanCompleteness)
{
    struct Case
    {
        const char* pszWhat;
        std::int8_t plan[STAFFING_CARDS];
        bool bComplete;
    };
    const Case cases[] = {
        {"empty", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        {"only a manager", {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
        {"night shift empty", {0, 1, -1, -1, -1, 2, -1, -1, -1, -1}, false},
        {"one in each", {0, -1, 1, -1, -1, -1, 2, 3, -1, -1}, true},
        {"no manager", {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isStaffingPlanComplete(c.plan), c.bComplete) << c.pszWhat;
    }
}

// Candidate 9 becomes the manager and cards 1-3, 4-6 and 7-9 fill shifts 0, 1 and 2; hired members
// are new objects, so the candidate list keeps its nodes and is deleted at the end.
TEST(StaffingRulesTest, HiringFillsTheNewStore)
{
    PeopleTestHost host;
    Company company;
    company.init(&host);
    company.m_nCompanyType = 2;
    company.m_qwCash = 5000;
    Store* pStore = company.addStore();
    furnishTestStore(*pStore, host);
    LinkedList candidates;
    makeStaffCandidates(candidates, STAFFING_CANDIDATES, 30);
    const std::int8_t plan[STAFFING_CARDS] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const GameDate today(3, 4, 5, 6, 0);
    ASSERT_TRUE(hireStaffingPlan(*pStore, candidates, plan, company.m_nCompanyType, today));
    const auto* pCandidate = static_cast<StaffMember*>(candidates.getNodeAt(9));
    ASSERT_NE(pStore->m_pManager, nullptr);
    EXPECT_NE(pStore->m_pManager, pCandidate) << "a new member takes over the candidate";
    // The manager is paid the candidate's salary plus 2000; the work look is 46 + 2 × company type
    // (2) - kind, and the shift staff use 58 + 4 - kind in the same way.
    EXPECT_EQ(pStore->m_pManager->m_nSalary, pCandidate->m_nSalary + 2000);
    EXPECT_EQ(pStore->m_pManager->m_nProposedSalary, pCandidate->m_nSalary + 2000);
    EXPECT_EQ(pStore->m_pManager->m_nRole, 0);
    EXPECT_EQ(pStore->m_pManager->m_nWorkLook, 46u + 4 - pCandidate->m_nKind);
    EXPECT_EQ(pStore->m_pManager->m_HireDate, today);
    EXPECT_TRUE(pStore->m_pManager->hasMover());
    for (std::uint32_t s = 0; s < 3; ++s) {
        ASSERT_EQ(pStore->m_apShiftStaff[s]->getCount(), 3u);
        std::int32_t nCard = 1 + 3 * static_cast<std::int32_t>(s);
        forEachNode<StaffMember>(*pStore->m_apShiftStaff[s], [&](StaffMember* p) {
            const auto* pFrom = static_cast<StaffMember*>(candidates.getNodeAt(plan[nCard++]));
            EXPECT_EQ(p->m_nFace, pFrom->m_nFace);
            EXPECT_EQ(p->m_nRole, s + 1);
            EXPECT_EQ(p->m_nSalary, pFrom->m_nSalary);
            EXPECT_EQ(p->m_nProposedSalary, pFrom->m_nSalary) << "the hiring salary stays";
            EXPECT_EQ(p->m_nWorkLook, 58u + 4 - p->m_nKind);
            EXPECT_EQ(p->m_HireDate, today);
        });
    }
    EXPECT_EQ(company.m_qwCash, 5000u) << "nothing is paid at hiring";
    EXPECT_EQ(company.m_qwDebt, 0u);
    // The store now has a manager and staff, so a second plan is refused.
    EXPECT_FALSE(hireStaffingPlan(*pStore, candidates, plan, 0, today)) << "a staffed store takes no plan";
    candidates.deleteAll();
}

TEST(StaffPortraitTest, GroupsAndEntriesByKindFaceAndMood)
{
    PeopleTestHost host;
    StaffMember member;
    member.m_nFace = 7;
    struct Case
    {
        std::uint8_t nKind;
        std::uint8_t nMood;
        std::int32_t nLargeGroup;
        std::int32_t nLargeId;
        std::int32_t nSmallGroup;
    };
    // The large portrait group is 38 - kind, and its id is 21 + mood, where mood 9 gives 23 just
    // as mood 2 does; the small portrait group is 35 - kind and always uses the face (7) as its
    // id.
    for (const Case& c : {Case{0, 0, 38, 21, 35}, Case{1, 1, 37, 22, 34}, Case{2, 2, 36, 23, 33}, Case{0, 9, 38, 23, 35}}) {
        member.m_nKind = c.nKind;
        member.m_nMood = c.nMood;
        host.m_pictureLoads.clear();
        EXPECT_TRUE(member.loadPortrait(&host, nullptr));
        EXPECT_TRUE(member.loadSmallPortrait(&host, nullptr));
        const std::vector<std::pair<std::int32_t, std::int32_t>> want{{c.nLargeGroup, c.nLargeId}, {c.nSmallGroup, 7}};
        EXPECT_EQ(host.m_pictureLoads, want) << int{c.nKind} << "/" << int{c.nMood};
    }
    member.m_nKind = 3;
    EXPECT_FALSE(member.loadPortrait(&host, nullptr)) << "an unknown kind has no portrait";
}

} // namespace
