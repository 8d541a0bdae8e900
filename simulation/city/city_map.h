#pragma once
// The city: a grid of cells in isometric projection with its terrain, car
// and building layers, the building tables, the effect table, the view and
// the traffic. Pictures and drawing live in the city views (ICityPictures).
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "simulation/city/city_files.h"
#include "simulation/city/city_host.h"
#include "simulation/city/city_types.h"

// The three cell layers, one record per cell, x outer and y inner.
class CityLayers
{
public:
    void allocate(std::int32_t nWidth, std::int32_t nHeight);
    std::size_t index(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_nHeight) + static_cast<std::size_t>(y);
    }
    CityTerrainCell& terrain(std::int32_t x, std::int32_t y) { return m_terrain[index(x, y)]; }
    const CityTerrainCell& terrain(std::int32_t x, std::int32_t y) const { return m_terrain[index(x, y)]; }
    CityCarCell& cars(std::int32_t x, std::int32_t y) { return m_cars[index(x, y)]; }
    const CityCarCell& cars(std::int32_t x, std::int32_t y) const { return m_cars[index(x, y)]; }
    CityBuildingCell& building(std::int32_t x, std::int32_t y) { return m_buildings[index(x, y)]; }
    const CityBuildingCell& building(std::int32_t x, std::int32_t y) const { return m_buildings[index(x, y)]; }

    std::vector<CityTerrainCell> m_terrain;
    std::vector<CityCarCell> m_cars;
    std::vector<CityBuildingCell> m_buildings;

private:
    std::int32_t m_nHeight = 0;
};

enum TimeOfDaySet : std::uint8_t
{
    TIMEOFDAY_EVENING = 0,
    TIMEOFDAY_MORNING = 1,
    TIMEOFDAY_NIGHT = 2,
};

struct CityPoint
{
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const CityPoint&) const = default;
};

class CityMap
{
public:
    CityMap();
    ~CityMap();
    CityMap(const CityMap&) = delete;
    CityMap& operator=(const CityMap&) = delete;

    // Loading (city_load.cpp). pPictures may be null: the model is then
    // built without pictures (tools and tests).
    bool load(ICityHost* pHost, ICityPictures* pPictures, std::int32_t nWidth, std::int32_t nHeight,
              std::uint8_t nCityIndex, const std::uint8_t bLayer[3], std::int32_t nMinimapX, std::int32_t nMinimapY,
              const CityRestoreRecord* pRestore);
    bool applyTimeOfDay(std::int32_t nSet);
    // Reads the map file into the lanes and markers and gives its road
    // picture indexes; false (after its message) when it cannot be read.
    bool readMapFile(std::vector<std::int16_t>& roadIndexes);
    void readZoneFile();
    void readBuildingFile();
    void restoreBuildings(const std::vector<CityBuildingCell>& cells);

    // Building layer and queries.
    bool isInMap(std::int32_t x, std::int32_t y) const;
    std::int32_t getZoneType(std::int32_t x, std::int32_t y) const;
    std::int32_t getBuildingKind(std::int32_t x, std::int32_t y) const;
    const BuildInfo* findBuildInfo(std::int32_t nKind) const;
    const BuildInfo* getBuildInfoAt(std::int32_t x, std::int32_t y) const;
    bool setBuilding(std::int32_t x, std::int32_t y, std::int32_t nKind);
    CityPoint getCursorCell() const { return m_cursorCell; }
    void setLayerVisible(std::int32_t nIndex, bool bOn);
    // The footprint of a kind; null for a kind Building.Dat does not list.
    const BuildingFootprint* getFootprint(std::int32_t nKind) const;

    // Save block.
    void saveState(std::uint8_t*& pBlock, std::uint32_t& nSize) const;
    bool loadState(const std::uint8_t* pBlock, std::size_t nSize, ICityHost* pHost, ICityPictures* pPictures);

    // View and picking (city_view_math.cpp).
    CityPoint screenToCell(std::int32_t sx, std::int32_t sy) const;
    // The anchor of a cell in map pixels.
    CityPoint cellAnchor(std::int32_t x, std::int32_t y) const;
    void centreViewOn(std::int32_t x, std::int32_t y);
    void limitView(std::int32_t nScreenWidth, std::int32_t nScreenHeight);
    void edgeScroll();
    // Stores the point and buttons and the cell under the point.
    void trackPoint(std::uint8_t nButtons, CityPoint point);

    // Traffic (city_traffic.cpp).
    void findCarSources();
    void spawnCars(std::int32_t nLimit);
    void moveCars(std::uint32_t nNow);
    std::size_t getCarCount() const { return m_cars.size(); }
    std::int32_t getCarKindCount() const;

    // Site evaluation (site_evaluation.cpp).
    void evaluateSite(SiteQuery& query) const;

    // Growth and effect keys (city_growth.cpp).
    bool developCell(std::int32_t x, std::int32_t y, bool bGrow);
    bool startEffectAtRandomSite(bool bGrow);
    // Returns -1 while nothing was typed to the end, else the index of the
    // effect whose whole sequence was typed (the buffer is then cleared).
    std::int32_t pollTypedSequence();
    // The typed keys as letters.
    std::string getTypedText() const;

    // City list (each call reads MapBank.stv anew).
    static std::int32_t getMapBankCount(ICityHost* pHost);
    // Copies record i's name, zero included, into a buffer of nCapacity bytes.
    static bool getMapBankName(ICityHost* pHost, std::int32_t i, char* pszBuffer, std::size_t nCapacity);
    static bool getMapBankLevel(ICityHost* pHost, std::int32_t i, std::int32_t* pnLevel);
    // The city's record; false when the bank or the record is missing.
    static bool readMapBankRecord(ICityHost* pHost, std::int32_t i, MapBankRecord& record, std::string& sError);

    ICityHost* m_pKernel = nullptr;
    ICityPictures* m_pPictures = nullptr;
    CityLayers m_layers;
    std::int32_t m_nBuildingKindCount = 0;
    std::vector<BuildingFootprint> m_footprints;
    std::list<CityCar> m_cars;
    std::vector<std::array<std::uint8_t, 4>> m_markers;
    std::vector<CarSource> m_carSources;
    std::uint8_t m_bLayer[3] = {1, 1, 1};
    std::int32_t m_nMinimapX = 0;
    std::int32_t m_nMinimapY = 0;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nScreenWidth = 800;
    std::int32_t m_nScreenHeight = 600;
    std::uint8_t m_nCityIndex = 0;
    MapBankRecord m_record; // the city's files, kept for the time-of-day rebuild
    std::vector<BuildInfo> m_buildInfo;
    CityPoint m_view;
    CityPoint m_mouse;
    std::uint8_t m_nButtons = 0;
    CityPoint m_cursorCell;
    std::uint32_t m_nNextCarMove = 0;
    std::vector<CityEffect> m_effects;
    TypedKeys m_typedKeys;
    // Car kinds when no picture bank is loaded (tools and tests).
    std::int32_t m_nFixedCarKinds = 0;

private:
    void removeCarFromSlot(CityCar& car);
    bool moveCar(CityCar& car);
    bool isStoreKind(std::int32_t nKind) const { return nKind >= 0 && nKind <= 5; }
    bool placeBuilding(std::int32_t x, std::int32_t y, std::int32_t nKind);
    void clearTypedKeys();
};
