// The real program run headless on the sample data by a script that plays a
// new game from the title into the running game (new_game.script), twice,
// once drawing only the frames the script reads and once drawing every
// frame: both runs must pass the script's expect lines and show the same
// frames, which are those of docs/screens/play_*.png (reference_shots.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reference_shots.h"
#include "own_program_folder.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

struct PlayedRun
{
    ProgramRun run;
    std::vector<std::string> shots; // the PNG bytes, by shot
};

PlayedRun playScript(ScratchFolder& data, const std::string& sScript, const std::vector<std::string>& names,
                     bool bDrawEveryFrame)
{
    PlayedRun played;
    const fs::path program = placeProgram(RQ5_PROGRAM, data.path());
    if (program.empty()) {
        ADD_FAILURE() << "the program could not be placed with the sample data";
        return played;
    }
    const fs::path script = data.path() / "new_game.script";
    std::ofstream(script) << sScript;
    played.run = runProgram(program, {}, data.path(),
                            {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string(),
                             std::string("RQ5_DRAW_EVERY_FRAME=") + (bDrawEveryFrame ? "1" : "0")});
    for (const std::string& sName : names) {
        played.shots.push_back(readFileText(data.path() / (sName + ".png")));
    }
    return played;
}

TEST(WholeGameProgram, ANewGameSetUpByHandReachesTheRunningGameAndRepeatsFrameForFrame)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT);
    ASSERT_FALSE(sScript.empty());
    const std::vector<std::string> names = shotNames(sScript);
    ASSERT_GE(names.size(), 10u);
    ScratchFolder first("whole_game_a");
    ScratchFolder second("whole_game_b");
    const PlayedRun a = playScript(first, sScript, names, false);
    const PlayedRun b = playScript(second, sScript, names, true);
    expectRunToTheScriptsEnd(a.run);
    expectRunToTheScriptsEnd(b.run);
    ASSERT_FALSE(HasFailure());
    expectSameShotsBothWays(names, a.shots, b.shots);
    // Taken anew, the references come from the run that draws every frame.
    checkShotsAgainstReferences(second.path(), names, "play_");
}

} // namespace
