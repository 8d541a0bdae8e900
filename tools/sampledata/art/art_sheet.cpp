// One sheet with a few of every kind the kit draws, for the docs.
#include <algorithm>
#include <string>

#include "art_sheet.h"

namespace {

// Colour of the full-size sheet and of the trimmed copy returned, so the cut edge matches the
// rest.
constexpr std::uint16_t kPaper = artRgb(250, 248, 240);

// Places pictures left to right, a row at a time, each row under a caption.
class SheetLayout
{
public:
    // The layout keeps only a reference to the sheet, so the sheet must outlive it;
    // artContactSheet keeps both as locals in the same scope.
    explicit SheetLayout(ArtCanvas& sheet) : m_sheet(sheet) {}

    void row(const std::string& sCaption)
    {
        // A row starts 8 pixels below the lowest piece so far, and its pictures begin 18 pixels
        // below the caption's top. m_nRowBottom is reset to that line so that it rises only with
        // this row's pieces.
        m_nY = m_nRowBottom + 8;
        m_sheet.drawText(8, m_nY, sCaption, artRgb(90, 60, 30), 14, 700);
        m_nY += 18;
        m_nX = 8;
        m_nRowBottom = m_nY;
    }

    void put(const ArtCanvas& piece)
    {
        if (m_nX + piece.width() > m_sheet.width() - 8) {
            m_nX = 8;
            m_nY = m_nRowBottom + 4;
        }
        m_sheet.paste(piece, m_nX, m_nY);
        m_nX += piece.width() + 6;
        // The bottom tracks the tallest piece on the line, so mixed heights never overlap the next
        // line or caption.
        m_nRowBottom = std::max(m_nRowBottom, m_nY + piece.height());
    }

    int bottom() const { return m_nRowBottom; }

private:
    ArtCanvas& m_sheet;
    // Before the first row() call, pieces would go at (8, 0). The first caption lands at y 8,
    // because row() starts from a bottom of 0.
    int m_nX = 8;
    int m_nY = 0;
    int m_nRowBottom = 0;
};

// Makes a w by h canvas, lets the callback draw at its origin, and returns it. draw runs before
// piece returns, so lambdas capturing loop variables by reference see the current value.
template <class Draw>
ArtCanvas piece(int w, int h, Draw draw)
{
    ArtCanvas canvas(w, h);
    draw(canvas);
    return canvas;
}

} // namespace

