/*
 * Builds and runs the finance report over the player company's yearly history. create loads all 27
 * pictures, builds the year buttons, chart, series tick boxes, legends and the OK, Total and Repay
 * buttons, then shows the first year with series 0. fillChart fills the chart's series for one
 * year, and changeYear, toggleTotal and toggleSeries refill or re-render it and drop m_pShownHit,
 * since each render makes new hit records. run drives the modal loop; each frame drawOverCaption
 * looks for a chart hit under the mouse and pops in a tooltip when that hit is new.
 */
#include "screens/finance/finance_screen.h"

#include <cstdio>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/finance/finance_ids.h"
#include "screens/finance/repay_debt_screen.h"
#include "screens/management_screens.h"
#include "simulation/company.h"
#include "simulation/finance_rules.h"
#include "ui/modal_loop.h"
#include "ui/screen_colour.h"
#include "win32/time.h"

namespace {

// Picture slots in the order the report loads them.
enum PictureSlot
{
    // Each slot indexes both pictureIds and m_pictures; buttons take their pressed picture at slot
    // + 1, and each series i takes its tick pictures at PIC_TOGGLES + 2i and + 2i + 1.
    PIC_BACKGROUND = 0,
    PIC_NEXT = 1,
    PIC_PREVIOUS = 3,
    PIC_MARKER = 5,
    PIC_TOGGLES = 6,
    PIC_LEGENDS = 16,
    PIC_OK = 21,
    PIC_TOTAL = 23,
    PIC_REPAY = 25,
};

constexpr std::int32_t pictureIds[27] = {
    finance_ids::REPORT_BACKGROUND, finance_ids::NEXT_YEAR,     finance_ids::NEXT_YEAR + 1,
    finance_ids::PREVIOUS_YEAR,     finance_ids::PREVIOUS_YEAR + 1, finance_ids::CHART_MARKER,
    1408, 1409, 1410, 1411, 1412, 1413, 1414, 1415, 1416, 1417,
    1418, 1419, 1420, 1421, 1422,
    finance_ids::REPORT_OK,         finance_ids::REPORT_OK + 1, finance_ids::TOTAL, finance_ids::TOTAL + 1,
    finance_ids::REPAY,             finance_ids::REPAY + 1,
};

const char* const seriesNames[5] = {"進貨成本", "退貨成本", "人事費用", "宣傳成本", "營業額"};
constexpr std::uint8_t seriesRgb[5][3] = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {0, 255, 255}, {255, 255, 0}};
constexpr std::int16_t legendCaption[5][2] = {{709, 176}, {709, 223}, {709, 274}, {708, 322}, {708, 372}};
// Yellow, as 0x00BBGGRR.
constexpr std::uint32_t TOOLTIP_COLOUR = 0xFFFF;
constexpr std::int32_t CHART_X = 95;
constexpr std::int32_t CHART_Y = 80;
constexpr std::int32_t ZERO_LINE = 215;

} // namespace

FinanceScreen::FinanceScreen(GameKernel& kernel) : m_kernel(kernel) {}

FinanceScreen::~FinanceScreen()
{
    m_cursorControls.deleteAll();
    m_controls.deleteAll();
}

