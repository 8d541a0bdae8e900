#pragma once
// Character stepping over the game's Big5 texts.
#include "win32/types.h"

// The character after the one at psz: two bytes on for a Big5 lead byte
// followed by a trail byte, else one; psz itself at the terminator.
LPSTR CharNextA(LPCSTR psz);
