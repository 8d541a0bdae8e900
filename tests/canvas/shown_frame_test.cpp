// The display stand-in hands shown frames to the display without copying
// them and skips a blit that would write what the last one wrote: what is
// shown must still be exactly what was presented, whatever happens to the
// surfaces' memory afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "display_fixture.h"
#include "platform/display.h"
#include "platform/surface_content.h"
#include "win32/ddraw.h"

namespace {

// Opens an exclusive fullscreen 800 x 600 mode at 16 bits per pixel, so every surface pixel is two
// bytes; poke's x * 2 offsets and shownAt's 16-bit reads both depend on that.
class ShownFrameTest : public DisplayFixture
{
protected:
    // The calls must come in this order: create the object, take exclusive fullscreen on the fake
    // window, then set the mode. An ASSERT here returns from the override early, so a failed step
    // stops the setup before any later step runs on it.
    void makeDirectDraw() override
    {
        ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&m_pDirectDraw), IID_IDirectDraw7, nullptr),
                  DD_OK);
        ASSERT_EQ(m_pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(m_pDirectDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
    }

    // With nBack zero this makes a lone primary surface; otherwise a flip chain with that many
    // back buffers. It uses EXPECT because a function that returns a value cannot use ASSERT; on
    // failure it returns a null pointer.
    IDirectDrawSurface7* createPrimary(DWORD nBack)
    {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (nBack > 0) {
            desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
            desc.dwBackBufferCount = nBack;
            desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        }
        IDirectDrawSurface7* pFront = nullptr;
        EXPECT_EQ(m_pDirectDraw->CreateSurface(&desc, &pFront, nullptr), DD_OK);
        return keep(pFront);
    }

    // Asks the front for its attached back buffer. This only succeeds for a primary made with
    // nBack above zero.
    IDirectDrawSurface7* backBufferOf(IDirectDrawSurface7* pFront)
    {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        IDirectDrawSurface7* pBack = nullptr;
        EXPECT_EQ(pFront->GetAttachedSurface(&caps, &pBack), DD_OK);
        return keep(pBack);
    }

    // Sets pixel (x, y) without showing anything.
    static void poke(IDirectDrawSurface7* pSurface, int x, int y, std::uint16_t nValue)
    {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        // The offset uses the locked pitch, not the width, because rows may be longer than the
        // visible pixels. For example, with a pitch of 1600 bytes, pixel (5, 5) sits at byte 5 *
        // 1600 + 5 * 2 = 8010. memcpy writes the two bytes without a 16-bit store through a byte
        // pointer.
        std::memcpy(static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + x * 2, &nValue, 2);
        ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);
    }

    static void fill(IDirectDrawSurface7* pSurface, std::uint16_t nValue)
    {
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = nValue;
        // A null destination rectangle fills the whole surface, and the raw 16-bit value goes in
        // unchanged as the fill colour.
        ASSERT_EQ(pSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    }

    static std::uint16_t shownAt(int x, int y)
    {
        PlatformFrame frame;
        EXPECT_TRUE(platformGetLastFrame(frame));
        // Reads the display's last frame, not a surface. It indexes row-major by the frame's own
        // width, with no pitch. An empty frame yields a value the tests never expect, so the check
        // fails instead of reading past an empty vector.
        return frame.pixels.empty() ? 0xDEAD : frame.pixels[static_cast<std::size_t>(y * frame.nWidth + x)];
    }
};

TEST_F(ShownFrameTest, AShownFrameStaysAsPresentedWhileItsMemoryIsReused)
{
    IDirectDrawSurface7* pFront = createPrimary(1);
    IDirectDrawSurface7* pBack = backBufferOf(pFront);
    poke(pBack, 5, 5, 0x1111);
    // The flip presents the back buffer's content and swaps the two surfaces' memory, so the next
    // poke into pBack lands in the memory that was shown before.
    ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(shownAt(5, 5), 0x1111);
    // The back buffer now holds the memory shown before the flip; the next
    // frame is drawn into the memory shown now after the next one.
    poke(pBack, 5, 5, 0x2222);
    EXPECT_EQ(shownAt(5, 5), 0x1111) << "drawing the next frame changed the shown one";
    ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(shownAt(5, 5), 0x2222);
    poke(pBack, 5, 5, 0x3333);
    // Neither write is followed by a flip or a blit onto the front, so the shown frame must keep
    // the value from the last flip.
    poke(pFront, 5, 5, 0x4444);
    EXPECT_EQ(shownAt(5, 5), 0x2222) << "a write to the front surface is not shown until presented";
    // After the surfaces are released, the last frame must still read as it was presented.
    releaseAll();
    EXPECT_EQ(shownAt(5, 5), 0x2222) << "the shown frame outlives its surfaces";
}

