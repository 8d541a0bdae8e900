#pragma once
// A scene of textured, lit cubes rendered by the engine on the software
// device, through the DirectDraw stand-in as the game's 3D host would make it.
// Shared by the scene test and the benchmark.
#include <cstdint>
#include <deque>
#include <vector>

#include "INormalGeometry.h"
#include "IOptimizeGeometry.h"
#include "ITrelvik3D.h"

// A cube of 24 vertices (four per face, so that each face has its own
// normal and texture corners) and 36 indices, clockwise seen from outside.
struct CubeMesh
{
    float positions[24 * 3];
    float normals[24 * 3];
    float coords[24 * 2];
    WORD indices[36];
};
CubeMesh makeCube(float fHalf);

// A 64x64 R5G6B5 picture in four quadrants: white top left, red top right,
// green bottom left, blue bottom right, with a dark frame line.
std::vector<std::uint16_t> quadrantTexture();

class CubeScene
{
public:
    CubeScene() = default;
    ~CubeScene();
    CubeScene(const CubeScene&) = delete;
    CubeScene& operator=(const CubeScene&) = delete;

    // The DirectDraw object, a 16-bit target of that size and the device.
    bool open(DWORD nWidth, DWORD nHeight);

    // A cube at the given world matrix. bVertexBuffer picks the geometry kind.
    IShape* addCube(const D3DMATRIX& world, float fHalf, IMaterial* pMaterial, ITexture* pTexture,
                    bool bVertexBuffer);
    IMaterial* addMaterial(const D3DCOLORVALUE& diffuse, const D3DCOLORVALUE& ambient, const D3DCOLORVALUE& emissive);
    ITexture* addTexture(const std::vector<std::uint16_t>& texels, DWORD nEdge);
    ILight* addLight(std::int32_t nType, float x, float y, float z, const D3DCOLORVALUE& diffuse);

    KSTATUS render() { return m_pEngine->Render(m_pCamera); }
    // The target's pixels (RGB565), rows top down.
    std::vector<std::uint16_t> pixels() const;
    // Where a world point lands on the screen.
    void project(float x, float y, float z, int& nX, int& nY) const;

    ITrelvik3D* engine() const { return m_pEngine; }
    ICoordinate* cameraFrame() const { return m_pCameraFrame; }
    IDirectDrawSurface7* target() const { return m_pTarget; }
    DWORD width() const { return m_nWidth; }
    DWORD height() const { return m_nHeight; }

private:
    IDirectDraw7* m_pDirectDraw = nullptr;
    IDirectDrawSurface7* m_pTarget = nullptr;
    IDirect3D7* m_pDirect3D = nullptr;
    IDirect3DDevice7* m_pDevice = nullptr;
    ITrelvik3D* m_pEngine = nullptr;
    IMatrixStack* m_pStack = nullptr;
    ICoordinate* m_pCameraFrame = nullptr;
    ICammera* m_pCamera = nullptr;
    DWORD m_nWidth = 0;
    DWORD m_nHeight = 0;
    float m_fCotX = 1;
    float m_fCotY = 1;
    std::deque<CubeMesh> m_meshes;
    std::deque<D3DMATRIX> m_matrices;
    std::deque<D3DMATRIX*> m_matrixPointers;
    std::deque<RenderItem> m_items;
    std::vector<IKUnknown*> m_owned;
};