bool FinanceScreen::create(Company* pCompany)
{
    m_pCompany = pCompany;
    if (m_pCompany == nullptr || m_pCompany->m_pHistory == nullptr) {
        return false;
    }
    m_nYearCount = static_cast<std::int32_t>(m_pCompany->m_pHistory->countYears());
    for (int i = 0; i < 27; ++i) {
        // Any unreadable picture fails the whole screen, unlike the dialogs, which go on with
        // empty pictures.
        if (!loadScreenPicture(m_kernel, pictureIds[i], m_pictures[i])) {
            return false;
        }
    }
    auto button = [&](std::int32_t nId, std::int32_t nSlot, const char* pszCaption, std::uint32_t nDelay,
                      std::int16_t cx, std::int16_t cy, std::function<void()> action) {
        auto* p = new ActionButton(std::move(action));
        // Every button made here is also put on m_cursorControls, so cursorShape gives it the
        // active cursor.
        p->m_pPressedPicture = &m_pictures[nSlot + 1];
        placeControl(*this, p, nId, 0, 0, &m_pictures[nSlot]);
        p->setCaption(big5Text(pszCaption), nDelay, cx, cy);
        addControlRef(&m_cursorControls, p);
        return p;
    };
    placeControl(*this, new Control, 0, 0, 0, &m_pictures[PIC_BACKGROUND]);
    button(1, PIC_NEXT, "下一年", 500, 700, 130, [this] { changeYear(1); });
    button(2, PIC_PREVIOUS, "上一年", 500, 700, 94, [this] { changeYear(-1); });
    m_pChart = new SeriesChart;
    // The chart is placed at CHART_X, CHART_Y and draws its own picture; it is not on the cursor
    // list, so over it the cursor comes from the tooltip logic in run.
    placeControl(*this, m_pChart, 4, CHART_X, CHART_Y, &m_pChart->m_picture);
    for (std::int32_t i = 0; i < 5; ++i) {
        auto* pToggle = new ActionCheckButton([this, i] { toggleSeries(i); });
        pToggle->m_pAltPicture = &m_pictures[PIC_TOGGLES + 2 * i + 1];
        placeControl(*this, pToggle, 5 + i, 0, 0, &m_pictures[PIC_TOGGLES + 2 * i]);
        addControlRef(&m_cursorControls, pToggle);
        m_apSeriesToggle[i] = pToggle;
    }
    for (std::int32_t i = 0; i < 5; ++i) {
        auto* pLegend = new Control;
        placeControl(*this, pLegend, 10 + i, 0, 0, &m_pictures[PIC_LEGENDS + i]);
        pLegend->setCaption(big5Text(seriesNames[i]), 0, legendCaption[i][0], legendCaption[i][1]);
        addControlRef(&m_cursorControls, pLegend);
        m_apSeriesLabel[i] = pLegend;
    }
    button(15, PIC_OK, "確定", 0, 718, 527, [this] {
        m_kernel.playSoundEffect3();
        m_bRunning = 0;
    });
    m_pTotalButton = button(15, PIC_TOTAL, "合計", 0, 710, 434, [this] { toggleTotal(); });
    m_pRepayButton = button(16, PIC_REPAY, "清償債務", 0, 709, 488, [this] { openRepayDialog(); });
    if (m_pCompany->m_nLoan <= 0) {
        // With no loan left there is nothing to repay; openRepayDialog repeats this check once the
        // dialog closes.
        m_pRepayButton->disable();
    }
    for (int i = 0; i < 5; ++i) {
        m_awSeriesColour[i] = rgbToScreen(seriesRgb[i][0], seriesRgb[i][1], seriesRgb[i][2]);
    }
    // Year 0 is the first year; the series are built hidden and only series 0 is then ticked and
    // shown.
    fillChart(0, true, false);
    m_pChart->m_pFont = m_kernel.m_pFont;
    m_pChart->m_pMarkerPicture = &m_pictures[PIC_MARKER];
    m_apSeriesToggle[0]->showChecked(1);
    m_pChart->setSeriesVisible(0, 1);
    m_pChart->render(m_nSeriesStyle);
    return true;
}

void FinanceScreen::fillChart(std::int32_t nYear, bool bRebuild, bool bTotal)
{
    // A year outside the history is ignored and the chart keeps its old values.
    if (nYear < 0 || nYear >= static_cast<std::int32_t>(m_pCompany->m_pHistory->countYears())) {
        return;
    }
    if (bRebuild) {
        m_pChart->m_series.deleteAll();
        // In total mode a single series is built and filled with FINANCE_TOTAL; otherwise one
        // series per finance series, each hidden until the caller shows it.
        for (std::int32_t i = 0; i < (bTotal ? 1 : FINANCE_SERIES_COUNT); ++i) {
            m_pChart->addSeries(new ChartSeries, static_cast<std::uint8_t>(i), m_awSeriesColour[i]);
            m_pChart->setSeriesVisible(i, 0);
        }
    }
    std::int32_t nSeries = 0;
    // The n-th series in the chart's list gets finance series n; the month range is the same for
    // the year, so the last fill sets it.
    forEachNode<ChartSeries>(m_pChart->m_series, [&](ChartSeries* pSeries) {
        FinanceYear year;
        fillFinanceYear(*m_pCompany->m_pHistory, static_cast<std::uint32_t>(nYear),
                        bTotal ? FINANCE_TOTAL : nSeries, pSeries->m_values, year);
        m_pChart->m_nFirstMonth = year.nFirstMonth;
        m_pChart->m_nLastMonth = year.nLastMonth;
        ++nSeries;
    });
}

