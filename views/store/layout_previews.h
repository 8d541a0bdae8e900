#pragma once
// What the player sees of the layout tool under the cursor: the translucent
// fixture, wall piece or floor, the cell markers pulsing under a fixture or
// wall piece, a refused anchor fading out, and a carried fixture kept where
// it was last on the grid while the cursor is off it. The rules come from
// simulation/store_layout.h; this only draws what they found.
#include <cstdint>

#include "simulation/store_layout.h"
#include "views/store/store_view_renderer.h"

class GameKernel;
class Picture;
class Shelf;
class Store;

// A refused anchor shows the tool fading from 192 down by 4 a frame; the next
// refusal after an accepted anchor starts again at 192.
struct PreviewFade
{
    bool bRefused = false;
    std::int16_t nAlpha = 0;
    // The alpha to draw this frame; the fade moves on.
    std::uint16_t takeRefusedAlpha();
    void accept() { bRefused = false; }
};

// A marker alpha going up and down by its step between two bounds.
struct MarkerPulse
{
    std::int16_t nValue = 128;
    std::int16_t nStep = 8;
    void advance(std::int16_t nLow, std::int16_t nHigh);
};

class LayoutPreviews
{
public:
    LayoutPreviews(GameKernel& kernel, Store& store) : m_kernel(kernel), m_store(store) {}

    // Whether the tool can be shown: a fixture in the facing (its picture and
    // offset), a wall piece at the cell (its picture). The editor refuses one
    // that cannot, without drawing it.
    bool canShowFixture(std::uint32_t nFixture, std::uint32_t nFacing) const;
    bool canShowWallPiece(LayoutCell cell, std::uint32_t nTool) const;
    // A fixture (placing, or a carried one on the grid) after its check.
    void drawFixture(LayoutCell cell, std::uint32_t nFacing, std::uint32_t nFixture, const PlacementCheck& check);
    // A wall piece after its check (its pulse moves when the click placed it).
    void drawWallPiece(LayoutCell cell, std::uint32_t nTool, const WallCheck& check);
    void drawFloor(LayoutCell cell, std::uint32_t nFloorType);
    // The carried fixture, as it is filled, at the cell it was last carried to.
    void drawCarriedOffGrid(const Shelf& shelf, LayoutCell carryCell);

    PreviewFade m_fixtureFade;
    PreviewFade m_wallFade;
    MarkerPulse m_fixturePulse;
    MarkerPulse m_wallPulse;

private:
    void drawMarkers(const CellMarker* pMarkers, std::uint32_t nCount, std::int16_t nAlpha);
    // False when the fixture has no picture or offset for the facing.
    bool findFixturePicture(std::uint32_t nFixture, std::uint32_t nFacing, std::uint32_t nFill,
                            const Picture*& pPicture, StoreOffset& offset) const;
    const Picture* findWallPicture(LayoutCell cell, std::uint32_t nTool) const;
    void drawAt(LayoutCell cell, std::int16_t dx, std::int16_t dy, const Picture* pPicture, std::uint16_t nAlpha);

    GameKernel& m_kernel;
    Store& m_store;
};
