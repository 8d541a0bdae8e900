/*
 * Builds the tables of std::function entries that the scene state machine calls.
 * makeUnbuiltSceneEntries sets all of them: dialogs and screens show a notice in the kernel's
 * message box, the front-end screens then store a run state so the machine moves on, and most
 * kernel steps only log and return a fixed result. makeKernelSceneEntries starts from that table
 * and swaps in the kernel's own intro, video, new-game and first-store steps. It also puts a black
 * frame before the title notice.
 */
#include "kernel/scene_entries.h"

#include <string>

#include "kernel/game_kernel.h"
#include "platform/log.h"

namespace {

void notifyNotBuilt(GameKernel& kernel, const char* pszScreen)
{
    // The screen name opens the sentence, so "The credits" gives "The credits is not built yet."
    const std::string sText = std::string(pszScreen) + " is not built yet.";
    kernel.m_messageBox(kernel.m_hWnd, sText.c_str(), "RQ5", MB_OK);
}

// A front-end or set-up screen not built yet: its notice, then the state
// its screen stores when the player backs out (or, where the set-up goes only
// forward, the next step), so the machine still reaches the end.
std::function<void(GameKernel&)> unbuiltScreen(const char* pszScreen, std::int32_t nNextState)
{
    // The lambda keeps only the pointer to the name; every caller here passes a string literal,
    // which lives for the whole program.
    return [pszScreen, nNextState](GameKernel& kernel) {
        notifyNotBuilt(kernel, pszScreen);
        // Storing the state is what moves the machine on; without it runState would run the same
        // state again and repeat the notice without end.
        kernel.m_nRunState = nNextState;
    };
}

}  // namespace

