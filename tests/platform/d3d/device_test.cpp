// The software Direct3D device, made through the DirectDraw stand-in, drawing
// into a small target with identity transforms (so positions are already in
// clip space: x, y from -1 to 1, z from 0 to 1).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "display_test_support.h"
#include "platform/d3d_software.h"
#include "platform/failure.h"

namespace
{

// Target width and height in pixels, so clip x and y of -1..1 map to pixels 0..32.
constexpr int kSize = 32;

// Field order matches kFvf's components: position, normal, diffuse, one texture pair. draw()
// reaches each field through offsetof with stride sizeof(Vertex).
struct Vertex
{
    float x, y, z;
    float nx, ny, nz;
    DWORD color;
    float u, v;
};

constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class SoftwareDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Lighting is off so the diffuse colour passes straight through, and culling is off so
        // either winding draws. The scene is left open and the target cleared to black with depth
        // 1 for each test.
        ASSERT_EQ(createSoftwareDevice(kSize, kSize, &m_pDirectDraw, &m_pTarget, &m_pDirect3D, &m_pDevice), D3D_OK);
        m_pDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        m_pDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        m_pDevice->SetRenderState(D3DRENDERSTATE_AMBIENT, 0);
        D3DVIEWPORT7 viewport{0, 0, kSize, kSize, 0, 1};
        m_pDevice->SetViewport(&viewport);
        ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
        m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
    }

    // The scene is closed and the objects released in reverse order of creation. The failure list
    // is emptied after every test, since VertexBuffersDrawOnceOptimised sets one.
    void TearDown() override
    {
        m_pDevice->EndScene();
        m_pDevice->Release();
        m_pDirect3D->Release();
        m_pTarget->Release();
        m_pDirectDraw->Release();
        platformSetFailures("");
    }

    HRESULT draw(const std::vector<Vertex>& vertices, const std::vector<WORD>& indices,
                 D3DPRIMITIVETYPE eType = D3DPT_TRIANGLELIST)
    {
        // All streams point into the one interleaved array. The const_cast is there because the
        // strided structure and index argument take non-const pointers.
        auto* pBase = const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(vertices.data()));
        D3DDRAWPRIMITIVESTRIDEDDATA data{};
        data.position = {pBase, sizeof(Vertex)};
        data.normal = {pBase + offsetof(Vertex, nx), sizeof(Vertex)};
        data.diffuse = {pBase + offsetof(Vertex, color), sizeof(Vertex)};
        data.textureCoords[0] = {pBase + offsetof(Vertex, u), sizeof(Vertex)};
        return m_pDevice->DrawIndexedPrimitiveStrided(eType, kFvf, &data, static_cast<DWORD>(vertices.size()),
                                                      const_cast<WORD*>(indices.data()),
                                                      static_cast<DWORD>(indices.size()), 0);
    }

    // A square over the whole target at depth z, clockwise on screen.
    HRESULT square(float z, DWORD color, float fHalf = 1.0f)
    {
        // Corners run top left, top right, bottom right, bottom left, so both triangles 0,1,2 and
        // 0,2,3 are clockwise on screen. fHalf 0.5 covers pixels 8 to 23.
        const std::vector<Vertex> v = {{-fHalf, fHalf, z, 0, 0, -1, color, 0, 0},
                                       {fHalf, fHalf, z, 0, 0, -1, color, 1, 0},
                                       {fHalf, -fHalf, z, 0, 0, -1, color, 1, 1},
                                       {-fHalf, -fHalf, z, 0, 0, -1, color, 0, 1}};
        return draw(v, {0, 1, 2, 0, 2, 3});
    }

    std::uint16_t pixel(int x, int y)
    {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        EXPECT_EQ(m_pTarget->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        std::uint16_t n = 0;
        // lPitch is in bytes and each pixel takes 2. memcpy reads the value without an aligned
        // 16-bit load.
        std::memcpy(&n, static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch + x * 2, 2);
        m_pTarget->Unlock(nullptr);
        return n;
    }

    // RGB565 fields: 5 bits of red at the top, 6 of green in the middle, 5 of blue at the bottom.
    static int red(std::uint16_t n) { return n >> 11; }
    static int green(std::uint16_t n) { return (n >> 5) & 63; }
    static int blue(std::uint16_t n) { return n & 31; }

    IDirectDraw7* m_pDirectDraw = nullptr;
    IDirectDrawSurface7* m_pTarget = nullptr;
    IDirect3D7* m_pDirect3D = nullptr;
    IDirect3DDevice7* m_pDevice = nullptr;
};

} // namespace

