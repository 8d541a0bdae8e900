#include "program/program_scene_entries.h"

#include "screens/front_end/chain_select_screen.h"
#include "screens/front_end/city_select_screen.h"
#include "screens/front_end/credits_screen.h"
#include "screens/front_end/load_game_screen.h"
#include "screens/front_end/logo_editor_screen.h"
#include "screens/front_end/title_screen.h"
#include "screens/management_screens.h"

SceneEntries makeProgramSceneEntries()
{
    SceneEntries entries = makeKernelSceneEntries();
    entries.runTitleScreen = [](GameKernel& kernel) { runTitleScreen(kernel); };
    entries.runCitySelectScreen = [](GameKernel& kernel) { runCitySelectScreen(kernel); };
    entries.runChainSelectScreen = [](GameKernel& kernel) { runChainSelectScreen(kernel); };
    entries.runCreditsScreen = [](GameKernel& kernel) { runCreditsScreen(kernel); };
    entries.runLogoEditorScreen = [](GameKernel& kernel) { runLogoEditorScreen(kernel); };
    entries.runLoadGameScreen = [](GameKernel& kernel) { runLoadGameScreen(kernel); };
    entries.runPurchaseScreen = runPurchaseScreen;
    entries.runStaffingScreen = runStaffingScreen;
    entries.runStartBonusScreen = runStartBonusScreen;
    entries.runRivalSelectScreen = runRivalSelectScreen;
    return entries;
}
