// The device's texture formats and CreateTexture.
#include <cstring>

#include "device3d.h"
#include "canvas/pixel_convert.h"
#include "pixel_converters.h"
#include "shape.h"

namespace
{

// Slots of TextureFormatTable::m_entries. findTextureFormat looks up kind k in slot k minus 1, so
// kinds 3 to 6 are the 16-bit formats, kind 7 is R8G8B8, kind 8 is k32Bit and kinds 9 to 13 are
// DXT1 to DXT5.
enum Entry
{
    kPalette4 = 0,
    kPalette8 = 1,
    kR5G6B5 = 2,
    kX1R5G5B5 = 3,
    kA1R5G5B5 = 4,
    kA4R4G4B4 = 5,
    kR8G8B8 = 6,
    k32Bit = 7,
    // DXT2 to DXT5 take slots 9 to 12, as kDxt1 plus the digit offset.
    kDxt1 = 8,
};

DWORD countBits(DWORD nMask)
{
    DWORD nBits = 0;
    while (nMask != 0) {
        // Each pass clears the lowest set bit, so 0x7e0 takes six passes and gives 6.
        nMask &= nMask - 1;
        ++nBits;
    }
    return nBits;
}

void fill(TextureFormatTable& table, int nEntry, const DDPIXELFORMAT& format)
{
    // When the device lists two formats for one slot, the one listed last is kept.
    table.m_entries[nEntry].m_bPresent = 1;
    table.m_entries[nEntry].m_format = format;
}

// Sorts formats with an RGB bit count; true when one matched.
bool sortByBits(TextureFormatTable& table, const DDPIXELFORMAT& f)
{
    switch (f.dwRGBBitCount) {
    case 4:
        if ((f.dwFlags & DDPF_PALETTEINDEXED4) == 0) {
            return false;
        }
        fill(table, kPalette4, f);
        return true;
    case 8:
        if ((f.dwFlags & DDPF_PALETTEINDEXED8) == 0) {
            return false;
        }
        fill(table, kPalette8, f);
        return true;
    case 16:
        // A 16-bit format with alpha can only fill A1R5G5B5 or A4R4G4B4, so R5G6B5 and X1R5G5B5
        // are taken only from formats without alpha.
        if ((f.dwFlags & DDPF_ALPHAPIXELS) != 0) {
            if (countBits(f.dwRGBAlphaBitMask) == 1 && f.dwRBitMask == 0x7c00 && f.dwGBitMask == 0x3e0) {
                fill(table, kA1R5G5B5, f);
                return true;
            }
            if (countBits(f.dwRGBAlphaBitMask) == 4 && f.dwRGBAlphaBitMask == 0xf000 && f.dwRBitMask == 0xf00 &&
                f.dwGBitMask == 0xf0) {
                fill(table, kA4R4G4B4, f);
                return true;
            }
            return false;
        }
        // The red mask is not checked here; green 0x7e0 and blue 0x1f decide it.
        if (countBits(f.dwGBitMask) == 6 && f.dwGBitMask == 0x7e0 && f.dwBBitMask == 0x1f) {
            fill(table, kR5G6B5, f);
            return true;
        }
        if (countBits(f.dwGBitMask) == 5 && f.dwRBitMask == 0x7c00 && f.dwGBitMask == 0x3e0) {
            fill(table, kX1R5G5B5, f);
            return true;
        }
        return false;
    case 24:
        // Only red and green are checked; the blue mask is not looked at.
        if (countBits(f.dwRBitMask) == 8 && countBits(f.dwGBitMask) == 8 && f.dwRBitMask == 0xff0000 &&
            f.dwGBitMask == 0xff00) {
            fill(table, kR8G8B8, f);
            return true;
        }
        return false;
    default: return false;
    }
}

// How a kind's pixels reach the surface.
enum class Fill
{
    // Row bytes are copied unchanged, or a compressed block is copied whole.
    Copy,
    Convert888To565,
    Convert8888To4444,
    Convert8888To1555,
    // A compressed kind with no matching device format is filled into a system-memory DXT surface
    // and blitted into an uncompressed texture.
    Staging,
};

DWORD bytesPerCallerPixel(DWORD nKind)
{
    // Caller bytes per pixel: 2 for kinds 3 to 6, 3 for kind 7, 4 for kind 8, and 0 for any other
    // kind.
    if (nKind >= 3 && nKind <= 6) {
        return 2;
    }
    return nKind == 7 ? 3 : nKind == 8 ? 4 : 0;
}

bool isCompressedKind(DWORD nKind) { return nKind >= 9 && nKind <= 13; }

// Bytes of the caller's compressed block for a square of that edge.
DWORD compressedBytes(DWORD nKind, DWORD nEdge)
{
    // Blocks are 4 by 4 pixels, rounded up: an edge of 10 gives 3 by 3 blocks, so 72 bytes for
    // kind 9 and 144 for the others. At the 4096 limit, 16 bytes per block gives 16 MiB, well
    // within a DWORD.
    const DWORD nBlocks = ((nEdge + 3) / 4) * ((nEdge + 3) / 4);
    return nBlocks * (nKind == 9 ? 8u : 16u);
}

DDSURFACEDESC2 surfaceDesc(DWORD nEdge, const DDPIXELFORMAT& format, DWORD dwCaps)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.dwWidth = nEdge;
    desc.dwHeight = nEdge;
    desc.ddpfPixelFormat = format;
    desc.ddsCaps.dwCaps = dwCaps;
    return desc;
}

