/*
 * Builds the cube mesh and the quadrant texture, and runs CubeScene. The scene opens a software
 * DirectDraw and Direct3D device, wraps it in the engine with a camera, lets callers add
 * materials, textures, lights and cubes, then renders and reads back the 16-bit target. Each
 * engine object an add method makes goes into m_owned for release. Meshes, matrices, matrix
 * pointers and render items live in deques, whose growth at the end never moves existing elements.
 * open must succeed before any add method, render or pixels.
 */
#include "cube_scene.h"

#include <cmath>
#include <cstring>

#include "Math3D.h"
#include "display_test_support.h"

namespace
{

// One face's outward normal and the two in-plane directions that place its corners and orient its
// texture.
struct Face
{
    float n[3];
    float u[3]; // towards the texture's right
    float v[3]; // towards the texture's top
};

// u x v = -n for every face, which makes the corners clockwise from outside.
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

} // namespace

CubeMesh makeCube(float fHalf)
{
    CubeMesh mesh{};
    // Corners top left, top right, bottom right, bottom left.
    const float su[4] = {-1, 1, 1, -1};
    const float sv[4] = {1, 1, -1, -1};
    const float tu[4] = {0, 1, 1, 0};
    // Texture v is 0 at the top corners and 1 at the bottom, so the picture's first row lands on
    // the face's top edge.
    const float tv[4] = {0, 0, 1, 1};
    for (int f = 0; f < 6; ++f) {
        const Face& face = kFaces[f];
        for (int c = 0; c < 4; ++c) {
            const int i = f * 4 + c;
            for (int k = 0; k < 3; ++k) {
                // For face 0 and the top left corner this gives fHalf times (-1, 1, -1): the
                // normal pushes the face out to z = -fHalf, and su and sv move along u and v.
                mesh.positions[i * 3 + k] = fHalf * (face.n[k] + su[c] * face.u[k] + sv[c] * face.v[k]);
                mesh.normals[i * 3 + k] = face.n[k];
            }
            mesh.coords[i * 2] = tu[c];
            mesh.coords[i * 2 + 1] = tv[c];
        }
        const WORD base = static_cast<WORD>(f * 4);
        // Two triangles per face, 0-1-2 and 0-2-3, keep the corner winding; face 2 gets 8, 9, 10,
        // 8, 10, 11.
        const WORD order[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) {
            mesh.indices[f * 6 + k] = static_cast<WORD>(base + order[k]);
        }
    }
    return mesh;
}

std::vector<std::uint16_t> quadrantTexture()
{
    constexpr int kEdge = 64;
    std::vector<std::uint16_t> texels(kEdge * kEdge);
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kEdge; ++x) {
            std::uint16_t n = y < kEdge / 2 ? (x < kEdge / 2 ? 0xffff : 0xf800) : (x < kEdge / 2 ? 0x07e0 : 0x001f);
            // The outermost ring of texels is overwritten after the quadrant colour is chosen, so
            // the frame line crosses all four quadrants.
            if (x == 0 || y == 0 || x == kEdge - 1 || y == kEdge - 1) {
                n = 0x2104;
            }
            texels[y * kEdge + x] = n;
        }
    }
    return texels;
}

CubeScene::~CubeScene()
{
    KSafeRelease(m_pEngine); // items are ours and stay alive until here
    // Owned items go newest first, so the frame made for a light is released before that light.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it) {
        (*it)->Release();
    }
    KSafeRelease(m_pCamera);
    KSafeRelease(m_pCameraFrame);
    KSafeRelease(m_pStack);
    // Checked for null because open can stop after any step and leave the later members unset.
    if (m_pDevice != nullptr) {
        m_pDevice->Release();
    }
    if (m_pDirect3D != nullptr) {
        m_pDirect3D->Release();
    }
    if (m_pTarget != nullptr) {
        m_pTarget->Release();
    }
    if (m_pDirectDraw != nullptr) {
        m_pDirectDraw->Release();
    }
}

