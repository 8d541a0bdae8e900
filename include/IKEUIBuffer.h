#pragma once
// The hit-region component: numbered rectangles of the screen and which of
// them lies under a point.
#include <cstdint>

#include "KUnknown.h"

struct UIBufferDesc
{
    std::uint32_t nReserved;
    // The value HitTest answers where no region lies (255).
    std::uint32_t nEmptyId;
    std::int32_t nWidth;
    std::int32_t nHeight;
};

class IKEUIBuffer : public IKUnknown
{
public:
    // Sizes the buffer; K_FAIL for a null record or a size of 0 or less.
    virtual KSTATUS Init(const UIBufferDesc* pDesc) = 0;
    // A region id not in use (1-254), or -1 when all are taken.
    virtual std::int32_t AllocRegionId() = 0;
    // Marks the rectangle (right and bottom exclusive, cut to the buffer) as
    // region nId; later regions lie over earlier ones.
    virtual KSTATUS AddRegion(std::int32_t nId, std::int32_t nLeft, std::int32_t nTop, std::int32_t nRight,
                              std::int32_t nBottom) = 0;
    // Removes every rectangle of the region and frees its id.
    virtual KSTATUS RemoveRegion(std::int32_t nId) = 0;
    // The topmost region under (x, y), or the empty id.
    virtual std::int32_t HitTest(std::int32_t x, std::int32_t y) = 0;
};
