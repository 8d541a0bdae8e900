#pragma once
// Small ASCII string helpers of the platform layer.
#include <string>

inline std::string lowercase(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

inline std::string trimmed(const std::string& s)
{
    const auto nFirst = s.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos) {
        return {};
    }
    const auto nLast = s.find_last_not_of(" \t\r\n");
    return s.substr(nFirst, nLast - nFirst + 1);
}
