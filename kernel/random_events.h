#pragma once
// Timing of the random events and city news. The events themselves come with
// the running game; the game world makes and deletes this record.
#include <cstdint>

class GameKernel;
class GameDate;

class RandomEvents
{
public:
    RandomEvents(GameKernel* pKernel, const GameDate* pDate) : m_pKernel(pKernel), m_pDate(pDate) {}
    RandomEvents(const RandomEvents&) = delete;
    RandomEvents& operator=(const RandomEvents&) = delete;

    GameKernel* m_pKernel;
    // The game world's date, read when an event is due.
    const GameDate* m_pDate;
};
