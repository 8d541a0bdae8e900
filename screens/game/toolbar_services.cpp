/*
 * Opens the modal dialogs the toolbar uses and wraps access to the save slots. The store picker
 * and the slot list each build a dialog, position it and run it to a result. saveGameToSlot and
 * loadGameFromSlot list the slots again, pick one by index and pass its path or info on to the
 * save writer or the kernel.
 */
#include "screens/game/toolbar_services.h"

#include <algorithm>
#include <string>
#include <vector>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/save_game.h"
#include "screens/game/game_ids.h"
#include "ui/choice_popup.h"
#include "ui/store_picker_dialog.h"

namespace {

SaveSlotInfo slotInfo(std::int32_t nSlot)
{
    std::vector<SaveSlotInfo> slots;
    listSaveSlots(slots);
    // An out-of-range slot yields a default SaveSlotInfo instead of indexing past the list.
    return nSlot >= 0 && static_cast<std::size_t>(nSlot) < slots.size() ? slots[static_cast<std::size_t>(nSlot)]
                                                                        : SaveSlotInfo{};
}

} // namespace

std::int32_t runToolbarStorePicker(GameKernel& kernel, std::int32_t x, std::int32_t y, PickerPlacement ePlacement)
{
    GameWorld* pWorld = kernel.m_pGameWorld;
    // With no world or player company this returns -1, the same as choosing nothing.
    if (pWorld == nullptr || pWorld->m_pPlayerCompany == nullptr) {
        return -1;
    }
    StorePickerDialog dialog(&kernel);
    const std::int32_t w = dialog.getWidth();
    const std::int32_t h = dialog.getHeight();
    if (ePlacement == PickerPlacement::CentredInsideScreen) {
        // Centring moves the point by half the dialog: a 200x100 dialog at (400, 300) moves to
        // (300, 250) before clamping.
        x -= w / 2;
        y -= h / 2;
    }
    if (ePlacement != PickerPlacement::AtPoint) {
        // The max with 0 keeps the clamp range valid when the dialog is larger than the screen,
        // which pins it to 0.
        x = std::clamp(x, 0, std::max(kernel.m_nScreenWidth - w, 0));
        y = std::clamp(y, 0, std::max(kernel.m_nScreenHeight - h, 0));
    }
    dialog.m_nX = x;
    dialog.m_nY = y;
    // Preselects the visible store, with a negative index treated as 0.
    return dialog.run(pWorld->m_pPlayerCompany, std::max(pWorld->m_nVisibleStoreIndex, 0));
}

SaveSlotChoice runToolbarSaveSlots(GameKernel& kernel, std::int32_t x, std::int32_t y, bool)
{
    std::vector<SaveSlotInfo> slots;
    listSaveSlots(slots);
    // Padding to CHOICE_COUNT gives every row an entry even when fewer slots are listed.
    slots.resize(CHOICE_COUNT);
    std::string items[CHOICE_COUNT];
    const char* pszItems[CHOICE_COUNT] = {};
    for (std::int32_t i = 0; i < CHOICE_COUNT; ++i) {
        std::string sName;
        kernel.loadString(GAME_BANK_GROUP, TEXT_FIRST_SLOT_NAME + i, sName);
        const SaveSlotInfo& slot = slots[static_cast<std::size_t>(i)];
        items[i] = sName + "   " + slot.sDateText + " " + slot.sTimeText;
        pszItems[i] = items[i].c_str();
    }
    SaveSlotChoice choice;
    {
        ChoicePopup popup;
        popup.m_nX = x;
        popup.m_nY = y;
        if (popup.create(&kernel, pszItems)) {
            choice.nSlot = popup.run();
        }
    }
    // Any result outside the range, including when create fails, becomes -1.
    if (choice.nSlot < 0 || choice.nSlot >= CHOICE_COUNT) {
        choice.nSlot = -1;
        return choice;
    }
    choice.bExists = slots[static_cast<std::size_t>(choice.nSlot)].bExists != 0;
    kernel.m_pInput->Update();
    const std::uint32_t nPosition = kernel.m_pInput->GetMousePosition();
    // The low 16 bits hold x and the high 16 bits hold y, each read as signed.
    choice.nMouseX = static_cast<std::int16_t>(nPosition & 0xFFFF);
    choice.nMouseY = static_cast<std::int16_t>(nPosition >> 16);
    return choice;
}

bool saveGameToSlot(GameKernel& kernel, std::int32_t nSlot)
{
    const SaveSlotInfo slot = slotInfo(nSlot);
    // Without a path or a world, nothing is written.
    if (slot.sPath.empty() || kernel.m_pGameWorld == nullptr) {
        return false;
    }
    return writeSaveGameFile(*kernel.m_pGameWorld, slot.sPath.c_str());
}

bool loadGameFromSlot(GameKernel& kernel, std::int32_t nSlot)
{
    const SaveSlotInfo slot = slotInfo(nSlot);
    // A slot that doesn't exist returns false without calling loadGame.
    return slot.bExists != 0 && kernel.loadGame(slot);
}
