/*
 * Tests drive the CD audio component, made through the loader, against a fake disc of three silent
 * tracks that the platform plays in real time. They check the component's result codes, the drive
 * state that a second MCI client sees through driveStatus, and the notification codes queued for
 * the notify window. SetUp inserts the disc, drains old notifications and sets a fake window
 * handle. TearDown releases the component and removes the disc, so no drive state or notification
 * carries over to the next test. Tests that time playback sleep against the track lengths, so a
 * slow machine shifts only the margins built into those sleeps.
 */
#include <gtest/gtest.h>

#include "IKCDRom.h"
#include "component_maker.h"
#include "media_test_support.h"
#include "platform/cd_audio.h"
#include "platform/failure.h"
#include "win32/window.h"

#include <chrono>
#include <thread>

namespace {

// The handle is never used as a real window here. takeCodes only checks that every notification is
// addressed to it.
HWND const kWindow = reinterpret_cast<HWND>(0x5150);

// Three silent tracks: 300 ms, 200 ms and 400 ms.
const std::vector<DWORD> kDisc = {300, 200, 400};

class CDRomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformSetFailures("");
        platformInsertFakeDisc(kDisc);
        // Draining before the component exists means notifications from an earlier test are never
        // counted here.
        drainNotifications();
        m_pCD = makeComponent<IKCDRom>(IID_IKCDRom);
        ASSERT_NE(m_pCD, nullptr);
        // SetNotifyWindow returns the component itself.
        EXPECT_EQ(m_pCD->SetNotifyWindow(kWindow), m_pCD);
    }
    void TearDown() override
    {
        platformSetFailures("");
        if (m_pCD != nullptr) {
            m_pCD->Release();
        }
        platformInsertFakeDisc({});
    }

    static void drainNotifications()
    {
        PlatformMciNotification n;
        while (platformTakeMciNotification(n)) {
        }
    }

    // The notification codes the window received, oldest first.
    static std::vector<WPARAM> takeCodes()
    {
        // Each call empties the queue, so a second call sees only codes that arrived after the
        // first.
        std::vector<WPARAM> codes;
        PlatformMciNotification n;
        while (platformTakeMciNotification(n)) {
            EXPECT_EQ(n.hWindow, kWindow);
            codes.push_back(n.wParam);
        }
        return codes;
    }

    // What another user of the shared drive sees.
    static DWORD driveStatus(DWORD nItem)
    {
        // Opens a second, shareable device of the CD audio type, so the status read reflects the
        // drive itself rather than the component's own view of it.
        MCI_OPEN_PARMSA open{};
        open.lpstrDeviceType = "CDAudio";
        if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE | MCI_WAIT,
                            reinterpret_cast<DWORD_PTR>(&open)) != 0) {
            // All ones marks a failed open, distinct from any track number or mode the tests
            // expect.
            return 0xFFFFFFFF;
        }
        MCI_STATUS_PARMS status{};
        status.dwItem = nItem;
        // The status result is not checked. If the query fails, dwReturn keeps its zeroed value
        // and 0 is returned.
        mciSendCommandA(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status));
        MCI_GENERIC_PARMS generic{};
        mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic));
        return static_cast<DWORD>(status.dwReturn);
    }

    void detect()
    {
        ASSERT_EQ(m_pCD->Command(KCD_DETECT, 0), KCD_OK);
        // Detecting twice must still succeed with the track count unchanged at 3.
        ASSERT_EQ(m_pCD->Command(KCD_DETECT, 0), KCD_OK) << "detecting again is harmless";
        ASSERT_EQ(m_pCD->Command(KCD_GET_TRACK_COUNT, 0), 3);
    }

    IKCDRom* m_pCD = nullptr;
};

TEST_F(CDRomTest, WithoutADiscNothingIsAvailable)
{
    platformInsertFakeDisc({});
    EXPECT_EQ(m_pCD->Detect(), KCD_FAIL);
    EXPECT_EQ(m_pCD->GetTrackCount(), 0);
    // Without a disc, every playback command fails even with a valid-looking argument of 1.
    for (const auto nCommand : {KCD_PLAY_TRACK, KCD_REPLAY, KCD_PAUSE, KCD_RESUME, KCD_CLOSE, KCD_SEEK_SECOND}) {
        SCOPED_TRACE(nCommand);
        EXPECT_EQ(m_pCD->Command(nCommand, 1), KCD_FAIL);
    }
    EXPECT_EQ(m_pCD->IsMode(MCI_MODE_STOP), KCD_FAIL);
    // 15 and 0 are outside the command set and fail whatever the disc state.
    EXPECT_EQ(m_pCD->Command(15, 0), KCD_FAIL) << "unknown command";
    EXPECT_EQ(m_pCD->Command(0, 0), KCD_FAIL);
}