SceneEntries makeUnbuiltSceneEntries()
{
    SceneEntries entries;
    entries.playIntro = [](GameKernel&) {
        platformLog("the intro is not built yet\n");
        // Reports success although nothing played; Run ignores the result.
        return true;
    };
    entries.playVideo = [](GameKernel&, const char* pszFile, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t) {
        platformLog("video playback is not built yet: %s\n", pszFile);
        // False says no video played; playStartVideo still stores the title state afterwards.
        return false;
    };
    entries.redrawStoreViewBackdrop = [](GameKernel&) {
        platformLog("the store view backdrop is not built yet\n");
        return true;
    };

    entries.drawCityMap = [](GameKernel&) { platformLog("the city map behind the store is not built yet\n"); };
    entries.setStoreViewBackground = [](GameKernel&, Picture*) {
        platformLog("the store view's background is not built yet\n");
    };
    entries.makeCityPictures = [](GameKernel&) -> ICityPictures* {
        platformLog("the city pictures are not built yet\n");
        // Null means the city is built without pictures.
        return nullptr;
    };
    // Without the views (kernel tests) the kernel's message box carries the news.
    entries.showEventMessage = [](GameKernel& kernel, std::int32_t nEvent, const std::string& sText,
                                  std::uint32_t, std::int32_t) {
        platformLog("event %d\n", nEvent);
        // The duration and style are ignored: the box stays until the player presses OK.
        kernel.m_messageBox(kernel.m_hWnd, sText.c_str(), "RQ5", MB_OK);
    };
    entries.showMessage = [](GameKernel& kernel, const char* pszText) {
        kernel.m_messageBox(kernel.m_hWnd, pszText, "RQ5", MB_OK);
    };
    entries.runSitePicker = [](GameKernel&) {
        platformLog("the site picker is not built yet\n");
        // False means no site was bought.
        return false;
    };
    entries.redrawStoreView = [](GameKernel& kernel) {
        // Clears to black, but false reports that no store view was drawn.
        kernel.fillScreen(0);
        return false;
    };
    // Without the views only the fixture table's values, which the simulation needs.
    entries.loadViewResources = [](GameKernel& kernel) { return kernel.loadFixtureTable(); };
    entries.releaseViewResources = [](GameKernel&) {};
    entries.runStaffScreen = [](GameKernel& kernel, Store*, StaffMember*) {
        notifyNotBuilt(kernel, "The staff screen");
    };
    entries.runCustomerListScreen = [](GameKernel& kernel) { notifyNotBuilt(kernel, "The customer comments"); };
    entries.runShelfPanel = [](GameKernel& kernel, Store*, Shelf*) { notifyNotBuilt(kernel, "The shelf panel"); };

    // RUNSTATE_EXIT ends the loop in runState, so without a title screen the program stops right
    // after this notice.
    entries.runTitleScreen = unbuiltScreen("The title screen", RUNSTATE_EXIT);
    entries.runCitySelectScreen = unbuiltScreen("The city selection", RUNSTATE_TITLE);
    entries.runLoadGameScreen = unbuiltScreen("The load-game screen", RUNSTATE_TITLE);
    entries.runCreditsScreen = unbuiltScreen("The credits", RUNSTATE_TITLE);
    // The chain selection and logo editor back out one step; the start bonus and rival selection
    // go forward, and the rival selection leads to RUNSTATE_NEW_GAME.
    entries.runChainSelectScreen = unbuiltScreen("The chain selection", RUNSTATE_CITY_SELECT);
    entries.runLogoEditorScreen = unbuiltScreen("The logo editor", RUNSTATE_CHAIN_SELECT);
    entries.runStartBonusScreen = unbuiltScreen("The start bonus", RUNSTATE_RIVAL_SELECT);
    entries.runRivalSelectScreen = unbuiltScreen("The rival selection", RUNSTATE_NEW_GAME);
    entries.startNewGame = [](GameKernel& kernel) {
        notifyNotBuilt(kernel, "Building a new game");
        // Stores the renovation state and returns true, as a built new game would.
        kernel.m_nRunState = RUNSTATE_RENOVATION;
        return true;
    };
    entries.runRenovationScreen = [](GameKernel& kernel, Store*) {
        notifyNotBuilt(kernel, "The renovation screen");
        // True keeps runRenovationState from quitting with its damaged-data message; it goes on to
        // the layout editor.
        return true;
    };
    // The set-up screens confirm, so that the new game goes on to the next step.
    entries.runLayoutEditor = [](GameKernel& kernel, Store*, std::int32_t) {
        notifyNotBuilt(kernel, "The layout editor");
        return true;
    };
    entries.runPurchaseScreen = [](GameKernel& kernel, std::int32_t) {
        notifyNotBuilt(kernel, "The purchase screen");
        return true;
    };
    entries.runStaffingScreen = [](GameKernel& kernel) {
        notifyNotBuilt(kernel, "The staffing screen");
        return true;
    };
    entries.startFirstStore = [](GameKernel& kernel) {
        notifyNotBuilt(kernel, "Opening the first store");
    };
    // From the running game the machine falls back to the title.
    entries.runGameScreen = unbuiltScreen("The running game", RUNSTATE_TITLE);
    return entries;
}

SceneEntries makeKernelSceneEntries()
{
    // Starting from the placeholder table keeps every entry not replaced below.
    SceneEntries entries = makeUnbuiltSceneEntries();
    entries.playIntro = [](GameKernel& kernel) { return kernel.runIntro(); };
    entries.playVideo = [](GameKernel& kernel, const char* pszFile, std::int32_t w1, std::int32_t h1,
                           std::int32_t w2, std::int32_t h2) { return kernel.playVideo(pszFile, w1, h1, w2, h2); };
    entries.startNewGame = [](GameKernel& kernel) { return kernel.buildNewGame(); };
    entries.startFirstStore = [](GameKernel& kernel) { kernel.openFirstStore(); };
    // A second table is built only to take its title notice, which the new lambda captures by
    // value.
    SceneEntries unbuilt = makeUnbuiltSceneEntries();
    entries.runTitleScreen = [notice = unbuilt.runTitleScreen](GameKernel& kernel) {
        // One black frame with the version text, so the title state shows.
        kernel.fillScreen(0);
        // The black frame is presented before the notice, so the title state shows something
        // behind the box.
        kernel.presentFrame();
        notice(kernel);
    };
    return entries;
}
