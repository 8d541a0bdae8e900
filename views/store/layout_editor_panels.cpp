// The layout editor's tool panel, fixture palette and delete panel.
#include "views/store/layout_editor_panels.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "simulation/store_fixtures.h"

namespace {

// The fixture preview puts a fixture's anchor here, within the tool panel.
constexpr std::int32_t PREVIEW_ANCHOR_X = 114;
// The anchor's height within the tool panel; updateAndDrawToolPanel subtracts the fixture's draw
// offset from both anchor coordinates so that the anchor lands here whatever the picture's size.
constexpr std::int32_t PREVIEW_ANCHOR_Y = 118;
// Pixels between the lowest row of a button's picture and its caption.
constexpr std::int32_t CAPTION_GAP = 2;
// The palette's tree list sits at this offset within the palette panel, with the width and visible
// height that follow.
constexpr std::int32_t LIST_X = 204;
constexpr std::int32_t LIST_Y = 24;
constexpr std::int32_t LIST_WIDTH = 485;
constexpr std::int32_t LIST_HEIGHT = 142;
// The thumb's travel along its track: 142 - 16 - 16 - 24 = 86 pixels.
constexpr std::int16_t THUMB_TRACK = LIST_HEIGHT - 16 - 16 - 24;
// The number of floor rows fillPalette offers, whatever the preview source's floor count is.
constexpr std::uint32_t FLOOR_ITEMS = 10;
// A held scroll arrow steps one row a frame from this frame on (the window
// shows its frames at the display's rate).
constexpr std::uint32_t REPEAT_FROM_FRAME = 6;
constexpr std::uint32_t CAPTION_DELAY = 100;

} // namespace

// A value below nFixtures is a fixture; the next three are wall tools; the next nGrounds are
// floors. With nFixtures 5 and nGrounds 10, value 7 gives Wall with argument 2, value 8 gives
// Floor with argument 0, and value 18 gives None.
LayoutTool classifyPaletteValue(std::uint32_t nValue, std::uint32_t nFixtures, std::uint32_t nGrounds,
                                std::uint32_t& nArgument)
{
    // The argument is 0 for None, so a caller never reads a stale value.
    nArgument = 0;
    if (nValue < nFixtures) {
        nArgument = nValue;
        return LayoutTool::Fixture;
    }
    if (nValue < nFixtures + 3) {
        nArgument = nValue - nFixtures;
        return LayoutTool::Wall;
    }
    if (nValue < nFixtures + 3 + nGrounds) {
        nArgument = nValue - (nFixtures + 3);
        return LayoutTool::Floor;
    }
    return LayoutTool::None;
}

// The cache is searched linearly by id. Each Picture lives behind its own unique_ptr, so a
// returned pointer stays valid when the vector grows, for as long as this object lives.
Picture* LayoutEditorTools::picture(std::int32_t nId)
{
    for (auto& [nHave, pPicture] : m_pictures)
        if (nHave == nId)
            return pPicture.get();
    auto pPicture = std::make_unique<Picture>();
    // A picture that cannot be read stays empty: the control is simply not seen.
    m_pKernel->loadPicture(0, nId, pPicture.get());
    m_pictures.emplace_back(nId, std::move(pPicture));
    return m_pictures.back().second.get();
}

// Makes a button that sets *pFlag when clicked. Its normal and pressed pictures come through the
// cache.
void LayoutEditorTools::addFlagButton(Panel& panel, std::int32_t nId, std::int32_t nNormal, std::int32_t nPressed,
                                      std::uint8_t* pFlag, const char* pszCaption)
{
    auto* pButton = new FlagButton(pFlag);
    pButton->m_pPressedPicture = picture(nPressed);
    Picture* pNormal = picture(nNormal);
    if (pszCaption != nullptr) {
        // Just below the button: over neither its own label nor the panel's corner.
        std::int32_t nLeft = -1;
        std::int32_t nBottom = 0;
        // Finds the leftmost span start and one past the lowest row. Spans starting at x 3 with
        // the last row at y 19 put the caption at (3, 22).
        pNormal->forEachSpan([&](std::int32_t x, std::int32_t y, std::int32_t, const std::uint8_t*) {
            nLeft = nLeft < 0 ? x : std::min(nLeft, x);
            nBottom = std::max(nBottom, y + 1);
        });
        // An empty picture leaves nLeft at -1 and nBottom at 0, so the caption falls back to (0,
        // 2).
        pButton->setCaption(big5Text(pszCaption), CAPTION_DELAY, static_cast<std::int16_t>(std::max(nLeft, 0)),
                            static_cast<std::int16_t>(nBottom + CAPTION_GAP));
    }
    placeControl(panel, pButton, nId, 0, 0, pNormal);
}

