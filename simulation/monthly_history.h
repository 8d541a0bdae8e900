#pragma once
// A company's accounts: one record per game month, the last the current one.
#include <cstdint>

#include "canvas/linked_list.h"

class MonthRecord : public ListNode
{
public:
    std::uint32_t getPurchaseCost() const { return m_nPurchaseCost; }
    std::uint32_t getReturnValue() const { return m_nReturns; }
    std::uint32_t getPersonnelCost() const { return m_nPersonnelCost; }
    std::uint32_t getAdvertisingCost() const { return m_nAdvertisingCost; }
    std::uint32_t getTurnover() const { return m_nTurnover; }
    void addPurchaseCost(std::uint32_t n) { m_nPurchaseCost += n; }
    void addReturnValue(std::uint32_t n) { m_nReturns += n; }
    void addPersonnelCost(std::uint32_t n) { m_nPersonnelCost += n; }
    void addAdvertisingCost(std::uint32_t n) { m_nAdvertisingCost += n; }
    void addTurnover(std::uint32_t n) { m_nTurnover += n; }
    MonthRecord* getNextRecord() const { return static_cast<MonthRecord*>(getNext()); }

    std::uint32_t m_nPurchaseCost = 0;
    std::uint32_t m_nReturns = 0;
    std::uint32_t m_nPersonnelCost = 0;
    std::uint32_t m_nAdvertisingCost = 0;
    std::uint32_t m_nTurnover = 0;
    // 1-12.
    std::uint8_t m_nMonth = 1;
};

class MonthlyHistory
{
public:
    // The last record; null while there is none.
    MonthRecord* getCurrent() const { return static_cast<MonthRecord*>(m_records.getTail()); }
    MonthRecord* getFirst() const { return static_cast<MonthRecord*>(m_records.getHead()); }
    std::uint32_t getCount() const { return m_records.getCount(); }
    // Month number of the first record, 1 when empty.
    std::uint32_t getFirstMonth() const;
    // Calendar years the records span, at least 1.
    std::uint32_t countYears() const;
    std::uint32_t getFirstMonthOfYear(std::uint32_t nYear) const;
    std::uint32_t getLastMonthOfYear(std::uint32_t nYear) const;
    // The record that starts year y; null beyond the last year.
    MonthRecord* getYearRecord(std::uint32_t nYear) const;
    // Appends a record numbered month + 1 (month 0-11) with all counters 0.
    MonthRecord* startMonth(std::uint32_t nMonth);

    LinkedList m_records;
};
