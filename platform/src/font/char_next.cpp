/*
 * Advances a Big5 string pointer past one character, by the length big5CharLength reports, and
 * returns null for null.
 */
#include "platform/big5.h"
#include "win32/text.h"

LPSTR CharNextA(LPCSTR psz)
{
    if (psz == nullptr) {
        return nullptr;
    }
    return const_cast<LPSTR>(psz + big5CharLength(psz));
}
