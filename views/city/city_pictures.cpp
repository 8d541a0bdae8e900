/*
 * Turns the .tyf picture banks into the pictures the city is drawn with, and keeps each
 * time-of-day set in cache files. applyTimeOfDay is the entry for a set: it reads the ground and
 * building caches, and rebuilds any cache that is missing or malformed from the banks and the map,
 * writing a fresh cache as it goes. Composition is the shared surface: pictures are drawn onto it
 * in order and cut back out as pictures keyed by cityTransparentKey. Each change to m_ground or
 * m_slices bumps m_nSetGeneration.
 */
#include "views/city/city_pictures.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CanvasPicture.h"
#include "platform/big5.h"
#include "pictures/screen_pixel_format.h"
#include "pictures/pictures.h"

namespace {

// A 16-bit composition surface in the screen's pixel format; the city's
// pictures are put together here and cut out again without a canvas.
struct Composition
{
    std::int32_t nWidth;
    std::int32_t nHeight;
    std::vector<std::uint16_t> pixels;

    // The surface starts filled with the key, so any pixel that no draw touches is left out of the
    // cut pictures.
    Composition(std::int32_t w, std::int32_t h, std::uint16_t nFill)
        : nWidth(w), nHeight(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), nFill)
    {
    }

    // Puts the picture's top-left corner at (x, y), clipped.
    void draw(const Picture& picture, std::int32_t x, std::int32_t y)
    {
        // Pixels are copied as they are, two bytes each, with no blending. A later draw covers an
        // earlier one, so the draw order decides what shows.
        picture.forEachSpan([&](std::uint16_t sx, std::uint16_t sy, std::uint32_t n, const std::uint8_t* pPixels) {
            const std::int32_t py = y + sy;
            if (py < 0 || py >= nHeight) {
                return;
            }
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::int32_t px = x + sx + static_cast<std::int32_t>(i);
                if (px >= 0 && px < nWidth) {
                    std::memcpy(&pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(nWidth) +
                                        static_cast<std::size_t>(px)],
                                pPixels + i * 2, 2);
                }
            }
        });
    }

    // The picture of the columns x0..x0 + w - 1 without the key's pixels.
    std::unique_ptr<Picture> cut(std::int32_t x0, std::int32_t w, std::uint16_t nKey) const
    {
        auto pPicture = std::make_unique<Picture>();
        if (x0 == 0 && w == nWidth) {
            // The whole width: cut from the surface itself.
            pPicture->createFromPixels(pixels.data(), static_cast<std::uint32_t>(w),
                                       static_cast<std::uint32_t>(nHeight), nKey);
            return pPicture;
        }
        // Columns beyond the surface stay the key and are therefore transparent.
        std::vector<std::uint16_t> part(static_cast<std::size_t>(w) * static_cast<std::size_t>(nHeight), nKey);
        for (std::int32_t y = 0; y < nHeight; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                if (x0 + x >= 0 && x0 + x < nWidth) {
                    part[static_cast<std::size_t>(y * w + x)] =
                        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) +
                               static_cast<std::size_t>(x0 + x)];
                }
            }
        }
        pPicture->createFromPixels(part.data(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(nHeight),
                                   nKey);
        return pPicture;
    }
};

std::unique_ptr<Picture> copyOf(const Picture* pPicture)
{
    // Makes a deep copy through Picture's copy constructor, so the bank keeps its own picture;
    // null stays null.
    return pPicture ? std::make_unique<Picture>(*pPicture) : nullptr;
}

} // namespace

std::uint16_t cityTransparentKey()
{
    if (isScreenRGB555()) {
        // Example: in RGB565, red 100 becomes 12 and green 250 becomes 62, giving 12 << 11 | 62 <<
        // 5.
        return static_cast<std::uint16_t>((100 >> 3) << 10 | (250 >> 3) << 5);
    }
    return static_cast<std::uint16_t>((100 >> 3) << 11 | (250 >> 2) << 5);
}

