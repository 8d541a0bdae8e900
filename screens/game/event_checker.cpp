// The event checker's frame step and its scenes.
#include "screens/game/event_checker.h"

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/music_thread.h"
#include "kernel/system_settings.h"

EventChecker::EventChecker(RunningGameScreen* pScreen, GameKernel& kernel)
    : m_pScreen(pScreen), m_pKernel(&kernel)
{
}

EventChecker::~EventChecker() = default;

GameWorld* EventChecker::getWorld() const
{
    return m_pKernel->m_pGameWorld;
}

void EventChecker::takeSnapshot()
{
    const GameWorld* pWorld = getWorld();
    if (pWorld == nullptr) {
        return;
    }
    m_abEndFlagsBefore[0] = pWorld->m_bGameOver;
    m_abEndFlagsBefore[1] = pWorld->m_bGreatSuccess;
    m_abEndFlagsBefore[2] = pWorld->m_bOneMillionShown;
    m_abEndFlagsBefore[3] = pWorld->m_bTenStoresShown;
    m_nDayPhaseBefore = static_cast<std::int32_t>(pWorld->m_nDayPhase);
    m_nWeatherBefore = static_cast<std::int32_t>(pWorld->m_nWeather);
}

void EventChecker::checkAndDoEvent()
{
    takeSnapshot();
}

bool EventChecker::oneMillionReachedThisFrame() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && m_abEndFlagsBefore[2] == 0 && pWorld->m_bOneMillionShown != 0;
}

bool EventChecker::tenStoresReachedThisFrame() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && m_abEndFlagsBefore[3] == 0 && pWorld->m_bTenStoresShown != 0;
}

bool EventChecker::dayPhaseChanged() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && static_cast<std::int32_t>(pWorld->m_nDayPhase) != m_nDayPhaseBefore;
}

bool EventChecker::weatherChanged() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && static_cast<std::int32_t>(pWorld->m_nWeather) != m_nWeatherBefore;
}

void EventChecker::playAdvisorClips(const std::int32_t* pClips)
{
    (void)pClips;
}

void EventChecker::playAdvisorClip(std::int32_t nClip)
{
    const std::int32_t clips[2] = {nClip, -1};
    playAdvisorClips(clips);
}

void EventChecker::pauseMusic()
{
    if (m_pKernel->m_pMusicThread != nullptr) {
        m_pKernel->m_pMusicThread->pause();
    }
}

void EventChecker::restoreMusic()
{
    MusicThread* pMusic = m_pKernel->m_pMusicThread;
    if (pMusic == nullptr) {
        return;
    }
    const SystemSettings* pSettings = m_pKernel->m_pSettings;
    if (pSettings != nullptr && pSettings->m_bOption[OPT_MUSIC] != 0) {
        pMusic->resume();
    } else {
        pMusic->pause();
    }
}

bool EventChecker::takeCityNews(CityNewsItem& item)
{
    if (m_newsQueue.empty()) {
        return false;
    }
    item = std::move(m_newsQueue.front());
    m_newsQueue.pop_front();
    return true;
}
