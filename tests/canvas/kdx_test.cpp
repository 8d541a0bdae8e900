// The kdx functions on the DirectDraw stand-in, as the game's display set-up
// and the 3D hosts call them, including their failure branches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "canvas/kdx.h"
#include "canvas/kdx_callbacks.h"
#include "display_fixture.h"
#include "win32/d3d7.h"
#include "win32/module.h"

namespace {

// Collects a list's nodes from head to tail by following getNext. Each node is cast to TEntry
// without a check, so the caller must pass a list that holds only TEntry nodes, as the kdx
// enumerators fill them.
template <class TEntry>
std::vector<TEntry*> entries(const LinkedList& list)
{
    std::vector<TEntry*> result;
    for (ListNode* pNode = list.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        result.push_back(static_cast<TEntry*>(pNode));
    }
    return result;
}

// Overrides makeDirectDraw so the fixture's m_pDirectDraw comes from kdx driver enumeration and
// kdxCreateDDraw. offScreen wraps kdxCreateOffScreenSurface for the tests below.
class KdxTest : public DisplayFixture
{
protected:
    // Expects exactly one driver, builds the DirectDraw object from its entry, then takes
    // exclusive full-screen control of the fixture window. A failed ASSERT returns from this void
    // function early and leaves m_pDirectDraw as it was. ColourMatchFollowsTheSurfaceMasks calls
    // this again after setting RQ5_DISPLAY_FORMAT, so surfaces made afterwards take the new
    // format.
    void makeDirectDraw() override
    {
        LinkedList drivers;
        ASSERT_EQ(kdxGetDDrawDrivers(DDENUM_DETACHEDSECONDARYDEVICES, &drivers), 0);
        ASSERT_EQ(drivers.getCount(), 1u);
        ASSERT_EQ(kdxCreateDDraw(static_cast<DDrawDriverEntry*>(drivers.getHead()), &m_pDirectDraw), 0);
        ASSERT_EQ(m_pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function; on failure the
    // caller gets whatever the slot holds. With a final argument of 0 the surface lands in system
    // memory, as OffScreenSurfaceIsFilledWith0x7000InTheAskedMemory checks.
    IDirectDrawSurface7* offScreen(std::int32_t nWidth, std::int32_t nHeight)
    {
        IDirectDrawSurface7** ppSurface = slot();
        EXPECT_EQ(kdxCreateOffScreenSurface(m_pDirectDraw, ppSurface, nWidth, nHeight, 0), 0);
        return *ppSurface;
    }
};

// Locks the whole surface, copies out its first 16-bit word and unlocks again. memcpy reads the
// word without casting lpSurface. The result means something only for a 16-bit surface.
std::uint16_t firstPixel(IDirectDrawSurface7* pSurface)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    std::uint16_t nPixel = 0;
    std::memcpy(&nPixel, desc.lpSurface, sizeof(nPixel));
    pSurface->Unlock(nullptr);
    return nPixel;
}

TEST_F(KdxTest, DriverListHoldsThePrimaryWithZeroGuidAndItsCaps)
{
    LinkedList drivers;
    ASSERT_EQ(kdxGetDDrawDrivers(DDENUM_DETACHEDSECONDARYDEVICES, &drivers), 0);
    ASSERT_EQ(drivers.getCount(), 1u);
    const DDrawDriverEntry& entry = *static_cast<DDrawDriverEntry*>(drivers.getHead());
    EXPECT_TRUE(entry.m_guid == GUID{});
    EXPECT_EQ(entry.m_hardwareCaps.dwSize, sizeof(DDCAPS));
    EXPECT_NE(entry.m_hardwareCaps.dwCaps & DDCAPS_BLTCOLORFILL, 0u);
    EXPECT_STRNE(entry.m_szName, "");

    // Drivers that cannot be made or asked for their caps are skipped.
    for (const char* pszSwitch : {"DirectDrawCreate", "QueryInterface:IDirectDraw7", "GetCaps"}) {
        LinkedList none;
        // Each switch names the call that fails next. Losing a driver at creation, at the
        // IDirectDraw7 query or at GetCaps still returns 0, but with an empty list.
        platformSetFailures(pszSwitch);
        EXPECT_EQ(kdxGetDDrawDrivers(0, &none), 0) << pszSwitch;
        EXPECT_EQ(none.getCount(), 0u) << pszSwitch;
    }
    LinkedList failed;
    platformSetFailures("DirectDrawEnumerateExA");
    // Only a failing enumeration call turns kdxGetDDrawDrivers' result into -1.
    EXPECT_EQ(kdxGetDDrawDrivers(0, &failed), -1);
    platformSetFailures("DirectDrawCreateEx");
    IDirectDraw7* pDirectDraw = nullptr;
    // kdxCreateDDraw answers -1 when DirectDrawCreateEx fails and when it is given no driver
    // entry. The null call runs with the failure switch still set.
    EXPECT_EQ(kdxCreateDDraw(&entry, &pDirectDraw), -1);
    EXPECT_EQ(kdxCreateDDraw(nullptr, &pDirectDraw), -1);
}

TEST_F(KdxTest, LongDriverNamesAreCutTo63Characters)
{
    LinkedList drivers;
    std::string sName(100, 'n');
    std::string sDescription(100, 'd');
    // The enumeration callback is called directly with a null GUID and 100-character strings. It
    // returns TRUE so enumeration would go on, and the new entry keeps only the first 63
    // characters of each string.
    ASSERT_EQ(kdxDriverCallback(nullptr, sDescription.data(), sName.data(), &drivers, nullptr), TRUE);
    ASSERT_EQ(drivers.getCount(), 1u);
    const DDrawDriverEntry& entry = *static_cast<DDrawDriverEntry*>(drivers.getHead());
    EXPECT_EQ(std::string(entry.m_szName), std::string(63, 'n'));
    EXPECT_EQ(std::string(entry.m_szDescription), std::string(63, 'd'));
}

TEST_F(KdxTest, ModeListsStartTheirCountAgainInAnEmptyList)
{
    LinkedList first;
    ASSERT_EQ(kdxGetVideoModes(m_pDirectDraw, &first), 0);
    bool bGameMode = false;
    for (const VideoModeEntry* pMode : entries<VideoModeEntry>(first)) {
        bGameMode = bGameMode || (pMode->m_desc.dwWidth == 800 && pMode->m_desc.dwHeight == 600 &&
                                  pMode->m_desc.ddpfPixelFormat.dwRGBBitCount == 16);
    }
    EXPECT_TRUE(bGameMode);
    LinkedList second;
    // A second enumeration into a new list gets the same count, so the per-list limit below does
    // not carry over from one run to the next.
    ASSERT_EQ(kdxGetVideoModes(m_pDirectDraw, &second), 0);
    EXPECT_EQ(second.getCount(), first.getCount());

    // At most 256 entries per run of one list.
    LinkedList full;
    DDSURFACEDESC2 mode{};
    int nAccepted = 0;
    // Feeds the same zeroed mode description until the callback stops accepting. The ASSERT bounds
    // the loop at 256 accepted calls in case it never stops.
    while (kdxModeCallback(&mode, &full) == DDENUMRET_OK) {
        ++nAccepted;
        ASSERT_LE(nAccepted, 256);
    }
    EXPECT_EQ(full.getCount(), 256u);
    LinkedList fresh;
    // A new empty list is accepted again at once, so the 256-entry limit belongs to the list being
    // filled.
    EXPECT_EQ(kdxModeCallback(&mode, &fresh), DDENUMRET_OK);

    platformSetFailures("EnumDisplayModes");
    LinkedList failed;
    EXPECT_EQ(kdxGetVideoModes(m_pDirectDraw, &failed), -1);
}

TEST_F(KdxTest, ExclusiveFrameBufferWithAndWithoutBackBuffer)
{
    IDirectDrawSurface7** ppFront = slot();
    IDirectDrawSurface7** ppBack = slot();
    // Asking for one back buffer gives a front and a back that can Flip. Both are released, back
    // first, and both slots are nulled so the front slot can be reused below.
    ASSERT_EQ(kdxCreateFrameBufferExclusive(m_pDirectDraw, 1, ppFront, ppBack), 0);
    ASSERT_NE(*ppFront, nullptr);
    ASSERT_NE(*ppBack, nullptr);
    EXPECT_EQ((*ppFront)->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    (*ppBack)->Release();
    *ppBack = nullptr;
    (*ppFront)->Release();
    *ppFront = nullptr;

    // A non-null marker made from this is never dereferenced. It shows that the call with 0 back
    // buffers does not write the back pointer.
    IDirectDrawSurface7* pUntouched = reinterpret_cast<IDirectDrawSurface7*>(this);
    IDirectDrawSurface7* pBack = pUntouched;
    ASSERT_EQ(kdxCreateFrameBufferExclusive(m_pDirectDraw, 0, ppFront, &pBack), 0);
    EXPECT_NE(*ppFront, nullptr);
    EXPECT_EQ(pBack, pUntouched);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ((*ppFront)->GetSurfaceDesc(&desc), DD_OK);
    // The primary made without a back buffer carries no DDSCAPS_3DDEVICE capability.
    EXPECT_EQ(desc.ddsCaps.dwCaps & DDSCAPS_3DDEVICE, 0u);
}

TEST_F(KdxTest, FailedFlipChainLeavesNoPrimaryBehind)
{
    for (const char* pszSwitch : {"CreateSurface:flipchain", "GetAttachedSurface:primary"}) {
        platformSetFailures(pszSwitch);
        IDirectDrawSurface7* pFront = nullptr;
        IDirectDrawSurface7* pBack = nullptr;
        // For each failing step of the flip chain the call returns -1 with the front pointer still
        // null, so no primary is left for the caller to release.
        EXPECT_EQ(kdxCreateFrameBufferExclusive(m_pDirectDraw, 1, &pFront, &pBack), -1) << pszSwitch;
        EXPECT_EQ(pFront, nullptr);
        // The game's fallback: a plain primary and a system-memory back buffer.
        IDirectDrawSurface7** ppFront = slot();
        // The failure switch is still set here, yet the call with 0 back buffers succeeds. So that
        // path calls neither the flip-chain CreateSurface nor GetAttachedSurface.
        EXPECT_EQ(kdxCreateFrameBufferExclusive(m_pDirectDraw, 0, ppFront, &pBack), 0) << pszSwitch;
        (*ppFront)->Release();
        *ppFront = nullptr;
    }
    platformSetFailures("CreateSurface:primary");
    // kdxCreateFrameBufferNormal returns -1 while the primary's CreateSurface fails, and 0 once an
    // empty name clears the switch.
    EXPECT_EQ(kdxCreateFrameBufferNormal(m_pDirectDraw, slot()), -1);
    platformSetFailures("");
    EXPECT_EQ(kdxCreateFrameBufferNormal(m_pDirectDraw, slot()), 0);
}

TEST_F(KdxTest, OffScreenSurfaceIsFilledWith0x7000InTheAskedMemory)
{
    IDirectDrawSurface7* pSurface = offScreen(800, 600);
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(firstPixel(pSurface), 0x7000);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(pSurface->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 800u);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY, 0u);

    for (const char* pszSwitch : {"CreateSurface:offscreen", "Blt:offscreen"}) {
        platformSetFailures(pszSwitch);
        IDirectDrawSurface7* pFailed = nullptr;
        // Whether creation or the filling Blt fails, the result is -1 and the out pointer stays
        // null, so the caller is never handed a half-made surface.
        EXPECT_EQ(kdxCreateOffScreenSurface(m_pDirectDraw, &pFailed, 8, 8, 1), -1) << pszSwitch;
        EXPECT_EQ(pFailed, nullptr) << pszSwitch;
    }
}

TEST_F(KdxTest, ColourMatchFollowsTheSurfaceMasks)
{
    struct Case
    {
        const char* pszFormat;
        COLORREF nColour;
        DWORD nExpected;
    };
    const Case cases[] = {
        {"RGB565", kdxRgb(255, 255, 255), 0xFFFF},
        {"RGB565", kdxRgb(8, 4, 8), 0x0821},
        {"RGB565", kdxRgb(255, 0, 0), 0xF800},
        {"RGB555", kdxRgb(255, 255, 255), 0x7FFF},
        {"RGB555", kdxRgb(0, 255, 0), 0x03E0},
        {"RGB555", kdxRgb(0, 0, 255), 0x001F},
    };
    for (const Case& c : cases) {
        // Each case first builds a new DirectDraw object under the named format, so the off-screen
        // surface takes that format's masks. Worked RGB565 example: (8,4,8) keeps the top 5, 6 and
        // 5 bits, giving 8>>3=1 at bit 11, 4>>2=1 at bit 5 and 8>>3=1 at bit 0, which is 0x0821.
        // For RGB555, green 255 gives 31<<5 = 0x03E0.
        releaseAll();
        setenv("RQ5_DISPLAY_FORMAT", c.pszFormat, 1);
        makeDirectDraw();
        EXPECT_EQ(kdxColorMatch(offScreen(4, 4), c.nColour), c.nExpected) << c.pszFormat << " " << c.nColour;
    }

    // A 32-bit surface gives the whole word.
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = 2;
    desc.dwHeight = 2;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    // The fields in order are the size, DDPF_RGB, no FourCC, 32 bits per pixel, the red, green and
    // blue masks, and no alpha mask. With these masks (0x12,0x34,0x56) maps straight to 0x123456.
    desc.ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB, 0, {32}, {0xFF0000}, {0x00FF00}, {0x0000FF}, {0}};
    IDirectDrawSurface7** ppWide = slot();
    ASSERT_EQ(m_pDirectDraw->CreateSurface(&desc, ppWide, nullptr), DD_OK);
    EXPECT_EQ(kdxColorMatch(*ppWide, kdxRgb(255, 255, 255)), 0xFFFFFFu);
    EXPECT_EQ(kdxColorMatch(*ppWide, kdxRgb(0x12, 0x34, 0x56)), 0x123456u);
}

TEST_F(KdxTest, FillAndColourKeyUseTheMatchAndFailWhenItCannotLock)
{
    IDirectDrawSurface7* pSurface = offScreen(4, 4);
    // The expected 0xF800 is pure red in RGB565, which is the format this fixture's default
    // surface has.
    EXPECT_EQ(kdxFillColor(pSurface, 255, 0, 0), TRUE);
    EXPECT_EQ(firstPixel(pSurface), 0xF800);
    // The key's low and high values are both the matched word, 0x001F for pure blue.
    ASSERT_EQ(kdxSetColorKey(pSurface, kdxRgb(0, 0, 255)), DD_OK);
    DDCOLORKEY key{};
    ASSERT_EQ(pSurface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    EXPECT_EQ(key.dwColorSpaceLowValue, 0x001Fu);
    EXPECT_EQ(key.dwColorSpaceHighValue, 0x001Fu);

    IDirectDrawSurface7* pOther = offScreen(4, 4);
    platformSetFailures("Lock:offscreen");
    // A failing lock makes the match fail. The fill and the colour key then refuse rather than use
    // KDX_COLOR_MATCH_FAILED as a colour, so the surface keeps its 0x7000 fill and gets no key.
    EXPECT_EQ(kdxColorMatch(pOther, kdxRgb(1, 2, 3)), KDX_COLOR_MATCH_FAILED);
    EXPECT_EQ(kdxFillColor(pOther, 0, 0, 0), FALSE);
    EXPECT_NE(kdxSetColorKey(pOther, kdxRgb(0, 0, 0)), DD_OK);
    platformSetFailures("");
    EXPECT_EQ(firstPixel(pOther), 0x7000) << "no fill with a made-up colour";
    EXPECT_EQ(pOther->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_COLORKEYNOTSET);

    platformSetFailures("SetColorKey:offscreen");
    // Here the lock succeeds and only SetColorKey fails. DDERR_GENERIC is what that failing call
    // reports, and kdxSetColorKey returns it.
    EXPECT_EQ(kdxSetColorKey(pOther, 0), DDERR_GENERIC) << "the DirectDraw result unchanged";
}

TEST_F(KdxTest, Direct3DDevicesAndDepthBuffers)
{
    IDirect3D7* pDirect3D = nullptr;
    // A failing QueryInterface for IDirect3D7 makes kdxCreateD3D fail, as checked further down.
    // Its device list then holds one entry, the RGB device.
    ASSERT_EQ(kdxCreateD3D(m_pDirectDraw, &pDirect3D), 0);
    LinkedList devices;
    ASSERT_EQ(kdxGetD3DDrivers(pDirect3D, &devices), 0);
    ASSERT_EQ(devices.getCount(), 1u);
    const D3DDeviceEntry* pDevice = static_cast<D3DDeviceEntry*>(devices.getHead());
    EXPECT_TRUE(pDevice->m_desc.deviceGUID == IID_IDirect3DRGBDevice);

    LinkedList formats;
    // Depth formats are listed for the chosen device entry. The first format builds a 64 by 32
    // depth surface whose caps include DDSCAPS_ZBUFFER.
    ASSERT_EQ(kdxGetZBufferFormats(pDirect3D, pDevice, &formats), 0);
    ASSERT_GE(formats.getCount(), 1u);
    const ZBufferFormatEntry* pFormat = static_cast<ZBufferFormatEntry*>(formats.getHead());
    EXPECT_EQ(pFormat->m_format.dwFlags, DDPF_ZBUFFER);
    IDirectDrawSurface7** ppDepth = slot();
    ASSERT_EQ(kdxCreateZBuffer(m_pDirectDraw, ppDepth, pFormat, 64, 32), 0);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ((*ppDepth)->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_ZBUFFER, 0u);
    EXPECT_EQ(desc.dwWidth, 64u);

    // The device renders into a 16-bit surface; without a target it cannot be made.
    IDirect3DDevice7* pD3DDevice = nullptr;
    EXPECT_EQ(kdxCreateD3DDevice(pDirect3D, &pDevice->m_desc.deviceGUID, nullptr, &pD3DDevice), -1);
    ASSERT_EQ(kdxCreateD3DDevice(pDirect3D, &pDevice->m_desc.deviceGUID, offScreen(64, 32), &pD3DDevice), 0);
    ASSERT_NE(pD3DDevice, nullptr);
    pD3DDevice->Release();

    for (const char* pszSwitch : {"EnumDevices", "EnumZBufferFormats"}) {
        platformSetFailures(pszSwitch);
        LinkedList none;
        // The sum is -1 only if one call returns -1 and the other 0, so each switch fails its own
        // enumeration and not the other.
        EXPECT_EQ(kdxGetD3DDrivers(pDirect3D, &none) + kdxGetZBufferFormats(pDirect3D, pDevice, &none), -1)
            << pszSwitch;
    }
    platformSetFailures("QueryInterface:IDirect3D7");
    IDirect3D7* pRefused = nullptr;
    EXPECT_EQ(kdxCreateD3D(m_pDirectDraw, &pRefused), -1);
    pDirect3D->Release();

    // The device list stops at 255 entries.
    LinkedList many;
    D3DDEVICEDESC7 deviceDesc{};
    char szName[] = "device";
    int nAccepted = 1;
    // nAccepted also counts the final call, so the ASSERT allows at most 254 OK returns. With 255
    // entries listed, the 255th call must add its entry and then return a stop value.
    while (kdxDeviceCallback(szName, szName, &deviceDesc, &many) == DDENUMRET_OK) {
        ++nAccepted;
        ASSERT_LE(nAccepted, 255);
    }
    EXPECT_EQ(many.getCount(), 255u);
}

TEST(KdxErrorTextTest, DescribesTheKnownCodesOnly)
{
    EXPECT_STREQ(kdxDirectDrawErrorCode(0), " The request completed successfully.");
    EXPECT_STREQ(kdxDirectDrawErrorCode(static_cast<HRESULT>(0x80004001u)), "The operation is not supported. ");
    EXPECT_STREQ(kdxDirectDrawErrorCode(MakeDDResult(5)), "The object has already been initialized. ");
    EXPECT_STREQ(kdxDirectDrawErrorCode(MakeDDResult(1)), "0");
    // Codes missing from the table come back as the string "0", not as a null pointer.
    EXPECT_STREQ(kdxDirectDrawErrorCode(MakeDDResult(700)), "0");

    // 101 DirectDraw codes, each turned into a result with MakeDDResult below.
    const DWORD kCodes[] = {5,   10,  20,  40,  55,  90,  95,  100, 110, 120, 130, 145, 150, 160, 170, 180, 205,
                            210, 212, 215, 220, 222, 225, 230, 240, 250, 255, 260, 280, 290, 310, 316, 317, 320,
                            330, 335, 340, 350, 360, 380, 382, 384, 387, 400, 410, 420, 430, 435, 440, 450, 460,
                            470, 480, 490, 510, 520, 537, 540, 560, 561, 562, 563, 564, 565, 566, 567, 568, 569,
                            570, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581, 582, 583, 584, 585, 586,
                            587, 588, 589, 590, 591, 592, 600, 601, 620, 630, 640, 660, 680, 690, 695, 699};
    std::vector<std::string> texts;
    for (DWORD nCode : kCodes) {
        texts.emplace_back(kdxDirectDrawErrorCode(MakeDDResult(nCode)));
    }
    for (DWORD nGeneric : {0x80004005u, 0x800401F0u, 0x8007000Eu, 0x80070057u}) {
        texts.emplace_back(kdxDirectDrawErrorCode(static_cast<HRESULT>(nGeneric)));
    }
    // 101 listed codes and 4 general ones make 105 texts; the +2 counts the success code and
    // 0x80004001 checked above, for 107 in all.
    EXPECT_EQ(texts.size() + 2, 107u);
    for (const std::string& sText : texts) {
        EXPECT_NE(sText, "0");
        // Each known code must give real text longer than ten characters, never the "0" that an
        // unknown code gets.
        EXPECT_GT(sText.size(), 10u);
    }
}

// Both canvas libraries and drawbridge export the kdx functions by name; the
// canvas libraries also the converters and the BMP loader.
TEST(KdxExportTest, LibrariesExportTheirFunctions)
{
    // Fifteen names that all three libraries must export.
    const char* const kKdx[] = {"kdxGetDDrawDrivers",  "kdxCreateDDraw",       "kdxGetVideoModes",
                                "kdxCreateFrameBufferExclusive", "kdxCreateFrameBufferNormal",
                                "kdxCreateOffScreenSurface", "kdxGetZBufferFormats", "kdxCreateZBuffer",
                                "kdxCreateD3D",        "kdxGetD3DDrivers",     "kdxCreateD3DDevice",
                                "kdxColorMatch",       "kdxSetColorKey",       "kdxFillColor",
                                "kdxDirectDrawErrorCode"};
    const char* const kPixels[] = {"RGB555_RGB565",     "RGB565_RGB555",     "RGB888_RGB565", "RGB888_RGB555",
                                   "RGBA8888_ARGB1555", "RGBA8888_ARGB4444", "imgLoadBMP"};
    for (const char* pszLibrary : {"KoraCanvas.dll", "KoraCanvas15.dll", "drawbridge.dll"}) {
        HMODULE hLibrary = LoadLibraryA(pszLibrary);
        ASSERT_NE(hLibrary, nullptr) << pszLibrary;
        for (const char* pszName : kKdx) {
            EXPECT_NE(GetProcAddress(hLibrary, pszName), nullptr) << pszLibrary << " " << pszName;
        }
        const bool bCanvas = std::strcmp(pszLibrary, "drawbridge.dll") != 0;
        for (const char* pszName : kPixels) {
            // Comparing presence with bCanvas checks both ways: the canvas libraries must export
            // these names, and drawbridge must not.
            EXPECT_EQ(GetProcAddress(hLibrary, pszName) != nullptr, bCanvas) << pszLibrary << " " << pszName;
        }
        EXPECT_EQ(GetProcAddress(hLibrary, "CreateInstance") != nullptr, bCanvas) << pszLibrary;
        FreeLibrary(hLibrary);
    }
}

// drawbridge's surfaces also ask for 3D use and display memory.
TEST(KdxExportTest, DrawbridgeSurfacesAreFor3D)
{
    HMODULE hLibrary = LoadLibraryA("drawbridge.dll");
    ASSERT_NE(hLibrary, nullptr);
    using PFN_Create = std::int32_t (*)(IDirectDraw7*, std::int32_t, IDirectDrawSurface7**, IDirectDrawSurface7**);
    // The function type is spelled out because the library is loaded at run time. The call below
    // passes 1, as the fixture tests do for a flip chain with a back buffer.
    auto pfnCreate = reinterpret_cast<PFN_Create>(GetProcAddress(hLibrary, "kdxCreateFrameBufferExclusive"));
    ASSERT_NE(pfnCreate, nullptr);
    IDirectDraw7* pDirectDraw = nullptr;
    // The DirectDraw object is made directly, not through kdx, so only drawbridge's frame buffer
    // code is under test.
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&pDirectDraw), IID_IDirectDraw7, nullptr), DD_OK);
    ASSERT_EQ(pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    IDirectDrawSurface7* pFront = nullptr;
    IDirectDrawSurface7* pBack = nullptr;
    ASSERT_EQ(pfnCreate(pDirectDraw, 1, &pFront, &pBack), 0);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(pFront->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_3DDEVICE, 0u);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY, 0u);

    // A failed lock is told in a message box before the failure value.
    using PFN_Match = DWORD (*)(IDirectDrawSurface7*, COLORREF);
    auto pfnMatch = reinterpret_cast<PFN_Match>(GetProcAddress(hLibrary, "kdxColorMatch"));
    ASSERT_NE(pfnMatch, nullptr);
    IDirectDrawSurface7* pOffScreen = createSystemSurface(pDirectDraw, 4, 4);
    for (const auto& [pSurface, pszText] : {std::pair{pOffScreen, "Failed to lock NON-PRIMARY Surface!"},
                                            std::pair{pFront, "Failed to lock Primary Surface!"}}) {
        // Every Lock fails while the switch is set. The message names whether the surface was the
        // primary.
        platformSetFailures("Lock");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(pfnMatch(pSurface, 0), KDX_COLOR_MATCH_FAILED);
        // The message box's caption and text are read back from standard error, where they are
        // written here. The switch is cleared before the checks so that later calls do not fail.
        const std::string sShown = ::testing::internal::GetCapturedStderr();
        platformSetFailures("");
        EXPECT_NE(sShown.find("KDX ERROR"), std::string::npos) << sShown;
        EXPECT_NE(sShown.find(pszText), std::string::npos) << sShown;
    }
    // Surfaces are released before the DirectDraw object that made them. The library is freed
    // last, once its functions are no longer called.
    pOffScreen->Release();
    pBack->Release();
    pFront->Release();
    pDirectDraw->Release();
    FreeLibrary(hLibrary);
}

} // namespace
