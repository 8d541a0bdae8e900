// What each toolbar button does when clicked: the management screens, the
// store set-up screens, the options, closing a store, the questions that end
// the game, and the save and load dialogs.
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/music_thread.h"
#include "kernel/number_display.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "screens/game/game_ids.h"
#include "screens/game/running_game_screen.h"
#include "screens/game/store_view_link.h"
#include "screens/game/toolbar_panel.h"
#include "screens/game/toolbar_services.h"
#include "screens/management_screens.h"
#include "screens/options/options_screen.h"
#include "simulation/city/city_map.h"
#include "simulation/city/customer_info.h"
#include "simulation/city/site_rules.h"
#include "simulation/company.h"
#include "simulation/store_sites.h"
#include "ui/message_dialog.h"

namespace {

// The number display's colour key set for the time of a screen.
class ColourKeyScope
{
public:
    // Remembers the display's colour-key setting and turns it on. With no number display, neither
    // this nor the destructor does anything.
    explicit ColourKeyScope(GameKernel& kernel) : m_pDisplay(kernel.m_pNumberDisplay)
    {
        if (m_pDisplay != nullptr) {
            m_bSaved = m_pDisplay->isColorKey();
            m_pDisplay->setColorKey(1);
        }
    }
    ~ColourKeyScope()
    {
        if (m_pDisplay != nullptr) {
            m_pDisplay->setColorKey(m_bSaved);
        }
    }
    ColourKeyScope(const ColourKeyScope&) = delete;
    ColourKeyScope& operator=(const ColourKeyScope&) = delete;

private:
    NumberDisplay* m_pDisplay;
    std::uint8_t m_bSaved = 0;
};

// The money display hidden for the time of a question.
class HiddenMoneyScope
{
public:
    // The visibility is saved before hiding, so every return path restores what was shown before
    // the question.
    explicit HiddenMoneyScope(GameKernel& kernel) : m_kernel(kernel), m_bSaved(kernel.isMoneyDisplayVisible())
    {
        kernel.setMoneyDisplayVisible(0);
    }
    ~HiddenMoneyScope() { m_kernel.setMoneyDisplayVisible(m_bSaved); }
    HiddenMoneyScope(const HiddenMoneyScope&) = delete;
    HiddenMoneyScope& operator=(const HiddenMoneyScope&) = delete;

private:
    GameKernel& m_kernel;
    std::uint8_t m_bSaved;
};

bool isOptionOn(const GameKernel& kernel, std::int32_t nOption)
{
    // False when there are no settings. nOption must be a valid index into m_bOption.
    return kernel.m_pSettings != nullptr && kernel.m_pSettings->m_bOption[nOption] != 0;
}

// Time-of-day set of an hour with the day-and-night option on: night
// before 06:00 and from 19:00, morning to 14:59, evening to 18:59.
std::int32_t timeOfDayForHour(std::uint32_t nHour)
{
    // For example, hour 5 gives night, 14 morning, 15 evening and 19 night.
    if (nHour < 6 || nHour >= 19) {
        return TIMEOFDAY_NIGHT;
    }
    return nHour < 15 ? TIMEOFDAY_MORNING : TIMEOFDAY_EVENING;
}

} // namespace

void ToolbarPanel::runAction(ToolbarButton& button)
{
    // Actions without a case of their own go to openManagementScreen, which does nothing for
    // actions it has no case for.
    switch (button.m_eAction) {
    case ToolbarAction::Renovation:
        alterStore(button, true);
        break;
    case ToolbarAction::Layout:
        alterStore(button, false);
        break;
    case ToolbarAction::Options:
        changeOptions();
        break;
    case ToolbarAction::CloseStore:
        closeStore(button);
        break;
    case ToolbarAction::ReturnToTitle:
        confirmLeave(button, false);
        break;
    case ToolbarAction::Quit:
        confirmLeave(button, true);
        break;
    case ToolbarAction::Save:
        runSaveOrLoad(button, true);
        break;
    case ToolbarAction::Load:
        runSaveOrLoad(button, false);
        break;
    default:
        openManagementScreen(button);
        break;
    }
}

