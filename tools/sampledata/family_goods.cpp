// The goods catalogue: theme names and the built-in goods in the main data
// bank (groups 14, 15, 17, 18, 19), and NewGoods.ini with one bank of new
// goods. The counts follow the defaults of RQ5.ini: 38 themes, 153 goods.
#include <algorithm>
#include <string>
#include <vector>

#include "sample_data_set.h"
#include "sample_pictures.h"

namespace {

constexpr std::int32_t kThemeCount = 38;
constexpr std::int32_t kGoodsCount = 153;
constexpr const char* kNewGoodsBank = "Sample";

std::vector<std::uint8_t> word32(std::uint32_t n)
{
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
            static_cast<std::uint8_t>(n >> 24)};
}

std::vector<std::uint8_t> textBytes(const std::string& sText)
{
    return std::vector<std::uint8_t>(sText.begin(), sText.end());
}

// A one-picture set whose picture becomes the goods picture of new goods
// n: its shape and "新品" with its letter.
std::vector<std::uint8_t> goodsPictureSet(int nNewGoods)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeGoodsPicture(40, nNewGoods * 3 + 1, "新品" + std::string(1, static_cast<char>('A' + nNewGoods)));
    return buildTyfImage(entries);
}

struct NewGoods
{
    const char* pszName;
    std::uint32_t nPrice; // 1-250: twice the cost fits the purchase screen's price slider
    std::uint8_t nTheme;  // 1-based
    std::uint32_t nValue;
};

constexpr NewGoods kNewGoods[] = {
    {"New goods A", 240, 1, 7},
    {"New goods B", 45, 38, 3},
};

} // namespace

bool buildGoodsFamily(SampleDataSet& data)
{
    bool bAll = true;
    for (std::int32_t t = 0; t < kThemeCount; ++t) {
        bAll = data.addText(14, t, "Theme " + std::to_string(t + 1)) && bAll;
    }
    for (std::int32_t i = 0; i < kGoodsCount; ++i) {
        const auto nTheme = static_cast<std::uint8_t>(i % kThemeCount + 1);
        bAll = data.addEntry(15, i, ENTRYCODEC_NONE, {nTheme}) && bAll;
        bAll = data.addEntry(17, i, ENTRYCODEC_NONE, word32(static_cast<std::uint32_t>(i % 5 + 1))) && bAll;
        bAll = data.addEntry(18, i, ENTRYCODEC_NONE, {static_cast<std::uint8_t>(10 + (i * 7) % 240)}) && bAll;
        bAll = data.addText(19, i, "Goods " + std::to_string(i)) && bAll;
    }
    // NewGoods.ini: one record {16-byte name, goods count}, and its bank of
    // five entries per goods.
    std::vector<std::uint8_t> list = word32(1);
    std::vector<std::uint8_t> name(16, 0);
    std::copy_n(kNewGoodsBank, std::char_traits<char>::length(kNewGoodsBank), name.begin());
    list.insert(list.end(), name.begin(), name.end());
    const std::vector<std::uint8_t> count = word32(static_cast<std::uint32_t>(std::size(kNewGoods)));
    list.insert(list.end(), count.begin(), count.end());
    bAll = data.writeFile("Data\\DB\\NewGoods\\NewGoods.ini", list) && bAll;
    BankWriter& bank = data.ownBank(std::string("Data\\DB\\NewGoods\\") + kNewGoodsBank);
    std::int32_t nEntry = 0;
    for (const NewGoods& goods : kNewGoods) {
        const std::vector<std::uint8_t> picture = goodsPictureSet(nEntry / 5);
        bank.setEntry(nEntry++, picture);
        bank.setEntry(nEntry++, textBytes(goods.pszName));
        bank.setEntry(nEntry++, word32(goods.nPrice));
        bank.setEntry(nEntry++, {goods.nTheme});
        bank.setEntry(nEntry++, word32(goods.nValue));
    }
    return bAll;
}
