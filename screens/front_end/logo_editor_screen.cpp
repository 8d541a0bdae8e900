/*
 * The logo editor screen. It builds a panel of controls: backdrop and frame, 24 palette buttons,
 * 24 sample slots, brush and tool radios, OK, a save toggle, undo, clear, 625 cell controls and
 * 625 preview controls. Clicks and presses on the reacting controls reach the screen through
 * EditorControl. The screen edits its LogoDrawing, then points the cell and preview controls at
 * the swatch pictures again. Each pass, the modal loop calls frame for drag painting and the OK
 * and button-2 paths, plus drawCaption and cursorShape. init must come before run; the panel
 * deletes its controls when the screen is destroyed.
 */
#include "screens/front_end/logo_editor_screen.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/logo_drawing.h"
#include "screens/front_end/menu_backdrop.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"

namespace {

// Cell n is drawn at (422 + 11 * (n % 25), 179 + 11 * (n / 25)), so cell 26 sits at (433, 190).
constexpr std::int32_t kCellX = 422;
constexpr std::int32_t kCellY = 179;
constexpr std::int32_t kCellSide = 11;
// The preview draws each cell as 2 x 2 pixels: a 50 x 50 image at (615, 49).
constexpr std::int32_t kPreviewX = 615;
constexpr std::int32_t kPreviewY = 49;
// The drawing area, both bounds included.
constexpr std::int32_t kAreaLeft = 422;
constexpr std::int32_t kAreaRight = 698;
constexpr std::int32_t kAreaTop = 178;
constexpr std::int32_t kAreaBottom = 455;

// Controls are sorted by these ids. Ids 0-7 form the range that frame, drawCaption and cursorShape
// treat as captioned buttons. Previews are plain controls and never call back.
enum ControlId : std::int32_t
{
    ID_PALETTE = 0,
    ID_SAMPLE = 1,
    ID_BRUSH = 2,
    ID_TOOL = 3,
    ID_OK = 4,
    ID_SAVE = 5,
    ID_UNDO = 6,
    ID_CLEAR = 7,
    ID_CELL = 8,
    ID_PREVIEW = 9,
};

class LogoEditorScreen;

// Every reacting control tells the screen, which holds the drawing.
template <class Base>
class EditorControl : public Base
{
public:
    // nIndex is the control's position in its group: colour, slot, brush, tool or cell number.
    EditorControl(LogoEditorScreen& screen, std::int32_t nIndex) : m_screen(screen), m_nIndex(nIndex) {}
    void onClick(Panel* pPanel, Control* pControl) override;
    void onMouseDown(Panel* pPanel, Control* pControl) override;

    LogoEditorScreen& m_screen;
    std::int32_t m_nIndex;
};

class LogoEditorScreen
{
public:
    explicit LogoEditorScreen(GameKernel& kernel) : m_kernel(kernel), m_pixels(LogoPixels::make()) {}
    ~LogoEditorScreen() { m_panel.m_controls.deleteAll(); }
    LogoEditorScreen(const LogoEditorScreen&) = delete;
    LogoEditorScreen& operator=(const LogoEditorScreen&) = delete;

    void init();
    void run();

    void onClick(Control* pControl, std::int32_t nIndex);
    void onMouseDown(Control* pControl, std::int32_t nIndex);

    // Chain select is the default and the button-2 result; a saved logo changes it to start bonus.
    std::int32_t m_nNextRunState = RUNSTATE_CHAIN_SELECT;

private:
    template <class T>
    T* add(std::int32_t nId, std::int32_t nIndex, std::int32_t x, std::int32_t y, Picture* pPicture)
    {
        // The panel takes the new control and deletes it in the screen's destructor.
        auto* pControl = new EditorControl<T>(*this, nIndex);
        placeControl(m_panel, pControl, nId, x, y, pPicture);
        return pControl;
    }
    Picture& load(std::int32_t nId);
    void addCaption(const Control* pControl, const char* pszUtf8);
    void makeSwatches();
    void buildControls();
    void syncCells();
    void syncUndoButton();
    void frame();
    void paintStep();
    void drawCaption();
    std::int32_t cursorShape();
    bool confirm(const char* pszUtf8);
    bool saveLogo();
    void saveIntoSlot(std::int32_t nSlot);
    void report(const char* pszUtf8);

