#pragma once
// Readers and writers of the city's data files. Every reader checks each
// length, count and index against the bytes it was given and reports a bad
// file through its error text, never reading past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/city/city_types.h"

constexpr const char* MAP_BANK_PATH = "Data\\Building\\MapBank.stv";
constexpr const char* BUILDING_DAT_PATH = "Data\\Building\\Building.Dat";
constexpr const char* BUILD_INFO_PATH = "Data\\Building\\BuildInfo.tyf";
constexpr const char* EFFECT_TABLE_PATH = "Data\\Effect\\Effect.tyf";
// The picture caches of the three times of day, in the working directory.
constexpr const char* GROUND_CACHE_NAMES[3] = {"Temp_G01", "Temp_G02", "Temp_G03"};
constexpr const char* BUILDING_CACHE_NAMES[3] = {"Temp_C01", "Temp_C02", "Temp_C03"};

constexpr std::uint32_t MAP_CELL_BYTES = 14;     // map and ground files
constexpr std::uint32_t ZONE_CELL_BYTES = 4;     // zone file
constexpr std::uint32_t BUILDING_CELL_BYTES = 4; // building file
constexpr std::uint32_t SAVE_HEADER_BYTES = 23;
constexpr std::uint32_t SAVE_CELL_BYTES = 8;
// Larger maps would overflow the 16-bit pixel coordinates of the view.
constexpr std::int32_t CITY_MAX_SIDE = 400;

// Little-endian reading that refuses to run past the end.
class CityByteReader
{
public:
    CityByteReader(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    bool u8(std::uint8_t& n);
    bool u16(std::uint16_t& n);
    bool i16(std::int16_t& n);
    bool u32(std::uint32_t& n);
    bool i32(std::int32_t& n);
    bool bytes(std::size_t nCount, std::vector<std::uint8_t>& out);
    bool skip(std::size_t nCount);
    std::size_t remaining() const { return m_nSize - m_nPos; }
    std::size_t position() const { return m_nPos; }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
};

// Little-endian writing for the writers below and the sample-data builder.
class CityByteWriter
{
public:
    void u8(std::uint8_t n) { m_bytes.push_back(n); }
    void u16(std::uint16_t n);
    void i16(std::int16_t n) { u16(static_cast<std::uint16_t>(n)); }
    void u32(std::uint32_t n);
    void i32(std::int32_t n) { u32(static_cast<std::uint32_t>(n)); }
    void bytes(const void* p, std::size_t n);
    std::vector<std::uint8_t> m_bytes;
};

// MapBank.stv. The count's low byte only is used (at most 255 cities). A
// record with a bad name is kept refused, with sError saying so; false only
// when the records run past the end of the file.
bool parseMapBank(const std::vector<std::uint8_t>& file, std::vector<MapBankRecord>& records, std::string& sError);
std::vector<std::uint8_t> writeMapBank(const std::vector<MapBankRecord>& records);

// One record of a per-cell map or ground file.
struct CityMapFileCell
{
    std::int16_t m_nPicture = -1;
    std::uint8_t m_markers[4] = {};
    LanePair m_lanes[4];
};

// Per-cell files hold width x height records, x outer and y inner; a file of
// another size belongs to another map and is refused.
bool parseMapFile(const std::vector<std::uint8_t>& file, std::int32_t nWidth, std::int32_t nHeight,
                  std::vector<CityMapFileCell>& cells, std::string& sError);
std::vector<std::uint8_t> writeMapFile(const std::vector<CityMapFileCell>& cells);

// Zone and building files: two i16 per cell.
bool parseCellPairs(const std::vector<std::uint8_t>& file, std::int32_t nWidth, std::int32_t nHeight,
                    std::vector<std::int16_t>& firsts, std::vector<std::int16_t>& seconds, std::string& sError);
std::vector<std::uint8_t> writeCellPairs(const std::vector<std::int16_t>& firsts, const std::vector<std::int16_t>& seconds);

// Building.Dat: a footprint per kind; a side of 0 is refused.
bool parseBuildingDat(const std::vector<std::uint8_t>& file, std::vector<BuildingFootprint>& footprints,
                      std::string& sError);
std::vector<std::uint8_t> writeBuildingDat(const std::vector<BuildingFootprint>& footprints);

bool parseBuildInfo(const std::vector<std::uint8_t>& file, std::vector<BuildInfo>& entries, std::string& sError);
std::vector<std::uint8_t> writeBuildInfo(const std::vector<BuildInfo>& entries);

// Effect.tyf. A sequence longer than the key buffer is kept (the numbering of
// later effects depends on it) but can never be typed; a name that is not a
// plain file name is refused.
bool parseEffectTable(const std::vector<std::uint8_t>& file, std::vector<CityEffect>& effects, std::string& sError);
std::vector<std::uint8_t> writeEffectTable(const std::vector<CityEffect>& effects);
// A name usable under Data\Effect: letters, digits, '_', '-', '.', no "..".
bool isPlainFileName(const std::string& sName);

// The save block's content.
struct CityRestoreRecord
{
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::uint32_t m_nCityIndex = 0;
    std::int16_t m_nViewX = 0;
    std::int16_t m_nViewY = 0;
    std::int16_t m_nMinimapX = 0;
    std::int16_t m_nMinimapY = 0;
    std::uint8_t m_bLayer[3] = {1, 1, 1};
    std::vector<CityBuildingCell> m_buildings; // x outer, y inner
};

bool parseCitySaveBlock(const std::uint8_t* pBlock, std::size_t nSize, CityRestoreRecord& record, std::string& sError);
std::vector<std::uint8_t> writeCitySaveBlock(const CityRestoreRecord& record);
