// The city set: sixteen 50x50 cities in MapBank.stv with their map, ground,
// zone and building files, the building tables, the picture banks of the
// three times of day, cars, frames, the effect table with its animations,
// and the map view's pictures and texts in group 0.
#include <string>
#include <vector>

#include "city_art.h"
#include "sample_art.h"
#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_names.h"
#include "simulation/city/city_files.h"

namespace {

constexpr std::int32_t kSide = 50;
constexpr std::int32_t kCityCount = 16;

struct BuildingKindRow
{
    const char* pszName; // UTF-8, stored as Big5
    CityBuildingLook look;
    std::int32_t nScore;
    std::int32_t nValue;
    std::uint8_t nBuildable;
    std::int32_t nZone; // where the city places it: 1-3, 0 nowhere by itself
};

// Kinds 0-5: the chains' stores; 6: the house an empty plot grows into, a
// hut whose plot sells for less than bare land (the buyer pulls it down).
const BuildingKindRow kKinds[] = {
    // Kinds 0-5 are named and coloured after their chain (chainStoreKinds).
    {"", {1, 1, 34, 0xF0F0E8, 0, 0, false}, 300, 2000, 0, 0},
    {"", {1, 1, 34, 0xF0F0E8, 0, 1, false}, 300, 2000, 0, 0},
    {"", {1, 1, 34, 0xF0F0E8, 0, 2, false}, 300, 2000, 0, 0},
    {"", {1, 1, 34, 0xF0F0E8, 0, 3, false}, 300, 2000, 0, 0},
    {"", {1, 1, 34, 0xF0F0E8, 0, 4, false}, 300, 2000, 0, 0},
    {"", {1, 1, 34, 0xF0F0E8, 0, 5, false}, 300, 2000, 0, 0},
    {"小屋", {1, 1, 18, 0xD8C0A0, 0x905030, -1, false}, 68, 40, 255, 2},
    {"小工廠", {1, 1, 22, 0xA0A0A0, 0x606870, -1, false}, 50, 700, 255, 1},
    {"住宅", {1, 1, 26, 0xE8D8C0, 0xB04830, -1, false}, 115, 900, 255, 2},
    {"連棟住宅", {2, 1, 28, 0xE0D0B8, 0x8C4028, -1, false}, 120, 1000, 255, 2},
    {"商店街", {1, 1, 30, 0xE8E0D0, 0x4878A0, -1, false}, 128, 1200, 255, 3},
    {"公寓", {2, 2, 70, 0xD8D0C8, 0x707070, -1, false}, 260, 1500, 1, 2},
    {"辦公大樓", {2, 2, 110, 0xA8B8C8, 0x506070, -1, false}, 320, 2200, 1, 3},
    {"購物中心", {3, 2, 50, 0xF0E0C0, 0xC07040, -1, false}, 400, 2500, 1, 3},
    {"工廠", {3, 3, 46, 0x989088, 0x585048, -1, false}, -400, 800, 1, 1},
    {"倉庫", {2, 2, 34, 0xB8A890, 0x786850, -1, false}, 10, 700, 255, 1},
    {"公園", {2, 2, 4, 0x70A050, 0x58A040, -1, true}, 200, 500, 1, 2},
    {"醫院", {2, 3, 60, 0xF8F8F8, 0xD04040, -1, false}, 250, 1800, 1, 3},
    {"警察局", {1, 1, 32, 0xD0D8E8, 0x304878, -1, false}, 120, 1200, 1, 2},
    {"消防局", {1, 2, 36, 0xE8C8C0, 0xC02020, -1, false}, 100, 1200, 1, 2},
    {"銀行", {1, 1, 44, 0xE8E0C8, 0x807050, -1, false}, 180, 2000, 1, 3},
    {"餐廳", {1, 1, 24, 0xF0D8B0, 0xD06020, -1, false}, 160, 1100, 255, 3},
    {"旅館", {2, 2, 80, 0xE0D8E8, 0x705880, -1, false}, 220, 1900, 1, 3},
    {"學校", {2, 2, 40, 0xF0E8D0, 0xA06040, -1, false}, 350, 1500, 1, 2},
    {"廟宇", {1, 1, 30, 0xD84030, 0xE0B020, -1, false}, 90, 1000, 1, 2},
    {"加油站", {1, 1, 16, 0xF0F0F0, 0xE04020, -1, false}, -50, 900, 1, 1},
    {"垃圾場", {3, 2, 10, 0x8C8060, 0x6C6040, -1, false}, -600, 300, 1, 1},
    {"墓園", {2, 2, 6, 0x88A080, 0x909090, -1, true}, -300, 400, 1, 2},
    {"發電廠", {3, 3, 64, 0x8890A0, 0x505860, -1, false}, -800, 600, 1, 1},
    {"停車場", {2, 1, 4, 0x707070, 0x909090, -1, false}, 60, 700, 255, 3},
    {"電影院", {2, 1, 40, 0x402850, 0xE0C040, -1, false}, 240, 1600, 1, 3},
    {"市場", {2, 2, 26, 0xE8C890, 0xC08030, -1, false}, 280, 1300, 1, 3},
    {"圖書館", {1, 1, 34, 0xD8C8A8, 0x607040, -1, false}, 140, 1100, 1, 2},
    {"診所", {1, 1, 28, 0xF8F8F0, 0x40A0C0, -1, false}, 110, 1000, 1, 2},
    {"公車總站", {2, 2, 24, 0xA8A8A0, 0x3070A0, -1, false}, -150, 900, 1, 1},
    {"別墅", {1, 1, 30, 0xF0E8E0, 0x386838, -1, false}, 70, 1400, 1, 2},
    {"體育館", {3, 3, 44, 0xD0D0D0, 0x4060A0, -1, false}, 260, 2000, 1, 3},
    {"車站", {2, 2, 36, 0xC8B8A0, 0x805030, -1, false}, 450, 2400, 1, 3},
    {"小辦公室", {1, 1, 40, 0xB8C0C8, 0x485868, -1, false}, 200, 1300, 1, 3},
    {"學生宿舍", {1, 2, 48, 0xE0D0C0, 0x8080A0, -1, false}, 180, 1100, 1, 2},
};
constexpr std::int32_t kKindCount = static_cast<std::int32_t>(sizeof(kKinds) / sizeof(kKinds[0]));

// A chain's store bears the chain's name and wears its colour on its roof
// and sign.
CityBuildingLook kindLook(std::int32_t k)
{
    CityBuildingLook look = kKinds[k].look;
    if (look.nChain >= 0) {
        look.nRoof = sampleChainRgb(static_cast<std::uint32_t>(look.nChain));
    }
    return look;
}

std::string kindName(std::int32_t k)
{
    return kKinds[k].look.nChain >= 0 ? sampleChain(static_cast<std::uint32_t>(kKinds[k].look.nChain)).pszName
                                      : kKinds[k].pszName;
}

const char* const kCityNames[kCityCount] = {"台北", "台中", "高雄", "台南", "新竹", "基隆", "桃園", "嘉義",
                                            "花蓮", "宜蘭", "屏東", "彰化", "苗栗", "雲林", "南投", "台東"};

std::vector<BuildInfo> buildInfoTable()
{
    std::vector<BuildInfo> table;
    for (std::int32_t k = 0; k < kKindCount; ++k) {
        BuildInfo info;
        info.m_nId = k;
        info.m_sName = big5Text(kindName(k).c_str());
        info.m_nScore = kKinds[k].nScore;
        info.m_nValue = kKinds[k].nValue;
        info.m_nBuildable = kKinds[k].nBuildable;
        if (k >= 6 && kKinds[k].nBuildable == 255) {
            // Small buildings grow into the zone's small factory, house or
            // shop street, or fall empty.
            info.m_growth[0] = {7};
            info.m_growth[1] = {8};
            info.m_growth[2] = {10};
            for (auto& list : info.m_decline) {
                list = {-1, 6};
            }
        } else if (k >= 6) {
            for (auto& list : info.m_decline) {
                list = {-1};
            }
        }
        table.push_back(info);
    }
    return table;
}

// A little generator of its own keeps every city the same on every run.
struct CityDice
{
    std::uint32_t nState;
    std::int32_t roll(std::int32_t n)
    {
        nState = nState * 1103515245u + 12345u;
        return static_cast<std::int32_t>((nState >> 16) % static_cast<std::uint32_t>(n));
    }
};

struct CityPlan
{
    std::vector<CityMapFileCell> map;
    std::vector<CityMapFileCell> ground;
    std::vector<std::int16_t> zones;
    std::vector<std::int16_t> kinds;
    std::vector<std::int16_t> parts;
    std::vector<bool> taken;

