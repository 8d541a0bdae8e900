#pragma once
// The shelf panel over the store view: the clicked shelf's slots (goods,
// units, capacity), "進退貨" for the purchase screen on the selected goods,
// "貨架編輯器" for the restock screen and "確定" to close. It runs the loop
// of the store view's opener, which darkened the view and redraws it after.
#include <array>
#include <cstdint>

#include "pictures/picsource.h"
#include "ui/buttons.h"
#include "ui/tree_list.h"

class GameKernel;
class Shelf;
class Store;

class ShelfSlotList : public TreeList
{
public:
    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    void onKeys(Panel* pPanel, Control* pControl, const std::uint8_t* pKeyState) override;
};

class ShelfEditorScreen : public Panel
{
public:
    explicit ShelfEditorScreen(GameKernel& kernel);
    ~ShelfEditorScreen();
    ShelfEditorScreen(const ShelfEditorScreen&) = delete;
    ShelfEditorScreen& operator=(const ShelfEditorScreen&) = delete;

    bool create(Shelf& shelf);
    // The panel's frames until "確定" (or the game's end).
    void run();
    // After the frame's dispatch: the purchase or restock screen asked for.
    void handleInput();
    void draw();
    // One row per slot of the shelf, the first selected.
    void fillList();
    // The goods of the anchor row; 0 without rows.
    std::int32_t anchorGoods() const;

    GameKernel& m_kernel;
    Shelf* m_pShelf = nullptr;
    // Pictures in the order of the ids, the group-39 pair last.
    std::array<Picture, 16> m_pictures;
    ShelfSlotList* m_pList = nullptr;
    std::uint8_t m_bDone = 0;
    std::uint8_t m_bPurchaseRequested = 0;
    std::uint8_t m_bRestockRequested = 0;
    std::int32_t m_nCursor = 0;
};

// The store view's shelf click: the panel made, run and freed.
void runShelfPanel(GameKernel& kernel, Store* pStore, Shelf* pShelf);
