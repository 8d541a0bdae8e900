// Pictures of the staff screens (group 0): the staff screen's action
// buttons, the boards and store-list button shared with the dispatch
// screen, the training course picker, the pay change dialog and the
// dismissal stamp. Controls placed at their panel's origin carry their
// place in their picture, so those pictures are the panel's size.
#include <string>

#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

constexpr int kScreenWidth = 800;

// ---- the boards: ten 64 x 72 cards 65 pixels apart from x 61

constexpr int kCardWidth = 64;
constexpr int kCardHeight = 72;
constexpr int kBoardHeight = 112;

// A board of ten card slots at y nTop (+ 29 for the cards), a place for the
// chain's logo on the right and a caption saying which row it is.
Picture staffBoard(int nTop, const std::string& sCaption)
{
    ArtCanvas canvas(kScreenWidth, nTop + kBoardHeight);
    drawArtPanel(canvas, 0, nTop, kScreenWidth, kBoardHeight, "", artRgb(196, 210, 228));
    // The row's caption in the margin left of the cards; each group of cards named above it.
    canvas.drawTextCentred(0, nTop + 29, 60, 72, sCaption, kArtInk, 14, 700);
    canvas.drawText(64, nTop + 10, kSampleManagerName, artRgb(60, 60, 60), 12);
    for (int i = 0; i < 10; ++i) {
        const int x = 61 + 65 * i;
        canvas.fillRect(x, nTop + 29, kCardWidth, kCardHeight, artRgb(150, 166, 190));
        canvas.frameRect(x, nTop + 29, kCardWidth, kCardHeight, artRgb(90, 104, 130));
        if (i > 0 && (i - 1) % 3 == 0) {
            canvas.drawText(x + 2, nTop + 10, sampleShiftName((i - 1) / 3), artRgb(60, 60, 60), 12);
        }
    }
    return canvas.toPicture();
}

Picture cardHighlight()
{
    ArtCanvas canvas(61 + kCardWidth + 4, 29 + kCardHeight + 4);
    canvas.frameRect(59, 27, kCardWidth + 4, kCardHeight + 4, artRgb(250, 200, 40), 3);
    return canvas.toPicture();
}

// The store-list button sits where the list opens (x 695, 65 below the
// board's top), right of the cards: the list stays open only while the mouse
// is over it. The chain's logo is drawn over its lower part at (717, 75).
Picture storeListButton(ArtButtonLook eLook)
{
    ArtCanvas canvas(756, 112);
    drawArtButton(canvas, 711, 65, 44, 46, "", eLook);
    const int nShift = eLook == ArtButtonLook::Pressed ? 1 : 0;
    canvas.drawTextCentred(711 + nShift, 65 + nShift, 44, 11, "分店", kArtInk, 10, 700);
    return canvas.toPicture();
}

// ---- the staff screen's detail card buttons: a row at y 300, 47 apart

Picture detailButton(int nSlot, const std::string& sLabel, ArtButtonLook eLook)
{
    ArtCanvas canvas(200, 340);
    const int nShift = eLook == ArtButtonLook::Pressed ? 2 : 0;
    drawArtButton(canvas, 4 + 47 * nSlot + nShift, 300 + nShift, 44, 30, sLabel, eLook);
    return canvas.toPicture();
}

// ---- dialogs: a face, a title strip over it, OK and Cancel

Picture titleStrip(int w, int h, const std::string& sTitle)
{
    ArtCanvas canvas(w, h);
    drawArtTitleBar(canvas, 4, 4, w - 8, 22, sTitle);
    return canvas.toPicture();
}

Picture placedButton(int w, int h, int x, int y, const std::string& sLabel, ArtButtonLook eLook)
{
    return artPlacedButton(w, h, x, y, 70, 28, sLabel, eLook);
}

// Training: 260 x 340, three courses in a column.
constexpr int kTrainingWidth = 260;
constexpr int kTrainingHeight = 340;

Picture trainingFace()
{
    ArtCanvas canvas(kTrainingWidth, kTrainingHeight);
    drawArtPanel(canvas, 0, 0, kTrainingWidth, kTrainingHeight, "");
    return canvas.toPicture();
}

Picture courseButton(int nCourse, ArtButtonLook eLook)
{
    ArtCanvas canvas(kTrainingWidth, kTrainingHeight);
    const int y = 36 + 71 * nCourse;
    drawArtButton(canvas, 16, y, 76, 58, "", eLook);
    drawArtIcon(canvas, 22, y + 4, 30, 30, ArtIconKind::StaffRank, nCourse + 1, "");
    canvas.drawTextCentred(16, y + 36, 76, 18, "課程" + std::to_string(nCourse + 1), kArtInk, 14, 700);
    return canvas.toPicture();
}

