// The running game's pictures and texts in group 0 of the main bank: the
// bottom panel (date and time, store number, store switching, store picker,
// weather and customer indicators), the ticker's bar and the toolbar's
// buttons. Controls of the bottom panel sit at the panel's origin and their
// pictures carry their place, so each is drawn into a panel-sized picture.
#include <string>

#include "platform/big5.h"
#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

constexpr int kPanelWidth = 236;
constexpr int kPanelHeight = 168;
constexpr std::uint16_t kPanelFill = artRgb(48, 64, 104);
constexpr std::uint16_t kLabel = artRgb(236, 232, 214);
constexpr std::uint16_t kDisplayFill = artRgb(18, 36, 28);
constexpr std::uint16_t kDisplayInk = artRgb(120, 240, 140);

// Where each control of the bottom panel stands (panel coordinates).
constexpr ArtPoint kPickerAt{142, 12};
constexpr int kPickerWidth = 82;
constexpr int kPickerHeight = 74;
constexpr std::uint16_t kLogoWellFill = artRgb(250, 248, 240);
constexpr std::uint16_t kLogoWellRim = artRgb(120, 110, 90);
constexpr ArtPoint kPreviousAt{14, 104};
constexpr ArtPoint kNextAt{74, 104};
constexpr int kStepWidth = 56;
constexpr int kStepHeight = 26;
constexpr ArtPoint kWeatherAt{134, 100};
constexpr ArtPoint kCustomersAt{184, 100};
constexpr int kIndicatorSize = 44;

// A piece placed at (x, y) of a clear panel-sized picture.
Picture placed(const ArtCanvas& piece, int x, int y)
{
    ArtCanvas panel(kPanelWidth, kPanelHeight);
    panel.paste(piece, x, y);
    return panel.toPicture();
}

Picture placed(const Picture& piece, int x, int y)
{
    return placed(ArtCanvas(piece), x, y);
}

// The panel's backdrop: a frame, the dark display of date and time, the
// store-number label and the names under the two indicators.
Picture panelBackground()
{
    ArtCanvas canvas(kPanelWidth, kPanelHeight);
    drawArtPanel(canvas, 0, 0, kPanelWidth, kPanelHeight, "", kPanelFill);
    canvas.fillRoundRect(16, 14, 104, 42, 3, artRgb(10, 20, 16));
    canvas.fillRect(18, 16, 100, 38, kDisplayFill);
    // The shown store's sequence number (from 00) is written into a light
    // box, its blue ink readable there.
    canvas.drawText(14, 76, "序號", kLabel, 14, 700);
    canvas.fillRect(50, 73, 34, 22, artRgb(236, 240, 250));
    canvas.frameRect(50, 73, 34, 22, artRgb(160, 170, 200));
    canvas.drawTextCentred(kWeatherAt.x, kWeatherAt.y + kIndicatorSize + 2, kIndicatorSize, 16, "天氣", kLabel, 12);
    canvas.drawTextCentred(kCustomersAt.x, kCustomersAt.y + kIndicatorSize + 2, kIndicatorSize, 16, "顧客", kLabel, 12);
    return canvas.toPicture();
}

// A thin frame round one line of the display: its hover area.
Picture displayLineFrame(int x, int y, int w, int h)
{
    ArtCanvas canvas(w, h);
    canvas.frameRect(0, 0, w, h, artRgb(60, 120, 80));
    return placed(canvas, x, y);
}

Picture displaySeparator(bool bTime)
{
    ArtCanvas canvas(8, 12);
    if (bTime) {
        canvas.fillRect(3, 3, 2, 2, kDisplayInk);
        canvas.fillRect(3, 8, 2, 2, kDisplayInk);
    } else {
        canvas.line(6, 1, 1, 10, kDisplayInk);
    }
    return canvas.toPicture();
}

Picture pickerButton(ArtButtonLook eLook)
{
    ArtCanvas canvas(kPickerWidth, kPickerHeight);
    const int nShift = eLook == ArtButtonLook::Pressed ? 1 : 0;
    drawArtButton(canvas, 0, 0, kPickerWidth, kPickerHeight, "", eLook);
    // The game draws the chain's logo one pixel right of and below the
    // picture's first pixel: a framed well at the corner holds it.
    constexpr int kWellSide = kSampleLogoSide + 2;
    canvas.fillRect(0, 0, kWellSide, kWellSide, kLogoWellFill);
    canvas.frameRect(0, 0, kWellSide, kWellSide, kLogoWellRim);
    canvas.drawTextCentred(nShift, kPickerHeight - 20 + nShift, kPickerWidth, 18, "選擇商店", kArtInk, 12, 700);
    return placed(canvas, kPickerAt.x, kPickerAt.y);
}

