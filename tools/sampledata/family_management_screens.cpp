// Pictures of the management screens (group 0): the purchase screen 58-100,
// the staffing screen 262 and 745-753, the advertising dialog 1365-1400,
// the finance report 1401-1427 and the repay-debt dialog 2399-2405. A
// control placed at a panel's origin gets a picture as large as the reach
// of its place, clear but for the control itself (management_layout.h).
#include <string>

#include "management_layout.h"
#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_names.h"

namespace {

using management_layout::Box;
namespace ml = management_layout;

constexpr std::uint16_t kInk = artRgb(30, 30, 40);
constexpr std::uint16_t kWhiteInk = artRgb(255, 255, 255);
constexpr std::uint16_t kListBack = artRgb(181, 223, 239);
constexpr std::uint16_t kPlateFill = artRgb(246, 240, 214);
constexpr std::uint16_t kFieldFill = artRgb(255, 255, 250);
constexpr std::uint16_t kPadFill = artRgb(214, 226, 240);
constexpr std::uint16_t kBoxRim = artRgb(60, 60, 70);
// These two greyed colours paint the tick boxes drawn into the advertising background, picture
// 1390. The live toggle pictures use kFieldFill and kBoxRim instead.
constexpr std::uint16_t kLockedBoxFill = artRgb(208, 204, 194);
constexpr std::uint16_t kLockedBoxRim = artRgb(160, 156, 146);

// Draws at b exactly as given, with no panel origin subtracted. Callers therefore pass boxes in
// the canvas's own coordinates, which are screen coordinates whenever the canvas starts at the
// screen's (0, 0). The bevel reuses the fill colour, so only the sunken edge stands out.
void valueBox(ArtCanvas& canvas, const Box& b)
{
    canvas.fillRect(b.x, b.y, b.w, b.h, kFieldFill);
    canvas.bevel(b.x, b.y, b.w, b.h, false, kFieldFill, 1);
}

// A clear canvas whose (0, 0) is the screen point (ox, oy), reaching past box b.
ArtCanvas reaching(int ox, int oy, const Box& b)
{
    // The size runs from the panel origin to two pixels past b's far corner. For example, ox 167,
    // oy 49 and b {200, 100, 30, 20} give a 65 x 73 canvas. The extra two pixels hold arrowPair's
    // pressed look, which is shifted by 2.
    return ArtCanvas(b.x - ox + b.w + 2, b.y - oy + b.h + 2);
}

// Each helper draws one control at its box minus the panel origin (ox, oy) and adds the finished
// picture to group 0. Failures are collected in m_bAll, and ok() reports them at the end.
class Builder
{
public:
    explicit Builder(SampleDataSet& data) : m_data(data) {}

    // addArtPicture sits to the left of &&, so it still runs after an earlier failure. Only the
    // combined flag remembers that failure.
    void add(std::int32_t nId, const Picture& picture) { m_bAll = addArtPicture(m_data, 0, nId, picture) && m_bAll; }

    // A normal and a pressed picture of a button at box b of a panel at (ox, oy).
    void buttonPair(std::int32_t nNormal, std::int32_t nPressed, int ox, int oy, const Box& b, const std::string& sLabel)
    {
        // These are the same sizes that reaching(ox, oy, b) would give. Both looks share one
        // canvas size so the normal and pressed pictures line up.
        const int w = b.x - ox + b.w + 2;
        const int h = b.y - oy + b.h + 2;
        add(nNormal, artPlacedButton(w, h, b.x - ox, b.y - oy, b.w, b.h, sLabel, ArtButtonLook::Normal));
        add(nPressed, artPlacedButton(w, h, b.x - ox, b.y - oy, b.w, b.h, sLabel, ArtButtonLook::Pressed));
    }

    // A name plate: a light box with the name at its left.
    void plate(std::int32_t nId, int ox, int oy, const Box& b, const std::string& sName)
    {
        ArtCanvas canvas = reaching(ox, oy, b);
        canvas.fillRoundRect(b.x - ox, b.y - oy, b.w, b.h, 3, kPlateFill);
        canvas.frameRect(b.x - ox, b.y - oy, b.w, b.h, artRgb(200, 190, 150));
        // Centres 12-point text vertically. A 22-high plate puts the text 5 pixels below its top.
        canvas.drawText(b.x - ox + 4, b.y - oy + (b.h - 12) / 2, sName, kInk, 12);
        add(nId, canvas.toPicture());
    }