void PaletteList::onKeys(Panel* pPanel, Control*, const std::uint8_t* pKeyState)
{
    constexpr std::size_t KEY_COUNT = 256;
    // Bit 0x80 is the key-down bit of a DirectInput keyboard state. Any held key, not only an
    // arrow, counts as an item click.
    if (pKeyState == nullptr || std::none_of(pKeyState, pKeyState + KEY_COUNT, [](std::uint8_t n) { return (n & 0x80) != 0; }))
        return;
    *m_pClicked = 1;
    stepSelectionByArrows(pPanel, pKeyState);
}

bool LayoutEditorTools::build(GameKernel& kernel, const FixtureTable* pTable, LayoutPreviewSource source)
{
    using namespace layout_pictures;
    // Set first because every picture() call below reads the kernel.
    m_pKernel = &kernel;
    m_pTable = pTable;
    m_source = std::move(source);
    m_nFixtures = pTable != nullptr ? pTable->m_nShelfCount : 0;

    // Control ids: -1 background, 0 to 10 the tool panel, 11 to 16 the palette, 17 the delete
    // button.
    placeControl(m_toolPanel, new Control, -1, 0, 0, picture(TOOL_BACKGROUND));
    placeControl(m_toolPanel, new DragBar, 1, 0, 0, picture(TOOL_DRAG_BAR));
    placeControl(m_toolPanel, new Control, 3, 0, 0, picture(TOOL_PLAIN));
    m_pArrow = new Control;
    placeControl(m_toolPanel, m_pArrow, 0, 0, 0, picture(ARROWS[0]));
    m_pPreview = new Control;
    placeControl(m_toolPanel, m_pPreview, 2, 0, 0, nullptr);
    addFlagButton(m_toolPanel, 4, 1886, 1887, &m_bOk, "確定");
    addFlagButton(m_toolPanel, 5, 1873, 1874, &m_bCancel, "取消");
    addFlagButton(m_toolPanel, 6, 1871, 1872, &m_bClear, "清除");
    addFlagButton(m_toolPanel, 7, 1875, 1876, &m_bLoad, "載入");
    addFlagButton(m_toolPanel, 8, 1879, 1880, &m_bSave, "儲存");
    addFlagButton(m_toolPanel, 9, 1869, 1870, &m_bRotate, "旋轉方向");
    addFlagButton(m_toolPanel, 10, 1867, 1868, &m_bOpenPalette, "捲軸外張");
    // Preloaded so that updateAndDrawToolPanel's lookups for wall previews, the frame and the
    // facing arrows hit the cache.
    for (std::int32_t nWall : WALL_PREVIEWS)
        picture(nWall);
    picture(TOOL_FRAME);
    picture(ARROW_NO_FACING);
    for (std::int32_t nArrow : ARROWS)
        picture(nArrow);

    placeControl(m_palettePanel, new Control, 11, 0, 0, nullptr);
    // Stays null when the kernel has no input, and onKeys then ignores keys.
    m_palettePanel.m_pKeyState = kernel.m_pInput != nullptr ? kernel.m_pInput->GetKeyboardState() : nullptr;
    addFlagButton(m_palettePanel, 12, 1865, 1866, &m_bClosePalette, "捲軸內縮");
    m_pList = new PaletteList(&m_bItemClicked);
    m_pList->m_pFont = kernel.m_pFont;
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    m_pList->m_model.m_bTreeMode = 1;
    m_pList->m_model.m_pCollapsedPicture = picture(TREE_COLLAPSED);
    m_pList->m_model.m_pExpandedPicture = picture(TREE_EXPANDED);
    m_pList->m_model.m_pSelectionPicture = picture(TREE_SELECTION);
    const std::int32_t nWidths[] = {40, 40};
    m_pList->m_model.setColumns(2, nWidths);
    m_pList->setBackgroundColor(173, 216, 233);
    placeControl(m_palettePanel, m_pList, 13, LIST_X, LIST_Y, nullptr);
    m_pThumb = new ScrollThumb;
    m_pThumb->m_pPressedPicture = picture(THUMB_PRESSED);
    m_pThumb->m_nTrackLength = THUMB_TRACK;
    placeControl(m_palettePanel, m_pThumb, 14, 0, 0, picture(THUMB));
    // The thumb and the list point at each other; both scroll arrows step the list through the
    // thumb.
    m_pThumb->m_pList = m_pList;
    m_pList->m_pThumb = m_pThumb;
    m_pForwardArrow = new ScrollDownButton;
    m_pForwardArrow->m_pTarget = m_pThumb;
    placeControl(m_palettePanel, m_pForwardArrow, 15, 0, 0, picture(ARROW_FORWARD));
    m_pBackArrow = new ScrollUpButton;
    m_pBackArrow->m_pTarget = m_pThumb;
    placeControl(m_palettePanel, m_pBackArrow, 16, 0, 0, picture(ARROW_BACK));
    fillPalette();

    auto* pDelete = new FlagButton(&m_bDeleteReleased);
    pDelete->m_pPressedPicture = picture(DELETE_BUTTON_PRESSED);
    placeControl(m_deletePanel, pDelete, 17, 0, 0, picture(DELETE_BUTTON));

    // The first fixture's offsets at the first facing. Until a fixture has been previewed, the
    // floor preview uses these.
    if (pTable != nullptr && pTable->m_nShelfCount > 0) {
        m_nPreviewOffsetX = pTable->m_apDrawOffsetX[0][0];
        m_nPreviewOffsetY = pTable->m_apDrawOffsetY[0][0];
    }
    return true;
}

