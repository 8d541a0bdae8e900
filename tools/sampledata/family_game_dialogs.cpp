// The running game's two dialogs. The event box (group 0): its frame 1197
// with the title ribbon 1196, the 34 built-in events' pictures 1162-1195
// (frame-sized, the scene in the frame's window) and titles 1199-1232, the
// two sliding animations 1959-1964 and 1965-1970, and one extended event
// beside the program (Data/ExtendedEventImage/5123.tyf and .title). The
// store picker (group 0): background 1956, scroll thumb 1950/1951, down
// 1952/1953 and up 1954/1955 buttons, selection bar 1957. The events' voice
// clips 320-640 are among the sounds family's.
#include <string>

#include "platform/big5.h"
#include "sample_art.h"
#include "sample_data_set.h"

namespace {

constexpr int kFrameWidth = 420;
constexpr int kFrameHeight = 330;
constexpr int kSceneX = 20;
constexpr int kSceneY = 60;
constexpr int kSceneWidth = 380;
constexpr int kSceneHeight = 250;

// What each built-in event shows: a scene and a title.
struct EventLook
{
    ArtEventScene eScene;
    const char* pszTitle;
};
// Event i is what the game shows it for: the store's prices, cleanliness,
// goods, staff and checkout, the rival comparison and the rivals' news
// (16, 30-32), the festivals (24-29) and the charity question (33).
constexpr EventLook kEvents[34] = {
    {ArtEventScene::FairPrices, "價錢實惠"},
    {ArtEventScene::HighPrices, "價錢太貴"},
    {ArtEventScene::CleanStore, "店面整潔"},
    {ArtEventScene::DirtyStore, "店面太髒"},
    {ArtEventScene::FullShelves, "貨品齊全"},
    {ArtEventScene::EmptyShelves, "貨品不足"},
    {ArtEventScene::FriendlyStaff, "店員親切"},
    {ArtEventScene::RudeStaff, "店員態度差"},
    {ArtEventScene::HighMorale, "店員士氣高"},
    {ArtEventScene::LowMorale, "店員士氣低"},
    {ArtEventScene::BeatRival, "勝過對手"},
    {ArtEventScene::LoseToRival, "輸給對手"},
    {ArtEventScene::UnhappyStaff, "店員不滿"},
    {ArtEventScene::CityNews, "城市新聞"},
    {ArtEventScene::Crowds, "人潮擁擠"},
    {ArtEventScene::LongQueue, "排隊人龍"},
    {ArtEventScene::RivalAdvertising, "對手大做宣傳"},
    {ArtEventScene::NewGoods, "新品上市"},
    {ArtEventScene::SlowCheckout, "結帳太慢"},
    {ArtEventScene::SunnyDay, "晴朗好天氣"},
    {ArtEventScene::LongRain, "連日大雨"},
    {ArtEventScene::Typhoon, "颱風來襲"},
    {ArtEventScene::ColdWave, "寒流來了"},
    {ArtEventScene::CustomerPraise, "顧客稱讚"},
    {ArtEventScene::Christmas, "聖誕節"},
    {ArtEventScene::LunarNewYear, "農曆新年"},
    {ArtEventScene::MothersDay, "母親節"},
    {ArtEventScene::DragonBoat, "端午節"},
    {ArtEventScene::SummerHoliday, "暑假"},
    {ArtEventScene::YearEnd, "年終"},
    {ArtEventScene::RivalBankrupt, "對手倒閉"},
    {ArtEventScene::RivalClosesStore, "對手關店"},
    {ArtEventScene::RivalOpensStore, "對手開新店"},
    {ArtEventScene::Charity, "愛心捐款"}};

// No two events share a picture: each shows its own meaning.
constexpr bool eachSceneOnce()
{
    for (int i = 0; i < 34; ++i) {
        for (int j = i + 1; j < 34; ++j) {
            if (kEvents[i].eScene == kEvents[j].eScene) {
                return false;
            }
        }
    }
    return true;
}
static_assert(eachSceneOnce());

Picture framePicture()
{
    ArtCanvas canvas(kFrameWidth, kFrameHeight);
    drawArtPanel(canvas, 0, 0, kFrameWidth, kFrameHeight, "");
    canvas.bevel(kSceneX - 3, kSceneY - 3, kSceneWidth + 6, kSceneHeight + 6, false, kArtPanelFill, 3);
    canvas.fillRect(kSceneX, kSceneY, kSceneWidth, kSceneHeight, artRgb(60, 60, 70));
    return canvas.toPicture();
}

// A ribbon behind the title, over the frame's top.
Picture ribbonPicture()
{
    ArtCanvas canvas(kFrameWidth, kFrameHeight);
    canvas.fillRoundRect(60, 24, kFrameWidth - 120, 28, 8, artRgb(250, 240, 205));
    canvas.frameRect(60, 24, kFrameWidth - 120, 28, artRgb(200, 120, 60), 2);
    canvas.fillRect(kFrameWidth / 2 - 30, 6, 60, 14, artRgb(200, 120, 60));
    canvas.drawTextCentred(kFrameWidth / 2 - 30, 5, 60, 16, "事件", artRgb(255, 255, 255), 12, 700);
    return canvas.toPicture();
}

// The scene in the frame's window, its title on a strip under it.
Picture scenePicture(ArtEventScene eScene, const char* pszTitle)
{
    ArtCanvas canvas(kFrameWidth, kFrameHeight);
    drawArtEventScene(canvas, kSceneX, kSceneY, eScene);
    const int nStrip = kSceneY + kArtEventSceneHeight;
    canvas.fillGradient(kSceneX, nStrip, kSceneWidth, kSceneY + kSceneHeight - nStrip, artRgb(250, 244, 225),
                        artRgb(236, 226, 196));
    canvas.fillRect(kSceneX, nStrip, kSceneWidth, 2, artRgb(200, 120, 60));
    canvas.drawTextCentred(kSceneX, nStrip + 2, kSceneWidth, kSceneY + kSceneHeight - nStrip - 2, pszTitle,
                           artRgb(40, 40, 60), 24, 700);
    return canvas.toPicture();
}

// A messenger running across the screen with a banner.
Picture animationPicture(int nFrame, bool bNews)
{
    ArtCanvas canvas(140, 80);
    drawArtFigure(canvas, 8, 24, 24, 48, 6, nFrame % 4, bNews ? artRgb(220, 60, 50) : artRgb(40, 110, 220));
    drawArtPanel(canvas, 36, 20, 100, 36, "", bNews ? artRgb(250, 230, 120) : artRgb(200, 230, 250));
    canvas.drawTextCentred(36, 20, 100, 36, bNews ? "有消息!" : "快報!", artRgb(30, 30, 40), 16, 700);
    return canvas.toPicture();
}

bool addEventBox(SampleDataSet& data)
{
    bool bAll = addArtPicture(data, 0, 1197, framePicture());
    bAll = addArtPicture(data, 0, 1196, ribbonPicture()) && bAll;
    for (int i = 0; i < 34; ++i) {
        bAll = addArtPicture(data, 0, 1162 + i, scenePicture(kEvents[i].eScene, kEvents[i].pszTitle)) && bAll;
        bAll = data.addText(0, 1199 + i, big5Text(kEvents[i].pszTitle)) && bAll;
    }
    for (int f = 0; f < 6; ++f) {
        bAll = addArtPicture(data, 0, 1959 + f, animationPicture(f, true)) && bAll;
        bAll = addArtPicture(data, 0, 1965 + f, animationPicture(f, false)) && bAll;
    }
    // One extended event: its picture and its title's first line.
    bAll = writeArtPictureFile(data, "Data/ExtendedEventImage/5123.tyf",
                                 scenePicture(ArtEventScene::MayorVisit, "市長來訪")) && bAll;
    const std::string sTitle = std::string(big5Text("市長來訪")) + "\r\n";
    bAll = data.writeFile("Data/ExtendedEventImage/5123.title",
                          std::vector<std::uint8_t>(sTitle.begin(), sTitle.end())) &&
           bAll;
    return bAll;
}

// The toolbar opens the picker with its top-left corner on the clicked
// button's, so it is wider than a toolbar button (104): a click anywhere on
// the button lands on it and does not close it at once.
constexpr int kPickerWidth = 112;
constexpr int kPickerHeight = 400;
// The list's place is the dialog's own (10, 18, 26 wide); the scroll bar
// stands beside it and a sign fills the right.
constexpr int kScrollX = 40;
constexpr int kSignX = 62;
constexpr int kSignWidth = kPickerWidth - kSignX - 6;

// The right of the window: a store, what to do, and how to leave.
void drawPickerSign(ArtCanvas& canvas)
{
    canvas.bevel(kSignX, 18, kSignWidth, 378, false, kArtPanelFill, 1);
    drawArtIcon(canvas, kSignX + (kSignWidth - 36) / 2, 26, 36, 36, ArtIconKind::Tool, 2, "");
    const char* const pszAsk[] = {"選", "擇", "商", "店"};
    for (int i = 0; i < 4; ++i) {
        canvas.drawTextCentred(kSignX, 74 + 22 * i, kSignWidth, 20, pszAsk[i], kArtInk, 16, 700);
    }
    canvas.fillRect(kSignX + 8, 168, kSignWidth - 16, 1, artRgb(150, 140, 120));
    const char* const pszHint[] = {"點", "編", "號"};
    for (int i = 0; i < 3; ++i) {
        canvas.drawTextCentred(kSignX, 178 + 16 * i, kSignWidth, 16, pszHint[i], artRgb(70, 70, 90), 12, 400);
    }
    canvas.fillRect(kSignX + 8, 232, kSignWidth - 16, 1, artRgb(150, 140, 120));
    const char* const pszLeave[] = {"移", "開", "取", "消"};
    for (int i = 0; i < 4; ++i) {
        canvas.drawTextCentred(kSignX, 242 + 16 * i, kSignWidth, 16, pszLeave[i], artRgb(70, 70, 90), 12, 400);
    }
}

bool addStorePicker(SampleDataSet& data)
{
    ArtCanvas background(kPickerWidth, kPickerHeight);
    drawArtPanel(background, 0, 0, kPickerWidth, kPickerHeight, "");
    background.drawTextCentred(0, 1, kPickerWidth, 16, "分店編號", artRgb(40, 40, 60), 12, 400);
    background.bevel(kScrollX, 36, 16, 342, false, kArtPanelFill, 1);
    drawPickerSign(background);
    bool bAll = addArtPicture(data, 0, 1956, background.toPicture());
    const struct {
        int nId;
        int y;
        int h;
        const char* pszLabel;
        ArtButtonLook eLook;
    } parts[] = {{1950, 38, 24, "", ArtButtonLook::Normal}, {1951, 38, 24, "", ArtButtonLook::Pressed},
                 {1954, 18, 18, "▲", ArtButtonLook::Normal}, {1955, 18, 18, "▲", ArtButtonLook::Pressed},
                 {1952, 378, 18, "▼", ArtButtonLook::Normal}, {1953, 378, 18, "▼", ArtButtonLook::Pressed}};
    for (const auto& part : parts) {
        bAll = addArtPicture(data, 0, part.nId,
                             artPlacedButton(kPickerWidth, kPickerHeight, kScrollX, part.y, 16, part.h, part.pszLabel,
                                             part.eLook)) &&
               bAll;
    }
    // Dark, as every list's bar: the selected number is drawn in orange.
    bAll = addArtPicture(data, 0, 1957, artSelectionBar(26, 20)) && bAll;
    return bAll;
}

} // namespace

bool buildGameDialogsFamily(SampleDataSet& data)
{
    const bool bEvents = addEventBox(data);
    return addStorePicker(data) && bEvents;
}