    std::size_t at(std::int32_t x, std::int32_t y) const { return static_cast<std::size_t>(x * kSide + y); }
};

// Lanes: a road along x carries eastbound cars (5) on quarters sy = 0 and
// westbound cars (1) on sy = 1; a road along y northbound (7) on sx = 0 and
// southbound (3) on sx = 1. A junction lets each arrival go on or turn
// onto the lane it meets.
void setRoadLanes(CityMapFileCell& cell, bool bAlongX, bool bAlongY)
{
    if (bAlongX && bAlongY) {
        cell.m_lanes[0] = {0xCC, 0x57}; // (0,0): from 5 or 7, on to 5 or 7
        cell.m_lanes[1] = {0x99, 0x71}; // (0,1): from 7 or 1, on to 7 or 1
        cell.m_lanes[2] = {0x66, 0x35}; // (1,0): from 3 or 5, on to 3 or 5
        cell.m_lanes[3] = {0x33, 0x13}; // (1,1): from 1 or 3, on to 1 or 3
        cell.m_nPicture = 2;
    } else if (bAlongX) {
        cell.m_lanes[0] = {0, 0x55};
        cell.m_lanes[1] = {0, 0x11};
        cell.m_lanes[2] = {0, 0x55};
        cell.m_lanes[3] = {0, 0x11};
        cell.m_nPicture = 0;
    } else {
        cell.m_lanes[0] = {0, 0x77};
        cell.m_lanes[1] = {0, 0x77};
        cell.m_lanes[2] = {0, 0x33};
        cell.m_lanes[3] = {0, 0x33};
        cell.m_nPicture = 1;
    }
}

void placeBuilding(CityPlan& plan, std::int32_t ax, std::int32_t ay, std::int32_t nKind)
{
    const std::int32_t w = kKinds[nKind].look.nWidth;
    const std::int32_t d = kKinds[nKind].look.nDepth;
    for (std::int32_t x = ax - w + 1; x <= ax; ++x) {
        for (std::int32_t y = ay - d + 1; y <= ay; ++y) {
            plan.kinds[plan.at(x, y)] = static_cast<std::int16_t>(nKind);
            plan.parts[plan.at(x, y)] = -1;
            plan.taken[plan.at(x, y)] = true;
        }
    }
    for (std::int32_t i = 0; i < w; ++i) {
        plan.parts[plan.at(ax - w + 1 + i, ay)] = static_cast<std::int16_t>(i);
    }
    for (std::int32_t j = 1; j < d; ++j) {
        plan.parts[plan.at(ax, ay - j)] = static_cast<std::int16_t>(w - 1 + j);
    }
}

bool fits(const CityPlan& plan, std::int32_t ax, std::int32_t ay, std::int32_t nKind)
{
    const std::int32_t w = kKinds[nKind].look.nWidth;
    const std::int32_t d = kKinds[nKind].look.nDepth;
    for (std::int32_t x = ax - w + 1; x <= ax; ++x) {
        for (std::int32_t y = ay - d + 1; y <= ay; ++y) {
            if (x < 0 || y < 0 || plan.taken[plan.at(x, y)] || plan.zones[plan.at(x, y)] == ZONE_ROAD ||
                plan.zones[plan.at(x, y)] != plan.zones[plan.at(ax, ay)]) {
                return false;
            }
        }
    }
    return true;
}

std::uint8_t cityLevel(std::int32_t nCity)
{
    return static_cast<std::uint8_t>(nCity % 3);
}

// The easiest cities (level 0) are small towns of houses, huts and shop
// streets, with no industry and no other chain's store yet: a rival chain
// there earns only where few kinds of buildings stand around its store. The
// plots stay where the city's plan put them, so the empty ones are the same.
void makeTown(CityPlan& plan)
{
    constexpr std::int32_t HUT = 6;
    constexpr std::int32_t HOUSE = 8;
    constexpr std::int32_t SHOP_STREET = 10;
    for (std::int32_t x = 0; x < kSide; ++x) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            std::int16_t& nZone = plan.zones[plan.at(x, y)];
            if (nZone == ZONE_ROAD) {
                continue;
            }
            if (nZone == ZONE_INDUSTRIAL) {
                nZone = ZONE_RESIDENTIAL;
                plan.ground[plan.at(x, y)].m_nPicture = ZONE_RESIDENTIAL;
            }
            const std::int16_t nKind = plan.kinds[plan.at(x, y)];
            if (nKind < 0) {
                continue;
            }
            if (nKind < 6) {
                plan.kinds[plan.at(x, y)] = -1;
                plan.parts[plan.at(x, y)] = -1;
                plan.taken[plan.at(x, y)] = false;
                continue;
            }
            const bool bHut = (x * 7 + y * 3) % 4 == 0;
            placeBuilding(plan, x, y, nZone == ZONE_COMMERCIAL ? SHOP_STREET : bHut ? HUT : HOUSE);
        }
    }
}

