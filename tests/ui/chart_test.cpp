// The charts: lines into pixel buffers, the pie from the pie library, the
// monthly series chart with its hit test, the skill chart and the portrait
// strip, rendered on the kernel's canvas and font.
#include <algorithm>
#include <string>
#include <vector>

#include "ICanvas.h"
#include "IKFont.h"
#include "platform/failure.h"
#include "ui/charts.h"
#include "ui_kernel.h"

namespace {

// Decodes the picture into a fresh width × height buffer, passing nFill through to decodeToPixels;
// the tests read that value back where the picture leaves a pixel undrawn, using 0 for the pie and
// 1 elsewhere.
std::vector<std::uint16_t> pixelsOf(const Picture& picture, std::uint16_t nFill)
{
    // The width is widened to size_t before the multiply, so the product is never computed in int.
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(picture.m_nWidth) * picture.m_nHeight);
    picture.decodeToPixels(pixels.data(), picture.m_nWidth, picture.m_nHeight, nFill);
    return pixels;
}

class ChartTest : public ::testing::Test
{
protected:
    // Clears any platform failures a test set, so a failing LoadLibraryA or GetProcAddress cannot
    // carry into the next test on the shared kernel.
    void TearDown() override { platformSetFailures(""); }

    GameKernel& k = uiKernel();
};

TEST(DrawLineTest, PlotsTheStepsOfEachSlopeAndRefusesEndsOutside)
{
    struct Case
    {
        std::int32_t x0, y0, x1, y1;
        std::uint8_t nPen;
        std::int32_t nPixels;
        std::int32_t nEndX, nEndY; // the last point (-1: none)
    };
    // On the 16 × 12 buffer, pen 0 plots one pixel per step along the longer axis: (0,0)-(10,5)
    // gives 11 and (0,0)-(5,10) gives 11. An end outside the buffer (x 20, or x -1) draws nothing
    // at all rather than a clipped part. A single point gives 5, 9 and 5 pixels for pens 1, 2 and
    // 3.
    const Case cases[] = {
        {0, 0, 10, 5, 0, 11, 10, 4},  {0, 0, 5, 10, 0, 11, 5, 10}, {10, 5, 0, 0, 0, 11, 0, 1},
        {0, 0, 15, 5, 0, 16, -1, -1},  {0, 0, 20, 0, 0, 0, -1, -1}, {-1, 0, 5, 5, 0, 0, -1, -1},
        {8, 8, 8, 8, 1, 5, 8, 8},     {8, 8, 8, 8, 2, 9, 8, 8},    {8, 8, 8, 8, 3, 5, 8, 8},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> buffer(16 * 12, 0);
        drawLine16(buffer.data(), 16, 12, c.x0, c.y0, c.x1, c.y1, 7, c.nPen);
        const std::string sWhat = std::to_string(c.x0) + "," + std::to_string(c.y0) + "-" + std::to_string(c.x1) +
                                  "," + std::to_string(c.y1) + " pen " + std::to_string(c.nPen);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 7), c.nPixels) << sWhat;
        if (c.nEndX >= 0) {
            // Row-major index: y × width 16 + x.
            EXPECT_EQ(buffer[static_cast<std::size_t>(c.nEndY * 16 + c.nEndX)], 7) << sWhat;
        }
    }
    std::vector<std::uint16_t> buffer(16 * 12, 0);
    drawLine16(buffer.data(), 16, 12, 0, 0, 10, 5, 7, 0);
    EXPECT_EQ(buffer[4 * 16 + 9], 7) << "the point before the end";
    // A null buffer must return without writing anything; this call only has to not crash.
    drawLine16(nullptr, 16, 12, 0, 0, 1, 1, 7, 0);
}

