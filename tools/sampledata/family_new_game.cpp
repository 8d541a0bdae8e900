// Pictures of the new-game set-up (group 0): the start bonus dialog and the
// rival selection, over the front end's backdrop. The rival selection's
// controls sit at the screen's origin, so those pictures are screen-sized with their piece at
// its place; the start bonus's pictures are the size of its dialog.
#include <string>

#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// ---- start bonus: a 212 x 110 dialog with four buttons in a row

constexpr int kBonusWidth = 212;
constexpr int kBonusHeight = 110;
constexpr std::uint16_t kBonusChangeInk = artRgb(180, 30, 30);

struct BonusLook
{
    const char* pszWhat;
    const char* pszChange;
};

constexpr BonusLook kBonusLooks[4] = {
    {"進貨", "-20%"},
    {"倉儲", "+20%"},
    {"宣傳", "-20%"},
    {"退貨", "-20%"},
};

Picture bonusButton(int k, ArtButtonLook eLook)
{
    ArtCanvas canvas(kBonusWidth, kBonusHeight);
    const int nShift = eLook == ArtButtonLook::Pressed ? 2 : 0;
    const int x = 6 + 50 * k + nShift;
    // The buttons end above y 74, where the dialog shows their captions.
    const int y = 28 + nShift;
    drawArtButton(canvas, x, y, 48, 44, "", eLook);
    // What the bonus changes, then by how much: two lines with a gap
    // between them, as the font's glyphs stand taller than their cell.
    canvas.drawTextCentred(x, y + 4, 48, 16, kBonusLooks[k].pszWhat, kArtInk, 14, 700);
    canvas.drawTextCentred(x, y + 24, 48, 16, kBonusLooks[k].pszChange, kBonusChangeInk, 14, 700);
    return canvas.toPicture();
}

Picture bonusTitleBar()
{
    ArtCanvas canvas(kBonusWidth, kBonusHeight);
    drawArtTitleBar(canvas, 4, 4, kBonusWidth - 8, 22, "開業優惠：選一項");
    return canvas.toPicture();
}

// ---- rival selection: four chain cards side by side, OK under them

constexpr int kCardWidth = 160;
constexpr int kCardHeight = 190;
constexpr int kCardY = 130;

int cardX(int k)
{
    return 50 + 180 * k;
}

// nLook 0 normal, 1 lit, 2 chosen.
Picture rivalCard(int k, int nLook)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    const ArtButtonLook eLook = nLook == 0 ? ArtButtonLook::Normal
                                : nLook == 1 ? ArtButtonLook::Lit
                                             : ArtButtonLook::Checked;
    const int x = cardX(k);
    const SampleChain& chain = sampleChain(static_cast<std::uint32_t>(k));
    drawArtButton(canvas, x, kCardY, kCardWidth, kCardHeight, "", eLook);
    if (nLook != 2) {
        // The empty tick box where the chosen card shows its tick.
        drawArtTickBox(canvas, x + 4, kCardY + (kCardHeight - kArtTickBoxSide) / 2, kArtTickBoxSide, false);
    }
    drawArtIcon(canvas, x + 30, kCardY + 16, 100, 100, ArtIconKind::Logo, chain.nLogoIcon, "");
    canvas.drawTextCentred(x, kCardY + 122, kCardWidth, 24, chain.pszName, kArtInk, 16, 700);
    canvas.drawTextCentred(x, kCardY + 152, kCardWidth, 24, nLook == 2 ? "已選定" : "按一下選擇",
                           nLook == 2 ? artRgb(180, 30, 30) : kArtInk, 14);
    return canvas.toPicture();
}

// Slides up from below while its card is hovered: drawn at y 0 when shown.
Picture rivalDescription(int k)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    const SampleChain& chain = sampleChain(static_cast<std::uint32_t>(k));
    drawArtPanel(canvas, 150, 440, 500, 90, chain.pszName);
    canvas.drawTextCentred(150, 470, 500, 56, chain.pszTrait, kArtInk);
    return canvas.toPicture();
}

} // namespace

bool buildNewGameFamily(SampleDataSet& data)
{
    // The backdrop 219 and its animation 241-250 behind these screens are the
    // front end's (the front-end family).
    bool bAll = true;
    ArtCanvas face(kBonusWidth, kBonusHeight);
    drawArtPanel(face, 0, 0, kBonusWidth, kBonusHeight, "");
    bAll = addArtPicture(data, 0, 1785, face.toPicture()) && bAll;
    bAll = addArtPicture(data, 0, 1784, bonusTitleBar()) && bAll;
    for (int k = 0; k < 4; ++k) {
        bAll = addArtPicture(data, 0, 1776 + 2 * k, bonusButton(k, ArtButtonLook::Normal)) && bAll;
        bAll = addArtPicture(data, 0, 1777 + 2 * k, bonusButton(k, ArtButtonLook::Pressed)) && bAll;
    }

    for (int k = 0; k < 4; ++k) {
        for (int nLook = 0; nLook < 3; ++nLook) {
            bAll = addArtPicture(data, 0, 1267 + 3 * k + nLook, rivalCard(k, nLook)) && bAll;
        }
        bAll = addArtPicture(data, 0, 1281 + k, rivalDescription(k)) && bAll;
    }
    bAll = addArtPicture(data, 0, 1279,
                         artPlacedButton(kScreenWidth, kScreenHeight, 340, 350, 120, 44, "確定", ArtButtonLook::Normal)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1280,
                         artPlacedButton(kScreenWidth, kScreenHeight, 340, 350, 120, 44, "確定", ArtButtonLook::Pressed)) &&
           bAll;
    return bAll;
}
