// CreateTexture: format choice, substitutes, conversion, DXT blits and the
// size checks, over a recording device that offers chosen formats.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "INormalGeometry.h"
#include "direct_draw_stub.h"
#include "platform/failure.h"
#include "recording_fixture.h"
#include "../platform/d3d/test_formats.h"

namespace
{

// Each rgbFormat call takes the bit count and then the red, green, blue and alpha masks: 16-bit
// 565 without alpha, 1555 with one alpha bit, 4444 with four, and 24-bit 888 without alpha.
const DDPIXELFORMAT k565 = rgbFormat(16, 0xf800, 0x7e0, 0x1f, 0);
const DDPIXELFORMAT k1555 = rgbFormat(16, 0x7c00, 0x3e0, 0x1f, 0x8000);
const DDPIXELFORMAT k4444 = rgbFormat(16, 0xf00, 0xf0, 0xf, 0xf000);
const DDPIXELFORMAT k888 = rgbFormat(24, 0xff0000, 0xff00, 0xff, 0);

// Each test chooses the formats the device offers, creates a texture, and inspects the surface
// that the render pass binds for it.
class TextureTest : public RecordingFixture
{
protected:
    void SetUp() override
    {
        RecordingFixture::SetUp();
        m_pStack = CreateMatrixStack(4);
        m_pFrame = CreateCoordinate();
        m_pFrame->SetMatrixStack(m_pStack);
        // The camera gets a frame and a viewport but no projection; its only use here is to get a
        // texture bound by Render.
        m_pDevice->CreateCamera(&m_pCamera);
        m_pCamera->SetFrame(m_pFrame);
        m_pCamera->SetViewport(0, 0, 64, 64, 0, 1);
        IGeometry* pGeometry = nullptr;
        m_pDevice->CreateGeometry(1, &pGeometry);
        m_pGeometry = static_cast<INormalGeometry*>(pGeometry);
    }

    void TearDown() override
    {
        // As in RenderTest, the device goes first, before the shapes and the objects it was given.
        KSafeRelease(m_pDevice);
        for (IShape* pShape : m_shapes) {
            pShape->Release();
        }
        KSafeRelease(m_pGeometry);
        KSafeRelease(m_pCamera);
        KSafeRelease(m_pFrame);
        KSafeRelease(m_pStack);
        RecordingFixture::TearDown();
    }

    // A device whose formats are exactly these.
    void offer(const std::vector<DDPIXELFORMAT>& formats)
    {
        // The formats are set on the recorder before CreateInstance runs, so the new device is
        // built over exactly this list.
        KSafeRelease(m_pDevice);
        m_pRecorder->setOfferedFormats(formats);
        m_pDevice = CreateInstance(m_pRecorder);
        ASSERT_NE(m_pDevice, nullptr);
    }

    KSTATUS create(DWORD nKind, const void* pPixels, DWORD nEdge, BYTE bAlpha = 0, DWORD nMips = 0)
    {
        // The previous texture is released here, so each create call holds at most one texture at
        // a time.
        KSafeRelease(m_pTexture);
        const TextureDesc desc{pPixels, nEdge, 0, nMips, nKind, bAlpha};
        // A non-null value is placed in the out-pointer before the call, so the check below proves
        // that a failed CreateTexture writes null into it.
        m_pTexture = reinterpret_cast<ITexture*>(1);
        const KSTATUS nResult = m_pDevice->CreateTexture(&desc, &m_pTexture);
        if (nResult != K_OK) {
            EXPECT_EQ(m_pTexture, nullptr);
        }
        return nResult;
    }

