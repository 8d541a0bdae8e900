// KoraCDRom: CD-audio playback through the MCI "cdaudio" device.
#include "IKCDRom.h"
#include "KComponent.h"

namespace {

// PlayTrack with this value plays the remembered track. Stop, Pause, Resume, Replay and stepTrack
// take it as nothing playing.
constexpr std::int32_t kNoTrack = -1;

DWORD trackPosition(std::int32_t nTrack)
{
    // TMSF position at the very start of track nTrack; only the low byte of the number is kept.
    return MCI_MAKE_TMSF(static_cast<BYTE>(nTrack), 0, 0, 0);
}

class CDRomComponent final : public KComponent<IKCDRom, IID_IKCDRom>
{
public:
    // An owner that forgets Close must not leave the drive playing.
    ~CDRomComponent() override
    {
        // m_nDevice 0 means no device is open.
        if (m_nDevice != 0) {
            send(MCI_STOP, MCI_WAIT, &m_generic);
            dropDevice();
        }
    }

    std::int32_t Command(std::int32_t nCommand, std::int32_t nArgument) override
    {
        switch (nCommand) {
        case KCD_DETECT: return Detect();
        case KCD_GET_TRACK_COUNT: return GetTrackCount();
        case KCD_PLAY_TRACK: return PlayTrack(nArgument);
        case KCD_REPLAY: return Replay();
        case KCD_IS_MODE: return IsMode(static_cast<DWORD>(nArgument));
        case KCD_STOP: return Stop();
        case KCD_PAUSE: return Pause();
        case KCD_RESUME: return Resume();
        case KCD_CLOSE: return Close();
        case KCD_SEEK_TRACK: return SeekTrack(nArgument);
        // SeekTrack seeks to nIndex + 1, so this lands on track 2 and KCD_SEEK_LAST on the last
        // track. KCD_SEEK_TRACK takes a zero-based index.
        case KCD_SEEK_SECOND: return SeekTrack(1);
        case KCD_SEEK_LAST: return SeekTrack(m_nTrackCount - 1);
        case KCD_PREVIOUS: return stepTrack(-1);
        case KCD_NEXT: return stepTrack(+1);
        default: return KCD_FAIL;
        }
    }

    std::int32_t Detect() override
    {
        dropDevice(); // a second Detect must not leave the first device open
        // On success the device stays open for GetTrackCount to query.
        m_nCurrentTrack = 1;
        m_bAvailable = openDevice();
        return m_bAvailable ? KCD_OK : KCD_FAIL;
    }

    std::int32_t GetTrackCount() override
    {
        MCI_STATUS_PARMS status{};
        status.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
        // A failed status read marks the drive unavailable, so PlayTrack fails until the next
        // successful Detect.
        if (send(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status) != 0) {
            m_bAvailable = false;
            return 0;
        }
        // The device Detect opened is closed once the count is read, so PlayTrack opens a fresh
        // one. If the close fails, 0 is returned and m_nTrackCount keeps its old value.
        if (send(MCI_CLOSE, MCI_WAIT, &m_generic) != 0) {
            return 0;
        }
        m_nDevice = 0;
        m_nTrackCount = static_cast<std::int32_t>(status.dwReturn);
        return m_nTrackCount;
    }

