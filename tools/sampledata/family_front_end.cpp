// The front end's pictures and texts (group 0): the shared backdrop and its
// walking animation, the hot spots of the title, city, chain and load-game
// menus (screen-sized pictures whose opaque part is the spot and its hit
// mask), their sliding description panels, the locked-list scene, the city
// list dialog, the credits, the logo editor, the options dialog and the
// logo editor's sample logos.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"
#include "sample_pictures.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

bool add(SampleDataSet& data, std::int32_t nId, const Picture& picture)
{
    return addArtPicture(data, 0, nId, picture);
}

// The backdrop every front-end screen draws first: the game's name over a
// street with a store.
Picture frontEndBackground()
{
    ArtCanvas canvas(artScreenBackground(kScreenWidth, kScreenHeight, "", artRgb(60, 110, 170)));
    canvas.fillGradient(0, 0, kScreenWidth, 380, artRgb(120, 170, 230), artRgb(200, 225, 245));
    canvas.fillRect(0, 380, kScreenWidth, 220, artRgb(150, 150, 140));
    canvas.fillRect(0, 450, kScreenWidth, 80, artRgb(90, 90, 96));
    for (int x = 10; x < kScreenWidth; x += 60) {
        canvas.fillRect(x, 488, 30, 4, artRgb(240, 230, 120));
    }
    const ArtBlock store{ArtBlockKind::Building, 3, 2, 90, artRgb(230, 90, 70), 48, "便利商店"};
    drawArtIsoBlock(canvas, 60, 200, store);
    const ArtBlock rival{ArtBlockKind::Building, 2, 2, 130, artRgb(90, 150, 210), 40, ""};
    drawArtIsoBlock(canvas, 320, 170, rival);
    canvas.drawText(44, 34, kSampleGameName, artRgb(30, 40, 90), 48, 700);
    canvas.drawText(40, 30, kSampleGameName, artRgb(255, 230, 90), 48, 700);
    canvas.drawText(48, 92, "開一家店，打敗四家對手", kArtInk, 20, 600);
    return canvas.toPicture();
}

// Frame k of the backdrop animation: a shopper walking along the pavement
// and a car driving the other way.
Picture backgroundFrame(int k)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    ArtCanvas figure(30, 60);
    drawArtFigure(figure, 0, 0, 30, 60, 6, k % 4, artRgb(60, 160, 90));
    figure.outlineShapes(artRgb(30, 30, 40));
    canvas.paste(figure, 40 + 70 * k, 388);
    const ArtCanvas car(artCar(1, artRgb(220, 200, 60), 60, 44));
    canvas.paste(car, 720 - 70 * k, 456);
    return canvas.toPicture();
}

// A hot spot: a button at its place in a screen-sized picture; the normal
// look is also the spot's hit mask.
Picture spot(int x, int y, int w, int h, const std::string& sLabel, bool bHover)
{
    return artPlacedButton(kScreenWidth, kScreenHeight, x, y, w, h, sLabel,
                           bHover ? ArtButtonLook::Lit : ArtButtonLook::Normal);
}

// A spot with a picture on its face above its label (the chains' logos; a
// blank emblem with a pen stroke for the logo the player draws).
Picture iconSpot(int x, int y, int w, int h, const std::string& sLabel, bool bHover, int nLogo)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    drawArtButton(canvas, x, y, w, h, "", bHover ? ArtButtonLook::Lit : ArtButtonLook::Normal);
    if (nLogo >= 0) {
        drawArtIcon(canvas, x + (w - 60) / 2, y + 8, 60, 60, ArtIconKind::Logo, nLogo, "");
    } else {
        canvas.fillEllipse(x + w / 2, y + 38, 28, 28, artRgb(250, 250, 250));
        canvas.line(x + w / 2 - 14, y + 50, x + w / 2 + 12, y + 24, artRgb(150, 80, 190), 4);
        canvas.drawTextCentred(x + w / 2 - 28, y + 42, 56, 14, "自己畫", kArtInk, 12);
    }
    canvas.drawTextCentred(x + 4, y + h - 30, w - 8, 24, sLabel, kArtInk, 16, 600);
    return canvas.toPicture();
}