void LayoutEditorTools::fillPalette()
{
    TreeListModel& model = m_pList->m_model;
    // Group rows carry value 0. Fixture rows carry their table index, wall rows N to N+2 and floor
    // rows N+3 to N+12.
    TreeListItem* pShelves = model.addItem(nullptr, big5Text("貨架"), 0);
    for (std::uint32_t i = 0; i < m_nFixtures; ++i) {
        char szName[TREE_CELL_MAX];
        // The name is cut to fit TREE_CELL_MAX, including the terminator.
        std::snprintf(szName, sizeof szName, "%s", m_pTable->m_ppNames[i].c_str());
        model.addItem(pShelves, szName, i);
    }
    TreeListItem* pWalls = model.addItem(nullptr, big5Text("牆"), 0);
    model.addItem(pWalls, big5Text("實心牆"), m_nFixtures);
    model.addItem(pWalls, big5Text("密閉窗"), m_nFixtures + 1);
    model.addItem(pWalls, big5Text("門框"), m_nFixtures + 2);
    TreeListItem* pFloors = model.addItem(nullptr, big5Text("地板"), 0);
    for (std::uint32_t k = 1; k <= FLOOR_ITEMS; ++k) {
        char szName[TREE_CELL_MAX];
        std::snprintf(szName, sizeof szName, big5Text("地板 %u"), k);
        model.addItem(pFloors, szName, m_nFixtures + 2 + k);
    }
    m_pList->rebuild(-1);
}

void LayoutEditorTools::dispatchToolPanel(std::int32_t x, std::int32_t y)
{
    // The one-shot flags are cleared before each dispatch, so each is set only on the frame of its
    // click. OK, Cancel and Clear are left for the editor to reset.
    m_bLoad = 0;
    m_bSave = 0;
    m_bRotate = 0;
    m_bOpenPalette = 0;
    m_toolPanel.dispatchInput(m_pKernel->m_pInput->GetButtons(), x, y, 0);
    if (m_bOpenPalette)
        m_bPaletteOpen = 1;
    if (m_bRotate)
        m_nFacingIndex = (m_nFacingIndex + 1) % 4;
}

void LayoutEditorTools::dispatchPalette(std::int32_t x, std::int32_t y)
{
    m_bClosePalette = 0;
    // The palette stands where the tool panel was dragged to.
    m_palettePanel.m_nX = m_toolPanel.m_nX;
    m_palettePanel.m_nY = m_toolPanel.m_nY;
    const std::uint8_t nButtons = m_pKernel->m_pInput->GetButtons();
    // The wheel delta is narrowed to 16 bits for the panel.
    m_palettePanel.dispatchInput(nButtons, x, y, static_cast<std::int16_t>(m_pKernel->m_pInput->GetWheelDelta()));
    // The frame an arrow goes down starts its count.
    if ((nButtons & 1) != 0 && !m_bRepeat && (m_pForwardArrow->m_bPressed || m_pBackArrow->m_bPressed)) {
        m_bRepeat = 1;
        m_nRepeatFrames = 0;
    }
    if (m_bClosePalette)
        m_bPaletteOpen = 0;
    // Once the list has a current item, its value is copied every frame, so the selection persists
    // after the click.
    if (m_pList->m_pCurrentItem != nullptr) {
        m_nSelectedValue = m_pList->m_pCurrentItem->m_nValue;
        m_bItemSelected = 1;
    }
}