    // The texture's surface as the render pass binds it, with its
    // description and first pixels.
    DDSURFACEDESC2 bound(std::vector<std::uint16_t>& pixels)
    {
        IShape* pShape = nullptr;
        m_pDevice->CreateShape(&pShape);
        pShape->SetGeometry(m_pGeometry);
        pShape->SetTexture(m_pTexture);
        m_shapes.push_back(pShape);
        // The item has no matrices, which only sends the shape's texture and draw. m_items is a
        // deque, so push_back keeps earlier item addresses valid.
        m_items.push_back(RenderItem{nullptr, 0, pShape});
        RenderItem* pItem = &m_items.back();
        m_pDevice->AddRenderItems(&pItem, 1);
        EXPECT_EQ(m_pDevice->Render(m_pCamera), K_OK);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        IDirectDrawSurface7* pSurface = m_pRecorder->lastTexture();
        EXPECT_NE(pSurface, nullptr);
        // If there is no surface or the lock fails, the description is returned and pixels is left
        // untouched.
        if (pSurface == nullptr || FAILED(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
            return desc;
        }
        const auto* pWords = static_cast<const std::uint16_t*>(desc.lpSurface);
        // Copies the first row, dwWidth 16-bit words long; for a 2 by 2 texture that is two words.
        pixels.assign(pWords, pWords + desc.dwWidth);
        pSurface->Unlock(nullptr);
        return desc;
    }

    IMatrixStack* m_pStack = nullptr;
    ICoordinate* m_pFrame = nullptr;
    ICammera* m_pCamera = nullptr;
    INormalGeometry* m_pGeometry = nullptr;
    ITexture* m_pTexture = nullptr;
    std::vector<IShape*> m_shapes;
    std::deque<RenderItem> m_items;

public:
    ~TextureTest() override
    {
        if (m_pTexture != nullptr) {
            m_pTexture->Release();
        }
    }
};

// Compares the flags, bit count and four masks; any other field of the format is not looked at.
bool sameFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b)
{
    return a.dwFlags == b.dwFlags && a.dwRGBBitCount == b.dwRGBBitCount && a.dwRBitMask == b.dwRBitMask &&
           a.dwGBitMask == b.dwGBitMask && a.dwBBitMask == b.dwBBitMask && a.dwRGBAlphaBitMask == b.dwRGBAlphaBitMask;
}

} // namespace

TEST_F(TextureTest, TwentyFourBitPixelsBecomeR5G6B5WithoutA24BitFormat)
{
    // Four 24-bit pixels: red, green, (0x12,0x34,0x56) and white. Converted to 565, red becomes
    // 0xf800 and green becomes 0x07e0.
    const std::uint8_t pixels[4 * 3] = {255, 0, 0, 0, 255, 0, 0x12, 0x34, 0x56, 255, 255, 255};
    offer({k1555, k565});
    ASSERT_EQ(create(TEXTURE_KIND_R8G8B8, pixels, 2), K_OK);
    std::vector<std::uint16_t> row;
    const DDSURFACEDESC2 desc = bound(row);
    EXPECT_TRUE(sameFormat(desc.ddpfPixelFormat, k565));
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0], 0xf800);
    EXPECT_EQ(row[1], 0x07e0);

    offer({k1555, k4444});
    // Without 565 or a 24-bit format, the 1555 and 4444 formats are not used for 24-bit pixels.
    EXPECT_EQ(create(TEXTURE_KIND_R8G8B8, pixels, 2), K_FAIL);
    // With a 24-bit format the rows are copied as they are.
    offer({k888});
    ASSERT_EQ(create(TEXTURE_KIND_R8G8B8, pixels, 2), K_OK);
}

