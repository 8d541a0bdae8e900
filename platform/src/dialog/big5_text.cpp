#include "dialog/big5_text.h"

#include "platform/big5.h"

std::string big5ToUtf8(const char* pszBig5)
{
    std::string sUtf8;
    if (pszBig5 != nullptr) {
        platformBig5ToUtf8(pszBig5, sUtf8); // characters without a form become '?'
    }
    return sUtf8;
}
