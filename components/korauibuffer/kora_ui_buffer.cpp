// Hit regions shaped by mask pictures. Each region keeps its mask's spans
// row by row, so a hit test looks at one row of each region, topmost first;
// the mask pictures themselves may be freed after AddRegion.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "CanvasPicture.h"
#include "IKEUIBuffer.h"
#include "InterfaceIds.h"
#include "KComponent.h"
#include "platform/failure.h"

namespace {

// A half-open run of covered mask columns, counted from the region's left edge.
struct Run
{
    std::int32_t nLeft;
    std::int32_t nRight; // exclusive
};

struct Region
{
    std::int32_t nId = 0;
    // Only compared in RemoveRegion to tell regions apart; the covered pixels are read from rows.
    const SpanPicture* pMask = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // m_rows[row]: the covered runs of that row of the mask, in span order.
    std::vector<std::vector<Run>> rows;

    bool covers(std::int32_t nX, std::int32_t nY) const
    {
        // The subtraction is done in 64 bits so that far-off points cannot overflow. Example: for
        // a region at (10, 20), the point (15, 22) is row 2, column 5, and it is covered when a
        // run in rows[2] has nLeft <= 5 < nRight.
        const std::int64_t nRow = static_cast<std::int64_t>(nY) - y;
        if (nRow < 0 || nRow >= static_cast<std::int64_t>(rows.size())) {
            return false;
        }
        const std::int64_t nColumn = static_cast<std::int64_t>(nX) - x;
        return std::any_of(rows[static_cast<std::size_t>(nRow)].begin(), rows[static_cast<std::size_t>(nRow)].end(),
                           [nColumn](const Run& r) { return nColumn >= r.nLeft && nColumn < r.nRight; });
    }
};

// Reads the mask's spans into rows; false when the picture is not a span
// picture or a span runs past the data or the picture.
bool readMask(const SpanPicture& mask, std::vector<std::vector<Run>>& rows)
{
    if (mask.m_nType != PICTYPE_SPAN || mask.m_nWidth < 0 || mask.m_nHeight < 0 || mask.m_nHeight > 65536 ||
        (mask.m_nDataSize != 0 && mask.m_pData == nullptr)) {
        return false;
    }
    // Each span header is followed by n pixels of this size, which are skipped, not read.
    const std::size_t nPixelBytes = mask.m_nPixelType == PF_DEPTH8 ? 1 : 2;
    rows.assign(static_cast<std::size_t>(mask.m_nHeight), {});
    std::size_t nOffset = 0;
    for (std::uint32_t i = 0; i < mask.m_nSpanCount; ++i) {
        // The remaining bytes are checked before each header, so a span count larger than the data
        // stops here instead of reading past it.
        if (mask.m_nDataSize - nOffset < sizeof(SpanHeader)) {
            return false;
        }
        SpanHeader span{};
        std::memcpy(&span, mask.m_pData + nOffset, sizeof span);
        nOffset += sizeof span;
        // x is compared with width minus n so the sum cannot wrap. A span of width 0 passes but
        // adds no run.
        if (span.y >= mask.m_nHeight || span.n > static_cast<std::uint32_t>(mask.m_nWidth) ||
            span.x > static_cast<std::uint32_t>(mask.m_nWidth) - span.n ||
            (mask.m_nDataSize - nOffset) / nPixelBytes < span.n) {
            return false;
        }
        nOffset += span.n * nPixelBytes;
        if (span.n > 0) {
            rows[span.y].push_back({span.x, static_cast<std::int32_t>(span.x + span.n)});
        }
    }
    return true;
}

class KoraUIBuffer : public KComponent<IKEUIBuffer, IID_IKEUIBuffer>
{
public:
    KSTATUS Init(const UIBufferDesc* pDesc) override
    {
        if (platformShouldFail("IKEUIBuffer::Init") || pDesc == nullptr || pDesc->nWidth <= 0 || pDesc->nHeight <= 0) {
            return K_FAIL;
        }
        m_nWidth = pDesc->nWidth;
        m_nHeight = pDesc->nHeight;
        m_nEmptyId = static_cast<std::int32_t>(pDesc->nEmptyId);
        // Regions are dropped but the id counter is kept, so ids handed out before a re-init stay
        // unique.
        m_regions.clear();
        return K_OK;
    }

    KSTATUS AllocRegionId(std::int32_t* pId) override
    {
        // The empty id is skipped: with 255 as the empty id, a counter at 255 hands out 256.
        if (m_nNextId == m_nEmptyId) {
            ++m_nNextId;
        }
        // Screens never give ids back, so ids are only counted up.
        const bool bLeft = m_nNextId > 0 && m_nNextId < std::numeric_limits<std::int32_t>::max() &&
                           !platformShouldFail("IKEUIBuffer::AllocRegionId");
        if (pId != nullptr) {
            *pId = bLeft ? m_nNextId : -1;
        }
        if (!bLeft || pId == nullptr) {
            return K_FAIL;
        }
        ++m_nNextId;
        return K_OK;
    }

    KSTATUS AddRegion(const UIRegion* pRegion) override
    {
        // Negative ids and the empty id are refused, since HitTest reports the empty id to mean
        // that no region was hit.
        if (pRegion == nullptr || pRegion->pMask == nullptr || pRegion->nId < 0 || pRegion->nId == m_nEmptyId) {
            return K_FAIL;
        }
        Region region;
        region.nId = pRegion->nId;
        region.pMask = pRegion->pMask;
        region.x = pRegion->x;
        region.y = pRegion->y;
        if (!readMask(*pRegion->pMask, region.rows)) {
            return K_FAIL;
        }
        // Later regions go to the back, which HitTest treats as topmost.
        m_regions.push_back(std::move(region));
        return K_OK;
    }

    KSTATUS RemoveRegion(const UIRegion* pRegion) override
    {
        if (pRegion == nullptr) {
            return K_FAIL;
        }
        // Every region matching all of id, mask, x and y is removed, so a region added twice goes
        // in one call.
        const auto nRemoved = std::erase_if(m_regions, [pRegion](const Region& r) {
            return r.nId == pRegion->nId && r.pMask == pRegion->pMask && r.x == pRegion->x && r.y == pRegion->y;
        });
        return nRemoved > 0 ? K_OK : K_FAIL;
    }

    KSTATUS HitTest(std::int32_t x, std::int32_t y, std::int32_t* pId) override
    {
        if (pId == nullptr) {
            return K_FAIL;
        }
        *pId = m_nEmptyId;
        // Points outside the buffer still succeed, reporting the empty id.
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
            return K_OK;
        }
        // Searched from the back, so where regions overlap the last one added wins.
        for (auto it = m_regions.rbegin(); it != m_regions.rend(); ++it) {
            if (it->covers(x, y)) {
                *pId = it->nId;
                break;
            }
        }
        return K_OK;
    }

private:
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nEmptyId = 255;
    std::int32_t m_nNextId = 1;
    std::vector<Region> m_regions;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<KoraUIBuffer>();
}
