#include "handle.h"

#include "win32/files.h"

BOOL CloseHandle(HANDLE hObject)
{
    if (!isUsableHandle(hObject)) {
        return FALSE;
    }
    delete hObject;
    return TRUE;
}