// A description panel at (x, y) of a screen-sized picture: a title and up
// to three lines.
Picture descriptionPanel(int x, int y, int w, int h, const std::string& sTitle, const std::vector<std::string>& lines)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    drawArtPanel(canvas, x, y, w, h, sTitle);
    int nY = y + 36;
    for (const std::string& sLine : lines) {
        canvas.drawText(x + 14, nY, sLine, kArtInk, 16);
        nY += 22;
    }
    return canvas.toPicture();
}

struct MenuSpot
{
    std::int32_t nNormal;
    std::int32_t nHover;
    std::int32_t nPanel;
    int x, y, w, h;
    const char* pszLabel;
    const char* pszPanelTitle;
    const char* pszLine1;
    const char* pszLine2;
};

// The panels of the title and city menus rest below the screen and rise to
// the bottom-left corner.
bool addMenuSpots(SampleDataSet& data, const MenuSpot* pSpots, int nCount)
{
    bool bAll = true;
    for (int i = 0; i < nCount; ++i) {
        const MenuSpot& s = pSpots[i];
        bAll = add(data, s.nNormal, spot(s.x, s.y, s.w, s.h, s.pszLabel, false)) && bAll;
        bAll = add(data, s.nHover, spot(s.x, s.y, s.w, s.h, s.pszLabel, true)) && bAll;
        bAll = add(data, s.nPanel,
                   descriptionPanel(40, 470, 470, 110, s.pszPanelTitle, {s.pszLine1, s.pszLine2})) &&
               bAll;
    }
    return bAll;
}

bool addTitleSpots(SampleDataSet& data)
{
    const MenuSpot spots[] = {
        {237, 238, 223, 560, 150, 200, 56, "開始新遊戲", "開始新遊戲", "選一座城市和一家連鎖店，", "從第一家店開始經營。"},
        {229, 230, 222, 560, 225, 200, 56, "載入進度", "載入進度", "從五個進度中選一個，", "繼續上次的經營。"},
        {225, 226, 220, 560, 300, 200, 56, "重看片頭", "重看片頭", "再看一次開場影片。", ""},
        {239, 240, 224, 560, 375, 200, 56, "製作群", "製作群", "看看是誰做了這個遊戲。", ""},
        {227, 228, 221, 560, 450, 200, 56, "離開遊戲", "離開遊戲", "結束遊戲，回到桌面。", ""},
    };
    return addMenuSpots(data, spots, 5);
}

bool addCitySpots(SampleDataSet& data)
{
    // The city names are those of the first three records the city family
    // writes into MapBank.stv.
    const MenuSpot spots[] = {
        {1766, 1767, 1758, 540, 140, 220, 56, "城市：台北", "台北", "在第一座城市開店。", "人多，競爭也多。"},
        {1768, 1769, 1759, 540, 210, 220, 56, "城市：台中", "台中", "在第二座城市開店。", ""},
        {1764, 1765, 1757, 540, 280, 220, 56, "城市：高雄", "高雄", "在第三座城市開店。", ""},
        {1762, 1763, 1756, 540, 350, 220, 56, "更多城市（一）", "更多城市", "從清單選第四座以後的城市。", "城市不夠時，按鈕鎖住。"},
        {1760, 1761, 1755, 540, 420, 220, 56, "更多城市（二）", "更多城市", "從清單選第十六座以後的城市。", "城市不夠時，按鈕鎖住。"},
    };
    return addMenuSpots(data, spots, 5);
}

