#pragma once
// The isometric store view: a static layer (background, floor, walls,
// fixtures) drawn when the store or its layout changes and cached as a
// picture, and a people layer drawn every frame over the restored cache.
// Occlusion comes from the canvas depth plane and the sprites' region masks;
// people are bucket-sorted by x + y.
#include <array>
#include <cstdint>
#include <vector>

#include "CanvasPicture.h"
#include "simulation/person_mover.h"

class ICanvas;
class Picture;
class Store;
class StoreViewSprites;
struct StoreSprite;

struct StoreViewSetup
{
    std::int32_t nWidth;
    std::int32_t nHeight;
    std::int32_t nOriginX;
    std::int32_t nOriginY;
    std::int32_t nCellWidth;
    std::int32_t nCellHeight;
    StoreViewSprites* pSprites;
    // Null: the renderer makes a canvas of its own with a depth plane.
    ICanvas* pCanvas;
    Picture* pCache;
};

struct StoreCell
{
    std::int16_t x;
    std::int16_t y;
    bool operator==(const StoreCell&) const = default;
};

struct StoreOffset
{
    std::int16_t dx;
    std::int16_t dy;
};

constexpr std::uint32_t STORE_VIEW_BUCKETS = 40;
// The grid size the store view and the renovation screen pick cells with.
constexpr std::int32_t STORE_PICK_GRID = 18;
// Rows and columns 0-3 are the street in front of the store.
constexpr std::int32_t STORE_STREET_CELLS = 4;
// The depth base of the corners and of the first wall piece.
constexpr std::int32_t WALL_CORNER_BASE = 247;

// Which wall style and facing the shop front of a company type uses.
struct FrontWallStyle
{
    std::uint32_t nStyle;
    std::uint32_t nFacing;
};
FrontWallStyle frontWallStyleOf(std::int32_t nCompanyType);

// The marker of a mood bubble: the people store 6 (normal), 3 (happy) and 0
// (unhappy), drawn as markers 2, 3 and 4; -1 for any other value.
std::int32_t moodBubbleMarker(std::uint32_t nBubblePicture);

class StoreViewRenderer
{
public:
    StoreViewRenderer() = default;
    ~StoreViewRenderer();
    StoreViewRenderer(const StoreViewRenderer&) = delete;
    StoreViewRenderer& operator=(const StoreViewRenderer&) = delete;

    bool init(const StoreViewSetup& setup);
    bool setBackground(Picture* pPicture);
    bool drawBackground();
    // The static layer; flags bit 0 adds the grid frame.
    bool drawStore(std::uint32_t nFlags, Store* pStore);
    void cacheStaticLayer();
    void restoreStaticLayer();
    // Dirt, then the people sorted into the draw and street lists.
    void collectPeople(Store* pStore);
    void drawWeatherPeopleQueue(Store* pStore);
    // The translucent shop front and the entrance door over the people.
    void drawFrontWalls(Store* pStore);
    void drawPeopleQueue(Store* pStore);
    void drawDirtSpots(Store* pStore);
    // Slides the door a step (the step is part of the frame, seen or not), then draws it.
    void drawEntranceDoor(Store* pStore);
    // What a frame nobody sees still decides: the door's step.
    void stepUnseenFrame(Store* pStore);
    void drawAtCell(StoreCell cell, StoreOffset offset, const Picture* pPicture, const DrawEffect* pEffect);
    void drawGridFrame();
    // The inverse projection of mouse picking (n: the grid size, 18).
    static StoreCell convertScreenToCell(std::uint16_t px, std::uint16_t py, std::int32_t n);

    // Screen position of a cell's corner.
    std::int32_t cellScreenX(std::int32_t x, std::int32_t y) const { return m_nOriginX + m_nHalfCellWidth * (x - y); }
    std::int32_t cellScreenY(std::int32_t x, std::int32_t y) const { return m_nOriginY + m_nHalfCellHeight * (x + y); }
    ICanvas* getCanvas() const { return m_pCanvas; }
    std::size_t getDrawListCount() const { return m_drawList.size(); }
    std::size_t getStreetListCount() const { return m_streetList.size(); }

    // Overridable by the options (OPT_MOOD_BUBBLES); on by default.
    bool m_bMoodBubbles = true;
    // The game world's weather (2: rain, the street people carry umbrellas).
    std::uint32_t m_nWeather = 0;

private:
    void drawSprite(std::int32_t x, std::int32_t y, StoreSprite* pSprite, std::int32_t nBase);
    void drawDoll(const ScreenRecord& record, std::int32_t nBase);
    void drawOuterWalls(Store* pStore);
    void drawFixtures(Store* pStore);
    void queuePerson(const ScreenRecord& record);
    // Whether anyone stands in the three cells in front of the door.
    // False when the store has no door on a wall to slide.
    bool stepEntranceDoor(Store* pStore) const;
    bool isSomeoneAtDoor(Store* pStore, std::int32_t nAlong, bool bRightWall, std::int32_t nDoor) const;

    // Far to near; emptied by the frame's draw calls (kept allocated).
    std::vector<const ScreenRecord*> m_drawList;
    std::vector<const ScreenRecord*> m_streetList;
    StoreViewSprites* m_pSprites = nullptr;
    ICanvas* m_pCanvas = nullptr;
    bool m_bOwnsCanvas = false;
    Picture* m_pCache = nullptr;
    Picture* m_pBackground = nullptr;
    std::int32_t m_nOriginX = 0;
    std::int32_t m_nOriginY = 0;
    std::int32_t m_nHalfCellWidth = 0;
    std::int32_t m_nHalfCellHeight = 0;
    std::array<std::vector<const ScreenRecord*>, STORE_VIEW_BUCKETS> m_buckets;
};
