#pragma once
// The kept still layer of a city frame carried along when the view moves:
// the layer's rows move by the view's step and only what the move uncovers
// or changes is drawn again, the ground and every still draw clipped there,
// which gives exactly the pixels of a whole draw.
#include <cstdint>
#include <vector>

class ICanvas;
class PictureBase;
struct CityDrawItem;
struct CityFrameScene;

// How far the picture moved on a canvas of nWidth x nHeight between two frames.
struct CityLayerMove
{
    std::int32_t m_nDx;
    std::int32_t m_nDy;
    std::int32_t m_nWidth;
    std::int32_t m_nHeight;
};

struct CityLayerRect
{
    std::int32_t nLeft;
    std::int32_t nTop;
    std::int32_t nRight;
    std::int32_t nBottom;
};

class CityLayerScroll
{
public:
    // Finds what the move leaves to draw again: the uncovered strips, and the
    // boxes of still draws that reach the kept part in one frame only (the
    // scan of the cells lists a building near an edge in one frame and not
    // in the next). The draws both frames share must come in the same order.
    // False when the move keeps nothing or too much would be drawn again.
    bool plan(const std::vector<CityDrawItem>& oldStill, const std::vector<CityDrawItem>& items,
              const CityLayerMove& move);
    const CityLayerMove& getMove() const { return m_move; }
    // Moves the part the move keeps to where it belongs in the new frame,
    // whose top-left corner is at pOrigin, rows nPitch pixels apart: the
    // pixel for (x, y) comes from (x + nFromX, y + nFromY).
    void moveLayerPixels(std::uint16_t* pOrigin, std::int32_t nPitch, std::int32_t nFromX, std::int32_t nFromY) const;
    // Draws the ground and the scene's still items into what plan found, on
    // a layer that holds the frame's top-left corner at (nOriginX, nOriginY).
    // ground stands for the scene's ground picture: its pixels where the
    // scene's ground covers the canvas.
    void drawPlanned(ICanvas* pLayer, const CityFrameScene& scene, const PictureBase& ground, std::int32_t nOriginX,
                     std::int32_t nOriginY) const;

private:
    // True when the new draw is the old one moved.
    bool sameMoved(const CityDrawItem& item, const CityDrawItem& old) const;
    void addChanged(const CityDrawItem& item, std::int32_t nDx, std::int32_t nDy);
    void mergeChanged();

    CityLayerMove m_move{};
    CityLayerRect m_kept{};
    std::vector<std::uint32_t> m_newReaching; // indexes of the still draws reaching the kept part
    std::vector<std::uint32_t> m_oldReaching;
    std::vector<CityLayerRect> m_changed;
    std::vector<CityLayerRect> m_redraw; // strips, then changed boxes
};
