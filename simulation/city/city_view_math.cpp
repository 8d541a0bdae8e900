// Map pixels, picking and scrolling of the isometric view.
#include "simulation/city/city_map.h"

namespace {

// Also true for negative odd values, since -3 % 2 is -1; the band rounding below applies this on
// both sides of zero.
bool isOdd(std::int32_t n)
{
    return n % 2 != 0;
}

} // namespace

CityPoint CityMap::cellAnchor(std::int32_t x, std::int32_t y) const
{
    // Each step in x - y moves 32 pixels across and each step in x + y moves 16 down; the (W + H)
    // * 16 offset keeps every anchor right of zero. Example: a 10 by 10 map, cell (2, 1) gives
    // (352, 64).
    return {static_cast<std::int16_t>((x - y) * 32 + (m_nWidth + m_nHeight) * 16),
            static_cast<std::int16_t>((x + y + 2) * 16)};
}

// Folds the point onto the rotated grid in whole diamonds; every step keeps
// the 16-bit values and truncating divisions of the picking it reproduces.
CityPoint CityMap::screenToCell(std::int32_t sx, std::int32_t sy) const
{
    const std::int32_t Y = static_cast<std::int16_t>(sy + m_view.y);
    // Both values pass through int16_t, so they wrap the same way the anchor coordinates do.
    const std::int32_t X = static_cast<std::int16_t>(m_view.x - 32 + sx);
    std::int32_t p = (X + 2 * Y) / 32;
    if (isOdd(p)) {
        p += 1;
    }
    // Truncating division rounds toward zero; the odd/even adjustments that follow move each band
    // number to an even neighbour.
    std::int32_t b = X - 2 * Y;
    if (b < 0) {
        b -= 1;
    }
    std::int32_t q = b / 32;
    if (q >= 1 && isOdd(q)) {
        q += 1;
    }
    if (q < 0 && isOdd(q)) {
        q -= 1;
    }
    std::int32_t r = (X / 2 + Y) / 16;
    if (isOdd(r)) {
        r += 1;
    }
    std::int32_t s = (Y - X / 2) / 16;
    if (s >= 1) {
        if (isOdd(s)) {
            s += 1;
        }
        s /= 2;
    } else if (s < 0) {
        if (isOdd(s)) {
            s -= 1;
        }
        s /= 2;
    }
    s += r / 2;
    if (isOdd(s)) {
        s -= 1;
    }
    const std::int32_t nCol = (p + q) / 2;
    const std::int32_t nRow = s / 2;
    const std::int32_t nLastColumn = m_nWidth - 1;
    std::int32_t x = nRow;
    std::int32_t y = nRow;
    // The column m_nWidth - 1 is where x equals y, and both branches keep x - y = nCol - (m_nWidth
    // - 1). Example: width 10, nCol 7, nRow 5 gives t 2, k 1, cell (4, 6).
    if (nCol < nLastColumn) {
        const std::int32_t t = m_nWidth - nCol - 1;
        const std::int32_t k = (t + 1) / 2;
        x = nRow - k;
        y = t + nRow - k;
    } else if (nCol > nLastColumn) {
        const std::int32_t t = nCol - m_nWidth + 1;
        const std::int32_t k = (t + 1) / 2;
        x = t + nRow - k;
        y = nRow - k;
    }
    // No clamp is applied, so a point outside the diamond yields an off-map cell.
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void CityMap::centreViewOn(std::int32_t x, std::int32_t y)
{
    // This does not call limitView, so the view may lie past its limits until that runs.
    m_view = {static_cast<std::int16_t>(x - m_nScreenWidth / 2), static_cast<std::int16_t>(y - m_nScreenHeight / 2)};
}

void CityMap::limitView(std::int32_t nScreenWidth, std::int32_t nScreenHeight)
{
    const std::int32_t nMaxX = (m_nWidth + m_nHeight) * 32 - nScreenWidth;
    const std::int32_t nMaxY = (m_nWidth + m_nHeight) * 16 - nScreenHeight;
    std::int32_t x = m_view.x;
    std::int32_t y = m_view.y;
    // The upper bound is applied before zero, so a map narrower than the screen (nMaxX negative)
    // ends at 0. y may go up to 50 pixels above the top.
    x = x > nMaxX ? nMaxX : x;
    x = x < 0 ? 0 : x;
    y = y > nMaxY ? nMaxY : y;
    y = y < -50 ? -50 : y;
    m_view = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void CityMap::edgeScroll()
{
    const std::int32_t mx = m_mouse.x;
    const std::int32_t my = m_mouse.y;
    if (mx < 10 || mx > m_nScreenWidth - 10 || my < 10 || my > m_nScreenHeight - 10) {
        // The step ranges from -40 to +39. Example: width 640, mx 5 gives 400 / 640 - 40 = -40.
        m_view.x = static_cast<std::int16_t>(m_view.x + mx * 80 / m_nScreenWidth - 40);
        m_view.y = static_cast<std::int16_t>(m_view.y + my * 40 / m_nScreenHeight - 20);
        limitView(m_nScreenWidth, m_nScreenHeight);
    }
}

void CityMap::trackPoint(std::uint8_t nButtons, CityPoint point)
{
    m_mouse = point;
    m_nButtons = nButtons;
    // The cursor cell can lie off the map.
    m_cursorCell = screenToCell(point.x, point.y);
}