TEST_F(SoftwareDeviceTest, DepthDecidesNotOrder)
{
    // Red fills everything at depth 0.7, a half-size blue square lies at 0.3, and green fills
    // everything at 0.5. Draw order is not depth order.
    ASSERT_EQ(square(0.7f, 0xffff0000), D3D_OK);
    ASSERT_EQ(square(0.3f, 0xff0000ff, 0.5f), D3D_OK);
    ASSERT_EQ(square(0.5f, 0xff00ff00), D3D_OK);
    EXPECT_EQ(pixel(16, 16), 0x001f); // the nearest, blue, drawn second
    // Pixel (2, 2) is outside the half square, so green at 0.5 beats red at 0.7.
    EXPECT_EQ(pixel(2, 2), 0x07e0);   // green beats the farther red
    // Without depth writes a later farther square still loses to the test.
    m_pDevice->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 0);
    // White at 0.9 fails the depth test against 0.5 even though it writes no depth.
    square(0.9f, 0xffffffff);
    EXPECT_EQ(pixel(2, 2), 0x07e0);
    m_pDevice->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE);
    square(0.9f, 0xffffffff);
    // With the depth test off, the later white square overwrites whatever is there.
    EXPECT_EQ(pixel(2, 2), 0xffff);
}

TEST_F(SoftwareDeviceTest, CullingByScreenWinding)
{
    // Clockwise on screen: top left, top right, bottom.
    const std::vector<Vertex> v = {{-1, 1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0},
                                   {1, 1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0},
                                   {0, -1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0}};
    struct Case
    {
        DWORD nCull;
        std::vector<WORD> indices;
        bool bDrawn;
    };
    // D3DCULL_CCW culls counter-clockwise triangles, so order 0,1,2 (clockwise) draws and 0,2,1
    // does not. D3DCULL_CW is the reverse, and D3DCULL_NONE draws both.
    const Case cases[] = {
        {D3DCULL_CCW, {0, 1, 2}, true},  {D3DCULL_CCW, {0, 2, 1}, false}, {D3DCULL_CW, {0, 1, 2}, false},
        {D3DCULL_CW, {0, 2, 1}, true},   {D3DCULL_NONE, {0, 2, 1}, true},
    };
    for (const Case& c : cases) {
        m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
        m_pDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, c.nCull);
        ASSERT_EQ(draw(v, c.indices), D3D_OK);
        // Pixel (16, 8) is clip (0, 0.5), inside the triangle, which spans x -0.75..0.75 at that
        // height.
        EXPECT_EQ(pixel(16, 8) != 0, c.bDrawn) << c.nCull;
    }
}

