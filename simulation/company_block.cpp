// The company block of the save game, with the ledger, hire pool, history and
// the blocks of the company's stores nested in it.
#include <algorithm>
#include <memory>

#include "simulation/block_io.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "simulation/save_blocks.h"
#include "simulation/simulation_host.h"
#include "simulation/staff_member.h"
#include "simulation/store.h"

namespace {
// Byte sizes of each record's fields, as the writers below lay them out. Category: 2 + 4 + 1 + 2 =
// 9. Goods: 4 * 4 + 1 + 2 = 19. Month: 5 * 4 + 1 = 21. A candidate is its staff block with its
// 4-byte length, then an 8-byte time.
constexpr std::uint32_t CATEGORY_LINE_SIZE = 9;
constexpr std::uint32_t GOODS_LINE_SIZE = 19;
constexpr std::uint32_t MONTH_RECORD_SIZE = 21;
constexpr std::uint32_t CANDIDATE_RECORD_SIZE = 4 + STAFF_RECORD_SIZE + 8;

// The ledger block nests two blocks, categories then goods. Each starts with a count, and each
// record is preceded by its size. A null ledger writes two lists with a count of 0.
void writeLedger(BlockWriter& w, const GoodsLedger* pLedger)
{
    std::vector<std::uint8_t> categories;
    BlockWriter c(categories);
    c.u32(pLedger != nullptr ? pLedger->m_categoryLines.m_lines.getCount() : 0);
    for (auto* p = pLedger != nullptr ? pLedger->m_categoryLines.getHead() : nullptr; p != nullptr;
         p = static_cast<CategoryLine*>(p->getNext())) {
        c.u32(CATEGORY_LINE_SIZE);
        c.u16(p->m_nCategory);
        c.u32(p->m_nGoodsCount);
        c.u8(p->m_bAutoRestock);
        c.u16(p->m_wRestockShare);
    }
    std::vector<std::uint8_t> goods;
    BlockWriter g(goods);
    g.u32(pLedger != nullptr ? pLedger->m_goodsLines.getCount() : 0);
    for (auto* p = pLedger != nullptr ? pLedger->m_goodsLines.getHead() : nullptr; p != nullptr;
         p = static_cast<GoodsLine*>(p->getNext())) {
        g.u32(GOODS_LINE_SIZE);
        g.u32(p->m_nGoodsId);
        g.u32(p->m_nShelfQuantity);
        g.u32(p->m_nPrice);
        g.u32(p->m_nWarehouseStock);
        g.u8(p->m_bAutoRestock);
        g.u16(p->m_wRestockShare);
    }
    std::vector<std::uint8_t> ledger;
    BlockWriter l(ledger);
    l.block(categories);
    l.block(goods);
    w.block(ledger);
}

// Appends to the ledger given; load passes it freshly made empty by init. A record must be exactly
// its fields: a short or over-long record fails the read. Lines already appended stay, and load's
// refuse path drops them.
bool readLedger(BlockReader r, GoodsLedger& ledger)
{
    BlockReader categories = r.block();
    const std::uint32_t nCategories = categories.count(4 + CATEGORY_LINE_SIZE);
    for (std::uint32_t i = 0; i < nCategories && categories.ok(); ++i) {
        BlockReader record = categories.block();
        auto p = std::make_unique<CategoryLine>();
        p->m_nCategory = record.u16();
        p->m_nGoodsCount = record.u32();
        p->m_bAutoRestock = record.u8();
        p->m_wRestockShare = record.u16();
        if (!record.ok() || !record.atEnd()) {
            return false;
        }
        ledger.m_categoryLines.m_lines.append(p.release());
    }
    BlockReader goods = r.block();
    const std::uint32_t nGoods = goods.count(4 + GOODS_LINE_SIZE);
    for (std::uint32_t i = 0; i < nGoods && goods.ok(); ++i) {
        BlockReader record = goods.block();
        auto p = std::make_unique<GoodsLine>();
        p->m_nGoodsId = record.u32();
        p->m_nShelfQuantity = record.u32();
        p->m_nPrice = record.u32();
        p->m_nWarehouseStock = record.u32();
        p->m_bAutoRestock = record.u8();
        p->m_wRestockShare = record.u16();
        if (!record.ok() || !record.atEnd()) {
            return false;
        }
        ledger.m_goodsLines.m_lines.append(p.release());
    }
    // Both lists and the ledger block itself must be consumed to the last byte.
    return categories.ok() && categories.atEnd() && goods.ok() && goods.atEnd() && r.ok() && r.atEnd();
}

// Each candidate is a block holding its staff record as a nested block, then its time. A candidate
// without a member writes an empty staff block. The pool's advert end follows the list.
void writeHirePool(BlockWriter& w, const HirePool* pPool)
{
    std::vector<std::uint8_t> pool;
    BlockWriter p(pool);
    p.u32(pPool != nullptr ? pPool->getCount() : 0);
    for (HireCandidate* c = pPool != nullptr ? pPool->getHead() : nullptr; c != nullptr;
         c = static_cast<HireCandidate*>(c->getNext())) {
        std::vector<std::uint8_t> staff;
        if (c->m_pMember != nullptr) {
            saveStaffRecord(*c->m_pMember, staff);
        }
        std::vector<std::uint8_t> candidate;
        BlockWriter cw(candidate);
        cw.block(staff);
        cw.u64(c->m_nTime);
        p.block(candidate);
    }
    p.u64(pPool != nullptr ? pPool->m_qwAdvertEnd : 0);
    w.block(pool);
}

bool readHirePool(BlockReader r, HirePool& pool)
{
    const std::uint32_t nCount = r.count(4 + CANDIDATE_RECORD_SIZE);
    for (std::uint32_t i = 0; i < nCount && r.ok(); ++i) {
        BlockReader candidate = r.block();
        BlockReader staff = candidate.block();
        const std::uint64_t nTime = candidate.u64();
        if (!candidate.ok() || !candidate.atEnd()) {
            return false;
        }
        auto pMember = std::make_unique<StaffMember>();
        // The whole nested staff block is handed to loadStaffRecord, so any bytes it leaves over
        // cannot reach the next candidate.
        const std::size_t nSize = staff.remaining();
        // Candidates have no mover: a record with one is refused.
        if (!loadStaffRecord(*pMember, nullptr, staff.take(nSize), nSize)) {
            return false;
        }
        pool.append(pMember.release(), nTime);
    }
    pool.m_qwAdvertEnd = r.u64();
    return r.ok() && r.atEnd();
}

void writeHistory(BlockWriter& w, const MonthlyHistory* pHistory)
{
    std::vector<std::uint8_t> history;
    BlockWriter h(history);
    h.u32(pHistory != nullptr ? pHistory->getCount() : 0);
    for (MonthRecord* p = pHistory != nullptr ? pHistory->getFirst() : nullptr; p != nullptr; p = p->getNextRecord()) {
        h.u32(MONTH_RECORD_SIZE);
        h.u32(p->m_nPurchaseCost);
        h.u32(p->m_nReturns);
        h.u32(p->m_nPersonnelCost);
        h.u32(p->m_nAdvertisingCost);
        h.u32(p->m_nTurnover);
        h.u8(p->m_nMonth);
    }
    w.block(history);
}

// A month number must be 1-12, the range startMonth produces from month + 1. Any other value
// refuses the whole history.
bool readHistory(BlockReader r, MonthlyHistory& history)
{
    const std::uint32_t nCount = r.count(4 + MONTH_RECORD_SIZE);
    for (std::uint32_t i = 0; i < nCount && r.ok(); ++i) {
        BlockReader record = r.block();
        auto p = std::make_unique<MonthRecord>();
        p->m_nPurchaseCost = record.u32();
        p->m_nReturns = record.u32();
        p->m_nPersonnelCost = record.u32();
        p->m_nAdvertisingCost = record.u32();
        p->m_nTurnover = record.u32();
        p->m_nMonth = record.u8();
        if (!record.ok() || !record.atEnd() || p->m_nMonth < 1 || p->m_nMonth > 12) {
            return false;
        }
        history.m_records.append(p.release());
    }
    return r.ok() && r.atEnd();
}

// Writes a count, then three arrays of that many words: this month, last month and the third
// counts.
void writeTally(BlockWriter& w, const GoodsSalesTally* pTally)
{
    std::vector<std::uint8_t> tally;
    BlockWriter t(tally);
    const std::uint32_t nCount = pTally != nullptr ? pTally->m_nCount : 0;
    t.u32(nCount);
    for (const auto* pArray : {&pTally->m_pThisMonth, &pTally->m_pLastMonth, &pTally->m_pThirdCounts}) {
        for (std::uint32_t i = 0; i < nCount; ++i) {
            t.u32((*pArray)[i]);
        }
    }
    w.block(tally);
}

// 12 is the bytes each goods id takes across the three arrays. Arrays are cleared first. Saved
// entries past the current tally's size are read and dropped, and missing ones stay 0. Example:
// 120 saved and 100 current keep 100 per array and still read all 360 words, so atEnd can hold.
bool readTally(BlockReader r, GoodsSalesTally& tally)
{
    const std::uint32_t nSaved = r.count(12);
    const std::uint32_t nKept = std::min(nSaved, tally.m_nCount);
    for (auto* pArray : {&tally.m_pThisMonth, &tally.m_pLastMonth, &tally.m_pThirdCounts}) {
        std::fill(pArray->begin(), pArray->end(), 0);
        for (std::uint32_t i = 0; i < nSaved; ++i) {
            const std::uint32_t n = r.u32();
            if (i < nKept) {
                (*pArray)[i] = n;
            }
        }
    }
    return r.ok() && r.atEnd();
}
} // namespace