TEST_F(ShownFrameTest, ARepeatedBlitIsShownAgainAndNoChangeIsSkipped)
{
    // A primary with no back buffer, so each blit onto the front presents directly.
    IDirectDrawSurface7* pFront = createPrimary(0);
    IDirectDrawSurface7* pVideo = keep(createSystemSurface(m_pDirectDraw, 4, 2));
    ASSERT_NE(pVideo, nullptr);
    fill(pFront, 0);
    fill(pVideo, 0x0A0A);
    // The 4 x 2 source stretches to 8 x 4. Destination (107, 103) is offset (7, 3), which halves
    // to source (3, 1); that is why the poke at 120 changes the pixel checked here.
    RECT shown{100, 100, 108, 104}; // stretched twice
    const auto blitShows = [&](std::uint16_t nExpected, const char* pszWhy, DWORD nFlags = 0) {
        SCOPED_TRACE(pszWhy);
        const std::uint64_t nBefore = platformFrameCount();
        ASSERT_EQ(pFront->Blt(&shown, pVideo, nullptr, DDBLT_WAIT | nFlags, nullptr), DD_OK);
        // A frame must be counted even when the blit repeats the previous one exactly.
        EXPECT_EQ(platformFrameCount(), nBefore + 1) << "every blit onto the front shows a frame";
        EXPECT_EQ(shownAt(107, 103), nExpected);
    };
    blitShows(0x0A0A, "first blit");
    blitShows(0x0A0A, "the same blit again");
    // Only the front changes here, so the next blit must still rewrite this pixel even though the
    // source is unchanged.
    poke(pFront, 107, 103, 0x5555);
    blitShows(0x0A0A, "the front was written between two blits");
    poke(pVideo, 3, 1, 0x0B0B);
    blitShows(0x0B0B, "the source changed");
    DDCOLORKEY key{0x0B0B, 0x0B0B};
    // Low and high keys are both 0x0B0B, so a keyed blit skips exactly the source pixel poked at
    // 120 and leaves 0x6666 under it.
    ASSERT_EQ(pVideo->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    poke(pFront, 107, 103, 0x6666);
    blitShows(0x6666, "a keyed blit leaves the key colour's pixels", DDBLT_KEYSRC);
    blitShows(0x0B0B, "an unkeyed blit after a keyed one");
    // The 4 x 2 rectangle is unstretched, so (103, 101) maps to source (3, 1). The fill clears
    // (107, 103), which now lies outside the rectangle.
    shown = RECT{100, 100, 104, 102};
    fill(pFront, 0);
    blitShows(0x0000, "another rectangle");
    EXPECT_EQ(shownAt(103, 101), 0x0B0B);
}

// A surface's content stamp names what its memory holds, so that a copy into
// it can write only what changed since the last one: every write renews it,
// nothing else does, and a flip moves it with the memory.
TEST_F(ShownFrameTest, ContentStampsFollowEveryWriteAndMoveWithTheMemory)
{
    IDirectDrawSurface7* pFront = createPrimary(1);
    IDirectDrawSurface7* pBack = backBufferOf(pFront);
    IDirectDrawSurface7* pOther = keep(createSystemSurface(m_pDirectDraw, 8, 8));
    ASSERT_NE(pOther, nullptr);
    fill(pOther, 0x1234);
    RECT corner{0, 0, 8, 8};
    // Each case applies one kind of access to pBack and states whether its content stamp must
    // change.
    struct Case
    {
        const char* pszWhat;
        std::function<void()> change;
        bool bRenewed;
    };
    const Case cases[] = {
        {"a lock for writing", [&] { poke(pBack, 1, 1, 7); }, true},
        {"a read-only lock",
         [&] {
             DDSURFACEDESC2 desc{};
             desc.dwSize = sizeof(desc);
             ASSERT_EQ(pBack->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
             ASSERT_EQ(pBack->Unlock(nullptr), DD_OK);
         },
         false},
        {"a colour fill", [&] { fill(pBack, 3); }, true},
        {"a blit into it", [&] { ASSERT_EQ(pBack->Blt(&corner, pOther, nullptr, DDBLT_WAIT, nullptr), DD_OK); }, true},
        {"a blit from it", [&] { ASSERT_EQ(pOther->Blt(nullptr, pBack, &corner, DDBLT_WAIT, nullptr), DD_OK); }, false},
        {"a colour key", [&] {
             DDCOLORKEY key{1, 1};
             ASSERT_EQ(pBack->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
         },
         false},
        {"a restore after a loss",
         [&] {
             platformSetFailures("IsLost:backbuffer");
             EXPECT_EQ(pBack->IsLost(), DDERR_SURFACELOST);
             platformSetFailures("");
             ASSERT_EQ(pBack->Restore(), DD_OK);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The cases run in order on the same surface, so each case's "before" stamp is the
        // previous case's "after" stamp.
        const std::uint64_t nBefore = platformSurfaceContentStamp(pBack);
        c.change();
        const std::uint64_t nAfter = platformSurfaceContentStamp(pBack);
        // Zero never names content; it is the value for a null surface, as checked at 192.
        EXPECT_NE(nAfter, 0u);
        EXPECT_EQ(nAfter != nBefore, c.bRenewed);
    }
    const std::uint64_t nFront = platformSurfaceContentStamp(pFront);
    const std::uint64_t nBack = platformSurfaceContentStamp(pBack);
    EXPECT_NE(nFront, nBack);
    EXPECT_NE(platformSurfaceContentStamp(pOther), nBack);
    // After the flip the stamps swap, following the memory rather than the surface object.
    ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(platformSurfaceContentStamp(pFront), nBack);
    EXPECT_EQ(platformSurfaceContentStamp(pBack), nFront);
    EXPECT_EQ(platformSurfaceContentStamp(nullptr), 0u);
}

} // namespace