bool CubeScene::open(DWORD nWidth, DWORD nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (FAILED(createSoftwareDevice(nWidth, nHeight, &m_pDirectDraw, &m_pTarget, &m_pDirect3D, &m_pDevice))) {
        return false;
    }
    m_pEngine = CreateInstance(m_pDevice);
    m_pStack = CreateMatrixStack(8);
    m_pCameraFrame = CreateCoordinate();
    // On any failure open returns false and leaves the members made so far set for the destructor
    // to release.
    if (m_pEngine == nullptr || m_pStack == nullptr || m_pCameraFrame == nullptr ||
        KFailed(m_pEngine->CreateCamera(&m_pCamera))) {
        return false;
    }
    m_pCameraFrame->SetMatrixStack(m_pStack);
    m_pCameraFrame->SetPosition(nullptr, 0, 0, -6);
    m_pCamera->SetFrame(m_pCameraFrame);
    m_pCamera->SetViewport(0, 0, nWidth, nHeight, 0, 1);
    const float fFovY = 1.0471976f; // 60 degrees
    // The horizontal field follows from the vertical one and the aspect: at 640 by 480, tan 30
    // degrees times 4/3 is about 0.770, giving fFovX of about 1.312 radians and cotangents of
    // about 1.299 and 1.732.
    const float fFovX = 2.0f * std::atan(std::tan(fFovY / 2) * static_cast<float>(nWidth) / static_cast<float>(nHeight));
    m_pCamera->SetProjection(fFovX, fFovY, 1.0f, 100.0f);
    m_fCotX = 1.0f / std::tan(fFovX / 2);
    m_fCotY = 1.0f / std::tan(fFovY / 2);
    m_pEngine->SetClearColor(0.1f, 0.12f, 0.2f, 1.0f);
    return m_pCameraFrame->Update(0) == K_OK;
}

void CubeScene::project(float x, float y, float z, int& nX, int& nY) const
{
    // The camera sits at (0, 0, -6) looking along +z.
    const float fDepth = z + 6.0f;
    // A perspective divide by depth, scaled by the cotangent and mapped to pixels, with y negated
    // because rows run downward. The origin lands at (320, 240), and (-1.5, 0, -1) at depth 5
    // gives nX 195 after truncation.
    nX = static_cast<int>(static_cast<float>(m_nWidth) * 0.5f * (1.0f + x / fDepth * m_fCotX));
    nY = static_cast<int>(static_cast<float>(m_nHeight) * 0.5f * (1.0f - y / fDepth * m_fCotY));
}

IMaterial* CubeScene::addMaterial(const D3DCOLORVALUE& diffuse, const D3DCOLORVALUE& ambient,
                                  const D3DCOLORVALUE& emissive)
{
    IMaterial* pMaterial = nullptr;
    if (KFailed(m_pEngine->CreateMaterial(&pMaterial))) {
        return nullptr;
    }
    pMaterial->SetDiffuse(diffuse);
    pMaterial->SetAmbient(ambient);
    pMaterial->SetEmissive(emissive);
    // Recorded so that the destructor releases it; a material that fails to create is not recorded
    // and gives null.
    m_owned.push_back(pMaterial);
    return pMaterial;
}

ITexture* CubeScene::addTexture(const std::vector<std::uint16_t>& texels, DWORD nEdge)
{
    const TextureDesc desc{texels.data(), nEdge, 0, 0, TEXTURE_KIND_R5G6B5, 0};
    ITexture* pTexture = nullptr;
    if (KFailed(m_pEngine->CreateTexture(&desc, &pTexture))) {
        return nullptr;
    }
    m_owned.push_back(pTexture);
    return pTexture;
}

