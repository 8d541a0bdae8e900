// The sample data's drawing kit: the contact sheet kept in the docs, labels
// drawn in the game's font, cursors with ink at their hot spots, shaded
// blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/art_sheet.h"
#include "platform/big5.h"
#include "platform/font.h"
#include "platform/png.h"

namespace {

bool updatingDocs()
{
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    return pszUpdate != nullptr && std::string(pszUpdate) == "1";
}

// The sheet in docs/ must be what the kit draws now; RQ5_UPDATE_DOCS=1
// writes it anew.
TEST(ArtKitTest, ContactSheetInTheDocsMatches)
{
    const ArtCanvas sheet = artContactSheet();
    const std::string sDocs = std::string(RQ5_SOURCE_DIR) + "/docs/sample-art.png";
    if (updatingDocs()) {
        ASSERT_TRUE(platformWritePng16(sDocs.c_str(), sheet.pixels().data(), sheet.width() * 2, sheet.width(),
                                       sheet.height(), PlatformPixelFormat::RGB565));
    }
    PlatformRgbImage kept;
    ASSERT_TRUE(platformReadPng(sDocs.c_str(), kept)) << "make it with RQ5_UPDATE_DOCS=1";
    ASSERT_EQ(kept.nWidth, sheet.width());
    ASSERT_EQ(kept.nHeight, sheet.height());
    for (std::size_t i = 0; i < sheet.pixels().size(); ++i) {
        std::uint8_t rgb[3];
        platformPixelToRgb(sheet.pixels()[i], PlatformPixelFormat::RGB565, rgb);
        ASSERT_TRUE(std::equal(rgb, rgb + 3, kept.rgb.begin() + static_cast<std::ptrdiff_t>(i * 3))) << "pixel " << i;
    }
}

// Every look puts the label where it says, in the label's ink, exactly as
// the font draws it (no pixel of the face is taken for ink, none missing).
TEST(ArtKitTest, ButtonLabelsAreTheFontsGlyphsInEveryLook)
{
    std::unique_ptr<PlatformFont> pFont = PlatformFont::open(16);
    ASSERT_NE(pFont, nullptr);
    const char* const pszLabel = "確定";
    const int nWidth = pFont->measure(big5Text(pszLabel));
    for (ArtButtonLook eLook : {ArtButtonLook::Normal, ArtButtonLook::Lit, ArtButtonLook::Pressed,
                                ArtButtonLook::Disabled, ArtButtonLook::Checked}) {
        ArtCanvas button(100, 34);
        const ArtPoint at = drawArtButton(button, 0, 0, 100, 34, pszLabel, eLook);
        std::vector<std::uint16_t> glyphs(static_cast<std::size_t>(nWidth) * 16, 0);
        pFont->draw({glyphs.data(), nWidth, 16, nWidth}, 0, 0, big5Text(pszLabel), 0xFFFF);
        // The label's ink is the one colour found where the font has ink.
        const auto glyphIndex = std::find(glyphs.begin(), glyphs.end(), 0xFFFF) - glyphs.begin();
        const std::uint16_t nLabelInk =
            button.at(at.x + static_cast<int>(glyphIndex) % nWidth, at.y + static_cast<int>(glyphIndex) / nWidth);
        EXPECT_EQ(eLook == ArtButtonLook::Disabled, nLabelInk != kArtInk) << "greyed only when disabled";
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                const bool bGlyph = glyphs[static_cast<std::size_t>(y * nWidth + x)] != 0;
                ASSERT_EQ(button.at(at.x + x, at.y + y) == nLabelInk, bGlyph)
                    << "look " << static_cast<int>(eLook) << " at " << x << "," << y;
            }
        }
    }
}

TEST(ArtKitTest, CursorsHaveInkAtTheirHotSpots)
{
    struct HotSpot
    {
        int nShape;
        int x;
        int y;
    };
    // Where the kernel puts the mouse on each cursor picture.
    for (const HotSpot& spot : {HotSpot{0, 0, 0}, HotSpot{1, 12, 2}, HotSpot{2, 12, 2}, HotSpot{3, 0, 0},
                                HotSpot{4, 0, 0}, HotSpot{8, 0, 0}, HotSpot{9, 0, 0}}) {
        const Picture cursor = artCursor(spot.nShape);
        EXPECT_EQ(cursor.m_nWidth, 32);
        EXPECT_EQ(cursor.m_nHeight, 32);
        EXPECT_TRUE(cursor.hitTest(spot.x, spot.y)) << spot.nShape;
        EXPECT_FALSE(cursor.hitTest(31, 0)) << spot.nShape << ": the rest is clear";
    }
}

