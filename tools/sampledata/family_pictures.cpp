// Pictures of the sample data: the .tyf writer, a card for pictures no
// family draws yet, and the cursors, goods pictures and logo samples.
#include <cstdio>
#include <string>

#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"
#include "sample_pictures.h"

Picture makeSamplePicture(std::uint32_t nWidth, std::uint32_t nHeight, const std::string& sLabel)
{
    // A plain card for a picture no family draws yet: it names itself.
    const auto w = static_cast<int>(nWidth);
    const auto h = static_cast<int>(nHeight);
    ArtCanvas canvas(w, h);
    drawArtPanel(canvas, 0, 0, w, h, "", artRgb(226, 222, 236));
    canvas.drawTextCentred(2, 2, w - 4, h - 4, sLabel, kArtInk);
    return canvas.toPicture();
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

Picture makeGoodsPicture(int nSide, int nIcon, const std::string& sName)
{
    return artIcon(nSide, nSide, ArtIconKind::Goods, nIcon, sName);
}

bool buildPicturesFamily(SampleDataSet& data)
{
    bool bAll = true;
    // The kernel's cursors (group 0), 32 x 32: cursor k is the k-th id here.
    constexpr std::int32_t kCursorIds[] = {1526, 1530, 1531, 1532, 1534, 1529, 1527, 1528, 1533, 1535};
    for (int k = 0; k < kArtCursorCount; ++k) {
        bAll = addArtPicture(data, 0, kCursorIds[k], artCursor(k)) && bAll;
    }
    // The built-in goods' pictures (group 20, one per goods of RQ5.ini's
    // default count), 48 x 48, named as the goods list names them.
    for (std::int32_t i = 0; i < kSampleGoodsCount; ++i) {
        bAll = addArtPicture(data, 20, i, makeGoodsPicture(48, sampleGoodsIcon(i), sampleGoodsName(i))) && bAll;
    }
    return bAll;
}
