#pragma once
// Opens a rival chain's new store: asks the chain of site generators for a
// cell, pays for it, gives the store a manager and a floor size and
// announces it in the news box.
#include <cstdint>
#include <string>

class Company;
class CityMap;
class IRivalHost;

constexpr std::int32_t TEXT_RIVAL_NEWS_FIRST = 1092;
constexpr std::int32_t TEXT_RIVAL_NEWS_SECOND = 1094;

class RivalStoreOpener
{
public:
    explicit RivalStoreOpener(IRivalHost* pHost);
    ~RivalStoreOpener() = default;
    RivalStoreOpener(const RivalStoreOpener&) = delete;
    RivalStoreOpener& operator=(const RivalStoreOpener&) = delete;

    CityMap* getCityMap() const;
    // True when a store was opened; pTarget is the chain to settle near
    // (null for none).
    bool openStore(Company& company, Company* pTarget);

private:
    IRivalHost* m_pKernel;
    std::string m_sFirstPiece;
    std::string m_sSecondPiece;
};

// The floor size of a rival store's preset layout 0-8: 12, 14 or 16 cells a
// side, as the preset layouts hold it.
std::uint32_t getPresetFloorSide(std::uint32_t nPreset);