CityPlan planCity(std::int32_t nCity)
{
    CityPlan plan;
    const std::size_t nCells = kSide * kSide;
    plan.map.assign(nCells, CityMapFileCell{});
    plan.zones.assign(nCells, ZONE_RESIDENTIAL);
    plan.kinds.assign(nCells, -1);
    plan.parts.assign(nCells, -1);
    plan.taken.assign(nCells, false);
    CityDice dice{static_cast<std::uint32_t>(nCity * 7919 + 17)};
    const std::int32_t nShift = nCity % 4;
    const std::int32_t nSpacing = 6 + nCity % 3;
    auto isRoadLine = [&](std::int32_t n) { return (n + nShift) % nSpacing == 3; };
    for (std::int32_t x = 0; x < kSide; ++x) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            const bool bAlongX = isRoadLine(y);
            const bool bAlongY = isRoadLine(x);
            if (bAlongX || bAlongY) {
                plan.zones[plan.at(x, y)] = ZONE_ROAD;
                setRoadLanes(plan.map[plan.at(x, y)], bAlongX, bAlongY);
            } else {
                // Blocks: commercial in the middle, industry towards one
                // corner, homes elsewhere.
                const std::int32_t bx = (x + nShift) / nSpacing;
                const std::int32_t by = (y + nShift) / nSpacing;
                const std::int32_t nCentre = std::abs(x - kSide / 2) + std::abs(y - kSide / 2);
                std::int32_t nZone = nCentre < 16 ? ZONE_COMMERCIAL : ZONE_RESIDENTIAL;
                if ((bx + by * 3 + nCity) % 7 == 0 || (x > 36 && y > 36 + nCity % 5)) {
                    nZone = ZONE_INDUSTRIAL;
                }
                plan.zones[plan.at(x, y)] = static_cast<std::int16_t>(nZone);
            }
        }
    }
    plan.ground = plan.map;
    for (std::size_t i = 0; i < nCells; ++i) {
        plan.ground[i].m_nPicture = plan.zones[i];
    }
    // Buildings, largest first where they fit; about one plot in six stays empty.
    for (std::int32_t x = kSide - 1; x >= 0; --x) {
        for (std::int32_t y = kSide - 1; y >= 0; --y) {
            if (plan.taken[plan.at(x, y)] || plan.zones[plan.at(x, y)] == ZONE_ROAD || dice.roll(6) == 0) {
                continue;
            }
            for (std::int32_t nTry = 0; nTry < 12; ++nTry) {
                const std::int32_t nKind = 6 + dice.roll(kKindCount - 6);
                if (kKinds[nKind].nZone == plan.zones[plan.at(x, y)] && fits(plan, x, y, nKind)) {
                    placeBuilding(plan, x, y, nKind);
                    break;
                }
            }
        }
    }
    // A few rival stores along the streets.
    for (std::int32_t i = 0; i < 6; ++i) {
        const std::int32_t x = dice.roll(kSide);
        const std::int32_t y = dice.roll(kSide);
        if (!plan.taken[plan.at(x, y)] && plan.zones[plan.at(x, y)] != ZONE_ROAD) {
            placeBuilding(plan, x, y, 1 + i % 5);
        }
    }
    if (cityLevel(nCity) == 0) {
        makeTown(plan);
    }
    return plan;
}