TEST_F(TextureTest, ThirtyTwoBitPixelsPreferA4R4G4B4)
{
    // The first pixel's bytes are red 0xff, green 0x80, blue 0x10 and alpha 0xc0. In 4444 that
    // gives 0xcf81 (alpha c, red f, green 8, blue 1). In 1555 it gives 0xfe02: alpha bit set, red
    // 31, green 0x80 >> 3 = 16, blue 0x10 >> 3 = 2.
    const std::uint8_t pixels[4 * 4] = {0xff, 0x80, 0x10, 0xc0, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    struct Case
    {
        std::vector<DDPIXELFORMAT> formats;
        KSTATUS nResult;
        DDPIXELFORMAT chosen;
        std::uint16_t nFirst;
    };
    const Case cases[] = {
        {{k1555, k4444}, K_OK, k4444, 0xcf81},
        {{k565, k1555}, K_OK, k1555, 0xfe02},
        {{k565, k888}, K_FAIL, {}, 0},
    };
    for (const Case& c : cases) {
        offer(c.formats);
        ASSERT_EQ(create(TEXTURE_KIND_32BIT, pixels, 2), c.nResult);
        if (c.nResult == K_OK) {
            std::vector<std::uint16_t> row;
            EXPECT_TRUE(sameFormat(bound(row).ddpfPixelFormat, c.chosen));
            EXPECT_EQ(row.at(0), c.nFirst);
        }
    }
}

TEST_F(TextureTest, CompressedKindsGoThroughABlitWhenTheDeviceLacksThem)
{
    // One DXT3 block: opaque alpha, both colours red.
    std::uint8_t block[16];
    std::memset(block, 0xff, 8);
    const std::uint16_t red = 0xf800;
    std::memcpy(block + 8, &red, 2);
    std::memcpy(block + 10, &red, 2);
    std::memset(block + 12, 0, 4);
    offer({k565, k4444, k1555});
    struct Case
    {
        BYTE bAlpha;
        DDPIXELFORMAT chosen;
        std::uint16_t nRed;
    };
    for (const Case& c : {Case{0, k565, 0xf800}, Case{1, k4444, 0xff00}}) {
        // The alpha flag picks the target format: 0 gives 565, where red is 0xf800, and 1 gives
        // 4444, where opaque red is 0xff00. Every texel of the 4-wide row comes out red.
        ASSERT_EQ(create(TEXTURE_KIND_DXT1 + 2, block, 4, c.bAlpha), K_OK);
        std::vector<std::uint16_t> row;
        EXPECT_TRUE(sameFormat(bound(row).ddpfPixelFormat, c.chosen));
        EXPECT_EQ(row, std::vector<std::uint16_t>(4, c.nRed));
    }
    offer({k4444});
    // With only 4444 offered, an opaque block has no target it can be blitted into.
    EXPECT_EQ(create(TEXTURE_KIND_DXT1 + 2, block, 4, 0), K_FAIL);
    // A device that has the format takes the blocks as they are.
    offer({dxtFormat('3')});
    ASSERT_EQ(create(TEXTURE_KIND_DXT1 + 2, block, 4, 0), K_OK);
}

TEST_F(TextureTest, KindsWithoutAFormatFail)
{
    const std::uint16_t pixels[16] = {};
    offer({k565, k4444});
    // None of these kinds finds a format among 565 and 4444.
    for (DWORD nKind : {0u, 1u, 2u, 4u, 5u, 14u}) {
        EXPECT_EQ(create(nKind, pixels, 4), K_FAIL) << nKind;
    }
    EXPECT_EQ(m_pDevice->CreateTexture(nullptr, &m_pTexture), K_FAIL);
    // Cleared by hand, because the call above did not go through create.
    m_pTexture = nullptr;
}

TEST_F(TextureTest, TheLaterOfTwoFormatsOfOneClassWins)
{
    DDPIXELFORMAT plain = k565;
    plain.dwFlags = 0; // same class, told apart by its flags
    const std::uint16_t pixels[4] = {1, 2, 3, 4};
    // Both entries match the 565 class, and the one listed later, told apart by its flags of 0, is
    // the one used. The pixels are copied unchanged, so the first row is 1, 2.
    offer({k565, plain});
    ASSERT_EQ(create(TEXTURE_KIND_R5G6B5, pixels, 2), K_OK);
    std::vector<std::uint16_t> row;
    EXPECT_EQ(bound(row).ddpfPixelFormat.dwFlags, 0u);
    EXPECT_EQ(row, (std::vector<std::uint16_t>{1, 2}));
}

TEST_F(TextureTest, MipmappedTexturesHoldThePixelsInTheTopLevel)
{
    std::uint16_t pixels[64];
    for (int i = 0; i < 64; ++i) {
        pixels[i] = static_cast<std::uint16_t>(i * 3);
    }
    offer({k565});
    // An 8 by 8 texture with 3 mip levels; the top level's first row is pixels 0 to 7, each equal
    // to i × 3.
    ASSERT_EQ(create(TEXTURE_KIND_R5G6B5, pixels, 8, 0, 3), K_OK);
    std::vector<std::uint16_t> row;
    const DDSURFACEDESC2 desc = bound(row);
    EXPECT_EQ(desc.dwMipMapCount, 3u);
    EXPECT_NE(desc.ddsCaps.dwCaps & DDSCAPS_MIPMAP, 0u);
    EXPECT_EQ(desc.ddsCaps.dwCaps2, DDSCAPS2_TEXTUREMANAGE);
    EXPECT_EQ(row, (std::vector<std::uint16_t>{0, 3, 6, 9, 12, 15, 18, 21}));
}

TEST_F(TextureTest, SurfaceAndDeviceFailuresLeaveNothing)
{
    const std::uint16_t pixels[16] = {};
    std::uint8_t block[16] = {};
    offer({k565});
    // Each switch makes surface creation or locking fail for textures, and both a plain kind and a
    // blitted DXT1 kind must then fail.
    for (const char* pszSwitch : {"CreateSurface:texture", "Lock:texture"}) {
        platformSetFailures(pszSwitch);
        EXPECT_EQ(create(TEXTURE_KIND_R5G6B5, pixels, 4), K_FAIL) << pszSwitch;
        EXPECT_EQ(create(TEXTURE_KIND_DXT1, block, 4), K_FAIL) << pszSwitch;
    }
    platformSetFailures("Blt:texture");
    // With only 565 offered, DXT1 goes through a blit, so a failing Blt makes creation fail.
    EXPECT_EQ(create(TEXTURE_KIND_DXT1, block, 4), K_FAIL);
    platformSetFailures("");
    // Making the recorder's GetDirect3D call fail also makes creation fail; once the failures are
    // cleared, the same request succeeds.
    m_pRecorder->failCall("GetDirect3D");
    EXPECT_EQ(create(TEXTURE_KIND_R5G6B5, pixels, 4), K_FAIL);
    m_pRecorder->clearFailures();
    EXPECT_EQ(create(TEXTURE_KIND_R5G6B5, pixels, 4), K_OK);
}

namespace
{

// A texture surface that reports a size other than its own when locked,
// as a driver may for a surface with all its mip levels.
class OversizedSurface : public IDirectDrawSurface7
{
public:
    // Wraps a real memory surface and forwards every call to it except Lock and the reference
    // count. The count starts at 1, and the real surface is released when the count reaches zero.
    explicit OversizedSurface(IDirectDrawSurface7* pReal) : m_pReal(pReal) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_pReal->QueryInterface(riid, ppv); }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        if (--m_nRefs == 0) {
            m_pReal->Release();
            delete this;
            return 0;
        }
        return m_nRefs;
    }
    HRESULT AddAttachedSurface(IDirectDrawSurface7* p) override { return m_pReal->AddAttachedSurface(p); }
    HRESULT Blt(RECT* a, IDirectDrawSurface7* b, RECT* c, DWORD d, DDBLTFX* e) override
    {
        return m_pReal->Blt(a, b, c, d, e);
    }
    HRESULT Flip(IDirectDrawSurface7* p, DWORD n) override { return m_pReal->Flip(p, n); }
    HRESULT GetAttachedSurface(DDSCAPS2* c, IDirectDrawSurface7** p) override
    {
        return m_pReal->GetAttachedSurface(c, p);
    }
    HRESULT GetColorKey(DWORD n, DDCOLORKEY* k) override { return m_pReal->GetColorKey(n, k); }
    HRESULT GetPixelFormat(DDPIXELFORMAT* f) override { return m_pReal->GetPixelFormat(f); }
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* d) override { return m_pReal->GetSurfaceDesc(d); }
    HRESULT IsLost() override { return m_pReal->IsLost(); }
    HRESULT Lock(RECT* r, DDSURFACEDESC2* d, DWORD n, HANDLE h) override
    {
        // A successful lock reports the linear size doubled, or the pitch halved; for example, a
        // reported pitch of 8 becomes 4.
        const HRESULT hr = m_pReal->Lock(r, d, n, h);
        if (SUCCEEDED(hr)) {
            if ((d->dwFlags & DDSD_LINEARSIZE) != 0) {
                d->dwLinearSize *= 2;
            } else {
                d->lPitch /= 2;
            }
        }
        return hr;
    }
    HRESULT Restore() override { return m_pReal->Restore(); }
    HRESULT SetColorKey(DWORD n, DDCOLORKEY* k) override { return m_pReal->SetColorKey(n, k); }
    HRESULT Unlock(RECT* r) override { return m_pReal->Unlock(r); }

