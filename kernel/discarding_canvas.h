#pragma once
// A canvas that keeps nothing: draws, fills and copies succeed and do no
// pixel work. A frame nobody will see is drawn onto it, so that everything
// the drawing code decides on the way (a toolbar's slide, the advisor's
// steps and sounds) happens as in a shown frame while the real canvas keeps
// the last shown frame.
#include <cstdint>
#include <vector>

#include "ICanvas.h"

class DiscardingCanvas : public ICanvas
{
public:
    // Takes its size from the canvas it stands in for.
    explicit DiscardingCanvas(ICanvas* pShown);

    KSTATUS QueryInterface(std::uint32_t nId, void** ppOut) override;
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 1; }

    KSTATUS Create(const CanvasDesc* pDesc) override;
    KSTATUS FillRect(const FillRectDesc*) override { return K_OK; }
    KSTATUS SetClipRect(const RECT*) override { return K_OK; }
    KSTATUS Draw(std::int32_t, std::int32_t, const PictureBase*, const DrawEffect*) override { return K_OK; }
    // Writes through the buffer land in scratch memory nobody reads.
    KSTATUS GetBuffer(std::uint16_t** ppPixels) override;
    KSTATUS CopyToSurface(IDirectDrawSurface7*) override { return K_OK; }
    std::int32_t GetWidth() override { return m_nWidth; }
    std::int32_t GetHeight() override { return m_nHeight; }

private:
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::vector<std::uint16_t> m_scratch;
};