// Pay: 240 x 200, the two lines end at x 152, the slider's track 129
// pixels from x 40 at y 104.
constexpr int kPayWidth = 240;
constexpr int kPayHeight = 200;
constexpr int kTrackX = 40;
constexpr int kTrackY = 104;

Picture payFace()
{
    ArtCanvas canvas(kPayWidth, kPayHeight);
    drawArtPanel(canvas, 0, 0, kPayWidth, kPayHeight, "");
    canvas.drawText(18, 44, "下月薪金", kArtInk, 14);
    canvas.drawText(18, 62, "調整", kArtInk, 14);
    canvas.drawText(160, 44, "元", kArtInk, 14);
    canvas.drawText(160, 62, "元", kArtInk, 14);
    canvas.fillRect(kTrackX, kTrackY - 2, 129, 5, artRgb(110, 110, 120));
    canvas.drawText(kTrackX - 30, kTrackY + 10, "-2,500", artRgb(160, 40, 40), 12);
    canvas.drawText(kTrackX + 108, kTrackY + 10, "+2,500", artRgb(40, 120, 40), 12);
    canvas.line(kTrackX + 64, kTrackY - 8, kTrackX + 64, kTrackY + 8, kArtInk);
    return canvas.toPicture();
}

// The thumb at the slider's middle (value 25: 64 pixels along the track).
Picture payThumb()
{
    ArtCanvas canvas(kPayWidth, kPayHeight);
    const int x = kTrackX + 64 - 6;
    drawArtButton(canvas, x, kTrackY - 11, 12, 22, "", ArtButtonLook::Lit);
    return canvas.toPicture();
}

// The stamp over the detail card: a red ring with "解僱".
Picture dismissalStamp()
{
    ArtCanvas canvas(200, 200);
    const std::uint16_t nRed = artRgb(200, 30, 30);
    canvas.fillEllipse(100, 100, 80, 80, nRed);
    canvas.fillEllipse(100, 100, 70, 70, kArtClear);
    canvas.drawTextCentred(20, 70, 160, 60, "解僱", nRed, 16, 700);
    return canvas.toPicture();
}

} // namespace

bool buildStaffScreensFamily(SampleDataSet& data)
{
    bool bAll = true;
    const auto add = [&](std::int32_t nId, const Picture& picture) { bAll = addArtPicture(data, 0, nId, picture) && bAll; };
    add(1616, staffBoard(0, "員工"));
    add(1615, staffBoard(118, "調往"));
    add(1617, cardHighlight());
    add(1618, storeListButton(ArtButtonLook::Normal));
    add(1619, storeListButton(ArtButtonLook::Pressed));

    struct Action
    {
        std::int32_t nNormal;
        int nSlot;
        const char* pszLabel;
    };
    for (const Action& action : {Action{251, 0, "調度"}, Action{260, 1, "訓練"}, Action{256, 2, "加薪"},
                                 Action{258, 3, "招聘"}, Action{253, 3, "解僱"}}) {
        add(action.nNormal, detailButton(action.nSlot, action.pszLabel, ArtButtonLook::Normal));
        add(action.nNormal + 1, detailButton(action.nSlot, action.pszLabel, ArtButtonLook::Pressed));
    }
    // 255 sits between the dismiss and raise pairs; nothing reads it.
    add(255, detailButton(3, "解僱", ArtButtonLook::Disabled));

    add(735, trainingFace());
    add(730, titleStrip(kTrainingWidth, kTrainingHeight, "員工訓練"));
    add(733, placedButton(kTrainingWidth, kTrainingHeight, 40, 290, "確定", ArtButtonLook::Normal));
    add(734, placedButton(kTrainingWidth, kTrainingHeight, 40, 290, "確定", ArtButtonLook::Pressed));
    add(731, placedButton(kTrainingWidth, kTrainingHeight, 150, 290, "取消", ArtButtonLook::Normal));
    add(732, placedButton(kTrainingWidth, kTrainingHeight, 150, 290, "取消", ArtButtonLook::Pressed));
    for (int k = 0; k < 3; ++k) {
        add(724 + 2 * k, courseButton(k, ArtButtonLook::Normal));
        add(725 + 2 * k, courseButton(k, ArtButtonLook::Checked));
    }

    add(741, payFace());
    add(736, titleStrip(kPayWidth, kPayHeight, "調整薪金"));
    add(739, placedButton(kPayWidth, kPayHeight, 40, 146, "確定", ArtButtonLook::Normal));
    add(740, placedButton(kPayWidth, kPayHeight, 40, 146, "確定", ArtButtonLook::Pressed));
    add(737, placedButton(kPayWidth, kPayHeight, 128, 146, "取消", ArtButtonLook::Normal));
    add(738, placedButton(kPayWidth, kPayHeight, 128, 146, "取消", ArtButtonLook::Pressed));
    add(742, payThumb());
    add(743, dismissalStamp());
    return bAll;
}
