/*
 * Checks the city file readers against bytes produced by the matching writers. shortenedCases
 * pairs each format's good file with a lambda that parses it at a 3 x 2 map size, and the first
 * test requires each reader to accept the whole file and refuse every strict prefix. The other
 * tests write and re-read the files to check that fields survive, and that bad content fails in
 * the right scope: a map bank refuses only the bad record, while size mismatches and empty
 * footprints refuse the whole file. sError is reused across calls within a test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "city_test_support.h"

namespace {

// Every reader refuses every shortened form of a good file.
struct ShortenedCase
{
    // Name printed with each failure, so a cut can be traced to its format.
    const char* pszName;
    std::vector<std::uint8_t> good;
    // Wraps each reader with its own outputs and dimensions so all the formats share one
    // signature.
    std::function<bool(const std::vector<std::uint8_t>&)> parse;
};

// The BuildInfo entry gets non-empty growth, decline and further lists so that some cuts fall
// inside those variable-length parts. The save block holds 6 buildings, matching 3 x 2.
std::vector<ShortenedCase> shortenedCases()
{
    TestCity city(3, 2);
    city.m_info[7].m_growth[1] = {8, 9};
    city.m_info[7].m_decline[2] = {-1};
    city.m_info[7].m_further = {5};
    MapBankRecord record;
    record.m_name = {'A', 0};
    record.m_sMapFile = "m";
    CityRestoreRecord save;
    save.m_nWidth = 3;
    save.m_nHeight = 2;
    save.m_buildings.resize(6);
    // The map bank has two records so some cuts end between records.
    return {
        {"MapBank", writeMapBank({record, record}),
         [](const auto& f) {
             std::string sError;
             std::vector<MapBankRecord> r;
             return parseMapBank(f, r, sError);
         }},
        {"map file", writeMapFile(city.m_cells),
         [](const auto& f) {
             std::string sError;
             std::vector<CityMapFileCell> c;
             return parseMapFile(f, 3, 2, c, sError);
         }},
        {"zone file", writeCellPairs(city.m_zones, city.m_zones),
         [](const auto& f) {
             std::string sError;
             std::vector<std::int16_t> a, b;
             return parseCellPairs(f, 3, 2, a, b, sError);
         }},
        {"Building.Dat", writeBuildingDat(city.m_footprints),
         [](const auto& f) {
             std::string sError;
             std::vector<BuildingFootprint> p;
             return parseBuildingDat(f, p, sError);
         }},
        {"BuildInfo", writeBuildInfo(city.m_info),
         [](const auto& f) {
             std::string sError;
             std::vector<BuildInfo> e;
             return parseBuildInfo(f, e, sError);
         }},
        {"Effect", writeEffectTable(city.m_effects),
         [](const auto& f) {
             std::string sError;
             std::vector<CityEffect> e;
             return parseEffectTable(f, e, sError);
         }},
        {"save block", writeCitySaveBlock(save),
         [](const auto& f) {
             std::string sError;
             CityRestoreRecord r;
             return parseCitySaveBlock(f.data(), f.size(), r, sError);
         }},
    };
}

} // namespace

TEST(CityFiles, EveryReaderTakesItsFileAndRefusesEveryShortenedForm)
{
    for (const ShortenedCase& c : shortenedCases()) {
        EXPECT_TRUE(c.parse(c.good)) << c.pszName;
        // n runs from 0 to size - 1, so the empty file and every strict prefix are tried, but
        // never the whole file.
        for (std::size_t n = 0; n < c.good.size(); ++n) {
            const std::vector<std::uint8_t> cut(c.good.begin(), c.good.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(c.parse(cut)) << c.pszName << " cut to " << n;
        }
    }
}

TEST(CityFiles, RoundTripsKeepEveryField)
{
    TestCity city(3, 2);
    // Cell 4 gets values other than the defaults, so a field that the writer or reader drops shows
    // up as a mismatch.
    city.m_cells[4].m_nPicture = 7;
    city.m_cells[4].m_markers[2] = 9;
    city.m_cells[4].m_lanes[3] = {0x12, 0x35};
    std::vector<CityMapFileCell> cells;
    std::string sError;
    ASSERT_TRUE(parseMapFile(writeMapFile(city.m_cells), 3, 2, cells, sError));
    EXPECT_EQ(cells[4].m_nPicture, 7);
    EXPECT_EQ(cells[4].m_markers[2], 9);
    EXPECT_EQ(cells[4].m_lanes[3].m_nTurns, 0x12);
    EXPECT_EQ(cells[4].m_lanes[3].m_nArrivals, 0x35);

    city.m_info[8].m_growth[2] = {9, 10};
    city.m_info[8].m_decline[0] = {-1, 6};
    std::vector<BuildInfo> info;
    ASSERT_TRUE(parseBuildInfo(writeBuildInfo(city.m_info), info, sError));
    ASSERT_EQ(info.size(), city.m_info.size());
    EXPECT_EQ(info[8].m_sName, "kind8");
    EXPECT_EQ(info[8].m_growth[2], (std::vector<std::int32_t>{9, 10}));
    EXPECT_EQ(info[8].m_decline[0], (std::vector<std::int32_t>{-1, 6}));
    EXPECT_EQ(info[9].m_nScore, -5);
    EXPECT_EQ(info[10].m_nBuildable, 255);

    CityRestoreRecord save;
    save.m_nWidth = 50;
    save.m_nHeight = 50;
    save.m_nCityIndex = 3;
    save.m_nViewX = -7;
    save.m_bLayer[2] = 2;
    save.m_buildings.assign(2500, CityBuildingCell{});
    save.m_buildings[77] = {7, 1, 3, 4};
    const std::vector<std::uint8_t> block = writeCitySaveBlock(save);
    // The length is fixed by the 50 x 50 map, so any change in the block layout fails here.
    EXPECT_EQ(block.size(), 20023u);
    CityRestoreRecord back;
    ASSERT_TRUE(parseCitySaveBlock(block.data(), block.size(), back, sError));
    EXPECT_EQ(back.m_nCityIndex, 3u);
    EXPECT_EQ(back.m_nViewX, -7);
    EXPECT_EQ(back.m_bLayer[2], 2);
    EXPECT_EQ(back.m_buildings[77].m_nAnchorY, 4);
}

TEST(CityFiles, BadContentIsAClearError)
{
    std::string sError;
    // A name without its zero or over 256 bytes: that record alone is
    // refused; the cities after it keep their places and files.
    MapBankRecord record;
    record.m_name = {'A', 0};
    record.m_sMapFile = "a.map";
    std::vector<MapBankRecord> records;
    for (const std::vector<std::uint8_t>& badName : {std::vector<std::uint8_t>{'A', 'B'}, std::vector<std::uint8_t>(300, 'x'),
                                                     std::vector<std::uint8_t>{}}) {
        MapBankRecord bad = record;
        bad.m_name = badName;
        MapBankRecord after = record;
        after.m_sMapFile = "c.map";
        sError.clear();
        // The parse still succeeds with a bad record: all three records come back, and only the
        // bad one is flagged.
        ASSERT_TRUE(parseMapBank(writeMapBank({record, bad, after}), records, sError)) << badName.size();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_FALSE(records[0].m_bRefused);
        EXPECT_TRUE(records[1].m_bRefused) << badName.size();
        EXPECT_FALSE(records[2].m_bRefused);
        EXPECT_EQ(records[2].m_sMapFile, "c.map");
        // The error names the zero-based index of the bad record.
        EXPECT_NE(sError.find("record 1"), std::string::npos) << sError;
    }
    // A block longer than the file refuses the bank.
    std::vector<std::uint8_t> cut = writeMapBank({record});
    // Dropping the last byte leaves the final block claiming more bytes than the file holds.
    cut.pop_back();
    EXPECT_FALSE(parseMapBank(cut, records, sError));
    // Only the low byte of the count is used.
    std::vector<std::uint8_t> bank = writeMapBank({record});
    // With byte 0 holding 1 for the single record, setting byte 1 makes the stored count 1 + 256 =
    // 257. Only one record is read, so the reader uses byte 0 alone.
    bank[1] = 1; // count 257
    ASSERT_TRUE(parseMapBank(bank, records, sError));
    EXPECT_EQ(records.size(), 1u);

    // A per-cell file of another map size, and a save block whose size disagrees with its header.
    TestCity city(3, 2);
    std::vector<CityMapFileCell> cells;
    // A 2 x 4 map expects 8 cells, but the file holds 6.
    EXPECT_FALSE(parseMapFile(writeMapFile(city.m_cells), 2, 3 + 1, cells, sError));
    CityRestoreRecord save;
    save.m_nWidth = 3;
    save.m_nHeight = 2;
    save.m_buildings.resize(6);
    std::vector<std::uint8_t> block = writeCitySaveBlock(save);
    // Rewriting a header byte makes the header disagree with the block's actual length.
    block[0] = 4;
    CityRestoreRecord back;
    EXPECT_FALSE(parseCitySaveBlock(block.data(), block.size(), back, sError));
    EXPECT_FALSE(parseCitySaveBlock(nullptr, 100, back, sError));

    // An empty footprint.
    std::vector<BuildingFootprint> footprints;
    // The zero width in the second footprint refuses the whole file, unlike a bad map bank record.
    EXPECT_FALSE(parseBuildingDat(writeBuildingDat({{1, 1}, {0, 2}}), footprints, sError));
}

TEST(CityFiles, EffectNamesAndOverlongSequences)
{
    std::vector<CityEffect> effects(3);
    effects[0].m_sName = "Rain.tyf";
    effects[1].m_sName = "Long.tyf";
    // With 21 keys the sequence is overlong; the middle effect is there to check that the last
    // effect keeps its place.
    effects[1].m_keys.assign(21, 30);
    effects[2].m_sName = "Last.tyf";
    effects[2].m_keys = {30};
    std::vector<CityEffect> read;
    std::string sError;
    ASSERT_TRUE(parseEffectTable(writeEffectTable(effects), read, sError));
    EXPECT_TRUE(read[0].m_bUsable);
    EXPECT_FALSE(read[1].m_bUsable); // kept for the numbering, never typed
    EXPECT_TRUE(read[1].m_keys.empty());
    EXPECT_EQ(read[2].m_keys, std::vector<std::uint32_t>{30});
    // A name that is no plain file leaves out that effect alone.
    effects[0].m_keys = {31};
    // Each name carries a parent path, a separator, a drive prefix, a subdirectory or nothing.
    // Only effect 0 loses its name and keys, and the table stays three entries long.
    for (const char* pszBad : {"..\\..\\x", "a/b", "C:x", "", "sub\\f.tyf"}) {
        effects[0].m_sName = pszBad;
        ASSERT_TRUE(parseEffectTable(writeEffectTable(effects), read, sError)) << pszBad;
        ASSERT_EQ(read.size(), 3u);
        EXPECT_FALSE(read[0].m_bUsable) << pszBad;
        EXPECT_TRUE(read[0].m_sName.empty()) << pszBad;
        EXPECT_TRUE(read[0].m_keys.empty()) << pszBad;
        EXPECT_TRUE(read[2].m_bUsable) << pszBad;
        EXPECT_EQ(read[2].m_sName, "Last.tyf");
    }
}
