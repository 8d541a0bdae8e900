// What customers say and the screens that show it. Text group 28: for each
// of the fifteen customer types, eleven topics of ten wordings, entry 10 x
// ((type - 1) x 11 + topic) + wording; topic 0 is a passing remark, the odd
// topics complain about staff, cleanliness, waiting at the till, prices and
// missing goods, the even topic after each praises the same thing. Group-0
// pictures 1239-1265: the comments screen (a grid of 8 x 5 figures, the
// customer's and the store's faces) and the detail sheet.
#include <string>

#include "platform/big5.h"
#include "sample_art.h"
#include "sample_data_set.h"

namespace {

constexpr int kTypes = 15;
constexpr int kTopics = 11;
// Each topic has five base wordings; buildCustomersFamily makes ten per type by also writing each
// one after the type's opener.
constexpr int kBaseWordings = 5;

// Rows are topics 0-10 and columns base wordings 0-4; the texts are UTF-8 here and are converted
// to Big5 when stored.
const char* const kTopicWordings[kTopics][kBaseWordings] = {
    {"只是進來看看。", "今天天氣還不錯。", "順路經過，買點東西。", "這附近真熱鬧。", "等一下還要去別的地方。"},
    {"店員的態度很差。", "問店員事情，他都不理人。", "店員一直在聊天。", "結帳的店員臉好臭。", "店員說話好不客氣。"},
    {"店員很親切。", "店員笑容滿面，真舒服。", "店員幫我找到要的東西。", "店員說話很有禮貌。", "這裡的店員都很熱心。"},
    {"店裡好髒。", "地上有垃圾都沒人掃。", "貨架上都是灰塵。", "店裡有一股怪味道。", "這麼髒，下次不來了。"},
    {"店裡好乾淨。", "地板亮晶晶的。", "貨架整理得很整齊。", "乾乾淨淨，買得放心。", "這家店一直都很乾淨。"},
    {"結帳要排好久。", "排隊排到腳都酸了。", "櫃檯只有一個人在結帳。", "等結帳等得好煩。", "排這麼久，東西都不想買了。"},
    {"結帳好快。", "一下子就結好帳了。", "不用排隊，真方便。", "櫃檯的動作很俐落。", "趕時間來這裡最好。"},
    {"東西太貴了。", "這個價錢太離譜了。", "別家比這裡便宜多了。", "買不下手，太貴了。", "價錢再低一點就好了。"},
    {"價錢很便宜。", "這裡的東西真划算。", "比別家便宜，太好了。", "價錢公道，買得開心。", "便宜又好，下次再來。"},
    {"想買的東西都沒有。", "架上都空空的。", "找了半天找不到要的東西。", "怎麼又賣完了？", "要的東西沒貨，真失望。"},
    {"想買的都買到了。", "東西很齊全。", "要什麼有什麼，真方便。", "架上的貨都很充足。", "每次來都買得到要的東西。"},
};

// How each type opens a sentence, for the second five wordings.
const char* const kTypeOpeners[kTypes] = {
    "唉，", "家裡等著用，", "哇，", "媽媽說，", "同學都說，", "老實說，", "說真的，", "嗯，",
    "我覺得，", "下班了，", "做完工，", "練完球，", "巡邏經過，", "休假中，", "放假出來，",
};

// The comments screen's size; its buttons are drawn inside pictures of this full size at their
// place on the screen.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The detail sheet's size; its drag bar and OK buttons use canvases of the same size so they line
// up with the sheet.
constexpr int kSheetWidth = 336;
constexpr int kSheetHeight = 290;
constexpr int kFaceSize = 40;

Picture listBackground()
{
    ArtCanvas canvas(artScreenBackground(kScreenWidth, kScreenHeight, "顧客意見", artRgb(150, 100, 60)));
    drawArtPanel(canvas, 190, 58, 420, 516, "");
    canvas.drawText(213, 108, "本公司", kArtInk, 14);
    canvas.drawText(437, 80, "顧客", kArtInk, 14);
    canvas.drawText(517, 80, "本店", kArtInk, 14);
    // Forty cells of 46 x 69, eight to a row over five rows; cell k sits at column k % 8 and row k
    // / 8, so k = 9 lands at (261, 211).
    for (int k = 0; k < 40; ++k) {
        const int x = 215 + 46 * (k % 8);
        const int y = 142 + 69 * (k / 8);
        canvas.bevel(x, y, 46, 69, false, artRgb(226, 218, 196), 1);
    }
    return canvas.toPicture();
}

// Same 46 x 69 size as one grid cell.
Picture selectionFrame()
{
    ArtCanvas canvas(46, 69);
    canvas.frameRect(0, 0, 46, 69, artRgb(240, 60, 40), 3);
    return canvas.toPicture();
}

Picture logoCover()
{
    ArtCanvas canvas(30, 30);
    canvas.frameRect(0, 0, 30, 30, artRgb(60, 60, 70), 2);
    return canvas.toPicture();
}

// Faces by band: normal, happy, unhappy, very unhappy; four people each.
Picture moodFace(int nBand, int nVariant)
{
    // The band picks the mouth and nBand + 3 x nVariant picks the face, so band 1, variant 2 gives
    // face 7 with a smile.
    const ArtMouth mouths[] = {ArtMouth::Closed, ArtMouth::Smile, ArtMouth::Frown, ArtMouth::Open};
    return artFace(nVariant * 3 + nBand, kFaceSize, kFaceSize, mouths[nBand]);
}

Picture detailSheet()
{
    ArtCanvas canvas(kSheetWidth, kSheetHeight);
    drawArtPanel(canvas, 0, 0, kSheetWidth, kSheetHeight, "");
    canvas.drawText(12, 46, "類型", artRgb(120, 70, 30), 14, 700);
    canvas.drawText(12, 118, "想買", artRgb(120, 70, 30), 14, 700);
    canvas.drawText(12, 176, "意見", artRgb(120, 70, 30), 14, 700);
    canvas.bevel(240, 32, 48, 66, false, artRgb(226, 218, 196), 1);
    return canvas.toPicture();
}

Picture detailDragBar()
{
    ArtCanvas canvas(kSheetWidth, kSheetHeight);
    drawArtTitleBar(canvas, 2, 2, kSheetWidth - 4, 24, "顧客資料");
    return canvas.toPicture();
}

// Every picture is attempted even after a failure; the result is false if any single addArtPicture
// call failed.
bool addCustomerScreenPictures(SampleDataSet& data)
{
    bool bAll = true;
    // First id of each band in band order: normal from 1251, happy from 1239, unhappy from 1247,
    // very unhappy from 1243; four variants each fill 1239-1254.
    const int bandFirst[] = {1251, 1239, 1247, 1243};
    for (int nBand = 0; nBand < 4; ++nBand) {
        for (int nVariant = 0; nVariant < 4; ++nVariant) {
            bAll = addArtPicture(data, 0, bandFirst[nBand] + nVariant, moodFace(nBand, nVariant)) && bAll;
        }
    }
    bAll = addArtPicture(data, 0, 1255, listBackground()) && bAll;
    bAll = addArtPicture(data, 0, 1256, selectionFrame()) && bAll;
    bAll = addArtPicture(data, 0, 1258, logoCover()) && bAll;
    // Because buttons carry their place in a full-screen picture, the OK button's normal and
    // pressed pictures both put it at (420, 514).
    bAll = addArtPicture(data, 0, 1259, artPlacedButton(kScreenWidth, kScreenHeight, 290, 514, 110, 40, "詳細資料",
                                                        ArtButtonLook::Normal)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1260,
                         artPlacedButton(kScreenWidth, kScreenHeight, 420, 514, 100, 40, "確定", ArtButtonLook::Normal)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1261,
                         artPlacedButton(kScreenWidth, kScreenHeight, 420, 514, 100, 40, "確定", ArtButtonLook::Pressed)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1262, detailDragBar()) && bAll;
    bAll = addArtPicture(data, 0, 1263,
                         artPlacedButton(kSheetWidth, kSheetHeight, 226, 246, 90, 32, "確定", ArtButtonLook::Normal)) &&
           bAll;
    bAll = addArtPicture(data, 0, 1264,
                         artPlacedButton(kSheetWidth, kSheetHeight, 226, 246, 90, 32, "確定", ArtButtonLook::Pressed)) &&
           bAll;
    return addArtPicture(data, 0, 1265, detailSheet()) && bAll;
}

} // namespace

bool buildCustomersFamily(SampleDataSet& data)
{
    bool bAll = addCustomerScreenPictures(data);
    for (int nType = 0; nType < kTypes; ++nType) {
        for (int nTopic = 0; nTopic < kTopics; ++nTopic) {
            // Wordings 0-4 are the topic's base texts; 5-9 reuse base w % 5 with the type's opener
            // put in front.
            for (int nWording = 0; nWording < 2 * kBaseWordings; ++nWording) {
                std::string sText = kTopicWordings[nTopic][nWording % kBaseWordings];
                if (nWording >= kBaseWordings) {
                    sText = kTypeOpeners[nType] + sText;
                }
                // Blocks of ten per type and topic: type 2, topic 3, wording 7 gives 10 x (2 x 11
                // + 3) + 7 = 257; the last entry is 1649.
                const int nEntry = 10 * (nType * kTopics + nTopic) + nWording;
                bAll = data.addText(28, nEntry, big5Text(sText.c_str())) && bAll;
            }
        }
    }
    return bAll;
}