    std::int32_t PlayTrack(std::int32_t nTrack) override
    {
        if (!m_bAvailable) {
            return KCD_FAIL;
        }
        if (nTrack == kNoTrack) {
            nTrack = m_nCurrentTrack;
        }
        // Tracks count from 1 to m_nTrackCount, so before GetTrackCount succeeds every track is
        // refused.
        if (nTrack < 1 || nTrack > m_nTrackCount) {
            return KCD_FAIL;
        }
        if (m_nDevice != 0) {
            Close();
        }
        if (!openDevice() || !setTrackFormat()) {
            return KCD_FAIL;
        }
        // m_play and m_dwPlayFlags are kept so that Replay repeats this same range.
        m_play = {};
        m_play.dwCallback = reinterpret_cast<DWORD_PTR>(m_hNotifyWindow);
        m_play.dwFrom = trackPosition(nTrack);
        m_dwPlayFlags = MCI_FROM | MCI_NOTIFY;
        // Play stops at the start of the next track: track 3 of 10 plays from 3:00:00:00 to
        // 4:00:00:00. The last track has no MCI_TO and plays to the end of the disc.
        if (nTrack < m_nTrackCount) {
            m_play.dwTo = trackPosition(nTrack + 1);
            m_dwPlayFlags |= MCI_TO;
        }
        if (send(MCI_PLAY, m_dwPlayFlags, &m_play) != 0) {
            return KCD_FAIL;
        }
        // Set only once play has started; a failure keeps the earlier track.
        m_nCurrentTrack = nTrack;
        return KCD_OK;
    }

    std::int32_t Replay() override
    {
        if (m_nCurrentTrack == kNoTrack) {
            return KCD_FAIL;
        }
        // The callback is refreshed so that a window set since the last PlayTrack gets the
        // MM_MCINOTIFY.
        m_play.dwCallback = reinterpret_cast<DWORD_PTR>(m_hNotifyWindow);
        return send(MCI_PLAY, m_dwPlayFlags, &m_play) == 0 ? KCD_OK : KCD_FAIL;
    }

    std::int32_t IsMode(DWORD nMode) override
    {
        DWORD nValue = 0;
        if (!readStatus(MCI_STATUS_MODE, nValue)) {
            return KCD_FAIL;
        }
        return nValue == nMode ? KCD_OK : KCD_FAIL;
    }

    std::int32_t IsOnTrack() override
    {
        DWORD nTrack = 0;
        if (!readStatus(MCI_STATUS_CURRENT_TRACK, nTrack)) {
            return KCD_FAIL;
        }
        return static_cast<std::int32_t>(nTrack) != m_nCurrentTrack ? KCD_OK : KCD_FAIL;
    }

    std::int32_t Stop() override
    {
        if (m_nCurrentTrack == kNoTrack) {
            return KCD_OK;
        }
        // Cleared before the stop, so a second Stop returns KCD_OK at once. A failed stop closes
        // the device.
        m_nCurrentTrack = kNoTrack;
        if (m_nDevice != 0 && send(MCI_STOP, MCI_WAIT, &m_generic) != 0) {
            dropDevice();
            return KCD_FAIL;
        }
        return KCD_OK;
    }

    std::int32_t Pause() override
    {
        // Pause also needs an open device.
        if (!m_bAvailable || m_nCurrentTrack == kNoTrack || m_nDevice == 0) {
            return KCD_FAIL;
        }
        return send(MCI_PAUSE, MCI_WAIT, &m_generic) == 0 ? KCD_OK : KCD_FAIL;
    }

    std::int32_t Resume() override
    {
        if (!m_bAvailable || m_nCurrentTrack == kNoTrack) {
            return KCD_FAIL;
        }
        return send(MCI_RESUME, MCI_WAIT, &m_generic) == 0 ? KCD_OK : KCD_FAIL;
    }

    std::int32_t Close() override
    {
        // Fails when no Detect has succeeded, even though no device is open then.
        if (!m_bAvailable) {
            return KCD_FAIL;
        }
        if (m_nDevice == 0) {
            return KCD_OK;
        }
        return closeDevice() ? KCD_OK : KCD_FAIL;
    }

    std::int32_t SeekTrack(std::int32_t nIndex) override
    {
        // A failed time-format change closes the device.
        if (!setTrackFormat()) {
            Close();
            return KCD_FAIL;
        }
        m_seek.dwCallback = reinterpret_cast<DWORD_PTR>(m_hNotifyWindow);
        // nIndex is zero-based: 0 seeks to the start of track 1.
        m_seek.dwTo = trackPosition(nIndex + 1);
        return send(MCI_SEEK, MCI_TO | MCI_NOTIFY, &m_seek) == 0 ? KCD_OK : KCD_FAIL;
    }

