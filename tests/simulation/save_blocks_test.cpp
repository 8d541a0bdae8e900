// Save blocks of companies, stores, layouts and people: the worked sizes,
// byte-exact round trips of a busy store, and damaged blocks refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "people_fixture.h"
#include "simulation/block_io.h"
#include "simulation/game_random.h"
#include "simulation/save_blocks.h"
#include "simulation/staff_member.h"

namespace {

CustomerInfo busyStreet()
{
    // The same street input is used for every step in makeBusy and for the loaded store's run.
    CustomerInfo info;
    info.m_anValues = {2000000, 5, 5, 5, 5};
    return info;
}

std::uint32_t readU32At(const std::vector<std::uint8_t>& bytes, std::size_t nOffset)
{
    // The reader is bounded to exactly four bytes at the offset.
    BlockReader r(bytes.data() + nOffset, 4);
    return r.u32();
}

void writeU32At(std::vector<std::uint8_t>& bytes, std::size_t nOffset, std::uint32_t n)
{
    // Writes the low byte first. For example, 0x15000000 puts 0x15 in the fourth byte.
    for (int i = 0; i < 4; ++i) {
        bytes[nOffset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
    }
}

class SaveBlocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the random seed and resets two globals, so each test starts from the same state
        // whatever ran before.
        gameSeedRandom(4242);
        g_nLightningCountdown = 0;
        g_fArrivalAccumulator = 0.0f;
    }

    // A company in the middle of business: customers walking with paths,
    // staff on tasks, dirt, candidates, accounts and a second, empty store.
    void makeBusy()
    {
        Company& company = *m_chain.m_pCompany;
        // Two month starts, so the accounts hold both a current month and a previous one.
        company.startMonth(9);
        company.startMonth(10);
        for (int i = 0; i < 300; ++i) {
            // The hour advances every 12 steps and runs from 8 to 19.
            m_host.m_nHour = 8 + (i / 12) % 12;
            ASSERT_TRUE(m_store.simulateStep(5, busyStreet()));
        }
        // Asserts that some customers are mid-walk, so the round trip covers people and their
        // paths.
        ASSERT_GT(m_store.m_pCustomers->getCount(), 3u);
        m_store.m_vDirtSpots.push_back(DirtSpot{6, 9, 2});
        company.m_pHirePool->addCandidates(5000, &m_host);
        company.m_pHirePool->m_qwAdvertEnd = 123456789012ull;
        // These fields get values other than their defaults, so a save or load that drops one
        // shows up as a byte difference.
        company.m_dwAdvertisingBits = 0x205;
        company.m_aqwAdvertisingTime[9] = 777;
        company.m_nNextTrainingTime = 31;
        company.m_nReputation = 64;
        company.m_nLoan = -5;
        company.m_pSalesTally->m_pThirdCounts[3] = 8;
        company.m_pLedger->m_categoryLines.getHead()->m_wRestockShare = 250;
        // The empty second store tests that a store with nothing in it round-trips too.
        company.addStore();
    }

    PeopleTestHost m_host;
    TestChain m_chain{m_host};
    // Declared after m_chain, so the reference binds to a store that already exists.
    Store& m_store = *m_chain.m_pStore;
};

} // namespace

TEST_F(SaveBlocks, WorkedSizesOfTheParts)
{
    // A company without stores writes a store count of 0 and nothing for stores.
    Company empty;
    empty.init(&m_host);
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(empty.save(block));
    EXPECT_EQ(readU32At(block, 20), 0u);  // logo length (no logo)
    EXPECT_EQ(readU32At(block, 24), 0u);  // store count
    // The length at offset 28 + 32 is 4 bytes plus 12 per catalogue entry.
    EXPECT_EQ(readU32At(block, 28 + 32), 4u + 12u * m_host.m_catalogue.m_nCount);

    // A staff member without a mover writes exactly 97 bytes.
    StaffMember candidate;
    std::vector<std::uint8_t> staff;
    saveStaffRecord(candidate, staff);
    EXPECT_EQ(staff.size(), STAFF_RECORD_SIZE);

    // A customer with 2 queued actions and a 5-cell path: mover 105, record 213.
    Customer* pCustomer = m_host.m_pool.take(m_store.makeInitRecord(3));
    PersonMover& mover = *pCustomer->m_pMover;
    mover.m_actions.clear();
    mover.m_path.clear();
    mover.pushBack(5, 5, ACTION_WALK);
    mover.pushBack(6, 5, ACTION_TAKE_GOODS);
    for (std::uint16_t x = 4; x < 9; ++x) {
        mover.m_path.push_back(GridCell{x, 8});
    }
    std::vector<std::uint8_t> moverRecord;
    saveMoverRecord(mover, moverRecord);
    EXPECT_EQ(moverRecord.size(), 105u);
    std::vector<std::uint8_t> customer;
    saveCustomerRecord(*pCustomer, customer);
    EXPECT_EQ(customer.size(), 213u);
    // The customer goes back to the pool so the fixture's pool stays balanced.
    m_host.m_pool.giveBack(pCustomer);

    // A store without customers writes a customers block of only a 0 count.
    m_store.dismissAllCustomers();
    std::vector<std::uint8_t> store;
    saveStore(m_store, store);
    std::size_t nAt = 109;
    for (int nBlock = 0; nBlock < 2; ++nBlock) {
        // Each step skips a length field and the bytes it counts, so nAt ends on the third block's
        // length.
        nAt += 4 + readU32At(store, nAt);
    }
    EXPECT_EQ(readU32At(store, nAt), 4u);
    EXPECT_EQ(readU32At(store, nAt + 4), 0u);
}

