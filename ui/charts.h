#pragma once
// Picture-making controls that show numbers: a pie from the pie library, a
// chart of monthly series as lines or bars, a three-value skill chart and a
// strip of portraits. Each render builds the control's picture anew.
#include <cstdint>
#include <vector>

#include "PieView.h"
#include "ui/control.h"
#include "pictures/picsource.h"

class IKFont;

// Draws a line into a 16-bit buffer. Pen bit 0: a plus of five pixels; else
// bit 1: a 3x3 block; else one pixel. Nothing when an end is outside.
void drawLine16(std::uint16_t* pBuffer, std::int32_t nWidth, std::int32_t nHeight, std::int32_t x0, std::int32_t y0,
                std::int32_t x1, std::int32_t y1, std::uint16_t nColour, std::uint8_t nPen);

class PieChart : public Control
{
public:
    PieChart();
    ~PieChart() override;

    // Copies the slices into the chart.
    void setSlices(std::uint32_t nCount, const std::uint32_t* pValues, const std::uint32_t* pColours);
    void setSize(std::uint32_t nWidth, std::uint32_t nHeight);
    // No picture when the library or its export is missing.
    void render();

    PieParams m_params{};
    Picture m_picture;

private:
    std::vector<std::uint32_t> m_values;
    std::vector<std::uint32_t> m_colours;
};

class SeriesChart;

constexpr std::int32_t CHART_MONTHS = 12;

class ChartSeries : public ListNode
{
public:
    double m_values[CHART_MONTHS] = {};
    std::int16_t m_heights[CHART_MONTHS] = {};
    SeriesChart* m_pChart = nullptr;
    std::uint8_t m_nIndex = 0;
    std::uint8_t m_bVisible = 0;
    std::uint16_t m_nColour = 0;
};

class ChartHit : public ListNode
{
public:
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    // -1 for a bar, else the series index.
    std::int32_t m_nSeries = 0;
    std::int32_t m_nMonth = 0;
    // The series drawn there, whose value a hit reads.
    const ChartSeries* m_pSeries = nullptr;
};

constexpr std::uint8_t CHART_STYLE_LINES = 1;
constexpr std::uint8_t CHART_STYLE_BARS = 2;

class SeriesChart : public Control
{
public:
    SeriesChart();

    void addSeries(ChartSeries* pSeries, std::uint8_t nIndex, std::uint16_t nColour);
    void setSeriesVisible(std::int32_t nIndex, std::uint8_t bVisible);
    void render(std::uint8_t nStyle);
    void renderSigned(std::uint8_t nStyle);
    // x, y on the screen; the value of that month of the series drawn there.
    ChartHit* findBarAt(std::int32_t x, std::int32_t y, double* pValue);

    LinkedList m_series;
    LinkedList m_hits;
    double m_dScale = 0.0;
    std::uint8_t m_nFirstMonth = 0;
    std::uint8_t m_nLastMonth = 0;
    IKFont* m_pFont = nullptr;
    Picture* m_pMarkerPicture = nullptr; // not owned
    Picture m_picture;

private:
    void renderChart(bool bSigned, std::uint8_t nStyle);
    void computeHeights(std::int32_t nLimit);
    void drawLines(std::uint16_t* pPixels, ICanvas* pScratch, const ChartSeries& series, std::int32_t nBaseline);
    void drawBars(std::uint16_t* pPixels, const ChartSeries& series, std::int32_t nBaseline);
    void drawLabels(std::uint16_t* pPixels, bool bSigned);
};

class SkillChart : public Control
{
public:
    SkillChart();
    void render();

    std::int32_t m_nValues[3] = {};
    Picture m_picture;
};

class PortraitEntry : public ListNode
{
public:
    Picture* m_pPicture = nullptr; // not owned
    std::uint8_t m_bDim = 0;
    // The candidate or member index; -1 marks an empty card.
    std::int8_t m_nTag = -1;
};

constexpr std::int32_t PORTRAIT_SLOTS = 10;

class PortraitStrip : public Control
{
public:
    PortraitStrip();

    void addEntry(Picture* pPicture, std::int8_t nTag, std::uint8_t bDim);
    void scrollBack();
    void scrollForward();
    void draw(Panel* pPanel, Control* pControl, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
              const DrawEffect* pEffect) override;

    LinkedList m_entries;
    PortraitEntry* m_pFirstShown = nullptr;
    // Screen positions of the ten slots.
    std::int32_t m_positions[PORTRAIT_SLOTS][2] = {};
};