// Locks the surface and writes the caller's pixels into it. The amount read
// from the caller follows from the kind and the edge alone; a surface that
// does not have room for it is refused.
bool fillSurface(IDirectDrawSurface7* pSurface, const TextureDesc& desc, Fill eFill)
{
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    // On a failed lock nothing is unlocked; once the lock succeeds, the surface is unlocked
    // whatever the outcome.
    if (FAILED(pSurface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr)) || locked.lpSurface == nullptr) {
        return false;
    }
    auto* pDest = static_cast<std::uint8_t*>(locked.lpSurface);
    const auto* pSource = static_cast<const std::uint8_t*>(desc.m_pPixels);
    bool bDone = false;
    if (isCompressedKind(desc.m_nKind)) {
        const DWORD nBytes = compressedBytes(desc.m_nKind, desc.m_nEdge);
        // Compressed data is copied only when the driver reports a linear size equal to the
        // caller's block size.
        if ((locked.dwFlags & DDSD_LINEARSIZE) != 0 && locked.dwLinearSize == nBytes) {
            std::memcpy(pDest, pSource, nBytes);
            bDone = true;
        }
    } else if ((locked.dwFlags & DDSD_PITCH) != 0) {
        const DWORD nSourceRow = desc.m_nEdge * bytesPerCallerPixel(desc.m_nKind);
        // A converted row is 2 bytes per pixel: with edge 64 and kind 7, 192 source bytes become
        // 128 surface bytes.
        const DWORD nDestRow = eFill == Fill::Copy ? nSourceRow : desc.m_nEdge * 2;
        // The caller's rows are read tightly packed, while the surface rows are spaced by the
        // pitch, which must be at least one destination row.
        if (locked.lPitch > 0 && static_cast<DWORD>(locked.lPitch) >= nDestRow) {
            for (DWORD y = 0; y < desc.m_nEdge; ++y) {
                std::uint8_t* pRow = pDest + static_cast<std::size_t>(y) * static_cast<std::size_t>(locked.lPitch);
                const std::uint8_t* pFrom = pSource + static_cast<std::size_t>(y) * nSourceRow;
                auto* pWords = reinterpret_cast<std::uint16_t*>(pRow);
                switch (eFill) {
                case Fill::Convert888To565: RGB888_RGB565(pWords, pFrom, static_cast<std::int32_t>(desc.m_nEdge)); break;
                case Fill::Convert8888To4444: k3dpixels::packRgba8888ToArgb4444(pWords, pFrom, desc.m_nEdge); break;
                case Fill::Convert8888To1555: k3dpixels::packRgba8888ToArgb1555(pWords, pFrom, desc.m_nEdge); break;
                default: std::memcpy(pRow, pFrom, nSourceRow); break;
                }
            }
            bDone = true;
        }
    }
    pSurface->Unlock(nullptr);
    return bDone;
}

// The DirectDraw object behind the device, with a reference; null on failure.
IDirectDraw7* directDrawOf(IDirect3DDevice7* pDevice)
{
    IDirect3D7* pDirect3D = nullptr;
    // GetDirect3D adds a reference, so it is released once the query is done, whether or not the
    // query succeeded.
    if (FAILED(pDevice->GetDirect3D(&pDirect3D)) || pDirect3D == nullptr) {
        return nullptr;
    }
    void* pDirectDraw = nullptr;
    const HRESULT hr = pDirect3D->QueryInterface(IID_IDirectDraw7, &pDirectDraw);
    pDirect3D->Release();
    // On success the pointer carries the reference from the query, which the caller must release.
    return FAILED(hr) ? nullptr : static_cast<IDirectDraw7*>(pDirectDraw);
}

} // namespace

HRESULT enumTextureFormat(DDPIXELFORMAT* pFormat, void* pContext)
{
    auto& table = *static_cast<TextureFormatTable*>(pContext);
    const DDPIXELFORMAT& f = *pFormat;
    for (int i = 0; i < 5; ++i) {
        // DXT1 to DXT5 are matched by FourCC and go into slots 8 to 12.
        if (f.dwFourCC == MAKEFOURCC('D', 'X', 'T', static_cast<char>('1' + i))) {
            fill(table, kDxt1 + i, f);
        }
    }
    // m_nCount counts only formats sorted by bit count; DXT matches are not counted.
    if (sortByBits(table, f)) {
        ++table.m_nCount;
    }
    // Returning DDENUMRET_OK keeps the enumeration going over every format.
    return static_cast<HRESULT>(DDENUMRET_OK);
}