Picture stepButton(const ArtPoint& at, const char* pszLabel, ArtButtonLook eLook)
{
    return placed(artButton(kStepWidth, kStepHeight, pszLabel, eLook), at.x, at.y);
}

// The night: a moon and stars over a dark tile.
Picture nightIcon()
{
    ArtCanvas canvas(kIndicatorSize, kIndicatorSize);
    canvas.fillRoundRect(0, 0, kIndicatorSize, kIndicatorSize, 3, artRgb(20, 24, 60));
    canvas.fillRoundRect(1, 1, kIndicatorSize - 2, kIndicatorSize - 2, 2, artRgb(36, 44, 100));
    canvas.fillEllipse(22, 22, 11, 11, artRgb(250, 230, 140));
    canvas.fillEllipse(28, 18, 10, 10, artRgb(36, 44, 100));
    for (const ArtPoint& star : {ArtPoint{9, 9}, ArtPoint{35, 33}, ArtPoint{12, 34}}) {
        canvas.fillRect(star.x, star.y, 2, 2, artRgb(255, 255, 255));
    }
    return canvas.toPicture();
}

Picture weatherIndicator(int nWeather)
{
    // Weathers 0-4: clear day, night, rain, typhoon, cold front.
    static constexpr int kIcons[] = {0, -1, 2, 3, 4};
    if (kIcons[nWeather] < 0) {
        return placed(nightIcon(), kWeatherAt.x, kWeatherAt.y);
    }
    return placed(artIcon(kIndicatorSize, kIndicatorSize, ArtIconKind::Weather, kIcons[nWeather], ""), kWeatherAt.x,
                  kWeatherAt.y);
}

Picture customerIndicator(ArtMouth eMouth, int nFace)
{
    return placed(artFace(nFace, kIndicatorSize, kIndicatorSize, eMouth), kCustomersAt.x, kCustomersAt.y);
}

// The ticker's bar across the bottom of the screen; the text scrolls in its
// light inner strip (13-787, 573-592), the colour of the text's own back
// (0xE9D19B as the font takes it: blue E9, green D1, red 9B).
Picture tickerBar()
{
    ArtCanvas canvas(800, 600);
    canvas.fillRoundRect(6, 568, 788, 30, 4, artRgb(30, 50, 100));
    canvas.bevel(8, 570, 784, 26, true, artRgb(60, 90, 150), 2);
    canvas.fillRect(13, 573, 775, 20, artRgb(155, 209, 233));
    return canvas.toPicture();
}

// Toolbar buttons: an action's icon at the left and its name beside it.
constexpr int kToolWidth = 104;
constexpr int kToolHeight = 48;

Picture toolButton(int nIcon, const std::string& sLabel, ArtButtonLook eLook)
{
    ArtCanvas canvas(kToolWidth, kToolHeight);
    const int nShift = eLook == ArtButtonLook::Pressed ? 1 : 0;
    drawArtButton(canvas, 0, 0, kToolWidth, kToolHeight, "", eLook);
    drawArtIcon(canvas, 6 + nShift, 8 + nShift, 32, 32, ArtIconKind::Tool, nIcon, "");
    const std::uint16_t nInk = eLook == ArtButtonLook::Disabled ? artRgb(140, 140, 140) : kArtInk;
    canvas.drawTextCentred(40 + nShift, nShift, kToolWidth - 44, kToolHeight, sLabel, nInk, 16, 700);
    return canvas.toPicture();
}

Picture toggleButton(bool bOn)
{
    ArtCanvas canvas(kToolWidth, kToolHeight);
    drawArtButton(canvas, 0, 0, kToolWidth, kToolHeight, "", bOn ? ArtButtonLook::Checked : ArtButtonLook::Normal,
                  artRgb(240, 200, 120));
    // The toolbar draws the chain's logo (up to 50 x 50) centred on this
    // button: the label stands beside it, two characters on each side.
    const char* const pszLeft[2] = {bOn ? "收" : "展", bOn ? "起" : "開"};
    const char* const pszRight[2] = {"工", "具"};
    for (int i = 0; i < 2; ++i) {
        canvas.drawTextCentred(2, 6 + 18 * i, 20, 18, pszLeft[i], kArtInk, 16, 700);
        canvas.drawTextCentred(kToolWidth - 22, 6 + 18 * i, 20, 18, pszRight[i], kArtInk, 16, 700);
    }
    return canvas.toPicture();
}

struct ToolArt
{
    std::int32_t nFirstPicture;
    std::int32_t nCaption;
    int nIcon;
    const char* pszLabel;
    const char* pszCaption;
};

