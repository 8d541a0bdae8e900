#pragma once
// The one game being played: the companies and the clock. Only what the
// kernel's state machine reads so far; the running game adds the rest.
#include <cstdint>

#include "canvas/linked_list.h"
#include "kernel/company.h"
#include "kernel/game_date.h"

class GameKernel;

class GameWorld
{
public:
    explicit GameWorld(GameKernel* pKernel);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void advanceClock(std::uint64_t nMinutes);
    std::uint32_t getShift() const { return m_date.getShift(); }
    bool isManagerOnDuty() const { return m_date.isManagerOnDuty(); }
    std::uint32_t getDayPhase() const { return m_date.getDayPhase(); }

    GameKernel* m_pKernel;
    std::uint32_t m_nCityIndex = 0;
    // Null until the chain selection makes it.
    Company* m_pPlayerCompany = nullptr;
    // Rival Companies, owned by the list.
    LinkedList m_rivals;
    std::uint64_t m_nClock = 0;
    GameDate m_date;  // always the date of m_nClock
    // The player's store shown in the store view; -1 for the city map.
    std::int32_t m_nVisibleStoreIndex = -1;
};
