#pragma once
// Reference counting and QueryInterface shared by the engine's objects. The
// count starts at 0; the factory that hands an object out adds the first
// reference, and the last Release destroys it.
#include <atomic>
#include <cstdint>
#include <new>

#include "KUnknown.h"

template <class TInterface, std::uint32_t... kIds>
class K3DObject : public TInterface
{
public:
    KSTATUS QueryInterface(std::uint32_t nId, void** ppOut) override
    {
        if (ppOut == nullptr) {
            return K_FAIL;
        }
        *ppOut = nullptr;
        if (nId != IID_IKUnknown && ((nId != kIds) && ...)) {
            return K_FAIL;
        }
        *ppOut = static_cast<TInterface*>(this);
        AddRef();
        return K_OK;
    }

    std::int32_t AddRef() override { return m_nRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    std::int32_t Release() override
    {
        const std::int32_t nLeft = m_nRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (nLeft == 0) {
            delete this;
        }
        return nLeft;
    }

protected:
    K3DObject() = default;
    ~K3DObject() override = default;

private:
    std::atomic<std::int32_t> m_nRefCount{0};
};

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
