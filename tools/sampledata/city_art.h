#pragma once
// The city's sample pictures: ground cells, roads, buildings with their
// shadows and highlight frames, cars and placement frames, for the three
// times of day. All drawing of the city family lives here so that it can
// move onto the shared drawing kit.
#include <cstdint>
#include <string>

#include "sample_pictures.h"

enum class CityLight
{
    Evening = 0,
    Morning = 1,
    Night = 2,
};

// What a building kind looks like.
struct CityBuildingLook
{
    std::uint8_t nWidth;
    std::uint8_t nDepth;
    std::uint32_t nHeight;   // wall height in pixels
    std::uint32_t nWall;     // 0xRRGGBB
    std::uint32_t nRoof;     // 0xRRGGBB
    std::int32_t nChain;     // 0-5 for a store building (a sign in its roof's colour), else -1
    bool bGreen;             // a park or a yard: trees on the ground, low walls
};

// Ground cells by zone: 0 road ground, 1 industrial, 2 residential, 3 commercial.
TyfEntry drawGroundCell(std::int32_t nZone, CityLight light);
// Roads: 0 along x, 1 along y, 2 a junction.
TyfEntry drawRoadCell(std::int32_t nShape, CityLight light);
// A building with its shadow, hot spot on its anchor cell's bottom corner.
TyfEntry drawBuilding(const CityBuildingLook& look, CityLight light);
// The yellow outline drawn over a marked building.
TyfEntry drawBuildingFrame(const CityBuildingLook& look);
// One edge of a cell's diamond (0 x-min, 1 y-min, 2 y-max, 3 x-max), green
// for a valid place (type 0) and red for an invalid one (type 1).
TyfEntry drawFrameEdge(std::int32_t nType, std::int32_t nEdge);
// Car kind nKind seen in direction nDirection (0-7).
TyfEntry drawCar(std::int32_t nKind, std::int32_t nDirection);
