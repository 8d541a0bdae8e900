#pragma once
// The city news: every few game hours a ticker message kind chosen from the
// date, the player's money and the shown store, with an optional text.
#include <cstdint>
#include <string>

class GameKernel;
class GameWorld;
class Store;

class CityNews
{
public:
    explicit CityNews(GameKernel* pKernel) : m_pKernel(pKernel) {}

    // The ticker kind (0: none chosen, the ticker picks an idle one); the
    // text is emptied first and filled for the kinds that carry one.
    std::int32_t compose(const Store* pStore, std::string& sText, const GameWorld& world) const;

    GameKernel* m_pKernel;
};
