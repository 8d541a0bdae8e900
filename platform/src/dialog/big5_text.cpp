#include "dialog/big5_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

std::string big5ToUtf8(const char* pszBig5)
{
    if (pszBig5 == nullptr) {
        return {};
    }
    iconv_t hConverter = ::iconv_open("UTF-8", "BIG5-HKSCS");
    if (hConverter == reinterpret_cast<iconv_t>(-1)) {
        return pszBig5;
    }
    std::string sOut;
    const std::size_t nLength = std::strlen(pszBig5);
    char* pIn = const_cast<char*>(pszBig5);
    std::size_t nInLeft = nLength;
    char buffer[256];
    while (nInLeft > 0) {
        char* pOut = buffer;
        std::size_t nOutLeft = sizeof(buffer);
        const std::size_t nDone = ::iconv(hConverter, &pIn, &nInLeft, &pOut, &nOutLeft);
        sOut.append(buffer, static_cast<std::size_t>(pOut - buffer));
        if (nDone == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte that starts no Big5 character, or a cut-off last one.
            sOut += '?';
            ++pIn;
            --nInLeft;
            ::iconv(hConverter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* pOut = buffer;
    std::size_t nOutLeft = sizeof(buffer);
    ::iconv(hConverter, nullptr, nullptr, &pOut, &nOutLeft);
    sOut.append(buffer, static_cast<std::size_t>(pOut - buffer));
    ::iconv_close(hConverter);
    return sOut;
}
