// The company record: stores, money, goods ledger and monthly accounts.
#include "simulation/company.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "simulation/goods_catalogue.h"
#include "simulation/simulation_host.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {
// Managers are paid this much more than the band of their level.
constexpr std::uint32_t MANAGER_SALARY_BONUS = 2000;

// Clamps a money amount into 32 bits and drops the fraction: 12.9 gives 12, any amount at or below
// 0 gives 0, and anything above 4294967295 gives 4294967295.
std::uint32_t truncateMoney(double fAmount)
{
    return fAmount <= 0.0 ? 0 : static_cast<std::uint32_t>(std::min(fAmount, 4294967295.0));
}

// Casts each node to Store. This holds because addStore, which load also uses, is the only code
// shown that appends to the company's store list.
template <typename Visit>
void forEachStore(const LinkedList& stores, Visit visit)
{
    for (ListNode* p = stores.getHead(); p != nullptr; p = p->getNext()) {
        visit(*static_cast<Store*>(p));
    }
}

// Every shelf of a store that can hold goods, the counter included.
template <typename Visit>
void forEachShelf(const Store& store, Visit visit)
{
    // A store with no shelf array is skipped, and so are null entries in the array. The counter is
    // visited last, after every shelf.
    for (std::uint32_t i = 0; store.m_ppShelves != nullptr && i < store.m_nShelfCount; ++i) {
        if (store.m_ppShelves[i] != nullptr) {
            visit(*store.m_ppShelves[i]);
        }
    }
    if (store.m_pCounter != nullptr) {
        visit(*store.m_pCounter);
    }
}

// Returns 2 when the salary is below the band, 1 when it is above the band, and 0 when it is
// inside it. Both bounds are inclusive: with a band of 100-200, a salary of 100 or 200 gives 0, 99
// gives 2 and 201 gives 1.
std::uint8_t salaryMood(std::uint32_t nSalary, std::uint32_t nLower, std::uint32_t nUpper)
{
    if (nSalary < nLower) {
        return 2;
    }
    return nSalary > nUpper ? 1 : 0;
}
} // namespace

Company::~Company()
{
    releaseParts();
}

// Nulls each pointer after freeing it, so the destructor and init can both call this, in any order
// and any number of times. The logo is destroyed only through the kernel; without a kernel the
// pointer is just dropped.
void Company::releaseParts()
{
    if (m_pLogo != nullptr && m_pKernel != nullptr) {
        m_pKernel->destroyPicture(m_pLogo);
    }
    m_pLogo = nullptr;
    m_pStores.deleteAll();
    delete m_pLedger;
    m_pLedger = nullptr;
    delete m_pSalesTally;
    m_pSalesTally = nullptr;
    delete m_pHirePool;
    m_pHirePool = nullptr;
    delete m_pHistory;
    m_pHistory = nullptr;
}

// Releases the old parts first, so a second init, as load does, frees the earlier ones. The sales
// tally gets one counter per catalogue entry, and none when there is no catalogue.
void Company::init(ISimulationHost* pKernel)
{
    releaseParts();
    std::fill(std::begin(m_aqwAdvertisingTime), std::end(m_aqwAdvertisingTime), 0);
    m_pKernel = pKernel;
    m_pCatalogue = pKernel != nullptr ? pKernel->getGoodsCatalogue() : nullptr;
    m_pHistory = new MonthlyHistory;
    m_pSalesTally = new GoodsSalesTally(m_pCatalogue != nullptr ? m_pCatalogue->m_nCount : 0);
    m_pLedger = new GoodsLedger(this);
    m_pHirePool = new HirePool;
    m_pLogo = pKernel != nullptr ? pKernel->createPicture() : nullptr;
}

Store* Company::addStore()
{
    auto* pStore = new Store(this);
    m_pStores.append(pStore);
    return pStore;
}

Store* Company::getStore(std::uint32_t nIndex) const
{
    if (nIndex >= m_pStores.getCount()) {
        return nullptr;
    }
    // The index was range-checked above, so this cast cannot turn a count above INT32_MAX
    // negative.
    return static_cast<Store*>(m_pStores.getNodeAt(static_cast<std::int32_t>(nIndex)));
}

