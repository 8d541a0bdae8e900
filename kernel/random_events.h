#pragma once
// The random events of the running game: a schedule of random hours and
// weekdays renewed every day and week, flags of what already happened, and
// the rules that decide, once an hour of game time, which event a store
// meets. The game world makes one and saves it in a 44-byte block.
#include <cstdint>
#include <vector>

class Company;
class GameDate;
class GameKernel;
class GameWorld;
class IEventAnnouncer;
class LinkedList;
class Store;

constexpr std::uint32_t RANDOM_EVENTS_BLOCK_SIZE = 44;
constexpr std::uint32_t EVENT_TIMEOUT_MS = 10000;

// Compares the player with the rivals for the monthly event.
class CompanyValuation
{
public:
    explicit CompanyValuation(GameKernel* pKernel) : m_pKernel(pKernel) {}
    // 0 the player wins against every rival (or there is none), 1 loses
    // against every rival, 2 anything between.
    std::int32_t rateAgainstRivals() const;
    static std::int32_t rateAgainstRivals(const Company& player, const LinkedList& rivals);

    GameKernel* m_pKernel;
};

class RandomEvents
{
public:
    RandomEvents(GameKernel* pKernel, const GameDate* pDate);
    RandomEvents(const RandomEvents&) = delete;
    RandomEvents& operator=(const RandomEvents&) = delete;

    // The 44-byte block of the save game.
    bool save(std::vector<std::uint8_t>& out) const;
    // False (nothing changed) unless the block is exactly 44 bytes.
    bool load(const std::uint8_t* pBlock, std::size_t nSize, GameKernel* pKernel, const GameDate* pDate);

    // The event shown for the store, or -1.
    std::int32_t trigger(Store* pStore);

    GameKernel* m_pKernel;
    // The game world's date, read when an event is due.
    const GameDate* m_pDate;
    CompanyValuation m_valuation;
    // Set by the running game each time before it triggers; null shows nothing.
    IEventAnnouncer* m_pAnnouncer = nullptr;
    // Rivals for the comparison when there is no kernel (tests).
    const LinkedList* m_pRivals = nullptr;

    std::uint8_t m_nLastMonth = 0;
    std::uint8_t m_nLastWeek = 0;
    std::uint8_t m_nLastDay = 0;
    std::uint8_t m_nLastHour = 0;
    std::uint8_t m_anDailyHours[5] = {};
    std::uint8_t m_anWeeklyHours[5] = {};
    std::uint8_t m_anWeekdays[5] = {};
    std::uint8_t m_abDailyCategory[4] = {};
    std::uint8_t m_abWeeklyCategory[4] = {};
    std::uint8_t m_bFestival = 0;
    std::uint8_t m_bReputation = 0;
    std::uint8_t m_bSummer = 0;
    std::uint8_t m_bCharity = 0;
    // Price, staff attitude, cleanliness.
    std::uint8_t m_abHourly[3] = {};
    // Staff mood, unhappy staff, rival comparison.
    std::uint8_t m_abMonthly[3] = {};
    // Two kept, goods availability, checkout.
    std::uint8_t m_abDaily[4] = {};
    // Flag 1 gives weather 3, flag 2 weather 4.
    std::uint8_t m_abSpecialWeather[3] = {};
    // Donations the player made since this record was made or loaded (not
    // saved): they go straight into the debt, past the month records.
    std::uint64_t m_nDonated = 0;

private:
    void runResets();
    void drawDailyHours();
    void drawWeeklySchedule();
    std::int32_t show(std::int32_t nEvent, std::int32_t nStyle);
    bool showFestival(std::int32_t& nShown);
    std::int32_t pickCategoryEvent(std::uint32_t nCategory);
    std::int32_t runCategoryEvents(Store& store, std::int32_t r);
    std::int32_t runStoreEvents(Store& store);
};
