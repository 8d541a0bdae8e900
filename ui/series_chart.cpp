/*
 * Draws one or more monthly series as a line chart or a bar chart into a picture, and reports
 * which point or bar lies under the mouse. addSeries sets each series' index, colour and chart
 * pointer. renderChart, reached through render or renderSigned, scales the visible series into
 * heights and paints axes, series and labels on a scratch canvas. It keeps the result in m_picture
 * and records one ChartHit per point or bar in screen coordinates. findBarAt searches those hits,
 * so it always reflects the last render; the signed form puts zero mid-chart and allows negative
 * heights.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "ICanvas.h"
#include "IKFont.h"
#include "kernel/component_factory.h"
#include "pictures/screen_pixel_format.h"
#include "platform/big5.h"
#include "ui/screen_colour.h"
#include "ui/charts.h"

namespace {

// Pixel geometry in chart-canvas coordinates. Month i's point sits at x = POINT_X + MONTH_STEP * i
// and its bar's left edge at BAR_X + MONTH_STEP * i; for month index 2 that is a point at 152 and
// a bar from 137 to 167.
constexpr std::int32_t CHART_WIDTH = 605;
constexpr std::int32_t CHART_HEIGHT = 420;
constexpr std::int32_t AXIS_X = 27;
constexpr std::int32_t AXIS_TOP = 27;
constexpr std::int32_t AXIS_RIGHT = 590;
constexpr std::int32_t BASELINE = 417;
constexpr std::int32_t ZERO_LINE = 215;
constexpr std::int32_t MONTH_STEP = 47;
constexpr std::int32_t POINT_X = 58;
constexpr std::int32_t BAR_X = 43;
constexpr std::int32_t BAR_WIDTH = 30;
constexpr std::int32_t BAR_HIT_WIDTH = 28;

// One axis caption and the canvas position where its text is drawn.
struct AxisLabel
{
    const char* pszText;
    std::int32_t x;
    std::int32_t y;
};

// Captions for the unsigned and the signed axis; the x values indent the shorter numbers so they
// line up on the right.
constexpr AxisLabel kUnsignedLabels[] = {{"180", 0, 40}, {"160", 0, 80}, {"140", 0, 120}, {"120", 0, 160},
                                         {"100", 0, 205}, {"80", 5, 250}, {"60", 5, 290},  {"40", 5, 330},
                                         {"20", 5, 370},  {"0", 11, 405}};
constexpr AxisLabel kSignedLabels[] = {{"80", 5, 40},   {"60", 5, 80},   {"40", 5, 120},
                                       {"20", 5, 160},  {"0", 11, 205},  {"-20", 0, 250},
                                       {"-40", 0, 290}, {"-60", 0, 330}, {"-80", 0, 370}};

} // namespace

SeriesChart::SeriesChart()
{
    m_nKind = KIND_CHART;
}

// A null series is ignored. Otherwise the series' index, chart pointer and colour are overwritten
// before it joins the list.
void SeriesChart::addSeries(ChartSeries* pSeries, std::uint8_t nIndex, std::uint16_t nColour)
{
    if (pSeries == nullptr) {
        return;
    }
    pSeries->m_nIndex = nIndex;
    pSeries->m_pChart = this;
    pSeries->m_nColour = nColour;
    m_series.append(pSeries);
}

// Only the first series with that index changes, and the change shows at the next render.
void SeriesChart::setSeriesVisible(std::int32_t nIndex, std::uint8_t bVisible)
{
    for (ListNode* p = m_series.getHead(); p != nullptr; p = p->getNext()) {
        auto* pSeries = static_cast<ChartSeries*>(p);
        if (pSeries->m_nIndex == nIndex) {
            pSeries->m_bVisible = bVisible;
            return;
        }
    }
}

void SeriesChart::render(std::uint8_t nStyle)
{
    renderChart(false, nStyle);
}

void SeriesChart::renderSigned(std::uint8_t nStyle)
{
    renderChart(true, nStyle);
}

// The scale is the largest absolute value in the month range, taken over visible series, divided
// by nLimit; heights are values divided by that scale, truncated and clamped to ±nLimit. Example:
// with nLimit 200 and a largest value of 5000, the scale is 25, so 1230 becomes height 49, drawn
// 98 pixels from the baseline.
void SeriesChart::computeHeights(std::int32_t nLimit)
{
    // The month range is clamped to 1..CHART_MONTHS and turned into zero-based indexes; an empty
    // range leaves the scale at 0.
    const std::int32_t nFirst = std::max<std::int32_t>(m_nFirstMonth, 1) - 1;
    const std::int32_t nLast = std::min<std::int32_t>(m_nLastMonth, CHART_MONTHS) - 1;
    m_dScale = 0.0;
    forEachNode<ChartSeries>(m_series, [&](ChartSeries* p) {
        if (p->m_bVisible == 0) {
            return;
        }
        double dLargest = 0.0;
        for (std::int32_t m = nFirst; m <= nLast; ++m) {
            dLargest = std::max(dLargest, std::fabs(p->m_values[m]));
        }
        m_dScale = std::max(m_dScale, dLargest / nLimit);
    });
    forEachNode<ChartSeries>(m_series, [&](ChartSeries* p) {
        for (std::int32_t m = 0; m < CHART_MONTHS; ++m) {
            // A zero scale (no visible series, or only zero values) makes every height 0 instead
            // of dividing by zero.
            double dHeight = m_dScale > 0.0 ? std::trunc(p->m_values[m] / m_dScale) : 0.0;
            dHeight = std::clamp(dHeight, static_cast<double>(-nLimit), static_cast<double>(nLimit));
            // Hidden series keep zero heights in all months, so later drawing and hit tests see
            // nothing from them.
            p->m_heights[m] = p->m_bVisible != 0 ? static_cast<std::int16_t>(dHeight) : 0;
        }
    });
}

// Joins consecutive months with lines in the series' colour; one height unit is two pixels. When a
// marker picture is set, it also draws a marker centred on each month's point and records it as a
// hit.
void SeriesChart::drawLines(std::uint16_t* pPixels, ICanvas* pScratch, const ChartSeries& series,
                            std::int32_t nBaseline)
{
    const std::int32_t nFirst = m_nFirstMonth - 1;
    const std::int32_t nLast = m_nLastMonth - 1;
    for (std::int32_t i = nFirst; i < nLast; ++i) {
        drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, POINT_X + MONTH_STEP * i, nBaseline - 2 * series.m_heights[i],
                   POINT_X + MONTH_STEP * (i + 1), nBaseline - 2 * series.m_heights[i + 1], series.m_nColour, 1);
    }
    if (m_pMarkerPicture == nullptr) {
        return;
    }
    for (std::int32_t i = nFirst; i <= nLast; ++i) {
        const std::int32_t x = POINT_X + MONTH_STEP * i - m_pMarkerPicture->m_nWidth / 2;
        std::int32_t y = nBaseline - 2 * series.m_heights[i] - m_pMarkerPicture->m_nHeight / 2;
        // Keeps a marker near the baseline from running past the chart's bottom row.
        y = std::min(y, CHART_HEIGHT - m_pMarkerPicture->m_nHeight);
        pScratch->Draw(x, y, m_pMarkerPicture, nullptr);
        // The hit keeps the marker's top-left in screen coordinates (panel plus chart plus canvas
        // offset), which findBarAt compares against.
        auto* pHit = new ChartHit;
        pHit->m_nX = (m_pPanel != nullptr ? m_pPanel->m_nX : 0) + m_nX + x;
        pHit->m_nY = (m_pPanel != nullptr ? m_pPanel->m_nY : 0) + m_nY + y;
        pHit->m_nSeries = series.m_nIndex;
        pHit->m_nMonth = i;
        pHit->m_pSeries = &series;
        m_hits.append(pHit);
    }
}

// Each bar has black sides and a black cap one pixel beyond its far end, and is filled green at or
// above zero and red below. Example: height 10 on baseline 417 gives y0 397, a near end at 415, a
// cap at 396 and a fill over rows 397 to 415.
void SeriesChart::drawBars(std::uint16_t* pPixels, const ChartSeries& series, std::int32_t nBaseline)
{
    const std::uint16_t nBlack = rgbToScreen(0, 0, 0);
    const std::uint16_t nGreen = rgbToScreen(0, 255, 0);
    const std::uint16_t nRed = rgbToScreen(255, 0, 0);
    for (std::int32_t i = m_nFirstMonth - 1; i <= m_nLastMonth - 1; ++i) {
        const std::int32_t h = series.m_heights[i];
        const std::int32_t x = BAR_X + MONTH_STEP * i;
        const std::int32_t y0 = nBaseline - 2 * h;
        // The near end stops two pixels short of the baseline, on the side the bar grows from; a
        // zero height counts as downward.
        const std::int32_t d = h > 0 ? -1 : 1;
        const std::int32_t nNear = nBaseline + 2 * d;
        drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, x, y0, x, nNear, nBlack, 0);
        drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, x + BAR_WIDTH, y0, x + BAR_WIDTH, nNear, nBlack, 0);
        drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, x, y0 + d, x + BAR_WIDTH, y0 + d, nBlack, 0);
        const std::uint16_t nFill = h >= 0 ? nGreen : nRed;
        // The fill rows are clamped to the canvas, and the fill sits between the side lines,
        // BAR_WIDTH - 1 pixels wide.
        const std::int32_t nTop = std::max(std::min(y0, nNear), 0);
        const std::int32_t nBottom = std::min(std::max(y0, nNear), CHART_HEIGHT - 1);
        for (std::int32_t y = nTop; y <= nBottom; ++y) {
            std::fill_n(pPixels + static_cast<std::size_t>(y) * CHART_WIDTH + x + 1, BAR_WIDTH - 1, nFill);
        }
        auto* pHit = new ChartHit;
        pHit->m_nX = (m_pPanel != nullptr ? m_pPanel->m_nX : 0) + m_nX + x + 1;
        pHit->m_nY = (m_pPanel != nullptr ? m_pPanel->m_nY : 0) + m_nY + y0;
        // A series of -1 marks the hit as a bar, which is how findBarAt tells bars from points.
        pHit->m_nSeries = -1;
        pHit->m_nMonth = i;
        pHit->m_pSeries = &series;
        m_hits.append(pHit);
    }
}

// The caption at the top left shows the scale truncated to an integer; the axis captions count
// height units, so a caption times that unit approximates a value.
void SeriesChart::drawLabels(std::uint16_t* pPixels, bool bSigned)
{
    const std::uint16_t nBlack = rgbToScreen(0, 0, 0);
    char szUnit[64];
    std::snprintf(szUnit, sizeof szUnit, big5Text("單位(%d元)"), static_cast<int>(m_dScale));
    m_pFont->DrawText(pPixels, 0, 0, szUnit, CHART_WIDTH, nBlack, 0);
    for (const AxisLabel& label : bSigned ? std::span<const AxisLabel>(kSignedLabels)
                                          : std::span<const AxisLabel>(kUnsignedLabels)) {
        m_pFont->DrawText(pPixels, label.x, label.y, label.pszText, CHART_WIDTH, nBlack, 0);
    }
}

// Rebuilds m_picture from scratch and refills m_hits; it needs the font, and it leaves m_pPicture
// null if any step before the copy fails.
void SeriesChart::renderChart(bool bSigned, std::uint8_t nStyle)
{
    if (m_pFont == nullptr) {
        return;
    }
    // Dropped first, so a failed render shows no chart instead of a stale one.
    m_picture.clear();
    m_pPicture = nullptr;
    ICanvas* pScratch = createComponent<ICanvas>(screenCanvasInterfaceId());
    if (pScratch == nullptr) {
        return;
    }
    // Room below the chart for the font's full cell under the lowest label.
    const std::int32_t nCanvasHeight = CHART_HEIGHT + m_pFont->GetHeight();
    const CanvasDesc desc{0, CHART_WIDTH, nCanvasHeight};
    std::uint16_t* pPixels = nullptr;
    if (KFailed(pScratch->Create(&desc)) || KFailed(pScratch->GetBuffer(&pPixels)) || pPixels == nullptr) {
        pScratch->Release();
        return;
    }
    // The same colour is passed to createFromPixels below, so pixels left unpainted match that
    // colour.
    const FillRectDesc fill{100, 250, 0, 0, 0, 0, CHART_WIDTH, nCanvasHeight};
    pScratch->FillRect(&fill);
    const std::uint16_t nBlack = rgbToScreen(0, 0, 0);
    drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, AXIS_X, AXIS_TOP, AXIS_X, BASELINE, nBlack, 1);
    drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, AXIS_X, BASELINE, AXIS_RIGHT, BASELINE, nBlack, 1);
    if (bSigned) {
        drawLine16(pPixels, CHART_WIDTH, CHART_HEIGHT, AXIS_X, ZERO_LINE, AXIS_RIGHT, ZERO_LINE, nBlack, 1);
    }
    // An unsigned limit of 200 spans 400 pixels above baseline 417; a signed limit of 100 spans
    // 200 pixels each way from 215.
    computeHeights(bSigned ? 100 : 200);
    // Old hits go before the new ones are recorded, so the hits match only this render.
    m_hits.deleteAll();
    const std::int32_t nBaseline = bSigned ? ZERO_LINE : BASELINE;
    // An invalid month range still draws the axes and labels but no series.
    const bool bMonths = m_nFirstMonth >= 1 && m_nLastMonth <= CHART_MONTHS && m_nFirstMonth <= m_nLastMonth;
    const std::uint32_t nCount = m_series.getCount();
    // Series are drawn in index order from 0 to one below the count, each index looked up by a
    // full walk, so a higher index is drawn over a lower one.
    for (std::uint32_t nIndex = 0; bMonths && nIndex < nCount; ++nIndex) {
        forEachNode<ChartSeries>(m_series, [&](ChartSeries* p) {
            if (p->m_nIndex != nIndex || p->m_bVisible == 0) {
                return;
            }
            if (nStyle == CHART_STYLE_LINES) {
                drawLines(pPixels, pScratch, *p, nBaseline);
            } else if (nStyle == CHART_STYLE_BARS) {
                drawBars(pPixels, *p, nBaseline);
            }
        });
    }
    drawLabels(pPixels, bSigned);
    // Only the top CHART_HEIGHT rows become the picture; the extra font room stays in the scratch
    // canvas.
    m_picture.createFromPixels(pPixels, CHART_WIDTH, CHART_HEIGHT, rgbToScreen(100, 250, 0));
    m_pPicture = &m_picture;
    pScratch->Release();
}

// Returns the first recorded hit under the screen point x, y, or null if there is none, and stores
// that month's value through pValue when both are present.
ChartHit* SeriesChart::findBarAt(std::int32_t x, std::int32_t y, double* pValue)
{
    auto* pFirst = static_cast<ChartHit*>(m_hits.getHead());
    if (pFirst == nullptr) {
        return nullptr;
    }
    const std::int32_t nZero = (m_pPanel != nullptr ? m_pPanel->m_nY : 0) + m_nY + ZERO_LINE;
    for (ListNode* p = pFirst; p != nullptr; p = p->getNext()) {
        auto* pHit = static_cast<ChartHit*>(p);
        bool bHit = false;
        // The first hit decides how every hit is tested, because one render records only bars or
        // only points.
        if (pFirst->m_nSeries == -1) {
            // A bar reaches from its far end to the zero line, up or down.
            bHit = x >= pHit->m_nX && x <= pHit->m_nX + BAR_HIT_WIDTH && y >= std::min(pHit->m_nY, nZero) &&
                   y <= std::max(pHit->m_nY, nZero);
        } else if (m_pMarkerPicture != nullptr) {
            // Points are tested against the marker picture's shape, at offsets from the marker's
            // top-left corner.
            bHit = m_pMarkerPicture->hitTest(x - pHit->m_nX, y - pHit->m_nY);
        }
        if (bHit) {
            if (pValue != nullptr && pHit->m_pSeries != nullptr) {
                *pValue = pHit->m_pSeries->m_values[pHit->m_nMonth];
            }
            return pHit;
        }
    }
    return nullptr;
}
