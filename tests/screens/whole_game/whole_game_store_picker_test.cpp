// The real program run headless with two stores and none shown (the city
// map): the toolbar's renovation, layout and close-store buttons open the
// store picker with its corner on the button's, so a click anywhere on the
// button, its middle or its right edge, must land on the picker and keep it
// up (it closes as soon as the mouse is off it). A click on its first row
// goes on to the first store's question or layout editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "own_program_folder.h"
#include "platform/png.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

// The sample toolbar, folded out: 104 x 48 buttons, the second column from
// x 114, one row every 48 pixels.
constexpr int kButtonWidth = 104;
constexpr int kButtonHeight = 48;
// The picker's first row, from its corner: the list at (10, 18), 20-pixel rows.
constexpr int kFirstRowX = 10 + 13;
constexpr int kFirstRowY = 18 + 10;
constexpr int kScreenHeight = 600;
constexpr int kPickerHeight = 400;

struct PickerCase
{
    const char* pszName;
    int nButtonX; // the button's corner
    int nButtonY;
    int nClickX; // where on the button
    bool bMovedUp; // the close-store picker is moved inside the screen
    // What the first row goes on to, and how the script leaves it.
    const char* pszGoesOn;
};

const std::string kQuestionUp = "expect question 1\nkey ESCAPE\nwait 30\nexpect question 0\n";
// The layout editor keeps the first store closed while it is up; its OK
// opens the store again and shows it, and Escape goes back to the map.
const std::string kLayoutEditorUp = "expect open 1 0\nexpect open 2 1\nmove 38 170\nwait 1\nclick 38 170\nwait 60\n"
                                    "expect open 1 1\nkey ESCAPE\nwait 30\n";
const std::string kCloseQuestionUp = kQuestionUp + "expect stores 2\n";

const PickerCase kCases[] = {
    {"renovation_middle", 0, 96, kButtonWidth / 2, false, kQuestionUp.c_str()},
    {"renovation_right", 0, 96, kButtonWidth - 4, false, kQuestionUp.c_str()},
    {"layout_middle", 0, 144, kButtonWidth / 2, false, kLayoutEditorUp.c_str()},
    {"layout_right", 0, 144, kButtonWidth - 4, false, kLayoutEditorUp.c_str()},
    {"close_middle", 114, 288, kButtonWidth / 2, true, kCloseQuestionUp.c_str()},
    {"close_right", 114, 288, kButtonWidth - 4, true, kCloseQuestionUp.c_str()},
};

std::string clickAt(int x, int y)
{
    const std::string sAt = std::to_string(x) + " " + std::to_string(y);
    return "move " + sAt + "\nwait 1\nclick " + sAt + "\n";
}

// Each case from the city map: a shot, the button clicked, a shot with the
// picker up (no question yet), its first row clicked, and what follows.
std::string pickerCases()
{
    std::string sScript = "\n# ---- The city map, no store shown\nkey ESCAPE\nwait 30\nexpect screen game\n";
    for (const PickerCase& c : kCases) {
        const int nPickerY = c.bMovedUp ? kScreenHeight - kPickerHeight : c.nButtonY;
        sScript += std::string("# ") + c.pszName + "\nmove 400 300\nwait 5\nshot " + c.pszName + "_before\n";
        sScript += clickAt(c.nButtonX + c.nClickX, c.nButtonY + kButtonHeight / 2);
        sScript += "wait 5\nshot " + std::string(c.pszName) + "_picker\nexpect question 0\n";
        sScript += clickAt(c.nButtonX + kFirstRowX, nPickerY + kFirstRowY);
        sScript += std::string("wait 30\n") + c.pszGoesOn + "expect screen game\n";
    }
    return sScript;
}

// Play2.script up to its month at the fastest speed: the toolbar out, voice
// and events off, the second store bought and set up.
std::string twoStores()
{
    const std::string sPlay2 = readFileText(RQ5_PLAY2_SCRIPT);
    const std::size_t nMonth = sPlay2.find("# ---- The fastest speed");
    return nMonth == std::string::npos ? std::string() : sPlay2.substr(0, nMonth);
}

// The mean brightness of the city map right of the toolbar and the picker.
double mapBrightness(const PlatformRgbImage& image)
{
    double dSum = 0;
    int nCount = 0;
    for (int y = 60; y < 480; y += 2) {
        for (int x = 300; x < 780; x += 2) {
            const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * image.nWidth + x) * 3)];
            dSum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            ++nCount;
        }
    }
    return dSum / nCount;
}

TEST(WholeGameStorePicker, AClickAnywhereOnAButtonThatOpensThePickerLandsOnIt)
{
    const std::string sNewGame = readFileText(RQ5_NEW_GAME_SCRIPT);
    const std::string sTwoStores = twoStores();
    ASSERT_FALSE(sNewGame.empty());
    ASSERT_FALSE(sTwoStores.empty()) << "play2.script has no month at the fastest speed to stop before";
    ScratchFolder data("whole_game_store_picker");
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    ASSERT_FALSE(program.empty()) << "the program could not be placed with the sample data";
    const fs::path script = data.path() / "picker.script";
    std::ofstream(script) << sNewGame << "\n" << sTwoStores << pickerCases() << "expect stores 2\n";
    const ProgramRun run = runProgram(program, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    expectRunToTheScriptsEnd(run);
    // The picker darkens the screen behind it while it is up.
    for (const PickerCase& c : kCases) {
        PlatformRgbImage before;
        PlatformRgbImage picker;
        const std::string sName = c.pszName;
        if (!platformReadPng((data.path() / (sName + "_before.png")).c_str(), before) ||
            !platformReadPng((data.path() / (sName + "_picker.png")).c_str(), picker)) {
            ADD_FAILURE() << sName << ": no shot (the run ended before this case)";
            continue;
        }
        EXPECT_LT(mapBrightness(picker), 0.75 * mapBrightness(before)) << sName << ": the picker is not up";
    }
}

} // namespace
