// Building a city from its files or from a save block.
#include <cstring>

#include "simulation/city/city_map.h"

namespace {

// Shown by the map, zone and building readers when the host cannot read their file, with that
// file's name as the second argument.
constexpr const char* CELL_FILE_ERROR = "LoadFile()\nFile Open Error";

} // namespace

// Loading stops with false when the size check fails, when the city record cannot be read, or when
// the building footprint table or the effect table cannot be read or parsed. Trouble with the map
// file, the zone file or the build info is only reported, and loading goes on. The host and
// pictures are stored before the size check, so a refused load still replaces them.
bool CityMap::load(ICityHost* pHost, ICityPictures* pPictures, std::int32_t nWidth, std::int32_t nHeight,
                   std::uint8_t nCityIndex, const std::uint8_t bLayer[3], std::int32_t nMinimapX,
                   std::int32_t nMinimapY, const CityRestoreRecord* pRestore)
{
    m_pKernel = pHost;
    m_pPictures = pPictures;
    // With a record, all six arguments take its values, so the size check below also guards saved
    // sizes. bLayer then points into the record, which must outlive the copy below.
    if (pRestore) {
        nWidth = pRestore->m_nWidth;
        nHeight = pRestore->m_nHeight;
        nCityIndex = static_cast<std::uint8_t>(pRestore->m_nCityIndex);
        bLayer = pRestore->m_bLayer;
        nMinimapX = pRestore->m_nMinimapX;
        nMinimapY = pRestore->m_nMinimapY;
    }
    if (!pHost || nWidth <= 0 || nHeight <= 0 || nWidth > CITY_MAX_SIDE || nHeight > CITY_MAX_SIDE) {
        return false;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nCityIndex = nCityIndex;
    std::memcpy(m_bLayer, bLayer, 3);
    // The third layer byte is the current time-of-day set. Any value past TIMEOFDAY_NIGHT, such as
    // 7, falls back to TIMEOFDAY_MORNING.
    if (m_bLayer[2] > TIMEOFDAY_NIGHT) {
        m_bLayer[2] = TIMEOFDAY_MORNING;
    }
    m_nMinimapX = nMinimapX;
    m_nMinimapY = nMinimapY;
    m_cars.clear();
    m_markers.clear();
    // Reassigning the car cells as well drops every slot pointer into the cars just cleared.
    m_layers.allocate(nWidth, nHeight);
    if (pRestore) {
        m_view = {pRestore->m_nViewX, pRestore->m_nViewY};
    } else {
        // A new city starts centred on (w+h)*16, (w+h)*8. A 100 by 60 map gives (2560, 1280).
        centreViewOn((nWidth + nHeight) * 16, (nWidth + nHeight) * 8);
    }

    // Without its record the city has no files: a clear stop, never a null record.
    std::string sError;
    // The record names the ground, map, zone and building files, so nothing below can run without
    // it.
    if (!readMapBankRecord(pHost, nCityIndex, m_record, sError)) {
        pHost->showMessage(sError.c_str(), "");
        return false;
    }

    std::vector<std::int16_t> roadIndexes;
    // The result is ignored. On failure the road indexes stay one -1 per cell, and loading goes
    // on.
    readMapFile(roadIndexes);
    // There is one ground set per time of day, and only the set equal to m_bLayer[2] is marked
    // current. Each set adds 10 to the loading progress.
    for (std::int32_t nSet = 0; nSet < 3; ++nSet) {
        if (pPictures) {
            pPictures->buildGroundSet(*this, nSet, nSet == m_bLayer[2], roadIndexes, m_record.m_sGroundFile);
        }
        pHost->advanceLoading(10);
    }
    readZoneFile();

    std::vector<std::uint8_t> file;
    // One buffer serves all table reads. A failure here names only the path, and the parse message
    // in sError is dropped.
    if (!pHost->readFile(BUILDING_DAT_PATH, file) || !parseBuildingDat(file, m_footprints, sError)) {
        pHost->showMessage(BUILDING_DAT_PATH, "");
        return false;
    }
    // Kinds are indexes into m_footprints, so this count is also the bound getFootprint checks.
    m_nBuildingKindCount = static_cast<std::int32_t>(m_footprints.size());
    if (!pHost->readFile(EFFECT_TABLE_PATH, file) || !parseEffectTable(file, m_effects, sError)) {
        pHost->showMessage(EFFECT_TABLE_PATH, "");
        return false;
    }
    for (std::int32_t nSet = 0; nSet < 3; ++nSet) {
        if (pPictures) {
            pPictures->buildBuildingSlices(*this, nSet, nSet == m_bLayer[2]);
        }
        // Only the first two sets advance the progress, so a full load adds 50 in all: 30 for
        // ground and 20 here.
        if (nSet < 2) {
            pHost->advanceLoading(10);
        }
    }

    // Both paths check kinds with getFootprint, so they must come after the footprints are parsed.
    if (pRestore) {
        restoreBuildings(pRestore->m_buildings);
    } else {
        readBuildingFile();
    }
    if (pPictures) {
        pPictures->loadGraphics();
    }
    // A missing or bad table leaves no known building (no site scores, no
    // cars): the city still runs, and the file is named in the log.
    m_buildInfo.clear();
    if (!pHost->readFile(BUILD_INFO_PATH, file)) {
        pHost->noteDamagedFile(BUILD_INFO_PATH, "cannot be opened; no building kind is known");
    } else if (!parseBuildInfo(file, m_buildInfo, sError)) {
        // A failed parse may have appended some entries; clearing them keeps the rule that either
        // the whole table is used or none of it.
        m_buildInfo.clear();
        pHost->noteDamagedFile(BUILD_INFO_PATH, (sError + "; no building kind is known").c_str());
    }
    // Entries are paired by position, not by m_nId, and the shorter list bounds the copy. Extra
    // build info entries keep their own sizes.
    for (std::size_t i = 0; i < m_buildInfo.size() && i < m_footprints.size(); ++i) {
        m_buildInfo[i].m_nWidth = m_footprints[i].m_nWidth;
        m_buildInfo[i].m_nDepth = m_footprints[i].m_nDepth;
    }
    // Car sources depend on zones and on build info, so they are found only after both are read.
    findCarSources();
    if (pPictures) {
        pPictures->buildMinimap(*this);
    }
    return true;
}

// Returns true in every case. A set outside 0-2, or equal to the current one, changes nothing and
// rebuilds no pictures.
bool CityMap::applyTimeOfDay(std::int32_t nSet)
{
    if (nSet < 0 || nSet > TIMEOFDAY_NIGHT || nSet == m_bLayer[2]) {
        return true;
    }
    m_bLayer[2] = static_cast<std::uint8_t>(nSet);
    if (m_pPictures) {
        m_pPictures->applyTimeOfDay(*this, nSet);
    }
    return true;
}

bool CityMap::readMapFile(std::vector<std::int16_t>& roadIndexes)
{
    const std::size_t nCells = static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight);
    // This is filled before any read, so the caller always gets one entry per cell, with -1 where
    // the file gave nothing.
    roadIndexes.assign(nCells, -1);
    std::vector<std::uint8_t> file;
    std::vector<CityMapFileCell> cells;
    std::string sError;
    if (!m_pKernel->readFile(m_record.m_sMapFile.c_str(), file)) {
        m_pKernel->showMessage(CELL_FILE_ERROR, m_record.m_sMapFile.c_str());
        return false;
    }
    if (!parseMapFile(file, m_nWidth, m_nHeight, cells, sError)) {
        m_pKernel->showMessage(sError.c_str(), m_record.m_sMapFile.c_str());
        return false;
    }
    // Marker indexes are rebuilt from zero, so a reread must not append to the old markers.
    m_markers.clear();
    for (std::size_t i = 0; i < nCells; ++i) {
        CityTerrainCell& terrain = m_layers.m_terrain[i];
        roadIndexes[i] = cells[i].m_nPicture;
        terrain.m_nMarker = -1;
        bool bMarked = false;
        // Each cell holds four lane records, one per quarter. A cell gets a marker entry when any
        // of its lanes is LANE_BLOCKED, and m_nMarker holds that entry's index.
        for (std::int32_t q = 0; q < 4; ++q) {
            terrain.m_lanes[q] = cells[i].m_lanes[q];
            bMarked = bMarked || cells[i].m_lanes[q].m_nTurns == LANE_BLOCKED;
        }
        if (bMarked) {
            terrain.m_nMarker = static_cast<std::int32_t>(m_markers.size());
            m_markers.push_back({cells[i].m_markers[0], cells[i].m_markers[1], cells[i].m_markers[2],
                                 cells[i].m_markers[3]});
        }
    }
    return true;
}

