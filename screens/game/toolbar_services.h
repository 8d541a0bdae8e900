#pragma once
// The dialogs the toolbar and the bottom panel open over the running game:
// the store picker and the save-game slots.
#include <cstdint>

class GameKernel;

// The store index chosen in the store picker; -1 for none. The picker opens
// with its top left at (x, y), or centred there, moved inside the screen.
std::int32_t runToolbarStorePicker(GameKernel& kernel, std::int32_t x, std::int32_t y, bool bCentred = false);

struct SaveSlotChoice
{
    // 0-4, or -1 when the player left the list.
    std::int32_t nSlot = -1;
    bool bExists = false;
    // Where the mouse stood when the slot was chosen: the question opens there.
    std::int32_t nMouseX = 0;
    std::int32_t nMouseY = 0;
};

// The five save slots as a list at (x, y).
SaveSlotChoice runToolbarSaveSlots(GameKernel& kernel, std::int32_t x, std::int32_t y, bool bSave);
// False when the game could not be written (the slot keeps its old save).
bool saveGameToSlot(GameKernel& kernel, std::int32_t nSlot);
// False when the slot could not be loaded (the game goes on unchanged).
bool loadGameFromSlot(GameKernel& kernel, std::int32_t nSlot);