    GameKernel& m_kernel;
    LogoPixels m_pixels;
    LogoDrawing m_drawing;
    Panel m_panel;
    // Map nodes never move, so picture pointers handed to controls stay valid as more ids are
    // loaded.
    std::map<std::int32_t, Picture> m_pictures;
    std::array<Picture, LOGO_COLOUR_COUNT> m_swatch11;
    // 2 x 2 preview swatches, plus white at index 24 for blank cells.
    std::array<Picture, LOGO_COLOUR_COUNT + 1> m_swatch2;
    Picture m_blankEven;
    Picture m_blankOdd;
    std::array<Picture, LOGO_SAMPLE_COUNT> m_samples;
    // Starts as a white 50 x 50 picture and then holds the slot picture replaced by the last save.
    Picture m_backup;
    // Indexed by cell number n = row * 25 + column.
    std::array<Control*, LOGO_CELL_COUNT> m_cells{};
    std::array<Control*, LOGO_CELL_COUNT> m_preview{};
    std::array<Control*, LOGO_SAMPLE_COUNT> m_slots{};
    Button* m_pUndo = nullptr;
    CheckButton* m_pSaveToggle = nullptr;
    // Keyed by control. The holder controls exist only to draw caption text.
    std::map<const Control*, std::unique_ptr<Control>> m_captions;
    std::uint8_t m_bOk = 0;
    std::uint8_t m_bPainting = 0;
    // Set by cursorShape while a sample slot is captured with the save toggle off.
    std::uint8_t m_bSampleDragged = 0;
    std::uint8_t m_bShowCaption = 0;
    std::uint8_t m_bDone = 0;
    // The last cell pressed or painted. Release and drag painting act here when the pointer is not
    // over a cell.
    std::int32_t m_nLastColumn = 0;
    std::int32_t m_nLastRow = 0;
    std::int32_t m_nCursorCounter = 0;
};

template <class Base>
void EditorControl<Base>::onClick(Panel* pPanel, Control* pControl)
{
    Base::onClick(pPanel, pControl);
    m_screen.onClick(this, m_nIndex);
}

template <class Base>
void EditorControl<Base>::onMouseDown(Panel* pPanel, Control* pControl)
{
    Base::onMouseDown(pPanel, pControl);
    m_screen.onMouseDown(this, m_nIndex);
}

Picture& LogoEditorScreen::load(std::int32_t nId)
{
    Picture& picture = m_pictures[nId];
    m_kernel.loadPicture(0, nId, &picture);
    return picture;
}

void LogoEditorScreen::addCaption(const Control* pControl, const char* pszUtf8)
{
    auto pHolder = std::make_unique<Control>();
    pHolder->setCaptionText(big5Text(pszUtf8));
    m_captions[pControl] = std::move(pHolder);
}

void LogoEditorScreen::makeSwatches()
{
    for (std::int32_t k = 0; k < LOGO_COLOUR_COUNT; ++k) {
        // The same 0x00BBGGRR packing as the drawing's LogoPixels, so the swatches match the
        // stored pixel values.
        const std::uint32_t nColour =
            LOGO_PALETTE[k][0] | (LOGO_PALETTE[k][1] << 8) | (static_cast<std::uint32_t>(LOGO_PALETTE[k][2]) << 16);
        m_swatch11[static_cast<std::size_t>(k)].createSolid(kCellSide, kCellSide, nColour);
        m_swatch2[static_cast<std::size_t>(k)].createSolid(2, 2, nColour);
    }
    m_swatch2[LOGO_COLOUR_COUNT].createSolid(2, 2, 0xFFFFFF);
    m_blankEven.createSolid(kCellSide, kCellSide, 0xFFFFFF);
    // Light grey (238, 232, 232) for odd blank cells.
    m_blankOdd.createSolid(kCellSide, kCellSide, 238 | (232 << 8) | (232 << 16));
}

void LogoEditorScreen::init()
{
    using namespace front_end_ids;
    makeSwatches();
    m_backup.createSolid(LOGO_SAMPLE_SIDE, LOGO_SAMPLE_SIDE, 0xFFFFFF);
    for (std::int32_t k = 0; k < LOGO_SAMPLE_COUNT; ++k) {
        // A missing or badly laid-out file leaves a white sample, so the result is not needed.
        loadLogoSample(k, m_samples[static_cast<std::size_t>(k)]);
    }
    buildControls();
    // The cell and preview controls were created without pictures; this gives each one a picture
    // before the first draw.
    syncCells();
}

void LogoEditorScreen::buildControls()
{
    using namespace front_end_ids;
    placeControl(m_panel, new Control, -1, 0, 0, &load(BACKGROUND));
    placeControl(m_panel, new Control, -1, 0, 0, &load(LOGO_FRAME));
    std::array<CheckButton*, LOGO_COLOUR_COUNT> palette{};
    for (std::int32_t k = 0; k < LOGO_COLOUR_COUNT; ++k) {
        // Colour k uses ids 1634 + 2k and the next one: colour 3 gets 1640 and 1641.
        auto* pButton = add<CheckButton>(ID_PALETTE, k, 0, 0, &load(LOGO_FIRST_PALETTE + 2 * k));
        pButton->m_pAltPicture = &load(LOGO_FIRST_PALETTE + 2 * k + 1);
        addCaption(pButton, "色盤");
        palette[static_cast<std::size_t>(k)] = pButton;
        // Slots form four columns 57 pixels apart: slot 5 sits at (166, 278).
        Control* pSlot = add<Control>(ID_SAMPLE, k, 109 + 57 * (k % 4), 221 + 57 * (k / 4),
                                      &m_samples[static_cast<std::size_t>(k)]);
        addCaption(pSlot, "樣板");
        m_slots[static_cast<std::size_t>(k)] = pSlot;
    }
    static const char* const kBrushNames[3] = {"小筆頭", "中筆頭", "大筆頭"};
    static const char* const kToolNames[3] = {"彩色筆", "擦子膠", "填滿顏色"};
    std::array<CheckButton*, 3> brushes{};
    std::array<CheckButton*, 3> tools{};
    for (std::int32_t i = 0; i < 3; ++i) {
        brushes[static_cast<std::size_t>(i)] = add<CheckButton>(ID_BRUSH, i, 0, 0, &load(LOGO_BRUSHES[i][0]));
        brushes[static_cast<std::size_t>(i)]->m_pAltPicture = &load(LOGO_BRUSHES[i][1]);
        addCaption(brushes[static_cast<std::size_t>(i)], kBrushNames[i]);
        tools[static_cast<std::size_t>(i)] = add<CheckButton>(ID_TOOL, i, 0, 0, &load(LOGO_TOOLS[i][0]));
        tools[static_cast<std::size_t>(i)]->m_pAltPicture = &load(LOGO_TOOLS[i][1]);
        addCaption(tools[static_cast<std::size_t>(i)], kToolNames[i]);
    }
    auto* pOk = add<Button>(ID_OK, 0, 0, 0, &load(LOGO_OK));
    pOk->m_pPressedPicture = &load(LOGO_OK_PRESSED);
    addCaption(pOk, "確定");
    m_pSaveToggle = add<CheckButton>(ID_SAVE, 0, 0, 0, &load(LOGO_SAVE));
    m_pSaveToggle->m_pAltPicture = &load(LOGO_SAVE_CHECKED);
    addCaption(m_pSaveToggle, "儲存");
    // Undo starts with its disabled pictures. The enabled pair is loaded now so that
    // syncUndoButton finds real pictures in the map instead of creating empty entries.
    m_pUndo = add<Button>(ID_UNDO, 0, 0, 0, &load(LOGO_UNDO_DISABLED));
    m_pUndo->m_pPressedPicture = &load(LOGO_UNDO_DISABLED);
    load(LOGO_UNDO);
    load(LOGO_UNDO_PRESSED);
    addCaption(m_pUndo, "還原");
    auto* pClear = add<Button>(ID_CLEAR, 0, 0, 0, &load(LOGO_CLEAR));
    pClear->m_pPressedPicture = &load(LOGO_CLEAR_PRESSED);
    addCaption(pClear, "清除畫布");
    for (std::int32_t n = 0; n < LOGO_CELL_COUNT; ++n) {
        m_cells[static_cast<std::size_t>(n)] =
            add<Control>(ID_CELL, n, kCellX + kCellSide * (n % LOGO_SIDE), kCellY + kCellSide * (n / LOGO_SIDE), nullptr);
    }
    for (std::int32_t n = 0; n < LOGO_CELL_COUNT; ++n) {
        // Previews are plain controls, so they take no part in the event routing.
        auto* pPreview = new Control;
        placeControl(m_panel, pPreview, ID_PREVIEW, kPreviewX + 2 * (n % LOGO_SIDE), kPreviewY + 2 * (n / LOGO_SIDE),
                     nullptr);
        m_preview[static_cast<std::size_t>(n)] = pPreview;
    }
    // The first brush, tool and colour start checked, matching LogoDrawing's defaults of brush 1,
    // pen and colour 0.
    brushes[0]->setChecked(1);
    tools[0]->setChecked(1);
    palette[0]->setChecked(1);
    // Every pair in a group is linked: 276 links for the palette, 3 each for brushes and tools.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        for (std::size_t j = i + 1; j < palette.size(); ++j) {
            palette[i]->linkRadio(palette[j]);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 3; ++j) {
            brushes[i]->linkRadio(brushes[j]);
            tools[i]->linkRadio(tools[j]);
        }
    }
}