TEST_F(SoftwareDeviceTest, ClearRectanglesStayInsideTheViewport)
{
    D3DVIEWPORT7 viewport{8, 8, 16, 16, 0, 1};
    m_pDevice->SetViewport(&viewport);
    // The rectangles are clipped to the 8..23 viewport: the first covers 8..11 and the second
    // 20..23.
    D3DRECT rects[2] = {{0, 0, 12, 12}, {20, 20, 40, 40}};
    m_pDevice->Clear(2, rects, D3DCLEAR_TARGET, 0xffffffff, 1.0f, 0);
    EXPECT_EQ(pixel(4, 4), 0);      // outside the viewport
    EXPECT_EQ(pixel(10, 10), 0xffff);
    EXPECT_EQ(pixel(14, 14), 0);    // between the rectangles
    EXPECT_EQ(pixel(22, 22), 0xffff);
    EXPECT_EQ(pixel(28, 28), 0);    // beyond the viewport
    // With no rectangles, the clear covers the viewport only, starting at (8, 8).
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff00ff00, 1.0f, 0);
    EXPECT_EQ(pixel(8, 8), 0x07e0);
    EXPECT_EQ(pixel(7, 7), 0);
    D3DVIEWPORT7 tooLarge{16, 0, 32, 32, 0, 1};
    // 16 + 32 runs past the 32-pixel target, so the viewport is refused.
    EXPECT_NE(m_pDevice->SetViewport(&tooLarge), D3D_OK);
}

TEST_F(SoftwareDeviceTest, TrianglesCrossingTheNearPlaneAreClipped)
{
    // A perspective projection (w = z): one vertex behind the eye.
    D3DMATRIX projection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, -0.1f, 0};
    m_pDevice->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
    const std::vector<Vertex> v = {{-1, 1, 2, 0, 0, -1, 0xffffffff, 0, 0},
                                   {1, 1, 2, 0, 0, -1, 0xffffffff, 0, 0},
                                   {0, -1, -5, 0, 0, -1, 0xffffffff, 0, 0}};
    // The kept vertices have w 2 and land at clip (±0.5, 0.5), pixel row 8. The clipped edges rise
    // from there off the top, so only rows above 8 are filled.
    ASSERT_EQ(draw(v, {0, 1, 2}), D3D_OK);
    // What is left lies in the top quarter of the screen.
    EXPECT_EQ(pixel(16, 4), 0xffff);
    EXPECT_EQ(pixel(16, 12), 0);
    EXPECT_EQ(pixel(1, 30), 0);
}

TEST_F(SoftwareDeviceTest, LightingFollowsMaterialAndLights)
{
    m_pDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, 1);
    // COLORVERTEX off makes the material colours, not the vertex diffuse, feed lighting.
    m_pDevice->SetRenderState(D3DRENDERSTATE_COLORVERTEX, 0);
    // Ambient 0x40 is about 0.25, and the material's ambient is pure blue, giving blue 0.25 x 31 ≈
    // 8.
    m_pDevice->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xff404040);
    D3DMATERIAL7 material{};
    material.dcvDiffuse = {1, 1, 0, 1};
    material.dcvAmbient = {0, 0, 1, 1};
    m_pDevice->SetMaterial(&material);
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {0.5f, 1, 1, 1};
    light.dvDirection = {0, 0, 1}; // shines onto the faces, whose normals point at -z
    m_pDevice->SetLight(0, &light);
    m_pDevice->LightEnable(0, TRUE);
    // The light's diffuse (0.5, 1, 1) times the material's (1, 1, 0) gives red 0.5 and green 1.
    ASSERT_EQ(square(0.5f, 0), D3D_OK);
    std::uint16_t n = pixel(16, 16);
    EXPECT_NEAR(red(n), 16, 1);   // 1 x 0.5
    EXPECT_EQ(green(n), 63);      // 1 x 1
    EXPECT_NEAR(blue(n), 8, 1);   // ambient only: 0.25
    // From behind, only the ambient part is left.
    light.dvDirection = {0, 0, -1};
    m_pDevice->SetLight(0, &light);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    // Light along -z is behind the faces, so the diffuse term drops to zero.
    square(0.5f, 0);
    n = pixel(16, 16);
    EXPECT_EQ(red(n), 0);
    EXPECT_NEAR(blue(n), 8, 1);
    // A point light out of range adds nothing.
    m_pDevice->LightEnable(0, FALSE);
    D3DLIGHT7 point{};
    point.dltType = D3DLIGHT_POINT;
    point.dcvDiffuse = {1, 1, 1, 1};
    // The square at z 0.5 is 2.5 from the light, beyond its range of 2, so it gets no light.
    point.dvPosition = {0, 0, -2};
    point.dvRange = 2.0f;
    point.dvAttenuation0 = 1;
    m_pDevice->SetLight(1, &point);
    m_pDevice->LightEnable(1, TRUE);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    square(0.5f, 0);
    EXPECT_EQ(red(pixel(16, 16)), 0);
    // With range 10 the square is within reach, and attenuation0 1 gives undimmed light.
    point.dvRange = 10.0f;
    m_pDevice->SetLight(1, &point);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    square(0.5f, 0);
    EXPECT_GT(red(pixel(16, 16)), 20);
}

