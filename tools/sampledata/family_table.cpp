/*
 * Lists every sample data family with its build function, in the order main runs them. Main walks
 * the table by index, passing each builder the one SampleDataSet that all families fill, and stops
 * with exit code 1 at the first builder that returns false. The bank files are written only after
 * every family has succeeded, so a family placed later in the table sees what earlier ones added.
 */
#include "sample_families.h"

// Each builder has the signature a table entry's build pointer takes. Adding a family means
// declaring it here and giving it a line in the table below.
bool buildSettingsFamily(SampleDataSet& data);
bool buildCodecSamplesFamily(SampleDataSet& data);
bool buildSavedLayoutsFamily(SampleDataSet& data);
bool buildMediaFamily(SampleDataSet& data);
bool buildPicturesFamily(SampleDataSet& data);
bool buildSoundsFamily(SampleDataSet& data);
bool buildGoodsFamily(SampleDataSet& data);
bool buildKernelPicturesFamily(SampleDataSet& data);
bool buildUiFamily(SampleDataSet& data);
bool buildLayoutEditorFamily(SampleDataSet& data);
bool buildCityFamily(SampleDataSet& data);
bool buildStoreFixturesFamily(SampleDataSet& data);
bool buildLoadingScreenFamily(SampleDataSet& data);
bool buildPortraitsFamily(SampleDataSet& data);
bool buildRunningGameFamily(SampleDataSet& data);
bool buildFrontEndFamily(SampleDataSet& data);
bool buildRivalsFamily(SampleDataSet& data);
bool buildStoreViewFamily(SampleDataSet& data);
bool buildGameDialogsFamily(SampleDataSet& data);
bool buildManagementScreensFamily(SampleDataSet& data);
bool buildEventsFamily(SampleDataSet& data);
bool buildReportsFamily(SampleDataSet& data);
bool buildCustomersFamily(SampleDataSet& data);
bool buildNewGameFamily(SampleDataSet& data);
bool buildStaffScreensFamily(SampleDataSet& data);
bool buildShelfScreensFamily(SampleDataSet& data);

// One line per family, in the order they are built.
const SampleFamily kSampleFamilies[] = {
    {"settings", buildSettingsFamily},
    {"codec-samples", buildCodecSamplesFamily},
    {"saved-layouts", buildSavedLayoutsFamily},
    {"media", buildMediaFamily},
    {"pictures", buildPicturesFamily},
    {"sounds", buildSoundsFamily},
    {"goods", buildGoodsFamily},
    {"kernel-pictures", buildKernelPicturesFamily},
    {"ui", buildUiFamily},
    {"layout-editor", buildLayoutEditorFamily},
    {"city", buildCityFamily},
    {"store-fixtures", buildStoreFixturesFamily},
    {"loading-screen", buildLoadingScreenFamily},
    {"portraits", buildPortraitsFamily},
    {"running-game", buildRunningGameFamily},
    {"front-end", buildFrontEndFamily},
    {"rivals", buildRivalsFamily},
    {"store-view", buildStoreViewFamily},
    {"game-dialogs", buildGameDialogsFamily},
    {"management-screens", buildManagementScreensFamily},
    {"events", buildEventsFamily},
    {"reports", buildReportsFamily},
    {"customers", buildCustomersFamily},
    {"new-game", buildNewGameFamily},
    {"staff-screens", buildStaffScreensFamily},
    {"shelf-screens", buildShelfScreensFamily},
};

// Derived from the array's size, so it stays in step as lines are added: 26 entries give 26, and
// main loops over exactly that many.
const std::size_t kSampleFamilyCount = sizeof(kSampleFamilies) / sizeof(kSampleFamilies[0]);
