#pragma once
// The base interface of every component, and the factory every component
// library exports.
#include <cstdint>

#include "InterfaceIds.h"
#include "KStatus.h"

#define K_EXPORT extern "C" __attribute__((visibility("default")))

class IKUnknown
{
public:
    // Stores null in *ppOut first; on an id the object answers, stores the
    // interface, adds a reference and returns K_OK; otherwise K_FAIL.
    virtual KSTATUS QueryInterface(std::uint32_t nId, void** ppOut) = 0;
    virtual std::int32_t AddRef() = 0;
    virtual std::int32_t Release() = 0;

protected:
    virtual ~IKUnknown() = default;
};

// Every component library exports "CreateInstance" with this shape. The
// argument is ignored; callers by file name pass 0.
using PFN_CreateInstance = IKUnknown* (*)(void* pIgnored);

// Releases *pp once and clears it: the holder's one release of its reference.
template <class T>
void KSafeRelease(T*& pp)
{
    if (pp != nullptr) {
        pp->Release();
        pp = nullptr;
    }
}