TEST_F(SaveBlocks, ABusyCompanyRoundTripsByteExact)
{
    makeBusy();
    std::vector<std::uint8_t> first;
    ASSERT_TRUE(m_chain.m_pCompany->save(first));
    Company loaded;
    ASSERT_TRUE(loaded.load(&m_host, first.data(), first.size()));
    std::vector<std::uint8_t> second;
    ASSERT_TRUE(loaded.save(second));
    // The sizes are asserted first, so std::mismatch never reads past the end of second.
    ASSERT_EQ(second.size(), first.size());
    // mismatch returns the first differing position, so nDiff equals the size only when every byte
    // matches.
    const auto nDiff = std::mismatch(first.begin(), first.end(), second.begin()).first - first.begin();
    EXPECT_EQ(nDiff, static_cast<std::ptrdiff_t>(first.size()));

    // The loaded store runs on: its people are bound to its own floor plan.
    Store& store = *loaded.getStore(0);
    EXPECT_EQ(store.m_pCustomers->getCount(), m_store.m_pCustomers->getCount());
    for (ListNode* p = store.m_pCustomers->getHead(); p != nullptr; p = p->getNext()) {
        // Every loaded customer's mover must point at the loaded store's walk grid, not at the
        // saved store's grid.
        EXPECT_EQ(static_cast<Customer*>(p)->m_pMover->m_pWalkGrid, store.m_pFloorPlan->m_pWalkGrid.data());
    }
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(store.simulateStep(5, busyStreet()));
    }
    // 200 more steps with no error logged show that the loaded store is fully usable.
    EXPECT_TRUE(m_host.m_errors.empty());
}

TEST_F(SaveBlocks, AWantedItemWhoseGoodsWereMissingKeepsItsShelfAndNoSlot)
{
    Customer* pCustomer = m_host.m_pool.take(m_store.makeInitRecord(3));
    m_store.m_pCustomers->append(pCustomer);
    pCustomer->m_nWantedCount = 2;
    pCustomer->m_apWantedShelf[0] = m_store.m_ppShelves[3];
    pCustomer->m_apWantedSlot[0] = m_store.m_ppShelves[3]->m_apSlots[0];
    pCustomer->m_apWantedShelf[1] = m_store.m_ppShelves[5];
    // The second item has a shelf but no slot, as when its goods were missing.
    pCustomer->m_apWantedSlot[1] = nullptr;
    std::vector<std::uint8_t> record;
    saveCustomerRecord(*pCustomer, record);
    // Offset 69 holds the mover's length and the mover starts at 73. The wanted entries follow it.
    const std::size_t nMover = readU32At(record, 69);
    EXPECT_EQ(readU32At(record, 73 + nMover + 5 + 1), MISSING_SLOT_NUMBER);

    Customer* pCopy = m_host.m_pool.take(m_store.makeInitRecord(3));
    ASSERT_TRUE(loadCustomerRecord(*pCopy, m_store, record.data(), record.size()));
    EXPECT_EQ(pCopy->m_apWantedShelf[0], m_store.m_ppShelves[3]);
    EXPECT_EQ(pCopy->m_apWantedSlot[0], m_store.m_ppShelves[3]->m_apSlots[0]);
    EXPECT_EQ(pCopy->m_apWantedShelf[1], m_store.m_ppShelves[5]);
    EXPECT_EQ(pCopy->m_apWantedSlot[1], nullptr);
    std::vector<std::uint8_t> again;
    saveCustomerRecord(*pCopy, again);
    // Saving the loaded copy must give the same bytes.
    EXPECT_EQ(again, record);
    m_host.m_pool.giveBack(pCopy);
}