bool CityPictures::loadPictureBank(const char* pszPath, PicturePairArray& bank)
{
    // The bank is emptied first, so every failure leaves it empty; a file under 4 bytes is refused
    // before parsing.
    bank.clear();
    std::vector<std::uint8_t> file;
    PictureSet set;
    if (!m_pHost->readFile(pszPath, file) || file.size() < 4 || !set.parse(file.data(), file.size())) {
        m_pHost->showMessage(big5Text("檔案無法開啟!"), pszPath);
        return false;
    }
    bank.resize(set.m_nCount);
    for (std::uint32_t i = 0; i < set.m_nCount; ++i) {
        PictureSetEntry& entry = set.m_pPictures[i];
        // Hot spots are signed 16-bit values.
        bank[i].m_nOx = static_cast<std::int16_t>(entry.m_nFirstValue);
        bank[i].m_nOy = static_cast<std::int16_t>(entry.m_nSecondValue);
        // The set's pictures are handed over, not copied.
        if (entry.m_pPicture && entry.m_pPicture->m_nSpanCount > 0) {
            // The pointer is nulled in the set so that the bank is each picture's one holder.
            // Pictures with no spans stay in the set, and the entry's pointer stays null.
            bank[i].m_pPicture.reset(std::exchange(entry.m_pPicture, nullptr));
        }
        if (entry.m_pSecondPicture && entry.m_pSecondPicture->m_nSpanCount > 0) {
            bank[i].m_pShadow.reset(std::exchange(entry.m_pSecondPicture, nullptr));
        }
    }
    return true;
}

void CityPictures::buildGroundSet(const CityMap& map, std::int32_t nSet, bool bCurrent,
                                  const std::vector<std::int16_t>& roadIndexes, const std::string& sGroundFile)
{
    // nSet picks the evening, morning or night bank, 0 to 2.
    static const char* const kRoadBanks[3] = {"Data\\Road\\RQ5Evening_Road.tyf", "Data\\Road\\RQ5Morning_Road.tyf",
                                              "Data\\Road\\RQ5Night_Road.tyf"};
    static const char* const kCellBanks[3] = {"Data\\GroundCell\\RQ5EveningCell.tyf",
                                              "Data\\GroundCell\\RQ5MorningCell.tyf",
                                              "Data\\GroundCell\\RQ5NightCell.tyf"};
    PicturePairArray roads;
    PicturePairArray cells;
    // A bank that fails to load stays empty, and the index check then skips every cell of that
    // pass.
    loadPictureBank(kRoadBanks[nSet], roads);
    loadPictureBank(kCellBanks[nSet], cells);
    std::vector<std::uint8_t> file;
    std::vector<CityMapFileCell> groundCells;
    std::string sError;
    // The map file gives each cell's ground picture. When it cannot be read or parsed, nothing is
    // drawn, cached or replaced.
    if (!m_pHost->readFile(sGroundFile.c_str(), file) ||
        !parseMapFile(file, map.m_nWidth, map.m_nHeight, groundCells, sError)) {
        m_pHost->showMessage(sGroundFile.c_str(), "");
        return;
    }
    const std::int32_t nSide = map.m_nWidth + map.m_nHeight;
    const std::uint16_t nKey = cityTransparentKey();
    // The surface has 32 pixel columns and 16 pixel rows per unit of nSide: a 40 x 30 map has
    // nSide 70 and a 2240 x 1120 surface.
    Composition canvas(nSide * 32, nSide * 16, nKey);
    // Ground cells, then roads, each by diagonals back to front.
    for (const auto* pPass : {&cells, &roads}) {
        // Each diagonal holds the cells whose x + y equals nDiagonal, and x's range keeps y inside
        // the map. A 3 x 2 map runs (0,0); (0,1),(1,0); (1,1),(2,0); (2,1). Later diagonals lie
        // lower on the surface and draw over earlier ones.
        for (std::int32_t nDiagonal = 0; nDiagonal <= nSide - 2; ++nDiagonal) {
            for (std::int32_t x = std::max(0, nDiagonal - map.m_nHeight + 1); x <= std::min(nDiagonal, map.m_nWidth - 1);
                 ++x) {
                const std::int32_t y = nDiagonal - x;
                const std::size_t nCell = static_cast<std::size_t>(x * map.m_nHeight + y);
                const std::int32_t i = pPass == &cells ? groundCells[nCell].m_nPicture : roadIndexes[nCell];
                if (i < 0 || i >= static_cast<std::int32_t>(pPass->size()) || !(*pPass)[i].m_pPicture) {
                    continue;
                }
                const PicturePair& entry = (*pPass)[static_cast<std::size_t>(i)];
                // Cell (x, y) is anchored (x - y) * 32 from the surface's centre column, nSide *
                // 16, with its bottom at (x + y + 2) * 16, less the hot spot: cell (0, 0) of a map
                // with nSide 70 anchors at (1120, 32).
                canvas.draw(*entry.m_pPicture, (x - y) * 32 + nSide * 16 - entry.m_nOx, (x + y + 2) * 16 - entry.m_nOy);
            }
        }
    }
    PicturePair ground;
    // The ground's hot spot is the surface's bottom centre.
    ground.m_nOx = canvas.nWidth / 2;
    ground.m_nOy = canvas.nHeight;
    ground.m_pPicture = canvas.cut(0, canvas.nWidth, nKey);
    // The cache is written for every set that is built; only the current set replaces m_ground.
    m_pHost->writeFile(GROUND_CACHE_NAMES[nSet], writeGroundCache(ground));
    if (bCurrent) {
        m_ground = std::move(ground);
        ++m_nSetGeneration;
    }
}