TEST_F(SoftwareDeviceTest, TexturesModulateAndWrap)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = 2;
    desc.dwHeight = 2;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    // A 16-bit texture with 4 bits each of alpha, red, green and blue.
    desc.ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, {16}, {0xf00}, {0xf0}, {0xf},
                            {0xf000}};
    IDirectDrawSurface7* pTexture = nullptr;
    ASSERT_EQ(m_pDirectDraw->CreateSurface(&desc, &pTexture, nullptr), DD_OK);
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    ASSERT_EQ(pTexture->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    // Alpha nibble 0xf on each: top row red then green, bottom row blue then white.
    const std::uint16_t texels[4] = {0xff00, 0xf0f0, 0xf00f, 0xffff}; // red, green / blue, white
    for (int y = 0; y < 2; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(locked.lpSurface) + y * locked.lPitch, texels + 2 * y, 4);
    }
    pTexture->Unlock(nullptr);
    m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
    ASSERT_EQ(m_pDevice->SetTexture(0, pTexture), D3D_OK);
    // Point magnification keeps each texel a solid 16x16 quarter. Grey 0x80 roughly halves each
    // channel: red 31 becomes about 16, green 63 about 32.
    ASSERT_EQ(square(0.5f, 0xff808080), D3D_OK); // grey halves the texels
    EXPECT_NEAR(red(pixel(4, 4)), 16, 1);
    EXPECT_EQ(green(pixel(4, 4)), 0);
    EXPECT_NEAR(green(pixel(28, 4)), 32, 1);
    EXPECT_NEAR(blue(pixel(4, 28)), 16, 1);
    // Coordinates from 0 to 2 repeat the picture.
    const std::vector<Vertex> v = {{-1, 1, 0.4f, 0, 0, -1, 0xffffffff, 0, 0},
                                   {1, 1, 0.4f, 0, 0, -1, 0xffffffff, 2, 0},
                                   {1, -1, 0.4f, 0, 0, -1, 0xffffffff, 2, 2},
                                   {-1, -1, 0.4f, 0, 0, -1, 0xffffffff, 0, 2}};
    // Nearer than the first square, so it passes the depth test. With u and v from 0 to 2 each
    // texel is 8 pixels wide: x 2 and x 18 both fall in the red texel, and x 10 in the green one.
    ASSERT_EQ(draw(v, {0, 1, 2, 0, 2, 3}), D3D_OK);
    EXPECT_EQ(pixel(2, 2), pixel(18, 2));
    EXPECT_EQ(red(pixel(2, 2)), 31);
    EXPECT_EQ(green(pixel(10, 2)), 63);
    // Coordinates far out of range, or not numbers, still sample a texel.
    const std::vector<Vertex> wild = {{-1, 1, 0.3f, 0, 0, -1, 0xffffffff, 1e20f, NAN},
                                      {1, 1, 0.3f, 0, 0, -1, 0xffffffff, -1e30f, INFINITY},
                                      {1, -1, 0.3f, 0, 0, -1, 0xffffffff, 0.5f, 0.5f}};
    m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    // Only the return value is checked; the pixels from these coordinates are not.
    EXPECT_EQ(draw(wild, {0, 1, 2}), D3D_OK);
    m_pDevice->SetTexture(0, nullptr);
    pTexture->Release();
}