// Each store adds (width * 50 - 150) * (height - 3) cells, and the sum is scaled by the storage
// factor. Example: a 5 x 8 plan gives 100 * 5 = 500 cells; two such stores at factor 1.5 give
// 1500.
std::uint64_t Company::getWarehouseCapacity() const
{
    std::uint64_t nCells = 0;
    forEachStore(m_pStores, [&](const Store& store) {
        if (store.m_pFloorPlan == nullptr) {
            return;
        }
        // A plan too small for an interior adds nothing, not a product of negatives.
        const std::int64_t nWidthPart = std::int64_t{store.m_pFloorPlan->m_nWidth} * 50 - 150;
        const std::int64_t nDepthPart = std::int64_t{store.m_pFloorPlan->m_nHeight} - 3;
        if (nWidthPart > 0 && nDepthPart > 0) {
            nCells += static_cast<std::uint64_t>(nWidthPart * nDepthPart);
        }
    });
    return static_cast<std::uint64_t>(static_cast<double>(nCells) * m_fStorageFactor);
}

std::uint32_t Company::getWarehouseStock() const
{
    std::uint32_t nTotal = 0;
    if (m_pLedger == nullptr) {
        return 0;
    }
    for (auto* p = m_pLedger->m_goodsLines.getHead(); p != nullptr; p = static_cast<GoodsLine*>(p->getNext())) {
        nTotal += p->m_nWarehouseStock;
    }
    return nTotal;
}

GoodsLine* Company::findLine(std::uint32_t nGoods) const
{
    return m_pLedger != nullptr ? m_pLedger->m_goodsLines.find(nGoods) : nullptr;
}

std::uint32_t Company::getPrice(std::uint32_t nGoods) const
{
    const GoodsLine* p = findLine(nGoods);
    return p != nullptr ? p->m_nPrice : 0;
}

std::uint32_t Company::getCataloguePrice(std::uint32_t nGoods) const
{
    return m_pCatalogue != nullptr ? m_pCatalogue->getPrice(nGoods) : 0;
}

std::uint32_t Company::hasWarehouseStock(std::uint32_t nGoods) const
{
    const GoodsLine* p = findLine(nGoods);
    return p != nullptr ? p->m_nWarehouseStock : 0;
}

std::uint32_t Company::takeFromWarehouse(std::uint32_t nGoods, std::uint32_t n)
{
    GoodsLine* p = findLine(nGoods);
    if (p == nullptr) {
        return 0;
    }
    // Takes at most what is in stock: with 7 in stock, a request for 10 takes 7 and leaves 0.
    const std::uint32_t nTaken = std::min(n, p->m_nWarehouseStock);
    p->m_nWarehouseStock -= nTaken;
    return nTaken;
}

bool Company::recordSale(std::uint32_t nGoods, std::uint32_t n)
{
    // The sale is counted in the tally even when the goods have no ledger line and no money is
    // booked.
    if (m_pSalesTally != nullptr) {
        m_pSalesTally->add(nGoods, n);
    }
    const GoodsLine* p = findLine(nGoods);
    if (p == nullptr) {
        return false;
    }
    // The sale's value is the ledger price times n, capped to 32 bits. It is added to cash and to
    // the month's turnover.
    const auto nAmount = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{p->m_nPrice} * n, 0xFFFFFFFFu));
    m_qwCash += nAmount;
    addTurnover(nAmount);
    return true;
}

bool Company::returnGoods(std::uint32_t nGoods, std::uint32_t n)
{
    if (m_pLedger == nullptr) {
        return false;
    }
    if (getWarehouseCapacity() - n == getWarehouseStock()) {
        // Refunded money is booked as the month's returns, like every other refund.
        const std::uint32_t nAmount = truncateMoney(double(getCataloguePrice(nGoods)) * n * RETURN_GOODS_SHARE);
        m_qwCash += nAmount;
        addReturnValue(nAmount);
        return true;
    }
    // Here the goods go back into warehouse stock and no money changes hands. Goods without a line
    // are not stocked, yet the call still returns true.
    GoodsLine* p = findLine(nGoods);
    if (p != nullptr) {
        p->m_nWarehouseStock += n;
    }
    return true;
}

