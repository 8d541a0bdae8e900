#pragma once
// Pixel formats for tests of texture surfaces and the 3D engine.
#include "win32/d3d7.h"

inline DDPIXELFORMAT rgbFormat(DWORD nBits, DWORD r, DWORD g, DWORD b, DWORD a)
{
    DDPIXELFORMAT f{};
    f.dwSize = sizeof(f);
    f.dwFlags = DDPF_RGB | (a != 0 ? DDPF_ALPHAPIXELS : 0);
    f.dwRGBBitCount = nBits;
    f.dwRBitMask = r;
    f.dwGBitMask = g;
    f.dwBBitMask = b;
    f.dwRGBAlphaBitMask = a;
    return f;
}

// "DXT1" to "DXT5" for c = '1' to '5'.
inline DDPIXELFORMAT dxtFormat(char c)
{
    DDPIXELFORMAT f{};
    f.dwSize = sizeof(f);
    f.dwFlags = DDPF_FOURCC;
    f.dwFourCC = MAKEFOURCC('D', 'X', 'T', c);
    return f;
}
