// Pictures and texts of the common dialogs: the message box, the text panel
// and the choice popup. Controls are placed at the panel origin and their
// pictures carry their place within the box, so the button pictures are as
// large as their box with only the button drawn.
#include <string>

#include "sample_art.h"
#include "platform/big5.h"
#include "sample_data_set.h"

namespace {

// A box and its title strip over it (both drag the box).
bool addBoxPair(SampleDataSet& data, std::int32_t nBoxId, std::int32_t nOverlayId, int nWidth, int nHeight,
                const std::string& sTitle)
{
    const bool bBox = addArtPicture(data, 0, nBoxId, artPanel(nWidth, nHeight, ""));
    ArtCanvas strip(nWidth, nHeight);
    drawArtTitleBar(strip, 4, 4, nWidth - 8, 24, sTitle);
    return addArtPicture(data, 0, nOverlayId, strip.toPicture()) && bBox;
}

} // namespace

bool buildUiFamily(SampleDataSet& data)
{
    bool bAll = true;
    // The message box: 380 x 150, OK and Cancel side by side at the bottom.
    constexpr int kBoxWidth = 380;
    constexpr int kBoxHeight = 150;
    bAll = addBoxPair(data, 1988, 1983, kBoxWidth, kBoxHeight, "訊息") && bAll;
    struct Button
    {
        std::int32_t nNormal;
        std::int32_t nPressed;
        int x;
        const char* pszLabel;
    };
    for (const Button& button : {Button{1986, 1987, 90, "確定"}, Button{1984, 1985, 200, "取消"}}) {
        for (ArtButtonLook eLook : {ArtButtonLook::Normal, ArtButtonLook::Pressed}) {
            const std::int32_t nId = eLook == ArtButtonLook::Normal ? button.nNormal : button.nPressed;
            bAll = addArtPicture(data, 0, nId,
                                 artPlacedButton(kBoxWidth, kBoxHeight, button.x, 100, 90, 34, button.pszLabel, eLook)) &&
                   bAll;
        }
    }
    // The button captions: "OK" and "Cancel".
    bAll = data.addText(0, 1989, big5Text("確定")) && bAll;
    bAll = data.addText(0, 1990, big5Text("取消")) && bAll;

    // The text panel: 400 x 124, three lines from y 35.
    bAll = addBoxPair(data, 1837, 1836, 400, 124, "訊息") && bAll;

    // The choice popup: a frame around a list of 261 x 105 at (13, 17), a
    // hint under the list, and the bar behind the selected row.
    ArtCanvas frame(287, 150);
    drawArtPanel(frame, 0, 0, 287, 150, "", artRgb(120, 150, 190));
    frame.fillRect(12, 16, 263, 107, artRgb(60, 80, 120));
    frame.drawTextCentred(0, 124, 287, 22, "請選擇", artRgb(255, 255, 255), 14, 700);
    bAll = addArtPicture(data, 0, 2041, frame.toPicture()) && bAll;
    bAll = addArtPicture(data, 0, 2042, artSelectionBar(261, 20)) && bAll;
    return bAll;
}
