#include "program/program_scene_entries.h"

#include "screens/game/running_game_screen.h"
#include "screens/management_screens.h"
#include "views/city/city_map_view.h"

SceneEntries makeProgramSceneEntries()
{
    SceneEntries entries = makeKernelSceneEntries();
    entries.runPurchaseScreen = runPurchaseScreen;
    entries.runStaffingScreen = runStaffingScreen;
    entries.runStartBonusScreen = runStartBonusScreen;
    entries.runRivalSelectScreen = runRivalSelectScreen;
    entries.runGameScreen = runGameScreen;
    entries.makeCityPictures = makeCityPictures;
    entries.runSitePicker = runFirstSitePicker;
    return entries;
}
