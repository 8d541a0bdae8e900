#pragma once
// The city's pictures: the bank reader, the ground of each time of day drawn
// whole, the building pictures cut into slices one cell wide, the cars and
// frames, and the cache files that hold the sets not shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/picsource.h"
#include "simulation/city/city_map.h"
#include "views/city/city_minimap.h"

// One entry of a loaded bank: hot spot and two pictures, either may be null.
struct PicturePair
{
    std::int32_t m_nOx = 0;
    std::int32_t m_nOy = 0;
    std::unique_ptr<Picture> m_pPicture;
    std::unique_ptr<Picture> m_pShadow;
};

using PicturePairArray = std::vector<PicturePair>;

struct BuildingSlices
{
    std::int32_t m_nOx = 0; // hot spot of the uncut picture, for its shadow
    std::int32_t m_nOy = 0;
    PicturePairArray m_parts;
};

constexpr const char* CAR_BANK_PATH = "Data\\Car\\RQ5Car.tyf";
constexpr const char* FRAME_BANK_PATH = "Data\\Building\\RQ5Frame.tyf";
constexpr const char* BUILDING_FRAME_BANK_PATH = "Data\\Building\\RQ5BuildingFrame.tyf";

// The colour key red 100, green 250, blue 0 in the screen's pixel format.
std::uint16_t cityTransparentKey();

class CityPictures : public ICityPictures
{
public:
    explicit CityPictures(ICityHost* pHost) : m_pHost(pHost) {}

    void buildGroundSet(const CityMap& map, std::int32_t nSet, bool bCurrent,
                        const std::vector<std::int16_t>& roadIndexes, const std::string& sGroundFile) override;
    void buildBuildingSlices(const CityMap& map, std::int32_t nSet, bool bCurrent) override;
    void applyTimeOfDay(CityMap& map, std::int32_t nSet) override;
    void loadGraphics() override;
    std::int32_t getCarBankSize() const override { return static_cast<std::int32_t>(m_cars.size()); }
    bool sliceHasShadow(std::int32_t nKind, std::int32_t nPart) const override;
    // Rebuilds the minimap over its background when one is attached.
    void buildMinimap(const CityMap&) override
    {
        if (m_pMinimap) {
            m_pMinimap->build(m_pMinimapBackground);
        }
    }

    // Fills the bank from a .tyf picture bank; a bank that cannot be opened
    // or is malformed shows "檔案無法開啟!" and leaves it empty.
    bool loadPictureBank(const char* pszPath, PicturePairArray& bank);
    // Cuts every kind's bank picture into its slices.
    static void sliceBuildings(const std::vector<BuildingFootprint>& footprints, const PicturePairArray& bank,
                               std::vector<BuildingSlices>& slices);

    // Cache files: false (after their message) when missing or malformed.
    bool readGroundCache(std::int32_t nSet);
    bool readBuildingCache(std::int32_t nSet, std::int32_t nKindCount);
    static std::vector<std::uint8_t> writeGroundCache(const PicturePair& ground);
    static std::vector<std::uint8_t> writeBuildingCache(const std::vector<BuildingSlices>& slices);
    // The ground picture takes the file's buffer over and keeps its spans there.
    static bool parseGroundCache(CityFileBuffer file, PicturePair& ground);
    static bool parseBuildingCache(const std::uint8_t* pFile, std::size_t nFileSize, std::int32_t nKindCount,
                                   std::vector<BuildingSlices>& slices);

    ICityHost* m_pHost;
    PicturePair m_ground; // no picture until a set is built or read
    // Counts the changes of m_ground and m_slices, for drawings kept between frames.
    std::uint32_t m_nSetGeneration = 0;
    std::vector<BuildingSlices> m_slices;
    PicturePairArray m_cars;
    PicturePairArray m_frames;
    PicturePairArray m_buildingFrames;
    CityMinimap* m_pMinimap = nullptr;           // not owned
    const Picture* m_pMinimapBackground = nullptr; // not owned
};