TEST_F(ChartTest, PieFillsSlicesInTheirShares)
{
    PieChart pie;
    const std::uint32_t values[] = {1, 1, 2};
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF}; // 0x00RRGGBB
    // Shares follow the values: 1 + 1 + 2 = 4, so each 1 takes a quarter of the disc and the 2
    // takes half.
    pie.setSlices(3, values, colours);
    pie.setSize(100, 100);
    pie.render();
    // A successful render points m_pPicture at the chart's own m_picture; a failed one leaves it
    // null.
    ASSERT_EQ(pie.m_pPicture, &pie.m_picture);
    const std::vector<std::uint16_t> pixels = pixelsOf(pie.m_picture, 0);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 100 + x)]; };
    // Clockwise from twelve o'clock: a quarter red, a quarter green, a half blue.
    EXPECT_EQ(at(75, 25), screenRgb(255, 0, 0));
    EXPECT_EQ(at(75, 75), screenRgb(0, 255, 0));
    EXPECT_EQ(at(25, 75), screenRgb(0, 0, 255));
    EXPECT_EQ(at(25, 25), screenRgb(0, 0, 255));
    EXPECT_FALSE(pie.m_picture.hitTest(1, 1)) << "black outside the pie is transparent";
    EXPECT_EQ(pie.m_params.pPixels, nullptr) << "the buffer is freed after the picture is made";

    // The named platform call now fails, so render cannot reach the pie library's drawing function
    // at all.
    platformSetFailures("LoadLibraryA:PieView");
    pie.render();
    EXPECT_EQ(pie.m_pPicture, nullptr) << "no library, no picture";
    platformSetFailures("GetProcAddress:BCB_DrawPie");
    pie.render();
    EXPECT_EQ(pie.m_pPicture, nullptr);
}

class SeriesChartTest : public ChartTest
{
protected:
    // The chart sits at (10, 20) inside a panel at (100, 50). Screen positions handed to findBarAt
    // are therefore offset by 110 and 70 from chart pixels.
    void SetUp() override
    {
        m_marker.createSolid(9, 9, 0x000000FF);
        m_chart.m_pFont = k.m_pFont;
        m_chart.m_pMarkerPicture = &m_marker;
        m_chart.m_nFirstMonth = 1;
        m_chart.m_nLastMonth = 12;
        m_panel.m_nX = 100;
        m_panel.m_nY = 50;
        m_chart.m_pPanel = &m_panel;
        m_chart.m_nX = 10;
        m_chart.m_nY = 20;
    }

    // std::copy does not check bounds, so values must hold no more entries than m_values. Each
    // series is created with new and handed to the chart's list.
    ChartSeries* addSeries(std::uint8_t nIndex, std::vector<double> values)
    {
        auto* p = new ChartSeries;
        std::copy(values.begin(), values.end(), p->m_values);
        p->m_bVisible = 1;
        m_chart.addSeries(p, nIndex, screenRgb(0, 0, 255));
        return p;
    }

    // Decodes the whole picture on every call with fill 1, then indexes it with the 605-pixel row
    // stride.
    std::uint16_t chartPixel(std::int32_t x, std::int32_t y) const
    {
        const std::vector<std::uint16_t> pixels = pixelsOf(m_chart.m_picture, 1);
        return pixels[static_cast<std::size_t>(y * 605 + x)];
    }

    Panel m_panel;
    SeriesChart m_chart;
    Picture m_marker;
};

TEST_F(SeriesChartTest, UnsignedBarsScaleToTheLargestValue)
{
    addSeries(0, {1000, 4000, 2000, 0, 0, 0, 0, 0, 0, 0, 0, -100});
    m_chart.render(CHART_STYLE_BARS);
    ASSERT_EQ(m_chart.m_pPicture, &m_chart.m_picture);
    EXPECT_EQ(m_chart.m_picture.m_nWidth, 605);
    EXPECT_EQ(m_chart.m_picture.m_nHeight, 420);
    // 4000 over the limit 200: the unit is 20 and 4000 reaches height 200.
    EXPECT_DOUBLE_EQ(m_chart.m_dScale, 20.0);
    const auto* pSeries = static_cast<ChartSeries*>(m_chart.m_series.getHead());
    EXPECT_EQ(pSeries->m_heights[1], 200);
    EXPECT_EQ(pSeries->m_heights[0], 50);
    EXPECT_EQ(pSeries->m_heights[11], -5);
    // February's bar: 400 pixels of green up from the baseline.
    EXPECT_EQ(chartPixel(43 + 47 + 15, 417 - 399), screenRgb(0, 255, 0));
    // Row 417 − 403 lies four rows past the bar's 400-pixel top, so it reads the decoding fill.
    EXPECT_EQ(chartPixel(43 + 47 + 15, 417 - 403), 1) << "background above the bar";
    // The unit label carries the scale: drawn as the font draws the text.
    const char szUnit[] = "\xB3\xE6\xA6\xEC(20\xA4\xB8)";
    // The expected buffer starts at 0xAAAA, so the pixels DrawText sets to colour 0 can be told
    // from untouched ones.
    std::vector<std::uint16_t> expected(200 * 20, 0xAAAA);
    k.m_pFont->DrawText(expected.data(), 0, 0, szUnit, 200, 0, 0);
    const std::vector<std::uint16_t> chart = pixelsOf(m_chart.m_picture, 1);
    std::int32_t nInk = 0;
    // In the top 16 rows of the first 200 columns, a chart pixel must be black exactly where the
    // font drew ink.
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 200; ++x) {
            const bool bInk = expected[static_cast<std::size_t>(y * 200 + x)] == 0;
            nInk += bInk ? 1 : 0;
            ASSERT_EQ(chart[static_cast<std::size_t>(y * 605 + x)] == screenRgb(0, 0, 0), bInk) << x << "," << y;
        }
    }
    // More than 20 ink pixels proves the label was drawn, so the pixel comparison above is not met
    // trivially by two blank areas.
    EXPECT_GT(nInk, 20);
}

