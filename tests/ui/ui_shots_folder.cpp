// Built into each program that links the widget tests' support (its
// interface sources), not into the library: the shots go to that program's
// own build folder.
#include "shots_folder.h"
#include "ui_kernel.h"

std::filesystem::path uiShotPath(const std::string& sName)
{
    return shotPath(sName);
}
