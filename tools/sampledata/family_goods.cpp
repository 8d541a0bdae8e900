// The goods catalogue: theme names and the built-in goods in the main data
// bank (groups 14, 15, 17, 18, 19), and NewGoods.ini with one bank of new
// goods. The counts follow the defaults of RQ5.ini: 38 themes, 153 goods;
// the names are sample_names.cpp's.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_names.h"
#include "sample_pictures.h"

namespace {

constexpr const char* kNewGoodsBank = "Sample";

std::vector<std::uint8_t> word32(std::uint32_t n)
{
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
            static_cast<std::uint8_t>(n >> 24)};
}

std::vector<std::uint8_t> textBytes(const char* pszUtf8)
{
    const std::string sText = big5Text(pszUtf8);
    return std::vector<std::uint8_t>(sText.begin(), sText.end());
}

// A one-picture set whose picture becomes the goods picture of the new
// goods: its shape and its name.
std::vector<std::uint8_t> goodsPictureSet(const SampleNewGoods& goods)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeGoodsPicture(40, goods.nIcon, goods.pszName);
    return buildTyfImage(entries);
}

} // namespace

bool buildGoodsFamily(SampleDataSet& data)
{
    bool bAll = true;
    for (std::int32_t t = 0; t < kSampleThemeCount; ++t) {
        bAll = data.addText(14, t, big5Text(sampleThemeName(t))) && bAll;
    }
    // Prices are one byte; 150-254 leaves a store's margin enough, at the
    // sample towns' trade, to pay its staff.
    for (std::int32_t i = 0; i < kSampleGoodsCount; ++i) {
        const auto nTheme = static_cast<std::uint8_t>(sampleGoodsTheme(i) + 1);
        bAll = data.addEntry(15, i, ENTRYCODEC_NONE, {nTheme}) && bAll;
        bAll = data.addEntry(17, i, ENTRYCODEC_NONE, word32(static_cast<std::uint32_t>(i % 5 + 1))) && bAll;
        bAll = data.addEntry(18, i, ENTRYCODEC_NONE, {static_cast<std::uint8_t>(150 + (i * 7) % 105)}) && bAll;
        bAll = data.addText(19, i, big5Text(sampleGoodsName(i))) && bAll;
    }
    // NewGoods.ini: one record {16-byte name, goods count}, and its bank of
    // five entries per goods.
    std::vector<std::uint8_t> list = word32(1);
    std::vector<std::uint8_t> name(16, 0);
    std::copy_n(kNewGoodsBank, std::char_traits<char>::length(kNewGoodsBank), name.begin());
    list.insert(list.end(), name.begin(), name.end());
    const std::vector<std::uint8_t> count = word32(static_cast<std::uint32_t>(kSampleNewGoodsCount));
    list.insert(list.end(), count.begin(), count.end());
    bAll = data.writeFile("Data\\DB\\NewGoods\\NewGoods.ini", list) && bAll;
    BankWriter& bank = data.ownBank(std::string("Data\\DB\\NewGoods\\") + kNewGoodsBank);
    std::int32_t nEntry = 0;
    for (std::int32_t k = 0; k < kSampleNewGoodsCount; ++k) {
        const SampleNewGoods& goods = sampleNewGoods(k);
        bank.setEntry(nEntry++, goodsPictureSet(goods));
        bank.setEntry(nEntry++, textBytes(goods.pszName));
        bank.setEntry(nEntry++, word32(goods.nPrice));
        bank.setEntry(nEntry++, {goods.nTheme});
        bank.setEntry(nEntry++, word32(goods.nValue));
    }
    return bAll;
}
