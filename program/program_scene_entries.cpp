/*
 * Builds the table of scene functions the kernel runs. It starts from the kernel's own entries,
 * then overwrites the screen, view and message slots with functions from the screens and views
 * above the kernel. loadViews and releaseViews pair up around the store view. Loading creates the
 * event message box that showEventMessage prefers. Releasing deletes that box, so later messages
 * fall back to the kernel's message box.
 */
#include "program/program_scene_entries.h"

#include <string>

#include "kernel/game_kernel.h"
#include "screens/front_end/chain_select_screen.h"
#include "screens/front_end/city_select_screen.h"
#include "screens/front_end/credits_screen.h"
#include "screens/front_end/load_game_screen.h"
#include "screens/front_end/logo_editor_screen.h"
#include "screens/front_end/title_screen.h"
#include "screens/game/running_game_screen.h"
#include "screens/management_screens.h"
#include "screens/store_setup/shelf_panel_screen.h"
#include "ui/event_message_box.h"
#include "ui/message_dialog.h"
#include "views/city/city_map_view.h"
#include "views/store/layout_editor.h"
#include "views/store/renovation_screen.h"
#include "views/store/store_view_renderer.h"
#include "views/store/store_view_services.h"
#include "views/store/store_view_sprites.h"

namespace {

bool loadViews(GameKernel& kernel)
{
    std::string sError;
    if (!loadStoreViewSprites(kernel, sError)) {
        // A sprite load failure is only reported, and loading goes on.
        kernel.m_messageBox(kernel.m_hWnd, sError.c_str(), "RQ5", MB_OK);
    }
    // Created once; a repeated load keeps the existing box.
    if (kernel.m_pEventMessageBox == nullptr) {
        kernel.m_pEventMessageBox = new EventMessageBox(&kernel);
    }
    // The result tells whether a store view renderer exists, not whether the sprites loaded.
    return kernel.m_pStoreViewRenderer != nullptr;
}

// The event message box once the views are loaded; the kernel's message box
// before that, or for an event the box does not know.
void showEventMessage(GameKernel& kernel, std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                      std::int32_t nStyle)
{
    // An empty text reaches the box as null. When there is no box, or its show returns false, the
    // kernel's message box shows the text instead.
    if (kernel.m_pEventMessageBox != nullptr &&
        kernel.m_pEventMessageBox->show(nEvent, nMilliseconds, nStyle, sText.empty() ? nullptr : sText.c_str(),
                                        nullptr)) {
        return;
    }
    kernel.m_messageBox(kernel.m_hWnd, sText.c_str(), "RQ5", MB_OK);
}

void showMessage(GameKernel& kernel, const char* pszText)
{
    MessageDialog dialog(&kernel);
    dialog.setCancelable(0);
    dialog.centerOnScreen();
    dialog.run(pszText, 1);
}

void releaseViews(GameKernel& kernel)
{
    // Nulled after delete so showEventMessage falls back and a later loadViews creates a new box.
    delete kernel.m_pEventMessageBox;
    kernel.m_pEventMessageBox = nullptr;
    releaseStoreViewSprites(kernel);
}

} // namespace

SceneEntries makeProgramSceneEntries()
{
    // Only the slots assigned below are replaced; every other slot keeps the kernel's entry.
    SceneEntries entries = makeKernelSceneEntries();
    entries.runTitleScreen = [](GameKernel& kernel) { runTitleScreen(kernel); };
    entries.runCitySelectScreen = [](GameKernel& kernel) { runCitySelectScreen(kernel); };
    entries.runChainSelectScreen = [](GameKernel& kernel) { runChainSelectScreen(kernel); };
    entries.runCreditsScreen = [](GameKernel& kernel) { runCreditsScreen(kernel); };
    entries.runLogoEditorScreen = [](GameKernel& kernel) { runLogoEditorScreen(kernel); };
    entries.redrawStoreViewBackdrop = redrawStoreViewBackdrop;
    entries.loadViewResources = loadViews;
    entries.releaseViewResources = releaseViews;
    entries.redrawStoreView = redrawStoreView;
    entries.runStaffScreen = runStaffScreen;
    entries.runCustomerListScreen = runCustomerListScreen;
    entries.runShelfPanel = runShelfPanel;
    entries.runLoadGameScreen = [](GameKernel& kernel) { runLoadGameScreen(kernel); };
    entries.runPurchaseScreen = runPurchaseScreen;
    entries.runStaffingScreen = runStaffingScreen;
    entries.runStartBonusScreen = runStartBonusScreen;
    entries.runRivalSelectScreen = runRivalSelectScreen;
    entries.runGameScreen = runGameScreen;
    entries.makeCityPictures = makeCityPictures;
    entries.runSitePicker = runFirstSitePicker;
    entries.showEventMessage = showEventMessage;
    entries.showMessage = showMessage;
    entries.runRenovationScreen = runRenovationScreen;
    entries.runLayoutEditor = runLayoutEditor;
    entries.drawCityMap = drawCityMap;
    // Ignored while there is no store view renderer.
    entries.setStoreViewBackground = [](GameKernel& kernel, Picture* pPicture) {
        if (kernel.m_pStoreViewRenderer != nullptr) {
            kernel.m_pStoreViewRenderer->setBackground(pPicture);
        }
    };
    return entries;
}