TEST_F(CDRomTest, PlaysOneTrackOrTheLastToTheEndOfTheDisc)
{
    detect();
    struct Case
    {
        std::int32_t nTrack;
        DWORD nMilliseconds; // how long it plays
        DWORD nEndTrack;     // where the drive rests afterwards
    };
    // Each track plays alone and the drive rests at the start of the next one. For example, track
    // 1 plays its 300 ms and stops on track 2. Track 3 is the last, so it stops on 3.
    const Case cases[] = {{1, 300, 2}, {2, 200, 3}, {3, 400, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTrack);
        ASSERT_EQ(m_pCD->PlayTrack(c.nTrack), KCD_OK);
        EXPECT_EQ(m_pCD->IsMode(MCI_MODE_PLAY), KCD_OK);
        EXPECT_EQ(m_pCD->IsOnTrack(), KCD_FAIL) << "already on the track";
        EXPECT_EQ(driveStatus(MCI_STATUS_CURRENT_TRACK), static_cast<DWORD>(c.nTrack));
        // Sleeping 100 ms short of the track length and then 150 ms more straddles the end: no
        // notification before, exactly one after.
        Sleep(c.nMilliseconds - 100);
        EXPECT_TRUE(takeCodes().empty()) << "still playing";
        Sleep(150);
        EXPECT_EQ(m_pCD->IsMode(MCI_MODE_STOP), KCD_OK);
        EXPECT_EQ(driveStatus(MCI_STATUS_CURRENT_TRACK), c.nEndTrack);
        const std::vector<WPARAM> codes = takeCodes();
        ASSERT_EQ(codes.size(), 1u);
        // The single code queued for a track played to its end counts as done when passed with
        // MM_MCINOTIFY.
        EXPECT_TRUE(m_pCD->IsPlayDone(kWindow, MM_MCINOTIFY, codes[0], 1));
    }
    // After the loop the current track is 3, so -1 replays 3. Tracks run 1..3, so 4 and 0 fail.
    ASSERT_EQ(m_pCD->PlayTrack(-1), KCD_OK) << "-1 plays the current track again";
    EXPECT_EQ(driveStatus(MCI_STATUS_CURRENT_TRACK), 3u);
    EXPECT_EQ(m_pCD->PlayTrack(4), KCD_FAIL);
    EXPECT_EQ(m_pCD->PlayTrack(0), KCD_FAIL) << "tracks count from 1";
}

TEST_F(CDRomTest, ReplayPauseResumeAndStop)
{
    detect();
    // Track 2 lasts 200 ms. After 100 ms of play it is paused for 300 ms without finishing, then
    // resumed with about 100 ms left, so 150 ms later it reports success.
    ASSERT_EQ(m_pCD->PlayTrack(2), KCD_OK);
    Sleep(100);
    ASSERT_EQ(m_pCD->Pause(), KCD_OK);
    EXPECT_EQ(m_pCD->IsMode(MCI_MODE_PAUSE), KCD_OK);
    Sleep(300);
    EXPECT_TRUE(takeCodes().empty()) << "a paused track does not finish";
    ASSERT_EQ(m_pCD->Resume(), KCD_OK);
    EXPECT_EQ(m_pCD->IsMode(MCI_MODE_PLAY), KCD_OK);
    Sleep(150);
    EXPECT_EQ(takeCodes(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});

    ASSERT_EQ(m_pCD->Replay(), KCD_OK);
    EXPECT_EQ(driveStatus(MCI_STATUS_CURRENT_TRACK), 2u);
    // Stopping a replayed track sends an aborted notification. IsPlayDone rejects both that code
    // and a successful code carried on a different message id.
    ASSERT_EQ(m_pCD->Stop(), KCD_OK);
    const std::vector<WPARAM> codes = takeCodes();
    ASSERT_EQ(codes, std::vector<WPARAM>{MCI_NOTIFY_ABORTED});
    EXPECT_FALSE(m_pCD->IsPlayDone(kWindow, MM_MCINOTIFY, codes[0], 1));
    EXPECT_FALSE(m_pCD->IsPlayDone(kWindow, MM_MCINOTIFY + 1, MCI_NOTIFY_SUCCESSFUL, 1));
    // Stop clears the current track, so Replay and Pause fail, yet another Stop still succeeds.
    EXPECT_EQ(m_pCD->Replay(), KCD_FAIL) << "nothing is current after Stop";
    EXPECT_EQ(m_pCD->Pause(), KCD_FAIL);
    EXPECT_EQ(m_pCD->Stop(), KCD_OK);
}