void LayoutEditorTools::dispatchDeletePanel(std::int32_t x, std::int32_t y)
{
    m_bDeletePressed = 0;
    m_bDeleteReleased = 0;
    m_deletePanel.dispatchInput(m_pKernel->m_pInput->GetButtons(), x, y, 0);
    // The delete button is the panel's only control, so it is the head of the list.
    auto* pButton = static_cast<Button*>(m_deletePanel.m_controls.getHead());
    // The press is the frame the button goes down.
    if (pButton != nullptr && pButton->m_bPressed && !m_bDeleteWasPressed)
        m_bDeletePressed = 1;
    // Kept so that the next frame can detect a new press. m_bDeleteReleased comes from the
    // button's own click.
    m_bDeleteWasPressed = pButton != nullptr ? pButton->m_bPressed : 0;
}

LayoutTool LayoutEditorTools::getSelectedTool(std::uint32_t& nArgument) const
{
    // The floor count comes from the preview source, so floor rows past it classify as None.
    return classifyPaletteValue(m_nSelectedValue, m_nFixtures, m_source.nFloorCount, nArgument);
}

void LayoutEditorTools::updateAndDrawToolPanel()
{
    using namespace layout_pictures;
    // m_nFacing runs from 1 to 4 and indexes the table's rows as m_nFacing - 1; facing index 2
    // gives facing 3 and ARROWS[2].
    m_nFacing = static_cast<std::uint8_t>(m_nFacingIndex + 1);
    m_pArrow->m_pPicture = picture(ARROWS[m_nFacingIndex]);
    std::uint32_t nArgument = 0;
    switch (getSelectedTool(nArgument)) {
    case LayoutTool::Fixture:
        m_nPreviewOffsetX = m_pTable->m_apDrawOffsetX[m_nFacing - 1][nArgument];
        m_nPreviewOffsetY = m_pTable->m_apDrawOffsetY[m_nFacing - 1][nArgument];
        // Offsets of 20 and 30 put the preview control at (94, 88).
        m_pPreview->m_nX = PREVIEW_ANCHOR_X - m_nPreviewOffsetX;
        m_pPreview->m_nY = PREVIEW_ANCHOR_Y - m_nPreviewOffsetY;
        m_pPreview->m_pPicture = m_source.fixturePicture ? m_source.fixturePicture(nArgument, m_nFacing) : nullptr;
        break;
    case LayoutTool::Wall:
        // Walls and floors take no facing, so the arrow shows the no-facing picture instead.
        m_pArrow->m_pPicture = picture(ARROW_NO_FACING);
        m_pPreview->m_nX = 0;
        m_pPreview->m_nY = -6;
        // The argument is 0 to 2 here, which is within WALL_PREVIEWS.
        m_pPreview->m_pPicture = picture(WALL_PREVIEWS[nArgument]);
        break;
    case LayoutTool::Floor:
        m_pArrow->m_pPicture = picture(ARROW_NO_FACING);
        // Reuses the offsets from the last fixture preview, or from build.
        m_pPreview->m_nX = PREVIEW_ANCHOR_X - m_nPreviewOffsetX;
        m_pPreview->m_nY = PREVIEW_ANCHOR_Y - m_nPreviewOffsetY;
        m_pPreview->m_pPicture = m_source.floorPicture ? m_source.floorPicture(nArgument) : nullptr;
        break;
    case LayoutTool::None:
        m_pPreview->m_pPicture = nullptr;
        break;
    }
    m_toolPanel.drawControls(m_pKernel->m_pCanvas, nullptr);
    m_toolPanel.drawHoverCaption(m_pKernel->m_pCanvas, m_pKernel->m_pFont);
}

// A press sets the count to 0 and each call adds one. The first step happens on the sixth call
// after the press, and then one step a frame until the left button is released.
void LayoutEditorTools::repeatScrollArrows()
{
    if (!m_bRepeat)
        return;
    if ((m_pKernel->m_pInput->GetButtons() & 1) == 0) {
        m_bRepeat = 0;
        return;
    }
    ++m_nRepeatFrames;
    if (m_nRepeatFrames < REPEAT_FROM_FRAME)
        return;
    if (m_pForwardArrow->m_bPressed)
        m_pThumb->stepVertical(1);
    else if (m_pBackArrow->m_bPressed)
        m_pThumb->stepVertical(-1);
}

void LayoutEditorTools::drawPalette()
{
    repeatScrollArrows();
    // Follows the tool panel on frames when dispatchPalette did not run.
    m_palettePanel.m_nX = m_toolPanel.m_nX;
    m_palettePanel.m_nY = m_toolPanel.m_nY;
    m_palettePanel.drawControls(m_pKernel->m_pCanvas, nullptr);
    m_palettePanel.drawHoverCaption(m_pKernel->m_pCanvas, m_pKernel->m_pFont);
}

void LayoutEditorTools::drawDeletePanel()
{
    // The delete panel has no captions to draw.
    m_deletePanel.drawControls(m_pKernel->m_pCanvas, nullptr);
}