bool findTextureFormat(const TextureFormatTable& table, DWORD nKind, DDPIXELFORMAT& format)
{
    if (nKind < 3 || nKind > 13) {
        return false;
    }
    // Kinds 3 to 13 map to slots 2 to 12. The format is copied even from an absent slot, so
    // callers must go by the return value.
    const TextureFormatTable::Entry& entry = table.m_entries[nKind - 1];
    format = entry.m_format;
    return entry.m_bPresent != 0;
}

KSTATUS Device3D::CreateTexture(const TextureDesc* pDesc, ITexture** ppTexture)
{
    // The output is nulled first, so it holds null on every failing path.
    if (ppTexture != nullptr) {
        *ppTexture = nullptr;
    }
    if (pDesc == nullptr || ppTexture == nullptr || pDesc->m_pPixels == nullptr || pDesc->m_nEdge == 0 ||
        pDesc->m_nEdge > 4096) {
        return K_FAIL;
    }
    IDirectDraw7* pDirectDraw = directDrawOf(m_pDevice);
    if (pDirectDraw == nullptr) {
        return K_FAIL;
    }
    Texture* pTexture = nullptr;
    if (KFailed(k3dCreate<Texture>(&pTexture))) {
        pDirectDraw->Release();
        return K_FAIL;
    }
    const DWORD nKind = pDesc->m_nKind;
    DDPIXELFORMAT format{};
    Fill eFill = Fill::Copy;
    // Without a direct match, each kind has its own fallback: kind 7 falls back to R5G6B5,
    // converted 888 to 565, and kind 8 to A4R4G4B4, then A1R5G5B5.
    bool bUsable = findTextureFormat(m_formats, nKind, format);
    if (!bUsable) {
        if (nKind == 7) {
            bUsable = findTextureFormat(m_formats, 3, format);
            eFill = Fill::Convert888To565;
        } else if (nKind == 8) {
            eFill = Fill::Convert8888To4444;
            bUsable = findTextureFormat(m_formats, 6, format);
            if (!bUsable) {
                eFill = Fill::Convert8888To1555;
                bUsable = findTextureFormat(m_formats, 5, format);
            }
        } else if (isCompressedKind(nKind)) {
            const DWORD nStandIn = pDesc->m_bAlpha == 0 ? 3 : nKind == 9 ? 5 : 6;
            bUsable = findTextureFormat(m_formats, nStandIn, format);
            eFill = Fill::Staging;
        }
    }

    IDirectDrawSurface7* pStaging = nullptr;
    if (bUsable && eFill == Fill::Staging) {
        // The staging surface has the caller's DXT format and lives in system memory; its FourCC
        // digit follows the kind, so kind 9 is DXT1.
        DDSURFACEDESC2 staging = surfaceDesc(pDesc->m_nEdge, DDPIXELFORMAT{}, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY);
        staging.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        staging.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
        staging.ddpfPixelFormat.dwFourCC = MAKEFOURCC('D', 'X', 'T', static_cast<char>('1' + (nKind - 9)));
        bUsable = SUCCEEDED(pDirectDraw->CreateSurface(&staging, &pStaging, nullptr)) && pStaging != nullptr &&
                  fillSurface(pStaging, *pDesc, Fill::Copy);
    }
    if (bUsable) {
        DDSURFACEDESC2 texture = surfaceDesc(pDesc->m_nEdge, format, DDSCAPS_TEXTURE);
        if (pDesc->m_nMipLevels != 0) {
            texture.dwFlags |= DDSD_MIPMAPCOUNT;
            texture.ddsCaps.dwCaps |= DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
            texture.dwMipMapCount = pDesc->m_nMipLevels;
        }
        // The texture surface is created as a managed texture.
        texture.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
        bUsable = SUCCEEDED(pDirectDraw->CreateSurface(&texture, pTexture->surfaceSlot(), nullptr)) &&
                  pTexture->surface() != nullptr;
    }
    if (bUsable) {
        // A staged texture is filled by the blit from the staging surface; any other texture is
        // filled directly with that kind's conversion.
        bUsable = pStaging != nullptr
                      ? SUCCEEDED(pTexture->surface()->Blt(nullptr, pStaging, nullptr, DDBLT_WAIT, nullptr))
                      : fillSurface(pTexture->surface(), *pDesc, eFill);
    }
    // Both the staging surface and the DirectDraw object are released on every path once the
    // texture surface is made or refused.
    KSafeRelease(pStaging);
    pDirectDraw->Release();
    if (!bUsable) {
        // Releasing the texture also releases any surface already created into it, through
        // ~Texture.
        pTexture->Release();
        return K_FAIL;
    }
    *ppTexture = pTexture;
    return K_OK;
}