TEST_F(SoftwareDeviceTest, StripsAndFansKeepTheirWinding)
{
    m_pDevice->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    const std::vector<Vertex> strip = {{-1, 1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0},
                                       {1, 1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0},
                                       {-1, -1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0},
                                       {1, -1, 0.5f, 0, 0, -1, 0xffffffff, 0, 0}};
    // Strip triangles are 0,1,2 and 1,2,3, and the second is counter-clockwise as listed. It
    // survives CCW culling only if the device flips every second strip triangle, and it covers the
    // bottom-right pixel.
    ASSERT_EQ(draw(strip, {0, 1, 2, 3}, D3DPT_TRIANGLESTRIP), D3D_OK);
    EXPECT_EQ(pixel(4, 4), 0xffff);
    EXPECT_EQ(pixel(28, 28), 0xffff);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    // Fan 0,1,3,2 makes triangles TL,TR,BR and TL,BR,BL, both clockwise, covering the top-right
    // and bottom-left corners.
    ASSERT_EQ(draw(strip, {0, 1, 3, 2}, D3DPT_TRIANGLEFAN), D3D_OK);
    EXPECT_EQ(pixel(4, 28), 0xffff);
    EXPECT_EQ(pixel(28, 4), 0xffff);
}

TEST_F(SoftwareDeviceTest, RefusesWhatItCannotDrawSafely)
{
    const std::vector<Vertex> v = {{-1, 1, 0.5f, 0, 0, -1, 0, 0, 0}, {1, 1, 0.5f, 0, 0, -1, 0, 0, 0},
                                   {0, -1, 0.5f, 0, 0, -1, 0, 0, 0}};
    // Index 3 names a fourth vertex, but only three are given.
    EXPECT_EQ(draw(v, {0, 1, 3}), D3DERR_INVALIDCALL); // index past the vertices
    EXPECT_NE(draw(v, {0, 1}, D3DPT_LINELIST), D3D_OK);
    // SetUp already opened a scene.
    EXPECT_EQ(m_pDevice->BeginScene(), D3DERR_INVALIDCALL); // already open
    m_pDevice->EndScene();
    EXPECT_EQ(draw(v, {0, 1, 2}), D3DERR_INVALIDCALL); // outside a scene
    EXPECT_EQ(m_pDevice->EndScene(), D3DERR_INVALIDCALL);
    D3DLIGHT7 typeless{};
    EXPECT_EQ(m_pDevice->SetLight(0, &typeless), D3DERR_INVALIDCALL);
    // Reopens the scene so TearDown's EndScene has one to close.
    m_pDevice->BeginScene();
}

TEST_F(SoftwareDeviceTest, VertexBuffersDrawOnceOptimised)
{
    // Fields are size, caps, FVF and count: three vertices of position and colour, 16 bytes each.
    D3DVERTEXBUFFERDESC desc{sizeof(desc), 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, 3};
    IDirect3DVertexBuffer7* pBuffer = nullptr;
    ASSERT_EQ(m_pDirect3D->CreateVertexBuffer(&desc, &pBuffer, 0), D3D_OK);
    struct Plain
    {
        float x, y, z;
        DWORD color;
    };
    void* pData = nullptr;
    DWORD nSize = 0;
    ASSERT_EQ(pBuffer->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &pData, &nSize), D3D_OK);
    // The lock hands back exactly the buffer's 48 bytes.
    ASSERT_EQ(nSize, 3 * sizeof(Plain));
    const Plain vertices[3] = {{-1, 1, 0.5f, 0xffff0000}, {1, 1, 0.5f, 0xffff0000}, {0, -1, 0.5f, 0xffff0000}};
    std::memcpy(pData, vertices, sizeof(vertices));
    WORD indices[3] = {0, 1, 2};
    // Still locked: the device cannot read it.
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, pBuffer, 0, 3, indices, 3, 0),
              D3DERR_INVALIDCALL);
    ASSERT_EQ(pBuffer->Unlock(), D3D_OK);
    ASSERT_EQ(pBuffer->Optimize(m_pDevice, 0), D3D_OK);
    // After Optimize the buffer can no longer be locked, but it still draws.
    EXPECT_EQ(pBuffer->Lock(0, &pData, nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDevice->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, pBuffer, 0, 3, indices, 3, 0), D3D_OK);
    EXPECT_EQ(pixel(16, 8), 0xf800);
    // Start vertex 1 with three vertices runs past the buffer's three.
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, pBuffer, 1, 3, indices, 3, 0),
              D3DERR_INVALIDCALL);
    pBuffer->Release();
    // Makes the next CreateVertexBuffer fail, which must leave the out pointer null.
    platformSetFailures("CreateVertexBuffer");
    EXPECT_NE(m_pDirect3D->CreateVertexBuffer(&desc, &pBuffer, 0), D3D_OK);
    EXPECT_EQ(pBuffer, nullptr);
}

