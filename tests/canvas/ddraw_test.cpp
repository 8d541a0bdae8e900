// The DirectDraw stand-in of the platform layer, driven as the game and its
// components drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/display.h"

namespace {

// Builds a zeroed surface description with only dwSize filled in, because Lock refuses a
// description whose dwSize is zero and answers DDERR_INVALIDPARAMS.
DDSURFACEDESC2 emptyDesc()
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    return desc;
}

// Adds helpers for creating primaries, back buffers and off-screen surfaces. Each surface they
// return passes through keep, so TearDown releases it before the DirectDraw object.
class DirectDrawTest : public DisplayFixture
{
protected:
    // ASSERT_EQ inside a void function only returns from this function. If creation fails,
    // m_pDirectDraw stays null and the test goes on to fail at its first use.
    void makeDirectDraw() override
    {
        ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&m_pDirectDraw), IID_IDirectDraw7, nullptr),
                  DD_OK);
    }

    // SetDisplayMode needs exclusive mode, so the cooperative level must be set first. Returning
    // the first failing HRESULT lets a switch on either call show up as a failed goFullScreen.
    HRESULT goFullScreen()
    {
        const HRESULT hr = m_pDirectDraw->SetCooperativeLevel(
            fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_MULTITHREADED);
        return FAILED(hr) ? hr : m_pDirectDraw->SetDisplayMode(800, 600, 16, 0, 0);
    }

    // A primary surface with nBack back buffers (0: a plain primary).
    HRESULT createPrimary(DWORD nBack, IDirectDrawSurface7** ppFront)
    {
        DDSURFACEDESC2 desc = emptyDesc();
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        // Back buffers turn the request into a flip chain: DDSD_BACKBUFFERCOUNT plus the FLIP and
        // COMPLEX caps. The "CreateSurface:flipchain" switch and the exclusive-mode check act only
        // on this path.
        if (nBack > 0) {
            desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
            desc.dwBackBufferCount = nBack;
            desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        }
        *ppFront = nullptr;
        // The out pointer is cleared just before this call. A failed creation that writes nothing
        // therefore still reads as null, and the tests check for exactly that.
        const HRESULT hr = m_pDirectDraw->CreateSurface(&desc, ppFront, nullptr);
        // keep ignores null, so a failed creation adds nothing to release. A surface that was made
        // stays in the fixture's list even if the caller later overwrites its pointer.
        keep(*ppFront);
        return hr;
    }

    // Asks the front for its attached back buffer. GetAttachedSurface hands out a reference, which
    // keep releases at the end; the chain keeps its own hold on the buffer.
    IDirectDrawSurface7* backBufferOf(IDirectDrawSurface7* pFront)
    {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        IDirectDrawSurface7* pBack = nullptr;
        EXPECT_EQ(pFront->GetAttachedSurface(&caps, &pBack), DD_OK);
        return keep(pBack);
    }

    // Uses EXPECT rather than ASSERT so the helper can still return the null pointer. Callers that
    // go on using the surface check it themselves.
    IDirectDrawSurface7* createOffScreen(DWORD nWidth, DWORD nHeight, const DDPIXELFORMAT* pFormat = nullptr)
    {
        IDirectDrawSurface7* pSurface = createSystemSurface(m_pDirectDraw, nWidth, nHeight, pFormat);
        EXPECT_NE(pSurface, nullptr);
        return keep(pSurface);
    }
};

// Reads the surface as rows of 16-bit pixels (pitch honoured).
std::vector<std::uint16_t> readPixels(IDirectDrawSurface7* pSurface)
{
    // Rows start at lpSurface + y * lPitch, and the pitch may be wider than the row's bytes. For
    // example, with width 5 and pitch 16, row 1 starts at byte 16 rather than 10, so a flat read
    // would pick up padding.
    DDSURFACEDESC2 desc = emptyDesc();
    EXPECT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    std::vector<std::uint16_t> pixels;
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        const auto* pRow = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(desc.lpSurface) +
                                                                  y * desc.lPitch);
        pixels.insert(pixels.end(), pRow, pRow + desc.dwWidth);
    }
    EXPECT_EQ(pSurface->Unlock(nullptr), DD_OK);
    return pixels;
}

// Copies only 16-bit rows, dwWidth * 2 bytes each, into the pitch-spaced rows. The size ASSERT
// requires exactly width × height values, e.g. 8 for a 4 by 2 surface.
void writePixels(IDirectDrawSurface7* pSurface, const std::vector<std::uint16_t>& pixels)
{
    DDSURFACEDESC2 desc = emptyDesc();
    ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(desc.dwWidth) * desc.dwHeight);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch, &pixels[y * desc.dwWidth],
                    desc.dwWidth * 2);
    }
    ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);
}

