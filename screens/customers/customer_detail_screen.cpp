/*
 * Shows one customer on a draggable sheet that runs its own modal loop over the captured screen.
 * create wraps the type name, wanted goods and comment into eight text pictures, then places the
 * sheet, drag bar, OK button, animated figure and text lines as controls. run resets the done flag
 * and hands the panel to runModalLoop, whose callbacks step the figure, draw the hot control's
 * caption and pick the cursor. The OK button sets m_bDone, which ends the loop. The same object
 * can be run again for another customer, because create clears its controls first.
 */
#include "screens/customers/customer_detail_screen.h"

#include <cstring>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/customers/customer_ids.h"
#include "simulation/game_random.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "views/store/store_view_sprites.h"
#include "win32/text.h"

using namespace customer_ids;

namespace {

constexpr std::uint32_t DETAIL_INK = 0xB36900;
constexpr std::int32_t SHEET_X = 232;
constexpr std::int32_t SHEET_Y = 152;
constexpr std::int32_t FIGURE_X = 248;
constexpr std::int32_t FIGURE_Y = 40;
// Length of the doll's walk cycle; m_nFrame counts from 0 to FRAMES - 1.
constexpr std::int32_t FRAMES = 24;

constexpr std::int32_t ID_SHEET = 0;
constexpr std::int32_t ID_DRAG_BAR = 1;
constexpr std::int32_t ID_OK = 2;
// All eight text lines share this id.
constexpr std::int32_t ID_LINE = 4;
constexpr std::int32_t ID_FIGURE = 5;

struct LinePlace
{
    std::int32_t x;
    std::int32_t y;
};
// Type name lines 1-3, wanted goods 1-2, comment 1-3.
constexpr LinePlace LINE_PLACES[DETAIL_TEXT_LINES] = {{64, 46},   {34, 68},   {34, 90},   {64, 118},
                                                      {34, 140},  {64, 176},  {34, 198},  {34, 220}};

class DetailOkButton : public Button
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        auto* pSheet = static_cast<CustomerDetailScreen*>(pPanel);
        // Read by run's isFinished, so this click ends the modal loop.
        pSheet->m_bDone = 1;
        pSheet->m_nCursorShape = CURSOR_ACTIVE;
        pSheet->m_pKernel->playSoundEffect3();
    }
    void onMouseMove(Panel* pPanel, Control* pCaptured) override
    {
        Button::onMouseMove(pPanel, pCaptured);
        static_cast<CustomerDetailScreen*>(pPanel)->m_nCursorShape = CURSOR_ACTIVE_HELD;
    }
};

class DetailDragBar : public DragBar
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override
    {
        DragBar::onMouseMove(pPanel, pCaptured);
        static_cast<CustomerDetailScreen*>(pPanel)->m_nCursorShape = CURSOR_DRAGGING;
    }
};

// The frame's cursor: hands and drag shapes pressed in a click frame,
// the arrow away from every control.
std::int32_t frameCursor(std::int32_t nShape, bool bClick, bool bNoHot)
{
    // Away from every control the arrow wins, whatever shape was set.
    if (bNoHot) {
        return CURSOR_ARROW;
    }
    if (nShape == CURSOR_ACTIVE || nShape == CURSOR_ACTIVE_HELD) {
        // With the mouse button down in this frame, ACTIVE becomes ACTIVE_HELD; once it is
        // released, ACTIVE_HELD turns back to ACTIVE. Shapes outside the two pairs pass through
        // unchanged.
        return bClick ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
    }
    if (nShape == CURSOR_DRAG || nShape == CURSOR_DRAGGING) {
        return bClick ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    return nShape;
}

} // namespace

SpanHeader firstSpanOf(const Picture& picture)
{
    SpanHeader header{0, 0, 0};
    // An empty picture, or one with too little data, gives a zero header. memcpy avoids relying on
    // the data's alignment.
    if (picture.m_nSpanCount > 0 && picture.m_pData != nullptr && picture.m_nDataSize >= sizeof header) {
        std::memcpy(&header, picture.m_pData, sizeof header);
    }
    return header;
}

