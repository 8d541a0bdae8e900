// A box that takes the screen behind it as its backdrop, opened by the
// game's own events after a long wait nobody sees: the real program plays
// new_game.script, goes to the fastest speed and waits, unseen, until a
// random event's box is up; a shot of it must be the same bytes whether the
// run draws only the frames a shot reads or every frame. The box hides the
// money display, which the running game's own frames show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/png.h"
#include "own_program_folder.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

// The fastest speed, then long enough unseen for the first random events'
// boxes: the shot falls while one is up (the box stays a few hundred frames).
const char* const kWaitForABox = "\n# ---- fastest speed, then a long wait nobody sees\n"
                                 "key ADD\nwait 2\nkey ADD\nwait 2\nkey ADD\nwait 2\nkey ADD\nwait 2\nkey ADD\nwait 2\n"
                                 "key ADD\nwait 2\nkey ADD\nwait 2\nkey ADD\nwait 2\nkey ADD\nwait 2\nkey ADD\nwait 2\n"
                                 "wait 1000\nexpect screen game\nshot unseen_wait_box\n";

struct BoxRun
{
    ProgramRun run;
    std::string sBox;     // the shot with the box up (PNG bytes)
    PlatformRgbImage box;
    PlatformRgbImage game; // the running game before the wait
};

BoxRun playToTheBox(const ScratchFolder& data, const std::string& sScript, bool bDrawEveryFrame)
{
    BoxRun played;
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    if (program.empty()) {
        ADD_FAILURE() << "the program could not be placed with the sample data";
        return played;
    }
    const fs::path script = data.path() / "unseen_box.script";
    std::ofstream(script) << sScript;
    played.run = runProgram(program, {}, data.path(),
                            {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string(),
                             std::string("RQ5_DRAW_EVERY_FRAME=") + (bDrawEveryFrame ? "1" : "0")});
    played.sBox = readFileText(data.path() / "unseen_wait_box.png");
    platformReadPng((data.path() / "unseen_wait_box.png").c_str(), played.box);
    platformReadPng((data.path() / "play_running_game_first_frames.png").c_str(), played.game);
    return played;
}

// Whether the money display's corner shows a bright pixel (its digits).
bool moneyShown(const PlatformRgbImage& image)
{
    for (int y = 4; y < 50 && y < image.nHeight; ++y) {
        for (int x = 700; x < 796 && x < image.nWidth; ++x) {
            const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * image.nWidth + x) * 3)];
            if (std::max({p[0], p[1], p[2]}) >= 200) {
                return true;
            }
        }
    }
    return false;
}

TEST(WholeGameUnseenBox, AnEventBoxOpenedAfterALongUnseenWaitShowsTheSameBothWays)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT) + kWaitForABox;
    ScratchFolder seenOnly("whole_game_box_a");
    ScratchFolder everyFrame("whole_game_box_b");
    const BoxRun a = playToTheBox(seenOnly, sScript, false);
    const BoxRun b = playToTheBox(everyFrame, sScript, true);
    expectRunToTheScriptsEnd(a.run);
    expectRunToTheScriptsEnd(b.run);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(a.sBox.empty());
    EXPECT_TRUE(moneyShown(b.game)) << "the running game shows the money";
    EXPECT_FALSE(moneyShown(b.box)) << "no box is up at the shot: the wait no longer ends on one";
    EXPECT_TRUE(a.sBox == b.sBox)
        << "the box's backdrop differs between a run drawing every frame and one drawing the seen ones";
}

} // namespace