void ToolbarPanel::openManagementScreen(ToolbarButton& button)
{
    GameKernel& kernel = *m_pKernel;
    // The button's screen position is the panel origin plus the button's offset. Of these screens,
    // only the ranking dialog uses it.
    const std::int32_t x = m_nX + button.m_nX;
    const std::int32_t y = m_nY + button.m_nY;
    switch (button.m_eAction) {
    // Each screen runs modally between darkening the backdrop and redrawing the store view. The
    // colour-key scope ends with the case block, after that redraw. Finance sets the scope only
    // after the backdrop, and advertising has no scope at all.
    case ToolbarAction::Purchase: {
        ColourKeyScope colourKey(kernel);
        kernel.redrawStoreViewBackdrop();
        runPurchaseScreen(kernel, -1);
        linkRedrawStoreView(kernel);
        break;
    }
    case ToolbarAction::Staff: {
        ColourKeyScope colourKey(kernel);
        kernel.redrawStoreViewBackdrop();
        runStaffScreen(kernel, kernel.m_pGameWorld->getVisibleStore(), nullptr);
        linkRedrawStoreView(kernel);
        break;
    }
    case ToolbarAction::Finance: {
        kernel.redrawStoreViewBackdrop();
        ColourKeyScope colourKey(kernel);
        runFinanceScreen(kernel);
        linkRedrawStoreView(kernel);
        break;
    }
    case ToolbarAction::Ranking: {
        ColourKeyScope colourKey(kernel);
        kernel.redrawStoreViewBackdrop();
        runRankingDialog(kernel, x, y);
        linkRedrawStoreView(kernel);
        break;
    }
    case ToolbarAction::Advertising:
        kernel.redrawStoreViewBackdrop();
        runAdvertisingDialog(kernel);
        linkRedrawStoreView(kernel);
        break;
    default:
        break;
    }
}

std::int32_t ToolbarPanel::chooseStore(const ToolbarButton& button, PickerPlacement ePlacement)
{
    GameWorld& world = *m_pKernel->m_pGameWorld;
    // A store that is already shown is the one acted on, so the picker opens only from the city
    // map. Callers treat a negative result as no store chosen.
    if (world.getVisibleStore() != nullptr) {
        return world.m_nVisibleStoreIndex;
    }
    return runToolbarStorePicker(*m_pKernel, m_nX + button.m_nX, m_nY + button.m_nY, ePlacement);
}

bool ToolbarPanel::askQuestion(const ToolbarButton& button, std::int32_t nText, bool bDim, bool bCancelable)
{
    std::string sText;
    m_pKernel->loadString(GAME_BANK_GROUP, nText, sText);
    // The question opens at the button's screen position. The answer is the dialog's run result
    // taken as a bool.
    MessageDialog dialog(m_pKernel);
    dialog.m_nX = m_nX + button.m_nX;
    dialog.m_nY = m_nY + button.m_nY;
    dialog.setCancelable(bCancelable ? 1 : 0);
    return dialog.run(sText.c_str(), bDim ? 1 : 0);
}

void ToolbarPanel::alterStore(ToolbarButton& button, bool bRenovate)
{
    GameKernel& kernel = *m_pKernel;
    // A negative index means no store was chosen, and nothing changes.
    const std::int32_t nStore = chooseStore(button, PickerPlacement::AtPoint);
    if (nStore < 0) {
        return;
    }
    // Renovation needs a yes from the player; a layout change goes ahead without asking.
    if (bRenovate && !askQuestion(button, TEXT_RENOVATION_QUESTION, true)) {
        return;
    }
    Company* pCompany = m_pScreen->getPlayerCompany();
    Store* pStore = pCompany != nullptr ? pCompany->getStore(static_cast<std::uint32_t>(nStore)) : nullptr;
    if (pStore == nullptr) {
        return;
    }
    // The store stays closed during the modal screens. It is reopened afterwards without
    // restocking, once the goods ledger has been refreshed.
    m_pScreen->closeStoreForAlterations(nStore);
    {
        ColourKeyScope colourKey(kernel);
        kernel.redrawStoreViewBackdrop();
        if (bRenovate) {
            kernel.m_sceneEntries.runRenovationScreen(kernel, pStore);
        }
        // The layout editor runs for both actions, after the renovation screen when renovating,
        // and is told 1 in that case.
        kernel.m_sceneEntries.runLayoutEditor(kernel, pStore, bRenovate ? 1 : 0);
        linkRedrawStoreView(kernel);
    }
    pCompany->refreshGoodsLedger();
    m_pScreen->reopenStore(nStore, false);
}

void ToolbarPanel::changeOptions()
{
    GameKernel& kernel = *m_pKernel;
    // Option states are read before and after the options screen, and only an option that changed
    // causes work.
    const bool bMusicBefore = isOptionOn(kernel, OPT_MUSIC);
    const bool bDayNightBefore = isOptionOn(kernel, OPT_DAY_NIGHT);
    kernel.redrawStoreViewBackdrop();
    runOptionsScreen(kernel);
    linkRedrawStoreView(kernel);
    const bool bDayNight = isOptionOn(kernel, OPT_DAY_NIGHT);
    if (bDayNight != bDayNightBefore) {
        if (CityMap* pMap = m_pScreen->getCityMap()) {
            // With day-and-night newly on, the map takes the current hour's time of day (for
            // example, hour 20 gives night). With it turned off, the map goes back to morning.
            pMap->applyTimeOfDay(bDayNight ? timeOfDayForHour(kernel.m_pGameWorld->m_date.m_nHour)
                                           : TIMEOFDAY_MORNING);
        }
        m_pScreen->applyCityTimeOfDay();
        // The store view backdrop is rebuilt from the re-lit city before the visible store's
        // background is refreshed from it.
        m_pScreen->regenerateStoreViewBackgroundImage();
        m_pScreen->refreshCurrentVisibleStoreBackground();
    }
    const bool bMusic = isOptionOn(kernel, OPT_MUSIC);
    // Music is resumed or paused only when the option changed and a music thread exists.
    if (bMusic != bMusicBefore && kernel.m_pMusicThread != nullptr) {
        if (bMusic) {
            kernel.m_pMusicThread->resume();
        } else {
            kernel.m_pMusicThread->pause();
        }
    }
}

