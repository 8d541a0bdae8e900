#pragma once
// Every picture the isometric store view draws, each with the depth-tested
// effect and region mask made once at load time: ground cells, fixtures,
// the chains' walls and doors, the shop-front pieces, the dolls of people,
// markers and dirt. Built once per program run; lives until the end.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CanvasPicture.h"
#include "pictures/pictures.h"
#include "pictures/picsource.h"

class CustomerList;
class GameKernel;

// The band layout of a region mask: the front column's centre offset and the
// footprint's cells towards the lower left and right.
struct MaskShape
{
    std::uint32_t nCentre = 0;
    std::uint32_t nLeft = 0;
    std::uint32_t nRight = 0;
    bool operator==(const MaskShape&) const = default;
};

// One sprite: a picture with its region mask, depth record and draw effect.
// The effect points at the depth record and the record at the mask, so a
// sprite never moves once made.
struct StoreSprite
{
    StoreSprite() = default;
    StoreSprite(const StoreSprite&) = delete;
    StoreSprite& operator=(const StoreSprite&) = delete;

    // Builds the mask (band width 44) and the effect (mode 4096, base 0).
    void prepare(std::uint32_t nCentre, std::uint32_t nLeft, std::uint32_t nRight, std::uint32_t nDepthFlags);

    Picture picture;
    Picture mask;
    MaskShape shape; // what the mask was built with
    DepthDesc depth{0, 0, nullptr};
    DrawEffect effect{0, 0, 0, nullptr};
};

// Ground-cell pictures: slot b is the picture of a floor-grid byte b.
class ValueTable
{
public:
    // Null for a byte beyond the table.
    const Picture* getValue(std::uint32_t b) const;
    std::vector<Picture> m_pictures;
};

// One company type's wall pictures: data-bank entries 0-7 with effects.
class ValueTable64
{
public:
    static constexpr std::uint32_t ENTRY_COUNT = 8;
    // Null for a wall byte beyond the eight entries.
    StoreSprite* getSprite(std::uint32_t b);
    std::array<StoreSprite, ENTRY_COUNT> m_sprites;
};

// One company type's door: two leaves of a door in the right wall (entries 0
// and 1) and two of a door in the left wall (entries 2 and 3). The arrays are
// sized by the door-type count, never below the two leaves the loader fills.
struct DoorGroup
{
    std::uint32_t m_nDoorTypeCount = 0;
    std::vector<std::unique_ptr<StoreSprite>> m_rightLeaves;
    std::vector<std::unique_ptr<StoreSprite>> m_leftLeaves;
    // Null beyond the array.
    StoreSprite* getRightLeaf(std::uint32_t n) const;
    StoreSprite* getLeftLeaf(std::uint32_t n) const;
};

// Shop-front pieces of data-bank group 31: five wall styles of six parts
// (0 left-wall piece, 1 left corner, 2 right corner, 3 right-wall piece,
// 4 and 5 the frames of a door in the left and right wall); styles 2-4 in
// two facings.
class StoreWallSprites
{
public:
    static constexpr std::uint32_t SLOT_COUNT = 52;
    static constexpr std::uint32_t STYLE_COUNT = 5;
    // The slot of a part of a style and facing (styles 0 and 1 ignore the
    // facing); -1 outside.
    static std::int32_t slotOf(std::uint32_t nPart, std::uint32_t nStyle, std::uint32_t nFacing);
    // The data-bank entry held in a slot; -1 for an empty slot.
    static std::int32_t entryOfSlot(std::uint32_t nSlot);
    StoreSprite* getSprite(std::uint32_t nPart, std::uint32_t nStyle, std::uint32_t nFacing);
    Picture* getPicture0(std::uint32_t s, std::uint32_t f) { return pictureOf(0, s, f); }
    Picture* getPicture1(std::uint32_t s, std::uint32_t f) { return pictureOf(1, s, f); }
    Picture* getPicture2(std::uint32_t s, std::uint32_t f) { return pictureOf(2, s, f); }
    Picture* getPicture3(std::uint32_t s, std::uint32_t f) { return pictureOf(3, s, f); }
    Picture* getPicture4(std::uint32_t s, std::uint32_t f) { return pictureOf(4, s, f); }
    Picture* getPicture5(std::uint32_t s, std::uint32_t f) { return pictureOf(5, s, f); }

    std::array<StoreSprite, SLOT_COUNT> m_sprites;

private:
    Picture* pictureOf(std::uint32_t nPart, std::uint32_t nStyle, std::uint32_t nFacing);
};

