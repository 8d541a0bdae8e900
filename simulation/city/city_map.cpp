/*
 * Holds the city grid and the queries on it, places and removes buildings, and moves the city to
 * and from a save block and the city list. The three layers share one cell index, x outer and y
 * inner, and queries off the map return -1 or null instead of indexing. placeBuilding, setBuilding
 * and the building file reader share one footprint layout: the anchor is the covered cell with the
 * highest x and y, parts run along its row and column, and -1 marks the inner cells. saveState and
 * loadState meet load through CityRestoreRecord, and every city-list call reads the map bank file
 * again.
 */
#include "simulation/city/city_map.h"

#include <cstring>

// Only the height is kept, because index needs it. Every layer is reset to default cells, dropping
// all old data.
void CityLayers::allocate(std::int32_t nWidth, std::int32_t nHeight)
{
    m_nHeight = nHeight;
    const std::size_t nCells = static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
    m_terrain.assign(nCells, CityTerrainCell{});
    m_cars.assign(nCells, CityCarCell{});
    m_buildings.assign(nCells, CityBuildingCell{});
}

CityMap::CityMap() = default;

CityMap::~CityMap() = default;

bool CityMap::isInMap(std::int32_t x, std::int32_t y) const
{
    return x >= 0 && x <= m_nWidth - 1 && y >= 0 && y <= m_nHeight - 1;
}

std::int32_t CityMap::getZoneType(std::int32_t x, std::int32_t y) const
{
    return isInMap(x, y) ? m_layers.terrain(x, y).m_nZone : -1;
}

std::int32_t CityMap::getBuildingKind(std::int32_t x, std::int32_t y) const
{
    return isInMap(x, y) ? m_layers.building(x, y).m_nKind : -1;
}

// A linear search on m_nId, so with duplicate ids the first entry wins.
const BuildInfo* CityMap::findBuildInfo(std::int32_t nKind) const
{
    for (const BuildInfo& entry : m_buildInfo) {
        if (entry.m_nId == nKind) {
            return &entry;
        }
    }
    return nullptr;
}

const BuildInfo* CityMap::getBuildInfoAt(std::int32_t x, std::int32_t y) const
{
    const std::int32_t nKind = getBuildingKind(x, y);
    // Empty cells (-1) and cells off the map return null without a search.
    return nKind < 0 ? nullptr : findBuildInfo(nKind);
}

const BuildingFootprint* CityMap::getFootprint(std::int32_t nKind) const
{
    // A kind is a plain index into m_footprints, so a negative or too large kind gives null.
    if (nKind < 0 || nKind >= static_cast<std::int32_t>(m_footprints.size())) {
        return nullptr;
    }
    return &m_footprints[static_cast<std::size_t>(nKind)];
}

void CityMap::setLayerVisible(std::int32_t nIndex, bool bOn)
{
    // Indexes outside 0-2 are ignored, and the stored value is always 1 or 0.
    if (nIndex >= 0 && nIndex < 3) {
        m_bLayer[nIndex] = bOn ? 1 : 0;
    }
}

bool CityMap::placeBuilding(std::int32_t x, std::int32_t y, std::int32_t nKind)
{
    const BuildingFootprint* pFootprint = getFootprint(nKind);
    if (!pFootprint) {
        return false;
    }
    const std::int32_t w = pFootprint->m_nWidth;
    const std::int32_t d = pFootprint->m_nDepth;
    // The footprint runs w cells toward lower x and d cells toward lower y from (x, y), so x - w +
    // 1 must be 0 or more. With w = 3, x = 1 is refused and x = 2 covers columns 0-2. The upper
    // side rests on the isInMap check setBuilding makes on (x, y).
    if (x - w < -1 || y - d < -1) {
        return false;
    }
    // Whatever lay under the footprint is overwritten without a check.
    for (std::int32_t cx = x - w + 1; cx <= x; ++cx) {
        for (std::int32_t cy = y - d + 1; cy <= y; ++cy) {
            m_layers.building(cx, cy) = {static_cast<std::int16_t>(nKind), -1, static_cast<std::int16_t>(x),
                                         static_cast<std::int16_t>(y)};
        }
    }
    // Example with w = 3, d = 2 and anchor (5, 4): (3,4) gets part 0, (4,4) part 1 and (5,4) part
    // 2, then (5,3) gets part 3, while (3,3) and (4,3) keep -1.
    for (std::int32_t i = 0; i < w; ++i) {
        m_layers.building(x - w + 1 + i, y).m_nPart = static_cast<std::int16_t>(i);
    }
    for (std::int32_t j = 1; j < d; ++j) {
        m_layers.building(x, y - j).m_nPart = static_cast<std::int16_t>(w - 1 + j);
    }
    return true;
}

bool CityMap::setBuilding(std::int32_t x, std::int32_t y, std::int32_t nKind)
{
    if (!isInMap(x, y)) {
        return false;
    }
    if (nKind != -1) {
        return placeBuilding(x, y, nKind);
    }
    // This is a copy, because the loop below clears this very cell.
    const CityBuildingCell cell = m_layers.building(x, y);
    const BuildingFootprint* pFootprint = getFootprint(cell.m_nKind);
    if (!pFootprint) {
        return false;
    }
    const std::int32_t w = pFootprint->m_nWidth;
    const std::int32_t d = pFootprint->m_nDepth;
    // An anchor of -1 makes the cell its own anchor; both coordinates test m_nAnchorX.
    const std::int32_t ax = cell.m_nAnchorX == -1 ? x : cell.m_nAnchorX;
    const std::int32_t ay = cell.m_nAnchorX == -1 ? y : cell.m_nAnchorY;
    // No reach check: any covered cell removes the building, also one in its
    // leftmost column or top row; a footprint from a file that reaches off
    // the map is cleared where it lies on the map.
    for (std::int32_t cx = ax - w + 1; cx <= ax; ++cx) {
        for (std::int32_t cy = ay - d + 1; cy <= ay; ++cy) {
            // An anchor from a file may put part of the footprint off the map.
            if (isInMap(cx, cy)) {
                m_layers.building(cx, cy) = CityBuildingCell{};
            }
        }
    }
    return true;
}

