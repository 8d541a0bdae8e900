#pragma once
// Checks a long headless run makes on the running game, on when
// RQ5_LONG_RUN_CHECKS=1: every game hour the store watch over the player's
// stores and the sizes of the game's lists; every game day that the player's
// money moved only by what its month records booked; at each year end the
// live heap (the resident size logged beside it) and a save that loads back
// and saves again to the same bytes; and the game's end when the rules end
// it; at every month end the loan and the bankruptcy rule; every game hour
// the day phase and each store's shift.
// Every problem is logged as "long-run check failed: ...", every year end as
// "long-run year end: ...".
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/store_watch.h"

class GameKernel;
class GameWorld;

class LongRunChecks
{
public:
    explicit LongRunChecks(GameKernel& kernel) : m_kernel(kernel) {}
    // True when the environment asks for the checks.
    static bool areWanted();
    // After a frame's events.
    void afterFrame();
    // Checks made anew (the running game restarts them whenever it runs
    // again) go on from the month ends these saw, in the same game.
    void carryMonthEndsFrom(const LongRunChecks& before) { m_monthEnds = before.m_monthEnds; }

private:
    // What the month ends seen so far left, for the rules that look back one.
    struct MonthEnds
    {
        const GameWorld* pWorld = nullptr;
        std::uint32_t nCount = 0;
        bool bKnown = false;     // the last month end was seen
        bool bLeftDebt = false;  // its settlement left debt over cash
        bool bGameOver = false;
    };

    void checkMonthEnd(const GameWorld& world);
    void checkHour(GameWorld& world);
    void checkDay(GameWorld& world);
    void checkYearEnd(GameWorld& world);
    void checkGameEnd(const GameWorld& world);
    void fail(const std::string& sProblem);

    GameKernel& m_kernel;
    StoreWatch m_watch;
    bool m_bStarted = false;
    std::uint64_t m_nLastHour = 0;
    std::uint64_t m_nLastDay = 0;
    std::uint32_t m_nLastYear = 0;
    // The player's money less what its records booked, at the last day.
    std::int64_t m_nUnbooked = 0;
    std::uint32_t m_nYearsSeen = 0;
    std::uint64_t m_nHeapAfterFirstYear = 0;
    bool m_bEndLogged = false;
    MonthEnds m_monthEnds;
    std::uint32_t m_nFailures = 0;
};