private:
    IDirectDrawSurface7* m_pReal;
    ULONG m_nRefs = 1;
};

// Acts as both the DirectDraw and the Direct3D object of the device, but answers QueryInterface
// only for IDirectDraw7. Every surface it creates is wrapped in an OversizedSurface.
class OversizingDirectDraw : public DirectDrawStub<IDirectDraw7>, public IDirect3D7
{
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (!(riid == IID_IDirectDraw7)) {
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IDirectDraw7*>(this);
        return S_OK;
    }
    // Lives on the test's stack.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateSurface(DDSURFACEDESC2* pDesc, IDirectDrawSurface7** ppSurface, IUnknown*) override
    {
        IDirectDrawSurface7* pReal = nullptr;
        const HRESULT hr = platformCreateMemorySurface(*pDesc, &pReal);
        *ppSurface = SUCCEEDED(hr) ? new OversizedSurface(pReal) : nullptr;
        return hr;
    }
    // Only CreateSurface does any work here; these Direct3D calls all return E_NOTIMPL.
    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7, LPVOID) override { return E_NOTIMPL; }
    HRESULT CreateDevice(REFCLSID, IDirectDrawSurface7*, IDirect3DDevice7**) override { return E_NOTIMPL; }
    HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC*, IDirect3DVertexBuffer7**, DWORD) override { return E_NOTIMPL; }
    HRESULT EnumZBufferFormats(REFCLSID, LPD3DENUMPIXELFORMATSCALLBACK, LPVOID) override { return E_NOTIMPL; }
};

} // namespace

TEST_F(TextureTest, ASurfaceOfAnotherSizeThanTheKindsIsRefused)
{
    // The caller's block is exactly what kind and edge say; a surface that
    // asks for more would make the copy read past it.
    OversizingDirectDraw directDraw;
    // From here on, the recorder hands out this object, so texture surfaces come from its
    // CreateSurface.
    m_pRecorder->setDirect3D(&directDraw);
    const std::uint16_t pixels[16] = {};
    std::uint8_t block[8] = {};
    // Offering both 565 and DXT1 refuses both kinds when the size check fails. With only 565
    // offered, DXT1 takes the blit path and is refused as well.
    offer({k565, dxtFormat('1')});
    EXPECT_EQ(create(TEXTURE_KIND_R5G6B5, pixels, 4), K_FAIL);
    EXPECT_EQ(create(TEXTURE_KIND_DXT1, block, 4), K_FAIL);
    offer({k565});
    EXPECT_EQ(create(TEXTURE_KIND_DXT1, block, 4), K_FAIL);
    // Reset before directDraw leaves scope, so the recorder keeps no pointer to it.
    m_pRecorder->setDirect3D(nullptr);
}