// Enumeration must report exactly one device: the primary driver, which has a null GUID and a
// non-empty name. With the switch set, the enumeration call itself fails.
TEST_F(DirectDrawTest, EnumeratesOnePrimaryDriverWithoutGuid)
{
    struct Seen
    {
        int nCount = 0;
        bool bNullGuid = false;
        std::string sName;
    } seen;
    // The lambda captures nothing, so it converts to the plain callback pointer. Its state travels
    // through pContext.
    auto callback = [](GUID* pGuid, LPSTR, LPSTR pszName, LPVOID pContext, HMONITOR) -> BOOL {
        auto* pSeen = static_cast<Seen*>(pContext);
        ++pSeen->nCount;
        // Only the last call's GUID is recorded. The count check of one is what makes that single
        // value enough.
        pSeen->bNullGuid = pGuid == nullptr;
        pSeen->sName = pszName;
        return TRUE;
    };
    ASSERT_EQ(DirectDrawEnumerateExA(callback, &seen, DDENUM_DETACHEDSECONDARYDEVICES), DD_OK);
    EXPECT_EQ(seen.nCount, 1);
    EXPECT_TRUE(seen.bNullGuid);
    EXPECT_FALSE(seen.sName.empty());

    // Each platformSetFailures call sets the whole switch list, and an empty string clears it. A
    // bare call name makes that call fail.
    platformSetFailures("DirectDrawEnumerateExA");
    EXPECT_NE(DirectDrawEnumerateExA(callback, &seen, 0), DD_OK);
}

