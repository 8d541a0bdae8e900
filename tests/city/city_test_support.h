/*
 * Gives the city tests a host and a small city kept entirely in memory. MemoryCityHost stores
 * files in a map keyed by path, keeps every message and damaged-file note as one "a|b" string,
 * adds up loading steps and draws random numbers from a fixed seed. TestCity holds the layer grids
 * and the building and effect tables. install writes them as files into a host, and load installs
 * them before it calls CityMap::load, so the map reads exactly what the fixture holds.
 */
#pragma once
// A small city held in memory files, and a host that serves them with the
// program-wide generator's formula.
#include <map>
#include <string>
#include <vector>

#include "simulation/city/city_map.h"

class MemoryCityHost : public ICityHost
{
public:
    bool readFile(const char* pszPath, std::vector<std::uint8_t>& bytes) override
    {
        auto it = m_files.find(pszPath);
        if (it == m_files.end()) {
            return false;
        }
        bytes = it->second;
        return true;
    }
    bool readFileBuffer(const char* pszPath, CityFileBuffer& file) override
    {
        auto it = m_files.find(pszPath);
        // Fails both when the path is unknown and when the buffer refuses the bytes.
        return it != m_files.end() && file.assign(it->second.data(), it->second.size());
    }
    bool writeFile(const char* pszPath, const std::vector<std::uint8_t>& bytes) override
    {
        // Replaces any earlier file under the same path and never fails.
        m_files[pszPath] = bytes;
        return true;
    }
    bool fileExists(const char* pszPath) override { return m_files.count(pszPath) != 0; }
    void deleteFile(const char* pszPath) override { m_files.erase(pszPath); }
    void showMessage(const char* pszText, const char* pszCaption) override
    {
        m_messages.push_back(std::string(pszText) + "|" + pszCaption);
    }
    void noteDamagedFile(const char* pszPath, const char* pszWhy) override
    {
        m_damaged.push_back(std::string(pszPath) + "|" + pszWhy);
    }
    void advanceLoading(std::int32_t nStep) override { m_nLoading += nStep; }
    std::int32_t nextRandom() override
    {
        // A linear congruential step that wraps modulo 2^32. The result takes bits 16 to 30, so it
        // lies in 0..32767; from seed 1 the state becomes 2745024 and the result is 41.
        m_nSeed = m_nSeed * 214013u + 2531011u;
        return static_cast<std::int32_t>((m_nSeed >> 16) & 0x7FFF);
    }
    bool isKeyDown(std::uint32_t nCode) override
    {
        for (std::uint32_t nDown : m_keysDown) {
            if (nDown == nCode) {
                return true;
            }
        }
        return false;
    }

    std::map<std::string, std::vector<std::uint8_t>> m_files;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_damaged; // path|why of each file named in the log
    std::int32_t m_nLoading = 0;
    // Tests set this seed to get traffic that repeats from run to run.
    std::uint32_t m_nSeed = 1;
    std::vector<std::uint32_t> m_keysDown;
};

// Kinds of the test city: 0-5 stores (1x1), 6 growth plot building (1x1),
// 7 a 2x3 block, 8 a 3x2 block, 9 a 2x2 nuisance, 10 a small house that
// larger buildings may replace.
struct TestCity
{
    std::int32_t m_nWidth = 8;
    std::int32_t m_nHeight = 8;
    std::vector<CityMapFileCell> m_cells;
    std::vector<std::int16_t> m_zones;
    std::vector<std::int16_t> m_kinds;
    std::vector<std::int16_t> m_parts;
    std::vector<BuildingFootprint> m_footprints;
    std::vector<BuildInfo> m_info;
    std::vector<CityEffect> m_effects;

    TestCity(std::int32_t nWidth = 8, std::int32_t nHeight = 8) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        // The product is taken in int32 before it is widened.
        const std::size_t nCells = static_cast<std::size_t>(nWidth * nHeight);
        m_cells.assign(nCells, CityMapFileCell{});
        m_zones.assign(nCells, ZONE_RESIDENTIAL);
        m_kinds.assign(nCells, -1);
        m_parts.assign(nCells, -1);
        // Indexed by kind, 0 to 10, giving each kind's cell footprint.
        m_footprints = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 3}, {3, 2}, {2, 2}, {1, 1}};
        for (std::int32_t k = 0; k < static_cast<std::int32_t>(m_footprints.size()); ++k) {
            BuildInfo info;
            info.m_nId = k;
            info.m_sName = "kind" + std::to_string(k);
            // Only kind 9 scores below zero (-5); the others score 10 + k, and values run 100 * (k
            // + 1), so kind 10 is worth 1100.
            info.m_nScore = k == 9 ? -5 : 10 + k;
            info.m_nValue = 100 * (k + 1);
            // Kinds 6 and 10 get buildable byte 255; all other kinds get 1.
            info.m_nBuildable = k == 10 || k == 6 ? 255 : 1;
            m_info.push_back(info);
        }
        CityEffect effect;
        effect.m_sName = "Boom.tyf";
        effect.m_keys = {30, 31};
        m_effects.push_back(effect);
    }
    // Column-major order: in an 8x8 city, (2, 3) maps to 2 * 8 + 3 = 19.
    std::size_t at(std::int32_t x, std::int32_t y) const { return static_cast<std::size_t>(x * m_nHeight + y); }
    void road(std::int32_t x, std::int32_t y) { m_zones[at(x, y)] = ZONE_ROAD; }
    void part(std::int32_t x, std::int32_t y, std::int16_t nKind, std::int16_t nPart)
    {
        m_kinds[at(x, y)] = nKind;
        m_parts[at(x, y)] = nPart;
    }

    void install(MemoryCityHost& host) const
    {
        MapBankRecord record;
        const char szName[] = "Test City";
        // sizeof counts the terminating zero, so the name holds ten bytes.
        record.m_name.assign(szName, szName + sizeof szName);
        record.m_nLevel = 1;
        record.m_sGroundFile = "Data\\Map\\T.gnd";
        record.m_sMapFile = "Data\\Map\\T.map";
        record.m_sZoneFile = "Data\\Map\\T.zon";
        record.m_sBuildingFile = "Data\\Map\\T.bld";
        host.m_files[MAP_BANK_PATH] = writeMapBank({record});
        // The ground file and the map file are written from the same cells.
        host.m_files[record.m_sGroundFile] = writeMapFile(m_cells);
        host.m_files[record.m_sMapFile] = writeMapFile(m_cells);
        // The zone file stores each cell's zone in both halves of its pair.
        host.m_files[record.m_sZoneFile] = writeCellPairs(m_zones, m_zones);
        host.m_files[record.m_sBuildingFile] = writeCellPairs(m_kinds, m_parts);
        host.m_files[BUILDING_DAT_PATH] = writeBuildingDat(m_footprints);
        host.m_files[BUILD_INFO_PATH] = writeBuildInfo(m_info);
        host.m_files[EFFECT_TABLE_PATH] = writeEffectTable(m_effects);
    }

    bool load(MemoryCityHost& host, CityMap& map) const
    {
        install(host);
        const std::uint8_t layers[3] = {1, 1, 1};
        return map.load(&host, nullptr, m_nWidth, m_nHeight, 0, layers, 550, 100, nullptr);
    }
};