TEST_F(SaveBlocks, DamagedRecordsAreRefusedAndChangeNothing)
{
    Customer* pCustomer = m_host.m_pool.take(m_store.makeInitRecord(3));
    pCustomer->m_nWantedCount = 1;
    pCustomer->m_apWantedShelf[0] = m_store.m_ppShelves[2];
    pCustomer->m_apWantedSlot[0] = m_store.m_ppShelves[2]->m_apSlots[1];
    pCustomer->m_pMover->m_actions.clear();
    pCustomer->m_pMover->m_path.clear();
    pCustomer->m_pMover->pushBack(6, 6, ACTION_WALK);
    pCustomer->m_pMover->m_path.push_back(GridCell{6, 7});
    std::vector<std::uint8_t> good;
    saveCustomerRecord(*pCustomer, good);
    // The wanted entries start right after the mover, so their offset depends on the mover's
    // length.
    const std::size_t nMover = readU32At(good, 69);
    const std::size_t nWanted = 73 + nMover;
    struct Damage
    {
        const char* pszWhat;
        std::size_t nOffset;
        std::uint32_t nValue;
    } const damages[] = {
        {"wanted count beyond three", 17, 4},
        {"slot number 10", nWanted + 1, 10},
        {"mover length past the record", 69, 5000},
        {"action count past the mover", 73 + 53, 1000},
        {"path cell outside the grid", 73 + 61 + 12, 0x00140000},
        {"grid width beyond 20", 73 + 1, 0x15000000},
        // A customer of a store that the pool would hand out again.
        {"the kind of a free pool object", 25, 0xFFFFFFFF},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bad = good;
        writeU32At(bad, d.nOffset, d.nValue);
        // The target is taken with kind 5 instead of 3, so a partial load would show as a changed
        // m_nKind.
        Customer* pTarget = m_host.m_pool.take(m_store.makeInitRecord(5));
        const std::int32_t nKind = pTarget->m_nKind;
        EXPECT_FALSE(loadCustomerRecord(*pTarget, m_store, bad.data(), bad.size())) << d.pszWhat;
        EXPECT_EQ(pTarget->m_nKind, nKind) << d.pszWhat;
        m_host.m_pool.giveBack(pTarget);
    }
    // A shelf index past the store's shelves.
    std::vector<std::uint8_t> bad = good;
    // The byte at the start of the first wanted entry is set to 200, far past the store's shelves.
    bad[nWanted] = 200;
    Customer* pTarget = m_host.m_pool.take(m_store.makeInitRecord(5));
    EXPECT_FALSE(loadCustomerRecord(*pTarget, m_store, bad.data(), bad.size()));
    m_host.m_pool.giveBack(pTarget);
    m_host.m_pool.giveBack(pCustomer);

    // A staff task naming slot 10, and a hire candidate with a mover.
    StaffMember* pManager = m_store.m_pManager;
    pManager->m_pTaskShelf = m_store.m_ppShelves[1];
    pManager->m_pTaskSlot = m_store.m_ppShelves[1]->m_apSlots[0];
    std::vector<std::uint8_t> staff;
    saveStaffRecord(*pManager, staff);
    std::vector<std::uint8_t> badStaff = staff;
    // The record's last four bytes hold the task's slot number.
    writeU32At(badStaff, badStaff.size() - 4, 10);
    StaffMember target;
    const std::uint8_t nAge = target.m_nAge;
    EXPECT_FALSE(loadStaffRecord(target, &m_store, badStaff.data(), badStaff.size()));
    // A record whose task names a shelf is refused when no store is given to bind it to.
    EXPECT_FALSE(loadStaffRecord(target, nullptr, staff.data(), staff.size()));
    // The two refused loads must leave the target's age untouched.
    EXPECT_EQ(target.m_nAge, nAge);
    EXPECT_TRUE(loadStaffRecord(target, &m_store, staff.data(), staff.size()));
    EXPECT_EQ(target.m_pTaskSlot, m_store.m_ppShelves[1]->m_apSlots[0]);
}

