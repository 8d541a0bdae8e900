#pragma once
// A city frame as a list of draws, and the still layer (ground, building
// slices, shadows) kept between frames, carried along when the view scrolls
// and mended where a still draw changed. The layer covers the whole ground
// when it may, and keeps what the view showed before with the draws it
// holds, so that ground scrolled back over is not drawn again. A frame puts
// the kept layer back where the target was drawn on since, and draws again
// only the pixels under the cars, with everything the frame draws over them,
// so its pixels are those of the whole draw.
#include <cstdint>
#include <vector>

#include "CanvasPicture.h"
#include "views/city/city_flat_ground.h"
#include "views/city/city_ground_cover.h"
#include "views/city/city_still_scroll.h"

class ICanvas;
class Picture;

enum CityDrawLayer : std::uint8_t
{
    CITYDRAW_CAR,
    CITYDRAW_SLICE,
    CITYDRAW_SHADOW, // blended
};

struct CityDrawItem
{
    const Picture* m_pPicture; // never null
    std::int32_t m_nX; // top-left corner on the canvas
    std::int32_t m_nY;
    // The picture's size, kept here so that sorting draws into rectangles
    // never reads the pictures themselves.
    std::int32_t m_nWidth;
    std::int32_t m_nHeight;
    CityDrawLayer m_nLayer;

    bool operator==(const CityDrawItem&) const = default;
};

// One frame: the ground with its top-left corner at (m_nGroundX, m_nGroundY),
// then the items in order.
struct CityFrameScene
{
    const Picture* m_pGround;
    std::int32_t m_nGroundX;
    std::int32_t m_nGroundY;
    const std::vector<CityDrawItem>* m_pItems;
    // Changes whenever the pictures behind the items may have changed.
    std::uint32_t m_nPictureGeneration;
};

CityDrawItem makeCityDrawItem(const Picture& picture, std::int32_t x, std::int32_t y, CityDrawLayer nLayer);
// The item moved by (nDx, nDy), for a canvas whose origin is not the view's.
void drawCityItem(ICanvas* pCanvas, const CityDrawItem& item, std::int32_t nDx = 0, std::int32_t nDy = 0);
// The whole frame, every draw on the canvas in order.
void drawCityScene(ICanvas* pCanvas, const CityFrameScene& scene);

class CityFrameCache
{
public:
    // The kept layer covers the whole ground picture when that takes at most
    // this many pixels, so that ground seen once is seldom drawn again;
    // otherwise it covers the view with a margin.
    static constexpr std::int64_t kGroundLayerPixels = std::int64_t{4096} * 4096;

    explicit CityFrameCache(std::int64_t nGroundLayerPixels = kGroundLayerPixels)
        : m_nGroundLayerPixels(nGroundLayerPixels)
    {
    }
    ~CityFrameCache();
    CityFrameCache(const CityFrameCache&) = delete;
    CityFrameCache& operator=(const CityFrameCache&) = delete;

    // Draws the frame from the kept layer, moved along when the view moved
    // and drawn again where still draws changed. False, with nothing drawn,
    // when the caller must draw it whole: the first frame after the canvas,
    // the ground or the pictures changed, a move of a canvas or more, still
    // draws changed over too much of the canvas, a ground that leaves part
    // of the canvas uncovered, or a canvas that failed.
    bool drawFromCache(ICanvas* pTarget, const CityFrameScene& scene);

private:
    // What the kept layer was drawn from, besides the still items.
    struct Key
    {
        ICanvas* pTarget = nullptr;
        std::int32_t nWidth = 0;
        std::int32_t nHeight = 0;
        const Picture* pGround = nullptr;
        const std::uint8_t* pGroundData = nullptr;
        std::int32_t nGroundX = 0;
        std::int32_t nGroundY = 0;
        std::uint32_t nGeneration = 0;

        bool operator==(const Key&) const = default;
    };
    using Rect = CityLayerRect;

