// The real program in a window on SDL's dummy drivers (no display needed)
// with the real clock, playing a script from a folder of its own; shared by
// the window tests of the whole game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "own_program_folder.h"

// sHeadlessFirst, when given, is played headless in the same folder before
// the window opens: what it leaves there (a save, the settings) is the
// window run's to start from, made in the time of a headless run. When it
// fails, its run is returned and no window is opened.
inline ProgramRun playScriptInAWindow(const std::string& sTag, const std::string& sScript,
                                      const std::string& sHeadlessFirst = {})
{
    ScratchFolder data(sTag);
    const std::filesystem::path program = placeProgram(RQ5_PROGRAM, data.path());
    if (program.empty()) {
        ADD_FAILURE() << "the program could not be placed with the sample data";
        return {};
    }
    if (!sHeadlessFirst.empty()) {
        const std::filesystem::path first = data.path() / (sTag + "_headless.script");
        std::ofstream(first) << sHeadlessFirst;
        ProgramRun run = runProgram(program, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + first.string()});
        if (run.nStatus != 0) {
            return run;
        }
    }
    const std::filesystem::path script = data.path() / (sTag + ".script");
    std::ofstream(script) << sScript;
    // SDL's dummy audio driver keeps a few blocks of its own to the end; the
    // sanitizer build must not count them against the program.
    const std::filesystem::path sdlLeaks = data.path() / "sdl_leaks.supp";
    std::ofstream(sdlLeaks) << "leak:libSDL2\n";
    return runProgram(program, {}, data.path(),
                      {"RQ5_HEADLESS=0", "RQ5_WINDOWED=1", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                       "LSAN_OPTIONS=suppressions=" + sdlLeaks.string(), "RQ5_SCRIPT=" + script.string()});
}
