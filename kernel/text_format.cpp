/*
 * Turns a signed 32-bit value into comma-grouped decimal text in a caller's buffer, and cuts the
 * last extension off a name.
 */
#include "kernel/text_format.h"

void formatNumberWithCommas(std::int32_t nValue, char* pszOut)
{
    // Widened first: the magnitude of the smallest i32 does not fit an i32.
    std::uint32_t nMagnitude = nValue < 0 ? 0u - static_cast<std::uint32_t>(nValue)
                                          : static_cast<std::uint32_t>(nValue);
    char szReversed[FORMATTED_NUMBER_SIZE];
    std::size_t nLength = 0;
    std::size_t nDigits = 0;
    // Digits come out lowest first, with a comma before every fourth: 1234567 leaves "765,432,1"
    // here for the copy below to reverse, and zero still writes "0".
    do {
        if (nDigits > 0 && nDigits % 3 == 0) {
            szReversed[nLength++] = ',';
        }
        szReversed[nLength++] = static_cast<char>('0' + nMagnitude % 10);
        nMagnitude /= 10;
        ++nDigits;
    } while (nMagnitude != 0);

    char* pszWrite = pszOut;
    if (nValue < 0) {
        *pszWrite++ = '-';
    }
    while (nLength > 0) {
        *pszWrite++ = szReversed[--nLength];
    }
    *pszWrite = '\0';
}

std::string stripExtension(const std::string& sName)
{
    // A name with a leading dot and no other gives an empty string.
    const std::size_t nDot = sName.rfind('.');
    return nDot == std::string::npos ? sName : sName.substr(0, nDot);
}
