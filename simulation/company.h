#pragma once
// A convenience-store chain, the player's or a rival's: its stores, money,
// goods ledger, sales counters, monthly accounts, job candidates and
// advertising. The game world owns its companies and deletes them through
// the list node's virtual destructor.
#include <cstdint>
#include <vector>

#include "canvas/linked_list.h"
#include "simulation/goods_ledger.h"
#include "simulation/hire_pool.h"
#include "simulation/monthly_history.h"

class GameDate;
class GoodsCatalogue;
class ISimulationHost;
class Picture;
class Store;

constexpr std::uint32_t ADVERTISING_MEDIA = 10;
// An advertising medium runs for 30 days of game minutes.
constexpr std::uint64_t ADVERTISING_MINUTES = 43200;
// Share refunded by Company::returnGoods (a constant, not the return factor).
constexpr double RETURN_GOODS_SHARE = 0.6;

class Company : public ListNode
{
public:
    Company() = default;
    ~Company() override;
    Company(const Company&) = delete;
    Company& operator=(const Company&) = delete;

    // Drops every part the record holds and makes them anew, empty, for the host's catalogue.
    void init(ISimulationHost* pKernel);
    Store* addStore();
    std::uint32_t getStoreCount() const { return m_pStores.getCount(); }
    Store* getStore(std::uint32_t nIndex) const;

    std::uint64_t getWarehouseCapacity() const;
    std::uint32_t getWarehouseStock() const;
    GoodsLine* findLine(std::uint32_t nGoods) const;
    std::uint32_t getPrice(std::uint32_t nGoods) const;
    std::uint32_t getCataloguePrice(std::uint32_t nGoods) const;
    std::uint32_t hasWarehouseStock(std::uint32_t nGoods) const;
    // The amount taken: n when the stock suffices, else the whole stock.
    std::uint32_t takeFromWarehouse(std::uint32_t nGoods, std::uint32_t n);
    // Counts the sale; with a line also books the money as turnover.
    bool recordSale(std::uint32_t nGoods, std::uint32_t n);
    bool returnGoods(std::uint32_t nGoods, std::uint32_t n);
    void autoRestock();
    void refreshGoodsLedger();
    void rollSalesCounters();
    std::uint32_t getBestSeller(std::int32_t n) const;
    void expireHireCandidates(std::uint64_t nNow);
    void expireAdvertising(std::uint64_t nNow);
    std::uint64_t computePersonnelCost(const GameDate& date) const;
    void chargePersonnelCost(const GameDate& date);
    void addPurchaseCost(std::uint32_t nAmount);
    void addReturnValue(std::uint32_t nAmount);
    void addPersonnelCost(std::uint32_t nAmount);
    void addAdvertisingCost(std::uint32_t nAmount);
    void addTurnover(std::uint32_t nAmount);
    // Appends a month record numbered month + 1 (month 0-11).
    void startMonth(std::uint32_t nMonth);
    void updateStaffSalaryMoods();

    // The company block of the save game; false when a part cannot be written.
    bool save(std::vector<std::uint8_t>& out) const;
    // Refuses a damaged block: false, and the company is left empty but sound.
    bool load(ISimulationHost* pKernel, const std::uint8_t* pData, std::size_t nSize);

    // Chain type 0-5: 0-3 the built-in chains, 4 the player's own logo.
    std::uint32_t m_nCompanyType = 0;
    float m_fPurchaseFactor = 1.0f;
    float m_fStorageFactor = 1.0f;
    float m_fAdvertisingFactor = 1.0f;
    float m_fReturnFactor = 0.6f;
    Picture* m_pLogo = nullptr;
    LinkedList m_pStores;
    std::uint64_t m_qwCash = 0;
    std::uint64_t m_qwDebt = 0;
    std::uint64_t m_qwLastMonthCash = 0;
    std::uint64_t m_qwLastMonthDebt = 0;
    ISimulationHost* m_pKernel = nullptr;
    const GoodsCatalogue* m_pCatalogue = nullptr;
    GoodsSalesTally* m_pSalesTally = nullptr;
    GoodsLedger* m_pLedger = nullptr;
    HirePool* m_pHirePool = nullptr;
    MonthlyHistory* m_pHistory = nullptr;
    std::uint32_t m_dwAdvertisingBits = 0;
    std::uint64_t m_aqwAdvertisingTime[ADVERTISING_MEDIA] = {};
    // The company's spare word: the game minute from which staff training is allowed again.
    std::uint32_t m_nNextTrainingTime = 0;
    // 0-100, changed by random events.
    std::uint32_t m_nReputation = 50;
    std::int32_t m_nLoan = 0;

private:
    void releaseParts();
    void rebuildGoodsLines();
    void rebuildCategoryLines();
};
