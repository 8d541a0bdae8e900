// The hidden-key matcher polled frame by frame on the real input component:
// the polls on which it answers true for scripted key events.
#include <string>
#include <vector>

#include "ui/key_sequence.h"
#include "ui_kernel.h"

namespace {

struct SequenceCase
{
    const char* pszName;
    const char* pszSequence;
    // One poll a line; see ScriptedInput.
    std::vector<std::string> polls;
    // The polls (0-based) that answer true.
    std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& os, const SequenceCase& c)
{
    return os << c.pszName;
}

std::uint32_t codeOf(char c)
{
    return c == ' ' ? g_aSequenceKeyCodes[26] : g_aSequenceKeyCodes[c - 'A'];
}

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase>
{
};

TEST_P(KeySequenceTest, AnswersTrueOnThePollsThatCompleteIt)
{
    const SequenceCase& c = GetParam();
    GameKernel& kernel = uiKernel();
    ScriptedInput input(kernel);
    std::vector<std::uint32_t> sequence;
    for (const char* p = c.pszSequence; *p != '\0'; ++p) {
        sequence.push_back(codeOf(*p));
    }
    KeySequence matcher;
    ASSERT_TRUE(matcher.init(&kernel, sequence.data(), static_cast<std::int32_t>(sequence.size())));
    input.add(c.polls);
    std::vector<int> answers;
    for (int nPoll = 0; input.linesLeft() > 0; ++nPoll) {
        input.Update();
        if (matcher.poll()) {
            answers.push_back(nPoll);
        }
    }
    EXPECT_EQ(answers, c.expected);
}

const SequenceCase kCases[] = {
    // Each key counts on the poll after its press, when it is seen up.
    {"TypedWithCtrlHeld", "AB C", {"keydown LCONTROL", "key A", "", "key B", "", "key SPACE", "", "key C", ""}, {8}},
    {"RightCtrlCountsToo", "AB", {"keydown RCONTROL", "key A", "", "key B", ""}, {4}},
    {"WithoutCtrlNever", "AB", {"key A", "", "key B", ""}, {}},
    {"ReleasingCtrlStartsOver",
     "AB",
     {"keydown LCONTROL", "key A", "", "keyup LCONTROL", "keydown LCONTROL", "key B", "", "key A", "", "key B", ""},
     {10}},
    // The wrong key is not tried again as a first key: A B A B C does not
    // complete A B C.
    {"AWrongKeyStartsOverEvenWhenItIsTheFirst",
     "ABC",
     {"keydown LCONTROL", "key A", "", "key B", "", "key A", "", "key B", "", "key C", ""},
     {}},
    {"KeysOutsideTheTableChangeNothing",
     "AB",
     {"keydown LCONTROL", "key A", "", "key 5", "", "key RETURN", "", "key ESCAPE", "", "key B", ""},
     {10}},
    // A key held for many polls counts once, on its release.
    {"AHeldKeyCountsOnceOnRelease",
     "AAB",
     {"keydown LCONTROL", "keydown A", "", "", "", "keyup A", "keydown B", "", "keyup B", ""},
     {}},
    {"TypedTwiceAnswersTwice", "AB", {"keydown LCONTROL", "key A", "", "key B", "", "key A", "", "key B", ""}, {4, 8}},
    {"AnEmptySequenceNeverCompletes", "", {"keydown LCONTROL", "key A", "", "key B", ""}, {}},
};

INSTANTIATE_TEST_SUITE_P(Front, KeySequenceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.pszName; });

} // namespace