// The chain menu's panels rest 150 pixels down and rise to the bottom edge.
bool addChainSpots(SampleDataSet& data)
{
    // The spots in screen order and the company type each one picks.
    struct ChainSpot
    {
        std::int32_t nNormal, nHover, nPanel;
        std::uint32_t nType;
    };
    const ChainSpot spots[] = {
        {270, 271, 265, 0}, {282, 283, 266, 2}, {273, 274, 267, 4}, {276, 277, 268, 1}, {285, 286, 269, 3},
    };
    bool bAll = true;
    for (int i = 0; i < 5; ++i) {
        const ChainSpot& s = spots[i];
        const SampleChain& chain = sampleChain(s.nType);
        const int x = 30 + 122 * i;
        bAll = add(data, s.nNormal, iconSpot(x, 200, 112, 110, chain.pszName, false, chain.nLogoIcon)) && bAll;
        bAll = add(data, s.nHover, iconSpot(x, 200, 112, 110, chain.pszName, true, chain.nLogoIcon)) && bAll;
        bAll = add(data, s.nPanel, descriptionPanel(40, 460, 560, 130, chain.pszName, {chain.pszAdvantage, ""})) &&
               bAll;
    }
    // The hidden chain, drawn at (648, 0) and dropping in from above.
    const SampleChain& hidden = sampleChain(5);
    ArtCanvas normal(140, 150);
    drawArtButton(normal, 6, 40, 128, 104, "", ArtButtonLook::Normal);
    drawArtIcon(normal, 40, 48, 60, 60, ArtIconKind::Logo, hidden.nLogoIcon, "");
    normal.drawTextCentred(10, 112, 120, 24, hidden.pszName, kArtInk, 16, 600);
    bAll = add(data, 279, normal.toPicture()) && bAll;
    ArtCanvas lit(140, 150);
    drawArtButton(lit, 6, 40, 128, 104, "", ArtButtonLook::Lit);
    drawArtIcon(lit, 40, 48, 60, 60, ArtIconKind::Logo, hidden.nLogoIcon, "");
    lit.drawTextCentred(10, 112, 120, 24, hidden.pszName, kArtInk, 16, 600);
    bAll = add(data, 280, lit.toPicture()) && bAll;
    ArtCanvas back(140, 150);
    drawArtPanel(back, 0, 0, 140, 150, hidden.pszName);
    back.drawText(8, 30, hidden.pszAdvantage, kArtInk, 14);
    bAll = add(data, 289, back.toPicture()) && bAll;
    return bAll;
}

// Five save slots in a row; their panels rise from the bottom edge and the
// screen writes the slot's date and time on them.
bool addLoadGameSpots(SampleDataSet& data)
{
    bool bAll = true;
    for (int k = 0; k < 5; ++k) {
        const int x = 160 * k + 10;
        bAll = add(data, 1329 + 2 * k, spot(x, 250, 132, 120, sampleSlotName(k), false)) && bAll;
        bAll = add(data, 1330 + 2 * k, spot(x, 250, 132, 120, sampleSlotName(k), true)) && bAll;
        ArtCanvas panel(kScreenWidth, kScreenHeight);
        drawArtPanel(panel, 160 * k + 4, 450, 144, 80, sampleSlotName(k));
        bAll = add(data, 1324 + k, panel.toPicture()) && bAll;
    }
    return bAll;
}

// The scene of a tenth click on a locked list: a clerk walks up to a locked
// door, tries it, shrugs and walks away.
bool addLockedScene(SampleDataSet& data)
{
    bool bAll = true;
    for (int k = 0; k < 22; ++k) {
        ArtCanvas canvas(artScreenBackground(kScreenWidth, kScreenHeight, "這個城市清單還沒開放", artRgb(90, 70, 120)));
        canvas.fillRect(560, 220, 120, 220, artRgb(150, 110, 70));
        canvas.frameRect(560, 220, 120, 220, kArtInk, 3);
        canvas.fillEllipse(620, 300, 26, 30, artRgb(200, 170, 40));
        canvas.fillRect(596, 300, 48, 40, artRgb(220, 190, 60));
        canvas.drawTextCentred(560, 450, 120, 24, "鎖住了", kArtInk, 16, 700);
        const int nWalk = k < 10 ? k : (k < 16 ? 10 : 26 - k);
        const int nDirection = k < 16 ? 6 : 2;
        ArtCanvas figure(60, 120);
        drawArtFigure(figure, 0, 0, 60, 120, nDirection, k >= 10 && k < 16 ? 4 + k % 2 : k % 4, artRgb(60, 160, 90));
        figure.outlineShapes(artRgb(30, 30, 40));
        canvas.paste(figure, 40 + 48 * nWalk, 320);
        canvas.drawSmallPrint(std::to_string(k + 1) + "/22", kArtInk);
        bAll = add(data, 1286 + k, canvas.toPicture()) && bAll;
    }
    return bAll;
}