// Doll sets: 45 customers, 24 staff, 10 extra dolls.
constexpr std::uint32_t CUSTOMER_DOLL_COUNT = 45;
constexpr std::uint32_t STAFF_DOLL_COUNT = 24;
constexpr std::uint32_t EXTRA_DOLL_COUNT = 10;
constexpr std::uint32_t DOLL_SET_COUNT = CUSTOMER_DOLL_COUNT + STAFF_DOLL_COUNT + EXTRA_DOLL_COUNT;
constexpr std::uint32_t DOLL_FRAME_COUNT = 24;
constexpr std::uint32_t EXTRA_DOLL_FRAME_COUNT = 20;
// Frames above the last are drawn as this one.
constexpr std::uint32_t DOLL_FALLBACK_FRAME = 20;

// Group 32: the mood bubbles of moods 0-2 (normal, happy, unhappy) at 2-4,
// umbrellas at 15-19.
constexpr std::uint32_t MARKER_COUNT = 20;
constexpr std::uint32_t MARKER_MOOD_FIRST = 2;
constexpr std::uint32_t MARKER_UMBRELLA_FIRST = 15;
constexpr std::uint32_t UMBRELLA_COUNT = 5;
constexpr std::uint32_t DIRT_KIND_COUNT = 3;

// The bank has room for six company types.
constexpr std::uint32_t INDUSTRY_TYPE_ROOM = 6;

// A fixture's sprites: twelve pictures, k = 3 x (orientation - 1) + (fill
// state - 1).
struct FixtureSprites
{
    std::array<StoreSprite, 12> m_sprites;
    // Per orientation 1-4 (index 0-3): whether its draw offset could be read.
    std::array<bool, 4> m_abOffsetRead{};
};

class StoreViewSprites
{
public:
    StoreViewSprites() = default;
    StoreViewSprites(const StoreViewSprites&) = delete;
    StoreViewSprites& operator=(const StoreViewSprites&) = delete;

    // The fixture's sprite of an orientation 1-4 and fill state 1-3; null
    // outside or for an unknown fixture.
    StoreSprite* getFixtureSprite(std::uint32_t nIndex, std::uint32_t nOrientation, std::uint32_t nFillState);
    // Whether the fixture can be shown in the orientation: its near-empty
    // picture has pixels and its draw offset was read.
    bool canShowFixture(std::uint32_t nIndex, std::uint32_t nOrientation);
    // The wall table of a company type; null beyond the types loaded.
    ValueTable64* getIndustryWalls(std::int32_t nType);
    DoorGroup* getIndustryDoors(std::int32_t nType);
    // The doll's sprite of a frame (frames above 23 as 20); null for an
    // unknown set or a frame the set lacks.
    StoreSprite* getDollSprite(std::uint32_t nSet, std::int32_t nFrame);
    StoreSprite* getMarker(std::uint32_t n);
    StoreSprite* getDirt(std::uint32_t nKind);

    ValueTable m_groundCells;
    std::vector<std::unique_ptr<FixtureSprites>> m_fixtures;
    std::vector<std::unique_ptr<ValueTable64>> m_industryWalls;
    std::vector<std::unique_ptr<DoorGroup>> m_industryDoors;
    std::unique_ptr<StoreWallSprites> m_pWallPieces = std::make_unique<StoreWallSprites>();
    std::vector<std::unique_ptr<StoreSprite>> m_dollSprites; // DOLL_SET_COUNT x DOLL_FRAME_COUNT
    std::array<StoreSprite, MARKER_COUNT> m_markers;
    std::array<StoreSprite, DIRT_KIND_COUNT> m_dirt;
};

// The picture the customer comments screen shows for listed customer i: the
// doll of its kind in its current frame; null beyond the list or the bank.
const Picture* getCustomerListSprite(StoreViewSprites* pSprites, const CustomerList& list, std::uint32_t i);

// The doll file of a set 0-78 ("Data\Actor\rq5_draw_doll_customer_09.tyf",
// ...); empty beyond the sets.
std::string dollFileName(std::uint32_t nSet);

// Builds the bank, the fixture pictures and draw offsets, the renderer on the
// kernel's canvas and the frame picture into the kernel's fields. A doll file
// that is missing or short is an error: false, with the message in sError,
// and no bank or renderer kept (the game then has no store view).
bool loadStoreViewSprites(GameKernel& kernel, std::string& sError);
// Frees what loadStoreViewSprites made.
void releaseStoreViewSprites(GameKernel& kernel);