ILight* CubeScene::addLight(std::int32_t nType, float x, float y, float z, const D3DCOLORVALUE& diffuse)
{
    ILight* pLight = nullptr;
    if (KFailed(m_pEngine->CreateLight(&pLight))) {
        return nullptr;
    }
    m_owned.push_back(pLight);
    ICoordinate* pFrame = CreateCoordinate();
    m_owned.push_back(pFrame);
    pFrame->SetPosition(nullptr, x, y, z);
    // A directional light shines along its frame's direction: from the
    // given point towards the origin.
    pFrame->LookAt(nullptr, 0, 0, 0);
    pFrame->Update(0);
    pLight->SetFrame(pFrame);
    pLight->SetType(nType);
    pLight->SetDiffuse(diffuse);
    pLight->SetRange(50);
    pLight->SetAttenuation(1, 0, 0);
    pLight->Enable(1);
    // If AddLight fails, the light and its frame stay in m_owned and are still released by the
    // destructor.
    return KFailed(m_pEngine->AddLight(pLight)) ? nullptr : pLight;
}

IShape* CubeScene::addCube(const D3DMATRIX& world, float fHalf, IMaterial* pMaterial, ITexture* pTexture,
                           bool bVertexBuffer)
{
    // Stored first, so that its arrays keep a fixed address for as long as the scene lives.
    const CubeMesh& mesh = m_meshes.emplace_back(makeCube(fHalf));
    IGeometry* pGeometry = nullptr;
    if (KFailed(m_pEngine->CreateGeometry(bVertexBuffer ? 0 : 1, &pGeometry))) {
        return nullptr;
    }
    m_owned.push_back(pGeometry);
    const DWORD nFormat = geometryFormat(GEOF_NORMAL | GEOF_TEXCOORD, 1);
    if (bVertexBuffer) {
        // Kind 0 is used through IOptimizeGeometry and kind 1 through INormalGeometry; the
        // vertex-buffer path returns null at the first failing call.
        auto* pBuffer = static_cast<IOptimizeGeometry*>(pGeometry);
        if (KFailed(pBuffer->Create(nFormat, 24)) || KFailed(pBuffer->SetPositions(mesh.positions)) ||
            KFailed(pBuffer->SetNormals(mesh.normals)) || KFailed(pBuffer->SetTexCoords(0, mesh.coords)) ||
            KFailed(pBuffer->Optimize())) {
            return nullptr;
        }
    } else {
        auto* pArrays = static_cast<INormalGeometry*>(pGeometry);
        pArrays->SetFormat(0, nFormat, 24);
        pArrays->SetPositions(mesh.positions, 12);
        pArrays->SetNormals(mesh.normals, 12);
        pArrays->SetTexCoords(0, mesh.coords, 8);
    }
    IShape* pShape = nullptr;
    if (KFailed(m_pEngine->CreateShape(&pShape))) {
        return nullptr;
    }
    m_owned.push_back(pShape);
    pShape->SetGeometry(pGeometry);
    pShape->SetPrimitiveType(D3DPT_TRIANGLELIST);
    pShape->SetIndices(mesh.indices, 0, 36);
    if (pMaterial != nullptr) {
        pShape->SetMaterial(pMaterial);
    }
    if (pTexture != nullptr) {
        pShape->SetTexture(pTexture);
    }
    D3DMATRIX* pWorld = &m_matrices.emplace_back(world);
    D3DMATRIX** ppList = &m_matrixPointers.emplace_back(pWorld);
    // The item points at a one-entry list holding the world matrix pointer, and all three sit in
    // deques, so their addresses stay fixed after this call.
    RenderItem* pItem = &m_items.emplace_back(RenderItem{ppList, 1, pShape});
    return KFailed(m_pEngine->AddRenderItems(&pItem, 1)) ? nullptr : pShape;
}

std::vector<std::uint16_t> CubeScene::pixels() const
{
    std::vector<std::uint16_t> out;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // A failed lock gives an empty vector, which callers can tell from a full frame by its size.
    if (FAILED(m_pTarget->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
        return out;
    }
    out.resize(static_cast<std::size_t>(desc.dwWidth) * desc.dwHeight);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        // Rows are copied one by one at lPitch stride, which can exceed width times 2 bytes, into
        // a tightly packed vector.
        std::memcpy(&out[y * desc.dwWidth], static_cast<const std::uint8_t*>(desc.lpSurface) + y * desc.lPitch,
                    desc.dwWidth * 2);
    }
    m_pTarget->Unlock(nullptr);
    return out;
}