// The city list dialog at (350, 200): its body, the list's selected-row
// bar, the thumb and the two scroll buttons, each placed inside the
// dialog's picture.
bool addCityListDialog(SampleDataSet& data)
{
    constexpr int kW = 215;
    constexpr int kH = 145;
    bool bAll = true;
    ArtCanvas body(kW, kH);
    drawArtPanel(body, 0, 0, kW, kH, "");
    body.drawText(12, 2, "選擇城市", kArtInk, 14, 600);
    body.fillRect(14, 18, 165, 107, artRgb(60, 90, 120));
    body.fillRect(186, 18, 16, 107, artRgb(190, 190, 180));
    body.drawText(12, 128, "右鍵：取消", kArtInk, 12);
    bAll = add(data, 2078, body.toPicture()) && bAll;
    ArtCanvas row(163, 20, artRgb(52, 84, 150));
    bAll = add(data, 2080, row.toPicture()) && bAll;
    // The thumb moves down the track from y 36 by its position.
    bAll = add(data, 2072, artPlacedButton(kW, kH, 187, 36, 14, 34, "", ArtButtonLook::Normal)) && bAll;
    bAll = add(data, 2073, artPlacedButton(kW, kH, 187, 36, 14, 34, "", ArtButtonLook::Pressed)) && bAll;
    bAll = add(data, 2074, artPlacedButton(kW, kH, 186, 107, 16, 18, "▼", ArtButtonLook::Normal)) && bAll;
    bAll = add(data, 2075, artPlacedButton(kW, kH, 186, 107, 16, 18, "▼", ArtButtonLook::Pressed)) && bAll;
    bAll = add(data, 2076, artPlacedButton(kW, kH, 186, 18, 16, 18, "▲", ArtButtonLook::Normal)) && bAll;
    bAll = add(data, 2077, artPlacedButton(kW, kH, 186, 18, 16, 18, "▲", ArtButtonLook::Pressed)) && bAll;
    return bAll;
}

// The credits: a picture set of 400-wide cards for the left half, and the
// lines that scroll up the right half.
bool addCredits(SampleDataSet& data)
{
    static const char* const kCards[][2] = {
        {"企劃", "開店、進貨、定價"},
        {"程式", "城市、商店、顧客"},
        {"美術", "街景、店員、商品"},
        {"音樂", "每一季的曲子"},
    };
    std::vector<TyfEntry> entries(4);
    for (int i = 0; i < 4; ++i) {
        ArtCanvas card(360, 400, artRgb(30, 40, 70));
        drawArtPanel(card, 0, 0, 360, 400, kCards[i][0]);
        drawArtIcon(card, 110, 80, 140, 140, ArtIconKind::Logo, 30 + i, "");
        card.drawTextCentred(10, 260, 340, 40, kCards[i][0], kArtInk, 32, 700);
        card.drawTextCentred(10, 320, 340, 30, kCards[i][1], kArtInk, 16);
        entries[static_cast<std::size_t>(i)].main = card.toPicture();
    }
    std::vector<std::uint8_t> set = buildTyfImage(entries);
    bool bAll = data.addEntry(0, 2038, ENTRYCODEC_RLE, set);
    const char* pszText = "製作群\r\n"
                          "\r\n"
                          "企劃\r\n"
                          "  開店與進貨小組\r\n"
                          "\r\n"
                          "程式\r\n"
                          "  城市與商店小組\r\n"
                          "\r\n"
                          "美術\r\n"
                          "  街景與人物小組\r\n"
                          "\r\n"
                          "音樂\r\n"
                          "  四季曲目小組\r\n"
                          "\r\n"
                          "感謝您的遊玩！\r\n";
    return data.addText(0, 2039, big5Text(pszText)) && bAll;
}

// The logo editor's palette, as the editor makes its swatches.
constexpr unsigned char kPalette[24][3] = {
    {255, 14, 14},   {255, 251, 14}, {255, 102, 0},  {255, 191, 139}, {255, 119, 131}, {255, 0, 99},
    {145, 216, 255}, {0, 190, 251},  {40, 40, 255},  {119, 10, 143},  {242, 192, 255}, {156, 188, 253},
    {224, 255, 170}, {154, 232, 50}, {0, 176, 59},   {94, 166, 0},    {0, 122, 57},    {33, 12, 107},
    {168, 119, 52},  {105, 64, 24},  {142, 7, 16},   {255, 251, 251}, {115, 115, 115}, {42, 35, 34},
};

std::uint16_t paletteColour(int k)
{
    return artRgb(kPalette[k][0], kPalette[k][1], kPalette[k][2]);
}