void LogoEditorScreen::syncCells()
{
    for (std::int32_t n = 0; n < LOGO_CELL_COUNT; ++n) {
        const std::int32_t k = m_drawing.m_cells[static_cast<std::size_t>(n)];
        if (k >= 0 && k < LOGO_COLOUR_COUNT) {
            m_cells[static_cast<std::size_t>(n)]->m_pPicture = &m_swatch11[static_cast<std::size_t>(k)];
            m_preview[static_cast<std::size_t>(n)]->m_pPicture = &m_swatch2[static_cast<std::size_t>(k)];
        } else {
            // A checkerboard: the row length is odd.
            m_cells[static_cast<std::size_t>(n)]->m_pPicture = n % 2 == 0 ? &m_blankEven : &m_blankOdd;
            m_preview[static_cast<std::size_t>(n)]->m_pPicture = &m_swatch2[LOGO_COLOUR_COUNT];
        }
    }
}

void LogoEditorScreen::syncUndoButton()
{
    using namespace front_end_ids;
    const bool bUndo = m_drawing.canUndo();
    // The map entries exist because buildControls loaded all four undo pictures.
    m_pUndo->m_pPicture = &m_pictures[bUndo ? LOGO_UNDO : LOGO_UNDO_DISABLED];
    m_pUndo->m_pPressedPicture = &m_pictures[bUndo ? LOGO_UNDO_PRESSED : LOGO_UNDO_DISABLED];
}

