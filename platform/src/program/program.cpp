#include "platform/program.h"

#include <unistd.h>

#include <csignal>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "display/window_display.h"
#include "headless/script.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/script_state.h"
#include "platform/stop_signals.h"
#include "quit/quit_watch.h"
#include "win32/window.h"
#include "window/main_window.h"

namespace {

// Runs every 100 ms of real time at most, beside the program. A stop signal
// ends the program as a closed window does: through its own exit, which
// saves the settings.
void watchProgram()
{
    if (const int nSignal = platformTakeStopSignal(); nSignal != 0) {
        if (platformMainWindow() == nullptr && !platformQuitRequested()) {
            // No window to close (a tool, or a game not yet started): the
            // signal does what it always does.
            std::signal(nSignal, SIG_DFL);
            std::raise(nSignal);
            return;
        }
        platformLog("signal %d: asking the program to quit", nSignal);
        platformRequestClose();
    }
    quitWatchCheck(quitWatchNowMs());
}

std::string commandLine(int argc, char** argv)
{
    std::string sLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            sLine += ' ';
        }
        sLine += argv[i];
    }
    return sLine;
}

int runHeadless(const std::function<int()>& pfnProgram)
{
    std::mutex mutex;
    std::condition_variable done;
    bool bDone = false;
    int nResult = 0;
    std::thread program([&] {
        platformClockSetProgramThread();
        const int nValue = pfnProgram();
        std::lock_guard lock(mutex);
        nResult = nValue;
        bDone = true;
        done.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        while (!done.wait_for(lock, std::chrono::milliseconds(100), [&bDone] { return bDone; })) {
            lock.unlock();
            watchProgram();
            lock.lock();
        }
    }
    program.join();
    return nResult;
}

} // namespace

void platformRequestClose()
{
    quitWatchNoteAsked();
    platformPostToMainWindow(WM_CLOSE, 0, 0);
}

bool platformQuitRequested()
{
    return quitWatchAsked() || platformQuitPosted();
}

int platformRunProgram(int argc, char** argv, PlatformEntry pfnEntry)
{
    const char* pszScript = std::getenv("RQ5_SCRIPT");
    if (pszScript != nullptr && pszScript[0] != '\0' && !scriptLoad(pszScript)) {
        return 2;
    }
    // After the script is read: its shots still go to the folder it was
    // started from.
    platformSettleWorkingDirectory();
    std::string sCommandLine = commandLine(argc, argv);
    auto pfnProgram = [pfnEntry, &sCommandLine] {
        return pfnEntry(nullptr, nullptr, sCommandLine.data(), SW_SHOWNORMAL);
    };
    platformCatchStopSignals();
    const int nResult = platformIsHeadless() ? runHeadless(pfnProgram) : displayRun(pfnProgram, watchProgram);
    return scriptFailed() ? kScriptExpectFailedStatus : nResult;
}