void CityPictures::sliceBuildings(const std::vector<BuildingFootprint>& footprints, const PicturePairArray& bank,
                                  std::vector<BuildingSlices>& slices)
{
    const std::uint16_t nKey = cityTransparentKey();
    slices.clear();
    // slices gets one entry per footprint even when the bank is shorter; kinds with no bank entry
    // keep no parts.
    slices.resize(footprints.size());
    for (std::size_t k = 0; k < footprints.size() && k < bank.size(); ++k) {
        const PicturePair& entry = bank[k];
        BuildingSlices& kind = slices[k];
        kind.m_nOx = entry.m_nOx;
        kind.m_nOy = entry.m_nOy;
        const std::int32_t w = footprints[k].m_nWidth;
        const std::int32_t d = footprints[k].m_nDepth;
        // A w x d footprint covers w + d - 1 columns of 32 pixels.
        const std::int32_t nParts = w + d - 1;
        kind.m_parts.resize(static_cast<std::size_t>(nParts));
        if (nParts == 1) {
            kind.m_parts[0].m_nOx = entry.m_nOx;
            kind.m_parts[0].m_nOy = entry.m_nOy;
            kind.m_parts[0].m_pPicture = copyOf(entry.m_pPicture.get());
            kind.m_parts[0].m_pShadow = copyOf(entry.m_pShadow.get());
            continue;
        }
        if (!entry.m_pPicture) {
            continue;
        }
        // Only the part at w - 1, the 64-pixel-wide one, takes the shadow, so sliceHasShadow is
        // true for that part alone.
        kind.m_parts[static_cast<std::size_t>(w - 1)].m_pShadow = copyOf(entry.m_pShadow.get());
        const std::int32_t h = entry.m_pPicture->m_nHeight;
        Composition canvas((w + d) * 32, h, nKey);
        // The picture goes onto a (w + d) * 32 wide surface, with its hot spot at x = w * 32 on
        // the bottom row.
        canvas.draw(*entry.m_pPicture, w * 32 - entry.m_nOx, h - entry.m_nOy);
        // Example for w 2 and d 3, giving four parts: part 0 is columns 0..31 anchored at h - 16,
        // and part 1 is columns 32..95 anchored at h. Part 2 is columns 96..127 at h - 16, and
        // part 3 is columns 128..159 at h - 32. Left parts anchor on their right edge (m_nOx 32)
        // and right parts on their left edge (m_nOx 0).
        for (std::int32_t j = 0; j < nParts; ++j) {
            PicturePair& part = kind.m_parts[static_cast<std::size_t>(j)];
            if (j == w - 1) {
                part.m_pPicture = canvas.cut(j * 32, 64, nKey);
                part.m_nOx = 32;
                part.m_nOy = h;
            } else if (j < w - 1) {
                part.m_pPicture = canvas.cut(j * 32, 32, nKey);
                part.m_nOx = 32;
                part.m_nOy = h + (j - w + 1) * 16;
            } else {
                part.m_pPicture = canvas.cut(j * 32 + 32, 32, nKey);
                part.m_nOx = 0;
                part.m_nOy = h + (w - j - 1) * 16;
            }
        }
    }
}

