#pragma once
// Big5 texts. The game keeps every text as Big5 bytes (with the Hong Kong
// supplement, which holds the few Cantonese characters); they become Unicode
// only inside the font layer and the message boxes.
#include <string>
#include <string_view>

// A Big5 lead byte starts a two-byte character when a trail byte follows it.
constexpr bool isBig5LeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

constexpr bool isBig5TrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}

// Length in bytes of the character at p (1 or 2; 0 at the terminator), the
// step CharNextA takes.
constexpr int big5CharLength(const char* p)
{
    const auto c = static_cast<unsigned char>(p[0]);
    if (c == 0) {
        return 0;
    }
    return isBig5LeadByte(c) && isBig5TrailByte(static_cast<unsigned char>(p[1])) ? 2 : 1;
}

// Whole-text conversions. They return false when some input has no form in
// the other encoding; the output then holds a '?' in its place.
bool platformBig5ToUtf8(std::string_view big5, std::string& sUtf8);
bool platformUtf8ToBig5(std::string_view utf8, std::string& sBig5);

// The Unicode code point of one Big5 character (one byte, or lead and trail
// byte); 0 when it has none.
char32_t platformBig5CharToUnicode(unsigned char cLead, unsigned char cTrail);

// The Big5 form of a text that stands in the sources as readable UTF-8:
// converted on first use and kept for the life of the program, so the
// pointer may be stored. A character without a Big5 form is logged and
// becomes '?'.
const char* big5Text(const char* pszUtf8);
