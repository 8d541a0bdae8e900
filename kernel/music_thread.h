#pragma once
// Background music: a thread of its own plays "Data\Music\16.xfx" to
// "33.xfx" one after another, chosen by the music month and day: the
// season's three tracks in turn, and each festival track once a year.
// Pausing closes a gate (an event) the thread waits at between tracks; the
// thread holds nothing while it waits.
#include <atomic>
#include <cstdint>

#include "platform/critical_section.h"
#include "win32/dsound.h"
#include "win32/types.h"

class SoundPlayer;

class MusicThread
{
public:
    // Makes the player and the thread, paused; without a DirectSound object
    // neither exists and the mode is 0.
    explicit MusicThread(IDirectSound* pDirectSound);
    // Stops the thread when stop() was not called.
    ~MusicThread();
    MusicThread(const MusicThread&) = delete;
    MusicThread& operator=(const MusicThread&) = delete;

    // The game date (month 0-11, day 0-based); January 1st makes the
    // festival tracks due again. The hour is not used.
    void setDate(std::int16_t nMonth, std::int16_t nDay, std::int32_t nHour);
    // Stops the music and holds the thread at its gate.
    void pause();
    void resume();
    // Ends the thread, waits for it and frees the player.
    void stop();

    // The track to start for that month, day and track counter; moves the
    // festival mode on when a festival track is chosen. 0 for a month
    // outside 0-11.
    static std::int16_t chooseTrack(std::int16_t nMonth, std::int16_t nDay, std::int16_t nCounter,
                                    std::uint16_t& nMode);
    // Moves the counter on; past 2 the month follows, past 11 back to 0.
    static void advance(std::int16_t& nMonth, std::int16_t& nCounter);

    bool isPaused();
    // The last track started, 0 before the first.
    std::int16_t lastTrack() const { return m_nLastTrack.load(); }
    std::uint16_t mode() const { return m_nMode.load(); }
    std::int16_t month() const { return m_nMonth.load(); }

private:
    static DWORD musicThreadProc(LPVOID pThis);
    DWORD run();
    // Waits while paused; false when asked to end.
    bool waitAtGate();
    void startNextTrack();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadId = 0;
    SoundPlayer* m_pPlayer = nullptr; // under m_playerLock
    PlatformCriticalSection m_playerLock;
    PlatformCriticalSection m_gateLock;
    HANDLE m_hGateOpen = nullptr; // a manual-reset event, set while not paused
    bool m_bPaused = true;        // under m_gateLock
    std::atomic<std::uint16_t> m_nMode{0};
    std::atomic<std::int16_t> m_nMonth{0};
    std::atomic<std::int16_t> m_nDay{0};
    std::atomic<std::int16_t> m_nCounter{0};
    std::atomic<std::int16_t> m_nLastTrack{0};
};
