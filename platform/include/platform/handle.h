#pragma once
// The object behind every HANDLE the layer hands out (threads, files, ...).
// CloseHandle deletes it through the virtual destructor.
#include "win32/types.h"

struct KPlatformHandle
{
    virtual ~KPlatformHandle() = default;
    // WaitForSingleObject on this handle: WAIT_OBJECT_0, WAIT_TIMEOUT or,
    // for handles that cannot be waited for, WAIT_FAILED.
    virtual DWORD waitFor(DWORD nMilliseconds);
};
