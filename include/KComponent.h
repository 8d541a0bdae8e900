#pragma once
// Reference counting and QueryInterface shared by the components.
#include <atomic>
#include <cstdint>
#include <new>

#include "KUnknown.h"

// Implements IKUnknown for a component that answers the base id and each of
// kIds. The count starts at 0: whoever hands the object out adds the first
// reference. Release takes one atomic decrement and destroys the object when
// it reaches zero: two threads releasing at once can neither leak nor free
// twice.
template <class TInterface, std::uint32_t... kIds>
class KComponent : public TInterface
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

    std::int32_t getRefCount() const { return m_nRefCount.load(std::memory_order_relaxed); }

protected:
    KComponent() = default;
    ~KComponent() override = default;

private:
    std::atomic<std::int32_t> m_nRefCount{0};
};

// The body of a library's CreateInstance: a new object holding one reference,
// or null when it cannot be allocated.
template <class TImpl>
IKUnknown* KCreateComponent()
{
    TImpl* pObject = new (std::nothrow) TImpl();
    if (pObject == nullptr) {
        return nullptr;
    }
    pObject->AddRef();
    return pObject;
}
