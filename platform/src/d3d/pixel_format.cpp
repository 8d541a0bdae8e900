/*
 * Converts between DirectDraw pixel-format descriptions and SurfaceFormat, and between stored
 * texels and one 32-bit ARGB word with alpha in the top byte and blue in the bottom.
 * classifyPixelFormat and describePixelFormat map formats each way. decodePixel and encodePixel
 * handle single uncompressed texels, and decodeSurface turns a whole surface into ARGB, including
 * DXT1 to DXT5 surfaces stored as 4x4 blocks. Nothing here encodes into a compressed format.
 */
#include "d3d/pixel_format.h"

#include <cstring>

namespace rq5d3d
{
namespace
{

// For example, the 5-bit value 31 becomes 248 | 7 = 255, the 6-bit value 63 becomes 252 | 3 = 255,
// and 0 stays 0.
std::uint32_t expand(std::uint32_t nValue, int nBits)
{
    // Repeats the high bits into the low ones, so that full scale stays 255.
    const std::uint32_t nShifted = nValue << (8 - nBits);
    return nShifted | (nShifted >> nBits);
}

// Each channel must already lie in 0..255, or it spills into its neighbour.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Red takes the top 5 bits, green the middle 6 and blue the low 5; alpha is always opaque.
std::uint32_t from565(std::uint16_t w)
{
    return argb(255, expand((w >> 11) & 31, 5), expand((w >> 5) & 63, 6), expand(w & 31, 5));
}

// memcpy reads unaligned bytes in host byte order.
std::uint16_t read16(const std::uint8_t* p)
{
    std::uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
}

std::uint32_t read32(const std::uint8_t* p)
{
    std::uint32_t n;
    std::memcpy(&n, p, 4);
    return n;
}

void write16(std::uint8_t* p, std::uint32_t w)
{
    const std::uint16_t v = static_cast<std::uint16_t>(w);
    std::memcpy(p, &v, 2);
}

std::uint32_t channel(std::uint32_t nArgb, int nShift) { return (nArgb >> nShift) & 0xffu; }

// The four colours of a DXT colour block; three colours and transparent
// black when the first endpoint is not the larger (DXT1 only).
void blockColors(const std::uint8_t* pBlock, bool bAllowTransparent, std::uint32_t colors[4])
{
    const std::uint16_t c0 = read16(pBlock);
    const std::uint16_t c1 = read16(pBlock + 2);
    colors[0] = from565(c0);
    colors[1] = from565(c1);
    // Weighted average of each colour channel, with alpha fixed at 255. For red endpoints 255 and
    // 0, weights (2,1,3) give 170, (1,2,3) give 85 and (1,1,2) give 127.
    auto mix = [&](int w0, int w1, int nDiv) {
        std::uint32_t n = 0xff000000u;
        for (int nShift = 0; nShift < 24; nShift += 8) {
            n |= ((channel(colors[0], nShift) * w0 + channel(colors[1], nShift) * w1) / nDiv) << nShift;
        }
        return n;
    };
    // Non-DXT1 blocks always use four colours, whichever endpoint is larger.
    if (c0 > c1 || !bAllowTransparent) {
        colors[2] = mix(2, 1, 3);
        colors[3] = mix(1, 2, 3);
    } else {
        colors[2] = mix(1, 1, 2);
        // An ARGB value of 0: black with alpha 0.
        colors[3] = 0;
    }
}

// After the two 16-bit endpoints come 32 bits of 2-bit indices. Texel i, counted row by row across
// the 4x4 block, takes bits 2i and 2i+1.
void decodeColorBlock(const std::uint8_t* pBlock, bool bDxt1, std::uint32_t out[16])
{
    std::uint32_t colors[4];
    blockColors(pBlock, bDxt1, colors);
    const std::uint32_t nBits = read32(pBlock + 4);
    for (int i = 0; i < 16; ++i) {
        out[i] = colors[(nBits >> (2 * i)) & 3u];
    }
}

// Eight bytes hold 4 bits per texel, low nibble first. Each nibble is widened to a byte, so 15
// becomes 255 and 8 becomes 136. Only the alpha byte is replaced.
void decodeExplicitAlpha(const std::uint8_t* pBlock, std::uint32_t out[16])
{
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t nAlpha = (pBlock[i / 2] >> ((i & 1) * 4)) & 15u;
        out[i] = (out[i] & 0x00ffffffu) | (expand(nAlpha, 4) << 24);
    }
}

// When a0 > a1 there are eight alphas, six of them interpolated. Otherwise there are six, with
// fixed 0 and 255 in slots 6 and 7. For a0 = 70 and a1 = 0, slot 2 is 420 / 7 = 60.
void decodeInterpolatedAlpha(const std::uint8_t* pBlock, std::uint32_t out[16])
{
    const std::uint32_t a0 = pBlock[0];
    const std::uint32_t a1 = pBlock[1];
    std::uint32_t alphas[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 > a1) {
        for (std::uint32_t i = 1; i < 7; ++i) {
            alphas[i + 1] = (a0 * (7 - i) + a1 * i) / 7;
        }
    } else {
        for (std::uint32_t i = 1; i < 5; ++i) {
            alphas[i + 1] = (a0 * (5 - i) + a1 * i) / 5;
        }
        alphas[6] = 0;
    }
    // The six index bytes form 48 bits, least significant first, read 3 bits per texel.
    std::uint64_t nBits = 0;
    for (int i = 0; i < 6; ++i) {
        nBits |= static_cast<std::uint64_t>(pBlock[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t nAlpha = alphas[(nBits >> (3 * i)) & 7u];
        out[i] = (out[i] & 0x00ffffffu) | (nAlpha << 24);
    }
}

// A DXT1 block is 8 bytes of colour. The other formats put 8 bytes of alpha before the 8 colour
// bytes: DXT2 and DXT3 use explicit alpha, DXT4 and DXT5 interpolated alpha.
void decodeBlock(SurfaceFormat eFormat, const std::uint8_t* pBlock, std::uint32_t out[16])
{
    if (eFormat == SurfaceFormat::DXT1) {
        decodeColorBlock(pBlock, true, out);
        return;
    }
    // Colour is decoded first so that the alpha pass can overwrite only the top byte.
    decodeColorBlock(pBlock + 8, false, out);
    if (eFormat == SurfaceFormat::DXT2 || eFormat == SurfaceFormat::DXT3) {
        decodeExplicitAlpha(pBlock, out);
    } else {
        decodeInterpolatedAlpha(pBlock, out);
    }
}

} // namespace

// FourCC formats must be DXT1 to DXT5. RGB formats must match the bit count and masks exactly. A
// 555 layout counts as ARGB1555 only with DDPF_ALPHAPIXELS and alpha mask 0x8000, and as XRGB1555
// otherwise. 4444 requires the alpha flag. Anything else is Unknown.
SurfaceFormat classifyPixelFormat(const DDPIXELFORMAT& f)
{
    if ((f.dwFlags & DDPF_FOURCC) != 0) {
        const SurfaceFormat codes[] = {SurfaceFormat::DXT1, SurfaceFormat::DXT2, SurfaceFormat::DXT3,
                                       SurfaceFormat::DXT4, SurfaceFormat::DXT5};
        for (int i = 0; i < 5; ++i) {
            if (f.dwFourCC == MAKEFOURCC('D', 'X', 'T', static_cast<char>('1' + i))) {
                return codes[i];
            }
        }
        return SurfaceFormat::Unknown;
    }
    const bool bAlpha = (f.dwFlags & DDPF_ALPHAPIXELS) != 0;
    switch (f.dwRGBBitCount) {
    case 16:
        if (f.dwRBitMask == 0xf800 && f.dwGBitMask == 0x7e0 && f.dwBBitMask == 0x1f) {
            return SurfaceFormat::RGB565;
        }
        if (f.dwRBitMask == 0x7c00 && f.dwGBitMask == 0x3e0 && f.dwBBitMask == 0x1f) {
            return bAlpha && f.dwRGBAlphaBitMask == 0x8000 ? SurfaceFormat::ARGB1555 : SurfaceFormat::XRGB1555;
        }
        if (bAlpha && f.dwRBitMask == 0xf00 && f.dwGBitMask == 0xf0 && f.dwBBitMask == 0xf &&
            f.dwRGBAlphaBitMask == 0xf000) {
            return SurfaceFormat::ARGB4444;
        }
        return SurfaceFormat::Unknown;
    case 24:
        return f.dwRBitMask == 0xff0000 && f.dwGBitMask == 0xff00 && f.dwBBitMask == 0xff ? SurfaceFormat::RGB888
                                                                                          : SurfaceFormat::Unknown;
    case 32:
        if (f.dwRBitMask == 0xff0000 && f.dwGBitMask == 0xff00 && f.dwBBitMask == 0xff) {
            return bAlpha ? SurfaceFormat::ARGB8888 : SurfaceFormat::XRGB8888;
        }
        return SurfaceFormat::Unknown;
    default:
        return SurfaceFormat::Unknown;
    }
}

// Maps the other way from classifyPixelFormat, so each known format survives the round trip.
// Formats with an alpha mask also get DDPF_ALPHAPIXELS, and Unknown gets flags 0.
DDPIXELFORMAT describePixelFormat(SurfaceFormat eFormat)
{
    DDPIXELFORMAT f{};
    f.dwSize = sizeof(DDPIXELFORMAT);
    f.dwFlags = DDPF_RGB;
    auto rgb = [&](DWORD nBits, DWORD r, DWORD g, DWORD b, DWORD a) {
        f.dwRGBBitCount = nBits;
        f.dwRBitMask = r;
        f.dwGBitMask = g;
        f.dwBBitMask = b;
        f.dwRGBAlphaBitMask = a;
        if (a != 0) {
            f.dwFlags |= DDPF_ALPHAPIXELS;
        }
    };
    switch (eFormat) {
    case SurfaceFormat::RGB565: rgb(16, 0xf800, 0x7e0, 0x1f, 0); break;
    case SurfaceFormat::XRGB1555: rgb(16, 0x7c00, 0x3e0, 0x1f, 0); break;
    case SurfaceFormat::ARGB1555: rgb(16, 0x7c00, 0x3e0, 0x1f, 0x8000); break;
    case SurfaceFormat::ARGB4444: rgb(16, 0xf00, 0xf0, 0xf, 0xf000); break;
    case SurfaceFormat::RGB888: rgb(24, 0xff0000, 0xff00, 0xff, 0); break;
    case SurfaceFormat::XRGB8888: rgb(32, 0xff0000, 0xff00, 0xff, 0); break;
    case SurfaceFormat::ARGB8888: rgb(32, 0xff0000, 0xff00, 0xff, 0xff000000u); break;
    case SurfaceFormat::DXT1:
    case SurfaceFormat::DXT2:
    case SurfaceFormat::DXT3:
    case SurfaceFormat::DXT4:
    case SurfaceFormat::DXT5:
        f.dwFlags = DDPF_FOURCC;
        // Takes the digit from the format's offset from DXT1, which, like isCompressed, needs DXT1
        // to DXT5 to be consecutive enumerators.
        f.dwFourCC = MAKEFOURCC('D', 'X', 'T',
                                static_cast<char>('1' + (static_cast<int>(eFormat) - static_cast<int>(SurfaceFormat::DXT1))));
        break;
    case SurfaceFormat::Unknown: f.dwFlags = 0; break;
    }
    return f;
}

bool isCompressed(SurfaceFormat eFormat)
{
    return eFormat >= SurfaceFormat::DXT1 && eFormat <= SurfaceFormat::DXT5;
}

// Gives 0 for compressed and unknown formats, so callers branch on isCompressed first.
int bytesPerPixel(SurfaceFormat eFormat)
{
    switch (eFormat) {
    case SurfaceFormat::RGB565:
    case SurfaceFormat::XRGB1555:
    case SurfaceFormat::ARGB1555:
    case SurfaceFormat::ARGB4444: return 2;
    case SurfaceFormat::RGB888: return 3;
    case SurfaceFormat::XRGB8888:
    case SurfaceFormat::ARGB8888: return 4;
    default: return 0;
    }
}

// Sides are rounded up to whole 4-texel blocks: DXT5 at 5x3 is 2x1 blocks of 16 bytes, 32 bytes in
// all.
std::uint32_t compressedSize(SurfaceFormat eFormat, std::uint32_t nWidth, std::uint32_t nHeight)
{
    const std::uint32_t nBlocks = ((nWidth + 3) / 4) * ((nHeight + 3) / 4);
    return nBlocks * (eFormat == SurfaceFormat::DXT1 ? 8u : 16u);
}

// XRGB1555 and XRGB8888 force alpha to 255, while ARGB1555 maps its top bit to 255 or 0. RGB888 is
// stored blue, green, red. Compressed and unknown formats decode to 0.
std::uint32_t decodePixel(SurfaceFormat eFormat, const std::uint8_t* p)
{
    switch (eFormat) {
    case SurfaceFormat::RGB565: return from565(read16(p));
    case SurfaceFormat::XRGB1555:
    case SurfaceFormat::ARGB1555: {
        const std::uint16_t w = read16(p);
        const std::uint32_t a = eFormat == SurfaceFormat::XRGB1555 || (w & 0x8000) != 0 ? 255 : 0;
        return argb(a, expand((w >> 10) & 31, 5), expand((w >> 5) & 31, 5), expand(w & 31, 5));
    }
    case SurfaceFormat::ARGB4444: {
        const std::uint16_t w = read16(p);
        return argb(expand((w >> 12) & 15, 4), expand((w >> 8) & 15, 4), expand((w >> 4) & 15, 4), expand(w & 15, 4));
    }
    case SurfaceFormat::RGB888: return argb(255, p[2], p[1], p[0]);
    case SurfaceFormat::XRGB8888: return read32(p) | 0xff000000u;
    case SurfaceFormat::ARGB8888: return read32(p);
    default: return 0;
    }
}

// Channels are cut by dropping their low bits, so red 200 becomes 25 in 565. ARGB1555 sets its
// alpha bit from 128 up. Both 32-bit formats store the word unchanged, alpha included. Compressed
// and unknown formats write nothing.
void encodePixel(SurfaceFormat eFormat, std::uint32_t n, std::uint8_t* p)
{
    const std::uint32_t a = channel(n, 24);
    const std::uint32_t r = channel(n, 16);
    const std::uint32_t g = channel(n, 8);
    const std::uint32_t b = channel(n, 0);
    switch (eFormat) {
    case SurfaceFormat::RGB565: write16(p, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); break;
    case SurfaceFormat::XRGB1555: write16(p, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)); break;
    case SurfaceFormat::ARGB1555:
        write16(p, (a >= 128 ? 0x8000u : 0u) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        break;
    case SurfaceFormat::ARGB4444: write16(p, ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4)); break;
    case SurfaceFormat::RGB888:
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
        break;
    case SurfaceFormat::XRGB8888:
    case SurfaceFormat::ARGB8888: std::memcpy(p, &n, 4); break;
    default: break;
    }
}

// pOut must hold width times height words. Uncompressed rows step by nPitch. Compressed data
// ignores nPitch and reads blocks packed row by row, dropping texels of edge blocks that fall past
// the size: at 6x6, block (1,1) keeps only its top-left 2x2.
void decodeSurface(SurfaceFormat eFormat, const std::uint8_t* pBits, std::int32_t nPitch, std::uint32_t nWidth,
                   std::uint32_t nHeight, std::uint32_t* pOut)
{
    if (!isCompressed(eFormat)) {
        const int nBytes = bytesPerPixel(eFormat);
        for (std::uint32_t y = 0; y < nHeight; ++y) {
            const std::uint8_t* pRow = pBits + static_cast<std::ptrdiff_t>(y) * nPitch;
            for (std::uint32_t x = 0; x < nWidth; ++x) {
                pOut[y * nWidth + x] = decodePixel(eFormat, pRow + x * nBytes);
            }
        }
        return;
    }
    const std::uint32_t nBlockBytes = eFormat == SurfaceFormat::DXT1 ? 8 : 16;
    const std::uint32_t nBlocksWide = (nWidth + 3) / 4;
    for (std::uint32_t by = 0; by < (nHeight + 3) / 4; ++by) {
        for (std::uint32_t bx = 0; bx < nBlocksWide; ++bx) {
            std::uint32_t texels[16];
            decodeBlock(eFormat, pBits + (by * nBlocksWide + bx) * nBlockBytes, texels);
            for (std::uint32_t i = 0; i < 16; ++i) {
                const std::uint32_t x = bx * 4 + i % 4;
                const std::uint32_t y = by * 4 + i / 4;
                if (x < nWidth && y < nHeight) {
                    pOut[y * nWidth + x] = texels[i];
                }
            }
        }
    }
}

} // namespace rq5d3d
