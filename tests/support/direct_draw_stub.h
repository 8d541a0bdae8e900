#pragma once
// A DirectDraw object for tests that care about a few of its calls: every
// call the test does not override fails as not provided.
#include "win32/ddraw.h"

template <class TBase>
class DirectDrawStub : public TBase
{
public:
    using TBase::TBase;
    HRESULT CreateSurface(DDSURFACEDESC2*, IDirectDrawSurface7**, IUnknown*) override { return E_NOTIMPL; }
    HRESULT EnumDisplayModes(DWORD, DDSURFACEDESC2*, LPVOID, LPDDENUMMODESCALLBACK2) override { return E_NOTIMPL; }
    HRESULT GetCaps(DDCAPS*, DDCAPS*) override { return E_NOTIMPL; }
    HRESULT GetDisplayMode(DDSURFACEDESC2*) override { return E_NOTIMPL; }
    HRESULT SetCooperativeLevel(HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT SetDisplayMode(DWORD, DWORD, DWORD, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT RestoreDisplayMode() override { return E_NOTIMPL; }
    HRESULT RestoreAllSurfaces() override { return E_NOTIMPL; }
};
