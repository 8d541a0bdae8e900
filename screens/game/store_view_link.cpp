/*
 * Forwards the running game's requests to the store view services. Each function passes the kernel
 * through unchanged, except that a click's coordinates are packed into one word, and the backdrop
 * is set only when the kernel has a store view renderer.
 */
#include "screens/game/store_view_link.h"

#include "kernel/game_kernel.h"
#include "views/store/store_view_renderer.h"
#include "views/store/store_view_services.h"

void linkShowStore(GameKernel& kernel, Store* pStore)
{
    setVisibleStore(kernel, pStore);
}

void linkDrawStoreInRunningState(GameKernel& kernel)
{
    drawStoreInRunningState(kernel);
}

bool linkClickStoreView(GameKernel& kernel, std::int32_t x, std::int32_t y, std::uint8_t nButtons, bool bFrameSeen)
{
    // x fills the low 16 bits and y the high 16. For example, x=300 and y=200 give 0x00C8012C.
    // Only x is masked, so a negative x keeps just its low 16 bits.
    const std::uint32_t nPoint = (static_cast<std::uint32_t>(x) & 0xFFFF) | (static_cast<std::uint32_t>(y) << 16);
    return clickStoreView(kernel, nPoint, nButtons, bFrameSeen);
}

void linkRedrawStoreView(GameKernel& kernel)
{
    redrawStoreView(kernel);
}

void linkPlayStoreAnimation(GameKernel& kernel, std::uint32_t nKind, Store* pStore)
{
    playStoreAnimation(kernel, nKind, pStore);
}

void linkSetStoreViewBackground(GameKernel& kernel, Picture* pBackground)
{
    if (kernel.m_pStoreViewRenderer != nullptr) {
        kernel.m_pStoreViewRenderer->setBackground(pBackground);
    }
}