bool writeCities(SampleDataSet& data)
{
    bool bAll = true;
    std::vector<MapBankRecord> records;
    for (std::int32_t nCity = 0; nCity < kCityCount; ++nCity) {
        const CityPlan plan = planCity(nCity);
        const std::string sBase = "Data\\Map\\City" + std::to_string(nCity);
        MapBankRecord record;
        const std::string sName = big5Text(kCityNames[nCity]);
        record.m_name.assign(sName.begin(), sName.end());
        record.m_name.push_back(0);
        record.m_nLevel = cityLevel(nCity);
        record.m_sGroundFile = sBase + ".gnd";
        record.m_sMapFile = sBase + ".map";
        record.m_sZoneFile = sBase + ".zon";
        record.m_sBuildingFile = sBase + ".bld";
        bAll = data.writeFile(record.m_sGroundFile, writeMapFile(plan.ground)) && bAll;
        bAll = data.writeFile(record.m_sMapFile, writeMapFile(plan.map)) && bAll;
        bAll = data.writeFile(record.m_sZoneFile, writeCellPairs(plan.zones, plan.zones)) && bAll;
        bAll = data.writeFile(record.m_sBuildingFile, writeCellPairs(plan.kinds, plan.parts)) && bAll;
        records.push_back(record);
    }
    return data.writeFile(MAP_BANK_PATH, writeMapBank(records)) && bAll;
}

