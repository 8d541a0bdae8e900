// The per-frame work of the toolkit: one frame of panel dispatch over a
// screen's worth of picture controls, showing a long list's window, and
// the rendering a chart does when its data changes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ICanvas.h"
#include "IKFont.h"
#include "InterfaceIds.h"
#include "kernel/component_factory.h"
#include "ui/charts.h"
#include "ui/tree_list.h"

namespace {

// A canvas (800 x 600, flags 0) and a font, shared by the list and chart benchmarks.
struct Components
{
    Components()
    {
        loadComponentLoader();
        pCanvas = createComponent<ICanvas>(IID_ICanvas);
        pFont = createComponent<IKFont>(IID_IKFont);
        const CanvasDesc desc{0, 800, 600};
        pCanvas->Create(&desc);
        pFont->Init(800, 600);
    }
    ~Components()
    {
        KSafeRelease(pFont);
        KSafeRelease(pCanvas);
    }
    ICanvas* pCanvas = nullptr;
    IKFont* pFont = nullptr;
};

Components& components()
{
    // Built on the first call, so only the benchmarks that use it pay for loading the components.
    // It is destroyed at exit, which releases the font before the canvas.
    static Components s_components;
    return s_components;
}

void BM_DispatchOverFortyButtons(benchmark::State& state)
{
    // One 60 x 30 solid picture serves every button. The buttons take ids 1 to 40 in a 10 x 4 grid
    // of 70 x 40 cells.
    Picture picture;
    picture.createSolid(60, 30, 0x336699);
    Panel panel;
    for (int i = 0; i < 40; ++i) {
        placeControl(panel, new Button, i + 1, (i % 10) * 70, (i / 10) * 40, &picture);
    }
    std::int32_t x = 0;
    for (auto _ : state) {
        // x steps by 7 and wraps at 800, so the input sweeps across the whole width at y 100.
        // Because the step is odd, the first argument alternates between 0 and 1.
        x = (x + 7) % 800;
        benchmark::DoNotOptimize(panel.dispatchInput(x & 1, x, 100, 0));
    }
}
BENCHMARK(BM_DispatchOverFortyButtons);

void BM_ShowListWindow(benchmark::State& state)
{
    Components& c = components();
    TreeList list;
    list.m_pFont = c.pFont;
    list.m_nWidth = 400;
    list.m_nVisibleHeight = 363;
    const std::int32_t widths[] = {-20, 10};
    list.m_model.setColumns(2, widths);
    for (int i = 0; i < 200; ++i) {
        list.m_model.addItem(nullptr, ("Row " + std::to_string(i)).c_str(), static_cast<std::uint32_t>(i));
    }
    list.rebuild(-1);
    std::int16_t nOffset = 0;
    for (auto _ : state) {
        // The offset advances 20 per frame and wraps at 3000, so each draw shows a different
        // window of the 200 rows.
        nOffset = static_cast<std::int16_t>((nOffset + 20) % 3000);
        list.m_nScrollOffset = nOffset;
        list.draw(nullptr, &list, c.pCanvas, 100, 100, nullptr);
    }
}
BENCHMARK(BM_ShowListWindow);

void BM_RenderSeriesChart(benchmark::State& state)
{
    Components& c = components();
    SeriesChart chart;
    chart.m_pFont = c.pFont;
    chart.m_nFirstMonth = 1;
    chart.m_nLastMonth = 12;
    for (std::uint8_t s = 0; s < 3; ++s) {
        auto* pSeries = new ChartSeries;
        for (int m = 0; m < 12; ++m) {
            // Values run from negative to positive: series 2, month 0 gives (0 - 5) x 100 x 3 =
            // -1500, and month 11 gives 1800.
            pSeries->m_values[m] = (m - 5) * 100.0 * (s + 1);
        }
        pSeries->m_bVisible = 1;
        chart.addSeries(pSeries, s, 0x001F);
    }
    for (auto _ : state) {
        chart.renderSigned(CHART_STYLE_BARS);
        // Passing the result picture to DoNotOptimize keeps the render from being optimised away.
        benchmark::DoNotOptimize(chart.m_pPicture);
    }
}
BENCHMARK(BM_RenderSeriesChart);

} // namespace
