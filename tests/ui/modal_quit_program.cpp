// The real kernel in its window, with a title screen that is a modal dialog
// nobody answers: the program ends only when the game is asked to quit.
// The command line names the dialog: "message" or "choice".
#include <string>
#include <utility>

#include "kernel/game_kernel.h"
#include "kernel/program_entry.h"
#include "platform/log.h"
#include "ui/choice_popup.h"
#include "ui/message_dialog.h"
#include "win32/time.h"
#include "win32/winmain.h"

namespace {

// Where the popup stands; a script's "move 400 250" puts the mouse on its list.
constexpr std::int32_t POPUP_X = 300;
constexpr std::int32_t POPUP_Y = 200;

void runDialog(GameKernel& kernel, const std::string& sMode)
{
    const DWORD nStart = timeGetTime();
    std::int32_t nResult = 0;
    if (sMode == "choice") {
        const char* const pszChoices[CHOICE_COUNT] = {"1", "2", "3", "4", "5"};
        ChoicePopup popup;
        popup.create(&kernel, pszChoices);
        popup.m_nX = POPUP_X;
        popup.m_nY = POPUP_Y;
        nResult = popup.run();
    } else {
        MessageDialog box(&kernel);
        box.centerOnScreen();
        nResult = box.run("?", 1) ? 1 : 0;
    }
    platformLog("%s ended with %d after %u ms", sMode.c_str(), static_cast<int>(nResult),
                static_cast<unsigned>(timeGetTime() - nStart));
}

} // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR pszCommandLine, int nShowCommand)
{
    const std::string sMode = pszCommandLine != nullptr ? pszCommandLine : "";
    SceneEntries entries = makeKernelSceneEntries();
    entries.playIntro = [](GameKernel&) { return true; };
    entries.playVideo = [](GameKernel&, const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
        return true;
    };
    entries.runTitleScreen = [sMode](GameKernel& kernel) {
        kernel.fillScreen(0x404040);
        runDialog(kernel, sMode);
        // Only quitting leaves: the title comes back.
        kernel.m_nRunState = RUNSTATE_TITLE;
    };
    registerMainWindowClass(hInstance);
    runKernelInWindow(hInstance, nShowCommand, std::move(entries));
    return 0;
}