bool writeTables(SampleDataSet& data)
{
    std::vector<BuildingFootprint> footprints;
    for (const BuildingKindRow& kind : kKinds) {
        footprints.push_back({kind.look.nWidth, kind.look.nDepth});
    }
    bool bAll = data.writeFile(BUILDING_DAT_PATH, writeBuildingDat(footprints));
    return data.writeFile(BUILD_INFO_PATH, writeBuildInfo(buildInfoTable())) && bAll;
}

bool writeBank(SampleDataSet& data, const std::string& sPath, const std::vector<TyfEntry>& entries)
{
    return data.writeFile(sPath, buildTyfImage(entries));
}

bool writePictureBanks(SampleDataSet& data)
{
    static const char* const kSetNames[] = {"Evening", "Morning", "Night"};
    bool bAll = true;
    for (std::int32_t nSet = 0; nSet < 3; ++nSet) {
        const auto light = static_cast<CityLight>(nSet);
        const std::string sSet = kSetNames[nSet];
        std::vector<TyfEntry> roads;
        std::vector<TyfEntry> cells;
        std::vector<TyfEntry> buildings;
        for (std::int32_t nShape = 0; nShape < 3; ++nShape) {
            roads.push_back(drawRoadCell(nShape, light));
        }
        for (std::int32_t nZone = 0; nZone < 4; ++nZone) {
            cells.push_back(drawGroundCell(nZone, light));
        }
        for (std::int32_t k = 0; k < kKindCount; ++k) {
            buildings.push_back(drawBuilding(kindLook(k), light));
        }
        bAll = writeBank(data, "Data\\Road\\RQ5" + sSet + "_Road.tyf", roads) && bAll;
        bAll = writeBank(data, "Data\\GroundCell\\RQ5" + sSet + "Cell.tyf", cells) && bAll;
        bAll = writeBank(data, "Data\\Building\\RQ5" + sSet + ".tyf", buildings) && bAll;
    }
    std::vector<TyfEntry> frames;
    for (std::int32_t nType = 0; nType < 2; ++nType) {
        for (std::int32_t nEdge = 0; nEdge < 4; ++nEdge) {
            frames.push_back(drawFrameEdge(nType, nEdge));
        }
    }
    std::vector<TyfEntry> outlines;
    for (std::int32_t k = 0; k < kKindCount; ++k) {
        outlines.push_back(drawBuildingFrame(kindLook(k)));
    }
    std::vector<TyfEntry> cars;
    for (std::int32_t nKind = 0; nKind < 6; ++nKind) {
        for (std::int32_t nDirection = 0; nDirection < 8; ++nDirection) {
            cars.push_back(drawCar(nKind, nDirection));
        }
    }
    bAll = writeBank(data, "Data\\Building\\RQ5Frame.tyf", frames) && bAll;
    bAll = writeBank(data, "Data\\Building\\RQ5BuildingFrame.tyf", outlines) && bAll;
    return writeBank(data, "Data\\Car\\RQ5Car.tyf", cars) && bAll;
}

