#pragma once
// The row loops behind a surface's Blt: fills, copies, nearest-neighbour
// stretches and source-colour-keyed copies, typed by the pixel's size (2, 3
// or 4 bytes) so that each row runs as a plain loop the compiler vectorises.
#include <cstdint>

#include "win32/ddraw.h"

// A rectangle of pixels: its first pixel, the pitch between rows and its size.
struct BlitArea
{
    std::uint8_t* pFirst;
    LONG nPitch;
    LONG nWidth;
    LONG nHeight;
};

struct BlitSourceArea
{
    const std::uint8_t* pFirst;
    LONG nPitch;
    LONG nWidth;
    LONG nHeight;
};

// Every pixel of the area takes the low nBytesPerPixel bytes of nValue.
void fillArea(const BlitArea& dest, DWORD nBytesPerPixel, DWORD nValue);

// Copies the source onto the destination, stretched to its size (nearest
// source pixel, as x * source width / destination width), leaving the
// destination pixels whose source value lies in *pKey when pKey is given.
// Source and destination must not overlap.
void copyArea(const BlitArea& dest, const BlitSourceArea& source, DWORD nBytesPerPixel, const DDCOLORKEY* pKey);
