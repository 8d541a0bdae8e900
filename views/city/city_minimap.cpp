/*
 * Builds, draws and steers the city overview from the CityMap that init sets; build, draw and
 * handleMouse do nothing until it is set. build copies the background's spans into a MINIMAP_WIDTH
 * x MINIMAP_HEIGHT buffer, paints zone colours and then store colours over it, and makes
 * m_picture. draw puts that picture and a white view frame at the map's minimap position.
 * handleMouse drags the minimap on button 2 and hands other presses on the picture to clickToView,
 * which moves the map's view.
 */
#include "views/city/city_minimap.h"

#include <algorithm>
#include <vector>

#include "ICanvas.h"
#include "pictures/screen_pixel_format.h"

namespace {

// Keeps the top bits of each 8-bit channel and packs them into the screen's 16-bit format: (255,
// 180, 3) gives red 31, green 22, blue 0 in RGB555, and green 45 in RGB565.
std::uint16_t screenColour(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    if (isScreenRGB555()) {
        return static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    }
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

} // namespace

void CityMinimap::init(CityMap& map, std::int32_t nChainKind)
{
    m_pMap = &map;
    m_nChainKind = nChainKind;
    m_bDragging = false;
    m_picture.clear();
}

void CityMinimap::build(const Picture* pBackground)
{
    m_picture.clear();
    if (!m_pMap || !pBackground || pBackground->m_nSpanCount == 0) {
        return;
    }
    // Pixels that no span covers stay 0; each span pixel is two little-endian bytes, and pixels
    // past the right or bottom edge are dropped.
    std::vector<std::uint16_t> pixels(MINIMAP_WIDTH * MINIMAP_HEIGHT, 0);
    pBackground->forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t* p) {
        for (std::uint32_t i = 0; i < n && y < MINIMAP_HEIGHT; ++i) {
            if (x + i < MINIMAP_WIDTH) {
                pixels[static_cast<std::size_t>(y * MINIMAP_WIDTH + x + i)] =
                    static_cast<std::uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
            }
        }
    });
    const std::uint16_t zoneColours[4] = {screenColour(255, 180, 3), screenColour(203, 206, 171),
                                          screenColour(23, 225, 53), screenColour(1, 173, 250)};
    const std::uint16_t nRival = screenColour(255, 0, 0);
    const std::uint16_t nOwn = screenColour(255, 255, 255);
    auto paint = [&](std::int32_t x, std::int32_t y, std::uint16_t nColour) {
        // Cell (x, y) becomes a 2 x 2 block over px..px + 1 and py - 1..py: cell (0, 0) covers
        // (120, 9) to (121, 10), and cell (3, 1) starts at px 124, py 14.
        const std::int32_t px = (x - y) * 2 + 120;
        const std::int32_t py = x + y + 10;
        for (auto [dx, dy] : {std::pair{0, -1}, {1, -1}, {0, 0}, {1, 0}}) {
            if (px + dx >= 0 && px + dx < MINIMAP_WIDTH && py + dy >= 0 && py + dy < MINIMAP_HEIGHT) {
                pixels[static_cast<std::size_t>((py + dy) * MINIMAP_WIDTH + px + dx)] = nColour;
            }
        }
    };
    // Zones are painted first so that the store pass below covers them; a zone outside 0..3 paints
    // 0.
    for (std::int32_t x = 0; x < m_pMap->m_nWidth; ++x) {
        for (std::int32_t y = 0; y < m_pMap->m_nHeight; ++y) {
            const std::int32_t nZone = m_pMap->getZoneType(x, y);
            paint(x, y, nZone >= 0 && nZone <= 3 ? zoneColours[nZone] : 0);
        }
    }
    for (std::int32_t x = 0; x < m_pMap->m_nWidth; ++x) {
        for (std::int32_t y = 0; y < m_pMap->m_nHeight; ++y) {
            const std::int32_t nKind = m_pMap->getBuildingKind(x, y);
            // Only kinds 0 to 5 are marked: the kind equal to m_nChainKind in nOwn, every other
            // kind in nRival.
            if (nKind >= 0 && nKind <= 5) {
                paint(x, y, nKind == m_nChainKind ? nOwn : nRival);
            }
        }
    }
    m_picture.createFromPixels(pixels.data(), MINIMAP_WIDTH, MINIMAP_HEIGHT, 0);
}