    IKCDRom* SetNotifyWindow(HWND hWindow) override
    {
        m_hNotifyWindow = hWindow;
        return this;
    }

    bool IsPlayDone(HWND, UINT nMessage, WPARAM wParam, LPARAM) override
    {
        // Only a successful completion counts; an aborted or superseded play gives false.
        return nMessage == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL;
    }

private:
    MCIERROR send(UINT nMessage, DWORD dwFlags, void* pParams)
    {
        return mciSendCommandA(m_nDevice, nMessage, dwFlags, reinterpret_cast<DWORD_PTR>(pParams));
    }

    bool openDevice()
    {
        m_open = {};
        m_open.lpstrDeviceType = "cdaudio";
        if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE | MCI_WAIT,
                            reinterpret_cast<DWORD_PTR>(&m_open)) != 0) {
            return false;
        }
        m_nDevice = m_open.wDeviceID;
        return true;
    }

    bool setTrackFormat()
    {
        m_set.dwTimeFormat = MCI_FORMAT_TMSF;
        return send(MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, &m_set) == 0;
    }

    // Stops and closes the open device; true when both succeed.
    bool closeDevice()
    {
        const bool bStopped = send(MCI_STOP, MCI_WAIT, &m_generic) == 0;
        // The close is sent only after a successful stop. Otherwise the device and the current
        // track stay as they were.
        if (!bStopped || send(MCI_CLOSE, MCI_WAIT, &m_generic) != 0) {
            return false;
        }
        m_nDevice = 0;
        m_nCurrentTrack = kNoTrack;
        return true;
    }

    // Closes the device whatever state it is in.
    void dropDevice()
    {
        // Unlike closeDevice, errors are ignored and m_nCurrentTrack is left as it is.
        if (m_nDevice != 0) {
            send(MCI_CLOSE, MCI_WAIT, &m_generic);
            m_nDevice = 0;
        }
    }

    // A status item of the open device; a failed request closes it.
    bool readStatus(DWORD nItem, DWORD& nValue)
    {
        m_status = {};
        m_status.dwItem = nItem;
        if (send(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &m_status) != 0) {
            dropDevice();
            return false;
        }
        nValue = static_cast<DWORD>(m_status.dwReturn);
        return true;
    }

    // Previous (-1) or next (+1) track, wrapping around the disc.
    std::int32_t stepTrack(std::int32_t nStep)
    {
        if (m_nCurrentTrack == kNoTrack || m_nTrackCount < 1) {
            return KCD_FAIL;
        }
        std::int32_t nTrack = m_nCurrentTrack + nStep;
        // With 10 tracks, stepping +1 from track 10 gives track 1, and stepping -1 from track 1
        // gives track 10.
        if (nTrack < 1) {
            nTrack = m_nTrackCount;
        } else if (nTrack > m_nTrackCount) {
            nTrack = 1;
        }
        // Set before the seek, so it holds the new track even if the seek fails.
        m_nCurrentTrack = nTrack;
        // SeekTrack adds one back, so this seeks to the start of nTrack itself.
        return SeekTrack(nTrack - 1);
    }

    bool m_bAvailable = false;
    std::int32_t m_nTrackCount = 0;
    std::int32_t m_nCurrentTrack = kNoTrack;
    MCIDEVICEID m_nDevice = 0;
    // The parameter blocks are members: MCI writes results into them, and m_play stays for Replay.
    MCI_OPEN_PARMSA m_open{};
    MCI_SET_PARMS m_set{};
    MCI_PLAY_PARMS m_play{};
    DWORD m_dwPlayFlags = 0;
    MCI_GENERIC_PARMS m_generic{};
    MCI_STATUS_PARMS m_status{};
    MCI_SEEK_PARMS m_seek{};
    HWND m_hNotifyWindow = nullptr;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<CDRomComponent>();
}
