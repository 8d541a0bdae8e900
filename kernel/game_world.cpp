#include "kernel/game_world.h"

GameWorld::GameWorld(GameKernel* pKernel) : m_pKernel(pKernel) {}

GameWorld::~GameWorld()
{
    delete m_pPlayerCompany;
}

void GameWorld::advanceClock(std::uint64_t nMinutes)
{
    m_nClock += nMinutes;
    m_date.fromMinutes(m_nClock);
}
