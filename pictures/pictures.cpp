/*
 * Parses a count-prefixed run of picture entries into an owned array, loads such a set from a
 * mapped file, and builds depth masks from a sprite's spans. parse clears the set first and keeps
 * the new array only after every entry has parsed. load parses into a temporary set, so a failure
 * leaves the current content untouched. buildRegionMask fills each span with an outside value,
 * overwrites the columns that fall in each band, and gives the spans to a new picture.
 */
#include "pictures/pictures.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "pictures/mapped_file.h"

namespace {

// The smallest entry: two values, width, height and two empty span blocks.
constexpr std::size_t kMinEntrySize = 20;

} // namespace

PictureSetEntry::~PictureSetEntry()
{
    // Deleting null does nothing, so an entry whose pictures were never made, or were only partly
    // made, is destroyed without harm.
    delete m_pPicture;
    delete m_pSecondPicture;
    m_pPicture = nullptr;
    m_pSecondPicture = nullptr;
}

PictureSet::~PictureSet()
{
    clear();
}

void PictureSet::clear()
{
    delete[] m_pPictures;
    m_pPictures = nullptr;
    m_nCount = 0;
}

const std::uint8_t* PictureSet::parse(const std::uint8_t* pData, std::size_t nSize)
{
    // Clearing first is why every failing return below leaves an empty set.
    clear();
    if (pData == nullptr || nSize < 4) {
        return nullptr;
    }
    std::int32_t nEntries = 0;
    // memcpy reads the 4-byte count without any alignment need; it is taken in host byte order.
    std::memcpy(&nEntries, pData, sizeof nEntries);
    const std::uint8_t* p = pData + 4;
    const std::uint8_t* pEnd = pData + nSize;
    if (nEntries <= 0) {
        return p;
    }
    // Each entry needs at least kMinEntrySize bytes, so a larger count cannot fit: with nSize 44,
    // at most (44-4)/20 = 2 entries. This also bounds the allocation below.
    if (static_cast<std::size_t>(nEntries) > (nSize - 4) / kMinEntrySize) {
        return nullptr; // more entries than the data could hold
    }
    auto* pEntries = new (std::nothrow) PictureSetEntry[static_cast<std::size_t>(nEntries)];
    if (pEntries == nullptr) {
        return nullptr;
    }
    // A null result from parseEntry ends the loop, and the whole array is then discarded.
    for (std::int32_t i = 0; i < nEntries && p != nullptr; ++i) {
        PictureSetEntry& entry = pEntries[i];
        entry.m_pPicture = new (std::nothrow) Picture;
        entry.m_pSecondPicture = new (std::nothrow) Picture;
        if (entry.m_pPicture == nullptr || entry.m_pSecondPicture == nullptr) {
            p = nullptr;
            break;
        }
        std::uint16_t nFirst = 0;
        std::uint16_t nSecond = 0;
        p = Picture::parseEntry(p, pEnd, nFirst, nSecond, *entry.m_pPicture, entry.m_pSecondPicture);
        entry.m_nFirstValue = nFirst;
        entry.m_nSecondValue = nSecond;
    }
    if (p == nullptr) {
        // delete[] runs each entry's destructor, which frees the pictures already made.
        delete[] pEntries;
        return nullptr;
    }
    m_pPictures = pEntries;
    m_nCount = static_cast<std::uint32_t>(nEntries);
    return p;
}

bool PictureSet::load(const char* pszPath)
{
    const MappedFile file(pszPath);
    if (file.data() == nullptr) {
        return false;
    }
    // After the swap, the local set holds this set's cleared, empty state, so its destructor frees
    // nothing.
    PictureSet loaded;
    if (loaded.parse(file.data(), file.size()) == nullptr) {
        return false;
    }
    clear();
    std::swap(m_nCount, loaded.m_nCount);
    std::swap(m_pPictures, loaded.m_pPictures);
    return true;
}

