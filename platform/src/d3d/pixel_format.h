#pragma once
// The surface pixel formats the software device reads and writes, and their
// conversion to and from 32-bit ARGB (alpha in the top byte).
#include <cstdint>

#include "win32/d3d7.h"

namespace rq5d3d
{

enum class SurfaceFormat
{
    Unknown,
    RGB565,
    XRGB1555,
    ARGB1555,
    ARGB4444,
    RGB888,
    XRGB8888,
    ARGB8888,
    DXT1,
    DXT2,
    DXT3,
    DXT4,
    DXT5,
};

SurfaceFormat classifyPixelFormat(const DDPIXELFORMAT& format);
DDPIXELFORMAT describePixelFormat(SurfaceFormat eFormat);
bool isCompressed(SurfaceFormat eFormat);
// Bytes per pixel of an uncompressed format; 0 for the compressed ones.
int bytesPerPixel(SurfaceFormat eFormat);
// Bytes of a compressed surface of that size (whole 4x4 blocks).
std::uint32_t compressedSize(SurfaceFormat eFormat, std::uint32_t nWidth, std::uint32_t nHeight);

std::uint32_t decodePixel(SurfaceFormat eFormat, const std::uint8_t* pPixel);
void encodePixel(SurfaceFormat eFormat, std::uint32_t nArgb, std::uint8_t* pPixel);

// Decodes a whole surface into nWidth * nHeight ARGB values, rows top down.
// pBits holds rows nPitch bytes apart, or the blocks of a compressed format.
void decodeSurface(SurfaceFormat eFormat, const std::uint8_t* pBits, std::int32_t nPitch, std::uint32_t nWidth,
                   std::uint32_t nHeight, std::uint32_t* pOut);

} // namespace rq5d3d
