// Pictures and texts of the common dialogs: the message box, the text panel
// and the choice popup. Controls are placed at the panel origin and their
// pictures carry their place within the box, so the button pictures are as
// large as their box with only the button drawn.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_pictures.h"

namespace {

constexpr std::uint16_t kTransparent = 0x0000;

std::uint16_t rgb565(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

struct Box
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;
};

// A picture of w x h, transparent but for the pixels of the tile at (x, y).
void paste(std::vector<std::uint16_t>& pixels, std::int32_t nWidth, const Picture& tile, std::int32_t x,
           std::int32_t y)
{
    std::vector<std::uint16_t> tilePixels(static_cast<std::size_t>(tile.m_nWidth) * tile.m_nHeight);
    tile.decodeToPixels(tilePixels.data(), tile.m_nWidth, tile.m_nHeight, kTransparent);
    for (std::int32_t ty = 0; ty < tile.m_nHeight; ++ty) {
        for (std::int32_t tx = 0; tx < tile.m_nWidth; ++tx) {
            const std::uint16_t p = tilePixels[static_cast<std::size_t>(ty * tile.m_nWidth + tx)];
            if (p != kTransparent) {
                pixels[static_cast<std::size_t>((y + ty) * nWidth + x + tx)] = p;
            }
        }
    }
}

Picture fromPixels(const std::vector<std::uint16_t>& pixels, std::int32_t nWidth, std::int32_t nHeight)
{
    Picture picture;
    picture.createFromPixels(pixels.data(), static_cast<std::uint32_t>(nWidth), static_cast<std::uint32_t>(nHeight),
                             kTransparent);
    return picture;
}

std::string labelOf(std::int32_t nId)
{
    return "0:" + std::to_string(nId);
}

// A calm background of the box size: one colour, a dark edge, rounded
// corners, and its label small in a corner. At least 72 x 18.
Picture makeBackground(std::int32_t nWidth, std::int32_t nHeight, std::int32_t nId, std::uint16_t nFill)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * nHeight, nFill);
    const std::uint16_t nEdge = rgb565(60, 60, 90);
    for (std::int32_t y = 0; y < nHeight; ++y) {
        for (std::int32_t x = 0; x < nWidth; ++x) {
            const std::int32_t dx = std::min(x, nWidth - 1 - x);
            const std::int32_t dy = std::min(y, nHeight - 1 - y);
            std::uint16_t& p = pixels[static_cast<std::size_t>(y * nWidth + x)];
            if (dx + dy < 3) {
                p = kTransparent;
            } else if (dx < 2 || dy < 2) {
                p = nEdge;
            }
        }
    }
    // Low boxes (a selection bar) carry it at their right end.
    const bool bLow = nHeight < 40;
    paste(pixels, nWidth, makeSamplePicture(64, 16, labelOf(nId)), bLow ? nWidth - 70 : 6,
          bLow ? (nHeight - 16) / 2 : nHeight - 22);
    return fromPixels(pixels, nWidth, nHeight);
}

// A labelled piece at its place within a picture of the box size.
Picture makePlaced(std::int32_t nWidth, std::int32_t nHeight, const Box& at, std::int32_t nId)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * nHeight, kTransparent);
    paste(pixels, nWidth, makeSamplePicture(static_cast<std::uint32_t>(at.w), static_cast<std::uint32_t>(at.h),
                                            labelOf(nId)),
          at.x, at.y);
    return fromPixels(pixels, nWidth, nHeight);
}

bool addPicture(SampleDataSet& data, std::int32_t nId, const Picture& picture)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = picture;
    return data.addEntry(0, nId, ENTRYCODEC_RLE, buildTyfImage(entries));
}

// A box with a title strip over it (both drag the box).
bool addBoxPair(SampleDataSet& data, std::int32_t nBoxId, std::int32_t nOverlayId, std::int32_t nWidth,
                std::int32_t nHeight, std::uint16_t nFill)
{
    const bool bBox = addPicture(data, nBoxId, makeBackground(nWidth, nHeight, nBoxId, nFill));
    return addPicture(data, nOverlayId, makePlaced(nWidth, nHeight, {4, 4, nWidth - 8, 24}, nOverlayId)) && bBox;
}

} // namespace

bool buildUiFamily(SampleDataSet& data)
{
    bool bAll = true;
    // The message box: 380 x 150, OK and Cancel side by side at the bottom.
    constexpr std::int32_t kBoxWidth = 380;
    constexpr std::int32_t kBoxHeight = 150;
    bAll = addBoxPair(data, 1988, 1983, kBoxWidth, kBoxHeight, rgb565(236, 232, 214)) && bAll;
    const Box ok{90, 100, 90, 34};
    const Box cancel{200, 100, 90, 34};
    bAll = addPicture(data, 1986, makePlaced(kBoxWidth, kBoxHeight, ok, 1986)) && bAll;
    bAll = addPicture(data, 1987, makePlaced(kBoxWidth, kBoxHeight, {ok.x + 2, ok.y + 2, ok.w, ok.h}, 1987)) && bAll;
    bAll = addPicture(data, 1984, makePlaced(kBoxWidth, kBoxHeight, cancel, 1984)) && bAll;
    bAll = addPicture(data, 1985,
                      makePlaced(kBoxWidth, kBoxHeight, {cancel.x + 2, cancel.y + 2, cancel.w, cancel.h}, 1985)) &&
           bAll;
    // The button captions: "OK" and "Cancel".
    bAll = data.addText(0, 1989, big5Text("確定")) && bAll;
    bAll = data.addText(0, 1990, big5Text("取消")) && bAll;

    // The text panel: 400 x 124, three lines from y 35.
    bAll = addBoxPair(data, 1837, 1836, 400, 124, rgb565(226, 236, 214)) && bAll;

    // The choice popup: a frame around a list of 261 x 105 at (13, 17), and
    // the bar behind the selected row.
    bAll = addPicture(data, 2041, makeBackground(287, 150, 2041, rgb565(120, 150, 190))) && bAll;
    bAll = addPicture(data, 2042, makeBackground(261, 20, 2042, rgb565(60, 80, 140))) && bAll;
    return bAll;
}