TEST_F(SoftwareDeviceTest, OffersItsTextureFormats)
{
    std::vector<DDPIXELFORMAT> formats;
    auto collect = [](DDPIXELFORMAT* pFormat, void* pContext) -> HRESULT {
        static_cast<std::vector<DDPIXELFORMAT>*>(pContext)->push_back(*pFormat);
        return DDENUMRET_OK;
    };
    ASSERT_EQ(m_pDevice->EnumTextureFormats(collect, &formats), D3D_OK);
    // Four formats: the first has RGB565's green mask, the last ARGB4444's alpha mask.
    ASSERT_EQ(formats.size(), 4u);
    EXPECT_EQ(formats[0].dwGBitMask, 0x7e0u);
    EXPECT_EQ(formats[3].dwRGBAlphaBitMask, 0xf000u);
    IDirect3D7* pDirect3D = nullptr;
    ASSERT_EQ(m_pDevice->GetDirect3D(&pDirect3D), D3D_OK);
    EXPECT_EQ(pDirect3D, m_pDirect3D);
    // Each getter's pointer is released, as COM getters hand back a reference.
    pDirect3D->Release();
    IDirectDrawSurface7* pTarget = nullptr;
    ASSERT_EQ(m_pDevice->GetRenderTarget(&pTarget), D3D_OK);
    EXPECT_EQ(pTarget, m_pTarget);
    pTarget->Release();
}

TEST_F(SoftwareDeviceTest, RendersInto32BitTargets)
{
    // 32-bit XRGB with no alpha mask, so only the low 24 bits are compared.
    const DDPIXELFORMAT rgb32 = {sizeof(DDPIXELFORMAT), DDPF_RGB, 0, {32}, {0xff0000}, {0xff00}, {0xff}, {0}};
    IDirectDrawSurface7* pTarget = create3DTarget(m_pDirectDraw, 8, 8, &rgb32);
    ASSERT_NE(pTarget, nullptr);
    IDirect3DDevice7* pDevice = nullptr;
    ASSERT_EQ(m_pDirect3D->CreateDevice(IID_IDirect3DRGBDevice, pTarget, &pDevice), D3D_OK);
    pDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
    pDevice->BeginScene();
    pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff102030, 1.0f, 0);
    const std::vector<Vertex> v = {{-1, 1, 0.5f, 0, 0, -1, 0xff804020, 0, 0},
                                   {1, 1, 0.5f, 0, 0, -1, 0xff804020, 0, 0},
                                   {1, -1, 0.5f, 0, 0, -1, 0xff804020, 0, 0}};
    auto* pBase = const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(v.data()));
    D3DDRAWPRIMITIVESTRIDEDDATA data{};
    data.position = {pBase, sizeof(Vertex)};
    data.diffuse = {pBase + offsetof(Vertex, color), sizeof(Vertex)};
    WORD indices[3] = {0, 1, 2};
    ASSERT_EQ(pDevice->DrawIndexedPrimitiveStrided(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_DIFFUSE, &data, 3,
                                                   indices, 3, 0),
              D3D_OK);
    pDevice->EndScene();
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    ASSERT_EQ(pTarget->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    DWORD topRight = 0;
    DWORD bottomLeft = 0;
    // Offset 4 * 6 is pixel (6, 0), above the diagonal and inside the triangle TL, TR, BR. Row 7's
    // first pixel lies below it and keeps the clear colour.
    std::memcpy(&topRight, static_cast<std::uint8_t*>(locked.lpSurface) + 4 * 6, 4);
    std::memcpy(&bottomLeft, static_cast<std::uint8_t*>(locked.lpSurface) + 7 * locked.lPitch, 4);
    pTarget->Unlock(nullptr);
    EXPECT_EQ(topRight & 0xffffff, 0x804020u);
    EXPECT_EQ(bottomLeft & 0xffffff, 0x102030u);
    pDevice->Release();
    pTarget->Release();
}