void CityMinimap::viewFrameSize(std::int32_t nWidth, std::int32_t nHeight, std::int32_t& nFrameWidth,
                                std::int32_t& nFrameHeight)
{
    // Guarded: a map under seven cells a side would divide by zero.
    const std::int32_t nAcross = std::max(1, ((nWidth + nHeight) * 32) / 200);
    const std::int32_t nDown = std::max(1, ((nWidth + nHeight) * 16) / 100);
    // Example: a 50 x 50 map gives nAcross 16 and nDown 16, so the frame is 800 / 16 = 50 by 600 /
    // 16 = 37 pixels.
    nFrameWidth = 800 / nAcross;
    nFrameHeight = 600 / nDown;
}

void CityMinimap::draw(ICanvas* pCanvas) const
{
    if (!pCanvas || !m_pMap) {
        return;
    }
    const std::int32_t x = m_pMap->m_nMinimapX;
    const std::int32_t y = m_pMap->m_nMinimapY;
    if (m_picture.m_nSpanCount > 0) {
        pCanvas->Draw(x, y, &m_picture, nullptr);
    }
    std::int32_t rw = 0;
    std::int32_t rh = 0;
    viewFrameSize(m_pMap->m_nWidth, m_pMap->m_nHeight, rw, rh);
    // The frame is rebuilt on each draw; only its border is white and its inside stays 0.
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(rw * rh), 0);
    const std::uint16_t nWhite = screenColour(255, 255, 255);
    for (std::int32_t j = 0; j < rh; ++j) {
        for (std::int32_t i = 0; i < rw; ++i) {
            if (i == 0 || j == 0 || i == rw - 1 || j == rh - 1) {
                frame[static_cast<std::size_t>(j * rw + i)] = nWhite;
            }
        }
    }
    Picture picture;
    picture.createFromPixels(frame.data(), static_cast<std::uint32_t>(rw), static_cast<std::uint32_t>(rh), 0);
    // The frame follows the map's view, scaled down by 16 and shifted by 20, 10 from the minimap's
    // corner.
    pCanvas->Draw(x + m_pMap->m_view.x / 16 + 20, y + m_pMap->m_view.y / 16 + 10, &picture, nullptr);
}

bool CityMinimap::handleMouse(std::uint8_t nButtons, CityPoint point)
{
    if (!m_pMap) {
        return false;
    }
    const bool bHit = m_picture.m_nSpanCount > 0 &&
                      m_picture.hitTest(point.x - m_pMap->m_nMinimapX, point.y - m_pMap->m_nMinimapY);
    // A button 2 press starts a drag only on the picture and only once. The grab offset keeps the
    // minimap under the same point while the mouse moves, and any other button state ends the
    // drag.
    if (nButtons == 2) {
        if (bHit && !m_bDragging) {
            m_bDragging = true;
            m_nDragX = static_cast<std::int16_t>(point.x - m_pMap->m_nMinimapX);
            m_nDragY = static_cast<std::int16_t>(point.y - m_pMap->m_nMinimapY);
        }
    } else {
        m_bDragging = false;
    }
    if (m_bDragging) {
        m_pMap->m_nMinimapX = point.x - m_nDragX;
        m_pMap->m_nMinimapY = point.y - m_nDragY;
    }
    // A point on the picture reaches clickToView only while no drag runs.
    if (bHit && !m_bDragging) {
        clickToView(nButtons, point);
    }
    return bHit;
}

void CityMinimap::clickToView(std::uint8_t nButtons, CityPoint point)
{
    if (nButtons != 1) {
        return;
    }
    // Example: a left click 100 pixels right of and 40 pixels below the minimap's corner sets the
    // view to (880, 180), before limitView clamps it to an 800 x 600 screen.
    m_pMap->m_view.x = static_cast<std::int16_t>((point.x - m_pMap->m_nMinimapX - 45) * 16);
    m_pMap->m_view.y = static_cast<std::int16_t>((point.y - m_pMap->m_nMinimapY - 10) * 16 - 300);
    m_pMap->limitView(800, 600);
}
