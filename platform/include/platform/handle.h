#pragma once
// The object behind every HANDLE the layer hands out (threads, files, ...).
// CloseHandle deletes it through the virtual destructor.
#include <cstdint>

#include "win32/types.h"

struct KPlatformHandle
{
    virtual ~KPlatformHandle() = default;
    // WaitForSingleObject on this handle: WAIT_OBJECT_0, WAIT_TIMEOUT or,
    // for handles that cannot be waited for, WAIT_FAILED.
    virtual DWORD waitFor(DWORD nMilliseconds);
};

// True for a handle value that can point at an object (not null, not the
// all-ones value that failed calls return).
inline bool isUsableHandle(HANDLE h)
{
    return h != nullptr && reinterpret_cast<std::uintptr_t>(h) != ~static_cast<std::uintptr_t>(0);
}