// Every action its own icon of the kit's toolbar icons.
constexpr ToolArt kTools[] = {
    {1100, 1142, 4, "進貨", "進貨：訂購商品"},
    {1103, 1143, 1, "裝潢", "重新裝潢商店"},
    {1106, 1144, 10, "陳列", "調整商店陳列"},
    {1109, 1145, 3, "人事", "員工管理"},
    {1112, 1146, 5, "財務", "財務報表"},
    {1115, 1147, 6, "排行", "排行榜"},
    {1118, 1148, 7, "廣告", "刊登廣告"},
    {1121, 1149, 11, "選項", "遊戲選項"},
    {1124, 1150, 12, "關店", "關閉一家商店"},
    {1127, 1151, 13, "標題", "回到標題畫面"},
    {1130, 1152, 14, "存檔", "儲存遊戲進度"},
    {1133, 1153, 15, "讀檔", "讀取遊戲進度"},
    {1136, 1154, 9, "離開", "離開遊戲"},
};

struct BankText
{
    std::int32_t nId;
    const char* pszText;
};

constexpr BankText kTexts[] = {
    {1078, "今天的日期"},
    {1079, "現在的時間"},
    {1080, "選擇要看的商店"},
    {1081, "晴天"},
    {1082, "夜晚"},
    {1083, "下雨"},
    {1084, "颱風"},
    {1085, "寒流"},
    {1086, "顧客很滿意"},
    {1087, "顧客覺得普通"},
    {1088, "顧客不太滿意"},
    {1089, "上一家店"},
    {1090, "下一家店"},
    {1091, "要繼續經營下去嗎？"},
    {1141, "工具列"},
    {1155, "確定要離開遊戲嗎？"},
    {1156, "確定要回到標題畫面嗎？"},
    {1157, "確定要存到這個位置嗎？"},
    {1158, "確定要讀取這個進度嗎？目前的遊戲將會結束。"},
    {1159, "裝潢期間商店會暫停營業，確定要裝潢嗎？"},
    {1160, "確定要關閉這家商店並賣掉店面嗎？"},
    {1161, "你只剩下這一家店，不能關閉喔！"},
};

} // namespace

bool buildRunningGameFamily(SampleDataSet& data)
{
    bool bAll = true;
    auto add = [&](std::int32_t nId, const Picture& picture) { bAll = addArtPicture(data, 0, nId, picture) && bAll; };

    add(1047, tickerBar());
    add(1051, panelBackground());
    add(1048, pickerButton(ArtButtonLook::Normal));
    add(1049, pickerButton(ArtButtonLook::Pressed));
    add(1076, stepButton(kPreviousAt, "上一家", ArtButtonLook::Normal));
    add(1077, stepButton(kPreviousAt, "上一家", ArtButtonLook::Pressed));
    add(1074, stepButton(kNextAt, "下一家", ArtButtonLook::Normal));
    add(1075, stepButton(kNextAt, "下一家", ArtButtonLook::Pressed));
    for (int nWeather = 0; nWeather < 5; ++nWeather) {
        add(1055 + nWeather, weatherIndicator(nWeather));
    }
    add(1054, customerIndicator(ArtMouth::Smile, 3));
    add(1050, customerIndicator(ArtMouth::Closed, 3));
    add(1052, customerIndicator(ArtMouth::Frown, 3));
    for (int nDigit = 0; nDigit < 10; ++nDigit) {
        add(1060 + nDigit, artDigit(static_cast<char>('0' + nDigit), 8, 12, kDisplayInk));
    }
    add(1070, displaySeparator(false));
    add(1071, displaySeparator(true));
    // Hover areas of the date line (at 26, 22) and the time line (at 50, 36).
    add(1072, displayLineFrame(22, 20, 90, 15));
    add(1073, displayLineFrame(46, 35, 50, 15));

    for (const ToolArt& tool : kTools) {
        add(tool.nFirstPicture, toolButton(tool.nIcon, tool.pszLabel, ArtButtonLook::Normal));
        add(tool.nFirstPicture + 1, toolButton(tool.nIcon, tool.pszLabel, ArtButtonLook::Pressed));
        add(tool.nFirstPicture + 2, toolButton(tool.nIcon, tool.pszLabel, ArtButtonLook::Disabled));
        bAll = data.addText(0, tool.nCaption, big5Text(tool.pszCaption)) && bAll;
    }
    add(1139, toggleButton(false));
    add(1140, toggleButton(true));
    for (const BankText& text : kTexts) {
        bAll = data.addText(0, text.nId, big5Text(text.pszText)) && bAll;
    }
    return bAll;
}
