#pragma once
// Picture sets (every entry of a .tyf file or data-bank entry) and the
// region masks that depth-test store sprites cell column by cell column.
#include <cstddef>
#include <cstdint>

#include "pictures/picsource.h"

class PictureSetEntry
{
public:
    PictureSetEntry() = default;
    virtual ~PictureSetEntry();
    PictureSetEntry(const PictureSetEntry&) = delete;
    PictureSetEntry& operator=(const PictureSetEntry&) = delete;

    std::uint32_t m_nFirstValue = 0;
    std::uint32_t m_nSecondValue = 0;
    Picture* m_pPicture = nullptr;       // owned
    Picture* m_pSecondPicture = nullptr; // owned; same size as the picture
};

class PictureSet
{
public:
    PictureSet() = default;
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // False, with the set as it was, when the file cannot be opened or
    // mapped or is malformed.
    bool load(const char* pszPath);
    // Replaces the content by the entries of nSize bytes of .tyf data.
    // Returns the position behind the last entry; null, with an empty set,
    // when the data is malformed. A count of 0 or less gives an empty set.
    const std::uint8_t* parse(const std::uint8_t* pData, std::size_t nSize);
    void clear();

    std::uint32_t m_nCount = 0;
    PictureSetEntry* m_pPictures = nullptr; // new[] array of m_nCount entries
};

struct RegionMaskRequest
{
    std::uint32_t m_nBandWidth;    // full width of one cell column (44)
    std::uint32_t m_nLeftCount;    // footprint cells towards the lower left (1-3)
    std::uint32_t m_nRightCount;   // footprint cells towards the lower right (1-3)
    std::uint32_t m_nCentreOffset; // front column's centre lies 2 pixels right of this
    const Picture* m_pSource;      // the sprite
    Picture* m_pResult;            // out: a new PF_DEPTH8 picture the caller owns
};

struct RegionBand
{
    std::uint32_t m_nFrom;
    std::uint32_t m_nTo; // exclusive
    std::uint8_t m_nValue;
};

// Builds the mask into maskRequest.m_pResult: the sprite's spans, each pixel holding
// its cell column's distance from the front column. False only without a
// source picture.
bool buildRegionMask(RegionMaskRequest& maskRequest);
// Writes the band's value into the bytes of the span (x, n) that lie in the
// band's columns.
void fillRegionBand(const RegionBand& band, std::uint32_t x, std::uint32_t n, std::uint8_t* pBytes);
