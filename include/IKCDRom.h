#pragma once
// The CD-audio component over the MCI "cdaudio" device. Unlike the other
// components its operations return -1 for success and 0 for failure.
// Tracks are numbered from 1, as on the disc; SeekTrack alone takes an index
// from 0 (track index + 1).
#include "KUnknown.h"
#include "win32/mmsystem.h"

constexpr std::int32_t KCD_OK = -1;
constexpr std::int32_t KCD_FAIL = 0;

// Command numbers of IKCDRom::Command.
enum KCDCommand : std::int32_t
{
    KCD_DETECT = 1,
    KCD_GET_TRACK_COUNT = 2,
    KCD_PLAY_TRACK = 3,
    KCD_REPLAY = 4,
    KCD_IS_MODE = 5,
    KCD_STOP = 6,
    KCD_PAUSE = 7,
    KCD_RESUME = 8,
    KCD_CLOSE = 9,
    KCD_SEEK_TRACK = 10,
    KCD_SEEK_SECOND = 11,
    KCD_SEEK_LAST = 12,
    KCD_PREVIOUS = 13,
    KCD_NEXT = 14,
};

class IKCDRom : public IKUnknown
{
public:
    // Runs one of the operations below by its KCDCommand number.
    virtual std::int32_t Command(std::int32_t nCommand, std::int32_t nArgument) = 0;
    // Opens the device; the current track becomes 1.
    virtual std::int32_t Detect() = 0;
    // The number of tracks (0 on failure); closes the device Detect opened.
    virtual std::int32_t GetTrackCount() = 0;
    // Plays track 1..count (-1: the current one); the last plays to the end
    // of the disc, any other only itself.
    virtual std::int32_t PlayTrack(std::int32_t nTrack) = 0;
    virtual std::int32_t Replay() = 0;
    // KCD_OK when the device's mode is nMode (an MCI_MODE_ value).
    virtual std::int32_t IsMode(DWORD nMode) = 0;
    // KCD_OK while the device has not reached the current track.
    virtual std::int32_t IsOnTrack() = 0;
    virtual std::int32_t Stop() = 0;
    virtual std::int32_t Pause() = 0;
    virtual std::int32_t Resume() = 0;
    virtual std::int32_t Close() = 0;
    // Seeks to the start of track nIndex + 1.
    virtual std::int32_t SeekTrack(std::int32_t nIndex) = 0;
    // The window that receives MM_MCINOTIFY of plays and seeks.
    virtual IKCDRom* SetNotifyWindow(HWND hWindow) = 0;
    // True for MM_MCINOTIFY with MCI_NOTIFY_SUCCESSFUL.
    virtual bool IsPlayDone(HWND hWindow, UINT nMessage, WPARAM wParam, LPARAM lParam) = 0;
};
