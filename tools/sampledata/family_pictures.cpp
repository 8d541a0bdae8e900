// Pictures of the sample data: the .tyf writer, the labelled sample
// pictures, and the pictures the game loads by bank id or file name.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/font.h"
#include "sample_data_set.h"
#include "sample_pictures.h"

namespace {

constexpr std::uint16_t kTransparent = 0x0000;

std::uint16_t rgb565(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// A light colour of its own for every label.
std::uint16_t labelColour(const std::string& sLabel)
{
    std::uint32_t nHash = 2166136261u;
    for (unsigned char c : sLabel) {
        nHash = (nHash ^ c) * 16777619u;
    }
    return rgb565(96 + (nHash & 0x7F), 96 + ((nHash >> 8) & 0x7F), 96 + ((nHash >> 16) & 0x7F));
}

// The label's lines: the whole label, or split after its ':' when it does
// not fit on one line.
std::vector<std::string> labelLines(const std::string& sLabel, const PlatformFont& font, int nRoom)
{
    const std::size_t nColon = sLabel.find(':');
    if (font.measure(sLabel) <= nRoom || nColon == std::string::npos) {
        return {sLabel};
    }
    return {sLabel.substr(0, nColon + 1), sLabel.substr(nColon + 1)};
}

// The label, black on a white band, in the largest font size that fits.
void drawLabel(std::vector<std::uint16_t>& pixels, std::uint32_t nWidth, std::uint32_t nHeight,
               const std::string& sLabel)
{
    const int nRoomX = static_cast<int>(nWidth) - 2;
    const int nRoomY = static_cast<int>(nHeight) - 2;
    std::unique_ptr<PlatformFont> pFont;
    std::vector<std::string> lines;
    for (int nCellHeight : {16, 14, 12, 11}) {
        pFont = PlatformFont::open(nCellHeight);
        if (pFont == nullptr) {
            return;
        }
        lines = labelLines(sLabel, *pFont, nRoomX);
        int nWidest = 0;
        for (const std::string& sLine : lines) {
            nWidest = std::max(nWidest, pFont->measure(sLine));
        }
        if (nWidest <= nRoomX && nCellHeight * static_cast<int>(lines.size()) <= nRoomY) {
            break;
        }
    }
    const int nCell = pFont->cellHeight();
    const int nTop = std::max(0, (nRoomY - nCell * static_cast<int>(lines.size())) / 2);
    const int nBandEnd = std::min(nRoomY, nTop + nCell * static_cast<int>(lines.size()));
    // The inside of the picture, within its 1-pixel edge.
    const PlatformPixels16 inside{pixels.data() + nWidth + 1, nRoomX, nRoomY, static_cast<int>(nWidth)};
    for (int y = nTop; y < nBandEnd; ++y) {
        std::fill_n(inside.pPixels + static_cast<std::ptrdiff_t>(y) * inside.nPitch, nRoomX, 0xFFFF);
    }
    int y = nTop;
    for (const std::string& sLine : lines) {
        pFont->draw(inside, std::max(0, (nRoomX - pFont->measure(sLine)) / 2), y, sLine, rgb565(0, 0, 8));
        y += nCell;
    }
}

} // namespace

Picture makeSamplePicture(std::uint32_t nWidth, std::uint32_t nHeight, const std::string& sLabel)
{
    const std::uint16_t nColour = labelColour(sLabel);
    const std::uint16_t nEdge = rgb565(40, 40, 40);
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * nHeight, nColour);
    for (std::uint32_t y = 0; y < nHeight; ++y) {
        for (std::uint32_t x = 0; x < nWidth; ++x) {
            std::uint16_t& p = pixels[static_cast<std::size_t>(y) * nWidth + x];
            const bool bCorner = (x == 0 || x + 1 == nWidth) && (y == 0 || y + 1 == nHeight);
            const bool bEdge = x == 0 || y == 0 || x + 1 == nWidth || y + 1 == nHeight;
            const bool bStripe = (x + y) % 16 < 3;
            p = bCorner ? kTransparent : bEdge ? nEdge : bStripe ? rgb565(250, 250, 250) : nColour;
        }
    }
    drawLabel(pixels, nWidth, nHeight, sLabel);
    Picture picture;
    picture.createFromPixels(pixels.data(), nWidth, nHeight, kTransparent);
    return picture;
}

std::vector<std::uint8_t> buildTyfImage(const std::vector<TyfEntry>& entries)
{
    const auto nCount = static_cast<std::uint32_t>(entries.size());
    std::vector<std::uint8_t> image{static_cast<std::uint8_t>(nCount), static_cast<std::uint8_t>(nCount >> 8),
                                    static_cast<std::uint8_t>(nCount >> 16), static_cast<std::uint8_t>(nCount >> 24)};
    for (const TyfEntry& entry : entries) {
        Picture::appendFileEntry(image, entry.nFirstValue, entry.nSecondValue, entry.main, &entry.second);
    }
    return image;
}

bool addSamplePicture(SampleDataSet& data, std::int32_t nGroup, std::int32_t nId, std::uint32_t nWidth,
                      std::uint32_t nHeight)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeSamplePicture(nWidth, nHeight, std::to_string(nGroup) + ":" + std::to_string(nId));
    return data.addEntry(nGroup, nId, ENTRYCODEC_RLE, buildTyfImage(entries));
}

bool writeSamplePictureFile(SampleDataSet& data, const std::string& sRelativePath, std::uint32_t nWidth,
                            std::uint32_t nHeight)
{
    // The file's name without folder and extension.
    const std::size_t nSlash = sRelativePath.find_last_of("\\/");
    std::string sName = nSlash == std::string::npos ? sRelativePath : sRelativePath.substr(nSlash + 1);
    sName = sName.substr(0, sName.find_last_of('.'));
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeSamplePicture(nWidth, nHeight, sName);
    return data.writeFile(sRelativePath, buildTyfImage(entries));
}

bool buildPicturesFamily(SampleDataSet& data)
{
    bool bAll = true;
    // The kernel's cursors (group 0), 32 x 32.
    for (std::int32_t nId : {1526, 1530, 1531, 1532, 1534, 1529, 1527, 1528, 1533, 1535}) {
        bAll = addSamplePicture(data, 0, nId, 32, 32) && bAll;
    }
    // The built-in goods' pictures (group 20, one per goods of RQ5.ini's
    // default count), 48 x 48.
    constexpr std::int32_t kGoodsCount = 153;
    for (std::int32_t i = 0; i < kGoodsCount; ++i) {
        bAll = addSamplePicture(data, 20, i, 48, 48) && bAll;
    }
    // The logo editor's 24 sample logos, 50 x 50.
    for (int i = 0; i < 24; ++i) {
        char szPath[64];
        std::snprintf(szPath, sizeof szPath, "LogoEditor\\Sample\\Sample%d.tyf", i);
        bAll = writeSamplePictureFile(data, szPath, 50, 50) && bAll;
    }
    return bAll;
}
