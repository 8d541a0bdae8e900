// Texture surfaces in memory: formats, locking, and Blt with conversion and
// DXT decoding.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d_software.h"
#include "test_formats.h"
#include "platform/failure.h"

namespace
{

// Format used for Blt sources and decode targets: 32 bits with alpha in the top byte, then red,
// green and blue, so a DWORD reads as 0xAARRGGBB.
const DDPIXELFORMAT kArgb8888 = rgbFormat(32, 0xff0000, 0xff00, 0xff, 0xff000000u);

// Creates an in-memory texture of the given size and format. A refused creation is reported as a
// test failure, but the helper still returns whatever the call left in pSurface, which starts as
// null, so callers that go on must check it.
IDirectDrawSurface7* surface(DWORD nWidth, DWORD nHeight, const DDPIXELFORMAT& format)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = nWidth;
    desc.dwHeight = nHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    desc.ddpfPixelFormat = format;
    IDirectDrawSurface7* pSurface = nullptr;
    EXPECT_EQ(platformCreateMemorySurface(desc, &pSurface), DD_OK);
    return pSurface;
}

// Copies nBytes to the start of the locked memory and ignores the pitch, so it only suits data
// that is one row or one compressed block. When the lock fails, the ASSERT returns early from this
// void helper, before the copy.
void write(IDirectDrawSurface7* pSurface, const void* pBytes, std::size_t nBytes)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    std::memcpy(desc.lpSurface, pBytes, nBytes);
    pSurface->Unlock(nullptr);
}

