/*
 * Tests of CityMap on a small city built by TestCity and served from memory by MemoryCityHost:
 * loading and its failure paths, the city list, building footprints, the save block, the
 * screen-to-cell mapping and edge scrolling. Each test loads a city, changes or damages it, then
 * reads cells back through getZoneType, getBuildingKind or the building layer. Failures that stop
 * a load show up in host.m_messages, while damaged files that still load appear once in
 * host.m_damaged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "city_test_support.h"

namespace {

// Checks all four fields of one building cell and tags each failure with its coordinates, so a
// failure inside a loop names its cell; passing {} expects a default-constructed, empty cell.
void expectCell(const CityMap& map, std::int32_t x, std::int32_t y, CityBuildingCell expected)
{
    const CityBuildingCell& cell = map.m_layers.building(x, y);
    EXPECT_EQ(cell.m_nKind, expected.m_nKind) << x << "," << y;
    EXPECT_EQ(cell.m_nPart, expected.m_nPart) << x << "," << y;
    EXPECT_EQ(cell.m_nAnchorX, expected.m_nAnchorX) << x << "," << y;
    EXPECT_EQ(cell.m_nAnchorY, expected.m_nAnchorY) << x << "," << y;
}

} // namespace

TEST(CityMap, LoadReadsTheCityAndAdvancesTheBarBy50)
{
    TestCity city;
    city.road(0, 0);
    city.m_cells[city.at(2, 2)].m_lanes[1].m_nTurns = LANE_BLOCKED;
    city.m_cells[city.at(2, 2)].m_markers[0] = 42;
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    // Loading a whole city moves the host's loading bar by exactly 50.
    EXPECT_EQ(host.m_nLoading, 50);
    EXPECT_TRUE(host.m_messages.empty());
    EXPECT_EQ(map.getZoneType(0, 0), ZONE_ROAD);
    EXPECT_EQ(map.getZoneType(1, 0), ZONE_RESIDENTIAL);
    // A coordinate off the map reads as zone -1 rather than failing.
    EXPECT_EQ(map.getZoneType(-1, 0), -1);
    EXPECT_EQ(map.getBuildingKind(0, 0), -1);
    ASSERT_EQ(map.m_markers.size(), 1u);
    EXPECT_EQ(map.m_markers[0][0], 42);
    // The marker value lives in m_markers; the terrain cell keeps index 0, which points at that
    // first entry.
    EXPECT_EQ(map.m_layers.terrain(2, 2).m_nMarker, 0);
    // The view is centred on the map.
    EXPECT_EQ(map.m_view.x, (8 + 8) * 16 - 400);
    // On this 8x8 map, x = 256 - 400 = -144 and y = 128 - 300 = -172, so a centred view can start
    // at negative coordinates.
    EXPECT_EQ(map.m_view.y, (8 + 8) * 8 - 300);
}

TEST(CityMap, ACityWithoutItsRecordFailsWithItsMessage)
{
    TestCity city;
    MemoryCityHost host;
    city.install(host);
    CityMap map;
    const std::uint8_t layers[3] = {1, 1, 1};
    // City index 1 is past the one-city list, so the load fails with a single message naming that
    // index.
    EXPECT_FALSE(map.load(&host, nullptr, 8, 8, 1, layers, 0, 0, nullptr));
    ASSERT_EQ(host.m_messages.size(), 1u);
    EXPECT_NE(host.m_messages[0].find("City 1 is not in"), std::string::npos);

    // With the map bank file erased, even index 0 fails and the list reports no cities.
    host.m_files.erase(MAP_BANK_PATH);
    EXPECT_FALSE(map.load(&host, nullptr, 8, 8, 0, layers, 0, 0, nullptr));
    EXPECT_EQ(CityMap::getMapBankCount(&host), 0);

    // A save of a city index the list does not hold.
    CityRestoreRecord save;
    save.m_nWidth = 8;
    save.m_nHeight = 8;
    // A save whose city index the list lacks is refused by loadState.
    save.m_nCityIndex = 300;
    save.m_buildings.resize(64);
    const auto block = writeCitySaveBlock(save);
    // Reinstalling brings back the map bank file erased above.
    city.install(host);
    EXPECT_FALSE(map.loadState(block.data(), block.size(), &host, nullptr));
}

TEST(CityMap, MissingTablesAndCellFiles)
{
    TestCity city;
    MemoryCityHost host;
    city.install(host);
    host.m_files.erase("Data\\Map\\T.zon");
    host.m_files[BUILD_INFO_PATH].resize(10);
    CityMap map;
    const std::uint8_t layers[3] = {1, 1, 1};
    // A missing zone file is reported but does not stop the load.
    ASSERT_TRUE(map.load(&host, nullptr, 8, 8, 0, layers, 0, 0, nullptr));
    EXPECT_EQ(host.m_messages.at(0), "LoadFile()\nFile Open Error|Data\\Map\\T.zon");
    EXPECT_EQ(map.getZoneType(3, 3), ZONE_ROAD); // zone 0 until the file sets it
    // A build info file cut to 10 bytes loads as an empty table.
    EXPECT_TRUE(map.m_buildInfo.empty());

    // Building.Dat and the effect table are required: without either, load fails and the message
    // is the path followed by "|".
    for (const char* pszTable : {BUILDING_DAT_PATH, EFFECT_TABLE_PATH}) {
        // Reinstalling each round leaves only the one table erased.
        city.install(host);
        host.m_files.erase(pszTable);
        host.m_messages.clear();
        EXPECT_FALSE(map.load(&host, nullptr, 8, 8, 0, layers, 0, 0, nullptr)) << pszTable;
        EXPECT_EQ(host.m_messages.at(0), std::string(pszTable) + "|");
    }
}

// A damaged building table or zone words: the city loads as without them,
// with no message box, and the file is named once in the log.
TEST(CityMap, DamagedTablesAndZonesLoadAndNameTheFileOnce)
{
    TestCity city;
    city.road(0, 1);
    // Its four count bytes claim far more entries than the eight bytes after them can hold.
    const std::vector<std::uint8_t> hugeCount{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
    const struct
    {
        const char* pszFile;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* pszWhy;
    } cases[] = {
        {BUILD_INFO_PATH, nullptr, "cannot be opened"},
        {BUILD_INFO_PATH, [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); }, "runs past the end"},
        {BUILD_INFO_PATH, [](std::vector<std::uint8_t>& b) { b.resize(3); }, "shorter than its entry count"},
        {BUILD_INFO_PATH, [&](std::vector<std::uint8_t>& b) { b = hugeCount; }, "shorter than its entry count"},
        // The first words of the zone file: cells (0, 0) and (0, 1) hold no zone.
        {"Data\\Map\\T.zon", [](std::vector<std::uint8_t>& b) {
             b[0] = 0x34;
             b[1] = 0x12;
             b[4] = 4;
         },
         "2 cells hold no zone (the first, (0, 0), holds 4660)"},
    };
    // Each case gets a fresh host and map, so one damage never carries into the next.
    for (const auto& c : cases) {
        MemoryCityHost host;
        city.install(host);
        // A case without a damage function erases the file instead.
        if (c.damage) {
            c.damage(host.m_files[c.pszFile]);
        } else {
            host.m_files.erase(c.pszFile);
        }
        CityMap map;
        const std::uint8_t layers[3] = {1, 1, 1};
        ASSERT_TRUE(map.load(&host, nullptr, 8, 8, 0, layers, 0, 0, nullptr)) << c.pszWhy;
        EXPECT_TRUE(host.m_messages.empty()) << c.pszWhy;
        ASSERT_EQ(host.m_damaged.size(), 1u) << c.pszWhy;
        // rfind at position 0 checks that the log entry begins with the path and "|".
        EXPECT_EQ(host.m_damaged[0].rfind(std::string(c.pszFile) + "|", 0), 0u) << host.m_damaged[0];
        EXPECT_NE(host.m_damaged[0].find(c.pszWhy), std::string::npos) << host.m_damaged[0];
        const bool bTable = std::string(c.pszFile) == BUILD_INFO_PATH;
        // A damaged build info table is dropped whole; a damaged zone file leaves the table
        // intact.
        EXPECT_EQ(map.m_buildInfo.size(), bTable ? 0u : city.m_info.size()) << c.pszWhy;
        // Cells without a zone stay roads; the others keep theirs.
        EXPECT_EQ(map.getZoneType(0, 0), bTable ? ZONE_RESIDENTIAL : ZONE_ROAD) << c.pszWhy;
        // The city itself makes (0, 1) a road, so it reads as one in every case.
        EXPECT_EQ(map.getZoneType(0, 1), ZONE_ROAD) << c.pszWhy;
        EXPECT_EQ(map.getZoneType(0, 2), ZONE_RESIDENTIAL) << c.pszWhy;
    }
    // The undamaged city names no file.
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    EXPECT_TRUE(host.m_damaged.empty()) << host.m_damaged.front();
}

TEST(CityMap, CityListReadsNamesAndLevels)
{
    TestCity city;
    MemoryCityHost host;
    city.install(host);
    EXPECT_EQ(CityMap::getMapBankCount(&host), 1);
    char szName[256];
    ASSERT_TRUE(CityMap::getMapBankName(&host, 0, szName, sizeof szName));
    EXPECT_STREQ(szName, "Test City");
    // A 5-byte buffer takes "Test" and its terminator: the name is cut to fit.
    char szShort[5];
    ASSERT_TRUE(CityMap::getMapBankName(&host, 0, szShort, sizeof szShort));
    EXPECT_STREQ(szShort, "Test");
    // -5 shows whether the call really writes the level.
    std::int32_t nLevel = -5;
    ASSERT_TRUE(CityMap::getMapBankLevel(&host, 0, &nLevel));
    EXPECT_EQ(nLevel, 1);
    EXPECT_FALSE(CityMap::getMapBankLevel(&host, 1, &nLevel));
}

TEST(CityMap, SetBuildingPlacesAndRemovesWholeFootprints)
{
    TestCity city;
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    // Kind 7 is 2 wide and 3 deep.
    EXPECT_FALSE(map.setBuilding(0, 5, 7));
    for (std::int32_t x = 0; x < 8; ++x) {
        for (std::int32_t y = 0; y < 8; ++y) {
            EXPECT_EQ(map.getBuildingKind(x, y), -1);
        }
    }
    ASSERT_TRUE(map.setBuilding(1, 5, 7));
    // Front row along x ends at the anchor with parts 0 and 1, the side column runs up in y with
    // parts 2 and 3, and the two inner cells get part -1.
    expectCell(map, 0, 5, {7, 0, 1, 5});
    expectCell(map, 1, 5, {7, 1, 1, 5});
    expectCell(map, 1, 4, {7, 2, 1, 5});
    expectCell(map, 1, 3, {7, 3, 1, 5});
    expectCell(map, 0, 4, {7, -1, 1, 5});
    expectCell(map, 0, 3, {7, -1, 1, 5});
    EXPECT_EQ(map.getBuildingKind(1, 2), -1);

    ASSERT_TRUE(map.setBuilding(0, 3, -1)); // through any covered cell
    for (std::int32_t x = 0; x < 2; ++x) {
        for (std::int32_t y = 3; y < 6; ++y) {
            expectCell(map, x, y, {});
        }
    }
    // Removing where nothing stands fails.
    EXPECT_FALSE(map.setBuilding(4, 4, -1));
    // x 8 is just past an 8-wide map.
    EXPECT_FALSE(map.setBuilding(8, 0, 6));
    EXPECT_FALSE(map.setBuilding(2, 2, 99)); // a kind Building.Dat does not list
}

TEST(CityMap, BuildingFileAnchorsFillTheirFootprints)
{
    TestCity city;
    // A 3x2 building anchored at (4, 5): front row parts 0-2, side part 3,
    // and junk in the two other cells.
    city.part(2, 5, 8, 0);
    city.part(3, 5, 8, 1);
    city.part(4, 5, 8, 2);
    city.part(4, 4, 8, 3);
    city.part(2, 4, 8, 7);
    city.part(3, 4, 3, 0);
    city.part(6, 6, 99, 0); // unknown kind
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    // Loading rebuilds the whole 3x2 footprint of anchor (4, 5): the junk cells become inner cells
    // of kind 8.
    expectCell(map, 2, 5, {8, 0, 4, 5});
    expectCell(map, 3, 5, {8, 1, 4, 5});
    expectCell(map, 4, 5, {8, 2, 4, 5});
    expectCell(map, 4, 4, {8, 3, 4, 5});
    expectCell(map, 2, 4, {8, -1, 4, 5});
    expectCell(map, 3, 4, {8, -1, 4, 5});
    // The cell of the unknown kind stays empty.
    expectCell(map, 6, 6, {});
}

TEST(CityMap, SaveStateRestoresBuildingsViewAndLayers)
{
    TestCity city;
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    map.setBuilding(5, 5, 8);
    map.m_view = {12, -30};
    map.setLayerVisible(0, false);
    std::uint8_t* pBlock = nullptr;
    std::uint32_t nSize = 0;
    map.saveState(pBlock, nSize);
    // 23 header bytes and 8 bytes for each of the 64 cells give 535.
    EXPECT_EQ(nSize, 23u + 64u * 8u);

    CityMap loaded;
    ASSERT_TRUE(loaded.loadState(pBlock, nSize, &host, nullptr));
    EXPECT_EQ(loaded.m_layers.m_buildings.size(), 64u);
    expectCell(loaded, 3, 4, {8, -1, 5, 5});
    expectCell(loaded, 5, 5, {8, 2, 5, 5});
    EXPECT_EQ(loaded.m_view, (CityPoint{12, -30}));
    EXPECT_EQ(loaded.m_bLayer[0], 0);

    // A saved cell of an unknown kind is left empty.
    pBlock[23 + 8 * 9] = 200;
    CityMap damaged;
    ASSERT_TRUE(damaged.loadState(pBlock, nSize, &host, nullptr));
    EXPECT_EQ(damaged.getBuildingKind(1, 1), -1);
    delete[] pBlock;
}

TEST(CityMap, ScreenToCellFindsTheCellOfEveryDiamond)
{
    TestCity city(50, 50);
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    map.m_view = {1200, 0};
    // With the view at x 1200, cell (0, 0) lies at screen (400, 16) and one step to (1, 1) moves
    // 32 pixels down.
    EXPECT_EQ(map.screenToCell(400, 16), (CityPoint{0, 0}));
    EXPECT_EQ(map.screenToCell(400, 48), (CityPoint{1, 1}));

    // The centre and points near each corner of every diamond, from several views.
    for (CityPoint view : {CityPoint{0, -50}, CityPoint{1200, 0}, CityPoint{2400, 1000}}) {
        map.m_view = view;
        for (std::int32_t x = 0; x < 50; ++x) {
            for (std::int32_t y = 0; y < 50; ++y) {
                const CityPoint anchor = map.cellAnchor(x, y);
                const std::int32_t cx = anchor.x - view.x;
                const std::int32_t cy = anchor.y - 16 - view.y;
                for (auto [dx, dy] : {std::pair{0, 0}, {-28, 0}, {27, 0}, {0, -13}, {0, 13}, {10, 5}}) {
                    // ASSERT stops at the first wrong cell instead of letting up to 45,000 checks
                    // fail.
                    ASSERT_EQ(map.screenToCell(cx + dx, cy + dy),
                              (CityPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}))
                        << x << "," << y << " +" << dx << "," << dy;
                }
            }
        }
    }
}

TEST(CityMap, EdgeScrollMovesAndStopsAtTheLimits)
{
    TestCity city(50, 50);
    MemoryCityHost host;
    CityMap map;
    ASSERT_TRUE(city.load(host, map));
    map.m_view = {100, 300};
    map.trackPoint(0, {0, 300});
    map.edgeScroll();
    // Each edgeScroll at the left edge moves 40 pixels: 100 gives 60, then 20, then clamps at 0.
    EXPECT_EQ(map.m_view, (CityPoint{60, 300}));
    map.edgeScroll();
    map.edgeScroll();
    EXPECT_EQ(map.m_view, (CityPoint{0, 300}));
    map.trackPoint(0, {799, 599});
    map.m_view = {2395, 995};
    map.edgeScroll();
    // 2400 and 1000 are the view's limits on a 50x50 map, so a 5-pixel scroll right and down stops
    // there.
    EXPECT_EQ(map.m_view, (CityPoint{2400, 1000}));
    map.trackPoint(0, {400, 300}); // away from the edges: no scroll
    map.edgeScroll();
    EXPECT_EQ(map.m_view, (CityPoint{2400, 1000}));
}
