#pragma once
// The layout editor: the modal screen on which the player furnishes a store
// over its isometric view with the tool panel, the palette, the move tool and
// the saved designs. Everything it changes lands in the store's fixtures and
// floor plan and in the company's cash and debt; Cancel puts all of it back.
#include <cstdint>
#include <memory>

#include "pictures/picsource.h"
#include "simulation/layout_editing.h"
#include "simulation/store_layout.h"
#include "views/store/layout_design_panels.h"
#include "views/store/layout_editor_panels.h"
#include "views/store/layout_previews.h"

class GameKernel;
class SavedLayouts;
class Store;

enum class LayoutEditorSubState
{
    None,
    Saving,
    Loading,
};

class LayoutEditor
{
public:
    // bCancellable 0: Cancel confirms as OK does.
    LayoutEditor(GameKernel& kernel, Store& store, std::int32_t nCancellable);
    ~LayoutEditor();
    LayoutEditor(const LayoutEditor&) = delete;
    LayoutEditor& operator=(const LayoutEditor&) = delete;

    // The designs Save and Load use, given before open(); without them the
    // editor opens the kernel's saved-layout bank.
    void useDesigns(std::unique_ptr<SavedLayouts> pDesigns);
    // The opening steps: floor plan, pictures, panels, the backup.
    bool open();
    // One frame's work after the input was polled, and its drawing.
    void runFrame();
    void drawPanels();
    std::int32_t cursorShape() const;
    bool hasLeft() const { return m_bLeft; }
    // The leaving steps; the result (confirmed or not).
    bool close();

    // Clears the view canvas, draws the store's fixed layer and caches it.
    void redrawStore();

    LayoutEditorTools m_tools;
    SaveLayoutPanel m_savePanel;
    LoadLayoutPanel m_loadPanel;
    FixtureCarry m_carry;
    LayoutPreviews m_previews;

private:
    void readMouse();
    void handleButtons(bool& bFrameDone);
    void confirm();
    void restore();
    void clear();
    void runTool(LayoutCell cell);
    void runSubState();
    bool ask(const char* pszText, bool bCancelable);
    void playClip(std::int32_t nClip);

    GameKernel& m_kernel;
    Store& m_store;
    std::int32_t m_nCancellable;
    std::unique_ptr<SavedLayouts> m_pDesigns;
    LayoutOpening m_opening;
    Picture m_frame;
    std::int32_t m_nMouseX = 0;
    std::int32_t m_nMouseY = 0;
    bool m_bLeftHeld = false;
    bool m_bClick = false;
    bool m_bRightHeld = false;
    bool m_bToolActive = true;
    bool m_bAfterMove = false;
    LayoutEditorSubState m_eSubState = LayoutEditorSubState::None;
    bool m_bResult = false;
    bool m_bLeft = false;
    std::uint8_t m_bMoneyWasVisible = 0;
};

// The scene entry: true when the player confirmed the layout.
bool runLayoutEditor(GameKernel& kernel, Store* pStore, std::int32_t nCancellable);
