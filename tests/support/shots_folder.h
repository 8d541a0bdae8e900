#pragma once
// Shots a test keeps for a person to look at go into the test program's own
// build folder (build/tests/<folder>, where ctest runs its tests), whatever
// folder the program was started from: run by hand from the checkout or
// from build/bin, the player's folder, it leaves nothing there.
// RQ5_SHOTS_DIR is the build folder of the target being compiled
// (tests/CMakeLists.txt): use it in a program's own sources, never in a
// library shared by programs of other folders (the widget tests' support
// builds its part into each program, tests/ui/ui_shots_folder.cpp).
#include <filesystem>
#include <string>

#ifndef RQ5_SHOTS_DIR
#error "RQ5_SHOTS_DIR is set for the targets under tests/ only"
#endif

// NAME.png in the test program's build folder. Internal to each file, as
// the folder is each target's own.
static inline std::filesystem::path shotPath(const std::string& sName)
{
    return std::filesystem::path(RQ5_SHOTS_DIR) / (sName + ".png");
}