TEST(ArtKitTest, BlocksAreLitFromAboveAndSizedByTheirFootprint)
{
    const ArtBlock block{ArtBlockKind::Plain, 3, 2, 20, artRgb(160, 120, 80), 32, ""};
    const ArtCanvas canvas(artIsoBlock(block));
    EXPECT_EQ(canvas.width(), 5 * 16);
    EXPECT_EQ(canvas.height(), 5 * 8 + 20 + 1);
    const auto brightness = [&](int x, int y) {
        std::uint8_t rgb[3];
        platformPixelToRgb(canvas.at(x, y), PlatformPixelFormat::RGB565, rgb);
        return rgb[0] + rgb[1] + rgb[2];
    };
    // Top face above the bottom corner, left face left of it, right face right of it.
    const int nBottomX = 3 * 16;
    const int nBottomY = 5 * 8;
    EXPECT_GT(brightness(nBottomX, nBottomY - 10), brightness(nBottomX - 10, nBottomY + 5));
    EXPECT_GT(brightness(nBottomX - 10, nBottomY + 5), brightness(nBottomX + 10, nBottomY + 5));
    EXPECT_EQ(canvas.at(0, 0), kArtClear) << "outside the block";
}

// Frames of one pose and facing are told apart from their neighbours, so a
// walking or reaching doll moves and a turning doll turns.
TEST(ArtKitTest, DollFramesDifferWithinAndAcrossPoses)
{
    const std::vector<Picture> frames = artDollFrames(artRgb(60, 160, 90));
    ASSERT_EQ(frames.size(), 24u);
    EXPECT_EQ(artDollFrames(artRgb(60, 160, 90), 20).size(), 20u) << "the extra dolls' 20";
    const auto pixels = [&](std::size_t j) { return ArtCanvas(frames[j]).pixels(); };
    for (std::size_t j : {0u, 3u, 6u, 9u}) {
        EXPECT_NE(pixels(j), pixels(j + 1)) << "walking frame " << j;
        EXPECT_NE(pixels(j + 1), pixels(j + 2)) << "walking frame " << j + 1;
    }
    for (std::size_t j : {12u, 14u, 16u, 18u}) {
        EXPECT_NE(pixels(j), pixels(j + 1)) << "reaching frame " << j;
    }
    for (std::size_t j : {20u, 21u, 22u}) {
        EXPECT_NE(pixels(j), pixels(j + 1)) << "standing facing " << j - 20;
    }
}

// An event scene paints its whole window and nothing beyond it (the box's
// frame shows around it), and no two scenes are the same picture.
TEST(ArtKitTest, EventScenesFillTheirWindowOnlyAndDifferFromEachOther)
{
    constexpr int kMargin = 12;
    const int nWidth = kArtEventSceneWidth + 2 * kMargin;
    const int nHeight = kArtEventSceneHeight + 2 * kMargin;
    std::set<std::vector<std::uint16_t>> seen;
    for (int i = 0; i < kArtEventSceneCount; ++i) {
        ArtCanvas canvas(nWidth, nHeight);
        drawArtEventScene(canvas, kMargin, kMargin, static_cast<ArtEventScene>(i));
        int nOutside = 0;
        int nHoles = 0;
        for (int y = 0; y < nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                const bool bInside = x >= kMargin && y >= kMargin && x < kMargin + kArtEventSceneWidth &&
                                     y < kMargin + kArtEventSceneHeight;
                const bool bClear = canvas.at(x, y) == kArtClear;
                nOutside += !bInside && !bClear ? 1 : 0;
                nHoles += bInside && bClear ? 1 : 0;
            }
        }
        EXPECT_EQ(nOutside, 0) << "scene " << i << " spills out of its window";
        EXPECT_EQ(nHoles, 0) << "scene " << i << " leaves its window clear in places";
        EXPECT_TRUE(seen.insert(canvas.pixels()).second) << "scene " << i << " repeats another";
    }
}

} // namespace
