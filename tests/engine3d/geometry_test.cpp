// Geometries and shapes over the recording device.
#include <gtest/gtest.h>

#include <cstring>

#include "IOptimizeGeometry.h"
#include "INormalGeometry.h"
#include "platform/failure.h"
#include "recording_fixture.h"

namespace
{

class GeometryTest : public RecordingFixture
{
protected:
    // Creates a geometry of the given kind and casts it to T. The cast is only right when the kind
    // matches: 1 for the normal interface and 0 for the optimize one.
    template <class T>
    T* make(DWORD nKind)
    {
        IGeometry* pGeometry = nullptr;
        EXPECT_EQ(m_pDevice->CreateGeometry(nKind, &pGeometry), K_OK);
        return static_cast<T*>(pGeometry);
    }

    // A shape drawing one triangle, indices 0, 1 and 2, over the geometry; the caller releases it.
    IShape* shapeOver(IGeometry* pGeometry)
    {
        IShape* pShape = nullptr;
        EXPECT_EQ(m_pDevice->CreateShape(&pShape), K_OK);
        pShape->SetGeometry(pGeometry);
        pShape->SetPrimitiveType(D3DPT_TRIANGLELIST);
        const WORD indices[3] = {0, 1, 2};
        pShape->SetIndices(indices, 0, 3);
        return pShape;
    }

    // The FVF a normal geometry hands the device, read from its draw call.
    DWORD drawnFvf(INormalGeometry* pGeometry)
    {
        IShape* pShape = shapeOver(pGeometry);
        // The scene is begun before the log is cleared, so the first logged call is the draw
        // itself.
        m_pRecorder->BeginScene();
        m_pRecorder->clearCalls();
        EXPECT_EQ(pShape->Draw(), K_OK);
        m_pRecorder->EndScene();
        pShape->Release();
        const std::string& call = m_pRecorder->calls().front();
        // "DrawStrided(type,fvf,vertices,indices)"
        const std::size_t nFirst = call.find(',') + 1;
        return static_cast<DWORD>(std::stoul(call.substr(nFirst, call.find(',', nFirst) - nFirst)));
    }
};

} // namespace

TEST_F(GeometryTest, NormalGeometryFormatWords)
{
    struct Case
    {
        DWORD nFormat;
        KSTATUS nResult;
        DWORD nFvf; // drawn FVF afterwards
    };
    // The cases run in order on one geometry. A refused format leaves the previous draw FVF in
    // place, so 0x218 is seen three times.
    const Case cases[] = {
        {geometryFormat(GEOF_WEIGHTS | GEOF_NORMAL | GEOF_TEXCOORD, 2), K_OK, 0x218},
        {geometryFormat(GEOF_WEIGHTS, 4), K_FAIL, 0x218},
        {geometryFormat(GEOF_TEXCOORD, 5), K_FAIL, 0x218},
        // Each format word stands alone: no bits of the one before remain.
        {geometryFormat(GEOF_DIFFUSE, 0), K_OK, 0x42},
        {geometryFormat(GEOF_NORMAL | GEOF_TEXCOORD, 1), K_OK, 0x112},
        {geometryFormat(GEOF_WEIGHTS | GEOF_DIFFUSE, 3), K_OK, 0x4a},
        {0, K_OK, 0x2},
    };
    auto* pGeometry = make<INormalGeometry>(1);
    const float positions[9] = {};
    // Nine floats at a 12-byte stride make three vertices of three floats each.
    pGeometry->SetPositions(positions, 12);
    for (const Case& c : cases) {
        EXPECT_EQ(pGeometry->SetFormat(0, c.nFormat, 3), c.nResult) << std::hex << c.nFormat;
        EXPECT_EQ(drawnFvf(pGeometry), c.nFvf) << std::hex << c.nFormat;
    }
    // The last case leaves format 0 and three vertices.
    EXPECT_EQ(pGeometry->GetFormat(), 0u);
    EXPECT_EQ(pGeometry->GetVertexCount(), 3u);
    pGeometry->Release();
}

