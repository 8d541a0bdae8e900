/*
 * Supplies MessageBoxA. It turns the Big5 caption and text into UTF-8 and logs them. The answer
 * comes from a scripted reply if one is queued, then from the box's first button when headless or
 * with no active display, and otherwise from a box shown on the display thread.
 */
#include <cstdio>
#include <mutex>

#include "dialog/big5_text.h"
#include "display/window_display.h"
#include "headless/script.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "win32/messagebox.h"

namespace {

// The first button of each kind of box: what Enter chooses.
int firstButton(UINT nType)
{
    // The low four bits choose the button set; MB_OK, MB_OKCANCEL and any other value give IDOK.
    switch (nType & 0x0F) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

} // namespace

int MessageBoxA(HWND, LPCSTR pszText, LPCSTR pszCaption, UINT nType)
{
    const std::string sCaption = big5ToUtf8(pszCaption != nullptr ? pszCaption : "Error");
    const std::string sText = big5ToUtf8(pszText != nullptr ? pszText : "");
    platformLog("message box \"%s\": %s", sCaption.c_str(), sText.c_str());
    // A forced failure returns 0 after the text has been logged.
    if (platformShouldFail("MessageBoxA")) {
        return 0;
    }
    int nAnswer = 0;
    if (scriptTakeAnswer(nAnswer)) {
        // A scripted answer wins in both modes, so scripts run unattended.
    } else if (platformIsHeadless() || !displayIsActive()) {
        nAnswer = firstButton(nType);
    } else {
        nAnswer = displayMessageBox(sCaption, sText, nType);
    }
    platformLog("message box answered %d", nAnswer);
    return nAnswer;
}
