#pragma once
// The hit-region component: regions shaped by mask pictures, and which of
// them lies under a point of the screen.
#include <cstdint>

#include "KStatus.h"
#include "KUnknown.h"

class SpanPicture;

struct UIBufferDesc
{
    std::uint32_t nReserved;
    // The value HitTest answers where no region lies (255); never handed out
    // as a region id.
    std::uint32_t nEmptyId;
    std::int32_t nWidth;
    std::int32_t nHeight;
};

// One hit region as the screens hand it over: the pixels the mask picture's
// spans cover, placed with the picture's top-left corner at (x, y).
struct UIRegion
{
    std::uint32_t nReserved;
    std::int32_t nId;
    const SpanPicture* pMask;
    std::int32_t x;
    std::int32_t y;
};

class IKEUIBuffer : public IKUnknown
{
public:
    // Sizes the buffer and forgets every region; K_FAIL for a null record or
    // a size of 0 or less.
    virtual KSTATUS Init(const UIBufferDesc* pDesc) = 0;
    // Stores a region id not handed out before; -1 and K_FAIL when none is
    // left.
    virtual KSTATUS AllocRegionId(std::int32_t* pId) = 0;
    // Registers the region; its mask is copied, so the picture may go away.
    // Later regions lie over earlier ones. K_FAIL for a null record, a null,
    // damaged or non-span mask, or a negative id.
    virtual KSTATUS AddRegion(const UIRegion* pRegion) = 0;
    // Unregisters the region with the record's id, mask and place; K_FAIL
    // when none is registered.
    virtual KSTATUS RemoveRegion(const UIRegion* pRegion) = 0;
    // Stores the id of the topmost region covering (x, y), or the empty id.
    virtual KSTATUS HitTest(std::int32_t x, std::int32_t y, std::int32_t* pId) = 0;
};