TEST_F(CDRomTest, SeekCommandsWalkEveryTrackAndWrapAround)
{
    detect();
    ASSERT_EQ(m_pCD->PlayTrack(1), KCD_OK);
    struct Case
    {
        std::int32_t nCommand;
        std::int32_t nArgument;
        DWORD nTrack;
    };
    // NEXT wraps from the last track to the first and PREVIOUS from the first to the last.
    // SEEK_SECOND goes to 2, SEEK_LAST to 3, and SEEK_TRACK takes a zero-based argument, so 0
    // means track 1. Every seek leaves the drive stopped.
    const Case cases[] = {
        {KCD_NEXT, 0, 2},        {KCD_NEXT, 0, 3}, {KCD_NEXT, 0, 1}, // from the last back to the first
        {KCD_PREVIOUS, 0, 3},                                        // from the first to the last
        {KCD_PREVIOUS, 0, 2},    {KCD_PREVIOUS, 0, 1},
        {KCD_SEEK_SECOND, 0, 2}, {KCD_SEEK_LAST, 0, 3}, {KCD_SEEK_TRACK, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCommand << " to " << c.nTrack);
        ASSERT_EQ(m_pCD->Command(c.nCommand, c.nArgument), KCD_OK);
        EXPECT_EQ(driveStatus(MCI_STATUS_CURRENT_TRACK), c.nTrack);
        EXPECT_EQ(m_pCD->IsMode(MCI_MODE_STOP), KCD_OK);
    }
    // Previous and next keep the current track in step with the drive.
    ASSERT_EQ(m_pCD->Command(KCD_NEXT, 0), KCD_OK);
    EXPECT_EQ(m_pCD->IsOnTrack(), KCD_FAIL);
    ASSERT_EQ(m_pCD->PlayTrack(-1), KCD_OK);
    EXPECT_EQ(driveStatus(MCI_STATUS_CURRENT_TRACK), 2u);
    // With a zero-based argument, 3 names a fourth track, which this disc lacks.
    EXPECT_EQ(m_pCD->Command(KCD_SEEK_TRACK, 3), KCD_FAIL) << "no fourth track";

    ASSERT_EQ(m_pCD->Stop(), KCD_OK);
    EXPECT_EQ(m_pCD->Command(KCD_NEXT, 0), KCD_FAIL) << "nothing current";
    EXPECT_EQ(m_pCD->Command(KCD_PREVIOUS, 0), KCD_FAIL);
}

TEST_F(CDRomTest, CloseAndDestructionReleaseTheDrive)
{
    detect();
    ASSERT_EQ(m_pCD->PlayTrack(3), KCD_OK);
    // Close stops the drive. A second Close succeeds with nothing open, but IsMode then fails for
    // lack of a device.
    ASSERT_EQ(m_pCD->Close(), KCD_OK);
    EXPECT_EQ(driveStatus(MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(m_pCD->Close(), KCD_OK) << "nothing left open";
    EXPECT_EQ(m_pCD->IsMode(MCI_MODE_STOP), KCD_FAIL) << "no device to ask";

    ASSERT_EQ(m_pCD->PlayTrack(3), KCD_OK);
    takeCodes();
    // Releasing the last reference returns 0. Destruction stops the playing drive, and the aborted
    // notification still reaches the window.
    EXPECT_EQ(m_pCD->Release(), 0);
    m_pCD = nullptr;
    EXPECT_EQ(driveStatus(MCI_STATUS_MODE), MCI_MODE_STOP) << "the owner forgot Close";
    EXPECT_EQ(takeCodes(), std::vector<WPARAM>{MCI_NOTIFY_ABORTED});
}

TEST_F(CDRomTest, FailedStatusClosesTheDevice)
{
    detect();
    ASSERT_EQ(m_pCD->PlayTrack(1), KCD_OK);
    // A failing status query makes the component close its device, so the drive stops and later
    // commands fail until it is opened again.
    platformSetFailures("mciSendCommandA:status");
    EXPECT_EQ(m_pCD->IsOnTrack(), KCD_FAIL);
    platformSetFailures("");
    EXPECT_EQ(driveStatus(MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(m_pCD->Pause(), KCD_FAIL) << "the device was closed";

    // Failing the play or set command makes PlayTrack or SeekTrack report the failure.
    platformSetFailures("mciSendCommandA:play");
    EXPECT_EQ(m_pCD->PlayTrack(2), KCD_FAIL);
    platformSetFailures("mciSendCommandA:set");
    EXPECT_EQ(m_pCD->SeekTrack(0), KCD_FAIL);
    platformSetFailures("");
}

TEST_F(CDRomTest, TheWindowReceivesTheNotificationWithoutAsking)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "CDRomTestWindow";
    // A real window is needed here, because the notification is posted as a window message instead
    // of the fake queue being read.
    RegisterClassA(&windowClass);
    HWND hWindow = CreateWindowExA(0, "CDRomTestWindow", "cd", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr);
    ASSERT_NE(hWindow, nullptr);
    m_pCD->SetNotifyWindow(hWindow);
    detect();
    ASSERT_EQ(m_pCD->PlayTrack(2), KCD_OK);
    // Track 2 lasts 200 ms, so by 250 ms it has ended and its message is waiting.
    Sleep(250);
    // Nothing touches the device: the notification still arrives.
    MSG message{};
    bool bDone = false;
    // Peeks up to 200 times at 5 ms apart, about one second in all, handing each message to
    // IsPlayDone until one reports the end.
    for (int i = 0; i < 200 && !bDone; ++i) {
        while (!bDone && PeekMessageA(&message, hWindow, 0, 0, PM_REMOVE)) {
            bDone = m_pCD->IsPlayDone(message.hwnd, message.message, message.wParam, message.lParam);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(bDone);
    DestroyWindow(hWindow);
}

} // namespace