// The start of the span picks the case. At or past the band's end, nothing is written. Inside the
// band, bytes are written from x to the band's end. Before the band, the write skips to m_nFrom.
// Example: band 10..20, x 5, n 10 gives nSkip 5 and min(5, 10) = 5 bytes at offsets 5..9.
void fillRegionBand(const RegionBand& band, std::uint32_t x, std::uint32_t n, std::uint8_t* pBytes)
{
    if (x >= band.m_nTo) {
        return;
    }
    if (band.m_nFrom <= x) {
        std::memset(pBytes, band.m_nValue, std::min(n, band.m_nTo - x));
        return;
    }
    // The 64-bit sum keeps x + n from wrapping.
    if (static_cast<std::uint64_t>(x) + n <= band.m_nFrom) {
        return;
    }
    const std::uint32_t nSkip = band.m_nFrom - x;
    std::memset(pBytes + nSkip, band.m_nValue, std::min(n - nSkip, band.m_nTo - band.m_nFrom));
}

bool buildRegionMask(RegionMaskRequest& maskRequest)
{
    maskRequest.m_pResult = nullptr;
    const Picture* pSource = maskRequest.m_pSource;
    if (pSource == nullptr) {
        return false;
    }
    // With a band width of 44, nHalf is 22, and the front band covers nCentre-22 to nCentre+22,
    // clipped to 0 and the width.
    const std::int64_t nHalf = maskRequest.m_nBandWidth / 2;
    const std::int64_t nCentre = static_cast<std::int64_t>(maskRequest.m_nCentreOffset) + 2;
    const std::int64_t nWidth = pSource->m_nWidth;
    std::vector<RegionBand> bands;
    std::uint8_t nOutside = 0;
    // Unless both counts are positive, no bands are made and every pixel stays 0.
    if (maskRequest.m_nLeftCount > 0 && maskRequest.m_nRightCount > 0) {
        // Band values reach at most L-1 on the left and R-1 on the right, so L+R-1 lies above
        // both: L 2 and R 3 give 4.
        nOutside = static_cast<std::uint8_t>(maskRequest.m_nLeftCount + maskRequest.m_nRightCount - 1);
        auto band = [](std::int64_t nFrom, std::int64_t nTo, std::uint32_t nValue) {
            return RegionBand{static_cast<std::uint32_t>(std::max<std::int64_t>(nFrom, 0)),
                              static_cast<std::uint32_t>(std::max<std::int64_t>(nTo, 0)),
                              static_cast<std::uint8_t>(nValue)};
        };
        const std::int64_t nFrontFrom = nCentre < nHalf ? 0 : nCentre - nHalf;
        const std::int64_t nFrontTo = std::min(nCentre + nHalf, nWidth);
        bands.push_back(band(nFrontFrom, nFrontTo, 0));
        for (std::uint32_t k = 1; k < maskRequest.m_nLeftCount; ++k) {
            // With nFrontFrom 100 and nHalf 22, k 1 gives 78..100 and k 2 gives 56..78. Starts
            // below 0 clamp to 0.
            const std::int64_t nFrom = std::max<std::int64_t>(nFrontFrom - k * nHalf, 0);
            bands.push_back(band(nFrom, nFrom + nHalf, k));
        }
        for (std::uint32_t k = 1; k < maskRequest.m_nRightCount; ++k) {
            // The right bands begin at the front band's end and step by nHalf, each ending no
            // later than the width.
            const std::int64_t nFrom = nFrontTo + (k - 1) * nHalf;
            bands.push_back(band(nFrom, std::min(nFrom + nHalf, nWidth), k));
        }
    }
    LinkedList nodes;
    bool bComplete = true;
    pSource->forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t*) {
        auto* pNode = new (std::nothrow) SpanNode(x, y, n, 1);
        if (pNode == nullptr || pNode->m_pPixels == nullptr) {
            delete pNode;
            bComplete = false;
            return;
        }
        std::memset(pNode->m_pPixels, nOutside, n);
        // Where bands overlap, such as left bands clamped at 0, the later band's value wins.
        for (const RegionBand& region : bands) {
            fillRegionBand(region, x, n, pNode->m_pPixels);
        }
        nodes.append(pNode);
    });
    auto* pResult = new (std::nothrow) Picture;
    // A failed span leaves the picture uncreated, yet true is returned; m_pResult is null only
    // when the Picture itself could not be allocated.
    if (pResult != nullptr && bComplete) {
        pResult->createFromSpanList(nodes, static_cast<std::uint32_t>(pSource->m_nWidth),
                                    static_cast<std::uint32_t>(pSource->m_nHeight), PF_DEPTH8);
    }
    // The span nodes are freed on every path.
    nodes.deleteAll();
    maskRequest.m_pResult = pResult;
    return true;
}
