#pragma once
// The dialogs the toolbar and the bottom panel open over the running game:
// the store picker and the save-game slots.
#include <cstdint>

class GameKernel;

// Where the store picker opens: its top left at the point as it is, its top
// left there moved inside the screen, or centred there and moved inside.
enum class PickerPlacement
{
    AtPoint,
    InsideScreen,
    CentredInsideScreen,
};

// The store index chosen in the store picker; -1 for none.
std::int32_t runToolbarStorePicker(GameKernel& kernel, std::int32_t x, std::int32_t y, PickerPlacement ePlacement);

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