TEST_F(SoftwareDeviceTest, DitheringSpreadsInBetweenLevels)
{
    // 128/255 of full red lies between levels 15 and 16 of five bits.
    square(0.5f, 0xff800000);
    // Without dithering every pixel rounds the same way.
    EXPECT_EQ(red(pixel(0, 0)), red(pixel(1, 2)));
    m_pDevice->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 1);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    square(0.5f, 0xff800000);
    int nSum = 0;
    for (int y = 8; y < 12; ++y) {
        for (int x = 8; x < 12; ++x) {
            EXPECT_TRUE(red(pixel(x, y)) == 15 || red(pixel(x, y)) == 16);
            nSum += red(pixel(x, y));
        }
    }
    // 128/255 of 31 is about 15.56, so a 4x4 block of 15s and 16s must average to within 0.1 of
    // that.
    EXPECT_NEAR(nSum / 16.0, 128.0 / 255.0 * 31.0, 0.1);
    // Full and empty channels stay exact.
    square(0.4f, 0xffff0000);
    EXPECT_EQ(pixel(9, 9), 0xf800);
}

TEST_F(SoftwareDeviceTest, SmallTrianglesSampleSmallerMipLevels)
{
    // A 16x16 checkerboard of single black and white texels on a square of
    // 8x8 pixels: four texels per pixel.
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = 16;
    desc.dwHeight = 16;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    desc.ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB, 0, {16}, {0xf800}, {0x7e0}, {0x1f}, {0}};
    IDirectDrawSurface7* pTexture = nullptr;
    ASSERT_EQ(m_pDirectDraw->CreateSurface(&desc, &pTexture, nullptr), DD_OK);
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    ASSERT_EQ(pTexture->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    for (int y = 0; y < 16; ++y) {
        auto* pRow = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(locked.lpSurface) + y * locked.lPitch);
        for (int x = 0; x < 16; ++x) {
            pRow[x] = (x + y) % 2 == 0 ? 0xffff : 0x0000;
        }
    }
    pTexture->Unlock(nullptr);
    m_pDevice->SetTexture(0, pTexture);
    m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
    for (DWORD nMip : {D3DTFP_NONE, D3DTFP_LINEAR}) {
        m_pDevice->SetTextureStageState(0, D3DTSS_MIPFILTER, nMip);
        m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        // 16 texels across 8 pixels puts two texels along each axis per pixel.
        ASSERT_EQ(square(0.5f, 0xffffffff, 0.25f), D3D_OK); // pixels 12 to 19
        for (int y = 12; y < 20; y += 3) {
            for (int x = 12; x < 20; x += 3) {
                const int nGreen = green(pixel(x, y));
                if (nMip == D3DTFP_NONE) {
                    // With no mip filter each pixel samples one texel of the base level: all black
                    // or all white.
                    EXPECT_TRUE(nGreen == 0 || nGreen == 63) << nGreen;
                } else {
                    // A mip level averages the checkerboard to grey, near half of 63.
                    EXPECT_NEAR(nGreen, 32, 2);
                }
            }
        }
    }
    m_pDevice->SetTexture(0, nullptr);
    pTexture->Release();
}
