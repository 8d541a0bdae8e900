// Until the store view's renderer is in the program, a shown store is drawn
// as its darkened backdrop: the game runs and is steered the same way.
#include "screens/game/store_view_link.h"

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "pictures/picsource.h"

namespace {
Picture* g_pBackdrop = nullptr;
} // namespace

void linkShowStore(GameKernel& kernel, Store* pStore)
{
    kernel.m_pVisibleStore = pStore;
    kernel.m_bStoreViewDirty = 1;
}

void linkDrawStoreInRunningState(GameKernel& kernel)
{
    kernel.fillScreen(0);
    if (g_pBackdrop != nullptr && kernel.m_pCanvas != nullptr) {
        kernel.m_pCanvas->Draw(0, 0, g_pBackdrop, nullptr);
    }
}

bool linkClickStoreView(GameKernel&, std::int32_t, std::int32_t, std::uint8_t)
{
    return false;
}

void linkRedrawStoreView(GameKernel& kernel)
{
    kernel.m_bStoreViewDirty = 1;
}

void linkSetStoreViewBackground(GameKernel&, Picture* pBackground)
{
    g_pBackdrop = pBackground;
}