void CityMap::saveState(std::uint8_t*& pBlock, std::uint32_t& nSize) const
{
    CityRestoreRecord record;
    record.m_nWidth = m_nWidth;
    record.m_nHeight = m_nHeight;
    record.m_nCityIndex = m_nCityIndex;
    record.m_nViewX = m_view.x;
    record.m_nViewY = m_view.y;
    record.m_nMinimapX = static_cast<std::int16_t>(m_nMinimapX);
    record.m_nMinimapY = static_cast<std::int16_t>(m_nMinimapY);
    std::memcpy(record.m_bLayer, m_bLayer, 3);
    record.m_buildings = m_layers.m_buildings;
    const std::vector<std::uint8_t> bytes = writeCitySaveBlock(record);
    nSize = static_cast<std::uint32_t>(bytes.size());
    // The caller owns the block and must release it with delete[]. Only the sizes, index, view,
    // minimap, layer bytes and building layer are saved; cars and markers are not.
    pBlock = new std::uint8_t[bytes.size()];
    std::memcpy(pBlock, bytes.data(), bytes.size());
}

bool CityMap::loadState(const std::uint8_t* pBlock, std::size_t nSize, ICityHost* pHost, ICityPictures* pPictures)
{
    CityRestoreRecord record;
    std::string sError;
    if (!parseCitySaveBlock(pBlock, nSize, record, sError)) {
        if (pHost) {
            pHost->showMessage(sError.c_str(), "");
        }
        return false;
    }
    // load takes the city index as a byte, so a larger saved index is refused rather than cut.
    if (record.m_nCityIndex > 0xFF) {
        if (pHost) {
            pHost->showMessage("The saved city is not in the city list.", "");
        }
        return false;
    }
    // load then takes every value again from the record.
    return load(pHost, pPictures, record.m_nWidth, record.m_nHeight, static_cast<std::uint8_t>(record.m_nCityIndex),
                record.m_bLayer, record.m_nMinimapX, record.m_nMinimapY, &record);
}

bool CityMap::readMapBankRecord(ICityHost* pHost, std::int32_t i, MapBankRecord& record, std::string& sError)
{
    std::vector<std::uint8_t> file;
    std::vector<MapBankRecord> records;
    if (!pHost || !pHost->readFile(MAP_BANK_PATH, file)) {
        sError = std::string(MAP_BANK_PATH) + " cannot be opened";
        return false;
    }
    const bool bParsed = parseMapBank(file, records, sError);
    // Damage is noted even when parsing succeeds, so a partly damaged bank is still logged.
    if (!sError.empty()) {
        pHost->noteDamagedFile(MAP_BANK_PATH, sError.c_str());
    }
    if (!bParsed) {
        return false;
    }
    // A refused record counts as missing, although it still holds its index.
    if (i < 0 || i >= static_cast<std::int32_t>(records.size()) || records[static_cast<std::size_t>(i)].m_bRefused) {
        sError = "City " + std::to_string(i) + " is not in " + MAP_BANK_PATH;
        return false;
    }
    record = records[static_cast<std::size_t>(i)];
    return true;
}

std::int32_t CityMap::getMapBankCount(ICityHost* pHost)
{
    std::vector<std::uint8_t> file;
    std::vector<MapBankRecord> records;
    std::string sError;
    if (!pHost || !pHost->readFile(MAP_BANK_PATH, file)) {
        return 0;
    }
    const bool bParsed = parseMapBank(file, records, sError);
    if (!sError.empty()) {
        pHost->noteDamagedFile(MAP_BANK_PATH, sError.c_str());
    }
    // Refused records count: the cities after them keep their indexes.
    return bParsed ? static_cast<std::int32_t>(records.size()) : 0;
}

bool CityMap::getMapBankName(ICityHost* pHost, std::int32_t i, char* pszBuffer, std::size_t nCapacity)
{
    MapBankRecord record;
    std::string sError;
    if (!pszBuffer || nCapacity == 0 || !readMapBankRecord(pHost, i, record, sError)) {
        return false;
    }
    // Copies at most nCapacity bytes and then sets the last copied byte to zero. A name of 8 bytes
    // including its zero, copied into a capacity of 5, leaves 4 letters.
    const std::size_t n = record.m_name.size() < nCapacity ? record.m_name.size() : nCapacity;
    std::memcpy(pszBuffer, record.m_name.data(), n);
    pszBuffer[n - 1] = '\0';
    return true;
}

bool CityMap::getMapBankLevel(ICityHost* pHost, std::int32_t i, std::int32_t* pnLevel)
{
    // The stored level is read as a signed byte, so a stored 255 arrives as -1.
    MapBankRecord record;
    std::string sError;
    if (!pnLevel || !readMapBankRecord(pHost, i, record, sError)) {
        return false;
    }
    *pnLevel = static_cast<std::int8_t>(record.m_nLevel);
    return true;
}
