#pragma once
// The enumeration callbacks of the kdx functions; the context is the list.
#include "canvas/kdx.h"

BOOL kdxDriverCallback(GUID* pGuid, LPSTR pszDescription, LPSTR pszName, LPVOID pContext, HMONITOR hMonitor);
HRESULT kdxModeCallback(DDSURFACEDESC2* pMode, LPVOID pContext);
HRESULT kdxZFormatCallback(DDPIXELFORMAT* pFormat, LPVOID pContext);
HRESULT kdxDeviceCallback(LPSTR pszDescription, LPSTR pszName, D3DDEVICEDESC7* pDesc, LPVOID pContext);