void FinanceScreen::changeYear(std::int32_t nStep)
{
    m_kernel.playSoundEffect3();
    // Steps stop at both ends: with 3 years and index 2, a step of +1 keeps index 2, but the chart
    // is still refilled and redrawn.
    if (nStep > 0 && m_nYearIndex + 1 < m_nYearCount) {
        ++m_nYearIndex;
    } else if (nStep < 0 && m_nYearIndex > 0) {
        --m_nYearIndex;
    }
    // Without a rebuild the same series objects are refilled, so their visibility carries over to
    // the new year.
    fillChart(m_nYearIndex, false, m_bTotalMode != 0);
    if (m_bTotalMode != 0) {
        m_pChart->renderSigned(CHART_STYLE_BARS);
    } else {
        m_pChart->render(CHART_STYLE_LINES);
    }
    // The render made new hit records: a new one at a freed one's address
    // must still pop its tooltip in with the new year's value.
    m_pShownHit = nullptr;
}

void FinanceScreen::toggleTotal()
{
    m_kernel.playSoundEffect3();
    const bool bToTotal = m_bTotalMode == 0;
    for (int i = 0; i < 5; ++i) {
        // In total mode the tick boxes and legends are hidden but keep their ticked state, which
        // the way back reads.
        m_apSeriesToggle[i]->m_bVisible = bToTotal ? 0 : 1;
        m_apSeriesLabel[i]->m_bVisible = bToTotal ? 0 : 1;
    }
    fillChart(m_nYearIndex, true, bToTotal);
    if (bToTotal) {
        m_pChart->setSeriesVisible(0, 1);
        m_pChart->renderSigned(CHART_STYLE_BARS);
    } else {
        for (int i = 0; i < 5; ++i) {
            // Back from total mode each series is shown again exactly when its box is ticked.
            m_pChart->setSeriesVisible(i, m_apSeriesToggle[i]->m_bChecked);
        }
        m_pChart->render(CHART_STYLE_LINES);
    }
    m_bTotalMode = bToTotal ? 1 : 0;
    m_pShownHit = nullptr;
}

void FinanceScreen::toggleSeries(std::int32_t nSeries)
{
    m_kernel.playSoundEffect3();
    ActionCheckButton* pToggle = m_apSeriesToggle[nSeries];
    bool bOtherChecked = false;
    for (int i = 0; i < 5; ++i) {
        // Looks for any other ticked box so that the last shown series cannot be unticked.
        bOtherChecked = bOtherChecked || (i != nSeries && m_apSeriesToggle[i]->m_bChecked != 0);
    }
    if (pToggle->m_bChecked == 0 && !bOtherChecked) {
        // At least one series always stays shown.
        pToggle->showChecked(1);
    }
    m_pChart->setSeriesVisible(nSeries, pToggle->m_bChecked);
    m_pChart->render(m_nSeriesStyle);
    m_pShownHit = nullptr;
}

void FinanceScreen::openRepayDialog()
{
    m_kernel.playSoundEffect3();
    // The report is drawn onto the canvas first, because the repay dialog captures the canvas as
    // its backdrop in create.
    drawControls(m_kernel.m_pCanvas, nullptr);
    {
        RepayDebtDialog dialog(m_kernel);
        dialog.create();
        dialog.run();
    }
    // The key or button that closed the dialog must not also close the report, which closes on a
    // released Escape or right button.
    m_keys.quiet(m_kernel);
    // A partial repayment leaves the button enabled; only a loan at or below zero disables it.
    if (m_pCompany->m_nLoan <= 0) {
        m_pRepayButton->disable();
    }
}