// Sample logo k: 25 x 25 cells of palette colours on white, each cell a 2 x 2
// block, every row one full span: a ring, a bar or a diamond in two colours
// that change with k.
Picture sampleLogo(int k)
{
    ArtCanvas canvas(50, 50, artRgb(255, 255, 255));
    const std::uint16_t nOuter = paletteColour(k);
    const std::uint16_t nInner = paletteColour((k + 7) % 24);
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 25; ++c) {
            const int dr = r - 12;
            const int dc = c - 12;
            const int nDist = k % 3 == 0 ? dr * dr + dc * dc : (k % 3 == 1 ? std::max(std::abs(dr), std::abs(dc)) * 12
                                                                             : (std::abs(dr) + std::abs(dc)) * 8);
            std::uint16_t nColour = 0;
            if (nDist <= 40) {
                nColour = nInner;
            } else if (nDist <= 121) {
                nColour = nOuter;
            }
            if (nColour != 0) {
                canvas.fillRect(2 * c, 2 * r, 2, 2, nColour);
            }
        }
    }
    return canvas.toPicture();
}

bool addLogoSamples(SampleDataSet& data)
{
    bool bAll = true;
    for (int k = 0; k < 24; ++k) {
        char szPath[64];
        std::snprintf(szPath, sizeof szPath, "LogoEditor\\Sample\\Sample%d.tyf", k);
        bAll = writeArtPictureFile(data, szPath, sampleLogo(k)) && bAll;
    }
    return bAll;
}

Picture placed(int x, int y, int w, int h, const std::string& sLabel, ArtButtonLook eLook)
{
    return artPlacedButton(kScreenWidth, kScreenHeight, x, y, w, h, sLabel, eLook);
}

// A palette swatch button at its place: the colour in a grey rim; checked,
// sunk in a thick dark rim with a white ring and a tick, so the chosen
// colour stands out.
Picture paletteButton(int k, bool bChecked)
{
    ArtCanvas canvas(kScreenWidth, kScreenHeight);
    const int x = 30 + 30 * (k % 12);
    const int y = 60 + 30 * (k / 12);
    if (bChecked) {
        canvas.fillRect(x, y, 26, 26, kArtInk);
        canvas.fillRect(x + 2, y + 2, 22, 22, artRgb(255, 255, 255));
        canvas.fillRect(x + 4, y + 4, 18, 18, paletteColour(k));
        canvas.line(x + 7, y + 13, x + 11, y + 18, kArtInk, 2);
        canvas.line(x + 11, y + 18, x + 19, y + 8, kArtInk, 2);
    } else {
        canvas.fillRect(x, y, 26, 26, artRgb(150, 150, 150));
        canvas.fillRect(x + 3, y + 3, 20, 20, paletteColour(k));
    }
    return canvas.toPicture();
}