    // Where the keys of a value go: a pad that says to type there.
    void field(std::int32_t nId, int ox, int oy, const Box& b)
    {
        ArtCanvas canvas = reaching(ox, oy, b);
        canvas.fillRoundRect(b.x - ox, b.y - oy, b.w, b.h, 3, kPadFill);
        canvas.frameRect(b.x - ox, b.y - oy, b.w, b.h, artRgb(90, 110, 140));
        canvas.drawTextCentred(b.x - ox, b.y - oy, b.w, b.h, "在此打數字", kInk, 12);
        add(nId, canvas.toPicture());
    }

    // A name plate with the sunken box where its value shows.
    void valuePlate(std::int32_t nId, const Box& b, const std::string& sName, const Box& value)
    {
        // The origin is fixed at (0, 0), so b and value are both screen boxes. The canvas is sized
        // from b alone, and value is drawn into it in the same coordinates.
        ArtCanvas canvas = reaching(0, 0, b);
        canvas.fillRoundRect(b.x, b.y, b.w, b.h, 3, kPlateFill);
        canvas.frameRect(b.x, b.y, b.w, b.h, artRgb(200, 190, 150));
        canvas.drawText(b.x + 4, b.y + (b.h - 12) / 2, sName, kInk, 12);
        valueBox(canvas, value);
        add(nId, canvas.toPicture());
    }

    // A slider thumb: a raised knob with a grip line.
    void thumb(std::int32_t nId, int ox, int oy, const Box& b)
    {
        ArtCanvas canvas = reaching(ox, oy, b);
        canvas.fillRoundRect(b.x - ox, b.y - oy, b.w, b.h, 2, artRgb(70, 110, 190));
        canvas.bevel(b.x - ox, b.y - oy, b.w, b.h, true, artRgb(70, 110, 190), 1);
        // A one-pixel white grip line at the knob's horizontal middle, stopping 4 pixels short of
        // its top and bottom.
        canvas.fillRect(b.x - ox + b.w / 2, b.y - oy + 4, 1, b.h - 8, kWhiteInk);
        add(nId, canvas.toPicture());
    }

    // An arrow button pair pointing up (0), down (1), left (2) or right (3).
    void arrowPair(std::int32_t nNormal, std::int32_t nPressed, int ox, int oy, const Box& b, int nDirection)
    {
        // nLook 0 is the normal picture and 1 the pressed one. The pressed button and its triangle
        // are shifted 2 pixels right and down, inside the margin that reaching leaves.
        for (int nLook = 0; nLook < 2; ++nLook) {
            ArtCanvas canvas = reaching(ox, oy, b);
            const int x = b.x - ox + 2 * nLook;
            const int y = b.y - oy + 2 * nLook;
            drawArtButton(canvas, x, y, b.w, b.h, "", nLook == 0 ? ArtButtonLook::Normal : ArtButtonLook::Pressed);
            const int cx = x + b.w / 2;
            const int cy = y + b.h / 2;
            // The triangle's half-size is a third of the shorter side. A 24 x 20 box gives r = 6,
            // a triangle 12 pixels across.
            const int r = std::min(b.w, b.h) / 3;
            // Rows are indexed by nDirection: up, down, left, right. Any other value would index
            // past the table.
            const ArtPoint tips[4][3] = {
                {{cx, cy - r}, {cx - r, cy + r}, {cx + r, cy + r}},
                {{cx, cy + r}, {cx - r, cy - r}, {cx + r, cy - r}},
                {{cx - r, cy}, {cx + r, cy - r}, {cx + r, cy + r}},
                {{cx + r, cy}, {cx - r, cy - r}, {cx - r, cy + r}},
            };
            canvas.fillPolygon({tips[nDirection][0], tips[nDirection][1], tips[nDirection][2]}, kInk);
            add(nLook == 0 ? nNormal : nPressed, canvas.toPicture());
        }
    }