std::int32_t FinanceScreen::cursorShape(std::uint8_t nButtons) const
{
    if (m_pHotControl == nullptr || m_pHotControl->m_nId == -1) {
        return CURSOR_ARROW;
    }
    // Only controls on m_cursorControls get a special cursor; the background and the chart get the
    // arrow.
    const Control* p = findActiveControlById(&m_cursorControls, m_pHotControl->m_nId);
    if (p == nullptr) {
        return CURSOR_ARROW;
    }
    if (p->m_nKind == KIND_DRAG_BAR) {
        return nButtons == 1 ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    return nButtons == 1 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
}

void FinanceScreen::drawAnchored(const Picture& picture, const ChartHit& hit)
{
    const std::int32_t nMarkerWidth = m_pChart->m_pMarkerPicture != nullptr ? m_pChart->m_pMarkerPicture->m_nWidth : 0;
    // The tooltip is centred on the middle of the marker picture drawn at the hit and sits on top
    // of the hit point.
    const std::int32_t nCentre = hit.m_nX + nMarkerWidth / 2;
    std::int32_t y = hit.m_nY - picture.m_nHeight;
    // A total-mode bar (series -1) whose hit point lies below the zero line, screen y 295, is a
    // loss: a hit at y 320 gets its tooltip top at 320.
    if (hit.m_nSeries == -1 && hit.m_nY > CHART_Y + ZERO_LINE) {
        // A loss hangs below its bar.
        y = hit.m_nY;
    }
    m_kernel.m_pCanvas->Draw(nCentre - picture.m_nWidth / 2, y, &picture, nullptr);
}

void FinanceScreen::showTooltip(const ChartHit& hit, double dValue, bool bPopIn)
{
    if (bPopIn) {
        // A series hit is named by its legend caption, a total bar by the Total button's caption.
        const char* pszName = hit.m_nSeries >= 0 && hit.m_nSeries < 5 ? m_apSeriesLabel[hit.m_nSeries]->m_pszCaption
                                                                        : m_pTotalButton->m_pszCaption;
        char szText[128];
        // The value is cut toward zero through a 64-bit integer, so 1234.9 shows as 1234 and -5.7
        // as -5.
        std::snprintf(szText, sizeof szText, "%s = %d", pszName != nullptr ? pszName : "",
                      static_cast<std::int32_t>(static_cast<std::int64_t>(dValue)));
        m_tooltip.createText(m_kernel.m_pFont, szText, 0, TOOLTIP_COLOUR);
        // The pop-in draws five full frames of a solid box growing to the tooltip's size, 20 ms
        // each: a 100 by 20 tooltip goes 20x4, 25x5, 33x6, 50x10, 100x20. A quit request stops it
        // early.
        for (std::int32_t k = 5; k >= 1 && !m_kernel.isQuitRequested(); --k) {
            m_kernel.drawCapturedScreen(0, 65535);
            m_kernel.m_pInput->Update();
            drawControls(m_kernel.m_pCanvas, nullptr);
            Picture grow;
            grow.createSolid(static_cast<std::uint32_t>(m_tooltip.m_nWidth / k),
                             static_cast<std::uint32_t>(m_tooltip.m_nHeight / k), TOOLTIP_COLOUR);
            drawAnchored(grow, hit);
            m_kernel.drawCursor(CURSOR_ACTIVE, 0);
            m_kernel.presentFrame();
            Sleep(20);
        }
    }
    drawAnchored(m_tooltip, hit);
}

void FinanceScreen::run()
{
    m_bRunning = 1;
    ModalLoopSteps steps;
    steps.pCursorList = &m_cursorControls;
    steps.drawBackground = [this] { m_kernel.drawCapturedScreen(0, 65535); };
    steps.beforeInput = [this] {
        // Escape or the right button only count when released, so a press left over from a closed
        // dialog does not end the report.
        if (m_keys.escapeReleased(m_kernel) || m_keys.rightButtonReleased(m_kernel)) {
            m_bRunning = 0;
        }
        return m_bRunning == 0;
    };
    // The bar's tooltip stands over any hover caption.
    steps.drawOverCaption = [this] {
        double dValue = 0.0;
        const ChartHit* pHit = m_pChart->findBarAt(m_nMouseX, m_nMouseY, &dValue);
        // With no hit the cursor falls back to cursorShape, and the hit is forgotten so that
        // hovering the same point again pops it in anew.
        if (pHit == nullptr) {
            m_nCursorShape = static_cast<std::uint8_t>(cursorShape(m_nButtons));
            m_pShownHit = nullptr;
            return;
        }
        // Only a hit that differs from last frame's pops in; the same one is drawn at full size
        // straight away.
        showTooltip(*pHit, dValue, pHit != m_pShownHit);
        m_pShownHit = pHit;
        m_nCursorShape = CURSOR_ACTIVE;
    };
    steps.cursorShape = [this](std::uint8_t) { return std::int32_t{m_nCursorShape}; };
    steps.isFinished = [this] { return m_bRunning == 0; };
    runModalLoop(m_kernel, *this, steps);
}

void runFinanceScreen(GameKernel& kernel)
{
    // Without a game world the company is null, create fails and nothing is shown.
    Company* pCompany = kernel.m_pGameWorld != nullptr ? kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    FinanceScreen screen(kernel);
    if (!screen.create(pCompany)) {
        // Never a loop on a half-built screen.
        return;
    }
    screen.run();
}
