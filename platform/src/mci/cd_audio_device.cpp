// The "cdaudio" device: one drive shared by every open of the device. Its
// disc is a fake one put in by tests; a play runs on the clock and finishes
// with a notification to the window that asked for one.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/cd_audio.h"
#include "platform/failure.h"
#include "text_util.h"
#include "win32/mmsystem.h"
#include "win32/window.h"

namespace {

// Any tracks past this count in an inserted list are dropped.
constexpr DWORD kMaxTracks = 99;
// Frames per second for MSF and TMSF positions; one frame is 1000/75 ms, about 13 ms.
constexpr DWORD kFramesPerSecond = 75;

// The one play notification still owed: the window that asked for it and the device that started
// the play.
struct PendingNotify
{
    bool bPending = false;
    HWND hWindow = nullptr;
    MCIDEVICEID nDevice = 0;
};

// Every member expects m_mutex to be held. The exported functions below take it, and the watcher
// thread holds it except while waiting.
class CdDrive
{
public:
    std::mutex m_mutex;

    CdDrive() = default;
    CdDrive(const CdDrive&) = delete;
    CdDrive& operator=(const CdDrive&) = delete;
    // Stops the watcher thread: the flag is set under the lock, every wait is woken so the loop
    // sees it, and then the thread is joined.
    ~CdDrive()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bQuit = true;
        }
        m_wake.notify_all();
        if (m_watcher.joinable()) {
            m_watcher.join();
        }
    }

    void insert(const std::vector<DWORD>& lengths)
    {
        // A play that already ended reports success before the disc changes; a play still running
        // is aborted.
        settle();
        abortPending();
        m_lengths.assign(lengths.begin(), lengths.begin() + std::min<std::size_t>(lengths.size(), kMaxTracks));
        // An empty list means no disc: the mode stays open, and every command other than open and
        // close fails as not ready.
        m_eMode = m_lengths.empty() ? MCI_MODE_OPEN : MCI_MODE_STOP;
        m_nPosition = 0;
    }

    MCIERROR command(MCIDEVICEID nDevice, UINT nMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam)
    {
        // Settling first makes every command see a finished play as stopped at its end.
        settle();
        // Open is the only command that has no device id, so it is handled before the lookup.
        if (nMessage == MCI_OPEN) {
            return open(dwFlags, reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam));
        }
        const auto it = m_devices.find(nDevice);
        if (it == m_devices.end()) {
            return MCIERR_INVALID_DEVICE_ID;
        }
        // Close works even with no disc in the drive.
        if (nMessage == MCI_CLOSE) {
            return close(nDevice, dwFlags, reinterpret_cast<MCI_GENERIC_PARMS*>(dwParam));
        }
        if (m_lengths.empty()) {
            return MCIERR_DEVICE_NOT_READY;
        }
        const auto* pGeneric = reinterpret_cast<const MCI_GENERIC_PARMS*>(dwParam);
        MCIERROR nError = MCIERR_UNRECOGNIZED_COMMAND;
        switch (nMessage) {
        case MCI_SET: nError = set(it->second, dwFlags, reinterpret_cast<const MCI_SET_PARMS*>(dwParam)); break;
        case MCI_STATUS: nError = status(it->second, dwFlags, reinterpret_cast<MCI_STATUS_PARMS*>(dwParam)); break;
        // Play posts its own notification when the play ends or is cut short, so it skips the
        // notifyDone below.
        case MCI_PLAY: return play(nDevice, it->second, dwFlags, reinterpret_cast<const MCI_PLAY_PARMS*>(dwParam));
        case MCI_SEEK: nError = seek(it->second, dwFlags, reinterpret_cast<const MCI_SEEK_PARMS*>(dwParam)); break;
        case MCI_STOP: nError = stop(); break;
        case MCI_PAUSE: nError = pause(); break;
        case MCI_RESUME: nError = resume(); break;
        default: break;
        }
        // Notifies only on success; an unrecognized command returns its error with no
        // notification.
        if (nError == 0) {
            notifyDone(nDevice, dwFlags, pGeneric);
        }
        return nError;
    }

    // Finishes a play whose time is up.
    void settle()
    {
        if (m_eMode != MCI_MODE_PLAY) {
            return;
        }
        // Unsigned subtraction keeps the elapsed time right across a wrap of timeGetTime. Example:
        // a play from 1000 to 4000 started at time 10000 ends once timeGetTime reaches 13000,
        // leaving the position at 4000.
        const DWORD nElapsed = timeGetTime() - m_nStartTime;
        if (nElapsed < m_nPlayTo - m_nPlayFrom) {
            return;
        }
        m_nPosition = m_nPlayTo;
        m_eMode = MCI_MODE_STOP;
        finishPending(MCI_NOTIFY_SUCCESSFUL);
    }

    bool take(PlatformMciNotification& notification)
    {
        // Notifications are handed out oldest first, each one once.
        if (m_notifications.empty()) {
            return false;
        }
        notification = m_notifications.front();
        m_notifications.pop_front();
        return true;
    }

