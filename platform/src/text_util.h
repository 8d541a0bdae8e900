/*
 * Case-folding, comparison and trimming helpers that touch only ASCII letters and whitespace.
 */
#pragma once
// Small ASCII string helpers of the platform layer.
#include <string>
#include <string_view>

// Only 'A' through 'Z' change; every other byte, non-ASCII ones included, passes through.
inline char lowercaseAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowercase(std::string s)
{
    for (char& c : s) {
        c = lowercaseAscii(c);
    }
    return s;
}

// The same as comparing both lowercased, without making either.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowercaseAscii(a[i]) != lowercaseAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Strips spaces, tabs, CR and LF from both ends, so " ab\n" gives "ab"; an empty or all-whitespace
// string gives "".
inline std::string trimmed(const std::string& s)
{
    const auto nFirst = s.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos) {
        return {};
    }
    const auto nLast = s.find_last_not_of(" \t\r\n");
    return s.substr(nFirst, nLast - nFirst + 1);
}