// The two interfaces share one reference count. Querying the seventh adds a reference, and the two
// releases count it down to 1 and then 0.
TEST_F(DirectDrawTest, FirstInterfaceLeadsToTheSeventh)
{
    IDirectDraw* pFirst = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &pFirst, nullptr), DD_OK);
    IDirectDraw7* pSeventh = nullptr;
    ASSERT_EQ(pFirst->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&pSeventh)), S_OK);
    EXPECT_EQ(pFirst->Release(), 1u);
    EXPECT_EQ(pSeventh->Release(), 0u);

    // pFirst still holds the pointer released above. Finding null afterwards therefore shows that
    // the refused call writes null to its out parameter.
    GUID notADriver{1, 2, 3, {4}};
    EXPECT_EQ(DirectDrawCreate(&notADriver, &pFirst, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(pFirst, nullptr);
}

TEST_F(DirectDrawTest, ModesAreSixteenBitAndOfferTheGameModeAndTheDesktop)
{
    struct Mode
    {
        DWORD nWidth, nHeight, nBits;
    };
    // collect enumerates again on each call, so a switch set later changes what it returns.
    auto collect = [this] {
        std::vector<Mode> modes;
        auto callback = [](DDSURFACEDESC2* pDesc, LPVOID pContext) -> HRESULT {
            static_cast<std::vector<Mode>*>(pContext)->push_back(
                {pDesc->dwWidth, pDesc->dwHeight, pDesc->ddpfPixelFormat.dwRGBBitCount});
            return DDENUMRET_OK;
        };
        EXPECT_EQ(m_pDirectDraw->EnumDisplayModes(DDEDM_REFRESHRATES, nullptr, &modes, callback), DD_OK);
        return modes;
    };
    auto has = [](const std::vector<Mode>& modes, DWORD w, DWORD h) {
        for (const Mode& mode : modes) {
            if (mode.nWidth == w && mode.nHeight == h) {
                return true;
            }
        }
        return false;
    };
    const std::vector<Mode> modes = collect();
    int nDesktopWidth = 0;
    int nDesktopHeight = 0;
    // Besides the two fixed game sizes, the list must also offer the desktop's current size.
    platformDesktopSize(&nDesktopWidth, &nDesktopHeight);
    EXPECT_TRUE(has(modes, 800, 600));
    EXPECT_TRUE(has(modes, 640, 480));
    EXPECT_TRUE(has(modes, static_cast<DWORD>(nDesktopWidth), static_cast<DWORD>(nDesktopHeight)));
    // Every listed mode reports 16 bits, whatever its size.
    for (const Mode& mode : modes) {
        EXPECT_EQ(mode.nBits, 16u);
    }

    // A switch of the form call:case fails only that case. Here only the 800x600 entry drops out
    // and 640x480 is still listed.
    platformSetFailures("EnumDisplayModes:800x600");
    EXPECT_FALSE(has(collect(), 800, 600));
    EXPECT_TRUE(has(collect(), 640, 480));
}

TEST_F(DirectDrawTest, DisplayModeNeedsExclusiveModeAndAListedSixteenBitMode)
{
    // The checks run in a fixed order: exclusive mode, then bit depth (UNSUPPORTEDMODE), then
    // whether the size is listed (INVALIDMODE). A 32-bit request at a listed size is therefore
    // told apart from a 16-bit request at an unlisted size.
    EXPECT_EQ(m_pDirectDraw->SetDisplayMode(800, 600, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(m_pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    EXPECT_EQ(m_pDirectDraw->SetDisplayMode(800, 600, 32, 0, 0), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(m_pDirectDraw->SetDisplayMode(801, 600, 16, 0, 0), DDERR_INVALIDMODE);
    ASSERT_EQ(m_pDirectDraw->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 mode = emptyDesc();
    // GetDisplayMode reports the mode set last, not the first mode in the list.
    ASSERT_EQ(m_pDirectDraw->GetDisplayMode(&mode), DD_OK);
    EXPECT_EQ(mode.dwWidth, 640u);
    EXPECT_EQ(mode.dwHeight, 480u);
}

TEST_F(DirectDrawTest, ChosenCallsFailThroughTheSwitches)
{
    for (const char* pszSwitch : {"SetCooperativeLevel", "SetDisplayMode"}) {
        // This call replaces the previous switch. With only SetDisplayMode switched, the
        // cooperative level succeeds and the failure comes from the second step of goFullScreen.
        platformSetFailures(pszSwitch);
        EXPECT_NE(goFullScreen(), DD_OK) << pszSwitch;
    }
    platformSetFailures("");
    ASSERT_EQ(goFullScreen(), DD_OK);
    // "CreateSurface:flipchain" fails only chain creation, while "CreateSurface" fails every
    // creation. Either way the front pointer must stay null.
    for (const char* pszSwitch : {"CreateSurface:flipchain", "CreateSurface"}) {
        platformSetFailures(pszSwitch);
        IDirectDrawSurface7* pFront = nullptr;
        EXPECT_NE(createPrimary(1, &pFront), DD_OK) << pszSwitch;
        EXPECT_EQ(pFront, nullptr);
    }
    // A failed flip chain leaves the way open for a plain primary.
    platformSetFailures("CreateSurface:flipchain");
    // The plain primary succeeds despite the chain switch. The second request is refused because
    // only one primary may exist, and the first is still held in the fixture's list.
    IDirectDrawSurface7* pFront = nullptr;
    EXPECT_EQ(createPrimary(0, &pFront), DD_OK);
    EXPECT_EQ(createPrimary(0, &pFront), DDERR_PRIMARYSURFACEALREADYEXISTS);
}

TEST_F(DirectDrawTest, FlipChainNeedsExclusiveMode)
{
    // Without goFullScreen there is no exclusive mode. The flip chain is refused, but a plain
    // primary is still allowed.
    IDirectDrawSurface7* pFront = nullptr;
    EXPECT_EQ(createPrimary(1, &pFront), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(createPrimary(0, &pFront), DD_OK);
}

TEST_F(DirectDrawTest, FlipShowsTheBackBufferInTheDisplayFormat)
{
    for (const char* pszFormat : {"RGB565", "RGB555"}) {
        // Releases the previous round's surfaces and object before RQ5_DISPLAY_FORMAT changes.
        // TearDown's resetDisplaySwitches unsets the variable again afterwards.
        releaseAll();
        setenv("RQ5_DISPLAY_FORMAT", pszFormat, 1);
        makeDirectDraw();
        ASSERT_EQ(goFullScreen(), DD_OK);
        IDirectDrawSurface7* pFront = nullptr;
        ASSERT_EQ(createPrimary(1, &pFront), DD_OK);
        IDirectDrawSurface7* pBack = backBufferOf(pFront);
        ASSERT_NE(pBack, nullptr);

        DDPIXELFORMAT format{};
        ASSERT_EQ(pBack->GetPixelFormat(&format), DD_OK);
        const bool b555 = std::strcmp(pszFormat, "RGB555") == 0;
        // RGB555 puts red at 0x7C00 and green at 0x03E0, while RGB565 uses 0xF800 and 0x07E0. Blue
        // is 0x001F in both.
        EXPECT_EQ(format.dwRBitMask, b555 ? 0x7C00u : 0xF800u);
        EXPECT_EQ(format.dwGBitMask, b555 ? 0x03E0u : 0x07E0u);
        EXPECT_EQ(format.dwBBitMask, 0x001Fu);

        // i * 7 wraps modulo 65536, giving a varied pattern: for example, i = 10000 gives 70000,
        // stored as 4464. A shifted or dropped row would then show.
        std::vector<std::uint16_t> frame(800 * 600);
        for (std::size_t i = 0; i < frame.size(); ++i) {
            frame[i] = static_cast<std::uint16_t>(i * 7);
        }
        writePixels(pBack, frame);
        // One Flip must add exactly one presented frame.
        const std::uint64_t nFramesBefore = platformFrameCount();
        ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        EXPECT_EQ(platformFrameCount(), nFramesBefore + 1);
        PlatformFrame shown;
        ASSERT_TRUE(platformGetLastFrame(shown));
        EXPECT_EQ(shown.nWidth, 800);
        EXPECT_EQ(shown.nHeight, 600);
        // The frame records the display format but carries the back buffer's raw values
        // unconverted, which is why it equals frame in both formats.
        EXPECT_EQ(shown.eFormat, b555 ? PlatformPixelFormat::RGB555 : PlatformPixelFormat::RGB565);
        EXPECT_EQ(shown.pixels, frame);
        // After the flip, the front surface holds the back buffer's former contents.
        EXPECT_EQ(readPixels(pFront), frame) << "the front now holds what was drawn";
    }
}

TEST_F(DirectDrawTest, BlitOntoThePrimaryIsShown)
{
    ASSERT_EQ(goFullScreen(), DD_OK);
    IDirectDrawSurface7* pFront = nullptr;
    ASSERT_EQ(createPrimary(0, &pFront), DD_OK);
    IDirectDrawSurface7* pBack = createOffScreen(800, 600);
    std::vector<std::uint16_t> frame(800 * 600, 0x1234);
    // A distinct first pixel makes a blit that loses or shifts the start of the frame visible.
    frame[0] = 0xBEEF;
    writePixels(pBack, frame);
    ASSERT_EQ(pFront->Blt(nullptr, pBack, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    PlatformFrame shown;
    ASSERT_TRUE(platformGetLastFrame(shown));
    EXPECT_EQ(shown.pixels, frame);
    // A plain primary has no chain, so Flip is refused; a blit onto it is the only way to show a
    // frame.
    EXPECT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
}

TEST_F(DirectDrawTest, BltFillsCopiesStretchesAndKeys)
{
    IDirectDrawSurface7* pSource = createOffScreen(4, 2);
    IDirectDrawSurface7* pDest = createOffScreen(8, 4);
    writePixels(pSource, {1, 2, 3, 4, 5, 6, 7, 8});

    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x7000;
    // With DDBLT_COLORFILL and no source, every one of the 32 destination pixels takes
    // dwFillColor.
    ASSERT_EQ(pDest->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    EXPECT_EQ(readPixels(pDest), std::vector<std::uint16_t>(32, 0x7000));

    // Stretched to twice the size, each source pixel covers two by two.
    ASSERT_EQ(pDest->Blt(nullptr, pSource, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // Destination x takes source x * 4 / 8. For example, destination (3, 2) maps to source (1, 1),
    // which holds 6.
    const std::vector<std::uint16_t> doubled = {1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3, 3, 4, 4,
                                                5, 5, 6, 6, 7, 7, 8, 8, 5, 5, 6, 6, 7, 7, 8, 8};
    EXPECT_EQ(readPixels(pDest), doubled);

    // An unscaled copy of the right half, keyed on the value 7.
    ASSERT_EQ(pDest->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    DDCOLORKEY key{7, 7};
    ASSERT_EQ(pSource->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    // Columns 2 to 3 of the source hold 3, 4 over 7, 8. The 2 by 2 destination rectangle has the
    // same size, so the copy is unscaled.
    RECT sourceRect{2, 0, 4, 2};
    RECT destRect{1, 1, 3, 3};
    ASSERT_EQ(pDest->Blt(&destRect, pSource, &sourceRect, DDBLT_KEYSRC | DDBLT_WAIT, nullptr), DD_OK);
    std::vector<std::uint16_t> expected(32, 0x7000);
    expected[8 + 1] = 3;
    expected[8 + 2] = 4;
    // Destination (1, 2) would take 7, which matches the key, so it keeps 0x7000 and only the 8
    // beside it lands.
    expected[16 + 2] = 8;
    EXPECT_EQ(readPixels(pDest), expected);

    // Right edge 9 goes past width 8, so the whole blit is refused rather than clipped.
    RECT outside{6, 0, 9, 1};
    EXPECT_EQ(pDest->Blt(&outside, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
    // A blit with neither a source nor DDBLT_COLORFILL has nothing to write.
    EXPECT_EQ(pDest->Blt(nullptr, nullptr, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
    // The switch fails blits onto off-screen surfaces with DDERR_GENERIC.
    platformSetFailures("Blt:offscreen");
    EXPECT_EQ(pDest->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_GENERIC);
}

TEST_F(DirectDrawTest, OverlappingBlitWithinOneSurfaceReadsTheOriginal)
{
    IDirectDrawSurface7* pSurface = createOffScreen(4, 1);
    writePixels(pSurface, {1, 2, 3, 4});
    RECT from{0, 0, 3, 1};
    RECT to{1, 0, 4, 1};
    ASSERT_EQ(pSurface->Blt(&to, pSurface, &from, DDBLT_WAIT, nullptr), DD_OK);
    // Reading from a snapshot gives {1, 1, 2, 3}. A left-to-right copy in place would have read
    // back its own writes and produced {1, 1, 1, 1}.
    EXPECT_EQ(readPixels(pSurface), (std::vector<std::uint16_t>{1, 1, 2, 3}));
}

// A surface's pixels as values of nBytes bytes each, pitch honoured.
std::vector<DWORD> readValues(IDirectDrawSurface7* pSurface, DWORD nBytes)
{
    DDSURFACEDESC2 desc = emptyDesc();
    EXPECT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    std::vector<DWORD> values;
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            // nValue is zeroed first, so for 2- and 3-byte pixels the bytes not copied read as
            // zero. It reads the same leading bytes that writeValues copies.
            DWORD nValue = 0;
            std::memcpy(&nValue, static_cast<const std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + x * nBytes, nBytes);
            values.push_back(nValue);
        }
    }
    EXPECT_EQ(pSurface->Unlock(nullptr), DD_OK);
    return values;
}

// There is no size check here: values must hold at least width × height entries, indexed row by
// row.
void writeValues(IDirectDrawSurface7* pSurface, DWORD nBytes, const std::vector<DWORD>& values)
{
    DDSURFACEDESC2 desc = emptyDesc();
    ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            std::memcpy(static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + x * nBytes,
                        &values[y * desc.dwWidth + x], nBytes);
        }
    }
    ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);
}

// Random fills, copies, stretches and keyed copies in every surface depth,
// against the rule pixel by pixel: destination (x, y) takes source
// (x * source width / destination width, likewise for y) unless its value is
// in the key's range.
TEST_F(DirectDrawTest, BltMatchesThePerPixelRuleInEveryDepth)
{
    // A fixed seed repeats the same rounds on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(20261214u);
    auto pick = [&rng](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(rng); };
    for (const DWORD nBits : {16u, 24u, 32u}) {
        const DWORD nBytes = nBits / 8;
        // Shifting by 32 is undefined, so 32 bits takes an all-ones mask directly. For 24 bits the
        // mask is 0xFFFFFF.
        const DWORD nMask = nBits == 32 ? 0xFFFFFFFFu : (1u << nBits) - 1;
        DDPIXELFORMAT format{};
        format.dwSize = sizeof(format);
        format.dwFlags = DDPF_RGB;
        format.dwRGBBitCount = nBits;
        format.dwRBitMask = nBits == 16 ? 0xF800 : 0xFF0000;
        format.dwGBitMask = nBits == 16 ? 0x07E0 : 0x00FF00;
        format.dwBBitMask = nBits == 16 ? 0x001F : 0x0000FF;
        // Each round makes two new surfaces, which stay in the fixture's list until releaseAll at
        // the end of the depth.
        for (int nRound = 0; nRound < 150; ++nRound) {
            const LONG nSourceWidth = pick(1, 70);
            const LONG nSourceHeight = pick(1, 12);
            const LONG nDestWidth = pick(1, 90);
            const LONG nDestHeight = pick(1, 12);
            IDirectDrawSurface7* pSource = createOffScreen(nSourceWidth, nSourceHeight, &format);
            IDirectDrawSurface7* pDest = createOffScreen(nDestWidth, nDestHeight, &format);
            ASSERT_NE(pSource, nullptr);
            ASSERT_NE(pDest, nullptr);
            // Few distinct values, so that keys hit often.
            std::vector<DWORD> source(static_cast<std::size_t>(nSourceWidth * nSourceHeight));
            std::vector<DWORD> dest(static_cast<std::size_t>(nDestWidth * nDestHeight));
            for (DWORD& v : source) {
                // Six multiples, masked to the depth, give few distinct values. For 16 bits, 1 *
                // 0x01234567 masks to 0x4567.
                v = (static_cast<DWORD>(pick(0, 5)) * 0x01234567u) & nMask;
            }
            for (DWORD& v : dest) {
                v = static_cast<DWORD>(rng()) & nMask;
            }
            writeValues(pSource, nBytes, source);
            writeValues(pDest, nBytes, dest);
            // left is picked in [0, w - 1] and right in [left + 1, w], so each rectangle is
            // non-empty and inside its surface.
            const LONG nLeft = pick(0, nDestWidth - 1);
            const LONG nTop = pick(0, nDestHeight - 1);
            RECT to{nLeft, nTop, pick(nLeft + 1, nDestWidth), pick(nTop + 1, nDestHeight)};
            const LONG nFromLeft = pick(0, nSourceWidth - 1);
            const LONG nFromTop = pick(0, nSourceHeight - 1);
            RECT from{nFromLeft, nFromTop, pick(nFromLeft + 1, nSourceWidth), pick(nFromTop + 1, nSourceHeight)};
            // Kind 0 fills, kind 1 is an unscaled keyed copy, kind 2 a scaled keyed copy, and kind
            // 3 a scaled copy without key.
            const int nKind = pick(0, 3);
            if (nKind == 0) {
                DDBLTFX fx{};
                fx.dwSize = sizeof(fx);
                // The fill colour uses all 32 bits, but the expectation keeps only its low nBits,
                // since a pixel stores only those.
                fx.dwFillColor = static_cast<DWORD>(rng());
                ASSERT_EQ(pDest->Blt(&to, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
                for (LONG y = to.top; y < to.bottom; ++y) {
                    for (LONG x = to.left; x < to.right; ++x) {
                        dest[static_cast<std::size_t>(y * nDestWidth + x)] = fx.dwFillColor & nMask;
                    }
                }
            } else {
                if (nKind == 1) {
                    // Unscaled, the common case of sprites and video frames.
                    to.right = std::min(nDestWidth, to.left + (from.right - from.left));
                    to.bottom = std::min(nDestHeight, to.top + (from.bottom - from.top));
                    from.right = from.left + (to.right - to.left);
                    from.bottom = from.top + (to.bottom - to.top);
                }
                const bool bKeyed = nKind != 3;
                // Some ranges hold one value, some several, some none.
                DDCOLORKEY key{(static_cast<DWORD>(pick(0, 5)) * 0x01234567u) & nMask, 0};
                // A high bound one below the low bound gives an empty range. When the low value is
                // 0, the subtraction wraps to 0xFFFFFFFF and the range covers every value instead.
                key.dwColorSpaceHighValue = pick(0, 3) == 0 ? key.dwColorSpaceLowValue - 1
                                                            : key.dwColorSpaceLowValue + static_cast<DWORD>(pick(0, 1)) * 0x01234567u;
                ASSERT_EQ(pSource->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
                ASSERT_EQ(pDest->Blt(&to, pSource, &from, bKeyed ? DDBLT_KEYSRC : 0, nullptr), DD_OK);
                const LONG nToWidth = to.right - to.left;
                const LONG nToHeight = to.bottom - to.top;
                for (LONG y = 0; y < nToHeight; ++y) {
                    for (LONG x = 0; x < nToWidth; ++x) {
                        // Nearest sampling by integer division. With a source width of 3 and a
                        // destination width of 5, x = 0 to 4 read source columns 0, 0, 1, 1, 2.
                        const LONG sx = from.left + x * (from.right - from.left) / nToWidth;
                        const LONG sy = from.top + y * (from.bottom - from.top) / nToHeight;
                        const DWORD v = source[static_cast<std::size_t>(sy * nSourceWidth + sx)];
                        // The key range is inclusive at both ends. Without a key, every sampled
                        // value is written.
                        if (!bKeyed || v < key.dwColorSpaceLowValue || v > key.dwColorSpaceHighValue) {
                            dest[static_cast<std::size_t>((to.top + y) * nDestWidth + to.left + x)] = v;
                        }
                    }
                }
            }
            // Compares the whole destination, so pixels outside the target rectangle must also be
            // unchanged.
            ASSERT_EQ(readValues(pDest, nBytes), dest) << nBits << " bits, round " << nRound << " kind " << nKind;
        }
        // Drops the 300 surfaces of this depth and makes a new object before the next depth.
        releaseAll();
        makeDirectDraw();
    }
}

TEST_F(DirectDrawTest, LockGivesPaddedRowsAndOneLockAtATime)
{
    IDirectDrawSurface7* pSurface = createOffScreen(5, 3);
    DDSURFACEDESC2 desc = emptyDesc();
    ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Five 2-byte pixels need 10 bytes, and the pitch is a multiple of 8, so it is at least 16.
    EXPECT_GE(desc.lPitch, 10);
    EXPECT_EQ(desc.lPitch % 8, 0);
    EXPECT_NE(desc.lpSurface, nullptr);
    DDSURFACEDESC2 second = emptyDesc();
    EXPECT_EQ(pSurface->Lock(nullptr, &second, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    // While locked, the surface refuses both a second Lock and a blit with DDERR_SURFACEBUSY.
    EXPECT_EQ(pSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACEBUSY);
    EXPECT_EQ(pSurface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(pSurface->Unlock(nullptr), DDERR_NOTLOCKED);

    DDSURFACEDESC2 wrongSize{};
    // A zeroed description without dwSize is refused.
    EXPECT_EQ(pSurface->Lock(nullptr, &wrongSize, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    RECT part{1, 1, 3, 3};
    // A partial lock returns a pointer to the rectangle's top-left pixel: one pitch down and 2
    // bytes (one pixel) across, as checked below.
    ASSERT_EQ(pSurface->Lock(&part, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    DDSURFACEDESC2 whole = emptyDesc();
    ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);
    ASSERT_EQ(pSurface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(desc.lpSurface, static_cast<std::uint8_t*>(whole.lpSurface) + whole.lPitch + 2);
    EXPECT_EQ(pSurface->Unlock(nullptr), DD_OK);
    // The switch fails locks of off-screen surfaces with DDERR_GENERIC.
    platformSetFailures("Lock:offscreen");
    EXPECT_EQ(pSurface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DDERR_GENERIC);
}

TEST_F(DirectDrawTest, LostSurfacesRefuseWorkUntilRestored)
{
    ASSERT_EQ(goFullScreen(), DD_OK);
    IDirectDrawSurface7* pFront = nullptr;
    ASSERT_EQ(createPrimary(1, &pFront), DD_OK);
    IDirectDrawSurface7* pBack = backBufferOf(pFront);
    EXPECT_EQ(pFront->IsLost(), DD_OK);

    // The switch makes IsLost report the primary and the back buffer as lost.
    platformSetFailures("IsLost:primary,IsLost:backbuffer");
    EXPECT_EQ(pFront->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(pBack->IsLost(), DDERR_SURFACELOST);
    platformSetFailures("");
    // Loss is latched: clearing the switch does not bring the surface back.
    EXPECT_EQ(pFront->IsLost(), DDERR_SURFACELOST) << "stays lost until restored";
    EXPECT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    DDSURFACEDESC2 desc = emptyDesc();
    // A lost surface refuses Flip and Lock alike.
    EXPECT_EQ(pBack->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);

    platformSetFailures("Restore:primary");
    EXPECT_EQ(pFront->Restore(), DDERR_GENERIC);
    platformSetFailures("");
    EXPECT_EQ(pFront->Restore(), DD_OK);
    EXPECT_EQ(pFront->IsLost(), DD_OK);
    // Restore on the front also restores the back buffer in its chain.
    EXPECT_EQ(pBack->IsLost(), DD_OK) << "restoring the front restores its chain";
    EXPECT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    // A mode change loses every surface alive.
    ASSERT_EQ(m_pDirectDraw->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    // The new mode marks surfaces made before it as lost, until RestoreAllSurfaces restores them.
    EXPECT_EQ(pBack->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(m_pDirectDraw->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(pBack->IsLost(), DD_OK);
}

TEST_F(DirectDrawTest, ChainDiesWithItsFrontAfterTheBackReferenceGoes)
{
    ASSERT_EQ(goFullScreen(), DD_OK);
    IDirectDrawSurface7* pFront = nullptr;
    DDSURFACEDESC2 desc = emptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Created without keep, so these references are released by hand below and not at TearDown.
    ASSERT_EQ(m_pDirectDraw->CreateSurface(&desc, &pFront, nullptr), DD_OK);
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    IDirectDrawSurface7* pBack = nullptr;
    ASSERT_EQ(pFront->GetAttachedSurface(&caps, &pBack), DD_OK);
    // The kernel's order: back, then front.
    EXPECT_EQ(pBack->Release(), 1u) << "the chain still holds the back buffer";
    EXPECT_EQ(pFront->Release(), 0u);
    IDirectDrawSurface7* pAgain = nullptr;
    EXPECT_EQ(createPrimary(0, &pAgain), DD_OK) << "the old primary is gone";
}

TEST_F(DirectDrawTest, SurfacesOfOtherFormatsAndDepthBuffers)
{
    DDPIXELFORMAT rgb32{};
    rgb32.dwSize = sizeof(rgb32);
    rgb32.dwFlags = DDPF_RGB;
    rgb32.dwRGBBitCount = 32;
    rgb32.dwRBitMask = 0xFF0000;
    rgb32.dwGBitMask = 0x00FF00;
    rgb32.dwBBitMask = 0x0000FF;
    IDirectDrawSurface7* pWide = createOffScreen(3, 3, &rgb32);
    ASSERT_NE(pWide, nullptr);
    DDSURFACEDESC2 desc = emptyDesc();
    ASSERT_EQ(pWide->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 32u);
    // Three 4-byte pixels need at least 12 bytes per row.
    EXPECT_GE(desc.lPitch, 12);
    // Formats differ: no blit between them.
    IDirectDrawSurface7* pNarrow = createOffScreen(3, 3);
    // A 32-bit source and a 16-bit display-format destination differ, so the blit is refused
    // rather than converted.
    EXPECT_EQ(pNarrow->Blt(nullptr, pWide, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPIXELFORMAT);

    DDPIXELFORMAT depth{};
    depth.dwSize = sizeof(depth);
    depth.dwFlags = DDPF_ZBUFFER;
    depth.dwZBufferBitDepth = 16;
    depth.dwZBitMask = 0xFFFF;
    DDSURFACEDESC2 zdesc = emptyDesc();
    zdesc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    zdesc.dwWidth = 3;
    zdesc.dwHeight = 3;
    zdesc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY;
    zdesc.ddpfPixelFormat = depth;
    IDirectDrawSurface7* pDepth = nullptr;
    ASSERT_EQ(m_pDirectDraw->CreateSurface(&zdesc, &pDepth, nullptr), DD_OK);
    keep(pDepth);
    IDirectDrawSurface7* pTarget = createOffScreen(3, 3);
    // A depth buffer attaches once; a second attach of the same surface is refused.
    ASSERT_EQ(pTarget->AddAttachedSurface(pDepth), DD_OK);
    EXPECT_EQ(pTarget->AddAttachedSurface(pDepth), DDERR_SURFACEALREADYATTACHED);
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_ZBUFFER;
    IDirectDrawSurface7* pFound = nullptr;
    // GetAttachedSurface returns the same pointer with another reference, which is kept too so
    // both references are released.
    ASSERT_EQ(pTarget->GetAttachedSurface(&caps, &pFound), DD_OK);
    EXPECT_EQ(pFound, pDepth);
    keep(pFound);

    // A depth format without the depth caps is refused.
    zdesc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface7* pWrong = nullptr;
    EXPECT_EQ(m_pDirectDraw->CreateSurface(&zdesc, &pWrong, nullptr), DDERR_INVALIDPIXELFORMAT);
    // A texture with a compressed format the device does not know is refused
    // (the 3D layer owns textures and their formats).
    zdesc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    zdesc.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
    // Only a failing HRESULT and a null out pointer are checked, not which error comes back.
    EXPECT_LT(m_pDirectDraw->CreateSurface(&zdesc, &pWrong, nullptr), 0);
    EXPECT_EQ(pWrong, nullptr);
}

TEST_F(DirectDrawTest, Direct3DListsItsDeviceAndDepthFormats)
{
    IDirect3D7* pDirect3D = nullptr;
    ASSERT_EQ(m_pDirectDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&pDirect3D)), S_OK);
    std::vector<GUID> devices;
    auto onDevice = [](LPSTR, LPSTR, D3DDEVICEDESC7* pDesc, LPVOID pContext) -> HRESULT {
        static_cast<std::vector<GUID>*>(pContext)->push_back(pDesc->deviceGUID);
        return DDENUMRET_OK;
    };
    ASSERT_EQ(pDirect3D->EnumDevices(onDevice, &devices), DD_OK);
    // Exactly one device is listed, and it is the RGB device.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_TRUE(devices[0] == IID_IDirect3DRGBDevice);

    std::vector<DWORD> depths;
    auto onFormat = [](DDPIXELFORMAT* pFormat, LPVOID pContext) -> HRESULT {
        EXPECT_EQ(pFormat->dwFlags, DDPF_ZBUFFER);
        static_cast<std::vector<DWORD>*>(pContext)->push_back(pFormat->dwZBufferBitDepth);
        return DDENUMRET_OK;
    };
    ASSERT_EQ(pDirect3D->EnumZBufferFormats(devices[0], onFormat, &depths), DD_OK);
    // The depth formats come in the order 16 then 32. The HAL device is not listed, so asking for
    // its formats is refused.
    EXPECT_EQ(depths, (std::vector<DWORD>{16, 32}));
    EXPECT_EQ(pDirect3D->EnumZBufferFormats(IID_IDirect3DHALDevice, onFormat, &depths), DDERR_INVALIDPARAMS);

    // pDevice starts as a non-null value that is never dereferenced. Null after the failed call
    // shows that CreateDevice clears its out parameter.
    IDirect3DDevice7* pDevice = reinterpret_cast<IDirect3DDevice7*>(&depths);
    EXPECT_LT(pDirect3D->CreateDevice(devices[0], nullptr, &pDevice), 0);
    EXPECT_EQ(pDevice, nullptr);

    IDirectDraw7* pBack = nullptr;
    // The IDirectDraw7 reached back from Direct3D is the same object. The extra reference is
    // released to keep the count balanced.
    ASSERT_EQ(pDirect3D->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&pBack)), S_OK);
    EXPECT_EQ(pBack, m_pDirectDraw);
    pBack->Release();
    pDirect3D->Release();

    // The switch makes the IDirect3D7 query fail with E_NOINTERFACE and a null out pointer.
    platformSetFailures("QueryInterface:IDirect3D7");
    EXPECT_EQ(m_pDirectDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&pDirect3D)), E_NOINTERFACE);
    EXPECT_EQ(pDirect3D, nullptr);
}

} // namespace