private:
    struct OpenDevice
    {
        // Each open starts in MSF until MCI_SET changes it.
        DWORD nTimeFormat = MCI_FORMAT_MSF;
    };

    DWORD discLength() const
    {
        DWORD nTotal = 0;
        for (DWORD nLength : m_lengths) {
            nTotal += nLength;
        }
        return nTotal;
    }

    DWORD trackStart(DWORD nTrack) const
    {
        DWORD nStart = 0;
        // Sums the lengths of the tracks before nTrack: with lengths {1000, 2000, 3000}, track 3
        // starts at 3000. A track past the end gives the disc length.
        for (DWORD i = 1; i < nTrack && i <= m_lengths.size(); ++i) {
            nStart += m_lengths[i - 1];
        }
        return nStart;
    }

    // The position now, in milliseconds from the start of the disc.
    DWORD position() const
    {
        if (m_eMode == MCI_MODE_PLAY) {
            // Capped at the end of the play, because settle may not have run yet.
            return std::min(m_nPlayFrom + (timeGetTime() - m_nStartTime), m_nPlayTo);
        }
        return m_nPosition;
    }

    DWORD trackAt(DWORD nPosition) const
    {
        DWORD nStart = 0;
        // Tracks are numbered from 1. With lengths {1000, 2000}, 999 is track 1, 1000 is track 2,
        // and any position at or past the end counts as the last track. An empty disc gives 0.
        for (DWORD i = 0; i < m_lengths.size(); ++i) {
            nStart += m_lengths[i];
            if (nPosition < nStart) {
                return i + 1;
            }
        }
        return static_cast<DWORD>(m_lengths.size());
    }

    // A position in the device's time format to milliseconds; false when
    // it is not on the disc.
    bool toMilliseconds(const OpenDevice& device, DWORD nValue, DWORD& nMilliseconds) const
    {
        // Only the TMSF case uses this value.
        const DWORD nFrameMs = MCI_TMSF_FRAME(nValue) * 1000 / kFramesPerSecond;
        switch (device.nTimeFormat) {
        case MCI_FORMAT_MILLISECONDS: nMilliseconds = nValue; break;
        case MCI_FORMAT_MSF:
            // MSF packs minutes, seconds and frames into the low three bytes: 1 minute, 2 seconds
            // and 15 frames give 60000 + 2000 + 200 = 62200.
            nMilliseconds = (nValue & 0xFF) * 60000 + ((nValue >> 8) & 0xFF) * 1000 + ((nValue >> 16) & 0xFF) * 1000 / kFramesPerSecond;
            break;
        default: {
            const DWORD nTrack = MCI_TMSF_TRACK(nValue);
            // TMSF counts from the start of the named track, and that track must exist.
            if (nTrack < 1 || nTrack > m_lengths.size()) {
                return false;
            }
            nMilliseconds = trackStart(nTrack) + MCI_TMSF_MINUTE(nValue) * 60000 + MCI_TMSF_SECOND(nValue) * 1000 + nFrameMs;
            break;
        }
        }
        // The end of the disc itself is accepted; anything later is off the disc.
        return nMilliseconds <= discLength();
    }

    DWORD fromMilliseconds(const OpenDevice& device, DWORD nMilliseconds) const
    {
        const auto msf = [](DWORD n) {
            // Frames round down, so 62210 ms gives 1 minute, 2 seconds and 15 frames, which reads
            // back as 62200.
            return (n / 60000) | (((n / 1000) % 60) << 8) | (((n % 1000) * kFramesPerSecond / 1000) << 16);
        };
        switch (device.nTimeFormat) {
        case MCI_FORMAT_MILLISECONDS: return nMilliseconds;
        case MCI_FORMAT_MSF: return msf(nMilliseconds);
        default: {
            const DWORD nTrack = trackAt(nMilliseconds);
            // TMSF puts the track in the low byte and, above it, the offset within that track in
            // MSF form.
            return nTrack | (msf(nMilliseconds - trackStart(nTrack)) << 8);
        }
        }
    }

    MCIERROR open(DWORD_PTR dwFlags, MCI_OPEN_PARMSA* pParams)
    {
        // Only opens by device type are accepted.
        if (pParams == nullptr || (dwFlags & MCI_OPEN_TYPE) == 0 || pParams->lpstrDeviceType == nullptr) {
            return MCIERR_MISSING_PARAMETER;
        }
        if (lowercase(pParams->lpstrDeviceType) != "cdaudio") {
            return MCIERR_INVALID_DEVICE_NAME;
        }
        // Opening needs a disc; a true answer from platformShouldFail also turns the open into
        // this error.
        if (m_lengths.empty() || platformShouldFail("mciSendCommandA", "open")) {
            return MCIERR_DEVICE_NOT_READY;
        }
        // Ids count up from 1 and are not reused after close.
        const MCIDEVICEID nDevice = m_nNextDevice++;
        m_devices[nDevice] = OpenDevice{};
        pParams->wDeviceID = nDevice;
        notifyDone(nDevice, dwFlags, reinterpret_cast<const MCI_GENERIC_PARMS*>(pParams));
        return 0;
    }

    MCIERROR close(MCIDEVICEID nDevice, DWORD_PTR dwFlags, const MCI_GENERIC_PARMS* pParams)
    {
        // Only a play started through this id loses its notification.
        if (m_pending.bPending && m_pending.nDevice == nDevice) {
            finishPending(MCI_NOTIFY_ABORTED);
        }
        m_devices.erase(nDevice);
        // Closing the last open stops a running play where it is.
        if (m_devices.empty() && m_eMode != MCI_MODE_OPEN) {
            m_nPosition = position();
            m_eMode = MCI_MODE_STOP;
        }
        // The notification still names the id that was just closed.
        notifyDone(nDevice, dwFlags, pParams);
        return 0;
    }

    MCIERROR set(OpenDevice& device, DWORD_PTR dwFlags, const MCI_SET_PARMS* pParams)
    {
        // Without the time-format flag there is nothing to set, and the call succeeds.
        if ((dwFlags & MCI_SET_TIME_FORMAT) == 0) {
            return 0;
        }
        if (pParams == nullptr) {
            return MCIERR_MISSING_PARAMETER;
        }
        if (pParams->dwTimeFormat != MCI_FORMAT_MILLISECONDS && pParams->dwTimeFormat != MCI_FORMAT_MSF &&
            pParams->dwTimeFormat != MCI_FORMAT_TMSF) {
            return MCIERR_BAD_TIME_FORMAT;
        }
        if (platformShouldFail("mciSendCommandA", "set")) {
            return MCIERR_HARDWARE;
        }
        device.nTimeFormat = pParams->dwTimeFormat;
        return 0;
    }

    MCIERROR status(const OpenDevice& device, DWORD_PTR dwFlags, MCI_STATUS_PARMS* pParams)
    {
        if (pParams == nullptr || (dwFlags & MCI_STATUS_ITEM) == 0) {
            return MCIERR_MISSING_PARAMETER;
        }
        if (platformShouldFail("mciSendCommandA", "status")) {
            return MCIERR_HARDWARE;
        }
        switch (pParams->dwItem) {
        // Lengths are returned in milliseconds whatever the time format; only the position is
        // converted.
        case MCI_STATUS_NUMBER_OF_TRACKS: pParams->dwReturn = m_lengths.size(); return 0;
        case MCI_STATUS_MODE: pParams->dwReturn = m_eMode; return 0;
        // Always TRUE here, because command refuses everything except open and close when there is
        // no disc.
        case MCI_STATUS_MEDIA_PRESENT: pParams->dwReturn = TRUE; return 0;
        case MCI_STATUS_CURRENT_TRACK: pParams->dwReturn = trackAt(position()); return 0;
        case MCI_STATUS_POSITION: pParams->dwReturn = fromMilliseconds(device, position()); return 0;
        case MCI_STATUS_LENGTH:
            if ((dwFlags & MCI_TRACK) == 0) {
                pParams->dwReturn = discLength();
                return 0;
            }
            if (pParams->dwTrack < 1 || pParams->dwTrack > m_lengths.size()) {
                return MCIERR_OUTOFRANGE;
            }
            pParams->dwReturn = m_lengths[pParams->dwTrack - 1];
            return 0;
        default: return MCIERR_UNSUPPORTED_FUNCTION;
        }
    }

    MCIERROR play(MCIDEVICEID nDevice, const OpenDevice& device, DWORD_PTR dwFlags, const MCI_PLAY_PARMS* pParams)
    {
        // By default a play runs from where the drive is now to the end of the disc.
        DWORD nFrom = position();
        DWORD nTo = discLength();
        // Parameters are required only when a flag reads them.
        if ((dwFlags & (MCI_FROM | MCI_TO | MCI_NOTIFY)) != 0 && pParams == nullptr) {
            return MCIERR_MISSING_PARAMETER;
        }
        if (((dwFlags & MCI_FROM) && !toMilliseconds(device, pParams->dwFrom, nFrom)) ||
            ((dwFlags & MCI_TO) && !toMilliseconds(device, pParams->dwTo, nTo)) || nFrom > nTo) {
            return MCIERR_OUTOFRANGE;
        }
        if (platformShouldFail("mciSendCommandA", "play")) {
            return MCIERR_HARDWARE;
        }
        // A pending notification from an earlier play is replaced, and its window is told so.
        finishPending(MCI_NOTIFY_SUPERSEDED);
        m_nPlayFrom = nFrom;
        m_nPlayTo = nTo;
        m_nStartTime = timeGetTime();
        m_eMode = MCI_MODE_PLAY;
        if (dwFlags & MCI_NOTIFY) {
            // The watcher ends the play on time even if nothing else touches the drive.
            m_pending = {true, reinterpret_cast<HWND>(pParams->dwCallback), nDevice};
            watch();
        }
        if (dwFlags & MCI_WAIT) {
            // Waits in 10 ms steps while holding the drive lock, so other callers and the watcher
            // are held off until the play ends.
            while (m_eMode == MCI_MODE_PLAY) {
                Sleep(10);
                settle();
            }
        }
        // Ends a play with nothing left to run, such as one that starts at the end of the disc.
        settle();
        return 0;
    }

    MCIERROR seek(const OpenDevice& device, DWORD_PTR dwFlags, const MCI_SEEK_PARMS* pParams)
    {
        DWORD nTo = 0;
        if ((dwFlags & MCI_TO) == 0 || pParams == nullptr) {
            return MCIERR_MISSING_PARAMETER;
        }
        if (!toMilliseconds(device, pParams->dwTo, nTo)) {
            return MCIERR_OUTOFRANGE;
        }
        // Seeking ends any play and drops its notification.
        abortPending();
        m_nPosition = nTo;
        m_eMode = MCI_MODE_STOP;
        return 0;
    }

    MCIERROR stop()
    {
        // Freezes the position the play had reached; stop succeeds even when nothing is playing.
        m_nPosition = position();
        m_eMode = MCI_MODE_STOP;
        abortPending();
        return 0;
    }

    MCIERROR pause()
    {
        // Only a running play pauses, and its notification stays pending.
        if (m_eMode == MCI_MODE_PLAY) {
            m_nPosition = position();
            m_eMode = MCI_MODE_PAUSE;
        }
        return 0;
    }

    MCIERROR resume()
    {
        if (m_eMode == MCI_MODE_PAUSE) {
            // The rest of the paused play; its notification still waits.
            m_nPlayFrom = m_nPosition;
            m_nStartTime = timeGetTime();
            m_eMode = MCI_MODE_PLAY;
            m_wake.notify_all();
        }
        return 0;
    }

    void abortPending() { finishPending(MCI_NOTIFY_ABORTED); }

    // A watcher thread notices the end of a play whose window waits for its
    // notification, even when nobody uses the device meanwhile. It checks
    // the clock every few milliseconds of real time while a play is pending.
    void watch()
    {
        if (!m_watcher.joinable()) {
            // Started once, on the first notified play, and kept until the drive is destroyed.
            m_watcher = std::thread([this] { watchLoop(); });
        }
        m_wake.notify_all();
    }

    void watchLoop()
    {
        std::unique_lock lock(m_mutex);
        while (!m_bQuit) {
            // While a notified play runs, the loop checks every 5 ms; otherwise it sleeps until
            // watch, resume or the destructor wakes it.
            if (m_pending.bPending && m_eMode == MCI_MODE_PLAY) {
                m_wake.wait_for(lock, std::chrono::milliseconds(5));
                settle();
            } else {
                m_wake.wait(lock);
            }
        }
    }

    void finishPending(WPARAM nCode)
    {
        if (m_pending.bPending) {
            // The flag is cleared before posting, so each notification is sent only once.
            m_pending.bPending = false;
            post(m_pending.hWindow, nCode, m_pending.nDevice);
        }
    }

    // A command other than play, sent with MCI_NOTIFY, is done at once.
    void notifyDone(MCIDEVICEID nDevice, DWORD_PTR dwFlags, const MCI_GENERIC_PARMS* pParams)
    {
        if ((dwFlags & MCI_NOTIFY) && pParams != nullptr) {
            post(reinterpret_cast<HWND>(pParams->dwCallback), MCI_NOTIFY_SUCCESSFUL, nDevice);
        }
    }

    void post(HWND hWindow, WPARAM nCode, MCIDEVICEID nDevice)
    {
        // Every notification goes into the queue for platformTakeMciNotification, even one with no
        // window; when there is a window, the message is also posted to it.
        m_notifications.push_back({hWindow, nCode, static_cast<LPARAM>(nDevice)});
        if (hWindow != nullptr) {
            PostMessageA(hWindow, MM_MCINOTIFY, nCode, static_cast<LPARAM>(nDevice));
        }
    }

    std::vector<DWORD> m_lengths;
    std::map<MCIDEVICEID, OpenDevice> m_devices;
    MCIDEVICEID m_nNextDevice = 1;
    // MCI_MODE_OPEN here means there is no disc.
    DWORD m_eMode = MCI_MODE_OPEN;
    // The position in ms while not playing; during a play, position() derives it from the three
    // fields below.
    DWORD m_nPosition = 0;
    DWORD m_nPlayFrom = 0;
    DWORD m_nPlayTo = 0;
    DWORD m_nStartTime = 0;
    PendingNotify m_pending;
    std::deque<PlatformMciNotification> m_notifications;
    std::thread m_watcher;
    std::condition_variable m_wake;
    bool m_bQuit = false;
};

CdDrive& drive()
{
    // Built on first use; this one drive serves every device id.
    static CdDrive s_drive;
    return s_drive;
}

} // namespace

void platformInsertFakeDisc(const std::vector<DWORD>& trackLengths)
{
    std::lock_guard lock(drive().m_mutex);
    // An empty list takes the disc out.
    drive().insert(trackLengths);
}

bool platformTakeMciNotification(PlatformMciNotification& notification)
{
    std::lock_guard lock(drive().m_mutex);
    // Settling here lets a caller that only polls see a play end.
    drive().settle();
    return drive().take(notification);
}

MCIERROR mciSendCommandA(MCIDEVICEID nDevice, UINT nMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam)
{
    // Every command runs under the drive lock, one at a time.
    std::lock_guard lock(drive().m_mutex);
    return drive().command(nDevice, nMessage, dwFlags, dwParam);
}
