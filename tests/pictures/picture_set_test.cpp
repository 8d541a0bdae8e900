/*
 * Tests the reader of multi-entry picture data, the refusal of damaged input by every picture
 * reader, and the region masks built from sprites. Test data is written with TyfBytes: a count,
 * then for each entry two values, a width and height, and two span lists. Each list is a span
 * count followed by spans of x, y, pixel count and pixels. PictureSet::parse returns the byte
 * after what it read, or null when it refuses the data, while Picture::parse reads only the first
 * entry's main picture. buildRegionMask puts a new one-byte-a-pixel picture into its request, and
 * the caller deletes it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "picture_test_support.h"
#include "pictures/pictures.h"

namespace {

// Three entries: two values each, a main picture and a second picture of the
// same size (empty for the second entry).
TyfBytes threeEntries()
{
    // Entry sizes are 4x2, 2x1 and 1x1. The first entry's second picture holds one pixel at (1,
    // 1), and the third entry's main picture is empty, so an empty list can come first as well as
    // second.
    TyfBytes t;
    t.u32(3);
    t.entry(1, 2, 4, 2).u32(1).span(0, 0, {0xF800, 0xF800}).u32(1).span(1, 1, {0x001F});
    // Two one-pixel spans side by side on one row stay two spans, as the expected span count of 2
    // shows.
    t.entry(3, 4, 2, 1).u32(2).span(0, 0, {0x07E0}).span(1, 0, {0x07E0}).u32(0);
    t.entry(0xFFFF, 6, 1, 1).u32(0).u32(1).span(0, 0, {0xFFFF});
    return t;
}

TEST(PictureSetTest, ParsesEveryEntryInFileOrder)
{
    const ScreenFormat screen(PF_RGB565);
    const TyfBytes t = threeEntries();
    PictureSet set;
    // parse returns a pointer just past the last byte it consumed; here that is the buffer's end,
    // so nothing is left unread.
    const std::uint8_t* pEnd = set.parse(t.bytes.data(), t.bytes.size());
    EXPECT_EQ(pEnd, t.bytes.data() + t.bytes.size());
    ASSERT_EQ(set.m_nCount, 3u);
    // For each entry: the two values, the width both pictures share, and the span counts of the
    // main and second picture. Even an empty picture is allocated, so neither pointer may be null.
    const struct
    {
        std::uint32_t nFirst;
        std::uint32_t nSecond;
        std::int32_t nWidth;
        std::uint32_t nMainSpans;
        std::uint32_t nSecondSpans;
    } expected[] = {{1, 2, 4, 1, 1}, {3, 4, 2, 2, 0}, {0xFFFF, 6, 1, 0, 1}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        const PictureSetEntry& entry = set.m_pPictures[i];
        EXPECT_EQ(entry.m_nFirstValue, expected[i].nFirst);
        EXPECT_EQ(entry.m_nSecondValue, expected[i].nSecond);
        ASSERT_NE(entry.m_pPicture, nullptr);
        ASSERT_NE(entry.m_pSecondPicture, nullptr);
        EXPECT_EQ(entry.m_pPicture->m_nWidth, expected[i].nWidth);
        EXPECT_EQ(entry.m_pSecondPicture->m_nWidth, expected[i].nWidth) << "the second picture has the same size";
        EXPECT_EQ(entry.m_pSecondPicture->m_nHeight, entry.m_pPicture->m_nHeight);
        EXPECT_EQ(entry.m_pPicture->m_nSpanCount, expected[i].nMainSpans);
        EXPECT_EQ(entry.m_pSecondPicture->m_nSpanCount, expected[i].nSecondSpans);
    }
    // A second parse replaces the whole content.
    TyfBytes one;
    // One entry with two empty pictures, parsed into the set that still holds three entries;
    // afterwards only this entry remains.
    one.u32(1).entry(9, 9, 1, 1).u32(0).u32(0);
    ASSERT_NE(set.parse(one.bytes.data(), one.bytes.size()), nullptr);
    EXPECT_EQ(set.m_nCount, 1u);
    EXPECT_EQ(set.m_pPictures[0].m_nFirstValue, 9u);
    // clear leaves the set like a new one, with no count and no entry array.
    set.clear();
    EXPECT_EQ(set.m_nCount, 0u);
    EXPECT_EQ(set.m_pPictures, nullptr);
}

TEST(PictureSetTest, EntriesFollowTheScreenFormat)
{
    // The stored pixels are RGB565. With an RGB555 screen, every parsed picture, second pictures
    // included, is converted as it is read.
    const ScreenFormat screen(PF_RGB555);
    const TyfBytes t = threeEntries();
    PictureSet set;
    ASSERT_NE(set.parse(t.bytes.data(), t.bytes.size()), nullptr);
    std::uint16_t pixel = 0;
    // A 1x1 destination takes only the pixel at (0, 0), which the first entry's first span covers;
    // the last argument fills uncovered pixels.
    set.m_pPictures[0].m_pPicture->decodeToPixels(&pixel, 1, 1, 0);
    EXPECT_EQ(set.m_pPictures[0].m_pPicture->m_nPixelType, PF_RGB555);
    EXPECT_EQ(pixel, 0x7C00) << "RGB565 red as RGB555 red";
    EXPECT_EQ(set.m_pPictures[0].m_pSecondPicture->m_nPixelType, PF_RGB555);
}

// Malformed data of every reader is refused: false or null, an empty
// result, no read past the end (the sanitizer run checks that).
TEST(MalformedPicturesTest, AreRefusedByEveryReader)
{
    const TyfBytes good = threeEntries();
    struct Case
    {
        std::string sName;
        std::vector<std::uint8_t> bytes;
        bool bFirstPictureWhole; // a single picture reads only the first entry's main picture
    };
    std::vector<Case> cases;
    // Cuts at several depths of the good data, from nothing to one byte short. Only the last cut
    // leaves the first entry's main picture whole, so only it should still read as a single
    // picture.
    for (std::size_t nCut : {std::size_t{0}, std::size_t{3}, std::size_t{10}, std::size_t{17}, std::size_t{27},
                             good.bytes.size() - 1}) {
        cases.push_back({"cut at " + std::to_string(nCut),
                         std::vector<std::uint8_t>(good.bytes.begin(), good.bytes.begin() + static_cast<long>(nCut)),
                         nCut > 32});
    }
    auto add = [&](const char* pszName, TyfBytes t, bool bFirstPictureWhole = false) {
        cases.push_back({pszName, t.bytes, bFirstPictureWhole});
    };
    // The count claims far more entries than follow. A single picture reads just the first, valid
    // entry, while the set must fail when the second entry is missing.
    add("huge entry count", TyfBytes().u32(0x7FFFFFFF).entry(0, 0, 1, 1).u32(0).u32(0), true);
    // The span count is far beyond the one span present, and must be refused without reading past
    // the end.
    add("huge span count", TyfBytes().u32(1).entry(0, 0, 1, 1).u32(0xFFFFFFFF).span(0, 0, {1}).u32(0));
    // The span's pixel count, 0x80000000, far exceeds the single pixel that follows it.
    add("huge pixel count", TyfBytes().u32(1).entry(0, 0, 1, 1).u32(1).u16(0).u16(0).u32(0x80000000).u16(1).u32(0));
    // In a picture 2 wide, a 2-pixel span at x 1 would cover column 2.
    add("span right of the picture", TyfBytes().u32(1).entry(0, 0, 2, 1).u32(1).span(1, 0, {1, 2}).u32(0));
    // In a picture 1 high, row 1 is already outside.
    add("span below the picture", TyfBytes().u32(1).entry(0, 0, 2, 1).u32(1).span(0, 1, {1}).u32(0));
    // Only the second picture is out of range, so the single-picture read, which stops after the
    // main picture, accepts this data.
    add("second picture outside", TyfBytes().u32(1).entry(0, 0, 2, 1).u32(0).u32(1).span(0, 5, {1}), true);
    // A width of 0x10001 is refused even though both pictures are empty.
    add("too wide", TyfBytes().u32(1).entry(0, 0, 0x10001, 1).u32(0).u32(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        // A copy of exactly the bytes, so that a read past the end is caught.
        const std::vector<std::uint8_t> data(c.bytes);
        Picture picture;
        // The picture gets content first, so the test shows that a refused parse empties it rather
        // than keeping the old spans.
        picture.createSolid(2, 2, 0);
        EXPECT_EQ(picture.parse(data.data(), data.size()), c.bFirstPictureWhole);
        if (!c.bFirstPictureWhole) {
            EXPECT_EQ(picture.m_nSpanCount, 0u);
            EXPECT_EQ(picture.m_pData, nullptr);
        }
        PictureSet set;
        // The set refuses every case, including those the single picture accepts, and is left with
        // no entries.
        EXPECT_EQ(set.parse(data.data(), data.size()), nullptr);
        EXPECT_EQ(set.m_nCount, 0u);
        EXPECT_EQ(set.m_pPictures, nullptr);
    }
    // A count of zero or below holds no picture, and is no error.
    for (std::int32_t nCount : {0, -1, -2147483647 - 1}) {
        // The count is read as signed: 0, -1 and the lowest 32-bit value all mean no entries, and
        // the single picture then stays empty with width 0.
        TyfBytes t;
        t.u32(static_cast<std::uint32_t>(nCount));
        Picture picture;
        EXPECT_TRUE(picture.parse(t.bytes.data(), t.bytes.size()));
        EXPECT_EQ(picture.m_nWidth, 0);
        PictureSet set;
        EXPECT_NE(set.parse(t.bytes.data(), t.bytes.size()), nullptr);
        EXPECT_EQ(set.m_nCount, 0u);
    }
}

TEST(MalformedPicturesTest, SaveBlocksMustAgreeWithTheirSpans)
{
    Picture source;
    // A 3x2 solid has two spans of 8 + 3 * 2 bytes, so the block is its 24-byte header plus 28
    // bytes of span data.
    source.createSolid(3, 2, 0x00FF00);
    std::uint8_t* pBlock = nullptr;
    std::uint32_t nSize = 0;
    source.saveToBlock(pBlock, nSize);
    const std::vector<std::uint8_t> good(pBlock, pBlock + nSize);
    // The block belongs to the caller, who frees it here with delete[] once it has been copied.
    delete[] pBlock;
    // Returns the good block with a little-endian 32-bit value written at nOffset. The offsets
    // used are header fields: 4 width, 8 height, 12 pixel type, 16 span count, 20 data size.
    auto patched = [&](std::size_t nOffset, std::uint32_t nValue) {
        std::vector<std::uint8_t> block(good);
        for (int i = 0; i < 4; ++i) {
            block[nOffset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(nValue >> (8 * i));
        }
        return block;
    };
    // Each case breaks one agreement between header and data: a data size of 0xFFFFFFF0 or 8 for
    // 28 bytes, a span count of 3 or 1 for two spans, width 2 for spans 3 wide, or a height of
    // 0x20000.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"short header", std::vector<std::uint8_t>(good.begin(), good.begin() + 23)},
        {"short data", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"data size too big", patched(20, 0xFFFFFFF0)},
        {"data size too small", patched(20, 8)},
        {"span count too big", patched(16, 3)},
        {"span count too small", patched(16, 1)},
        {"unknown pixel type", patched(12, 7)},
        {"narrower than its spans", patched(4, 2)},
        {"too tall", patched(8, 0x20000)},
    };
    for (const auto& [pszName, block] : cases) {
        Picture picture;
        EXPECT_FALSE(picture.loadFromBlock(block.data(), block.size())) << pszName;
        // A refused block leaves the picture without data.
        EXPECT_EQ(picture.m_pData, nullptr) << pszName;
    }
    Picture picture;
    EXPECT_TRUE(picture.loadFromBlock(good.data(), good.size()));
    EXPECT_EQ(picture.m_nSpanCount, 2u);
}

// A sprite whose rows cover columns [0, width) with one span each.
Picture fullSprite(std::uint32_t nWidth, std::uint32_t nHeight)
{
    Picture sprite;
    sprite.createSolid(nWidth, nHeight, 0x123456);
    return sprite;
}

// Returns row nRow of the mask's values. The mask is decoded through the 16-bit decoder, with
// uncovered pixels filled with 0xEEEE, and each pixel's low byte is kept as its value.
std::vector<std::uint8_t> maskRow(const Picture& mask, std::uint32_t nRow)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(mask.m_nWidth) * mask.m_nHeight);
    mask.decodeToPixels(pixels.data(), static_cast<std::uint32_t>(mask.m_nWidth),
                        static_cast<std::uint32_t>(mask.m_nHeight), 0xEEEE);
    std::vector<std::uint8_t> row;
    for (std::int32_t x = 0; x < mask.m_nWidth; ++x) {
        row.push_back(static_cast<std::uint8_t>(pixels[nRow * static_cast<std::uint32_t>(mask.m_nWidth) + static_cast<std::uint32_t>(x)]));
    }
    return row;
}

// The mask row as runs: {value, count}, left to right.
std::vector<std::pair<int, int>> runs(const std::vector<std::uint8_t>& row)
{
    // For example, the row {1, 1, 0, 2} gives {{1, 2}, {0, 1}, {2, 1}}.
    std::vector<std::pair<int, int>> out;
    for (std::uint8_t v : row) {
        if (out.empty() || out.back().first != v) {
            out.emplace_back(v, 0);
        }
        ++out.back().second;
    }
    return out;
}

TEST(RegionMaskTest, BandsByFootprint)
{
    // Each case gives the sprite width, the request's centre, left and right values, and the
    // expected runs along a row. With 44 as the request's first value, the 132-wide case has runs
    // 2, 1, 0, 1, 2 over 22, 22, 44, 22 and 22 columns.
    const struct
    {
        std::uint32_t nWidth;
        std::uint32_t nCentre;
        std::uint32_t nLeft;
        std::uint32_t nRight;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {44, 20, 1, 1, {{0, 44}}},
        {88, 42, 2, 1, {{1, 22}, {0, 44}, {2, 22}}},
        {66, 20, 1, 2, {{0, 44}, {1, 22}}},
        {132, 64, 3, 3, {{2, 22}, {1, 22}, {0, 44}, {1, 22}, {2, 22}}},
        {50, 20, 0, 2, {{0, 50}}}, // no bands without a footprint
    };
    for (const auto& c : cases) {
        // A full sprite two rows high, so every column of row 1 is covered and shows in the mask
        // row.
        const Picture sprite = fullSprite(c.nWidth, 2);
        // The result pointer starts null; buildRegionMask sets it to a new picture, which is
        // deleted at the end of each case.
        RegionMaskRequest maskRequest{44, c.nLeft, c.nRight, c.nCentre, &sprite, nullptr};
        ASSERT_TRUE(buildRegionMask(maskRequest));
        ASSERT_NE(maskRequest.m_pResult, nullptr);
        const Picture& mask = *maskRequest.m_pResult;
        EXPECT_EQ(mask.m_nPixelType, PF_DEPTH8);
        EXPECT_EQ(mask.m_nWidth, static_cast<std::int32_t>(c.nWidth));
        // Each of the two rows is one span of an 8-byte header plus one byte per pixel: 2 * (8 +
        // 44) = 104 for the 44-wide case.
        EXPECT_EQ(mask.m_nDataSize, 2 * (8 + c.nWidth)) << "one byte a pixel";
        EXPECT_EQ(runs(maskRow(mask, 1)), c.expected) << c.nWidth << " " << c.nLeft << "x" << c.nRight;
        delete maskRequest.m_pResult;
    }
}

TEST(RegionMaskTest, MaskSpansAreTheSpritesSpans)
{
    // With 0 as the key, row 0 has spans at x 1 (two pixels) and x 4 (one pixel), and row 1 has
    // one span of four pixels from x 0.
    const std::uint16_t pixels[] = {0, 5, 5, 0, 5, 0, 5, 5, 5, 5, 0, 0};
    Picture sprite;
    sprite.createFromPixels(pixels, 6, 2, 0);
    RegionMaskRequest maskRequest{4, 2, 1, 2, &sprite, nullptr};
    ASSERT_TRUE(buildRegionMask(maskRequest));
    ASSERT_NE(maskRequest.m_pResult, nullptr);
    const Picture& mask = *maskRequest.m_pResult;
    ASSERT_EQ(mask.m_nSpanCount, sprite.m_nSpanCount);
    std::vector<std::array<std::uint32_t, 3>> spriteSpans;
    std::vector<std::array<std::uint32_t, 3>> maskSpans;
    sprite.forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t*) {
        spriteSpans.push_back({x, y, n});
    });
    mask.forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t*) {
        maskSpans.push_back({x, y, n});
    });
    // The mask keeps the sprite's spans position for position, so hit tests agree at every pixel.
    EXPECT_EQ(maskSpans, spriteSpans);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(mask.hitTest(x, y), sprite.hitTest(x, y));
        }
    }
    delete maskRequest.m_pResult;
}

TEST(RegionMaskTest, FillRegionBandWritesOnlyInsideTheBand)
{
    // The band covers columns 10 to 19 and writes value 7.
    const RegionBand band{10, 20, 7};
    // Each case writes n bytes starting at column x. 5 + 10 covers columns 5 to 14 and gets 10 to
    // 14 written; 8 + 15 covers 8 to 22 and gets 10 to 19; runs wholly before column 10 or from
    // column 20 on are left alone.
    const struct
    {
        std::uint32_t x;
        std::uint32_t n;
        std::string expected; // '7' written, '.' left
    } cases[] = {
        {0, 5, "....."},        {20, 4, "...."},    {5, 10, ".....77777"},
        {12, 4, "7777"},        {15, 10, "77777....."}, {8, 15, "..7777777777..."},
    };
    for (const auto& c : cases) {
        std::string bytes(c.n, '.');
        RegionBand asChars = band;
        // The value becomes the character '7', so the written bytes read as text.
        asChars.m_nValue = '7';
        fillRegionBand(asChars, c.x, c.n, reinterpret_cast<std::uint8_t*>(bytes.data()));
        EXPECT_EQ(bytes, c.expected) << c.x << "+" << c.n;
    }
}

} // namespace