std::vector<std::string> wrapDetailText(const char* pszText, std::int32_t nFirstLimit, std::int32_t nLimit,
                                        std::size_t nLines)
{
    // Always nLines entries. Lines the text does not reach stay empty, and a null text gives all
    // empty lines.
    std::vector<std::string> lines(nLines);
    const char* p = pszText != nullptr ? pszText : "";
    for (std::size_t i = 0; i < nLines && *p != '\0'; ++i) {
        std::size_t nCut = 0;
        std::int32_t nWidth = 0;
        // With "ABCDEFGHIJ", limits 4 then 3 and three lines: the first cut gives "ABCD" and the
        // second "EFG". "HIJ" then fits whole and ends the loop; any further text would be
        // dropped.
        const bool bMore = CustomerDetailScreen::splitLine(p, i == 0 ? nFirstLimit : nLimit, nCut, nWidth);
        if (!bMore) {
            lines[i] = p;
            break;
        }
        // A character wider than a whole line would never fit: stop there.
        if (nCut == 0) {
            break;
        }
        lines[i].assign(p, nCut);
        p += nCut;
    }
    return lines;
}

CustomerDetailScreen::CustomerDetailScreen()
{
    m_bVisible = 1;
}

bool CustomerDetailScreen::splitLine(const char* pszText, std::int32_t nLimit, std::size_t& nCut,
                                     std::int32_t& nWidth)
{
    std::int32_t nColumns = 0;
    const char* p = pszText;
    // CharNextA steps over a whole character, so a two-byte character is never split. With limit
    // 3, "AB" followed by a two-byte character cuts at 2 with width 2.
    while (*p != '\0') {
        const char* pNext = CharNextA(p);
        const auto nStep = static_cast<std::int32_t>(pNext - p);
        if (nColumns + nStep > nLimit) {
            nCut = static_cast<std::size_t>(p - pszText);
            nWidth = nColumns;
            return true;
        }
        nColumns += nStep;
        p = pNext;
    }
    nCut = static_cast<std::size_t>(p - pszText);
    nWidth = nColumns;
    return false;
}

Picture* CustomerDetailScreen::dollFrame() const
{
    // Null when the kernel has no sprites or none exist for this doll and frame.
    StoreViewSprites* pSprites = m_pKernel->m_pStoreViewSprites;
    StoreSprite* pSprite =
        pSprites != nullptr ? pSprites->getDollSprite(static_cast<std::uint32_t>(m_nDollIndex), m_nFrame) : nullptr;
    return pSprite != nullptr ? &pSprite->picture : nullptr;
}

void CustomerDetailScreen::create(GameKernel* pKernel, const char* pszTypeName, const char* pszWanted,
                                  const char* pszComment)
{
    m_pKernel = pKernel;
    // A pace of 1 to 3, which sets how long each figure picture is kept on screen.
    m_nPace = gameRandom() % 3 + 1;
    // Clearing the controls and control pointers lets the same object be created again.
    m_controls.deleteAll();
    m_pHotControl = nullptr;
    m_pCapturedControl = nullptr;
    m_pHoverControl = nullptr;
    m_pFigure = nullptr;

    std::vector<std::string> lines = wrapDetailText(pszTypeName, 14, 20, 3);
    const std::vector<std::string> wanted = wrapDetailText(pszWanted, 26, 30, 2);
    const std::vector<std::string> comment = wrapDetailText(pszComment, 26, 30, 3);
    // Three type lines, two wanted lines and three comment lines make the eight DETAIL_TEXT_LINES
    // that the loop below indexes.
    lines.insert(lines.end(), wanted.begin(), wanted.end());
    lines.insert(lines.end(), comment.begin(), comment.end());
    for (std::size_t i = 0; i < DETAIL_TEXT_LINES; ++i) {
        m_textPictures[i].clear();
        m_textPictures[i].createText(pKernel->m_pFont, lines[i].c_str(), DETAIL_INK, DETAIL_INK);
    }
    pKernel->loadPicture(0, DETAIL_SHEET, &m_backgroundPicture);
    pKernel->loadPicture(0, DETAIL_DRAG_BAR, &m_dragPicture);
    pKernel->loadPicture(0, DETAIL_OK, &m_okPicture);
    pKernel->loadPicture(0, DETAIL_OK_PRESSED, &m_okPressedPicture);
    m_nX = SHEET_X;
    m_nY = SHEET_Y;

    placeControl(*this, new Control, ID_SHEET, 0, 0, &m_backgroundPicture);
    placeControl(*this, new DetailDragBar, ID_DRAG_BAR, 0, 0, &m_dragPicture);
    auto* pOk = new DetailOkButton;
    pOk->m_pPressedPicture = &m_okPressedPicture;
    const SpanHeader corner = firstSpanOf(m_okPicture);
    // The caption is anchored at the first span's corner of the OK picture.
    pOk->setCaption(big5Text("確定"), CAPTION_DELAY_MS, static_cast<std::int16_t>(corner.x),
                    static_cast<std::int16_t>(corner.y));
    placeControl(*this, pOk, ID_OK, 0, 0, &m_okPicture);
    // Kept so animateFigure can swap the figure's picture.
    m_pFigure = new Control;
    placeControl(*this, m_pFigure, ID_FIGURE, FIGURE_X, FIGURE_Y, dollFrame());
    for (std::size_t i = 0; i < DETAIL_TEXT_LINES; ++i) {
        placeControl(*this, new Control, ID_LINE, LINE_PLACES[i].x, LINE_PLACES[i].y, &m_textPictures[i]);
    }
}