void CityPictures::buildBuildingSlices(const CityMap& map, std::int32_t nSet, bool bCurrent)
{
    static const char* const kBanks[3] = {"Data\\Building\\RQ5Evening.tyf", "Data\\Building\\RQ5Morning.tyf",
                                          "Data\\Building\\RQ5Night.tyf"};
    PicturePairArray bank;
    loadPictureBank(kBanks[nSet], bank);
    std::vector<BuildingSlices> slices;
    sliceBuildings(map.m_footprints, bank, slices);
    // A failed write shows the file's name, but the slices still become current when bCurrent is
    // set.
    if (!m_pHost->writeFile(BUILDING_CACHE_NAMES[nSet], writeBuildingCache(slices))) {
        m_pHost->showMessage(BUILDING_CACHE_NAMES[nSet], "");
    }
    if (bCurrent) {
        m_slices = std::move(slices);
        ++m_nSetGeneration;
    }
}

void CityPictures::applyTimeOfDay(CityMap& map, std::int32_t nSet)
{
    // The ground is cleared first, so a set that can be neither read nor built leaves no ground
    // picture.
    m_ground = PicturePair{};
    ++m_nSetGeneration;
    // A ground cache that is missing or fails to read is rebuilt from the map file's road indexes
    // and the record's ground file.
    if (!m_pHost->fileExists(GROUND_CACHE_NAMES[nSet]) || !readGroundCache(nSet)) {
        std::vector<std::int16_t> roadIndexes;
        map.readMapFile(roadIndexes);
        buildGroundSet(map, nSet, true, roadIndexes, map.m_record.m_sGroundFile);
    }
    if (!m_pHost->fileExists(BUILDING_CACHE_NAMES[nSet]) || !readBuildingCache(nSet, map.m_nBuildingKindCount)) {
        buildBuildingSlices(map, nSet, true);
    }
}

void CityPictures::loadGraphics()
{
    // A bank read whole that holds no car (a count of 0 or less, or fewer
    // pictures than one car's eight) leaves the roads empty: named in the log.
    if (loadPictureBank(CAR_BANK_PATH, m_cars) && m_cars.size() < 8) {
        m_pHost->noteDamagedFile(CAR_BANK_PATH, "holds no car (8 pictures make one); the map runs with no cars");
    }
    // The frame banks are loaded with no size check; a failure leaves them empty after
    // loadPictureBank's message.
    loadPictureBank(FRAME_BANK_PATH, m_frames);
    loadPictureBank(BUILDING_FRAME_BANK_PATH, m_buildingFrames);
}

bool CityPictures::sliceHasShadow(std::int32_t nKind, std::int32_t nPart) const
{
    // Kinds or parts out of range give false, as do parts with no shadow.
    if (nKind < 0 || nKind >= static_cast<std::int32_t>(m_slices.size())) {
        return false;
    }
    const PicturePairArray& parts = m_slices[static_cast<std::size_t>(nKind)].m_parts;
    return nPart >= 0 && nPart < static_cast<std::int32_t>(parts.size()) &&
           parts[static_cast<std::size_t>(nPart)].m_pShadow != nullptr;
}
