/*
 * Checks two text helpers against tables of inputs and expected strings. formatNumberWithCommas
 * must group digits by threes with the sign kept in front, across the whole 32-bit range.
 * stripExtension must cut a name at its last dot.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "kernel/text_format.h"

namespace {

TEST(FormatNumberWithCommas, GroupsDigitsInThrees)
{
    struct Case {
        std::int32_t nValue;
        const char* pszWant;
    };
    const Case cases[] = {
        {0, "0"},
        {5, "5"},
        {-5, "-5"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {15100, "15,100"},
        {16048, "16,048"},
        {-2500, "-2,500"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {-1000000, "-1,000,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        // The buffer is filled with 'X', so a missing terminator shows as extra characters in the
        // comparison.
        char szOut[FORMATTED_NUMBER_SIZE + 8];
        std::memset(szOut, 'X', sizeof szOut);
        formatNumberWithCommas(c.nValue, szOut);
        EXPECT_STREQ(szOut, c.pszWant) << c.nValue;
        // Even INT_MIN, at 14 characters ("-2,147,483,648"), must stay below
        // FORMATTED_NUMBER_SIZE.
        EXPECT_LT(std::strlen(szOut), FORMATTED_NUMBER_SIZE);
    }
}

TEST(StripExtension, CutsAtTheLastDot)
{
    struct Case {
        const char* pszName;
        const char* pszWant;
    };
    // A name whose only dot comes first, ".hidden", is cut to the empty string.
    const Case cases[] = {
        {"event12.tyf", "event12"},
        {"picture.big.tyf", "picture.big"},
        {"noextension", "noextension"},
        {"trailingdot.", "trailingdot"},
        {".hidden", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stripExtension(c.pszName), std::string(c.pszWant)) << c.pszName;
    }
}

}  // namespace
