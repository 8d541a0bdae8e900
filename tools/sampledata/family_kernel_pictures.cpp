// The kernel's own pictures in group 0 of the main bank: the money display's
// three digit sets, the advisor's frames and the studio picture of the intro.
#include <string>

#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

// The advisor: a portrait with a name plate under it; frames speak by
// opening the mouth in turn. He stands in the top-left corner over
// everything, so he is no wider than the toolbar's first column (its buttons
// are 104 wide, the second column starts at 114): a menu that opens at a
// button of the second column, such as the ranking menu, stays in view.
Picture advisorFrame(int nFrame)
{
    constexpr int kWidth = 112;
    constexpr int kHeight = 200;
    constexpr int kPlate = 26;
    ArtCanvas canvas(kWidth, kHeight);
    static constexpr ArtMouth kMouths[] = {ArtMouth::Closed, ArtMouth::HalfOpen, ArtMouth::Open, ArtMouth::HalfOpen};
    drawArtFace(canvas, 0, 0, kWidth, kHeight - kPlate + 4, 6, kMouths[nFrame % 4]);
    drawArtPanel(canvas, 0, kHeight - kPlate, kWidth, kPlate, "", artRgb(52, 84, 150));
    canvas.drawTextCentred(0, kHeight - kPlate, kWidth, kPlate, "顧問", artRgb(255, 255, 255), 16, 700);
    return canvas.toPicture();
}

// The studio picture faded in over white before the studio's video.
Picture studioPicture()
{
    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    ArtCanvas canvas(kWidth, kHeight, artRgb(250, 250, 246));
    drawArtIcon(canvas, (kWidth - 180) / 2, 120, 180, 180, ArtIconKind::Logo, 0, "");
    canvas.drawTextCentred(0, 330, kWidth, 64, "RQ5", artRgb(200, 50, 40), 48, 700);
    canvas.drawTextCentred(0, 400, kWidth, 40, kSampleGameName, artRgb(60, 60, 80), 32, 700);
    canvas.drawTextCentred(0, 450, kWidth, 24, "製作群 出品", artRgb(120, 120, 130), 16);
    return canvas.toPicture();
}

} // namespace

bool buildKernelPicturesFamily(SampleDataSet& data)
{
    bool bAll = true;
    // Digits 0-9 of cash, debt and loan, each set in its own colour. Small:
    // three rows of ten fit the corner above the staffing screen's cards
    // (y 27) whatever the sum, so no screen's control lies under them.
    struct DigitSet
    {
        std::int32_t nFirst;
        std::uint16_t nInk;
    };
    for (const DigitSet& set : {DigitSet{1495, artRgb(120, 235, 120)}, DigitSet{1505, artRgb(245, 80, 70)},
                                DigitSet{1516, artRgb(250, 190, 60)}}) {
        for (std::int32_t nDigit = 0; nDigit < 10; ++nDigit) {
            bAll = addArtPicture(data, 0, set.nFirst + nDigit, artPixelDigit(static_cast<char>('0' + nDigit), set.nInk)) &&
                   bAll;
        }
    }
    // The advisor: frame 0 slides in, all 47 move the mouth.
    for (std::int32_t nFrame = 0; nFrame < 47; ++nFrame) {
        bAll = addArtPicture(data, 0, 1991 + nFrame, advisorFrame(nFrame)) && bAll;
    }
    bAll = addArtPicture(data, 0, 2040, studioPicture()) && bAll;
    return bAll;
}