void LogoEditorScreen::onMouseDown(Control* pControl, std::int32_t nIndex)
{
    // Only cells react to a press: a snapshot, then the fill tool. The undo button then reflects
    // the new snapshot.
    if (pControl->m_nId != ID_CELL) {
        return;
    }
    m_nLastColumn = nIndex % LOGO_SIDE;
    m_nLastRow = nIndex / LOGO_SIDE;
    m_drawing.pressCell(m_nLastColumn, m_nLastRow);
    syncCells();
    syncUndoButton();
}

void LogoEditorScreen::onClick(Control* pControl, std::int32_t nIndex)
{
    switch (pControl->m_nId) {
    case ID_PALETTE:
        m_drawing.m_nColour = nIndex;
        break;
    case ID_BRUSH:
        // Brush sizes are 1, 2 and 3 cells.
        m_drawing.m_nBrush = nIndex + 1;
        break;
    case ID_TOOL:
        m_drawing.m_eTool = nIndex == 0 ? LogoTool::Pen : (nIndex == 1 ? LogoTool::Eraser : LogoTool::Fill);
        break;
    case ID_OK:
        m_bOk = 1;
        m_kernel.playSoundEffect3();
        break;
    case ID_UNDO:
        m_drawing.undo(m_samples.data());
        break;
    case ID_CLEAR:
        m_drawing.clear();
        break;
    case ID_CELL:
        // After drag painting, the release keeps the last painted cell, and clickCell does nothing
        // with the painting flag set.
        if (m_bPainting == 0) {
            m_nLastColumn = nIndex % LOGO_SIDE;
            m_nLastRow = nIndex / LOGO_SIDE;
        }
        m_drawing.clickCell(m_nLastColumn, m_nLastRow, m_bPainting != 0);
        break;
    case ID_SAMPLE:
        // With the save toggle on, a click writes the drawing into the slot. Otherwise the slot
        // loads only when it was dragged and released inside the drawing area.
        if (m_pSaveToggle->m_bChecked != 0) {
            saveIntoSlot(nIndex);
        } else {
            std::int32_t x = 0;
            std::int32_t y = 0;
            mousePosition(m_kernel, x, y);
            // Tested at the release position, both bounds included.
            const bool bInside = x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
            if (bInside && m_bSampleDragged != 0) {
                m_drawing.loadFromSlot(m_samples[static_cast<std::size_t>(nIndex)], m_pixels);
            }
        }
        break;
    default:
        return;
    }
    // Every handled id resyncs cells and undo; ids not listed return before this.
    syncCells();
    syncUndoButton();
}