void CityMap::readZoneFile()
{
    std::vector<std::uint8_t> file;
    std::vector<std::int16_t> zones;
    std::vector<std::int16_t> ignored;
    std::string sError;
    if (!m_pKernel->readFile(m_record.m_sZoneFile.c_str(), file)) {
        m_pKernel->showMessage(CELL_FILE_ERROR, m_record.m_sZoneFile.c_str());
        return;
    }
    // The second value of each cell pair is read but not used.
    if (!parseCellPairs(file, m_nWidth, m_nHeight, zones, ignored, sError)) {
        m_pKernel->showMessage(sError.c_str(), m_record.m_sZoneFile.c_str());
        return;
    }
    std::size_t nBadCells = 0;
    std::size_t nFirstBad = 0;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // -1 leaves the zone; other values outside 0-3 are not zones at all:
        // the cell keeps its zone and the file is named.
        if (zones[i] >= ZONE_ROAD && zones[i] <= ZONE_COMMERCIAL) {
            m_layers.m_terrain[i].m_nZone = zones[i];
        } else if (zones[i] != -1 && nBadCells++ == 0) {
            nFirstBad = i;
        }
    }
    if (nBadCells > 0) {
        // Cells run x outer and y inner, so index i is cell (i / height, i % height). With a
        // height of 60, index 125 is (2, 5).
        const auto nHeight = static_cast<std::size_t>(m_nHeight);
        const std::string sWhy = std::to_string(nBadCells) + " cells hold no zone (the first, (" +
                                 std::to_string(nFirstBad / nHeight) + ", " + std::to_string(nFirstBad % nHeight) +
                                 "), holds " + std::to_string(zones[nFirstBad]) + "); they are left as roads";
        m_pKernel->noteDamagedFile(m_record.m_sZoneFile.c_str(), sWhy.c_str());
    }
}

