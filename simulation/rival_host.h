#pragma once
// What the rival chains need of the game around them: the companies and the
// city of the game world, its per-level tables and clock, texts of the data
// bank and the event news boxes. The game world implements it; tests supply
// their own.
#include <cstdint>
#include <string>

class CityMap;
class Company;
class GameDate;
class LinkedList;

class IRivalHost
{
public:
    virtual ~IRivalHost() = default;

    virtual CityMap* getCityMap() = 0;
    // Null before the chain selection made it.
    virtual Company* getPlayerCompany() = 0;
    // The rival Companies; the list owns them.
    virtual LinkedList& getRivalList() = 0;
    virtual std::uint32_t getCityLevel() const = 0;
    virtual std::int32_t getStartingMoney() const = 0;
    virtual float getLandPriceFactor() const = 0;
    virtual std::uint64_t getGameMinute() const = 0;
    virtual const GameDate& getGameDate() const = 0;
    // Group-0 text of the data bank; empty when it cannot be read.
    virtual std::string loadText(std::int32_t nId) = 0;
    // The timed event news box: event number, Big5 text, milliseconds shown, style.
    virtual void showEventMessage(std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                                  std::int32_t nStyle) = 0;
};
