#pragma once
// Reference counting for the stand-in DirectX objects: one atomic count that
// starts at one for the creator; the last Release deletes the object.
#include <atomic>

#include "win32/d3d7.h"

namespace rq5d3d
{

template <class TBase>
class ComObject : public TBase
{
public:
    ULONG AddRef() override { return m_nRefs.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() override
    {
        const ULONG nLeft = m_nRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (nLeft == 0) {
            delete this;
        }
        return nLeft;
    }

    // Answers only the null interface id; the stand-ins are reached through
    // their creation functions, not by asking.
    HRESULT QueryInterface(const GUID& riid, void** ppOut) override
    {
        (void)riid;
        if (ppOut != nullptr) {
            *ppOut = nullptr;
        }
        return E_NOINTERFACE;
    }

protected:
    ComObject() = default;
    ~ComObject() override = default;

private:
    std::atomic<ULONG> m_nRefs{1};
};

} // namespace rq5d3d