TEST_F(SeriesChartTest, TheUnitIsTheLargestValueOverTheLimitUnrounded)
{
    struct Case
    {
        double dLargest;
        double dOther; // the next month's value
        bool bSigned;
        double dUnit;
        std::int16_t nHeight, nOtherHeight;
    };
    // Unsigned charts divide by a limit of 200 and signed ones by 100, and the unit is never
    // rounded. For example, 132000 / 200 = 660, and 131999 / 660 ≈ 199.998 is cut to 199. In the
    // signed cases, |−2000| / 100 = 20 gives heights −100 and 1000 / 20 = 50. All zeros give unit
    // 0 and heights 0.
    const Case cases[] = {
        {132000, 131999, false, 660, 200, 199}, // heights are cut toward zero
        {4000, -3999, false, 20, 200, -199},    {1000, 999, false, 5, 200, 199},
        {50, 25, false, 0.25, 200, 100},        {800, 400, true, 8, 100, 50},
        {-2000, 1000, true, 20, -100, 50},      {0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Removes the previous case's series, so each case's largest value stands alone.
        m_chart.m_series.deleteAll();
        addSeries(0, {0, 0, c.dLargest, c.dOther, 0, 0, 0, 0, 0, 0, 0, 0});
        c.bSigned ? m_chart.renderSigned(CHART_STYLE_BARS) : m_chart.render(CHART_STYLE_LINES);
        EXPECT_DOUBLE_EQ(m_chart.m_dScale, c.dUnit) << c.dLargest;
        const auto* pSeries = static_cast<ChartSeries*>(m_chart.m_series.getHead());
        EXPECT_EQ(pSeries->m_heights[2], c.nHeight) << c.dLargest;
        EXPECT_EQ(pSeries->m_heights[3], c.nOtherHeight) << c.dLargest;
    }
}

TEST_F(SeriesChartTest, SignedBarsGoBothWaysAndAreHitOnTheirSeries)
{
    addSeries(0, {50, -100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    addSeries(1, {0, 0, 0, 80, 0, 0, 0, 0, 0, 0, 0, 0});
    m_chart.renderSigned(CHART_STYLE_BARS);
    // The largest magnitude is |−100|, and 100 over the signed limit 100 gives 1.
    EXPECT_DOUBLE_EQ(m_chart.m_dScale, 1.0);
    // January up in green, February down in red, below the zero line.
    EXPECT_EQ(chartPixel(43 + 15, 215 - 50), screenRgb(0, 255, 0));
    EXPECT_EQ(chartPixel(43 + 47 + 15, 215 + 150), screenRgb(255, 0, 0));
    // Adds the panel and chart offsets to turn chart pixels into the screen positions findBarAt
    // takes.
    const std::int32_t nOriginX = 100 + 10;
    const std::int32_t nOriginY = 50 + 20;
    struct Case
    {
        std::int32_t x;
        std::int32_t y;
        bool bHit;
        double dValue;
    };
    // The zero line is row 215. January's 50 reaches above row 165 but not to row 95. February's
    // −100 reaches below row 365 but not to row 420.
    const Case cases[] = {
        {43 + 10, 215 - 50, true, 50},            // a bar above the zero line
        {43 + 47 + 10, 215 + 150, true, -100},    // one below it
        {43 + 47 * 3 + 10, 215 - 100, true, 80},  // the second series' bar
        {43 + 10, 215 - 120, false, 0},           // above the bar
        {43 + 47 + 10, 215 + 205, false, 0},      // below the red bar
    };
    for (const Case& c : cases) {
        double dValue = 0;
        ChartHit* pHit = m_chart.findBarAt(nOriginX + c.x, nOriginY + c.y, &dValue);
        EXPECT_EQ(pHit != nullptr, c.bHit) << c.x << "," << c.y;
        if (pHit != nullptr) {
            // Bar hits report series −1 here, unlike the marker hits of a line chart, which carry
            // their series index.
            EXPECT_EQ(pHit->m_nSeries, -1);
            EXPECT_DOUBLE_EQ(dValue, c.dValue) << c.x << "," << c.y;
        }
    }
}

TEST_F(SeriesChartTest, LinesPutMarkersThatAreHitOnTheirSeries)
{
    // Index 1 stands first in the list: a hit reads the series drawn there.
    addSeries(1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200});
    addSeries(0, {200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m_chart.setSeriesVisible(0, 0);
    m_chart.render(CHART_STYLE_LINES);
    // Only the visible series counts: its largest value 200, over the limit 200, gives 1. The
    // hidden series' January 200 is ignored.
    EXPECT_DOUBLE_EQ(m_chart.m_dScale, 1.0) << "the hidden series does not count";
    // One hit area per month of the one visible series.
    EXPECT_EQ(m_chart.m_hits.getCount(), 12u);
    // December's marker at the top: 417 - 400, moved by half the marker.
    const std::int32_t x = 100 + 10 + 58 + 47 * 11;
    const std::int32_t y = 50 + 20 + 17;
    double dValue = 0;
    ChartHit* pHit = m_chart.findBarAt(x, y, &dValue);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->m_nSeries, 1);
    EXPECT_EQ(pHit->m_nMonth, 11);
    EXPECT_DOUBLE_EQ(dValue, 200);
    // Thirty rows lower falls outside December's 9 × 9 marker.
    EXPECT_EQ(m_chart.findBarAt(x, y + 30, &dValue), nullptr);
    m_chart.m_pFont = nullptr;
    m_chart.render(CHART_STYLE_LINES);
    EXPECT_EQ(m_chart.m_pPicture, &m_chart.m_picture) << "without a font nothing changes";
}

TEST_F(ChartTest, SkillChartAreasReachTheirValues)
{
    SkillChart chart;
    chart.m_nValues[0] = 100;
    chart.m_nValues[1] = -5;
    chart.m_nValues[2] = 50;
    chart.render();
    // Values are clamped to zero or more before drawing, and the clamped value is written back
    // into m_nValues.
    EXPECT_EQ(chart.m_nValues[1], 0) << "clamped";
    const std::vector<std::uint16_t> pixels = pixelsOf(chart.m_picture, 1);
    // The skill picture is 67 pixels wide; fill 1 marks where no area or axis was drawn.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 67 + x)]; };
    EXPECT_EQ(at(66, 32), screenRgb(255, 255, 181)) << "area 1 reaches the right edge";
    EXPECT_EQ(at(40, 31), 1) << "nothing above with the second value 0";
    EXPECT_EQ(at(16, 34), screenRgb(181, 231, 255)) << "area 3 reaches x 16";
    EXPECT_EQ(at(32, 66), screenRgb(181, 231, 255)) << "and y 66";
    EXPECT_EQ(at(15, 40), 1);
    EXPECT_EQ(at(33, 10), screenRgb(0, 0, 0)) << "the axis";
}

TEST_F(ChartTest, PortraitStripScrollsAndWraps)
{
    std::vector<Picture> pictures(12);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].createSolid(20, 20, static_cast<std::uint32_t>(0x10 * (i + 1)));
    }
    Panel panel;
    auto* pStrip = new PortraitStrip;
    placeControl(panel, pStrip, 0, 0, 0, nullptr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Entry 4 gets the third argument 1. That entry is drawn darker, so its colour matches no
        // picture in shownTag.
        pStrip->addEntry(&pictures[i], static_cast<std::int8_t>(i), i == 4 ? 1 : 0);
    }
    for (std::int32_t s = 0; s < PORTRAIT_SLOTS; ++s) {
        pStrip->m_positions[s][0] = 30 * s;
        pStrip->m_positions[s][1] = 100;
    }
    // Redraws the panel onto a cleared screen and reads a pixel 5 pixels into slot nSlot's 20 × 20
    // picture. It returns the index of the picture whose red matches, or −1.
    auto shownTag = [&](std::int32_t nSlot) {
        k.fillScreen(0);
        panel.drawControls(k.m_pCanvas, nullptr);
        const std::uint16_t p = canvasPixel(k, 30 * nSlot + 5, 105);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (p == screenRgb(static_cast<std::uint8_t>(0x10 * (i + 1)), 0, 0)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_EQ(shownTag(0), 0);
    EXPECT_EQ(shownTag(4), -1) << "the dimmed entry is darker";
    pStrip->scrollForward();
    pStrip->scrollForward();
    // Two forward scrolls start the strip at entry 2. Slot 9 then shows entry 11, the last entry.
    EXPECT_EQ(shownTag(0), 2);
    EXPECT_EQ(shownTag(9), 11) << "entries 3 to 12";
    // With no first entry set, one scroll back starts the strip at the last entry, and the slot
    // after it wraps round to entry 0.
    pStrip->m_pFirstShown = nullptr;
    pStrip->scrollBack();
    EXPECT_EQ(shownTag(0), 11);
    EXPECT_EQ(shownTag(1), 0) << "wraps to the first";
}

TEST_F(ChartTest, Screenshot)
{
    Panel panel;
    SeriesChart* pSeries = new SeriesChart;
    pSeries->m_pFont = k.m_pFont;
    pSeries->m_nFirstMonth = 1;
    pSeries->m_nLastMonth = 12;
    placeControl(panel, pSeries, 1, 5, 5, nullptr);
    auto* pIncome = new ChartSeries;
    const double income[] = {120, 80, -40, 60, 150, 90, -70, 30, 110, 140, -20, 160};
    std::copy(std::begin(income), std::end(income), pIncome->m_values);
    pIncome->m_bVisible = 1;
    pSeries->addSeries(pIncome, 0, screenRgb(0, 0, 255));
    // The largest magnitude is 160, so the signed unit is 160 / 100 = 1.6. January's 120 becomes
    // height 75.
    pSeries->renderSigned(CHART_STYLE_BARS);
    auto* pPie = new PieChart;
    const std::uint32_t values[] = {5, 3, 2, 1};
    const std::uint32_t colours[] = {0xE04040, 0x40A040, 0x4060E0, 0xE0C040};
    pPie->setSlices(4, values, colours);
    pPie->setSize(150, 150);
    pPie->render();
    placeControl(panel, pPie, 2, 630, 20, pPie->m_pPicture);
    auto* pSkill = new SkillChart;
    pSkill->m_nValues[0] = 80;
    pSkill->m_nValues[1] = 55;
    pSkill->m_nValues[2] = 30;
    pSkill->render();
    placeControl(panel, pSkill, 3, 670, 250, pSkill->m_pPicture);
    panel.m_nX = 0;
    panel.m_nY = 60;
    k.fillScreen(0xE0E0E0);
    panel.drawControls(k.m_pCanvas, nullptr);
    k.presentFrame();
    saveFrame("charts");
    // The chart sits at panel y 60 plus 5. January's bar must cover the row 100 above its zero
    // line at 215.
    EXPECT_EQ(framePixel(5 + 43 + 15, 60 + 5 + 215 - 100), screenRgb(0, 255, 0)) << "January's bar";
    EXPECT_EQ(framePixel(630 + 110, 60 + 20 + 40), screenRgb(0xE0, 0x40, 0x40)) << "the first slice";
    EXPECT_EQ(framePixel(670 + 33, 60 + 250 + 5), screenRgb(0, 0, 0)) << "the skill chart's axis";
}

} // namespace
