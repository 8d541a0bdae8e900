// The city news: festival seasons at midnight, otherwise money, the store
// and the chain.
#include "kernel/city_news.h"

#include "kernel/game_world.h"
#include "platform/big5.h"
#include "simulation/city/city_map.h"
#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store.h"

namespace {
struct Season
{
    std::uint8_t nMonth;
    std::uint8_t nFirstDay;
    std::uint8_t nLastDay;
    std::int32_t nKind;
};
// Seasons match by month and an inclusive day range, first match wins: month 11, day 14 fits both
// {11,14,30} and {11,0,14}, and the earlier entry gives 12; day 5 gives 17.
constexpr Season SEASONS[] = {{11, 14, 30, 12}, {0, 14, 30, 13}, {4, 14, 30, 14},
                              {5, 14, 29, 15},  {7, 0, 14, 16},  {11, 0, 14, 17}};

std::int32_t composeSeason(const GameDate& date)
{
    for (const Season& season : SEASONS) {
        if (date.m_nMonth == season.nMonth && date.m_nDay >= season.nFirstDay && date.m_nDay <= season.nLastDay) {
            return season.nKind;
        }
    }
    // No season on this date gives kind 0, which leaves the ticker to pick an idle message.
    return 0;
}

const char* zoneName(std::int32_t nZone)
{
    switch (nZone) {
    case 0:
        return big5Text("道路");
    case 1:
        return big5Text("工業");
    case 2:
        return big5Text("住宅");
    case 3:
        return big5Text("商業");
    default:
        // Any other zone, including the -1 used when there is no city map, shows "xx".
        return "xx";
    }
}

std::int32_t composeStoreNews(const Store& store, std::string& sText, const GameWorld& world)
{
    // A coin flip picks the kind: 8 carries the store's customer count (0 without a customer
    // list), and 10 carries the name of the zone under the store.
    if (gameRandom() % 2 == 0) {
        const std::uint32_t nCustomers = store.m_pCustomers != nullptr ? store.m_pCustomers->getCount() : 0;
        sText = std::to_string(nCustomers);
        return 8;
    }
    const std::int32_t nZone =
        world.m_pCityMap != nullptr ? world.m_pCityMap->getZoneType(store.m_wMapX, store.m_wMapY) : -1;
    sText = zoneName(nZone);
    return 10;
}

std::int32_t composeChainNews(const Company& player, std::string& sText)
{
    // For a non-negative roll k runs 3 to 14. For 12 the text is the store count (kind 11), for 13
    // the best seller's name (kind 18), and for 14 kind 19 with a loan or 34 without; any other k
    // gives k + 20, e.g. 5 gives 25.
    const std::int32_t k = gameRandom() % 12 + 3;
    if (k == 12) {
        sText = std::to_string(player.getStoreCount());
        return 11;
    }
    if (k == 13) {
        // Without a catalogue, kind 18 is returned with an empty text.
        if (player.m_pCatalogue != nullptr) {
            sText = player.m_pCatalogue->getName(player.getBestSeller(1));
        }
        return 18;
    }
    if (k == 14) {
        return player.m_nLoan > 0 ? 19 : 34;
    }
    return k + 20;
}
} // namespace

std::int32_t CityNews::compose(const Store* pStore, std::string& sText, const GameWorld& world) const
{
    sText.clear();
    const GameDate& date = world.m_date;
    // The midnight hour always gives a season kind, even without a player company.
    if (date.m_nHour == 0) {
        return composeSeason(date);
    }
    const Company* pPlayer = world.m_pPlayerCompany;
    if (pPlayer == nullptr) {
        return 0;
    }
    // The unsigned difference is read as signed: cash 500 and debt 800 give -300, not a huge
    // positive number.
    const auto nNet = static_cast<std::int64_t>(pPlayer->m_qwCash - pPlayer->m_qwDebt);
    if (nNet > 0) {
        return 3;
    }
    if (nNet < 0) {
        return gameRandom() % 2 == 0 ? 1 : 4;
    }
    // Only a zero net balance reaches the text-carrying kinds: the shown store's news when there
    // is one, otherwise the chain's news.
    return pStore != nullptr ? composeStoreNews(*pStore, sText, world) : composeChainNews(*pPlayer, sText);
}
