// Hit regions as a byte plane the size of the screen: each pixel holds the
// id of the topmost region over it, so a hit test is one read. Each region
// keeps its rectangles so that removing one repaints what lay beneath.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "IKEUIBuffer.h"
#include "InterfaceIds.h"
#include "KComponent.h"
#include "platform/failure.h"

namespace {

constexpr std::int32_t kFirstId = 1;
constexpr std::int32_t kLastId = 254;

struct RegionRect
{
    std::int32_t nId;
    std::int32_t nLeft, nTop, nRight, nBottom;
};

class KoraUIBuffer : public KComponent<IKEUIBuffer, IID_IKEUIBuffer>
{
public:
    KSTATUS Init(const UIBufferDesc* pDesc) override
    {
        if (platformShouldFail("IKEUIBuffer::Init") || pDesc == nullptr || pDesc->nWidth <= 0 || pDesc->nHeight <= 0 || pDesc->nWidth > 16384 ||
            pDesc->nHeight > 16384) {
            return K_FAIL;
        }
        m_nWidth = pDesc->nWidth;
        m_nHeight = pDesc->nHeight;
        m_nEmptyId = static_cast<std::uint8_t>(pDesc->nEmptyId);
        m_rects.clear();
        std::fill(std::begin(m_bUsed), std::end(m_bUsed), false);
        m_plane.assign(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), m_nEmptyId);
        return K_OK;
    }

    std::int32_t AllocRegionId() override
    {
        for (std::int32_t nId = kFirstId; nId <= kLastId; ++nId) {
            if (!m_bUsed[nId]) {
                m_bUsed[nId] = true;
                return nId;
            }
        }
        return -1;
    }

    KSTATUS AddRegion(std::int32_t nId, std::int32_t nLeft, std::int32_t nTop, std::int32_t nRight,
                      std::int32_t nBottom) override
    {
        if (nId < kFirstId || nId > kLastId || m_plane.empty()) {
            return K_FAIL;
        }
        m_bUsed[nId] = true;
        const RegionRect rect{nId, std::max(nLeft, 0), std::max(nTop, 0), std::min(nRight, m_nWidth),
                              std::min(nBottom, m_nHeight)};
        m_rects.push_back(rect);
        paint(rect);
        return K_OK;
    }

    KSTATUS RemoveRegion(std::int32_t nId) override
    {
        if (nId < kFirstId || nId > kLastId) {
            return K_FAIL;
        }
        m_bUsed[nId] = false;
        std::erase_if(m_rects, [nId](const RegionRect& r) { return r.nId == nId; });
        std::fill(m_plane.begin(), m_plane.end(), m_nEmptyId);
        for (const RegionRect& rect : m_rects) {
            paint(rect);
        }
        return K_OK;
    }

    std::int32_t HitTest(std::int32_t x, std::int32_t y) override
    {
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
            return m_nEmptyId;
        }
        return m_plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)];
    }

private:
    void paint(const RegionRect& rect)
    {
        for (std::int32_t y = rect.nTop; y < rect.nBottom; ++y) {
            auto row = m_plane.begin() + static_cast<std::ptrdiff_t>(y) * m_nWidth;
            std::fill(row + rect.nLeft, row + std::max(rect.nLeft, rect.nRight), static_cast<std::uint8_t>(rect.nId));
        }
    }

    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::uint8_t m_nEmptyId = 255;
    bool m_bUsed[kLastId + 1] = {};
    std::vector<RegionRect> m_rects;
    std::vector<std::uint8_t> m_plane;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<KoraUIBuffer>();
}