void ToolbarPanel::closeStore(ToolbarButton& button)
{
    GameKernel& kernel = *m_pKernel;
    GameWorld& world = *kernel.m_pGameWorld;
    Company* pCompany = world.m_pPlayerCompany;
    if (pCompany == nullptr) {
        return;
    }
    kernel.redrawStoreViewBackdrop();
    if (pCompany->getStoreCount() == 1) {
        // A chain keeps its last store. The darkened view is the store view's
        // kept layer now: redrawn, or the store would stay dark behind its people.
        askQuestion(button, TEXT_LAST_STORE, false, false);
        linkRedrawStoreView(kernel);
        return;
    }
    const std::int32_t nStore = chooseStore(button, PickerPlacement::InsideScreen);
    if (nStore >= 0 && askQuestion(button, TEXT_CLOSE_STORE_QUESTION, false)) {
        if (world.getVisibleStore() != nullptr) {
            linkShowStore(kernel, nullptr);
            // Closing the last store in the list while a store is shown moves the visible index
            // back by one. For example, closing index 2 of 3 stores leaves index 1.
            if (nStore == static_cast<std::int32_t>(pCompany->getStoreCount()) - 1) {
                world.m_nVisibleStoreIndex = nStore - 1;
            }
        }
        // The site is sold at the resale factor of the city level.
        if (world.m_pCityMap != nullptr) {
            // Without a city map nothing is sold, yet m_bStoresChanged is still set below.
            closeStoreAndSellSite(world.m_pRivalManager, *world.m_pCityMap, *pCompany, nStore,
                                  world.getLandPriceFactor(), world.getSiteCostFactor());
        }
        m_bStoresChanged = 1;
    }
    linkRedrawStoreView(kernel);
}

void ToolbarPanel::confirmLeave(ToolbarButton& button, bool bQuit)
{
    GameKernel& kernel = *m_pKernel;
    HiddenMoneyScope hiddenMoney(kernel);
    kernel.redrawStoreViewBackdrop();
    // A yes only sets m_bQuit or m_bReturnToTitle; nothing is left here. Either way the store view
    // is redrawn, with the money display back as it was.
    if (askQuestion(button, bQuit ? TEXT_QUIT_QUESTION : TEXT_TITLE_QUESTION, false)) {
        (bQuit ? m_bQuit : m_bReturnToTitle) = 1;
    }
    linkRedrawStoreView(kernel);
}

void ToolbarPanel::runSaveOrLoad(ToolbarButton& button, bool bSave)
{
    GameKernel& kernel = *m_pKernel;
    HiddenMoneyScope hiddenMoney(kernel);
    kernel.redrawStoreViewBackdrop();
    const SaveSlotChoice choice = runToolbarSaveSlots(kernel, m_nX + button.m_nX, m_nY + button.m_nY, bSave);
    // Saving may go to any chosen slot, but loading only to a slot that holds a save. A negative
    // slot means the player chose none.
    if (choice.nSlot >= 0 && (bSave || choice.bExists)) {
        const std::int32_t nQuestion = bSave ? TEXT_SAVE_QUESTION : TEXT_LOAD_QUESTION;
        std::string sText;
        kernel.loadString(GAME_BANK_GROUP, nQuestion, sText);
        MessageDialog dialog(m_pKernel);
        // The confirmation opens where the player clicked in the slot dialog, not at the toolbar
        // button.
        dialog.m_nX = choice.nMouseX;
        dialog.m_nY = choice.nMouseY;
        if (dialog.run(sText.c_str(), 1)) {
            if (bSave) {
                // The slot keeps its old save; the player hears why.
                if (!saveGameToSlot(kernel, choice.nSlot)) {
                    MessageDialog failure(m_pKernel);
                    failure.centerOnScreen();
                    failure.setCancelable(0);
                    failure.run(big5Text("存檔失敗！原來的進度仍然保留著。"), 1);
                }
            } else {
                // Music is paused and the store view emptied around the load. m_bGameLoaded is set
                // whether or not the load succeeded, and m_bLoadResult says which.
                pauseMusic();
                linkShowStore(kernel, nullptr);
                m_bLoadResult = loadGameFromSlot(kernel, choice.nSlot) ? 1 : 0;
                m_bGameLoaded = 1;
                restoreMusic();
            }
        }
    }
    // Reached on every path, including a cancelled slot choice or a declined question.
    linkRedrawStoreView(kernel);
}
