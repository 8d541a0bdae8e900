/*
 * Takes the size of the canvas it replaces, refuses interfaces and re-creation, and hands out
 * scratch pixel memory.
 */
#include "kernel/discarding_canvas.h"

#include "platform/log.h"

DiscardingCanvas::DiscardingCanvas(ICanvas* pShown)
{
    if (pShown != nullptr) {
        m_nWidth = pShown->GetWidth();
        m_nHeight = pShown->GetHeight();
    }
}

KSTATUS DiscardingCanvas::QueryInterface(std::uint32_t, void** ppOut)
{
    if (ppOut != nullptr) {
        *ppOut = nullptr;
    }
    return K_FAIL;
}

KSTATUS DiscardingCanvas::Create(const CanvasDesc*)
{
    platformLog("DiscardingCanvas::Create: a stand-in canvas cannot be made anew");
    return K_FAIL;
}

KSTATUS DiscardingCanvas::GetBuffer(std::uint16_t** ppPixels)
{
    // A null output pointer, or a zero size because no canvas was given, fails.
    if (ppPixels == nullptr || m_nWidth <= 0 || m_nHeight <= 0) {
        return K_FAIL;
    }
    // One 16-bit pixel per screen position: 800 x 600 gives 480000 entries.
    m_scratch.resize(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight));
    *ppPixels = m_scratch.data();
    return K_OK;
}
