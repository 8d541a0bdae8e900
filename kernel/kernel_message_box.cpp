/*
 * Logs a message box's caption and text instead of showing it, and always answers 1.
 */
#include "kernel/kernel_message_box.h"

#include "platform/log.h"

int logMessageBox(HWND, const char* pszText, const char* pszCaption, UINT)
{
    platformLog("[%s] %s\n", pszCaption != nullptr ? pszCaption : "",
                pszText != nullptr ? pszText : "");
    return 1;
}
