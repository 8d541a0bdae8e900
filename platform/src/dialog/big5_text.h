#pragma once
// The game's Big5 texts as UTF-8, for the edges that need it (message boxes,
// the window title). Bytes that are not Big5 become '?'.
#include <string>

std::string big5ToUtf8(const char* pszBig5);