void LogoEditorScreen::saveIntoSlot(std::int32_t nSlot)
{
    m_drawing.saveIntoSlot(nSlot, m_samples.data(), m_pixels, m_backup);
    m_slots[static_cast<std::size_t>(nSlot)]->m_pPicture = &m_samples[static_cast<std::size_t>(nSlot)];
    // A failed write is reported, but the shown slot keeps the new picture.
    if (!m_samples[static_cast<std::size_t>(nSlot)].saveFile(logoSamplePath(nSlot).c_str())) {
        report("樣板無法存檔。");
    }
}

void LogoEditorScreen::run()
{
    // Greeting clips are queued here; runLogoEditorScreen sets the flush flag after the screen
    // ends.
    queueVoiceClips(m_kernel, front_end_ids::LOGO_GREETING, std::size(front_end_ids::LOGO_GREETING));
    // A click still held from the chain menu is no press here.
    m_panel.ignoreHeldButtons();
    ModalLoopSteps steps;
    steps.afterInput = [this] { frame(); };
    steps.drawOverControls = [this] { drawCaption(); };
    steps.cursorShape = [this](std::uint8_t) { return cursorShape(); };
    steps.isFinished = [this] { return m_bDone != 0; };
    runModalLoop(m_kernel, m_panel, steps);
}

void LogoEditorScreen::frame()
{
    // saveLogo clears m_bOk itself on failure, so editing continues after the report.
    if (m_bOk != 0 && saveLogo()) {
        m_nNextRunState = RUNSTATE_START_BONUS;
        m_bDone = 1;
        return;
    }
    const Control* pHot = m_panel.m_pHotControl;
    // Hovering a control with id 0-7 shows captions and hovering a cell hides them. Elsewhere the
    // previous choice stays.
    if (pHot != nullptr && pHot->m_nId >= ID_PALETTE && pHot->m_nId <= ID_CLEAR) {
        m_bShowCaption = 1;
    } else if (pHot != nullptr && pHot->m_nId == ID_CELL) {
        m_bShowCaption = 0;
    }
    paintStep();
    IKDirectInput& input = *m_kernel.m_pInput;
    if (input.IsButtonDown(2) != 0 && confirm("這樣會回到選店家的選單,確定嗎?")) {
        m_nNextRunState = RUNSTATE_CHAIN_SELECT;
        m_bDone = 1;
        return;
    }
    // When nothing can be undone, OK asks first; declining clears m_bOk.
    if (m_bOk != 0 && !m_drawing.canUndo() && !confirm("這樣LOGO會是空白的,確定嗎?")) {
        m_bOk = 0;
    }
}

