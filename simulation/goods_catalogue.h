#pragma once
// The goods table: the built-in goods of the main data bank followed by the
// new goods of the banks that NewGoods.ini lists. One per program run, made
// by the kernel at start-up; the simulation reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Picture;

// Theme of a goods whose theme byte named no theme.
constexpr std::uint8_t NO_GOODS_THEME = 0xFF;

class GoodsCatalogue
{
public:
    explicit GoodsCatalogue(std::uint32_t nThemeCount);

    // Appends a goods; a theme outside the catalogue's themes is kept as
    // NO_GOODS_THEME and leaves the goods out of every theme list.
    void addGoods(std::shared_ptr<Picture> pPicture, std::string sName, std::int32_t nPrice, std::uint8_t nTheme,
                  std::int32_t nValue);

    bool isGoods(std::uint32_t nGoods) const { return nGoods < m_nCount; }
    bool isTheme(std::uint32_t nTheme) const { return nTheme < m_nThemeCount; }
    // The accessors read nothing beyond the table: 0 or empty for an unknown goods.
    std::uint32_t getPrice(std::uint32_t nGoods) const;
    // The goods theme (0-based), NO_GOODS_THEME when it has none.
    std::uint8_t getCategory(std::uint32_t nGoods) const;
    std::int32_t getWeight(std::uint32_t nGoods) const;
    const std::string& getName(std::uint32_t nGoods) const;
    // The goods a fixture of kind k shows are those of theme k - 1; empty for
    // a kind without a theme.
    const std::vector<std::uint32_t>& getThemeGoods(std::uint32_t nTheme) const;

    std::uint32_t m_nCount = 0;
    std::vector<std::shared_ptr<Picture>> m_ppPictures;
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
