/*
 * Waiting and closing act only on handles isUsableHandle accepts; WaitForSingleObject dispatches
 * to the handle's waitFor, and CloseHandle deletes the object.
 */
#include "platform/handle.h"

#include "platform/log.h"
#include "win32/threads.h"

DWORD KPlatformHandle::waitFor(DWORD)
{
    // A handle kind without its own waitFor cannot be waited on.
    return WAIT_FAILED;
}

DWORD WaitForSingleObject(HANDLE hObject, DWORD nMilliseconds)
{
    if (!isUsableHandle(hObject)) {
        platformLog("WaitForSingleObject on an unusable handle");
        return WAIT_FAILED;
    }
    return hObject->waitFor(nMilliseconds);
}

BOOL CloseHandle(HANDLE hObject)
{
    if (!isUsableHandle(hObject)) {
        return FALSE;
    }
    delete hObject;
    return TRUE;
}
