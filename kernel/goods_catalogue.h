#pragma once
// The goods table: the built-in goods of the main data bank followed by the
// new goods of the banks that NewGoods.ini lists. One per program run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/picsource.h"

constexpr const char* NEW_GOODS_LIST = "Data\\DB\\NewGoods\\NewGoods.ini";
constexpr std::uint32_t NEW_GOODS_NAME_SIZE = 16;
// Bounds on counts read from files, far above any real catalogue.
constexpr std::int32_t MAX_GOODS = 65536;
constexpr std::int32_t MAX_GOODS_THEMES = 255;

struct NewGoodsBankRecord
{
    std::string sName;
    std::uint32_t nGoodsCount;
};

// Reads the list file's records; records whose name is not a plain file
// name (no terminating zero, a separator or "..") are left out. False when
// the data is shorter than its count says.
bool parseNewGoodsList(const std::uint8_t* pData, std::size_t nSize, std::vector<NewGoodsBankRecord>& records);

class GoodsCatalogue
{
public:
    explicit GoodsCatalogue(std::uint32_t nThemeCount);

    // Appends a goods; a theme outside the catalogue's themes keeps the goods
    // out of every theme list.
    void addGoods(std::unique_ptr<Picture> pPicture, std::string sName, std::int32_t nPrice, std::uint8_t nTheme,
                  std::int32_t nValue);

    std::uint32_t m_nCount = 0;
    std::vector<std::unique_ptr<Picture>> m_ppPictures;
    std::vector<std::string> m_ppNames;
    std::vector<std::int32_t> m_pPrices;
    std::vector<std::uint8_t> m_pThemes;
    std::vector<std::int32_t> m_pGoodsValues;
    std::vector<std::vector<std::uint32_t>> m_ppThemeGoods;
    std::uint32_t m_nThemeCount;
    std::vector<std::string> m_ppThemeNames;
    // Goods whose theme byte named no theme.
    std::uint32_t m_nUnthemedCount = 0;
};