// Fields are written in exactly the order load reads them. The logo is a block, empty when there
// is no logo. When it cannot be written, false is returned and out keeps the bytes written so far.
bool Company::save(std::vector<std::uint8_t>& out) const
{
    BlockWriter w(out);
    w.u32(m_nCompanyType);
    w.f32(m_fPurchaseFactor);
    w.f32(m_fStorageFactor);
    w.f32(m_fAdvertisingFactor);
    w.f32(m_fReturnFactor);
    std::vector<std::uint8_t> logo;
    if (m_pLogo != nullptr && (m_pKernel == nullptr || !m_pKernel->writePictureBlock(m_pLogo, logo))) {
        return false;
    }
    w.block(logo);
    w.u32(m_pStores.getCount());
    for (ListNode* p = m_pStores.getHead(); p != nullptr; p = p->getNext()) {
        std::vector<std::uint8_t> store;
        saveStore(*static_cast<Store*>(p), store);
        w.block(store);
    }
    w.u64(m_qwCash);
    w.u64(m_qwDebt);
    w.u64(m_qwLastMonthCash);
    w.u64(m_qwLastMonthDebt);
    // A company without a tally still writes a count-0 tally block, so load finds the block it
    // expects.
    if (m_pSalesTally == nullptr) {
        GoodsSalesTally empty(0);
        writeTally(w, &empty);
    } else {
        writeTally(w, m_pSalesTally);
    }
    writeLedger(w, m_pLedger);
    writeHirePool(w, m_pHirePool);
    writeHistory(w, m_pHistory);
    w.u32(m_dwAdvertisingBits);
    for (const std::uint64_t n : m_aqwAdvertisingTime) {
        w.u64(n);
    }
    w.u32(m_nNextTrainingTime);
    w.u32(m_nReputation);
    w.i32(m_nLoan);
    return true;
}

