#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/big5.h"
#include "win32/text.h"

namespace {

TEST(Big5Test, GameTextsSurviveTheRoundTrip)
{
    // Texts the game shows, two of them Cantonese (supplement characters),
    // and a supplement letter written with a combining mark.
    const char* const texts[] = {"單位(%d元)", "確定", "佢哋今日冇嚟", "嘅", "許功蓋", "Plain ASCII 123", "",
                                 "E\xC3\x8A\xCC\x84"};
    for (const char* pszUtf8 : texts) {
        std::string sBig5;
        ASSERT_TRUE(platformUtf8ToBig5(pszUtf8, sBig5)) << pszUtf8;
        std::string sBack;
        ASSERT_TRUE(platformBig5ToUtf8(sBig5, sBack)) << pszUtf8;
        EXPECT_EQ(sBack, pszUtf8);
    }
}

TEST(Big5Test, KnownCodeAndCharacterLookup)
{
    // The common "middle" character is A4 A4 in every Big5 table.
    const std::string sBig5 = big5Text("中");
    ASSERT_EQ(sBig5.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(sBig5[0]), 0xA4);
    EXPECT_EQ(static_cast<unsigned char>(sBig5[1]), 0xA4);
    EXPECT_EQ(platformBig5CharToUnicode(0xA4, 0xA4), U'中');
    const std::string sCantonese = big5Text("嘅");
    ASSERT_EQ(sCantonese.size(), 2u);
    EXPECT_EQ(platformBig5CharToUnicode(static_cast<unsigned char>(sCantonese[0]),
                                        static_cast<unsigned char>(sCantonese[1])),
              U'嘅');
    EXPECT_EQ(platformBig5CharToUnicode('A', 0), U'A');
    EXPECT_EQ(platformBig5CharToUnicode(0xA4, 0x20), 0u) << "not a trail byte";
}

TEST(Big5Test, SourceTextsAreConvertedOnceAndKept)
{
    const char* pszFirst = big5Text("確定");
    const std::string sCopy = std::string("確") + "定";
    EXPECT_EQ(big5Text(sCopy.c_str()), pszFirst) << "same text, same stored conversion";
    EXPECT_STREQ(big5Text("OK"), "OK");
    EXPECT_EQ(big5Text(nullptr), nullptr);
}

TEST(Big5Test, UnconvertibleInputBecomesQuestionMarks)
{
    std::string sBig5;
    EXPECT_FALSE(platformUtf8ToBig5("A\xF0\x9F\x98\x80" "B", sBig5)) << "an emoji has no Big5 form";
    EXPECT_EQ(sBig5, "A?B");
    std::string sUtf8;
    const std::string sBroken = std::string("x") + std::string(big5Text("中")).substr(0, 1);
    EXPECT_FALSE(platformBig5ToUtf8(sBroken, sUtf8)) << "a lead byte cut off at the end";
    EXPECT_EQ(sUtf8, "x?");
}

// Every code of the standard Big5 table (symbols A140-A3BF, frequent
// characters A440-C67E, less frequent ones C940-F9D5) reads as one character
// and writes back as the same code. Only the two characters the table holds
// twice write back as their code among the frequent characters.
TEST(Big5Test, EveryStandardCodeConvertsBothWays)
{
    const struct
    {
        unsigned nFirst, nLast;
    } ranges[] = {{0xA140, 0xA3BF}, {0xA440, 0xC67E}, {0xC940, 0xF9D5}};
    const struct
    {
        unsigned nCode, nWrittenAs;
    } twins[] = {{0xA2CC, 0xA451}, {0xA2CE, 0xA4CA}};
    std::string sFailures;
    int nCodes = 0;
    for (const auto& range : ranges) {
        for (unsigned nCode = range.nFirst; nCode <= range.nLast; ++nCode) {
            const auto cLead = static_cast<unsigned char>(nCode >> 8);
            const auto cTrail = static_cast<unsigned char>(nCode & 0xFF);
            if (!isBig5TrailByte(cTrail)) {
                continue;
            }
            ++nCodes;
            unsigned nExpected = nCode;
            for (const auto& twin : twins) {
                nExpected = twin.nCode == nCode ? twin.nWrittenAs : nExpected;
            }
            const std::string sBig5{static_cast<char>(cLead), static_cast<char>(cTrail)};
            const std::string sExpected{static_cast<char>(nExpected >> 8), static_cast<char>(nExpected & 0xFF)};
            std::string sUtf8;
            std::string sBack;
            const bool bRead = platformBig5ToUtf8(sBig5, sUtf8);
            const bool bWritten = platformUtf8ToBig5(sUtf8, sBack);
            const char32_t cPoint = platformBig5CharToUnicode(cLead, cTrail);
            if (!bRead || !bWritten || sBack != sExpected || cPoint == 0) {
                char szCode[16];
                std::snprintf(szCode, sizeof szCode, "%04X ", nCode);
                sFailures += szCode;
            }
        }
    }
    EXPECT_EQ(nCodes, 408 + 5401 + 7652);
    EXPECT_EQ(sFailures, "");
}

TEST(CharNextTest, StepsBig5Characters)
{
    // "許" has 0x5C ('\\') as its trail byte: it must still be one character.
    const std::string sText = std::string("A") + big5Text("許") + "B" + big5Text("中");
    ASSERT_EQ(sText.size(), 6u);
    ASSERT_EQ(sText[2], '\\');
    const char* p = sText.c_str();
    const char* pSteps[] = {p + 1, p + 3, p + 4, p + 6, p + 6};
    for (const char* pExpected : pSteps) {
        p = CharNextA(p);
        EXPECT_EQ(p, pExpected);
    }
    struct Case
    {
        std::string sText;
        int nStep;
    };
    const std::string sLead = std::string(big5Text("中")).substr(0, 1);
    const Case cases[] = {
        {sLead, 1},        // a lead byte at the end steps onto the terminator
        {sLead + " ", 1},  // a lead byte before a byte that cannot follow it
        {"\x80" "A", 1},   // 0x80 leads nothing
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharNextA(c.sText.c_str()) - c.sText.c_str(), c.nStep) << c.sText;
    }
    EXPECT_EQ(CharNextA(nullptr), nullptr);
}

} // namespace
