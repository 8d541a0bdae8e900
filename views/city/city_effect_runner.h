#pragma once
// The city effects as the running game plays them: the typed keys polled
// once a frame and drawn as letters, the placement loop over the map, the
// animation over the darkened city, then the effect's change.
#include <cstdint>
#include <functional>

#include "views/city/city_renderer.h"

class GameKernel;
class Store;

// What one poll of the typed keys did, in two channels so that no effect
// number can read as a store.
struct CityEffectOutcome
{
    bool bRan = false;
    // The player's store (its place in the company's list) an effect was
    // played on, -1 for none.
    std::int32_t nShowStore = -1;
};

class CityEffectRunner
{
public:
    // Plays the store animation of a kind on a rival's store (the store view
    // lives beside the city views, so its owner hands it in).
    using StoreAnimationPlayer = std::function<void(std::uint32_t nKind, Store* pStore)>;

    CityEffectRunner(GameKernel& kernel, CityMap& map, CityPictures& pictures, StoreAnimationPlayer playStoreAnimation);

    CityEffectOutcome pollEffectKeys();
    void runAreaEffect(std::int32_t nEffect);
    // True when the effect found its store; nOwnStore as in CityEffectOutcome.
    bool runStoreEffect(std::int32_t nEffect, std::int32_t& nOwnStore);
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
    StoreAnimationPlayer m_playStoreAnimation;
};
