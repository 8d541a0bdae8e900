#pragma once
// Every HANDLE the platform layer hands out points at one of these, so that
// CloseHandle can close any of them.
#include "win32/types.h"

struct KPlatformHandle
{
    virtual ~KPlatformHandle() = default;
};

// True for a handle value that can point at an object.
inline bool isUsableHandle(HANDLE h)
{
    return h != nullptr && reinterpret_cast<std::uintptr_t>(h) != ~static_cast<std::uintptr_t>(0);
}
