#pragma once
// Records of the city map: cells of the three layers, building tables,
// cars, effects and site queries.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Turn masks (first byte) and arrival directions (second byte) of a quarter;
// high nibble first. A first byte of 0xFF marks a blocked quarter.
struct LanePair
{
    std::uint8_t m_nTurns = 0;
    std::uint8_t m_nArrivals = 0;
};

constexpr std::uint8_t LANE_BLOCKED = 0xFF;

enum CityZone : std::int32_t
{
    ZONE_ROAD = 0,
    ZONE_INDUSTRIAL = 1,
    ZONE_RESIDENTIAL = 2,
    ZONE_COMMERCIAL = 3,
};

struct CityTerrainCell
{
    std::int32_t m_nZone = ZONE_ROAD;
    std::int32_t m_nMarker = -1; // index into CityMap::m_markers, -1 none
    LanePair m_lanes[4];         // quarters (0,0), (0,1), (1,0), (1,1)
};

struct CityCar;

struct CityCarCell
{
    CityCar* m_pCars[4] = {}; // slot sx * 2 + sy
};

struct CityBuildingCell
{
    std::int16_t m_nKind = -1;
    std::int16_t m_nPart = -1;
    std::int16_t m_nAnchorX = -1;
    std::int16_t m_nAnchorY = -1;
};

struct BuildingFootprint
{
    std::uint8_t m_nWidth = 1; // cells along x
    std::uint8_t m_nDepth = 1; // cells along y
};

struct BuildInfo
{
    std::int32_t m_nId = 0;
    std::string m_sName; // Big5, as stored without its padding
    std::int32_t m_nScore = 0;
    std::int32_t m_nValue = 0;
    std::uint8_t m_nBuildable = 0;
    std::vector<std::uint32_t> m_further;
    std::vector<std::int32_t> m_growth[3];  // zones 1, 2, 3
    std::vector<std::int32_t> m_decline[3]; // zones 1, 2, 3; negative demolishes
    std::uint8_t m_nWidth = 1;
    std::uint8_t m_nDepth = 1;
};

struct MapBankRecord
{
    std::uint8_t m_nLevel = 0;
    std::vector<std::uint8_t> m_name; // block 1 as stored, zero included
    // A record whose name has no end (or is too long) keeps its place, so
    // that the others keep their indexes, but is no city.
    bool m_bRefused = false;
    std::string m_sGroundFile;
    std::string m_sMapFile;
    std::string m_sZoneFile;
    std::string m_sBuildingFile;
};

enum CityDirection : std::uint8_t
{
    DIR_WEST = 1,  // towards x - 1
    DIR_SOUTH = 3, // towards y + 1
    DIR_EAST = 5,  // towards x + 1
    DIR_NORTH = 7, // towards y - 1
};

struct CityCar
{
    std::uint16_t m_nX = 0;
    std::uint16_t m_nY = 0;
    std::uint16_t m_nSx = 0;
    std::uint16_t m_nSy = 0;
    std::uint8_t m_nKind = 0;
    std::uint8_t m_nSpeed = 2;
    std::uint8_t m_nDrawDirection = 0;
    std::uint8_t m_nPictureDirection = 0;
    std::uint8_t m_nMoveDirection = 0;
    std::uint8_t m_nProgress = 0;
    std::uint8_t m_nLength = 16;
    std::uint8_t m_nTurnCount = 0;
    std::uint16_t m_nAge = 0;
    std::uint8_t m_nStallCount = 0;
};

struct CarSource
{
    std::int32_t m_nKind = -1;
    std::uint16_t m_nX = 0;
    std::uint16_t m_nY = 0;
};

constexpr std::uint32_t EFFECT_KEY_SLOTS = 20;

enum CityEffectType : std::uint32_t
{
    EFFECT_DEMOLISH_AREA = 0,
    EFFECT_MONEY = 1,
    EFFECT_GROW_AREA = 2,
    EFFECT_DECLINE_AREA = 3,
    EFFECT_SPECIAL_CANDIDATES = 4,
    EFFECT_STORE = 5,
};

struct CityEffect
{
    std::string m_sName; // animation bank under Data\Effect; a plain file name
    std::int32_t m_nNumber = 0;
    std::vector<std::uint32_t> m_keys; // never longer than EFFECT_KEY_SLOTS
    bool m_bUsable = true;             // false for a sequence the key buffer cannot hold
    std::uint32_t m_nType = 0;
    std::int32_t m_nParams[5] = {};
};

struct TypedKeys
{
    std::uint32_t m_nCount = 0;
    std::uint32_t m_codes[EFFECT_KEY_SLOTS] = {};
    std::uint8_t m_bHeld = 0;
    std::uint32_t m_nHeldCode = 0;
};

struct SiteCount
{
    std::int32_t m_nKind;
    std::int32_t m_nCount;
};

struct SiteQuery
{
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    std::int32_t m_nBudget = 20;
    std::int32_t m_nOwnKind = -1;
    std::int32_t m_nFilterKind = -1;
    std::int32_t m_nScore = 0;
    std::int32_t m_nValue = 0;
    std::int32_t m_nOwnCount = 0;
    std::vector<SiteCount> m_rivalStores; // in the order first met
    std::vector<SiteCount> m_nuisances;
    std::vector<SiteCount> m_allKinds;
    std::int32_t m_nFilterCount = 0;
};

// Adds one to kind's entry of the list, appending it when new.
void addSiteCount(std::vector<SiteCount>& list, std::int32_t nKind, std::int32_t nAdd = 1);
// Kind's count in the list, 0 when absent.
std::int32_t findSiteCount(const std::vector<SiteCount>& list, std::int32_t nKind);
