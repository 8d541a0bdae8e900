// Staff portraits and the rival chains' logos. Large portraits (groups 38,
// 37, 36 for women, men and special staff) fill a 64 x 72 card, one per
// face and mood (entry face x 3 + mood: calm, happy, unhappy); small ones
// (groups 35, 34, 33) one per face. Special staff's names are in
// Data\Effect\EffectFaceName.tyf: a count and 8-byte Big5 names.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/big5.h"
#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

// RQ5.ini's defaults: faces of ordinary and of special staff.
constexpr int kFaceCount = 30;
constexpr int kSpecialFaceCount = 9;

constexpr int kLargeWidth = 62;
constexpr int kLargeHeight = 70;
constexpr int kSmallWidth = 40;
constexpr int kSmallHeight = 46;

struct StaffKind
{
    std::int32_t nLargeGroup;
    std::int32_t nSmallGroup;
    int nFaces;
    ArtFaceStyle eStyle;
    int nFirstIndex; // kinds look different from each other at the same face
};

constexpr StaffKind kKinds[] = {
    {38, 35, kFaceCount, ArtFaceStyle::Woman, 0},
    {37, 34, kFaceCount, ArtFaceStyle::Man, 40},
    {36, 33, kSpecialFaceCount, ArtFaceStyle::Any, 80},
};

constexpr ArtMouth kMoods[] = {ArtMouth::Closed, ArtMouth::Smile, ArtMouth::Frown};

// Special staff wear a gold rim.
Picture portrait(const StaffKind& kind, int nFace, int w, int h, ArtMouth eMouth)
{
    ArtCanvas canvas(w, h);
    drawArtFace(canvas, 0, 0, w, h, kind.nFirstIndex + nFace, eMouth, kind.eStyle);
    if (kind.eStyle == ArtFaceStyle::Any) {
        canvas.frameRect(1, 1, w - 2, h - 2, artRgb(240, 190, 40), 2);
    }
    return canvas.toPicture();
}

std::vector<std::uint8_t> faceNames()
{
    const char* const names[] = {"王小明", "李美玲", "陳大文", "林志豪", "張雅婷",
                                 "黃建國", "吳淑芬", "劉家豪", "蔡宜君"};
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(std::size(names)), 0, 0, 0};
    for (const char* pszName : names) {
        std::uint8_t field[8] = {};
        const char* pszBig5 = big5Text(pszName);
        std::memcpy(field, pszBig5, std::min<std::size_t>(std::strlen(pszBig5), 7));
        bytes.insert(bytes.end(), field, field + 8);
    }
    return bytes;
}

// A chain's logo filling its whole square, as small as it is.
Picture chainLogo(int nIcon)
{
    ArtCanvas canvas(kSampleLogoSide, kSampleLogoSide);
    drawArtIconShape(canvas, kSampleLogoSide / 2, kSampleLogoSide / 2, kSampleLogoSide, ArtIconKind::Logo, nIcon);
    return canvas.toPicture();
}

} // namespace

bool buildPortraitsFamily(SampleDataSet& data)
{
    bool bAll = true;
    for (const StaffKind& kind : kKinds) {
        for (int nFace = 0; nFace < kind.nFaces; ++nFace) {
            for (int nMood = 0; nMood < 3; ++nMood) {
                bAll = addArtPicture(data, kind.nLargeGroup, nFace * 3 + nMood,
                                     portrait(kind, nFace, kLargeWidth, kLargeHeight, kMoods[nMood])) &&
                       bAll;
            }
            bAll = addArtPicture(data, kind.nSmallGroup, nFace,
                                 portrait(kind, nFace, kSmallWidth, kSmallHeight, ArtMouth::Closed)) &&
                   bAll;
        }
    }
    bAll = data.writeFile("Data\\Effect\\EffectFaceName.tyf", faceNames()) && bAll;
    // The rival chains' logos by company type 0, 1, 2, 3 and 5 (type 4 is
    // the player's own, from the logo editor). They are the size the logo
    // editor makes, so every chain's logo fits the frames the screens keep
    // for it.
    constexpr std::pair<std::int32_t, std::uint32_t> kLogos[] = {{1977, 0}, {1978, 1}, {1980, 2}, {1981, 3}, {1979, 5}};
    for (const auto& [nId, nType] : kLogos) {
        bAll = addArtPicture(data, 0, nId, chainLogo(sampleChain(nType).nLogoIcon)) && bAll;
    }
    return bAll;
}
