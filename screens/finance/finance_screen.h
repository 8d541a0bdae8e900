#pragma once
// The finance report: one calendar year of the player company's month
// records as five series (lines) or as the monthly total (bars), a tooltip
// on the point under the mouse, and the way to the repay-debt dialog.
#include <cstdint>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "ui/charts.h"

class Company;
class GameKernel;

class FinanceScreen : public Panel
{
public:
    explicit FinanceScreen(GameKernel& kernel);
    ~FinanceScreen();
    FinanceScreen(const FinanceScreen&) = delete;
    FinanceScreen& operator=(const FinanceScreen&) = delete;

    // False when a picture cannot be read: the screen is then not run.
    bool create(Company* pCompany);
    void run();
    void fillChart(std::int32_t nYear, bool bRebuild, bool bTotal);
    std::int32_t cursorShape(std::uint8_t nButtons) const;

    void changeYear(std::int32_t nStep);
    void toggleTotal();
    void toggleSeries(std::int32_t nSeries);
    void openRepayDialog();

    GameKernel& m_kernel;
    Company* m_pCompany = nullptr;
    std::uint16_t m_awSeriesColour[5] = {};
    LinkedList m_cursorControls;
    std::uint8_t m_bRunning = 1;
    ActionCheckButton* m_apSeriesToggle[5] = {};
    std::uint8_t m_bTotalMode = 0;
    Picture m_pictures[27];
    std::uint8_t m_nCursorShape = 0;
    std::uint8_t m_nSeriesStyle = CHART_STYLE_LINES;
    SeriesChart* m_pChart = nullptr;
    ActionButton* m_pRepayButton = nullptr;
    Control* m_apSeriesLabel[5] = {};
    ActionButton* m_pTotalButton = nullptr;
    std::int32_t m_nYearCount = 1;
    std::int32_t m_nYearIndex = 0;

    // The bar or point under the mouse in the last frame, and its tooltip.
    const ChartHit* m_pShownHit = nullptr;
    Picture m_tooltip;
    LeaveKeys m_keys;

private:
    void showTooltip(const ChartHit& hit, double dValue, bool bPopIn);
    void drawAnchored(const Picture& picture, const ChartHit& hit);
};
