// The store picker dialog and the save-game slots are not in the program
// yet: each says so in a message box and answers as a player backing out.
#include "screens/game/toolbar_services.h"

#include "kernel/game_kernel.h"

namespace {

void notifyNotBuilt(GameKernel& kernel, const char* pszWhat)
{
    const std::string sText = std::string(pszWhat) + " is not built yet.";
    kernel.m_messageBox(kernel.m_hWnd, sText.c_str(), "RQ5", MB_OK);
}

} // namespace

std::int32_t runToolbarStorePicker(GameKernel& kernel, std::int32_t, std::int32_t)
{
    notifyNotBuilt(kernel, "The store picker");
    return -1;
}

SaveSlotChoice runToolbarSaveSlots(GameKernel& kernel, std::int32_t, std::int32_t, bool)
{
    notifyNotBuilt(kernel, "The save-game slots");
    return {};
}

bool saveGameToSlot(GameKernel& kernel, std::int32_t)
{
    notifyNotBuilt(kernel, "Saving a game");
    return false;
}

bool loadGameFromSlot(GameKernel& kernel, std::int32_t)
{
    notifyNotBuilt(kernel, "Loading a game");
    return false;
}