bool addLogoEditor(SampleDataSet& data)
{
    bool bAll = true;
    ArtCanvas frame(kScreenWidth, kScreenHeight);
    // The title bar ends at y 36, above the colours' label; labels of many
    // strokes (顏, 覽) stay readable only at 16 pixels and plain weight.
    drawArtPanel(frame, 15, 8, 770, 572, "設計你的商標");
    frame.drawText(30, 40, "顏色", kArtInk, 16);
    frame.drawText(109, 200, "樣板（拖到畫布上載入）", kArtInk, 14, 600);
    frame.fillRect(418, 175, 285, 285, artRgb(80, 80, 80));
    frame.drawText(422, 158, "畫布", kArtInk, 14, 600);
    frame.fillRect(611, 45, 58, 58, artRgb(80, 80, 80));
    frame.drawText(566, 64, "預覽", kArtInk, 16);
    for (int k = 0; k < 24; ++k) {
        frame.fillRect(106 + 57 * (k % 4), 218 + 57 * (k / 4), 56, 56, artRgb(120, 120, 120));
    }
    bAll = add(data, 1627, frame.toPicture()) && bAll;
    for (int k = 0; k < 24; ++k) {
        bAll = add(data, 1634 + 2 * k, paletteButton(k, false)) && bAll;
        bAll = add(data, 1635 + 2 * k, paletteButton(k, true)) && bAll;
    }
    struct Placed
    {
        std::int32_t nId;
        int x, y, w, h;
        const char* pszLabel;
        ArtButtonLook eLook;
    };
    const Placed buttons[] = {
        {1691, 30, 130, 70, 30, "小筆頭", ArtButtonLook::Normal},  {1692, 30, 130, 70, 30, "小筆頭", ArtButtonLook::Checked},
        {1689, 105, 130, 70, 30, "中筆頭", ArtButtonLook::Normal}, {1690, 105, 130, 70, 30, "中筆頭", ArtButtonLook::Checked},
        {1687, 180, 130, 70, 30, "大筆頭", ArtButtonLook::Normal}, {1688, 180, 130, 70, 30, "大筆頭", ArtButtonLook::Checked},
        {1685, 30, 166, 70, 30, "彩色筆", ArtButtonLook::Normal},  {1686, 30, 166, 70, 30, "彩色筆", ArtButtonLook::Checked},
        {1693, 105, 166, 70, 30, "擦子膠", ArtButtonLook::Normal}, {1694, 105, 166, 70, 30, "擦子膠", ArtButtonLook::Checked},
        {1683, 180, 166, 90, 30, "填滿顏色", ArtButtonLook::Normal}, {1684, 180, 166, 90, 30, "填滿顏色", ArtButtonLook::Checked},
        {1632, 422, 475, 90, 34, "清除畫布", ArtButtonLook::Normal}, {1633, 422, 475, 90, 34, "清除畫布", ArtButtonLook::Pressed},
        {1751, 518, 475, 80, 34, "還原", ArtButtonLook::Normal},     {1752, 518, 475, 80, 34, "還原", ArtButtonLook::Pressed},
        {1753, 518, 475, 80, 34, "還原", ArtButtonLook::Disabled},   {1746, 604, 475, 80, 34, "儲存", ArtButtonLook::Normal},
        {1747, 604, 475, 80, 34, "儲存", ArtButtonLook::Checked},    {1749, 690, 520, 80, 40, "確定", ArtButtonLook::Normal},
        {1750, 690, 520, 80, 40, "確定", ArtButtonLook::Pressed},
    };
    for (const Placed& b : buttons) {
        bAll = add(data, b.nId, placed(b.x, b.y, b.w, b.h, b.pszLabel, b.eLook)) && bAll;
    }
    return bAll;
}

// The options dialog (its pictures are the dialog's size, placed at the
// panel origin): background, drag bar, labels, on/off pairs, buttons and
// slider thumbs.
constexpr int kOptionsWidth = 300;
constexpr int kOptionsHeight = 380;

Picture optionsPlaced(int x, int y, int w, int h, const std::string& sLabel, ArtButtonLook eLook)
{
    return artPlacedButton(kOptionsWidth, kOptionsHeight, x, y, w, h, sLabel, eLook);
}

// A label: the setting's state as a word in a small box.
Picture optionsLabel(int x, int y, const std::string& sText, std::uint16_t nColour)
{
    ArtCanvas canvas(kOptionsWidth, kOptionsHeight);
    canvas.fillRect(x, y, 60, 20, nColour);
    canvas.frameRect(x, y, 60, 20, kArtInk);
    canvas.drawTextCentred(x, y, 60, 20, sText, kArtInk, 14);
    return canvas.toPicture();
}