ArtCanvas artContactSheet()
{
    // The 1500-pixel height is a fixed allowance; the end of the function cuts the sheet down to
    // the rows actually used.
    ArtCanvas sheet(800, 1500, kPaper);
    SheetLayout layout(sheet);

    layout.row("Buttons: normal, lit, pressed, disabled, checked");
    const ArtButtonLook looks[] = {ArtButtonLook::Normal, ArtButtonLook::Lit, ArtButtonLook::Pressed,
                                   ArtButtonLook::Disabled, ArtButtonLook::Checked};
    for (ArtButtonLook eLook : looks) {
        // Every look gets the same size and label, so only the look differs between pictures; the
        // wider and shorter buttons after the loop show other sizes.
        layout.put(piece(90, 34, [&](ArtCanvas& c) { drawArtButton(c, 0, 0, 90, 34, "確定", eLook); }));
    }
    layout.put(piece(130, 34, [](ArtCanvas& c) { drawArtButton(c, 0, 0, 130, 34, "開始新遊戲", ArtButtonLook::Normal); }));
    layout.put(piece(90, 24, [](ArtCanvas& c) { drawArtButton(c, 0, 0, 90, 24, "取消", ArtButtonLook::Normal); }));

    layout.row("Panels and a screen background");
    layout.put(piece(240, 130, [](ArtCanvas& c) {
        drawArtPanel(c, 0, 0, 240, 130, "訊息");
        drawArtButton(c, 30, 88, 80, 30, "是", ArtButtonLook::Normal);
        drawArtButton(c, 130, 88, 80, 30, "否", ArtButtonLook::Normal);
    }));
    layout.put(piece(200, 130, [](ArtCanvas& c) { drawArtPanel(c, 0, 0, 200, 130, "", artRgb(200, 220, 240)); }));
    layout.put(ArtCanvas(artScreenBackground(300, 130, "採購", artRgb(90, 130, 170))));

    layout.row("Icons: goods, staff ranks, weather, media, tools, logos");
    const char* const goods[] = {"飲料", "零食", "泡麵", "麵包", "牛奶", "雜誌", "飯糰", "罐頭", "糖果", "日用品"};
    for (int i = 0; i < 10; ++i) {
        // i serves both as the icon variant and as the index of its caption, so each array's
        // length must match its loop bound (10, 5, 5, 10 and 16).
        layout.put(piece(48, 48, [&](ArtCanvas& c) { drawArtIcon(c, 0, 0, 48, 48, ArtIconKind::Goods, i, goods[i]); }));
    }
    const char* const ranks[] = {"店員", "資深", "副店長", "店長", "區經理"};
    for (int i = 0; i < 5; ++i) {
        layout.put(
            piece(48, 48, [&](ArtCanvas& c) { drawArtIcon(c, 0, 0, 48, 48, ArtIconKind::StaffRank, i, ranks[i]); }));
    }
    const char* const weather[] = {"晴", "多雲", "雨", "雷雨", "雪"};
    for (int i = 0; i < 5; ++i) {
        layout.put(
            piece(48, 48, [&](ArtCanvas& c) { drawArtIcon(c, 0, 0, 48, 48, ArtIconKind::Weather, i, weather[i]); }));
    }
    const char* const media[] = {"優惠卷", "電子郵件", "傳單", "熱氣球", "電台", "報紙", "車廂", "電視", "公益", "店長"};
    for (int i = 0; i < 10; ++i) {
        layout.put(piece(48, 48, [&](ArtCanvas& c) { drawArtIcon(c, 0, 0, 48, 48, ArtIconKind::Media, i, media[i]); }));
    }
    const char* const tools[] = {"選取", "建造", "商店", "人事", "商品", "財務", "報表", "廣告",
                                 "日程", "離開", "陳列", "選項", "關店", "標題", "存檔", "讀檔"};
    for (int i = 0; i < 16; ++i) {
        layout.put(piece(48, 48, [&](ArtCanvas& c) { drawArtIcon(c, 0, 0, 48, 48, ArtIconKind::Tool, i, tools[i]); }));
    }
    for (int i = 0; i < 6; ++i) {
        // Logos get an empty caption, drawn at 50 by 50 rather than 48.
        layout.put(piece(50, 50, [&](ArtCanvas& c) { drawArtIcon(c, 0, 0, 50, 50, ArtIconKind::Logo, i, ""); }));
    }

    layout.row("Isometric blocks: shelf, counter, fixture, building, plain");
    const ArtBlock blocks[] = {
        {ArtBlockKind::Shelf, 2, 1, 30, artRgb(190, 160, 120), 32, "貨架"},
        {ArtBlockKind::Counter, 2, 1, 18, artRgb(120, 150, 190), 32, "櫃台"},
        {ArtBlockKind::Fixture, 1, 1, 40, artRgb(220, 225, 235), 32, ""},
        {ArtBlockKind::Building, 2, 2, 70, artRgb(200, 170, 150), 32, ""},
        {ArtBlockKind::Building, 3, 2, 40, artRgb(230, 90, 70), 32, "商店"},
        {ArtBlockKind::Plain, 1, 2, 12, artRgb(150, 200, 120), 32, ""},
    };
    for (const ArtBlock& block : blocks) {
        // Each block's canvas is sized by artIsoBlockWidth and artIsoBlockHeight for that block,
        // so tall buildings and flat plain blocks each fit their picture.
        layout.put(piece(artIsoBlockWidth(block), artIsoBlockHeight(block),
                         [&](ArtCanvas& c) { drawArtIsoBlock(c, 0, 0, block); }));
    }

    layout.row("Ground tiles and cars");
    const ArtGround grounds[] = {ArtGround::Grass,       ArtGround::RoadAlongX, ArtGround::RoadAlongY,
                                 ArtGround::Crossing,    ArtGround::Pavement,   ArtGround::Residential,
                                 ArtGround::Commercial,  ArtGround::Industrial, ArtGround::Water};
    for (ArtGround eGround : grounds) {
        // The canvas is 64 by 33, while the tile is drawn 64 by 32.
        layout.put(piece(64, 33, [&](ArtCanvas& c) { drawArtGroundTile(c, 0, 0, 64, 32, eGround); }));
    }
    for (int nDirection = 0; nDirection < 4; ++nDirection) {
        layout.put(ArtCanvas(artCar(nDirection, artRgb(220, 60, 50), 40, 30)));
    }

    layout.row("Figures: eight directions, four walking frames, clothes by kind (artClothesColour 0-5)");
    for (int nDirection = 0; nDirection < 8; ++nDirection) {
        layout.put(piece(24, 48, [&](ArtCanvas& c) {
            // Each figure is outlined after drawing, with the same dark colour used throughout the
            // figure rows.
            drawArtFigure(c, 0, 0, 24, 48, nDirection, 0, artRgb(50, 110, 200));
            c.outlineShapes(artRgb(30, 30, 40));
        }));
    }
    for (int nFrame = 0; nFrame < 4; ++nFrame) {
        layout.put(piece(24, 48, [&](ArtCanvas& c) {
            drawArtFigure(c, 0, 0, 24, 48, 6, nFrame, artRgb(220, 70, 60));
            c.outlineShapes(artRgb(30, 30, 40));
        }));
    }
    for (int nKind = 0; nKind < 6; ++nKind) {
        // The clothes colour is computed once per kind outside the lambda, which captures it by
        // reference.
        const std::uint16_t nClothes = artClothesColour(nKind);
        layout.put(piece(24, 48, [&](ArtCanvas& c) {
            drawArtFigure(c, 0, 0, 24, 48, 1, 1, nClothes);
            c.outlineShapes(artRgb(30, 30, 40));
        }));
    }

    layout.row("A store doll's 24 frames: walking, reaching and standing by facing");
    // Every frame artDollFrames returns is pasted in order, so the wraps follow however many it
    // gives.
    for (const Picture& frame : artDollFrames(artRgb(60, 160, 90))) {
        layout.put(ArtCanvas(frame));
    }

    layout.row("Faces by index, women, men, speaking mouths and moods");
    for (int i = 0; i < 6; ++i) {
        layout.put(piece(56, 68, [&](ArtCanvas& c) { drawArtFace(c, 0, 0, 56, 68, i, ArtMouth::Closed); }));
    }
    for (int i = 0; i < 3; ++i) {
        layout.put(piece(56, 68, [&](ArtCanvas& c) {
            drawArtFace(c, 0, 0, 56, 68, i, ArtMouth::Closed, ArtFaceStyle::Woman);
        }));
    }
    for (int i = 0; i < 3; ++i) {
        layout.put(piece(56, 68, [&](ArtCanvas& c) {
            drawArtFace(c, 0, 0, 56, 68, i + 2, ArtMouth::Closed, ArtFaceStyle::Man);
        }));
    }
    for (ArtMouth eMouth : {ArtMouth::HalfOpen, ArtMouth::Open, ArtMouth::Smile, ArtMouth::Frown}) {
        // Face 11 shows each mouth, so the faces in this row differ only by mouth.
        layout.put(piece(56, 68, [&](ArtCanvas& c) { drawArtFace(c, 0, 0, 56, 68, 11, eMouth); }));
    }

    layout.row("Digits and cursors");
    for (char cDigit : std::string("0123456789")) {
        layout.put(ArtCanvas(artDigit(cDigit, 14, 20, artRgb(90, 230, 110))));
    }
    for (char cDigit : std::string("0123456789")) {
        // The same ten digits appear twice: first drawn from the font at 14 by 20, then from the
        // fixed pixel faces.
        layout.put(ArtCanvas(artPixelDigit(cDigit, artRgb(120, 235, 120))));
    }
    for (int nShape = 0; nShape < kArtCursorCount; ++nShape) {
        layout.put(ArtCanvas(artCursor(nShape)));
    }

    layout.row("Event scenes: two of them (a clean store, a rival's new store)");
    for (ArtEventScene eScene : {ArtEventScene::CleanStore, ArtEventScene::RivalOpensStore}) {
        layout.put(piece(kArtEventSceneWidth, kArtEventSceneHeight,
                         [&](ArtCanvas& c) { drawArtEventScene(c, 0, 0, eScene); }));
    }

    // The used height is the lowest piece plus a 10-pixel margin. The whole sheet is pasted at the
    // origin of the shorter canvas.
    ArtCanvas trimmed(sheet.width(), layout.bottom() + 10, kPaper);
    trimmed.paste(sheet, 0, 0);
    return trimmed;
}