    // True when the frame draws what the last one drew, cars aside.
    bool sameStillFrame(const Key& key, const std::vector<CityDrawItem>& items) const;
    // True (and the move planned) when it draws nearly the same, moved with
    // the view or not, so that mending the layer costs less than drawing it whole.
    bool movedStillFrame(const Key& key, const std::vector<CityDrawItem>& items);
    void rememberStillFrame(const Key& key, const std::vector<CityDrawItem>& items);
    // The kept layer moved and its uncovered strips drawn; false when the ground leaves a gap.
    bool moveStillLayer(const CityFrameScene& scene);
    // The view's part of the layer, in the ground picture's coordinates.
    Rect viewOnGround() const;
    // The layer known to hold the frame's still draws over the view alone.
    void keepViewOnly(const std::vector<CityDrawItem>& items);
    // The known part of the layer and its draws after a move drew what the view lacked.
    void widenKnownPart(const std::vector<CityDrawItem>& items);
    bool groundCoversCanvas(const CityFrameScene& scene);
    bool makeCanvases(ICanvas* pTarget, const Picture& ground);
    void drawStillLayer(const CityFrameScene& scene);
    // The cars on the canvas in m_cars, and their boxes as disjoint rectangles in m_rects.
    void findCarRects(const std::vector<CityDrawItem>& items);
    // m_columnRows from m_rects.
    void markColumnRows();
    // True when a rectangle covers a grid cell in the columns and rows given.
    bool meetsRects(std::int64_t nFirst, std::int64_t nLast, std::int64_t nFirstRow, std::int64_t nLastRow) const;
    // Makes the frame in m_pFrame under the cars; the rest of it is left stale.
    void redrawCarRects(const CityFrameScene& scene);
    // The item in every rectangle it overlaps, in one draw.
    void drawClipped(const CityDrawItem& item);
    // The cars' pictures with the frame's pixels in their spans, in m_carPictures; false
    // for a car picture whose spans do not fit it.
    bool takeCarPixels(const std::vector<CityDrawItem>& items, const std::uint16_t* pFrame);
    // The kept layer where the target was drawn on since, then the cars' pixels.
    bool copyToTarget(ICanvas* pTarget, std::uint16_t* pStill, const std::vector<CityDrawItem>& items);
    void markCells(const Rect& rect);
    void releaseCanvases();

    std::int64_t m_nGroundLayerPixels;
    Key m_key;
    CityGroundCover m_groundCover;
    CityFlatGround m_flatGround; // made on the first move
    std::uint32_t m_nCanvasId = 0; // the interface of the layer's canvases
    CityLayerScroll m_scroll;
    std::vector<CityDrawItem> m_stillItems;
    bool m_bValid = false; // m_pStill holds the layer of m_key and m_stillItems
    // The layer, with a margin on every side: a scroll moves the view's
    // place in it, and its pixels only when the view would leave it.
    ICanvas* m_pStill = nullptr;
    std::int32_t m_nOriginX = 0; // the view's top-left corner in m_pStill
    std::int32_t m_nOriginY = 0;
    std::int32_t m_nMoveX = 0; // how far the ground moved on the canvas, planned
    std::int32_t m_nMoveY = 0;
    bool m_bPixelsMove = false; // the planned move moves the layer's pixels
    // The part of the layer, in the ground picture's coordinates, that holds
    // the ground with m_knownItems drawn over it in order (also in the
    // ground's coordinates), but for the boxes in m_holes; the view's part
    // is always in it and meets no hole.
    Rect m_known{};
    std::vector<CityDrawItem> m_knownItems;
    std::vector<Rect> m_holes;
    std::vector<Rect> m_nextHoles;
    std::vector<Rect> m_unknown; // the holes on the canvas, planned
    std::vector<CityDrawItem> m_mergedItems;
    ICanvas* m_pFrame = nullptr;
    // The target holds m_pStill's pixels as its backdrop, from m_stillPicture;
    // whatever changes those pixels must clear it.
    bool m_bLayerGiven = false;
    RawPicture m_stillPicture;
    std::vector<Rect> m_rects; // this frame's, disjoint
    std::vector<std::size_t> m_cars; // the draws of the cars on the canvas, in order
    std::vector<std::size_t> m_cellCar; // per grid cell, the first car's draw that covers it
    std::vector<std::size_t> m_firstCar; // per rectangle, the first car's draw that meets it
    std::vector<std::size_t> m_order; // the rectangles by their first car
    std::vector<std::uint8_t> m_carSpans;
    std::vector<std::size_t> m_carSpanStarts;
    std::vector<SpanPicture> m_carPictures;
    std::vector<Rect> m_boxes;
    std::vector<Rect> m_active;
    std::vector<std::int32_t> m_edges;
    std::vector<std::uint64_t> m_cells; // a bit per kGrid-pixel cell, m_nCellWords words a row
    std::int32_t m_nCellWords = 0;
    std::vector<std::uint64_t> m_columnRows; // a bit per grid row, m_nRowWords words a grid column
    std::int32_t m_nRowWords = 0;
};