// For each line flagged for auto restock, tops its stock up to share / 1000 of capacity. Example:
// share 250 and capacity 2000 give a target of 500; a stock of 320 gains 180 at 180 times the
// catalogue price. The total cost is multiplied by the purchase factor, booked as purchase cost
// and added to debt, not taken from cash.
void Company::autoRestock()
{
    if (m_pLedger == nullptr) {
        return;
    }
    const std::uint64_t nCap = getWarehouseCapacity();
    std::uint64_t nCost = 0;
    for (auto* p = m_pLedger->m_goodsLines.getHead(); p != nullptr; p = static_cast<GoodsLine*>(p->getNext())) {
        if (p->m_bAutoRestock == 0) {
            continue;
        }
        const std::uint64_t nTarget = std::uint64_t{p->m_wRestockShare} * nCap / 1000;
        if (p->m_nWarehouseStock >= nTarget) {
            continue;
        }
        // Recomputed for every line because earlier lines in this loop have already raised the
        // stock. Once the warehouse is full, the remaining lines are not restocked.
        const std::uint64_t nTotal = getWarehouseStock();
        if (nTotal >= nCap) {
            break;
        }
        const std::uint64_t nPrice = getCataloguePrice(p->m_nGoodsId);
        // When the whole target would overflow the warehouse, the line gets only the free space,
        // capacity minus total.
        if (nTotal + nTarget > nCap) {
            p->m_nWarehouseStock += static_cast<std::uint32_t>(nCap - nTotal);
            nCost += nPrice * (nCap - nTotal);
        } else {
            nCost += nPrice * (nTarget - p->m_nWarehouseStock);
            p->m_nWarehouseStock = static_cast<std::uint32_t>(nTarget);
        }
    }
    const std::uint32_t nAmount = truncateMoney(double(nCost) * m_fPurchaseFactor);
    addPurchaseCost(nAmount);
    m_qwDebt += nAmount;
}

// Needs at least one store. With none, the ledger is left as it is, so its lines are neither
// rebuilt nor refunded.
void Company::refreshGoodsLedger()
{
    if (m_pStores.getCount() == 0 || m_pLedger == nullptr) {
        return;
    }
    rebuildGoodsLines();
    rebuildCategoryLines();
}

// First zeroes every line's shelf quantity, then sums slot capacities per goods id over every
// shelf of every store. Goods without a line get a new one at the catalogue price. Lines whose
// goods sit on no shelf are then sold back and deleted.
void Company::rebuildGoodsLines()
{
    GoodsLines& lines = m_pLedger->m_goodsLines;
    for (auto* p = lines.getHead(); p != nullptr; p = static_cast<GoodsLine*>(p->getNext())) {
        p->m_nShelfQuantity = 0;
    }
    std::vector<GoodsLine*> onShelves;
    forEachStore(m_pStores, [&](const Store& store) {
        forEachShelf(store, [&](const Shelf& shelf) {
            // Reads no more than SHELF_SLOT_COUNT slots, whatever the shelf's count says.
            for (std::uint32_t i = 0; i < shelf.m_nSlotCount && i < SHELF_SLOT_COUNT; ++i) {
                const ShelfSlot& slot = *shelf.m_apSlots[i];
                GoodsLine* pLine = lines.find(slot.m_nGoodsId);
                if (pLine == nullptr) {
                    pLine = new GoodsLine;
                    pLine->m_nGoodsId = slot.m_nGoodsId;
                    pLine->m_nPrice = getCataloguePrice(slot.m_nGoodsId);
                    lines.m_lines.append(pLine);
                }
                pLine->m_nShelfQuantity += slot.m_nCapacity;
                onShelves.push_back(pLine);
            }
        });
    });
    for (auto* p = lines.getHead(); p != nullptr;) {
        // The next node is taken before p may be removed and deleted.
        auto* pNext = static_cast<GoodsLine*>(p->getNext());
        if (std::find(onShelves.begin(), onShelves.end(), p) == onShelves.end()) {
            // The refund is the warehouse stock times the catalogue price times the return factor.
            // It goes to cash and to the month's returns. Example: 40 units at price 100 with
            // factor 0.6 give 2400.
            const std::uint32_t nAmount =
                truncateMoney(double(getCataloguePrice(p->m_nGoodsId)) * p->m_nWarehouseStock * m_fReturnFactor);
            m_qwCash += nAmount;
            addReturnValue(nAmount);
            lines.m_lines.remove(p);
            delete p;
        }
        p = pNext;
    }
}