void LogoEditorScreen::paintStep()
{
    IKDirectInput& input = *m_kernel.m_pInput;
    // Releasing button 1 ends the stroke, so the next release acts through clickCell again.
    if (input.IsButtonDown(1) == 0) {
        m_bPainting = 0;
        return;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    mousePosition(m_kernel, x, y);
    const bool bInside = x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
    // Drag painting needs the pointer inside the area, no sample drag, and the pen or eraser.
    if (!bInside || m_bSampleDragged != 0 || m_drawing.m_eTool == LogoTool::Fill) {
        return;
    }
    m_bPainting = 1;
    const Control* pHot = m_panel.m_pHotControl;
    if (pHot != nullptr && pHot->m_nId == ID_CELL) {
        // The hot cell's number is found by a linear search over the 625 cell pointers.
        const auto it = std::find(m_cells.begin(), m_cells.end(), pHot);
        const auto nIndex = static_cast<std::int32_t>(it - m_cells.begin());
        m_nLastColumn = nIndex % LOGO_SIDE;
        m_nLastRow = nIndex / LOGO_SIDE;
    }
    // The brush is applied on every frame the button is held, even on the same cell.
    m_drawing.applyBrush(m_nLastColumn, m_nLastRow);
    syncCells();
}

void LogoEditorScreen::drawCaption()
{
    const Control* pHot = m_panel.m_pHotControl;
    // Captions are hidden over cells and drawn 20 pixels right of and 3 below the pointer.
    if (m_bShowCaption == 0 || pHot == nullptr || pHot->m_nId == ID_CELL) {
        return;
    }
    const auto it = m_captions.find(pHot);
    if (it != m_captions.end()) {
        it->second->drawCaption(m_kernel.m_pCanvas, m_kernel.m_pFont, m_panel.m_nMouseX + 20, m_panel.m_nMouseY + 3);
    }
}

std::int32_t LogoEditorScreen::cursorShape()
{
    const Control* pHot = m_panel.m_pHotControl;
    const bool bCaptured = m_panel.m_pCapturedControl != nullptr;
    std::int32_t nMode = 0;
    // The drag state lasts only while some control is captured.
    if (m_bSampleDragged != 0) {
        m_bSampleDragged = bCaptured ? 1 : 0;
        nMode = bCaptured ? 4 : 0;
    }
    if (nMode == 0 && pHot != nullptr) {
        if (m_pSaveToggle->m_bChecked == 0 && pHot->m_nId == ID_SAMPLE) {
            m_bSampleDragged = bCaptured ? 1 : 0;
            nMode = bCaptured ? 4 : 2;
        } else if (pHot->m_nId >= ID_PALETTE && pHot->m_nId <= ID_CLEAR) {
            nMode = bCaptured ? 3 : 1;
        } else if (pHot->m_nId == ID_CELL) {
            nMode = 6;
        }
    }
    // The blink phase flips every 10 frames: counter values 0-9 give 0, 10-19 give 1, and after
    // 100 the counter restarts at 0.
    const std::int32_t nBlink = (m_nCursorCounter / 10) % 2;
    if (++m_nCursorCounter > 100) {
        m_nCursorCounter = 0;
    }
    switch (nMode) {
    case 1:
        return 1 + nBlink;
    case 2:
        return 6 + nBlink;
    case 3:
        return CURSOR_ACTIVE_HELD;
    case 4:
        return CURSOR_DRAGGING;
    case 6:
        // Over a cell, the cursor is chosen by the current tool.
        return m_drawing.m_eTool == LogoTool::Pen ? 3 : (m_drawing.m_eTool == LogoTool::Eraser ? 4 : 8);
    default:
        return CURSOR_ARROW;
    }
}

bool LogoEditorScreen::confirm(const char* pszUtf8)
{
    MessageDialog dialog(&m_kernel);
    dialog.setText(big5Text(pszUtf8));
    // The dialog is centred from its own size; its text is already set, so run gets none.
    dialog.m_nX = m_kernel.m_nScreenWidth / 2 - dialog.getWidth() / 2;
    dialog.m_nY = m_kernel.m_nScreenHeight / 2 - dialog.getHeight() / 2;
    return dialog.run(nullptr, 0);
}

void LogoEditorScreen::report(const char* pszUtf8)
{
    MessageDialog dialog(&m_kernel);
    dialog.setCancelable(0);
    dialog.centerOnScreen();
    // A notice that cannot be cancelled.
    dialog.run(big5Text(pszUtf8), 0);
}

bool LogoEditorScreen::saveLogo()
{
    Picture work;
    // Renders, then samples one pixel per 2 x 2 block, the same path as the samples, so the saved
    // logo matches the preview.
    renderCells(m_drawing.m_cells, m_pixels, work);
    Picture logo;
    makeLogoPicture(work, m_pixels, logo);
    if (logo.saveFile(front_end_ids::LOGO_FILE)) {
        return true;
    }
    // The new game would start without the logo drawn: say so and go on
    // editing.
    report("商標無法存檔，請確認 LogoEditor 資料夾可以寫入。");
    m_bOk = 0;
    return false;
}

} // namespace

bool runLogoEditorScreen(GameKernel& kernel)
{
    // Without input or a canvas, it goes straight back to chain select.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr) {
        kernel.m_nRunState = RUNSTATE_CHAIN_SELECT;
        return true;
    }
    {
        LogoEditorScreen screen(kernel);
        screen.init();
        screen.run();
        kernel.m_nRunState = screen.m_nNextRunState;
    }
    kernel.m_bFlushVoiceQueue = 1;
    return true;
}