// Key codes: Q W E R T Y U I O P = 16-25, A-L = 30-38, Z-M = 44-50.
bool writeEffects(SampleDataSet& data)
{
    struct SampleEffect
    {
        const char* pszName;
        const char* pszLabel; // UTF-8
        std::vector<std::uint32_t> keys;
        std::uint32_t nType;
        std::int32_t params[5];
        std::int32_t nFrames;
    };
    const SampleEffect kEffects[] = {
        {"Quake.tyf", "地震", {16, 22, 30, 37, 18}, EFFECT_DEMOLISH_AREA, {3, 3, 120, 2, 5}, 6},      // QUAKE
        {"Money.tyf", "天降橫財", {50, 24, 49, 18, 21}, EFFECT_MONEY, {10000, 0, 100, 3, 10}, 7},      // MONEY
        {"Grow.tyf", "繁榮", {34, 19, 24, 17}, EFFECT_GROW_AREA, {3, 3, 120, 2, 0}, 5},                 // GROW
        {"Decline.tyf", "蕭條", {32, 18, 46, 38, 23, 49, 18}, EFFECT_DECLINE_AREA, {3, 3, 120, 2, 0}, 5}, // DECLINE
        {"Faces.tyf", "神秘人才", {33, 30, 46, 18}, EFFECT_SPECIAL_CANDIDATES, {0, 0, 100, 1, 0}, 4},   // FACE
        {"Ghost.tyf", "鬧鬼", {34, 35, 24, 31, 20}, EFFECT_STORE, {50, 20000, 120, 0, 5}, 5},          // GHOST
        {"Star.tyf", "明星來訪", {31, 20, 30, 19}, EFFECT_STORE, {60, 30, 120, 1, 0}, 5},              // STAR
    };
    std::vector<CityEffect> table;
    bool bAll = true;
    std::int32_t nNumber = 0;
    for (const SampleEffect& row : kEffects) {
        CityEffect effect;
        effect.m_sName = row.pszName;
        effect.m_nNumber = nNumber++;
        effect.m_keys = row.keys;
        effect.m_nType = row.nType;
        for (std::int32_t i = 0; i < 5; ++i) {
            effect.m_nParams[i] = row.params[i];
        }
        table.push_back(effect);
        std::vector<TyfEntry> frames;
        for (std::int32_t nFrame = 0; nFrame < row.nFrames; ++nFrame) {
            TyfEntry entry;
            // The effect's name on a card whose border pulses with the frame.
            entry.main = artPanel(160, 100, std::string(row.pszLabel) + " " + std::to_string(nFrame + 1) + "/" +
                                                std::to_string(row.nFrames),
                                  artRgb(static_cast<std::uint8_t>(200 + 8 * nFrame), 220, 180));
            frames.push_back(std::move(entry));
        }
        bAll = writeBank(data, std::string("Data\\Effect\\") + row.pszName, frames) && bAll;
    }
    return data.writeFile(EFFECT_TABLE_PATH, writeEffectTable(table)) && bAll;
}