// Builds one line per category, in the order categories first appear among the goods lines, and
// counts the goods in each. The auto-restock flag and share are copied from the old line of the
// same category. A category not seen before keeps CategoryLine's defaults.
void Company::rebuildCategoryLines()
{
    CategoryLines& old = m_pLedger->m_categoryLines;
    LinkedList fresh;
    for (auto* p = m_pLedger->m_goodsLines.getHead(); p != nullptr; p = static_cast<GoodsLine*>(p->getNext())) {
        const std::uint32_t nCategory = m_pCatalogue != nullptr ? m_pCatalogue->getCategory(p->m_nGoodsId) : 0;
        CategoryLine* pLine = nullptr;
        // The search has no break. Each category is added to fresh only once, so at most one node
        // matches.
        for (ListNode* q = fresh.getHead(); q != nullptr; q = q->getNext()) {
            if (static_cast<CategoryLine*>(q)->m_nCategory == nCategory) {
                pLine = static_cast<CategoryLine*>(q);
            }
        }
        if (pLine == nullptr) {
            pLine = new CategoryLine;
            pLine->m_nCategory = static_cast<std::uint16_t>(nCategory);
            if (const CategoryLine* pOld = old.find(nCategory)) {
                pLine->m_bAutoRestock = pOld->m_bAutoRestock;
                pLine->m_wRestockShare = pOld->m_wRestockShare;
            }
            fresh.append(pLine);
        }
        ++pLine->m_nGoodsCount;
    }
    old.m_lines.deleteAll();
    // The nodes are moved into the ledger's list, so the local list holds none of them when it
    // goes out of scope.
    while (ListNode* p = fresh.getHead()) {
        fresh.remove(p);
        old.m_lines.append(p);
    }
}

void Company::rollSalesCounters()
{
    if (m_pSalesTally != nullptr) {
        m_pSalesTally->roll();
    }
}

// n is a 1-based rank by this month's sales. The stable sort keeps lower ids first among equal
// counts. Example: counts [5, 9, 5] sort to ids 1, 0, 2, so n = 1 gives 1 and n = 3 gives 2. A
// rank out of range returns 0, the same as goods id 0.
std::uint32_t Company::getBestSeller(std::int32_t n) const
{
    if (m_pSalesTally == nullptr || n < 1 || static_cast<std::uint32_t>(n) > m_pSalesTally->m_nCount) {
        return 0;
    }
    std::vector<std::uint32_t> ids(m_pSalesTally->m_nCount);
    std::iota(ids.begin(), ids.end(), 0u);
    const std::vector<std::uint32_t>& counts = m_pSalesTally->m_pThisMonth;
    std::stable_sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) { return counts[a] > counts[b]; });
    return ids[static_cast<std::size_t>(n - 1)];
}

void Company::expireHireCandidates(std::uint64_t nNow)
{
    if (m_pHirePool == nullptr) {
        return;
    }
    // The next node is read first because a candidate may be removed. Candidates of the special
    // kind never expire; the rest go once more than HIRE_CANDIDATE_MINUTES have passed since their
    // time.
    for (HireCandidate* p = m_pHirePool->getHead(); p != nullptr;) {
        auto* pNext = static_cast<HireCandidate*>(p->getNext());
        const bool bSpecial = p->m_pMember != nullptr && p->m_pMember->m_nKind == STAFF_KIND_SPECIAL;
        if (!bSpecial && p->m_nTime + HIRE_CANDIDATE_MINUTES < nNow) {
            m_pHirePool->removeCandidate(p, true);
        }
        p = pNext;
    }
}

