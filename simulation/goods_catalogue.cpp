// The goods table's records and accessors.
#include "simulation/goods_catalogue.h"

#include <utility>

namespace {
// Returned by reference for an unknown goods or theme, so the accessors can hand back a reference
// that stays valid after they return.
const std::string g_sNoName;
const std::vector<std::uint32_t> g_noGoods;
} // namespace

// Every theme gets an empty goods list and name slot up front, so addGoods can index
// m_ppThemeGoods by any theme below the count.
GoodsCatalogue::GoodsCatalogue(std::uint32_t nThemeCount) : m_nThemeCount(nThemeCount)
{
    m_ppThemeGoods.resize(nThemeCount);
    m_ppThemeNames.resize(nThemeCount);
}

void GoodsCatalogue::addGoods(std::shared_ptr<Picture> pPicture, std::string sName, std::int32_t nPrice,
                              std::uint8_t nTheme, std::int32_t nValue)
{
    // The id is the goods' position in the parallel vectors: each push below appends at index nId,
    // keeping all five as long as m_nCount.
    const std::uint32_t nId = m_nCount++;
    // A theme byte at or past the theme count is stored as NO_GOODS_THEME and counted: with 12
    // themes, a byte of 12 is unthemed.
    if (!isTheme(nTheme)) {
        nTheme = NO_GOODS_THEME;
        ++m_nUnthemedCount;
    } else {
        // Each theme list keeps its ids in the order the goods were added.
        m_ppThemeGoods[nTheme].push_back(nId);
    }
    m_ppPictures.push_back(std::move(pPicture));
    m_ppNames.push_back(std::move(sName));
    m_pPrices.push_back(nPrice);
    m_pThemes.push_back(nTheme);
    m_pGoodsValues.push_back(nValue);
}

std::uint32_t GoodsCatalogue::getPrice(std::uint32_t nGoods) const
{
    return isGoods(nGoods) ? static_cast<std::uint32_t>(m_pPrices[nGoods]) : 0;
}

std::uint8_t GoodsCatalogue::getCategory(std::uint32_t nGoods) const
{
    return isGoods(nGoods) ? m_pThemes[nGoods] : NO_GOODS_THEME;
}

std::int32_t GoodsCatalogue::getWeight(std::uint32_t nGoods) const
{
    return isGoods(nGoods) ? m_pGoodsValues[nGoods] : 0;
}

const std::string& GoodsCatalogue::getName(std::uint32_t nGoods) const
{
    return isGoods(nGoods) ? m_ppNames[nGoods] : g_sNoName;
}

const std::vector<std::uint32_t>& GoodsCatalogue::getThemeGoods(std::uint32_t nTheme) const
{
    return isTheme(nTheme) ? m_ppThemeGoods[nTheme] : g_noGoods;
}
