#pragma once
// Small ASCII string helpers of the platform layer.
#include <string>
#include <string_view>

inline char lowercaseLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowercase(std::string s)
{
    for (char& c : s) {
        c = lowercaseLetter(c);
    }
    return s;
}

// lowercase(a) == lowercase(b), without making either.
inline bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowercaseLetter(a[i]) != lowercaseLetter(b[i])) {
            return false;
        }
    }
    return true;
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
