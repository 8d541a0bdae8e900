#pragma once
// The layout editor's panels: the tool panel (buttons, tool preview, facing
// arrow), the fixture palette (a tree of everything that can be placed), and
// the delete panel. Each button sets one flag the editor reads.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pictures/picsource.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/tree_list.h"

class FixtureTable;
class GameKernel;

// Data-bank pictures (group 0) of the panels.
namespace layout_pictures {
constexpr std::int32_t TOOL_BACKGROUND = 1859;
constexpr std::int32_t TOOL_DRAG_BAR = 1897;
constexpr std::int32_t TOOL_PLAIN = 1896;
constexpr std::int32_t TOOL_FRAME = 1858;
constexpr std::int32_t ARROW_NO_FACING = 1898;
constexpr std::int32_t ARROWS[4] = {1862, 1861, 1864, 1863};
constexpr std::int32_t WALL_PREVIEWS[3] = {2070, 2071, 2069};
constexpr std::int32_t TREE_COLLAPSED = 1884;
constexpr std::int32_t TREE_EXPANDED = 1885;
constexpr std::int32_t TREE_SELECTION = 1894;
constexpr std::int32_t THUMB = 1888;
constexpr std::int32_t THUMB_PRESSED = 1889;
constexpr std::int32_t ARROW_FORWARD = 1890;
constexpr std::int32_t ARROW_BACK = 1892;
constexpr std::int32_t DELETE_BUTTON = 1878;
constexpr std::int32_t DELETE_BUTTON_PRESSED = 1877;
} // namespace layout_pictures

// What a palette value stands for: with N fixtures and G floor pictures,
// 0..N-1 fixtures, N..N+2 the wall tools, N+3..N+2+G the floor types.
enum class LayoutTool
{
    Fixture,
    Wall,
    Floor,
    None,
};
LayoutTool classifyPaletteValue(std::uint32_t nValue, std::uint32_t nFixtures, std::uint32_t nGrounds,
                                std::uint32_t& nArgument);

// A button whose click sets one flag.
class FlagButton : public Button
{
public:
    explicit FlagButton(std::uint8_t* pFlag) : m_pFlag(pFlag) {}
    void onClick(Panel*, Control*) override { *m_pFlag = 1; }

private:
    std::uint8_t* m_pFlag;
};

// The palette's list: a press or a key counts as an item click; the arrow
// keys step through the rows.
class PaletteList : public TreeList
{
public:
    explicit PaletteList(std::uint8_t* pClicked) : m_pClicked(pClicked) {}
    void onMouseDown(Panel* pPanel, Control* pControl) override
    {
        TreeList::onMouseDown(pPanel, pControl);
        *m_pClicked = 1;
    }
    void onKeys(Panel* pPanel, Control* pControl, const std::uint8_t* pKeyState) override;

private:
    std::uint8_t* m_pClicked;
};

// Where the tool preview finds its pictures: the store view's fixture and
// floor pictures (null when there is none).
struct LayoutPreviewSource
{
    std::function<Picture*(std::uint32_t nFixture, std::uint32_t nFacing)> fixturePicture;
    std::function<Picture*(std::uint32_t nFloor)> floorPicture;
    std::uint32_t nFloorCount = 0;
};

class LayoutEditorTools
{
public:
    LayoutEditorTools() = default;
    LayoutEditorTools(const LayoutEditorTools&) = delete;
    LayoutEditorTools& operator=(const LayoutEditorTools&) = delete;

    // Loads the pictures, makes the three panels and fills the palette.
    bool build(GameKernel& kernel, const FixtureTable* pTable, LayoutPreviewSource source);
    // Each takes this frame's mouse; the buttons come from the kernel's input.
    void dispatchToolPanel(std::int32_t x, std::int32_t y);
    void dispatchPalette(std::int32_t x, std::int32_t y);
    void dispatchDeletePanel(std::int32_t x, std::int32_t y);
    // Facing, arrow and preview of the selected value; then the controls.
    void updateAndDrawToolPanel();
    void drawPalette();
    void drawDeletePanel();

    std::uint32_t getFixtureCount() const { return m_nFixtures; }
    LayoutTool getSelectedTool(std::uint32_t& nArgument) const;

    Panel m_toolPanel;
    Panel m_palettePanel;
    Panel m_deletePanel;
    GameKernel* m_pKernel = nullptr;
    std::int16_t m_nPreviewOffsetX = 0;
    std::int16_t m_nPreviewOffsetY = 0;
    PaletteList* m_pList = nullptr;
    std::uint8_t m_bPaletteOpen = 0;
    std::uint32_t m_nSelectedValue = 0;
    std::uint8_t m_nFacing = 1;

    // The tool panel's flags; OK, Cancel and Clear stay until the editor handles them.
    std::uint8_t m_bOk = 0;
    std::uint8_t m_bCancel = 0;
    std::uint8_t m_bClear = 0;
    std::uint8_t m_bLoad = 0;
    std::uint8_t m_bSave = 0;
    std::uint8_t m_bRotate = 0;
    std::uint8_t m_bOpenPalette = 0;
    std::uint32_t m_nFacingIndex = 0;
    // The palette's flags.
    std::uint8_t m_bClosePalette = 0;
    std::uint8_t m_bItemClicked = 0;
    std::uint8_t m_bItemSelected = 0;
    // The delete panel's flags.
    std::uint8_t m_bDeletePressed = 0;
    std::uint8_t m_bDeleteReleased = 0;

    Control* m_pPreview = nullptr;
    Control* m_pArrow = nullptr;

private:
    Picture* picture(std::int32_t nId);
    void addFlagButton(Panel& panel, std::int32_t nId, std::int32_t nNormal, std::int32_t nPressed,
                       std::uint8_t* pFlag, const char* pszCaption);
    void fillPalette();
    void repeatScrollArrows();

    const FixtureTable* m_pTable = nullptr;
    LayoutPreviewSource m_source;
    std::uint32_t m_nFixtures = 0;
    // Pictures by id, owned here for the editor's run.
    std::vector<std::pair<std::int32_t, std::unique_ptr<Picture>>> m_pictures;
    ScrollUpButton* m_pBackArrow = nullptr;
    ScrollDownButton* m_pForwardArrow = nullptr;
    ScrollThumb* m_pThumb = nullptr;
    std::uint8_t m_bRepeat = 0;
    std::uint32_t m_nRepeatFrames = 0; // frames drawn since the arrow went down
    std::uint8_t m_bDeleteWasPressed = 0;
};
