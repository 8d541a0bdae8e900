// The shelf panel and the restock screen: group 39 (0/1 the panel's
// "貨架編輯器" button, 2-62 the restock screen), group 0 1936-1949 (the
// panel), and "Data\HomePage.txt", the home-page setting both the options
// and restock screens open. Controls placed at an origin get a picture as
// large as the reach of their place (management_layout.h).
#include <algorithm>
#include <string>

#include "management_layout.h"
#include "sample_art.h"
#include "sample_data_set.h"

namespace {

using management_layout::Box;
namespace ml = management_layout;

constexpr std::int32_t kGroup = 39;
constexpr std::uint16_t kInk = artRgb(30, 30, 40);
constexpr std::uint16_t kWhiteInk = artRgb(255, 255, 255);
constexpr std::uint16_t kRowFill = artRgb(181, 223, 239);
constexpr std::uint16_t kPanelListFill = artRgb(155, 209, 233);
constexpr std::uint16_t kTrack = artRgb(200, 210, 220);

class ShelfArt
{
public:
    explicit ShelfArt(SampleDataSet& data) : m_data(data) {}

    void add(std::int32_t nGroup, std::int32_t nId, const Picture& picture)
    {
        m_bAll = addArtPicture(m_data, nGroup, nId, picture) && m_bAll;
    }

    // A normal and a pressed button at box b of a panel at (ox, oy).
    void buttonPair(std::int32_t nGroup, std::int32_t nNormal, int ox, int oy, const Box& b, const std::string& sLabel)
    {
        const int w = b.x - ox + b.w + 2;
        const int h = b.y - oy + b.h + 2;
        add(nGroup, nNormal, artPlacedButton(w, h, b.x - ox, b.y - oy, b.w, b.h, sLabel, ArtButtonLook::Normal));
        add(nGroup, nNormal + 1, artPlacedButton(w, h, b.x - ox, b.y - oy, b.w, b.h, sLabel, ArtButtonLook::Pressed));
    }

    // An arrow button pair pointing up (0) or down (1), or a thumb with a
    // grip (2), at box b of a panel at (ox, oy).
    void arrowPair(std::int32_t nGroup, std::int32_t nNormal, int ox, int oy, const Box& b, int nShape)
    {
        for (int nLook = 0; nLook < 2; ++nLook) {
            ArtCanvas canvas(b.x - ox + b.w + 2, b.y - oy + b.h + 2);
            const int x = b.x - ox + 2 * nLook;
            const int y = b.y - oy + 2 * nLook;
            drawArtButton(canvas, x, y, b.w, b.h, "", nLook == 0 ? ArtButtonLook::Normal : ArtButtonLook::Pressed);
            const int cx = x + b.w / 2;
            const int cy = y + b.h / 2;
            const int r = std::min(b.w, b.h) / 3;
            if (nShape == 0) {
                canvas.fillPolygon({{cx, cy - r}, {cx - r, cy + r}, {cx + r, cy + r}}, kInk);
            } else if (nShape == 1) {
                canvas.fillPolygon({{cx, cy + r}, {cx - r, cy - r}, {cx + r, cy - r}}, kInk);
            } else {
                for (int i = -1; i <= 1; ++i) {
                    canvas.fillRect(x + 4, cy + 3 * i, b.w - 8, 1, kInk);
                }
            }
            add(nGroup, nNormal + nLook, canvas.toPicture());
        }
    }

