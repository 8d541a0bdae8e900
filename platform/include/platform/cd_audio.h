#pragma once
// The "cdaudio" device of the media control interface. No disc drive exists
// here: opening it fails as a drive without media would, unless a test has
// put in a fake disc whose tracks are timed silence played by the clock.
#include <vector>

#include "win32/types.h"

// Puts in a disc of tracks with the given lengths in milliseconds (at most
// 99), replacing any disc; an empty list takes the disc out.
void platformInsertFakeDisc(const std::vector<DWORD>& trackLengths);

// A finished command's notification (MM_MCINOTIFY): the window that asked
// for it, the MCI_NOTIFY_ code and the device id. They are also posted to the
// window's message queue where the platform has one.
struct PlatformMciNotification
{
    HWND hWindow = nullptr;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Takes the oldest notification not yet taken; false when there is none.
// Finished plays are noticed when the device is next used or here.
bool platformTakeMciNotification(PlatformMciNotification& notification);
