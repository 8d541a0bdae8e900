#pragma once
// Reference counting shared by the stand-in COM objects: one atomic count
// that starts at one for the creator; the last Release deletes the object,
// once, however many threads release at the same time.
#include <atomic>

#include "win32/com.h"

template <class... TBases>
class ComObject : public TBases...
{
public:
    ULONG AddRef() override { return m_nRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override
    {
        const ULONG nLeft = m_nRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (nLeft == 0) {
            delete this;
        }
        return nLeft;
    }

    // Answers no id: objects reached only through their creation functions
    // keep this; the others answer their own ids.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        (void)riid;
        if (ppv != nullptr) {
            *ppv = nullptr;
        }
        return E_NOINTERFACE;
    }

protected:
    ComObject() = default;
    ~ComObject() override = default;

private:
    std::atomic<ULONG> m_nRefCount{1};
};
