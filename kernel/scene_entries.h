#pragma once
// What the scene state machine runs in each state: the screens and the kernel
// steps that other parts of the program provide. The program fills in each
// entry as its screen is built; an entry not built yet says so and moves on to
// the state its screen would choose, so the machine always runs from the intro
// to quitting.
#include <cstdint>
#include <functional>
#include <string>

class GameKernel;
class Picture;
class ICityPictures;
class Shelf;
class StaffMember;
class Store;

struct SceneEntries
{
    // Kernel steps that need the display, the pictures or the video component.
    std::function<bool(GameKernel&)> playIntro;
    // (file, source width, height, shown width, height) → the video's result.
    std::function<bool(GameKernel&, const char*, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t)>
        playVideo;
    std::function<bool(GameKernel&)> redrawStoreViewBackdrop;
    // The city map drawn into the kernel's canvas, when the game has one.
    std::function<void(GameKernel&)> drawCityMap;
    // The picture the store view draws behind the store (null: none).
    std::function<void(GameKernel&, Picture*)> setStoreViewBackground;
    // The city views' pictures for the kernel to own (null: the city is built
    // without pictures).
    std::function<ICityPictures*(GameKernel&)> makeCityPictures;
    // (event, Big5 text, milliseconds, style): the event message box.
    std::function<void(GameKernel&, std::int32_t, const std::string&, std::uint32_t, std::int32_t)>
        showEventMessage;
    // The game's message box: centred, OK only, over the darkened screen.
    std::function<void(GameKernel&, const char*)> showMessage;
    // After a dialog over the game: black and the shown store again.
    std::function<bool(GameKernel&)> redrawStoreView;
    // The views' resources made once per run while the loading screen shows
    // (store-view sprites and renderer, the event message box); false after
    // telling the player what is missing. Freed again at shutdown.
    std::function<bool(GameKernel&)> loadViewResources;
    std::function<void(GameKernel&)> releaseViewResources;

    // Dialogs the store view opens over a clicked cell.
    std::function<void(GameKernel&, Store*, StaffMember*)> runStaffScreen;
    std::function<void(GameKernel&)> runCustomerListScreen;
    // The shelf panel of a fixture with its own frame loop over the store view.
    std::function<void(GameKernel&, Store*, Shelf*)> runShelfPanel;

    // Front-end screens: each stores the next run state.
    std::function<void(GameKernel&)> runTitleScreen;
    std::function<void(GameKernel&)> runCitySelectScreen;
    std::function<void(GameKernel&)> runLoadGameScreen;
    std::function<void(GameKernel&)> runCreditsScreen;
    std::function<void(GameKernel&)> runChainSelectScreen;
    std::function<void(GameKernel&)> runLogoEditorScreen;

    // Set-up of a new game.
    std::function<void(GameKernel&)> runStartBonusScreen;
    // Constructs, runs and destroys the rival selection; it stores the state.
    std::function<void(GameKernel&)> runRivalSelectScreen;
    // Builds the new game and stores 50, or 0 when the city cannot be built.
    std::function<bool(GameKernel&)> startNewGame;
    // The city map in placement mode until the player bought the first
    // store's site; false when no site was bought.
    std::function<bool(GameKernel&)> runSitePicker;
    // False when the screen could not open (no store or no store view).
    std::function<bool(GameKernel&, Store*)> runRenovationScreen;
    // (store, mode) → whether the player confirmed the layout.
    std::function<bool(GameKernel&, Store*, std::int32_t)> runLayoutEditor;
    // (goods id, -1 for none) → whether the order was applied.
    std::function<bool(GameKernel&, std::int32_t)> runPurchaseScreen;
    // → whether the player confirmed the staff.
    std::function<bool(GameKernel&)> runStaffingScreen;
    // Opens the player's newest store for business after the first staffing.
    std::function<void(GameKernel&)> startFirstStore;

    // Constructs, runs and destroys the running-game screen; it stores the state.
    std::function<void(GameKernel&)> runGameScreen;
};

// Every entry not built yet: each screen says so in a message box owned by
// the main window and stores the state named for it; the kernel steps only log.
SceneEntries makeUnbuiltSceneEntries();

// The kernel's own steps (intro, video playback, building a new game, a title
// frame before the title screen's notice) over the stand-ins above. The
// program (program/) fills in its screens on top of these.
SceneEntries makeKernelSceneEntries();
