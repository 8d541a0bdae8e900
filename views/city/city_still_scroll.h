#pragma once
// The kept still layer of a city frame carried along when the view moves:
// the part of the new frame the layer holds is kept (its rows moved by the
// view's step when the layer must move), and only what the layer lacks or
// what changes is drawn again, the ground and every still draw clipped
// there, which gives exactly the pixels of a whole draw.
#include <cstdint>
#include <vector>

class ICanvas;
class PictureBase;
struct CityDrawItem;
struct CityFrameScene;

// Where the old draws land on the new canvas of nWidth x nHeight: an old
// draw at (x, y) stands at (x + m_nDx, y + m_nDy).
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
    // Finds what the move leaves to draw again when the layer holds the old
    // draws' pixels over kept (on the new canvas): the strips beside it, and
    // the boxes of still draws that reach it in one list only (the scan of the
    // cells lists a building near an edge in one frame and not in the next),
    // and the unknown boxes in it. The draws both lists share must come in
    // the same order. False when the move keeps nothing or too much would be
    // drawn again.
    bool plan(const std::vector<CityDrawItem>& oldStill, const std::vector<CityDrawItem>& items,
              const CityLayerMove& move, const CityLayerRect& kept, const std::vector<CityLayerRect>& unknown);
    // The boxes, on the new canvas, of the draws the last plan found in the
    // kept part of one list only.
    const std::vector<CityLayerRect>& getUnpaired() const { return m_unpaired; }
    // After a plan: the old draws and the new ones moved back to the old
    // draws' coordinates, those that reach keep (in the same coordinates), in
    // one list whose order holds for every pixel of the new canvas and of the
    // old part beyond it that no unpaired draw reaches.
    void mergeDraws(const std::vector<CityDrawItem>& oldStill, const std::vector<CityDrawItem>& items,
                    const CityLayerRect& keep, std::vector<CityDrawItem>& merged) const;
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

    struct Pair
    {
        std::uint32_t nOld;
        std::uint32_t nNew;
    };

    CityLayerMove m_move{};
    std::vector<Pair> m_pairs; // the draws both lists share
    std::vector<CityLayerRect> m_unpaired;
    CityLayerRect m_kept{};
    std::vector<std::uint32_t> m_newReaching; // indexes of the still draws reaching the kept part
    std::vector<std::uint32_t> m_oldReaching;
    std::vector<CityLayerRect> m_changed;
    std::vector<CityLayerRect> m_redraw; // strips, then changed boxes
};