    bool ok() const { return m_bAll; }

private:
    SampleDataSet& m_data;
    bool m_bAll = true;
};

void buildRestockScreen(ShelfArt& art)
{
    // 2: the screen behind everything: the rows' panel on the left, the
    // goods list's well on the right.
    ArtCanvas back(800, 600);
    back.fillGradient(0, 0, 800, 600, artRgb(120, 160, 200), artRgb(70, 100, 150));
    back.drawText(12, 10, "貨架編輯器：貨架上的商品與容量", kWhiteInk, 20, 700);
    drawArtPanel(back, 24, 70, 406, 480, "");
    back.fillRect(36, 80, 274, 24, artRgb(239, 223, 181));
    back.drawText(40, 104, "貨架上的商品", kInk, 14, 700);
    back.drawText(326, 104, "容量", kInk, 14, 700);
    back.drawText(372, 104, "減", kInk, 14, 700);
    back.drawText(398, 104, "加", kInk, 14, 700);
    back.fillRect(36, 520, 380, 24, artRgb(239, 223, 181));
    for (int r = 0; r < 10; ++r) {
        const Box row = ml::restockRow(r);
        back.frameRect(row.x - 1, row.y - 1, row.w + 2, row.h + 2, artRgb(120, 110, 90));
    }
    back.drawText(462, 58, "這種貨架可以放的商品", kWhiteInk, 16, 700);
    const Box list = ml::kRestockList;
    back.fillRect(list.x - 2, list.y - 2, list.w + 4, list.h + 4, artRgb(40, 60, 110));
    back.fillRect(list.x, list.y, list.w, list.h, kRowFill);
    back.fillRect(ml::kRestockThumb.x, list.y, ml::kRestockThumb.w, list.h, kTrack);
    art.add(kGroup, 2, back.toPicture());

    art.arrowPair(kGroup, 3, 0, 0, ml::kRestockThumb, 2);
    art.arrowPair(kGroup, 5, 0, 0, ml::kRestockScrollDown, 1);
    art.arrowPair(kGroup, 7, 0, 0, ml::kRestockScrollUp, 0);
    for (int r = 0; r < 10; ++r) {
        const std::int32_t nDecrease = r == 0 ? 9 : 13 + 4 * (r == 9 ? 0 : r);
        art.buttonPair(kGroup, nDecrease, 0, 0, ml::restockDecrease(r), "減");
        art.buttonPair(kGroup, nDecrease + 2, 0, 0, ml::restockIncrease(r), "加");
    }
    art.buttonPair(kGroup, 49, 0, 0, ml::kRestockAutoBalance, "自動平衡");
    art.buttonPair(kGroup, 51, 0, 0, ml::kRestockCancel, "取消");
    art.buttonPair(kGroup, 53, 0, 0, ml::kRestockMoveLeft, "向左移");
    art.buttonPair(kGroup, 55, 0, 0, ml::kRestockMoveRight, "向右移");
    art.buttonPair(kGroup, 57, 0, 0, ml::kRestockOk, "確定");
    art.buttonPair(kGroup, 59, 0, 0, ml::kRestockHomePage, "網路補貨");
    // 61 is not shown by the screen: a spare goods mark.
    art.add(kGroup, 61, artIcon(32, 32, ArtIconKind::Goods, 1, ""));
    // 62: the bar behind the list's selected goods.
    art.add(kGroup, 62, artSelectionBar(ml::kRestockList.w, 20));
}

void buildShelfPanel(ShelfArt& art)
{
    const int w = ml::kShelfPanelWidth;
    const int h = ml::kShelfPanelHeight;
    // 1949: the frame with the list's well and its column heads.
    ArtCanvas frame(w, h);
    drawArtPanel(frame, 0, 0, w, h, "");
    const Box list = ml::kShelfList;
    frame.drawText(list.x + 2, 34, "商品", kInk, 12, 700);
    frame.drawText(list.x + 122, 34, "數量", kInk, 12, 700);
    frame.drawText(list.x + 166, 34, "容量", kInk, 12, 700);
    frame.fillRect(list.x - 2, list.y - 2, list.w + 4, list.h + 4, artRgb(40, 60, 110));
    frame.fillRect(list.x, list.y, list.w, list.h, kPanelListFill);
    frame.fillRect(ml::kShelfThumb.x, list.y, ml::kShelfThumb.w, list.h, kTrack);
    drawArtIcon(frame, 272, 60, 48, 60, ArtIconKind::Goods, 0, "貨架");
    art.add(0, 1949, frame.toPicture());
    // 1942: the title strip the panel is dragged by.
    ArtCanvas title(w, ml::kShelfTitle.h);
    drawArtTitleBar(title, 2, 2, w - 4, ml::kShelfTitle.h - 4, "貨架編輯器");
    art.add(0, 1942, title.toPicture());

    art.arrowPair(0, 1936, 0, 0, ml::kShelfThumb, 2);
    art.arrowPair(0, 1938, 0, 0, ml::kShelfScrollDown, 1);
    art.arrowPair(0, 1940, 0, 0, ml::kShelfScrollUp, 0);
    art.buttonPair(0, 1943, 0, 0, ml::kShelfPurchase, "進退貨");
    art.buttonPair(0, 1945, 0, 0, ml::kShelfOk, "確定");
    art.buttonPair(kGroup, 0, 0, 0, ml::kShelfRestock, "貨架編輯器");
    art.add(0, 1947, artSelectionBar(list.w, 20));
    // 1948 is not shown by the panel: a spare goods mark.
    art.add(0, 1948, artIcon(32, 32, ArtIconKind::Goods, 2, ""));
}

} // namespace

bool buildShelfScreensFamily(SampleDataSet& data)
{
    ShelfArt art(data);
    buildRestockScreen(art);
    buildShelfPanel(art);
    const std::string sHomePage = "https://example.com/store/\r\n";
    const bool bHomePage = data.writeFile("Data\\HomePage.txt", std::vector<std::uint8_t>(sHomePage.begin(), sHomePage.end()));
    return art.ok() && bHomePage;
}
