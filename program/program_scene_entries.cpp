#include "program/program_scene_entries.h"

#include <string>

#include "kernel/game_kernel.h"
#include "screens/management_screens.h"
#include "ui/event_message_box.h"
#include "views/city/city_map_view.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"

namespace {

bool loadViews(GameKernel& kernel)
{
    std::string sError;
    if (!loadStoreViewSprites(kernel, sError)) {
        kernel.m_messageBox(kernel.m_hWnd, sError.c_str(), "RQ5", MB_OK);
    }
    if (kernel.m_pEventMessageBox == nullptr) {
        kernel.m_pEventMessageBox = new EventMessageBox(&kernel);
    }
    return kernel.m_pStoreViewRenderer != nullptr;
}

// The rivals' and events' timed news in the event message box.
void showEventNews(GameKernel& kernel, std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                   std::int32_t nStyle)
{
    if (kernel.m_pEventMessageBox != nullptr) {
        kernel.m_pEventMessageBox->show(nEvent, nMilliseconds, nStyle, sText.c_str(), nullptr);
    }
}

void releaseViews(GameKernel& kernel)
{
    delete kernel.m_pEventMessageBox;
    kernel.m_pEventMessageBox = nullptr;
    releaseStoreViewSprites(kernel);
}

} // namespace

SceneEntries makeProgramSceneEntries()
{
    SceneEntries entries = makeKernelSceneEntries();
    entries.redrawStoreViewBackdrop = redrawStoreViewBackdrop;
    entries.loadViewResources = loadViews;
    entries.releaseViewResources = releaseViews;
    entries.redrawStoreView = redrawStoreView;
    entries.runStaffScreen = runStaffScreen;
    entries.runCustomerListScreen = runCustomerListScreen;
    entries.runPurchaseScreen = runPurchaseScreen;
    entries.runStaffingScreen = runStaffingScreen;
    entries.runStartBonusScreen = runStartBonusScreen;
    entries.runRivalSelectScreen = runRivalSelectScreen;
    entries.makeCityPictures = makeCityPictures;
    entries.runSitePicker = runFirstSitePicker;
    entries.showEventMessage = showEventNews;
    return entries;
}
