// Stand-ins for the management screens not built yet: each says so in a
// message box and answers as a player backing out would. A screen's own file
// replaces its stand-in here.
#include "screens/management_screens.h"

#include <string>

#include "kernel/game_kernel.h"
#include "kernel/run_states.h"

namespace {

void notifyNotBuilt(GameKernel& kernel, const char* pszScreen)
{
    const std::string sText = std::string(pszScreen) + " is not built yet.";
    kernel.m_messageBox(kernel.m_hWnd, sText.c_str(), "RQ5", MB_OK);
}

} // namespace


void runRestockScreen(GameKernel& kernel, Shelf&)
{
    notifyNotBuilt(kernel, "The restock screen");
}
