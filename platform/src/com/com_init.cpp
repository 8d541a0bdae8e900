/*
 * Counts CoInitialize calls per thread: the first gives S_OK, later ones S_FALSE; CoUninitialize
 * lowers the count, never below zero.
 */
#include "win32/com_init.h"

#include "platform/log.h"

namespace {

thread_local int t_nInitCount = 0;

} // namespace

HRESULT CoInitialize(LPVOID pReserved)
{
    if (pReserved != nullptr) {
        platformUnsupported("CoInitialize with a reserved argument");
        return E_NOTIMPL;
    }
    return t_nInitCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_nInitCount > 0) {
        --t_nInitCount;
    }
}
