/*
 * Declares the DirectDraw object, which keeps a DisplayState shared with every surface it creates,
 * so the object and its surfaces see one cooperative level, mode, pixel format and surface
 * registry. Creation is split into a primary path and a memory path, with describeMode building
 * the description of a mode's size. The destructor is private, so callers end the object through
 * Release, never delete.
 */
#pragma once
// The DirectDraw object: one per DirectDrawCreate, answering IDirectDraw,
// IDirectDraw7 and (through a new object) IDirect3D7.
#include <memory>

#include "display_state.h"

class DirectDrawObject final : public ComObject<IDirectDraw7, IDirectDraw>
{
public:
    DirectDrawObject();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;

    HRESULT CreateSurface(DDSURFACEDESC2* pDesc, IDirectDrawSurface7** ppSurface, IUnknown* pOuter) override;
    HRESULT EnumDisplayModes(DWORD nFlags, DDSURFACEDESC2* pTemplate, LPVOID pContext,
                             LPDDENUMMODESCALLBACK2 pfnCallback) override;
    HRESULT GetCaps(DDCAPS* pDriverCaps, DDCAPS* pEmulationCaps) override;
    HRESULT GetDisplayMode(DDSURFACEDESC2* pDesc) override;
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD nFlags) override;
    HRESULT SetDisplayMode(DWORD nWidth, DWORD nHeight, DWORD nBitsPerPixel, DWORD nRefreshRate,
                           DWORD nFlags) override;
    HRESULT RestoreDisplayMode() override;
    HRESULT RestoreAllSurfaces() override;

private:
    ~DirectDrawObject() override = default;

    // Builds the primary surface for the given description; the shared state records that a
    // primary exists.
    HRESULT createPrimary(const DDSURFACEDESC2& desc, IDirectDrawSurface7** ppSurface);
    HRESULT createMemorySurface(const DDSURFACEDESC2& desc, IDirectDrawSurface7** ppSurface);
    // Fills a surface description of the given width and height, for use by GetDisplayMode and
    // EnumDisplayModes.
    DDSURFACEDESC2 describeMode(DWORD nWidth, DWORD nHeight) const;

    // Shared with each surface created here; each surface keeps its own reference.
    std::shared_ptr<DisplayState> m_pDisplay;
};

// The Direct3D 7 object of a DirectDraw object (direct3d.cpp).
IDirect3D7* createDirect3D(IDirectDraw7* pDirectDraw);
