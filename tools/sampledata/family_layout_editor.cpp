// Pictures of the store layout editor's panels. Every control sits at its
// panel's origin and its picture carries its place, so each button picture
// is as large as its panel with only the button drawn. The tool panel and
// the fixture palette share the tool panel's origin; the save and load
// panels have their own.
#include <string>

#include "sample_art.h"
#include "sample_data_set.h"

namespace {

constexpr int kToolWidth = 210;
constexpr int kToolHeight = 252;
// The preview well: fixtures are drawn with their anchor at (114, 118).
constexpr int kWellX = 44;
constexpr int kWellY = 40;
constexpr int kWellW = 154;
constexpr int kWellH = 112;
// The palette's list sits at (204, 24), 485 x 142; its scroll column right of it.
constexpr int kListRight = 204 + 485;
constexpr int kSaveWidth = 300;
constexpr int kSaveHeight = 130;
constexpr int kLoadWidth = 320;
constexpr int kLoadHeight = 200;

struct PlacedButton
{
    std::int32_t nNormal;
    std::int32_t nPressed;
    int x, y, w, h;
    const char* pszLabel;
};

bool addButtons(SampleDataSet& data, int nPanelWidth, int nPanelHeight, std::initializer_list<PlacedButton> buttons)
{
    bool bAll = true;
    for (const PlacedButton& b : buttons) {
        bAll = addArtPicture(data, 0, b.nNormal,
                             artPlacedButton(nPanelWidth, nPanelHeight, b.x, b.y, b.w, b.h, b.pszLabel,
                                             ArtButtonLook::Normal)) &&
               bAll;
        if (b.nPressed >= 0)
            bAll = addArtPicture(data, 0, b.nPressed,
                                 artPlacedButton(nPanelWidth, nPanelHeight, b.x, b.y, b.w, b.h, b.pszLabel,
                                                 ArtButtonLook::Pressed)) &&
                   bAll;
    }
    return bAll;
}

Picture titleStrip(int nWidth, int nHeight, const std::string& sTitle)
{
    ArtCanvas strip(nWidth, nHeight);
    drawArtTitleBar(strip, 4, 4, nWidth - 8, 22, sTitle);
    return strip.toPicture();
}

// A small picture at its place on a clear panel-sized picture.
Picture placed(int nPanelWidth, int nPanelHeight, int x, int y, const ArtCanvas& piece)
{
    ArtCanvas canvas(nPanelWidth, nPanelHeight);
    canvas.paste(piece, x, y);
    return canvas.toPicture();
}

ArtCanvas arrowTile(int nDirection)
{
    ArtCanvas tile(34, 26);
    drawArtDirectionArrow(tile, 0, 0, 34, 26, nDirection);
    return tile;
}

// A scroll arrow of 16 x 16: a triangle up or down.
ArtCanvas scrollArrow(bool bDown, bool bPressed)
{
    ArtCanvas c(16, 16, kArtButtonFace);
    c.bevel(0, 0, 16, 16, !bPressed, kArtButtonFace);
    const int o = bPressed ? 1 : 0;
    // A solid triangle, row by row: its point down for forward, up for back.
    for (int i = 0; i < 5; ++i) {
        const int y = bDown ? 5 + i : 10 - i;
        c.line(3 + i + o, y + o, 12 - i + o, y + o, artRgb(40, 40, 50));
    }
    return c;
}

ArtCanvas scrollThumb(bool bPressed)
{
    ArtCanvas c(16, 24, bPressed ? artRgb(190, 182, 150) : kArtButtonFace);
    c.bevel(0, 0, 16, 24, !bPressed, bPressed ? artRgb(190, 182, 150) : kArtButtonFace);
    for (int y : {9, 12, 15})
        c.line(4, y, 11, y, artRgb(120, 110, 90));
    return c;
}

ArtCanvas expander(int nKind)
{
    ArtCanvas c(16, 16);
    c.frameRect(2, 2, 12, 12, artRgb(90, 90, 110));
    c.fillRect(3, 3, 10, 10, artRgb(255, 255, 255));
    c.line(5, 8, 10, 8, artRgb(30, 30, 40));
    if (nKind == 0)
        c.line(8, 5, 8, 10, artRgb(30, 30, 40));
    return c;
}

bool buildToolPanel(SampleDataSet& data)
{
    bool bAll = true;
    ArtCanvas panel(kToolWidth, kToolHeight);
    drawArtPanel(panel, 0, 0, kToolWidth, kToolHeight, "");
    panel.bevel(kWellX, kWellY, kWellW, kWellH, false, artRgb(205, 215, 225));
    panel.drawText(8, kWellY + kWellH - 18, "工具", artRgb(60, 60, 80), 12);
    bAll = addArtPicture(data, 0, 1859, panel.toPicture()) && bAll;
    bAll = addArtPicture(data, 0, 1897, titleStrip(kToolWidth, 30, "店面佈置")) && bAll;
    // The caption plate over the preview well.
    ArtCanvas plate(44, 18);
    plate.fillRoundRect(0, 0, 44, 18, 3, artRgb(52, 84, 150));
    plate.drawTextCentred(0, 0, 44, 18, "預覽", artRgb(255, 255, 255), 12, 700);
    bAll = addArtPicture(data, 0, 1896, placed(kToolWidth, kToolHeight, kWellX + 4, kWellY + 4, plate)) && bAll;
    // The well's lit frame, shown around a preview.
    ArtCanvas lit(kWellW, kWellH);
    lit.frameRect(0, 0, kWellW, kWellH, artRgb(250, 210, 60), 2);
    bAll = addArtPicture(data, 0, 1858, placed(kToolWidth, kToolHeight, kWellX, kWellY, lit)) && bAll;
    // Facing arrows by facing index 0-3 (facings 1-4: +x, +y, -x, -y), and the plain one.
    const std::int32_t arrowIds[4] = {1862, 1861, 1864, 1863};
    for (int i = 0; i < 4; ++i)
        bAll = addArtPicture(data, 0, arrowIds[i], placed(kToolWidth, kToolHeight, 6, 34, arrowTile(i))) && bAll;
    bAll = addArtPicture(data, 0, 1898, placed(kToolWidth, kToolHeight, 6, 34, arrowTile(-1))) && bAll;
    bAll = addButtons(data, kToolWidth, kToolHeight,
                      {
                          {1886, 1887, 8, 158, 62, 26, "確定"},
                          {1873, 1874, 74, 158, 62, 26, "取消"},
                          {1871, 1872, 140, 158, 62, 26, "清除"},
                          {1875, 1876, 8, 188, 62, 26, "載入"},
                          {1879, 1880, 74, 188, 62, 26, "儲存"},
                          {1869, 1870, 140, 188, 62, 26, "旋轉"},
                          {1867, 1868, 8, 220, 194, 24, "捲軸外張"},
                      }) &&
           bAll;
    // The wall tools' previews, shown at (0, -6): a wall section in the well.
    const std::pair<std::int32_t, int> walls[3] = {{2070, 0}, {2071, 1}, {2069, 2}};
    const char* names[3] = {"實心牆", "密閉窗", "門框"};
    for (int i = 0; i < 3; ++i) {
        ArtCanvas canvas(kToolWidth, kToolHeight);
        drawArtWallPiece(canvas, kWellX + 40, kWellY + 16, 76, 92, walls[i].second);
        canvas.drawTextCentred(kWellX, kWellY + kWellH - 10, kWellW, 16, names[i], artRgb(40, 40, 60), 12, 700);
        bAll = addArtPicture(data, 0, walls[i].first, canvas.toPicture()) && bAll;
    }
    return bAll;
}

bool buildPalette(SampleDataSet& data)
{
    bool bAll = true;
    constexpr int w = kListRight + 24;
    constexpr int h = kToolHeight;
    bAll = addButtons(data, w, h, {{1865, 1866, kListRight - 100, 170, 100, 24, "捲軸內縮"}}) && bAll;
    bAll = addArtPicture(data, 0, 1892, placed(w, h, kListRight + 2, 24, scrollArrow(false, false))) && bAll;
    bAll = addArtPicture(data, 0, 1890, placed(w, h, kListRight + 2, 150, scrollArrow(true, false))) && bAll;
    // The thumb's picture carries the top of its track; the list moves it down from there.
    bAll = addArtPicture(data, 0, 1888, placed(w, h, kListRight + 2, 42, scrollThumb(false))) && bAll;
    bAll = addArtPicture(data, 0, 1889, placed(w, h, kListRight + 2, 42, scrollThumb(true))) && bAll;
    bAll = addArtPicture(data, 0, 1884, expander(0).toPicture()) && bAll;
    bAll = addArtPicture(data, 0, 1885, expander(1).toPicture()) && bAll;
    bAll = addArtPicture(data, 0, 1894, artSelectionBar(485, 20)) && bAll;
    // The delete panel's one button, under the tool panel.
    bAll = addButtons(data, kToolWidth, kToolHeight + 40, {{1878, 1877, 8, kToolHeight + 6, 194, 28, "刪除貨架"}}) && bAll;
    return bAll;
}

bool buildSaveAndLoadPanels(SampleDataSet& data)
{
    bool bAll = true;
    bAll = addArtPicture(data, 0, 205, artPanel(kSaveWidth, kSaveHeight, "")) && bAll;
    bAll = addArtPicture(data, 0, 200, titleStrip(kSaveWidth, 30, "儲存裝潢配置")) && bAll;
    bAll = addButtons(data, kSaveWidth, kSaveHeight,
                      {{203, 204, 50, 84, 80, 30, "是"}, {201, 202, 170, 84, 80, 30, "否"}}) &&
           bAll;
    ArtCanvas load(kLoadWidth, kLoadHeight);
    drawArtPanel(load, 0, 0, kLoadWidth, kLoadHeight, "");
    load.fillRect(22, 33, 259, 122, artRgb(60, 80, 120));
    bAll = addArtPicture(data, 0, 206, load.toPicture()) && bAll;
    bAll = addArtPicture(data, 0, 207, titleStrip(kLoadWidth, 30, "載入裝潢配置")) && bAll;
    bAll = addButtons(data, kLoadWidth, kLoadHeight,
                      {{208, 209, 60, 162, 90, 28, "載入"}, {210, 211, 170, 162, 90, 28, "關閉"}}) &&
           bAll;
    bAll = addArtPicture(data, 0, 212, placed(kLoadWidth, kLoadHeight, 284, 52, scrollThumb(false))) && bAll;
    bAll = addArtPicture(data, 0, 213, placed(kLoadWidth, kLoadHeight, 284, 52, scrollThumb(true))) && bAll;
    bAll = addArtPicture(data, 0, 214, placed(kLoadWidth, kLoadHeight, 284, 138, scrollArrow(true, false))) && bAll;
    bAll = addArtPicture(data, 0, 215, placed(kLoadWidth, kLoadHeight, 284, 138, scrollArrow(true, true))) && bAll;
    bAll = addArtPicture(data, 0, 216, placed(kLoadWidth, kLoadHeight, 284, 34, scrollArrow(false, false))) && bAll;
    bAll = addArtPicture(data, 0, 217, placed(kLoadWidth, kLoadHeight, 284, 34, scrollArrow(false, true))) && bAll;
    // The bar behind the selected design.
    bAll = addArtPicture(data, 0, 218, artSelectionBar(257, 20)) && bAll;
    return bAll;
}

} // namespace

bool buildLayoutEditorFamily(SampleDataSet& data)
{
    bool bAll = buildToolPanel(data);
    bAll = buildPalette(data) && bAll;
    return buildSaveAndLoadPanels(data) && bAll;
}