void Company::expireAdvertising(std::uint64_t nNow)
{
    for (std::uint32_t i = 0; i < ADVERTISING_MEDIA; ++i) {
        // Clears medium i's bit once more than ADVERTISING_MINUTES have passed since its start.
        // The first test keeps a start time in the future from wrapping the subtraction. Example:
        // start 1000 and now 44201 give 43201, so the bit is cleared.
        if (nNow > m_aqwAdvertisingTime[i] && nNow - m_aqwAdvertisingTime[i] > ADVERTISING_MINUTES) {
            m_dwAdvertisingBits &= ~(1u << i);
        }
    }
}

std::uint64_t Company::computePersonnelCost(const GameDate& date) const
{
    std::uint64_t nTotal = 0;
    forEachStore(m_pStores, [&](const Store& store) { nTotal += store.computePersonnelCost(date); });
    return nTotal;
}

void Company::chargePersonnelCost(const GameDate& date)
{
    // The sum over all stores is capped to 32 bits, added to debt rather than taken from cash, and
    // booked as personnel cost.
    const auto nAmount = static_cast<std::uint32_t>(std::min<std::uint64_t>(computePersonnelCost(date), 0xFFFFFFFFu));
    m_qwDebt += nAmount;
    addPersonnelCost(nAmount);
}

void Company::addPurchaseCost(std::uint32_t nAmount)
{
    // Each booking function drops the amount when there is no history or getCurrent yields no
    // record.
    if (MonthRecord* p = m_pHistory != nullptr ? m_pHistory->getCurrent() : nullptr) {
        p->addPurchaseCost(nAmount);
    }
}

void Company::addReturnValue(std::uint32_t nAmount)
{
    if (MonthRecord* p = m_pHistory != nullptr ? m_pHistory->getCurrent() : nullptr) {
        p->addReturnValue(nAmount);
    }
}

void Company::addPersonnelCost(std::uint32_t nAmount)
{
    if (MonthRecord* p = m_pHistory != nullptr ? m_pHistory->getCurrent() : nullptr) {
        p->addPersonnelCost(nAmount);
    }
}

void Company::addAdvertisingCost(std::uint32_t nAmount)
{
    if (MonthRecord* p = m_pHistory != nullptr ? m_pHistory->getCurrent() : nullptr) {
        p->addAdvertisingCost(nAmount);
    }
}

void Company::addTurnover(std::uint32_t nAmount)
{
    if (MonthRecord* p = m_pHistory != nullptr ? m_pHistory->getCurrent() : nullptr) {
        p->addTurnover(nAmount);
    }
}

void Company::startMonth(std::uint32_t nMonth)
{
    if (m_pHistory != nullptr) {
        m_pHistory->startMonth(nMonth);
    }
}

// Judges each proposed salary against the band for the member's level, then makes it the paid
// salary. Managers are judged against the band raised by MANAGER_SALARY_BONUS. Example: band
// 10000-15000 becomes 12000-17000, so a manager proposed 11500 gets mood 2.
void Company::updateStaffSalaryMoods()
{
    forEachStore(m_pStores, [&](Store& store) {
        if (StaffMember* pManager = store.m_pManager) {
            pManager->m_nMood = salaryMood(pManager->m_nProposedSalary,
                                           getSalaryLowerBound(pManager->m_nLevel) + MANAGER_SALARY_BONUS,
                                           getSalaryUpperBound(pManager->m_nLevel) + MANAGER_SALARY_BONUS);
            pManager->m_nSalary = pManager->m_nProposedSalary;
        }
        // Null shift lists are skipped.
        for (LinkedList* pList : store.m_apShiftStaff) {
            for (ListNode* p = pList != nullptr ? pList->getHead() : nullptr; p != nullptr; p = p->getNext()) {
                auto* pMember = static_cast<StaffMember*>(p);
                pMember->m_nMood = salaryMood(pMember->m_nProposedSalary, getSalaryLowerBound(pMember->m_nLevel),
                                              getSalaryUpperBound(pMember->m_nLevel));
                pMember->m_nSalary = pMember->m_nProposedSalary;
            }
        }
    });
}
