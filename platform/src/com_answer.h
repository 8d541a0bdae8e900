#pragma once
// QueryInterface of the media stand-ins' objects.
#include <initializer_list>

#include "win32/com.h"

// Stores pThis in *ppv with a reference added when riid is one of the
// offered ids; otherwise null and E_NOINTERFACE.
template <class TInterface>
HRESULT answerInterface(TInterface* pThis, REFIID riid, void** ppv, std::initializer_list<IID> offered)
{
    if (ppv == nullptr) {
        return E_POINTER;
    }
    *ppv = nullptr;
    for (const IID& id : offered) {
        if (riid == id) {
            pThis->AddRef();
            *ppv = pThis;
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}
