// The shared names of the sample data: themes with their shelves and goods,
// the new goods, the fixtures and the chains.
#include "sample_names.h"

#include <iterator>

#include "art/art_kit.h"
#include "simulation/store_fixtures.h"

namespace {

// Goods icon shapes (ArtIconKind::Goods index mod 10).
enum Shape : int
{
    // sampleGoodsIcon adds 10 for each round of themes to these values, so an icon index mod 10
    // always gives back the shape.
    kBottle = 0,
    kBag = 1,
    kCup = 2,
    kLoaf = 3,
    kCarton = 4,
    kPrint = 5,
    kRiceBall = 6,
    kCan = 7,
    kSweet = 8,
    kBox = 9,
};

// Row t describes theme t. The shelf that shows it is fixture t + 1.
struct ThemeRow
{
    const char* pszName;
    const char* pszFixture; // the shelf that shows the theme (fixture t + 1)
    Shape eShape;
    // Rows naming four goods leave slot 4 null. For goods 0-152 only goods 152 (4 × 38, theme 0)
    // reaches slot 4, and row 0 names five.
    const char* apszGoods[5]; // goods t, t + 38, t + 76, t + 114, t + 152
};

// Fixtures 29, 36 and 38 are the counter, the stock point and a plant: the
// themes in their places (28, 35, 37) have no shelf of their own.
constexpr ThemeRow kThemes[kSampleThemeCount] = {
    {"飲料", "飲料冷藏櫃", kBottle, {"礦泉水", "可樂", "汽水", "運動飲料", "蘋果汁"}},
    {"茶飲", "茶飲冷藏櫃", kBottle, {"綠茶", "烏龍茶", "紅茶", "奶茶"}},
    {"乳品", "乳品冷藏櫃", kCarton, {"鮮奶", "優酪乳", "豆漿", "巧克力奶"}},
    {"零食", "零食架", kBag, {"洋芋片", "玉米脆片", "海苔片", "爆米花"}},
    {"餅乾", "餅乾架", kBox, {"蘇打餅乾", "夾心餅乾", "蛋捲", "鳳梨酥"}},
    {"糖果", "糖果架", kSweet, {"牛奶糖", "水果糖", "口香糖", "巧克力"}},
    {"泡麵", "泡麵架", kCup, {"牛肉麵", "肉燥麵", "海鮮麵", "排骨雞麵"}},
    {"麵包", "麵包架", kLoaf, {"吐司", "菠蘿麵包", "紅豆麵包", "奶酥麵包"}},
    {"飯糰", "飯糰冷藏櫃", kRiceBall, {"鮪魚飯糰", "肉鬆飯糰", "梅子飯糰", "鮭魚飯糰"}},
    {"便當", "便當冷藏櫃", kBox, {"排骨便當", "雞腿便當", "控肉便當", "素食便當"}},
    {"冷凍食品", "冷凍櫃", kBox, {"水餃", "燒賣", "蔥油餅", "冷凍披薩"}},
    {"罐頭", "罐頭架", kCan, {"鮪魚罐頭", "肉醬罐頭", "玉米罐頭", "八寶粥"}},
    {"調味料", "調味料架", kBottle, {"醬油", "沙拉油", "烏醋", "食鹽"}},
    {"米糧", "米糧架", kBag, {"白米", "麵粉", "砂糖", "麵線"}},
    {"雜誌", "雜誌架", kPrint, {"週刊", "漫畫", "旅遊雜誌", "電腦雜誌"}},
    {"報紙", "報紙架", kPrint, {"日報", "晚報", "財經報", "體育報"}},
    {"文具", "文具架", kBox, {"原子筆", "筆記本", "膠水", "信封"}},
    {"日用品", "日用品架", kBox, {"雨傘", "電池", "燈泡", "膠帶"}},
    {"清潔用品", "清潔用品架", kBottle, {"洗碗精", "洗衣粉", "漂白水", "菜瓜布"}},
    {"紙類", "紙類架", kBox, {"衛生紙", "面紙", "濕紙巾", "廚房紙巾"}},
    {"保養品", "保養品架", kBottle, {"洗髮精", "沐浴乳", "牙膏", "牙刷"}},
    {"成藥", "成藥櫃", kBox, {"感冒藥", "胃藥", "綠油精", "痠痛貼布"}},
    {"冰品", "戶外冰櫃", kSweet, {"冰棒", "雪糕", "冰淇淋", "刨冰"}},
    {"熱食", "戶外熱食攤", kBox, {"茶葉蛋", "關東煮", "烤香腸", "肉包"}},
    {"熟食", "熟食櫃", kBox, {"滷味", "炸雞塊", "熱狗堡", "三明治"}},
    {"酒類", "酒類冷藏櫃", kBottle, {"啤酒", "紹興酒", "高粱酒", "葡萄酒"}},
    {"咖啡", "咖啡架", kCan, {"罐裝咖啡", "即溶咖啡", "咖啡豆", "拿鐵咖啡"}},
    {"玩具", "玩具架", kBox, {"積木", "玩具車", "布娃娃", "陀螺"}},
    {"票卡", "", kPrint, {"電話卡", "遊戲點數", "儲值卡", "禮券"}},
    {"水果", "水果冷藏櫃", kSweet, {"香蕉", "蘋果", "芭樂", "柳丁"}},
    {"涼食", "涼食冷藏櫃", kBox, {"生菜沙拉", "水果沙拉", "涼麵", "壽司"}},
    {"果汁", "果汁冷藏櫃", kCarton, {"柳橙汁", "芭樂汁", "葡萄汁", "番茄汁"}},
    {"蛋類", "蛋類架", kBox, {"雞蛋", "皮蛋", "鹹鴨蛋", "鐵蛋"}},
    {"乾貨", "乾貨架", kBag, {"香菇", "木耳", "紫菜", "花生"}},
    {"寵物用品", "寵物用品架", kCan, {"狗罐頭", "貓罐頭", "狗飼料", "貓砂"}},
    {"節慶食品", "", kBox, {"月餅", "粽子", "年糕", "湯圓"}},
    {"嬰兒用品", "嬰兒用品架", kBox, {"尿布", "奶粉", "奶瓶", "嬰兒油"}},
    {"花卉", "", kSweet, {"玫瑰花", "康乃馨", "向日葵", "花束"}},
};

// Fields follow SampleNewGoods: name, price, 1-based theme, value, icon. Theme 1 is row 0 (飲料) and
// theme 38 is row 37 (花卉). Each icon keeps its theme's shape mod 10: bottle for 1 and sweet for
// 38.
constexpr SampleNewGoods kNewGoods[kSampleNewGoodsCount] = {
    {"氣泡水", 240, 1, 7, kBottle + 10},
    {"乾燥花", 45, 38, 3, kSweet + 20},
};

// Indexed by company type. The last field is the logo icon, and -1 (the player's brand) makes
// sampleChainRgb fall back to its fixed colour.
constexpr SampleChain kChains[kSampleChainTypes] = {
    {"6-12", "進貨成本少兩成。", "進貨便宜，價錢實在。", 30},
    {"FAMILIAR", "倉庫空間多兩成。", "倉庫寬大，貨源充足。", 31},
    {"天時店", "廣告費用少兩成。", "廣告很多，人人知道。", 32},
    {"NO", "退貨損失少兩成。", "退貨很少，損失不大。", 33},
    {"自創品牌", "自己畫商標，再挑一項優勢。", "", -1},
    {"全能商店", "四項優勢全有。", "樣樣都強。", 34},
};

} // namespace