// init first gives fresh, empty parts, so the reads below can dereference the tally, ledger, pool
// and history. refuse calls init again, dropping any stores and lines already read, which leaves
// the company empty but sound.
bool Company::load(ISimulationHost* pKernel, const std::uint8_t* pData, std::size_t nSize)
{
    init(pKernel);
    BlockReader r(pData, nSize);
    auto refuse = [&] {
        init(pKernel);
        return false;
    };
    m_nCompanyType = r.u32();
    m_fPurchaseFactor = r.f32();
    m_fStorageFactor = r.f32();
    m_fAdvertisingFactor = r.f32();
    m_fReturnFactor = r.f32();
    BlockReader logo = r.block();
    if (!r.ok()) {
        return refuse();
    }
    // Only a non-empty logo block is read into the picture init made. An empty block leaves that
    // picture as created.
    if (logo.remaining() > 0) {
        const std::size_t nLogo = logo.remaining();
        if (m_pLogo == nullptr || pKernel == nullptr || !pKernel->readPictureBlock(m_pLogo, logo.take(nLogo), nLogo)) {
            return refuse();
        }
    }
    const std::uint32_t nStores = r.count(4);
    for (std::uint32_t i = 0; i < nStores && r.ok(); ++i) {
        BlockReader store = r.block();
        const std::size_t nStore = store.remaining();
        if (!r.ok() || !loadStore(*addStore(), store.take(nStore), nStore)) {
            return refuse();
        }
    }
    m_qwCash = r.u64();
    m_qwDebt = r.u64();
    m_qwLastMonthCash = r.u64();
    m_qwLastMonthDebt = r.u64();
    // The || chain reads the four part blocks in file order and stops at the first one that fails.
    if (!r.ok() || !readTally(r.block(), *m_pSalesTally) || !readLedger(r.block(), *m_pLedger) ||
        !readHirePool(r.block(), *m_pHirePool) || !readHistory(r.block(), *m_pHistory)) {
        return refuse();
    }
    m_dwAdvertisingBits = r.u32();
    for (std::uint64_t& n : m_aqwAdvertisingTime) {
        n = r.u64();
    }
    m_nNextTrainingTime = r.u32();
    m_nReputation = r.u32();
    m_nLoan = r.i32();
    // Bytes left after the last field refuse the block, as a short read does.
    if (!r.ok() || !r.atEnd()) {
        return refuse();
    }
    return true;
}
