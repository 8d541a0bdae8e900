/*
 * Plays background music on a thread of its own. A manual-reset gate event holds the thread until
 * resume opens it, and each pass through the open gate starts the next track every 500 ms when
 * nothing is playing. The track comes from the month and a counter, both of which each pass moves
 * on. Festival tracks raise a mode, so each plays once until setDate gives month 0, day 0. pause
 * closes the gate and silences the player; stop ends the thread through mode 0 and frees the
 * player.
 */
#include "kernel/music_thread.h"

#include <cstdio>

#include "kernel/sound_player.h"
#include "win32/sync.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {

constexpr std::uint16_t MODE_END = 0;
constexpr std::uint16_t MODE_RUNNING = 1;
constexpr std::int16_t FIRST_SEASON_TRACK = 16;
constexpr DWORD STEP_MILLISECONDS = 500;

struct FestivalTrack
{
    std::int16_t nMonth;
    bool bFromTheFifteenth;
    std::int16_t nTrack;
    std::uint16_t nMode;
};

// In the order each month tries them.
constexpr FestivalTrack FESTIVAL_TRACKS[] = {
    {0, true, 29, 2}, {4, true, 30, 3}, {5, true, 31, 4}, {7, false, 32, 5}, {11, false, 33, 6}, {11, true, 28, 7},
};

} // namespace

MusicThread::MusicThread(IDirectSound* pDirectSound)
{
    if (pDirectSound == nullptr) {
        return;
    }
    m_pPlayer = new SoundPlayer(pDirectSound, 100);
    // The event is manual-reset and starts closed, so the thread blocks at the gate from its first
    // step until resume.
    m_hGateOpen = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Running before the thread starts: it ends at once on mode 0.
    m_nMode = MODE_RUNNING;
    m_hThread = m_hGateOpen != nullptr ? CreateThread(nullptr, 0, musicThreadProc, this, 0, &m_nThreadId) : nullptr;
    if (m_hThread == nullptr) {
        m_nMode = MODE_END;
        return;
    }
    SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
}

MusicThread::~MusicThread()
{
    stop();
}

void MusicThread::setDate(std::int16_t nMonth, std::int16_t nDay, std::int32_t)
{
    m_nMonth = nMonth;
    m_nDay = nDay;
    if (nMonth == 0 && nDay == 0) {
        // This goes back to mode 1, so the festival tracks can play again.
        m_nMode = MODE_RUNNING;
    }
}

void MusicThread::pause()
{
    {
        std::lock_guard lock(m_gateLock);
        m_bPaused = true;
        ResetEvent(m_hGateOpen);
    }
    // pause never holds the gate lock while it waits for the player lock, which startNextTrack
    // holds around its call to isPaused.
    std::lock_guard lock(m_playerLock);
    if (m_pPlayer != nullptr) {
        m_pPlayer->stop();
    }
}

void MusicThread::resume()
{
    {
        std::lock_guard lock(m_gateLock);
        m_bPaused = false;
    }
    SetEvent(m_hGateOpen);
}

bool MusicThread::isPaused()
{
    std::lock_guard lock(m_gateLock);
    return m_bPaused;
}

void MusicThread::stop()
{
    if (m_hThread != nullptr) {
        // Mode 0 is set before the gate opens, so the woken thread sees it in waitAtGate and
        // leaves run.
        m_nMode = MODE_END;
        {
            std::lock_guard lock(m_gateLock);
            m_bPaused = false;
        }
        SetEvent(m_hGateOpen);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (m_hGateOpen != nullptr) {
        CloseHandle(m_hGateOpen);
        m_hGateOpen = nullptr;
    }
    std::lock_guard lock(m_playerLock);
    delete m_pPlayer;
    m_pPlayer = nullptr;
}

std::int16_t MusicThread::chooseTrack(std::int16_t nMonth, std::int16_t nDay, std::int16_t nCounter,
                                      std::uint16_t& nMode)
{
    if (nMonth < 0 || nMonth > 11) {
        return 0;
    }
    for (const FestivalTrack& festival : FESTIVAL_TRACKS) {
        // For example, month 4, day 14, mode 1 gives track 30 and mode 3; the next call, at mode
        // 3, falls to the season track 16 + 3 + counter. Month 11 plays 33, then 28 once the day
        // is above 13.
        if (festival.nMonth == nMonth && (!festival.bFromTheFifteenth || nDay > 13) && nMode < festival.nMode) {
            nMode = festival.nMode;
            return festival.nTrack;
        }
    }
    // There are three tracks per quarter, picked by the counter: month 7 with counter 2 gives 16 +
    // 6 + 2 = 24.
    return static_cast<std::int16_t>(FIRST_SEASON_TRACK + (nMonth / 3) * 3 + nCounter);
}

void MusicThread::advance(std::int16_t& nMonth, std::int16_t& nCounter)
{
    // The counter runs from 0 to 2; every third track moves to the next month, and month 11 wraps
    // to 0.
    if (++nCounter > 2) {
        nCounter = 0;
        if (++nMonth > 11 || nMonth < 0) {
            nMonth = 0;
        }
    }
}

DWORD MusicThread::musicThreadProc(LPVOID pThis)
{
    return static_cast<MusicThread*>(pThis)->run();
}

bool MusicThread::waitAtGate()
{
    WaitForSingleObject(m_hGateOpen, INFINITE);
    return m_nMode != MODE_END;
}

DWORD MusicThread::run()
{
    while (waitAtGate()) {
        startNextTrack();
        Sleep(STEP_MILLISECONDS);
    }
    return 0;
}

void MusicThread::startNextTrack()
{
    std::lock_guard lock(m_playerLock);
    // A pause that came after the gate keeps the music silent.
    if (isPaused() || m_pPlayer->isPlaying()) {
        return;
    }
    m_pPlayer->release();
    std::int16_t nMonth = m_nMonth;
    std::int16_t nCounter = m_nCounter;
    std::uint16_t nMode = m_nMode;
    // Copies of the month, counter and mode are worked on here and written back after the choice.
    const std::int16_t nTrack = chooseTrack(nMonth, m_nDay, nCounter, nMode);
    if (nTrack != 0) {
        // A stop asked for meanwhile wins over the festival mode.
        std::uint16_t nExpected = m_nMode;
        if (nExpected != MODE_END) {
            m_nMode.compare_exchange_strong(nExpected, nMode);
        }
        char szFile[32];
        std::snprintf(szFile, sizeof szFile, "Data\\Music\\%d.xfx", nTrack);
        // A missing track is skipped.
        if (m_pPlayer->loadWave(szFile)) {
            m_pPlayer->play(0);
        }
        m_nLastTrack = nTrack;
    }
    // The month and counter move on whether or not a track was chosen.
    advance(nMonth, nCounter);
    m_nMonth = nMonth;
    m_nCounter = nCounter;
}
