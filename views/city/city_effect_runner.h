#pragma once
// The city effects as the running game plays them: the typed keys polled
// once a frame and drawn as letters, the placement loop over the map, the
// animation over the darkened city, then the effect's change.
#include <cstdint>

#include "views/city/city_renderer.h"

class GameKernel;

class CityEffectRunner
{
public:
    CityEffectRunner(GameKernel& kernel, CityMap& map, CityPictures& pictures);

    // 0 nothing ran; 1 an effect ran; 10 + i a store effect on the player's
    // store i.
    std::int32_t pollEffectKeys();
    void runAreaEffect(std::int32_t nEffect);
    bool runStoreEffect(std::int32_t nEffect, std::int32_t& nResult);
    void drawTypedKeys(std::int32_t x, std::int32_t y);

    // Frames of the last animation shown (tests).
    std::int32_t m_nFramesShown = 0;

private:
    // The placement loop: false when cancelled; the cursor cell of the last
    // drawn frame in clicked.
    bool runPlacement(const CityEffect& effect, bool bStoreEffect, CityPoint& clicked);
    void markArea(const CityEffect& effect, CityPoint cursor);
    void markStoreCell(const CityEffect& effect, CityPoint cursor);
    void waitUntil(std::uint32_t nDeadline);

    GameKernel& m_kernel;
    CityMap& m_map;
    CityPictures& m_pictures;
    CityRenderer m_renderer;
};