    bool ok() const { return m_bAll; }

private:
    SampleDataSet& m_data;
    bool m_bAll = true;
};

void buildPurchase(Builder& b)
{
    // 58: the screen behind everything.
    ArtCanvas back(800, 600);
    back.fillGradient(0, 0, 800, 600, artRgb(120, 160, 200), artRgb(70, 100, 150));
    drawArtPanel(back, 0, 0, 166, 600, "");
    back.drawText(8, 6, "進貨管理", kInk, 16, 700);
    back.frameRect(46, 28, 52, 52, artRgb(120, 110, 90), 2);
    back.fillRect(166, 18, 526, 26, artRgb(40, 60, 110));
    back.fillRect(165, 47, 527, 530, artRgb(40, 60, 110));
    back.fillRect(167, 49, 523, 526, kListBack);
    back.fillRect(692, 49, 20, 526, artRgb(200, 210, 220));
    drawArtPanel(back, 714, 48, 84, 240, "");
    // This darker band begins 8 pixels above the fourth value row (index 3). That is where picture
    // 59 draws the ratio's own panel.
    back.fillRect(714, ml::kPurchaseValueTop + 3 * ml::kPurchaseValueStep - 8, 84, 78, artRgb(90, 110, 140));
    const char* const names[3] = {"進貨量", "售價", "百分比"};
    for (int v = 0; v < 3; ++v) {
        const int y = ml::kPurchaseValueTop + ml::kPurchaseValueStep * v;
        back.drawText(720, y, names[v], kInk, 14, 700);
        back.fillRect(722, y + 28, 68, 2, artRgb(90, 90, 90));
    }
    b.add(58, back.toPicture());

    // 59: the ratio group's boxes, left and in the value column.
    ArtCanvas ratio(800, 600);
    drawArtPanel(ratio, 2, 466, 162, 66, "");
    ratio.drawText(8, 484, "進貨比", kInk, 12);
    // Box 3 is the ratio's value box. It is drawn in screen coordinates because this canvas covers
    // the whole screen.
    valueBox(ratio, ml::purchaseValueBox(3));
    const int y3 = ml::kPurchaseValueTop + ml::kPurchaseValueStep * 3;
    // Above the ratio's number field, which lies under this picture.
    drawArtPanel(ratio, 714, y3 - 8, 84, 48, "");
    ratio.drawText(720, y3, "進貨比", kInk, 14, 700);
    ratio.fillRect(722, y3 + 28, 68, 2, artRgb(90, 90, 90));
    b.add(59, ratio.toPicture());

    b.buttonPair(60, 61, 0, 0, ml::kPurchaseSelectAll, "全選");
    b.buttonPair(62, 63, 0, 0, ml::kPurchaseAutoRestock, "自動進貨");
    b.buttonPair(68, 69, 0, 0, ml::kPurchaseCancel, "放棄");
    b.buttonPair(70, 71, 0, 0, ml::kPurchaseOrder, "進貨");
    b.buttonPair(76, 77, 0, 0, ml::kPurchaseReturn, "退貨");
    b.buttonPair(80, 81, 0, 0, ml::kPurchaseOk, "確定");
    b.buttonPair(82, 83, 0, 0, ml::kPurchaseExpandAll, "全部展開");
    // Thumbs 64-67 and fields 72-75. Thumbs 0-2 and every field are placed relative to the list's
    // corner (167, 49), but thumb 3 is placed relative to the screen's origin.
    for (int v = 0; v < 4; ++v) {
        b.thumb(64 + v, v == 3 ? 0 : 167, v == 3 ? 0 : 49, ml::purchaseThumb(v));
        b.field(72 + v, 167, 49, ml::purchaseField(v));
    }

    // 78, 79: a closed and an open category's expander; 90: the bar behind
    // a selected row; 91: a spare goods mark.
    for (int nOpen = 0; nOpen < 2; ++nOpen) {
        ArtCanvas expander(16, 20);
        expander.fillRect(2, 4, 12, 12, kFieldFill);
        expander.frameRect(2, 4, 12, 12, kInk);
        expander.fillRect(5, 9, 6, 2, kInk);
        // Only the closed expander, 78, gets the vertical bar that turns its minus into a plus.
        // The open one, 79, keeps the minus.
        if (nOpen == 0) {
            expander.fillRect(7, 7, 2, 6, kInk);
        }
        b.add(78 + nOpen, expander.toPicture());
    }
    b.add(90, artSelectionBar(523, 20));
    b.add(91, artIcon(16, 16, ArtIconKind::Goods, 0, ""));

    // All three pairs are relative to the list's corner. The pair on the thumb's box points down,
    // like the scroll-down pair.
    b.arrowPair(84, 85, 167, 49, ml::kPurchaseThumb, 1);
    b.arrowPair(86, 87, 167, 49, ml::kPurchaseScrollDown, 1);
    b.arrowPair(88, 89, 167, 49, ml::kPurchaseScrollUp, 0);

    struct Plate
    {
        std::int32_t nId;
        Box box;
        const char* pszName;
    };
    const Plate plates[] = {
        {92, {2, 202, 162, 22}, "倉庫容量"}, {93, {2, 118, 162, 28}, "總金額"},
        {94, {2, 226, 162, 22}, "剩餘容量"}, {95, {2, 248, 162, 20}, "進貨數量"},
        {96, {2, 268, 162, 22}, "進貨費用"}, {97, {2, 290, 162, 22}, "進貨量"},
        {98, {2, 314, 162, 22}, "售價"},     {99, {2, 338, 162, 22}, "百分比"},
        {100, {4, 480, 64, 22}, "進貨比"},
    };
    // Plates 97-99 carry the value boxes 0-2 of the value column, chosen by nId - 97. Every other
    // plate is plain and placed from the screen's origin.
    for (const Plate& p : plates) {
        if (p.nId >= 97 && p.nId <= 99) {
            b.valuePlate(p.nId, p.box, p.pszName, ml::purchaseValueBox(p.nId - 97));
        } else {
            b.plate(p.nId, 0, 0, p.box, p.pszName);
        }
    }
}

void buildStaffing(Builder& b)
{
    ArtCanvas board(800, 600);
    board.fillGradient(0, 0, 800, 600, artRgb(90, 120, 90), artRgb(50, 80, 60));
    board.drawText(75, 6, "應徵者：把人拖到下排", kWhiteInk, 16, 700);
    board.drawText(61, 126, "人手安排", kWhiteInk, 16, 700);
    // Two rows of ten card slots, 64 wide on a 65 pitch. The candidate row starts at (75, 27) and
    // the staff row at (61, 147).
    for (int i = 0; i < 10; ++i) {
        board.fillRect(75 + 65 * i, 27, 64, 72, artRgb(30, 50, 40));
        board.fillRect(61 + 65 * i, 147, 64, 72, artRgb(30, 50, 40));
    }
    const char* const groups[4] = {kSampleManagerName, sampleShiftName(0), sampleShiftName(1), sampleShiftName(2)};
    for (int g = 0; g < 4; ++g) {
        // The manager label covers the first staff slot. Each shift label covers three slots: g 1
        // starts at 126, g 2 at 321 and g 3 at 516, each 194 wide (3 x 65 - 1).
        const int x = g == 0 ? 61 : 61 + 65 * (1 + 3 * (g - 1));
        const int w = g == 0 ? 64 : 194;
        board.fillRect(x, 221, w, 18, g == 0 ? artRgb(200, 150, 60) : artRgb(80, 130, 180));
        board.drawTextCentred(x, 221, w, 18, groups[g], kWhiteInk, 14, 700);
    }
    b.add(745, board.toPicture());
    for (int nRow = 0; nRow < 2; ++nRow) {
        const int x = nRow == 0 ? 75 : 61;
        const int y = nRow == 0 ? 27 : 147;
        // Each highlight picture reaches from the screen's origin to the lower right of its row's
        // first slot, so picture 746 is 139 x 99.
        ArtCanvas frame(x + 64, y + 72);
        frame.frameRect(x, y, 64, 72, artRgb(255, 220, 60), 3);
        b.add(746 + nRow, frame.toPicture());
    }
    // 748, 749 are not used by the screen: two plain card frames.
    for (std::int32_t nId : {748, 749}) {
        ArtCanvas card(64, 72);
        card.frameRect(0, 0, 64, 72, artRgb(120, 120, 120), 1);
        b.add(nId, card.toPicture());
    }
    // Forward points right and back points left. Both pairs are placed from the screen's origin.
    b.arrowPair(750, 751, 0, 0, ml::kStaffingForward, 3);
    b.arrowPair(752, 753, 0, 0, ml::kStaffingBack, 2);

    // 262: the card of the shown candidate or member, its portrait at the top left.
    ArtCanvas card(210, 300);
    drawArtPanel(card, 0, 0, 210, 300, "", artRgb(40, 60, 100));
    card.fillRect(0, 0, 44, 50, artRgb(20, 30, 50));
    card.drawText(52, 12, "人員資料", kWhiteInk, 16, 700);
    card.fillRect(8, 200, 196, 92, artRgb(25, 40, 70));
    card.drawText(120, 194, "體力/技術/態度", kWhiteInk, 10);
    b.add(262, card.toPicture());
}

void buildAdvertising(Builder& b)
{
    ArtCanvas back(ml::kAdvertisingWidth, ml::kAdvertisingHeight);
    drawArtPanel(back, 0, 0, ml::kAdvertisingWidth, ml::kAdvertisingHeight, "");
    back.drawText(20, 270, "最多同時刊登兩種", kInk, 12);
    // Every medium has its tick box: the dialog shows the toggles of the
    // media a chain is offered over these, so the others stay greyed.
    for (int i = 0; i < 10; ++i) {
        const Box box = ml::advertisingToggle(i);
        back.fillRect(box.x, box.y, box.w, box.h, kLockedBoxFill);
        back.frameRect(box.x, box.y, box.w, box.h, kLockedBoxRim);
    }
    b.add(1390, back.toPicture());
    ArtCanvas title(ml::kAdvertisingWidth, 30);
    drawArtTitleBar(title, 2, 2, ml::kAdvertisingWidth - 4, 26, "廣告宣傳");
    b.add(1385, title.toPicture());
    for (int i = 0; i < 10; ++i) {
        const Box box = ml::advertisingToggle(i);
        for (int nTicked = 0; nTicked < 2; ++nTicked) {
            ArtCanvas toggle = reaching(0, 0, box);
            toggle.fillRect(box.x, box.y, box.w, box.h, kFieldFill);
            toggle.frameRect(box.x, box.y, box.w, box.h, kBoxRim);
            toggle.bevel(box.x + 1, box.y + 1, box.w - 2, box.h - 2, false, kFieldFill, 1);
            if (nTicked == 1) {
                // The tick is two 3-pixel red strokes at fixed offsets from the box's corner,
                // reaching 17 pixels right and 16 down.
                toggle.line(box.x + 3, box.y + 10, box.x + 8, box.y + 16, artRgb(200, 30, 30), 3);
                toggle.line(box.x + 8, box.y + 16, box.x + 17, box.y + 3, artRgb(200, 30, 30), 3);
            }
            b.add(1365 + 2 * i + nTicked, toggle.toPicture());
        }
        const Box icon = ml::advertisingIcon(i);
        ArtCanvas media = reaching(0, 0, icon);
        drawArtIcon(media, icon.x, icon.y, icon.w, icon.h, ArtIconKind::Media, i, "");
        b.add(1391 + i, media.toPicture());
    }
    b.buttonPair(1388, 1389, 0, 0, ml::kAdvertisingOk, "確定");
    b.buttonPair(1386, 1387, 0, 0, ml::kAdvertisingCancel, "取消");
}

void buildFinance(Builder& b)
{
    ArtCanvas back(800, 600);
    back.fillGradient(0, 0, 800, 600, artRgb(230, 226, 210), artRgb(200, 196, 170));
    back.drawText(95, 40, "財務報表", kInk, 24, 700);
    drawArtPanel(back, 698, 52, 100, 500, "");
    b.add(1401, back.toPicture());
    b.buttonPair(1402, 1403, 0, 0, ml::kFinanceNextYear, "下一年");
    b.buttonPair(1404, 1405, 0, 0, ml::kFinancePrevYear, "上一年");
    b.buttonPair(1406, 1407, 0, 0, ml::kFinanceRepay, "清償債務");
    b.buttonPair(1424, 1425, 0, 0, ml::kFinanceOk, "確定");
    b.buttonPair(1426, 1427, 0, 0, ml::kFinanceTotal, "合計");
    // Each series i has an unticked and a checked toggle, 1408 + 2i and 1409 + 2i, and a legend,
    // 1418 + i. Together with the marker and buttons these fill 1401-1427 with no gap.
    const char* const names[5] = {"進貨成本", "退貨成本", "人事費用", "宣傳成本", "營業額"};
    const std::uint16_t colours[5] = {artRgb(0, 255, 0), artRgb(255, 0, 0), artRgb(0, 0, 255), artRgb(0, 255, 255),
                                      artRgb(255, 255, 0)};
    for (int i = 0; i < 5; ++i) {
        const Box box = ml::financeToggle(i);
        for (int nChecked = 0; nChecked < 2; ++nChecked) {
            ArtCanvas toggle = reaching(0, 0, box);
            toggle.fillRect(box.x, box.y, box.w, box.h, kFieldFill);
            toggle.bevel(box.x, box.y, box.w, box.h, false, kFieldFill, 1);
            if (nChecked == 1) {
                toggle.fillRect(box.x + 5, box.y + 5, box.w - 10, box.h - 10, kInk);
            }
            b.add(1408 + 2 * i + nChecked, toggle.toPicture());
        }
        const Box legend = ml::financeLegend(i);
        ArtCanvas label = reaching(0, 0, legend);
        label.fillRect(legend.x, legend.y, legend.w, legend.h, kPlateFill);
        // A six-pixel strip in the series' colour runs across the legend's top, and the name is
        // drawn 11 pixels down.
        label.fillRect(legend.x + 2, legend.y + 2, legend.w - 4, 6, colours[i]);
        label.drawText(legend.x + 2, legend.y + 11, names[i], kInk, 14);
        b.add(1418 + i, label.toPicture());
    }
    ArtCanvas marker(9, 9);
    // A 9 x 9 diamond centred at (4, 4).
    marker.fillPolygon({{4, 0}, {8, 4}, {4, 8}, {0, 4}}, kInk);
    b.add(1423, marker.toPicture());
}

void buildRepay(Builder& b)
{
    ArtCanvas back(ml::kRepayWidth, ml::kRepayHeight);
    drawArtPanel(back, 0, 0, ml::kRepayWidth, ml::kRepayHeight, "");
    back.drawText(16, 46, "貸款", kInk, 16);
    back.drawText(16, 76, "清償金額", kInk, 16);
    // The slider's track, 140 long, sits under the hint text. The thumb picture 2399 is drawn at
    // kRepayThumb from the screen's origin.
    back.fillRect(170, 79, 140, 3, artRgb(90, 90, 90));
    back.drawText(170, 50, "拖動決定金額", kInk, 12);
    b.add(2405, back.toPicture());
    ArtCanvas title(ml::kRepayWidth, 30);
    drawArtTitleBar(title, 2, 2, ml::kRepayWidth - 4, 26, "清償債務");
    b.add(2400, title.toPicture());
    b.thumb(2399, 0, 0, ml::kRepayThumb);
    b.buttonPair(2403, 2404, 0, 0, ml::kRepayOk, "確定");
    b.buttonPair(2401, 2402, 0, 0, ml::kRepayCancel, "取消");
}

} // namespace

// One Builder is shared by all five screens in turn, so a failed add in one screen still lets the
// others be written. The result is true only if every picture was added.
bool buildManagementScreensFamily(SampleDataSet& data)
{
    Builder b(data);
    buildPurchase(b);
    buildStaffing(b);
    buildAdvertising(b);
    buildFinance(b);
    buildRepay(b);
    return b.ok();
}