TEST_F(GeometryTest, NormalGeometryCopiesOnlyWhenAsked)
{
    auto* pGeometry = make<INormalGeometry>(1);
    float positions[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // With a first argument of 0 the geometry keeps the caller's array. With 1 it copies, so
    // changing positions[0] afterwards does not reach the copy.
    ASSERT_EQ(pGeometry->SetFormat(0, 0, 3), K_OK);
    pGeometry->SetPositions(positions, 12);
    void* pData = nullptr;
    pGeometry->GetPositions(&pData);
    EXPECT_EQ(pData, positions);

    ASSERT_EQ(pGeometry->SetFormat(1, geometryFormat(GEOF_TEXCOORD, 1), 3), K_OK);
    pGeometry->SetPositions(positions, 12);
    float coords[6] = {0, 0, 1, 0, 1, 1};
    // Texture-coordinate set 7 is accepted and 8 refused.
    EXPECT_EQ(pGeometry->SetTexCoords(7, coords, 8), K_OK);
    EXPECT_EQ(pGeometry->SetTexCoords(8, coords, 8), K_FAIL);
    positions[0] = 100;
    pGeometry->GetPositions(&pData);
    ASSERT_NE(pData, positions);
    EXPECT_EQ(static_cast<float*>(pData)[0], 1.0f);
    EXPECT_EQ(static_cast<float*>(pData)[8], 9.0f);
    EXPECT_EQ(pGeometry->GetTexCoords(7, &pData), K_OK);
    EXPECT_EQ(std::memcmp(pData, coords, sizeof(coords)), 0);
    // The format has no normals, so the pointer reads null.
    EXPECT_EQ(pGeometry->GetNormals(&pData), K_OK);
    EXPECT_EQ(pData, nullptr);
    pGeometry->Release();
}

TEST_F(GeometryTest, OptimizeGeometryLifecycle)
{
    auto* pGeometry = make<IOptimizeGeometry>(0);
    const float positions[300] = {};
    const float normals[300] = {};
    const DWORD colors[100] = {};
    const float coords[200] = {};
    // Made: nothing can be written yet.
    EXPECT_EQ(pGeometry->SetPositions(positions), K_FAIL);
    EXPECT_EQ(pGeometry->Create(geometryFormat(GEOF_TEXCOORD, 2), 100), K_FAIL);
    EXPECT_EQ(pGeometry->Create(geometryFormat(GEOF_WEIGHTS, 4), 100), K_FAIL);
    ASSERT_EQ(pGeometry->Create(geometryFormat(GEOF_NORMAL | GEOF_DIFFUSE | GEOF_TEXCOORD, 1), 100), K_OK);
    EXPECT_EQ(pGeometry->GetFVF(), 0x152u);
    // A second Create after a successful one is refused.
    EXPECT_EQ(pGeometry->Create(geometryFormat(GEOF_NORMAL, 0), 100), K_FAIL);
    // Created: the setters work for the elements the format has.
    EXPECT_EQ(pGeometry->SetPositions(positions), K_OK);
    EXPECT_EQ(pGeometry->SetNormals(normals), K_OK);
    EXPECT_EQ(pGeometry->SetDiffuse(colors), K_OK);
    EXPECT_EQ(pGeometry->SetTexCoords(0, coords), K_OK);
    // Only elements in the format can be written: there is one texture set and no weights. A null
    // array is also refused.
    EXPECT_EQ(pGeometry->SetTexCoords(1, coords), K_FAIL);
    EXPECT_EQ(pGeometry->SetBlendWeights(coords), K_FAIL);
    EXPECT_EQ(pGeometry->SetNormals(nullptr), K_FAIL);
    // Optimised: drawable, no more writes.
    ASSERT_EQ(pGeometry->Optimize(), K_OK);
    // After Optimize, writes and a second Optimize fail.
    EXPECT_EQ(pGeometry->SetNormals(normals), K_FAIL);
    EXPECT_EQ(pGeometry->Optimize(), K_FAIL);
    IShape* pShape = shapeOver(pGeometry);
    m_pRecorder->BeginScene();
    m_pRecorder->clearCalls();
    EXPECT_EQ(pShape->Draw(), K_OK);
    // The optimized geometry draws through a single DrawVB call over its 100 vertices and 3
    // indices.
    EXPECT_EQ(m_pRecorder->calls(), std::vector<std::string>{"DrawVB(4,0,100,3)"});
    m_pRecorder->EndScene();
    pShape->Release();
    pGeometry->Release();
}

TEST_F(GeometryTest, OptimizeGeometryReportsDeviceFailures)
{
    auto* pGeometry = make<IOptimizeGeometry>(0);
    m_pRecorder->failCall("GetDirect3D");
    // Each device failure point makes Create fail. Clearing them lets a later Create succeed, so
    // the failed attempts left the geometry still able to be created.
    EXPECT_EQ(pGeometry->Create(0, 10), K_FAIL);
    m_pRecorder->clearFailures();
    platformSetFailures("CreateVertexBuffer");
    EXPECT_EQ(pGeometry->Create(0, 10), K_FAIL);
    platformSetFailures("");
    EXPECT_EQ(pGeometry->Create(0, 10), K_OK);
    pGeometry->Release();
}

TEST_F(GeometryTest, ReplacingMaterialAndTextureKeepsTheNewOne)
{
    IShape* pShape = nullptr;
    IMaterial* pFirst = nullptr;
    IMaterial* pSecond = nullptr;
    m_pDevice->CreateShape(&pShape);
    m_pDevice->CreateMaterial(&pFirst);
    m_pDevice->CreateMaterial(&pSecond);
    EXPECT_EQ(pShape->SetMaterial(pFirst), K_OK);
    EXPECT_EQ(pShape->SetMaterial(pSecond), K_OK);
    // Replacing a material or texture releases the old one, back to 1, and keeps a reference on
    // the new one. GetMaterial adds a reference, which the caller releases.
    EXPECT_EQ(refCount(pFirst), 1);
    IMaterial* pHeld = pShape->GetMaterial();
    EXPECT_EQ(pHeld, pSecond);
    pHeld->Release();
    // A null material is refused and the held one stays, so the count is 2: the test's and the
    // shape's.
    EXPECT_EQ(pShape->SetMaterial(nullptr), K_FAIL);
    EXPECT_EQ(refCount(pSecond), 2);

    const std::uint16_t texels[16] = {};
    TextureDesc desc{texels, 4, 0, 0, TEXTURE_KIND_R5G6B5, 0};
    ITexture* textures[2] = {};
    ASSERT_EQ(m_pDevice->CreateTexture(&desc, &textures[0]), K_OK);
    ASSERT_EQ(m_pDevice->CreateTexture(&desc, &textures[1]), K_OK);
    EXPECT_EQ(pShape->GetTexture(), nullptr);
    EXPECT_EQ(pShape->SetTexture(textures[0]), K_OK);
    EXPECT_EQ(pShape->SetTexture(textures[1]), K_OK);
    EXPECT_EQ(refCount(textures[0]), 1);
    EXPECT_EQ(refCount(textures[1]), 2);
    pShape->Release();
    // Releasing the shape drops its references on the material and the texture.
    EXPECT_EQ(refCount(textures[1]), 1);
    EXPECT_EQ(refCount(pSecond), 1);
    for (IKUnknown* p : std::initializer_list<IKUnknown*>{pFirst, pSecond, textures[0], textures[1]}) {
        EXPECT_EQ(p->Release(), 0);
    }
}

TEST_F(GeometryTest, ShapeIndicesAndParameters)
{
    IShape* pShape = nullptr;
    m_pDevice->CreateShape(&pShape);
    const WORD six[6] = {10, 11, 12, 13, 14, 15};
    const WORD three[3] = {20, 21, 22};
    ASSERT_EQ(pShape->SetIndices(six, 0, 6), K_OK);
    // SetIndices(data, start, count) overwrites from start. Three indices at 1 give
    // {10,20,21,22,14,15}; the count stays 6 because 1 + 3 ≤ 6.
    ASSERT_EQ(pShape->SetIndices(three, 1, 3), K_OK);
    DWORD nCount = 0;
    WORD* pIndices = nullptr;
    ASSERT_EQ(pShape->GetIndices(&nCount, &pIndices), K_OK);
    ASSERT_EQ(nCount, 6u);
    const WORD expected[6] = {10, 20, 21, 22, 14, 15};
    EXPECT_EQ(std::memcmp(pIndices, expected, sizeof(expected)), 0);
    EXPECT_EQ(pShape->GetIndices(&nCount, nullptr), K_FAIL);
    // Growing past a gap leaves the skipped positions 0.
    ASSERT_EQ(pShape->SetIndices(three, 8, 1), K_OK);
    pShape->GetIndices(&nCount, &pIndices);
    EXPECT_EQ(nCount, 9u);
    EXPECT_EQ(pIndices[6], 0);
    EXPECT_EQ(pIndices[8], 20);

    EXPECT_EQ(pShape->SetDrawParameters(1, 42), K_OK);
    // The second argument is what GetDrawParameter returns.
    EXPECT_EQ(pShape->GetDrawParameter(), 42u);
    EXPECT_EQ(pShape->SetPrimitiveType(D3DPT_TRIANGLESTRIP), K_OK);
    EXPECT_EQ(pShape->GetPrimitiveType(), 5u);
    EXPECT_EQ(pShape->Draw(), K_FAIL); // no geometry
    // A null geometry is refused. GetGeometry writes null over the non-null starting value.
    EXPECT_EQ(pShape->SetGeometry(nullptr), K_FAIL);
    IGeometry* pGeometry = reinterpret_cast<IGeometry*>(1);
    EXPECT_EQ(pShape->GetGeometry(&pGeometry), K_OK);
    EXPECT_EQ(pGeometry, nullptr);
    EXPECT_EQ(pShape->Reserved1(0), K_FAIL);
    EXPECT_EQ(pShape->Reserved4(0, 0), K_FAIL);
    pShape->Release();
}
