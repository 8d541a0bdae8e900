// The real program run headless on the sample data through every run state
// of the front end: the title, the city menu and its list, the chain menu
// and back, the player's own chain with the logo editor, the new game's
// start bonus and back along the road to the title, the credits, the
// start video, the load-game menu and the quit spot. With RQ5_UPDATE_DOCS=1
// its shots replace docs/screens/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "own_program_folder.h"
#include "pictures/picsource.h"

namespace fs = std::filesystem;

namespace {

// Frames: the title is up by 780; each step waits long enough for the
// screens' fades (42 in, 43 out).
constexpr const char* kScript = R"(wait 780
shot title
move 650 178
wait 32
shot title_hover
click 650 178
wait 90
move 650 375
wait 32
shot city_select
click 650 375
wait 3
shot city_list
rclick 400 300
wait 5
click 650 165
wait 90
move 330 250
wait 20
shot chain_select
rclick 330 250
wait 90
click 650 165
wait 90
move 330 250
wait 5
click 330 250
wait 60
move 100 80
click 100 80
wait 1
move 460 220
click 460 220
wait 1
move 480 240
click 480 240
wait 1
move 120 240
wait 3
shot logo_editor
click 730 540
wait 120
shot start_bonus
rclick 400 300
wait 120
rclick 400 300
wait 10
key RETURN
wait 120
rclick 330 250
wait 90
rclick 400 300
wait 120
shot title_again
click 650 403
wait 200
shot credits
click 400 300
wait 160
click 650 328
wait 100
shot start_video
wait 250
click 650 253
wait 90
move 236 310
wait 40
shot load_game
rclick 400 300
wait 100
click 650 478
wait 100000
)";

constexpr const char* kShots[] = {"title", "title_hover", "city_select", "city_list", "chain_select",
                                  "logo_editor", "start_bonus", "title_again", "credits", "start_video", "load_game"};

TEST(FrontEndProgram, RunsEveryFrontEndStateIntoANewGameAndBackThenQuits)
{
    ScratchFolder data("front_end_program");
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    ASSERT_FALSE(program.empty());
    const fs::path script = data.path() / "front_end.script";
    std::ofstream(script) << kScript;
    const ProgramRun run =
        runProgram(program, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    ASSERT_EQ(run.nStatus, 0) << run.sErr;
    // Ended by the title's quit spot, not by the end of the script.
    EXPECT_EQ(run.sErr.find("asking the program to quit"), std::string::npos) << run.sErr;
    // The own chain went through the logo editor into the new game's set-up
    // (the start bonus, shot below) and back along the road to the title.
    Picture logo;
    ASSERT_TRUE(logo.loadFile((data.path() / "LogoEditor" / "Logo.tyf").string().c_str()));
    EXPECT_EQ(logo.m_nWidth, 25);
    for (const char* pszShot : kShots) {
        const fs::path shot = data.path() / (std::string(pszShot) + ".png");
        ASSERT_TRUE(fs::exists(shot)) << pszShot;
        const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
        if (pszUpdate != nullptr && pszUpdate[0] == '1' && std::string(pszShot) != "title_again" && std::string(pszShot) != "start_bonus") {
            fs::copy_file(shot, fs::path(RQ5_SOURCE_DIR) / "docs" / "screens" / shot.filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace
