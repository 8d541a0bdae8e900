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

void runStaffScreen(GameKernel& kernel, Store*, StaffMember*)
{
    notifyNotBuilt(kernel, "The staff management screen");
}


bool runDispatchScreen(GameKernel& kernel, Company&)
{
    notifyNotBuilt(kernel, "The dispatch screen");
    return false;
}

bool runHireScreen(GameKernel& kernel, Company&, Store*)
{
    notifyNotBuilt(kernel, "The hire-candidates screen");
    return false;
}
