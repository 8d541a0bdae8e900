// The city's file readers on arbitrary bytes; the first byte picks the
// reader (and a map size for the per-cell files), the rest is the file.
#include <vector>

#include "simulation/city/city_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0) {
        return 0;
    }
    const std::uint8_t nChoice = pData[0];
    const std::vector<std::uint8_t> file(pData + 1, pData + nSize);
    // Bits 3 to 5 of the first byte give a width from 1 to 8 and bits 5 and 6 a height from 1 to
    // 4, so the two share bit 5; for a first byte of 43, 43 % 8 is 3 (parseBuildingDat), the width
    // is 5 + 1 = 6 and the height 1 + 1 = 2.
    const std::int32_t nWidth = 1 + (nChoice >> 3) % 8;
    const std::int32_t nHeight = 1 + (nChoice >> 5) % 4;
    std::string sError;
    // Only the low three bits pick the reader, so choices 6 and 7 both reach the save-block
    // reader.
    switch (nChoice % 8) {
    case 0: {
        std::vector<MapBankRecord> records;
        parseMapBank(file, records, sError);
        break;
    }
    case 1: {
        std::vector<CityMapFileCell> cells;
        parseMapFile(file, nWidth, nHeight, cells, sError);
        break;
    }
    case 2: {
        std::vector<std::int16_t> a, b;
        parseCellPairs(file, nWidth, nHeight, a, b, sError);
        break;
    }
    case 3: {
        std::vector<BuildingFootprint> footprints;
        parseBuildingDat(file, footprints, sError);
        break;
    }
    case 4: {
        std::vector<BuildInfo> entries;
        // Only entries the parser accepted go to the writer, so every input that parses also runs
        // writeBuildInfo.
        if (parseBuildInfo(file, entries, sError)) {
            writeBuildInfo(entries);
        }
        break;
    }
    case 5: {
        std::vector<CityEffect> effects;
        parseEffectTable(file, effects, sError);
        break;
    }
    default: {
        CityRestoreRecord record;
        // The save-block reader takes a pointer and length rather than the vector.
        parseCitySaveBlock(file.data(), file.size(), record, sError);
        break;
    }
    }
    return 0;
}
