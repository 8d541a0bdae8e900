// Saved designs through the real bank and data handle components: the count
// file and sub-bank 30 never disagree about what the load list shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "IDBBank.h"
#include "bank_files.h"
#include "people_fixture.h"
#include "platform/big5.h"
#include "platform/failure.h"
#include "simulation/layout_editing.h"
#include "simulation/save_blocks.h"
#include "simulation/store_layout.h"
#include "temp_folder.h"
#include "views/store/layout_design_panels.h"
#include "views/store/saved_layouts.h"

namespace {

void writeBytes(const std::string& sPath, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(sPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SavedLayoutsTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // An empty bank as the sample data makes it.
        writeBytes(path("Bank30.db"), {'R', 'Q', '5', 'I', 1, 0, 0, 0, 0, 0, 0, 0});
        writeBytes(path("Bank30.dbt"), {'R', 'Q', '5', 'D', 1, 0, 0, 0});
        m_pBank = openBankFiles(path("Bank30.dbt"), path("Bank30.db"));
        ASSERT_NE(m_pBank, nullptr);
        for (std::uint16_t i = 1; i < m_host.m_fixtures.m_nShelfCount; ++i) {
            m_host.m_fixtures.m_pValues[i] = 40;
            for (std::uint32_t f = 0; f < 4; ++f)
                m_host.m_fixtures.m_apFootprintCodes[3 * f][i] = 1;
        }
        m_company.init(&m_host);
        m_company.m_qwCash = 1000000;
        m_pStore = m_company.addStore();
        createDefaultFloorPlan(*m_pStore);
    }
    void TearDown() override
    {
        if (m_pBank != nullptr)
            m_pBank->Release();
        TempFolderTest::TearDown();
    }

    void furnish()
    {
        placeWallPiece(*m_pStore, LayoutCell{9, 3}, WALL_TOOL_DOOR, true);
        placeFixture(*m_pStore, LayoutCell{12, 12}, 2, FIXTURE_COUNTER, true);
        placeFixture(*m_pStore, LayoutCell{14, 5}, 2, FIXTURE_STOCK_POINT, true);
        placeFixture(*m_pStore, LayoutCell{8, 8}, 2, 1, true);
    }

    std::int32_t bankEntries() const
    {
        std::int32_t n = -1;
        m_pBank->GetEntryCount(&n);
        return n;
    }

    PeopleTestHost m_host;
    Company m_company;
    Store* m_pStore = nullptr;
    IDBBank* m_pBank = nullptr;
};

TEST_F(SavedLayoutsTest, CountFileReadsZeroWhenMissingAndRoundTrips)
{
    std::uint32_t n = 7;
    EXPECT_FALSE(readLayoutCount(n, path("count.stm")));
    EXPECT_EQ(n, 0u);
    ASSERT_TRUE(writeLayoutCount(0x01020304, path("count.stm")));
    EXPECT_EQ(contentBytes(path("count.stm")), (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_TRUE(readLayoutCount(n, path("count.stm")));
    EXPECT_EQ(n, 0x01020304u);
    writeText(path("short.stm"), "ab");
    EXPECT_FALSE(readLayoutCount(n, path("short.stm")));
    EXPECT_EQ(n, 0u);
}

TEST_F(SavedLayoutsTest, TwoSavesListTwoDesignsThatLoadBack)
{
    SavedLayouts designs(m_pBank, path("count.stm"));
    EXPECT_EQ(designs.countDesigns(), 0u);
    std::int32_t nClip = 0;
    EXPECT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::MissingPart);
    EXPECT_EQ(nClip, VOICE_NO_DOOR);
    EXPECT_EQ(bankEntries(), 0);
    furnish();
    ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    placeFixture(*m_pStore, LayoutCell{10, 8}, 2, 1, true);
    ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    EXPECT_EQ(designs.countDesigns(), 2u);
    EXPECT_EQ(SavedLayouts::designName(1), big5Text("裝潢配置 1"));

    std::vector<std::uint8_t> expected;
    saveStoreLayout(*m_pStore, true, expected);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(designs.readDesign(1, bytes));
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(designs.readDesign(2, bytes));

    // The first design into a bigger store: it takes the design's size.
    ASSERT_TRUE(designs.readDesign(0, bytes));
    Store* pOther = m_company.addStore();
    createDefaultFloorPlan(*pOther);
    pOther->m_pFloorPlan->m_nWidth = 20;
    pOther->m_pFloorPlan->m_nHeight = 18;
    ASSERT_EQ(applySavedDesign(*pOther, bytes.data(), bytes.size()), DesignStatus::Applied);
    EXPECT_EQ(pOther->getWidth(), 16u);
    EXPECT_EQ(pOther->m_nShelfCount, 2u);
    EXPECT_EQ(findMissingLayoutPart(*pOther), 0);
}

TEST_F(SavedLayoutsTest, ACountThatCannotBeWrittenStillStoresTheEntryButKeepsTheCount)
{
    furnish();
    SavedLayouts designs(m_pBank, path("count.stm"));
    std::int32_t nClip = 0;
    ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    // The count file cannot be opened: the bank still takes the entry.
    platformSetFailures(("CreateFileA:" + path("count.stm")).c_str());
    EXPECT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Uncounted);
    platformSetFailures("");
    EXPECT_EQ(bankEntries(), 2);
    EXPECT_EQ(contentBytes(path("count.stm")), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(designs.countDesigns(), 1u);
    // The next save counts on from the count, not from the entries.
    ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    EXPECT_EQ(bankEntries(), 3);
    EXPECT_EQ(contentBytes(path("count.stm")), (std::vector<std::uint8_t>{2, 0, 0, 0}));
    EXPECT_EQ(designs.countDesigns(), 2u);
}

TEST_F(SavedLayoutsTest, ACountBeyondTheBankListsOnlyWhatTheBankHolds)
{
    furnish();
    writeBytes(path("count.stm"), {9, 0, 0, 0});
    SavedLayouts designs(m_pBank, path("count.stm"));
    EXPECT_EQ(designs.countDesigns(), 0u);
    EXPECT_EQ(designs.countLostDesigns(), 9u);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(designs.readDesign(3, bytes));
    std::int32_t nClip = 0;
    ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    // The count goes on from what it said; the list still shows only entry 0.
    EXPECT_EQ(contentBytes(path("count.stm")), (std::vector<std::uint8_t>{10, 0, 0, 0}));
    EXPECT_EQ(designs.countDesigns(), 1u);
    EXPECT_EQ(designs.countLostDesigns(), 9u);
    EXPECT_TRUE(designs.readDesign(0, bytes));
}

// Damaged designs are found, never read past their end or sized by a count
// they hold: a design claiming a huge fixture count, a data file cut inside
// a design, an index claiming a huge entry count. Opening one changes
// nothing in the store.
TEST_F(SavedLayoutsTest, DamagedDesignsAreRefusedAndChangeNothing)
{
    furnish();
    std::int32_t nClip = 0;
    {
        SavedLayouts designs(m_pBank, path("count.stm"));
        ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
        ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    }
    std::vector<std::uint8_t> hugeCount{0xF0, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF};
    const DBBuffer entry{hugeCount.data(), std::int32_t(hugeCount.size())};
    ASSERT_EQ(m_pBank->AddEntry(&entry, nullptr, -1), K_OK);
    ASSERT_TRUE(writeLayoutCount(3, path("count.stm")));
    std::int32_t nFirstSize = 0;
    ASSERT_EQ(m_pBank->GetSize(0, &nFirstSize, -1), K_OK);

    Store* pOther = m_company.addStore();
    createDefaultFloorPlan(*pOther);
    const std::uint64_t nCash = m_company.m_qwCash;
    const auto expectOpened = [&](const SavedLayouts& designs, std::uint32_t nDesign, DesignPanelResult expected) {
        LoadLayoutPanel panel;
        panel.m_bOpen = 1;
        panel.m_nSelected = nDesign;
        EXPECT_EQ(handleLoadPanelClick(panel, designs, *pOther, [] { return true; }, nClip), expected) << nDesign;
    };
    {
        SavedLayouts designs(m_pBank, path("count.stm"));
        EXPECT_EQ(designs.countDesigns(), 3u);
        expectOpened(designs, 2, DesignPanelResult::Damaged);
    }
    m_pBank->Release();
    // Cut one byte into the second design: the second and third are gone.
    std::filesystem::resize_file(path("Bank30.dbt"), std::uintmax_t(8 + nFirstSize + 1));
    m_pBank = openBankFiles(path("Bank30.dbt"), path("Bank30.db"));
    ASSERT_NE(m_pBank, nullptr);
    {
        SavedLayouts designs(m_pBank, path("count.stm"));
        EXPECT_EQ(designs.countDesigns(), 3u);
        EXPECT_EQ(designs.countLostDesigns(), 0u);
        std::vector<std::uint8_t> bytes;
        EXPECT_FALSE(designs.readDesign(1, bytes));
        expectOpened(designs, 1, DesignPanelResult::Damaged);
    }
    EXPECT_EQ(m_company.m_qwCash, nCash);
    EXPECT_EQ(pOther->m_nShelfCount, 1u);
    EXPECT_EQ(pOther->m_pCounter, nullptr);
    // The first design still loads.
    {
        SavedLayouts designs(m_pBank, path("count.stm"));
        expectOpened(designs, 0, DesignPanelResult::Done);
        EXPECT_NE(pOther->m_pCounter, nullptr);
    }
    m_pBank->Release();
    m_pBank = nullptr;
    // An index claiming more entries than it can hold: the bank is refused,
    // and the counted designs are lost.
    writeBytes(path("Bank30.db"), {'R', 'Q', '5', 'I', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 8, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(openBankFiles(path("Bank30.dbt"), path("Bank30.db")), nullptr);
    SavedLayouts designs(nullptr, path("count.stm"));
    EXPECT_EQ(designs.countDesigns(), 0u);
    EXPECT_EQ(designs.countLostDesigns(), 3u);
}

} // namespace
