#include "kernel/game_kernel.h"

#include "kernel/game_world.h"
#include "kernel/number_display.h"

GameKernel::GameKernel() : m_sceneEntries(makeUnbuiltSceneEntries()) {}

GameKernel::~GameKernel()
{
    delete m_pNumberDisplay;
    delete m_pGameWorld;
}