// The 4x4 ARGB pixels a compressed block decodes to.
std::vector<DWORD> decoded(char cKind, const std::vector<std::uint8_t>& block)
{
    // A 4x4 surface holds exactly one block, so the written bytes are the whole compressed image
    // and the Blt to the ARGB surface decodes it.
    IDirectDrawSurface7* pSource = surface(4, 4, dxtFormat(cKind));
    IDirectDrawSurface7* pDest = surface(4, 4, kArgb8888);
    write(pSource, block.data(), block.size());
    EXPECT_EQ(pDest->Blt(nullptr, pSource, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    std::vector<DWORD> out(16);
    EXPECT_EQ(pDest->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Rows are read lPitch bytes apart, 16 bytes (four DWORDs) each, so out[y * 4 + x] is column x
    // of row y, and out[12] is the first pixel of the last row.
    for (int y = 0; y < 4; ++y) {
        std::memcpy(&out[y * 4], static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch, 16);
    }
    pDest->Unlock(nullptr);
    pSource->Release();
    pDest->Release();
    return out;
}

} // namespace

TEST(MemorySurface, DescribesItsLayout)
{
    struct Case
    {
        DWORD nWidth;
        DDPIXELFORMAT format;
        DWORD nFlag;
        DWORD nSize; // pitch or linear size
    };
    // Pitches are padded: 5 pixels of 2 bytes make 10, padded to 12, and 5 of 3 bytes make 15,
    // padded to 16. DXT sizes count 4x4 blocks: 8x8 DXT1 is 4 blocks of 8 bytes = 32, 8x8 DXT5 is
    // 4 blocks of 16 = 64, and width 6 rounds up to two blocks across, giving the same 64 for
    // DXT3.
    const Case cases[] = {
        {5, rgbFormat(16, 0xf800, 0x7e0, 0x1f, 0), DDSD_PITCH, 12},
        {5, rgbFormat(24, 0xff0000, 0xff00, 0xff, 0), DDSD_PITCH, 16},
        {8, dxtFormat('1'), DDSD_LINEARSIZE, 32},
        {8, dxtFormat('5'), DDSD_LINEARSIZE, 64},
        {6, dxtFormat('3'), DDSD_LINEARSIZE, 64},
    };
    for (const Case& c : cases) {
        IDirectDrawSurface7* pSurface = surface(c.nWidth, 8, c.format);
        ASSERT_NE(pSurface, nullptr);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        // The flag says which of lPitch and dwLinearSize the lock filled in.
        EXPECT_NE(desc.dwFlags & c.nFlag, 0u);
        EXPECT_EQ(c.nFlag == DDSD_PITCH ? static_cast<DWORD>(desc.lPitch) : desc.dwLinearSize, c.nSize);
        EXPECT_NE(desc.lpSurface, nullptr);
        // One lock at a time.
        DDSURFACEDESC2 second{};
        second.dwSize = sizeof(second);
        EXPECT_EQ(pSurface->Lock(nullptr, &second, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
        EXPECT_EQ(pSurface->Unlock(nullptr), DD_OK);
        // With the one lock already released, a further Unlock fails.
        EXPECT_NE(pSurface->Unlock(nullptr), DD_OK);
        pSurface->Release();
    }
}

TEST(MemorySurface, RefusesWhatItCannotHold)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = 4;
    desc.dwHeight = 4;
    IDirectDrawSurface7* pSurface = nullptr;
    struct Case
    {
        DDPIXELFORMAT format;
        DWORD nWidth;
        DWORD nFlags;
    };
    // Each case breaks one thing in an otherwise valid request: a 3-3-2 format, an unknown DXT
    // code, zero width, a width of 100000, or a description without DDSD_PIXELFORMAT.
    const Case cases[] = {
        {rgbFormat(8, 0xe0, 0x1c, 0x3, 0), 4, desc.dwFlags}, // palettised and 3-3-2 are not held
        {dxtFormat('9'), 4, desc.dwFlags},
        {rgbFormat(16, 0xf800, 0x7e0, 0x1f, 0), 0, desc.dwFlags},
        {rgbFormat(16, 0xf800, 0x7e0, 0x1f, 0), 100000, desc.dwFlags},
        {rgbFormat(16, 0xf800, 0x7e0, 0x1f, 0), 4, DDSD_WIDTH | DDSD_HEIGHT},
    };
    for (const Case& c : cases) {
        DDSURFACEDESC2 d = desc;
        d.ddpfPixelFormat = c.format;
        d.dwWidth = c.nWidth;
        d.dwFlags = c.nFlags;
        EXPECT_NE(platformCreateMemorySurface(d, &pSurface), DD_OK);
        // pSurface is never reset between cases, so this also checks that no refused creation
        // writes to it.
        EXPECT_EQ(pSurface, nullptr);
    }
}

TEST(MemorySurface, BltConvertsAndStretches)
{
    IDirectDrawSurface7* pSource = surface(2, 1, kArgb8888);
    // Two source pixels, each stretched over two destination pixels of the 4x1 surfaces below.
    const DWORD pixels[2] = {0xff12ab7f, 0x80ff0000};
    write(pSource, pixels, sizeof(pixels));
    struct Case
    {
        DDPIXELFORMAT format;
        std::uint16_t first, second;
    };
    // Conversion keeps each channel's top bits. For 0xff12ab7f in 5-6-5, red 0x12 >> 3 = 2, green
    // 0xab >> 2 = 42 and blue 0x7f >> 3 = 15 give 0x1000 + 0x540 + 0xf = 0x154f. In 4-4-4-4, the
    // second pixel's alpha 0x80 becomes 8, so pure red reads 0x8f00.
    const Case cases[] = {
        {rgbFormat(16, 0xf800, 0x7e0, 0x1f, 0), 0x154f, 0xf800},
        {rgbFormat(16, 0x7c00, 0x3e0, 0x1f, 0x8000), 0x8aaf, 0xfc00},
        {rgbFormat(16, 0xf00, 0xf0, 0xf, 0xf000), 0xf1a7, 0x8f00},
    };
    for (const Case& c : cases) {
        IDirectDrawSurface7* pDest = surface(4, 1, c.format); // twice as wide
        ASSERT_EQ(pDest->Blt(nullptr, pSource, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(pDest->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        std::uint16_t row[4];
        std::memcpy(row, desc.lpSurface, sizeof(row));
        pDest->Unlock(nullptr);
        EXPECT_EQ(row[0], c.first);
        EXPECT_EQ(row[1], c.first);
        EXPECT_EQ(row[2], c.second);
        EXPECT_EQ(row[3], c.second);
        // The Blt:texture switch makes this Blt fail, though its arguments match the successful
        // one above.
        platformSetFailures("Blt:texture");
        EXPECT_NE(pDest->Blt(nullptr, pSource, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        platformSetFailures("");
        RECT outside{0, 0, 8, 1};
        // A destination rectangle 8 pixels wide reaches past the 4-pixel surface and is rejected
        // rather than clipped.
        EXPECT_EQ(pDest->Blt(&outside, pSource, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
        pDest->Release();
    }
    pSource->Release();
}

TEST(MemorySurface, DecodesDxtBlocks)
{
    // Endpoints red (0xf800) and blue (0x001f); 2-bit indices, row by row.
    const std::vector<std::uint8_t> colorRows = {0x00, 0xf8, 0x1f, 0x00, 0b11100100, 0, 0, 0b01010101};
    // Each index byte is one row, read two bits per pixel from the low end. 0b11100100 gives
    // indices 0, 1, 2, 3 across row 0, and 0b01010101 gives every pixel of row 3 index 1, the
    // second endpoint.
    std::vector<DWORD> out = decoded('1', colorRows);
    // Four colours: red, blue, two thirds red, one third red.
    EXPECT_EQ(out[0], 0xffff0000u);
    EXPECT_EQ(out[1], 0xff0000ffu);
    // Index 2 weighs the first endpoint by two thirds: 2/3 of 255 red is 170 (0xaa) and 1/3 of 255
    // blue is 85 (0x55).
    EXPECT_EQ(out[2], 0xffaa0055u);
    EXPECT_EQ(out[3], 0xff5500aau);
    EXPECT_EQ(out[12], 0xff0000ffu);
    // The first endpoint not above the second: a half colour and transparent black.
    const std::vector<std::uint8_t> threeColor = {0x1f, 0x00, 0x00, 0xf8, 0b11100100, 0, 0, 0};
    out = decoded('1', threeColor);
    // The half colour takes 255 / 2 = 127 (0x7f) of each endpoint, rounded down.
    EXPECT_EQ(out[2], 0xff7f007fu);
    EXPECT_EQ(out[3], 0x00000000u);

    // DXT3: explicit 4-bit alphas before a colour block (always four colours).
    std::vector<std::uint8_t> explicitAlpha = {0x0f, 0x80, 0, 0, 0, 0, 0, 0};
    explicitAlpha.insert(explicitAlpha.end(), threeColor.begin(), threeColor.end());
    // Alpha nibbles are read low first. Byte 0x0f gives pixel 0 alpha 15, shown as 0xff, and pixel
    // 1 alpha 0; byte 0x80 gives pixel 3 alpha 8, shown as 0x88, so each nibble is scaled by 17.
    // The colour bytes are the three-colour ones, yet index 3 is still the one-third step.
    out = decoded('3', explicitAlpha);
    EXPECT_EQ(out[0] >> 24, 0xffu);
    EXPECT_EQ(out[1] >> 24, 0x00u);
    EXPECT_EQ(out[3] >> 24, 0x88u);
    EXPECT_EQ(out[3] & 0xffffffu, 0xaa0055u); // two thirds of the way to red

    // DXT5: interpolated alphas, eight steps when the first is larger.
    std::vector<std::uint8_t> interpolated = {255, 0, 0b10001000, 0b11000110, 0b11111010, 0, 0, 0};
    interpolated.insert(interpolated.end(), colorRows.begin(), colorRows.end());
    // The index bytes hold 3-bit indices, read low bits first; these three bytes give pixels 0 to
    // 7 the indices 0 to 7. Index k from 2 to 7 weighs the first alpha by (8 - k) / 7, rounded
    // down, so index 2 is 6 × 255 / 7 = 218.
    out = decoded('5', interpolated);
    const DWORD expected[8] = {255, 0, 218, 182, 145, 109, 72, 36};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i] >> 24, expected[i]) << i;
    }
    // Six steps plus 0 and 255 when it is not.
    interpolated[0] = 0;
    interpolated[1] = 100;
    // With 0 and 100, index k from 2 to 5 gives (k - 1) × 100 / 5, and indices 6 and 7 are fixed
    // at 0 and 255.
    out = decoded('5', interpolated);
    const DWORD sixSteps[8] = {0, 100, 20, 40, 60, 80, 0, 255};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i] >> 24, sixSteps[i]) << i;
    }
}
