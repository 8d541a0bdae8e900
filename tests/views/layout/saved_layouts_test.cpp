// Saved designs through the real bank and data handle components: the count
// file and sub-bank 30 never disagree about what the load list shows.
#include <gtest/gtest.h>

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
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(designs.readDesign(3, bytes));
    std::int32_t nClip = 0;
    ASSERT_EQ(designs.saveDesign(*m_pStore, nClip), LayoutSaveStatus::Saved);
    // The count goes on from what it said; the list still shows only entry 0.
    EXPECT_EQ(contentBytes(path("count.stm")), (std::vector<std::uint8_t>{10, 0, 0, 0}));
    EXPECT_EQ(designs.countDesigns(), 1u);
    EXPECT_TRUE(designs.readDesign(0, bytes));
}

} // namespace
