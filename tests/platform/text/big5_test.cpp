#include <gtest/gtest.h>

#include <string>

#include "platform/big5.h"
#include "win32/text.h"

namespace {

TEST(Big5Test, GameTextsSurviveTheRoundTrip)
{
    // Texts the game shows, two of them Cantonese (supplement characters).
    const char* const texts[] = {"單位(%d元)", "確定", "佢哋今日冇嚟", "嘅", "許功蓋", "Plain ASCII 123", ""};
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