const char* sampleThemeName(std::int32_t nTheme)
{
    // Theme numbers from 0 up wrap modulo 38, so 40 names theme 2.
    return kThemes[static_cast<std::size_t>(nTheme % kSampleThemeCount)].pszName;
}

std::int32_t sampleGoodsTheme(std::int32_t nGoods)
{
    // Goods go round-robin over the themes: goods 0, 38 and 76 are theme 0, and goods 39 is theme
    // 1.
    return nGoods % kSampleThemeCount;
}

const char* sampleGoodsName(std::int32_t nGoods)
{
    const ThemeRow& row = kThemes[static_cast<std::size_t>(sampleGoodsTheme(nGoods))];
    // The round number i / 38 picks the slot: goods 40 is theme 2 (乳品), slot 1, 優酪乳.
    return row.apszGoods[static_cast<std::size_t>(nGoods / kSampleThemeCount) % std::size(row.apszGoods)];
}

int sampleGoodsIcon(std::int32_t nGoods)
{
    // Goods 40 is theme 2 (kCarton, 4) in round 1, so its icon is 4 + 10 = 14.
    return kThemes[static_cast<std::size_t>(sampleGoodsTheme(nGoods))].eShape + 10 * (nGoods / kSampleThemeCount);
}

const SampleNewGoods& sampleNewGoods(std::int32_t k)
{
    return kNewGoods[static_cast<std::size_t>(k % kSampleNewGoodsCount)];
}

const char* sampleFixtureName(std::int32_t nFixture)
{
    // Fixture 0 must be caught here because (0 - 1) % 38 is -1 in C++. Any fixture not listed
    // takes the shelf of theme i - 1, so fixture 3 is 乳品冷藏櫃. Themes with an empty shelf name give
    // "".
    switch (nFixture) {
    case 0:
        return "展示台";
    case FIXTURE_COUNTER:
        return "櫃台";
    case FIXTURE_STOCK_POINT:
        return "倉庫";
    case FIXTURE_KIND_PLANT:
        return "盆栽";
    default:
        return kThemes[static_cast<std::size_t>((nFixture - 1) % kSampleThemeCount)].pszFixture;
    }
}

const SampleChain& sampleChain(std::uint32_t nCompanyType)
{
    // Any unsigned company type picks a chain, wrapping modulo 6.
    return kChains[nCompanyType % kSampleChainTypes];
}

std::uint32_t sampleChainRgb(std::uint32_t nCompanyType)
{
    // The player's own logo has no fixed colour: its stores wear purple.
    const int nLogo = sampleChain(nCompanyType).nLogoIcon;
    return nLogo >= 0 ? artLogoRgb(nLogo) : 0x9650BE;
}

const char* sampleShiftName(std::int32_t nShift)
{
    static constexpr const char* kShifts[] = {"上午班", "晚班", "夜班"};
    // Out-of-range shifts, negative ones included, give an empty string instead of indexing the
    // table.
    return nShift >= 0 && nShift < 3 ? kShifts[nShift] : "";
}

const char* sampleSlotName(std::int32_t nSlot)
{
    static constexpr const char* kSlots[] = {"進度一", "進度二", "進度三", "進度四", "進度五"};
    return nSlot >= 0 && nSlot < 5 ? kSlots[nSlot] : "";
}