void CustomerDetailScreen::animateFigure()
{
    m_nFrameDelay = m_nPace * 3;
    // m_nFrame advances on every call, wraps after 23 and then picks a new pace.
    if (m_nFrame == FRAMES - 1) {
        m_nFrame = 0;
        m_nPace = gameRandom() % 3 + 1;
    } else {
        ++m_nFrame;
    }
    // The compare uses the timer's value before the increment. With pace 1 (delay 3), the picture
    // changes on every fifth call. A fresh screen's timer of 10 makes its first call update at
    // once.
    if (m_nFrameTimer++ > m_nFrameDelay) {
        m_pFigure->m_pPicture = dollFrame();
        m_nFrameTimer = 0;
    }
}

void CustomerDetailScreen::draw()
{
    animateFigure();
    drawControls(m_pKernel->m_pCanvas, nullptr);
    if (m_pHotControl != nullptr) {
        m_pHotControl->drawCaption(m_pKernel->m_pCanvas, m_pKernel->m_pFont, -1, -1);
        m_bNoHotControl = 0;
    } else {
        m_bNoHotControl = 1;
    }
}

bool CustomerDetailScreen::run(GameKernel* pKernel, std::int32_t nDollIndex, const char* pszTypeName,
                               const char* pszWanted, const char* pszComment)
{
    m_nDollIndex = nDollIndex;
    create(pKernel, pszTypeName, pszWanted, pszComment);
    draw();
    GameKernel& k = *pKernel;
    // Cleared after create and draw, so an earlier OK click does not end this run at once.
    m_bDone = 0;
    ModalLoopSteps steps;
    // Each frame redraws the captured screen under the sheet and steps the figure.
    steps.drawBackground = [this, &k] {
        k.drawCapturedScreen(0, 65535);
        animateFigure();
    };
    // The control under the mouse names itself at once.
    steps.drawOverControls = [this, &k] {
        if (m_pHotControl != nullptr) {
            m_pHotControl->drawCaption(k.m_pCanvas, k.m_pFont, -1, -1);
        }
    };
    steps.showsHoverCaption = [] { return false; };
    steps.cursorShape = [this, &k](std::uint8_t) {
        m_bNoHotControl = m_pHotControl == nullptr ? 1 : 0;
        // The cursor shape is kept in m_nCursorShape, so the next frame starts from it.
        m_nCursorShape = frameCursor(m_nCursorShape, k.m_pInput->IsButtonDown(1) != 0, m_bNoHotControl != 0);
        return m_nCursorShape;
    };
    steps.isFinished = [this] { return m_bDone != 0; };
    // The frame is presented only when the loop ends through isFinished.
    if (runModalLoop(k, *this, steps) == ModalLoopEnd::Finished) {
        k.presentFrame();
    }
    return true;
}
