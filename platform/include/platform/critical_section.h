/*
 * Ties a CRITICAL_SECTION's life to the object and gives it lock and unlock, so std::lock_guard
 * can hold it. Copying is deleted because a copied section is not a usable one.
 */
#pragma once
// A CRITICAL_SECTION as a C++ lock (std::lock_guard, std::scoped_lock).
#include "win32/sync.h"

class PlatformCriticalSection
{
public:
    PlatformCriticalSection() { InitializeCriticalSection(&m_section); }
    ~PlatformCriticalSection() { DeleteCriticalSection(&m_section); }
    PlatformCriticalSection(const PlatformCriticalSection&) = delete;
    PlatformCriticalSection& operator=(const PlatformCriticalSection&) = delete;

    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};