bool addLabelled(SampleDataSet& data, std::int32_t nId, std::uint32_t nWidth, std::uint32_t nHeight,
                 const char* pszLabel)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeSamplePicture(nWidth, nHeight, pszLabel);
    return data.addEntry(0, nId, ENTRYCODEC_RLE, buildTyfImage(entries));
}

// A frame and its title strip over it (both drag the panel).
bool addPanelPair(SampleDataSet& data, std::int32_t nFrameId, std::int32_t nStripId, int nWidth, int nHeight,
                  const char* pszTitle)
{
    const bool bFrame = addArtPicture(data, 0, nFrameId, artPanel(nWidth, nHeight, ""));
    ArtCanvas strip(nWidth, nHeight);
    drawArtTitleBar(strip, 4, 4, nWidth - 8, 20, pszTitle);
    return addArtPicture(data, 0, nStripId, strip.toPicture()) && bFrame;
}

// The cell information panel and the site dialog of the map view. The
// dialog's buttons and scroll pieces sit at the dialog's origin and carry
// their place in their pictures.
bool addMapViewEntries(SampleDataSet& data)
{
    // The panel: 300 x 112 at the top centre, clear of the minimap at x 550.
    bool bAll = addPanelPair(data, 1812, 1808, 300, 112, "地點資訊");
    // Score icons: an ordinary site and a good one.
    bAll = addArtPicture(data, 0, 1813, artIcon(24, 24, ArtIconKind::StaffRank, 2, "")) && bAll;
    bAll = addArtPicture(data, 0, 1814, artIcon(24, 24, ArtIconKind::StaffRank, 5, "")) && bAll;
    bAll = addLabelled(data, 1815, 244, 121, "全市地圖") && bAll;

    // The dialog: 330 x 424, the list at (25, 70) 250 x 260, its scroll
    // pieces at x 282, OK and Cancel at the bottom.
    constexpr int kWidth = 330;
    constexpr int kHeight = 424;
    bAll = addPanelPair(data, 1811, 1805, kWidth, kHeight, "購買店址") && bAll;
    struct Placed
    {
        std::int32_t nNormal, nPressed;
        int x, y, w, h;
        const char* pszLabel;
    };
    const Placed kPlaced[] = {
        {1809, 1810, 60, 384, 90, 30, "確定"}, {1806, 1807, 180, 384, 90, 30, "取消"},
        {1803, 1804, 282, 70, 18, 16, "▲"},    {1799, 1800, 282, 88, 18, 20, "≡"},
        {1801, 1802, 282, 362, 18, 16, "▼"},
    };
    for (const Placed& placed : kPlaced) {
        for (ArtButtonLook eLook : {ArtButtonLook::Normal, ArtButtonLook::Pressed}) {
            const std::int32_t nId = eLook == ArtButtonLook::Normal ? placed.nNormal : placed.nPressed;
            bAll = addArtPicture(data, 0, nId,
                                 artPlacedButton(kWidth, kHeight, placed.x, placed.y, placed.w, placed.h,
                                                 placed.pszLabel, eLook)) &&
                   bAll;
        }
    }
    const char* const kTexts[] = {"地點資訊", "名稱：", "類型：", "地價：", "大小：", "價格：",
                                  "附近競爭店：", "附近嫌惡設施：", " 間", "空地", "道路", "工業區",
                                  "住宅區", "商業區", "地點評價", "可否建店：", "可以", "不可以",
                                  "購買店址", "資金不足！"};
    for (std::int32_t i = 0; i < 20; ++i) {
        bAll = data.addText(0, 1816 + i, big5Text(kTexts[i])) && bAll;
    }
    return bAll;
}

} // namespace

bool buildCityFamily(SampleDataSet& data)
{
    bool bAll = writeCities(data);
    bAll = writeTables(data) && bAll;
    bAll = writePictureBanks(data) && bAll;
    bAll = writeEffects(data) && bAll;
    return addMapViewEntries(data) && bAll;
}
