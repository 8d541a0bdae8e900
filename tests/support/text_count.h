#pragma once
// How often a text holds a part (a log line, a word), overlaps counted.
#include <string>

inline int countOf(const std::string& sText, const std::string& sPart)
{
    int nCount = 0;
    for (std::size_t nAt = sText.find(sPart); nAt != std::string::npos; nAt = sText.find(sPart, nAt + 1)) {
        ++nCount;
    }
    return nCount;
}