TEST_F(SaveBlocks, LayoutBlocksRefuseShelfCountsBeyondTheirArray)
{
    m_store.refreshShelfTotals();
    std::vector<std::uint8_t> layout;
    saveStoreLayout(m_store, false, layout);
    // The shelves block starts after its length: its count first.
    const std::uint32_t nShelves = readU32At(layout, 4);
    EXPECT_EQ(nShelves, m_store.m_nShelfCount);
    Store other(m_chain.m_pCompany.get());
    ASSERT_TRUE(loadStoreLayout(other, layout.data(), layout.size()));
    EXPECT_EQ(other.m_nShelfCount, m_store.m_nShelfCount);
    std::vector<std::uint8_t> again;
    saveStoreLayout(other, false, again);
    ASSERT_EQ(again.size(), layout.size());
    EXPECT_EQ(std::mismatch(layout.begin(), layout.end(), again.begin()).first - layout.begin(),
              static_cast<std::ptrdiff_t>(layout.size()));

    // Counts one past the real count, 251 and the largest u32 are all refused. The earlier good
    // load's shelf count must survive each failure.
    for (const std::uint32_t nCount : {nShelves + 1, 251u, 0xFFFFFFFFu}) {
        std::vector<std::uint8_t> bad = layout;
        writeU32At(bad, 4, nCount);
        EXPECT_FALSE(loadStoreLayout(other, bad.data(), bad.size())) << nCount;
        EXPECT_EQ(other.m_nShelfCount, m_store.m_nShelfCount);
    }
    // A saved design keeps no stock.
    std::vector<std::uint8_t> design;
    // Saving with the design flag set keeps shelves but no stock, so the loaded slot has 0 goods
    // and a low fill state.
    saveStoreLayout(m_store, true, design);
    ASSERT_TRUE(loadStoreLayout(other, design.data(), design.size()));
    EXPECT_EQ(other.m_ppShelves[4]->m_apSlots[0]->m_nQuantity, 0);
    EXPECT_EQ(other.m_ppShelves[4]->m_nFillState, FILL_LOW);
    // Slot counts beyond ten inside a shelf record.
    std::vector<std::uint8_t> bad = layout;
    // A slot count of 11 is written inside the first shelf record.
    writeU32At(bad, 8 + 4 + 180 + 4 + 12, 11);
    EXPECT_FALSE(loadStoreLayout(other, bad.data(), bad.size()));
}

TEST_F(SaveBlocks, ATruncatedCompanyBlockIsRefusedAtEveryLength)
{
    makeBusy();
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(m_chain.m_pCompany->save(block));
    const std::uint32_t nFree = m_host.m_pool.countFree();
    Company target;
    // A step of 1 tries every prefix length, from empty up to one byte short.
    const std::size_t nStep = 1;
    for (std::size_t n = 0; n < block.size(); n += nStep) {
        ASSERT_FALSE(target.load(&m_host, block.data(), n)) << n;
        // A refused load must leave no partly built store behind.
        ASSERT_EQ(target.getStoreCount(), 0u);
    }
    // Customers taken while reading went back to the pool.
    EXPECT_EQ(m_host.m_pool.countFree(), nFree);
    // One byte too many is refused as well.
    block.push_back(0);
    // Trailing bytes make the load fail, so a reader must consume the block exactly.
    EXPECT_FALSE(target.load(&m_host, block.data(), block.size()));
}

TEST_F(SaveBlocks, ASaveWithMoreGoodsKeepsOnlyTheFirstTallyEntries)
{
    Company& company = *m_chain.m_pCompany;
    company.startMonth(0);
    const std::uint32_t nCount = m_host.m_catalogue.m_nCount;
    // The last catalogue entry falls outside the smaller catalogue and is dropped on load.
    company.m_pSalesTally->m_pThisMonth[nCount - 1] = 9;
    company.m_pSalesTally->m_pLastMonth[1] = 4;
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(company.save(block));
    PeopleTestHost smaller;
    smaller.m_catalogue.m_nCount = nCount - 10;
    Company loaded;
    ASSERT_TRUE(loaded.load(&smaller, block.data(), block.size()));
    // The loaded tally takes the smaller host's catalogue count and keeps entries below it, such
    // as entry 1 with its 4.
    EXPECT_EQ(loaded.m_pSalesTally->m_nCount, nCount - 10);
    EXPECT_EQ(loaded.m_pSalesTally->m_pLastMonth[1], 4u);
}