bool addOptions(SampleDataSet& data)
{
    bool bAll = true;
    ArtCanvas body(kOptionsWidth, kOptionsHeight);
    drawArtPanel(body, 0, 0, kOptionsWidth, kOptionsHeight, "");
    const char* const kNames[] = {"遊戲速度", "滑鼠靈敏度", "音樂音量", "語音", "音效", "音樂開關"};
    for (int i = 0; i < 6; ++i) {
        body.drawText(14, 40 + 50 * i, kNames[i], kArtInk, 14, 600);
    }
    const char* const kRight[] = {"日夜景切換", "天氣變化", "建築物的影子", "事件", "心情泡泡"};
    for (int i = 0; i < 5; ++i) {
        body.drawText(154, 40 + 50 * i, kRight[i], kArtInk, 14, 600);
    }
    for (int i = 0; i < 3; ++i) {
        body.fillRect(14, 78 + 50 * i, 72, 4, artRgb(90, 90, 90));
    }
    bAll = add(data, 1493, body.toPicture()) && bAll;
    ArtCanvas bar(kOptionsWidth, kOptionsHeight);
    drawArtTitleBar(bar, 4, 4, kOptionsWidth - 8, 24, "遊戲設定");
    bAll = add(data, 1494, bar.toPicture()) && bAll;
    // Speed, mouse and volume labels beside their sliders.
    bAll = add(data, 1428, optionsLabel(90, 58, "慢", artRgb(200, 220, 255))) && bAll;
    bAll = add(data, 1429, optionsLabel(90, 58, "快", artRgb(255, 220, 180))) && bAll;
    bAll = add(data, 1430, optionsLabel(90, 108, "慢", artRgb(200, 220, 255))) && bAll;
    bAll = add(data, 1431, optionsLabel(90, 108, "快", artRgb(255, 220, 180))) && bAll;
    bAll = add(data, 1433, optionsLabel(90, 158, "正常", artRgb(200, 240, 200))) && bAll;
    bAll = add(data, 1432, optionsLabel(90, 158, "大聲", artRgb(255, 200, 200))) && bAll;
    // The on/off labels and their button pairs: left column voice, effects,
    // music; right column day and night, weather, shadows, events, bubbles.
    struct Toggle
    {
        std::int32_t nLabelOn, nOnNormal, nOffNormal;
        int x, y;
    };
    const Toggle toggles[] = {
        {1434, 1471, 1455, 14, 208},  {1436, 1473, 1457, 14, 258},  {1438, 1475, 1459, 154, 58},
        {1440, 1477, 1461, 154, 108}, {1442, 1479, 1463, 154, 158}, {1444, 1481, 1465, 154, 208},
        {1446, 1483, 1467, 154, 258}, {1448, 1485, 1469, 14, 308},
    };
    for (const Toggle& t : toggles) {
        bAll = add(data, t.nLabelOn, optionsLabel(t.x + 80, t.y, "開", artRgb(200, 240, 200))) && bAll;
        bAll = add(data, t.nLabelOn + 1, optionsLabel(t.x + 80, t.y, "關", artRgb(220, 220, 220))) && bAll;
        bAll = add(data, t.nOnNormal, optionsPlaced(t.x, t.y, 36, 20, "開", ArtButtonLook::Normal)) && bAll;
        bAll = add(data, t.nOnNormal + 1, optionsPlaced(t.x, t.y, 36, 20, "開", ArtButtonLook::Checked)) && bAll;
        bAll = add(data, t.nOffNormal, optionsPlaced(t.x + 40, t.y, 36, 20, "關", ArtButtonLook::Normal)) && bAll;
        bAll = add(data, t.nOffNormal + 1, optionsPlaced(t.x + 40, t.y, 36, 20, "關", ArtButtonLook::Checked)) && bAll;
    }
    // Slider thumbs at the left end of their 60-pixel tracks.
    for (int i = 0; i < 3; ++i) {
        bAll = add(data, 1450 + i, optionsPlaced(12, 72 + 50 * i, 12, 16, "", ArtButtonLook::Normal)) && bAll;
    }
    bAll = add(data, 1453, optionsPlaced(210, 340, 76, 30, "離開", ArtButtonLook::Normal)) && bAll;
    bAll = add(data, 1454, optionsPlaced(210, 340, 76, 30, "離開", ArtButtonLook::Pressed)) && bAll;
    bAll = add(data, 1489, optionsPlaced(130, 340, 76, 30, "確定", ArtButtonLook::Normal)) && bAll;
    bAll = add(data, 1490, optionsPlaced(130, 340, 76, 30, "確定", ArtButtonLook::Pressed)) && bAll;
    bAll = add(data, 1491, optionsPlaced(166, 306, 120, 28, "上網補貨", ArtButtonLook::Normal)) && bAll;
    bAll = add(data, 1492, optionsPlaced(166, 306, 120, 28, "上網補貨", ArtButtonLook::Pressed)) && bAll;
    return bAll;
}

} // namespace

bool buildFrontEndFamily(SampleDataSet& data)
{
    bool bAll = add(data, 219, frontEndBackground());
    for (int k = 0; k < 10; ++k) {
        bAll = add(data, 241 + k, backgroundFrame(k)) && bAll;
    }
    bAll = addTitleSpots(data) && bAll;
    bAll = addCitySpots(data) && bAll;
    bAll = addChainSpots(data) && bAll;
    bAll = addLoadGameSpots(data) && bAll;
    bAll = addLockedScene(data) && bAll;
    bAll = addCityListDialog(data) && bAll;
    bAll = addCredits(data) && bAll;
    bAll = addLogoSamples(data) && bAll;
    bAll = addLogoEditor(data) && bAll;
    bAll = addOptions(data) && bAll;
    return bAll;
}
