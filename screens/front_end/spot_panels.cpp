/*
 * Loads the normal, hover and panel pictures of up to six hot spots and draws them each frame. For
 * each spot it keeps a vertical panel offset and a latch recording that the spot is already lit.
 */
#include "screens/front_end/spot_panels.h"

#include "kernel/game_kernel.h"
#include "screens/front_end/menu_backdrop.h"

namespace {

constexpr std::uint32_t kPanelStep = 10;

} // namespace

void SpotPanels::load(GameKernel& kernel, const front_end_ids::SpotPictures* pIds, std::int32_t nCount,
                      std::uint32_t nRestOffset)
{
    // Counts above six are clamped to the array size. Every panel starts at its rest offset, fully
    // sunk.
    m_nCount = nCount > 6 ? 6 : nCount;
    m_nRestOffset = nRestOffset;
    for (std::int32_t i = 0; i < m_nCount; ++i) {
        kernel.loadPicture(0, pIds[i].nNormal, &m_normal[i]);
        kernel.loadPicture(0, pIds[i].nHover, &m_hover[i]);
        kernel.loadPicture(0, pIds[i].nPanel, &m_panel[i]);
        m_anOffset[i] = nRestOffset;
        m_abLatch[i] = 0;
    }
}

void SpotPanels::drawNormal(GameKernel& kernel) const
{
    for (std::int32_t i = 0; i < m_nCount; ++i) {
        drawPicture(kernel, m_normal[i], 0, 0);
    }
}

void SpotPanels::drawRising(GameKernel& kernel, std::int32_t nHovered)
{
    // Each panel is drawn right after its own spot, under the later spots.
    for (std::int32_t i = 0; i < m_nCount; ++i) {
        std::uint32_t& nOffset = m_anOffset[i];
        if (i == nHovered) {
            if (m_abLatch[i] == 0) {
                kernel.playSoundEffect1();
                m_abLatch[i] = 1;
            }
            drawPicture(kernel, m_hover[i], 0, 0);
            // The offset falls by 10 a frame and stops at 0: from a rest offset of 300, the panel
            // is fully up after 30 hovered frames.
            nOffset = nOffset > kPanelStep ? nOffset - kPanelStep : 0;
            drawPicture(kernel, m_panel[i], 0, static_cast<std::int32_t>(nOffset));
        } else {
            drawPicture(kernel, m_normal[i], 0, 0);
            // A panel that is already at its rest offset is not drawn at all. Clearing the latch
            // lets the next entry play the sound again.
            if (nOffset < m_nRestOffset) {
                nOffset += kPanelStep;
                drawPicture(kernel, m_panel[i], 0, static_cast<std::int32_t>(nOffset));
            }
            m_abLatch[i] = 0;
        }
    }
}
