#pragma once
// Making and holding the engine's objects. Their reference counting and
// QueryInterface come from KComponent: the count starts at 0, the factory
// that hands an object out adds the first reference, and the last Release
// destroys it.
#include <cstdint>
#include <new>

#include "KComponent.h"

// Makes an object for a factory: stored in *ppOut with one reference, 0; or
// null and -1 when it cannot be allocated.
template <class TImpl, class TInterface, class... TArgs>
KSTATUS k3dCreate(TInterface** ppOut, TArgs&&... args)
{
    if (ppOut == nullptr) {
        return K_FAIL;
    }
    TImpl* pObject = new (std::nothrow) TImpl(static_cast<TArgs&&>(args)...);
    *ppOut = pObject;
    if (pObject == nullptr) {
        return K_FAIL;
    }
    pObject->AddRef();
    return K_OK;
}

// Holds p with a reference in place of what pHeld held.
template <class T>
void k3dHold(T*& pHeld, T* p)
{
    if (p != nullptr) {
        p->AddRef();
    }
    if (pHeld != nullptr) {
        pHeld->Release();
    }
    pHeld = p;
}