void CityMap::readBuildingFile()
{
    std::vector<std::uint8_t> file;
    std::vector<std::int16_t> kinds;
    std::vector<std::int16_t> parts;
    std::string sError;
    if (!m_pKernel->readFile(m_record.m_sBuildingFile.c_str(), file)) {
        m_pKernel->showMessage(CELL_FILE_ERROR, m_record.m_sBuildingFile.c_str());
        return;
    }
    if (!parseCellPairs(file, m_nWidth, m_nHeight, kinds, parts, sError)) {
        m_pKernel->showMessage(sError.c_str(), m_record.m_sBuildingFile.c_str());
        return;
    }
    // First pass: an unknown kind makes both kind and part -1, so the second pass treats the cell
    // as empty.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        CityBuildingCell& cell = m_layers.m_buildings[i];
        // A kind Building.Dat does not list would index past its footprints.
        const bool bKnown = getFootprint(kinds[i]) != nullptr;
        cell.m_nKind = bKnown ? kinds[i] : -1;
        cell.m_nPart = bKnown ? parts[i] : -1;
    }
    // The loops visit every covered cell before its anchor, because covered cells have a lower or
    // equal x and y. The reset of empty cells therefore happens first and cannot wipe a footprint
    // spread later.
    for (std::int32_t x = 0; x < m_nWidth; ++x) {
        for (std::int32_t y = 0; y < m_nHeight; ++y) {
            CityBuildingCell& cell = m_layers.building(x, y);
            if (cell.m_nKind == -1 || cell.m_nPart == -1) {
                cell = CityBuildingCell{};
                continue;
            }
            const BuildingFootprint& footprint = *getFootprint(cell.m_nKind);
            // With pictures, the anchor is the slice that casts a shadow. Without pictures, it is
            // part width-1, the part placeBuilding gives the anchor; for a width of 3 that is part
            // 2.
            const bool bAnchor = m_pPictures ? m_pPictures->sliceHasShadow(cell.m_nKind, cell.m_nPart)
                                             : cell.m_nPart == footprint.m_nWidth - 1;
            if (!bAnchor) {
                continue;
            }
            const std::int16_t nKind = cell.m_nKind;
            // The spread stops at x 0 and y 0, so a footprint reaching past them is clipped.
            for (std::int32_t a = 0; a < footprint.m_nWidth && x - a >= 0; ++a) {
                for (std::int32_t b = 0; b < footprint.m_nDepth && y - b >= 0; ++b) {
                    CityBuildingCell& covered = m_layers.building(x - a, y - b);
                    covered.m_nKind = nKind;
                    covered.m_nAnchorX = static_cast<std::int16_t>(x);
                    covered.m_nAnchorY = static_cast<std::int16_t>(y);
                    // Cells in the anchor's row or column keep their parts from the file; inner
                    // cells get -1, matching the layout placeBuilding uses.
                    if (a >= 1 && b >= 1) {
                        covered.m_nPart = -1;
                    }
                }
            }
        }
    }
}

void CityMap::restoreBuildings(const std::vector<CityBuildingCell>& cells)
{
    // A save with fewer cells leaves the remaining cells empty from allocate; extra saved cells
    // are ignored.
    for (std::size_t i = 0; i < cells.size() && i < m_layers.m_buildings.size(); ++i) {
        const CityBuildingCell& cell = cells[i];
        // A saved cell of an unknown kind or with an anchor off the map is
        // left empty rather than trusted.
        const bool bValid = getFootprint(cell.m_nKind) && cell.m_nPart >= -1 &&
                            (cell.m_nAnchorX == -1 || isInMap(cell.m_nAnchorX, cell.m_nAnchorY));
        m_layers.m_buildings[i] = bValid ? cell : CityBuildingCell{};
    }
}

// Removes the ground and building cache file of each of the three sets, skipping any file the host
// does not find.
void deleteCityTempFiles(ICityHost& host)
{
    for (std::int32_t nSet = 0; nSet < 3; ++nSet) {
        for (const char* pszName : {GROUND_CACHE_NAMES[nSet], BUILDING_CACHE_NAMES[nSet]}) {
            if (host.fileExists(pszName)) {
                host.deleteFile(pszName);
            }
        }
    }
}
