// The training course picker as a player uses it: a kernel started headless
// on the sample data, a course chosen, the question answered, and the
// company and member afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/ui_kernel.h"
#include "kernel/game_world.h"
#include "screens/staff/training_screen.h"
#include "simulation/company.h"
#include "simulation/monthly_history.h"
#include "simulation/staff_member.h"

namespace {

// The picker is centred: 260 x 340 at (270, 130); courses in a column,
// OK and Cancel at the bottom.
std::string course(std::int32_t c)
{
    return "move 324 " + std::to_string(130 + 36 + 71 * (c - 1) + 29);
}
const std::string kOk = "move 345 434";
const std::string kCancel = "move 455 434";
// The question's OK, the box centred on the screen.
const std::string kQuestionOk = "move 345 342";

std::vector<std::string> clickAt(const std::string& sMove)
{
    return {sMove, sMove + ";down", sMove + ";up", sMove};
}

// A key as a player presses it: seen up once, then held over a few polls.
std::vector<std::string> holdKey(const std::string& sKey)
{
    return {"", "keydown " + sKey, "", "", "keyup " + sKey};
}

struct Trained
{
    bool bBooked;
    std::uint64_t nDebt;
    std::uint32_t nLevel;
    std::uint32_t nWorkCount;
    std::uint32_t nNextTraining;
    std::size_t nLinesLeft;
};

Trained train(const std::vector<std::vector<std::string>>& parts)
{
    GameKernel& kernel = uiKernel();
    kernel.m_pGameWorld->m_nClock = 5000;
    Company company;
    company.init(&kernel);
    company.startMonth(0);
    StaffMember member;
    member.m_nLevel = 1;
    member.m_nWorkCount = 0;
    ScriptedInput input(kernel);
    for (const auto& part : parts) {
        input.add(part);
    }
    const bool bBooked = runTrainingPicker(kernel, &company, &member);
    EXPECT_EQ(company.m_pHistory->getCurrent()->getPersonnelCost(), company.m_qwDebt);
    return {bBooked,   company.m_qwDebt, member.m_nLevel, member.m_nWorkCount, company.m_nNextTrainingTime,
            input.linesLeft()};
}

} // namespace

TEST(TrainingPicker, AConfirmedCourseIsBookedAndLevelsUp)
{
    // Course 2 (clicked twice: it stays chosen), OK, the question's Enter.
    Trained t = train({clickAt(course(2)), clickAt(course(2)), {course(2) + ";shot training"}, clickAt(kOk),
                       {"key RETURN", ""}});
    EXPECT_TRUE(t.bBooked);
    EXPECT_EQ(t.nDebt, 20000u);
    EXPECT_EQ(t.nLevel, 2u); // 200 reached level 1's 100
    EXPECT_EQ(t.nWorkCount, 0u);
    EXPECT_EQ(t.nNextTraining, 5000u + 1440u);
    // Course 1 is chosen at the start; Enter asks as OK does.
    t = train({{"key RETURN", "", "", "key RETURN", ""}});
    EXPECT_TRUE(t.bBooked);
    EXPECT_EQ(t.nDebt, 10000u);
    EXPECT_EQ(t.nLevel, 2u);
}

TEST(TrainingPicker, CancelEscapeAndRightClickBookNothing)
{
    const std::vector<std::vector<std::vector<std::string>>> scripts = {
        {clickAt(course(3)), clickAt(kCancel)},
        {clickAt(course(3)), {"key ESCAPE", ""}},
        {clickAt(course(3)), {"rdown", "rup", ""}},
    };
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(i);
        const Trained t = train(scripts[i]);
        EXPECT_FALSE(t.bBooked);
        EXPECT_EQ(t.nDebt, 0u);
        EXPECT_EQ(t.nWorkCount, 0u);
        EXPECT_EQ(t.nNextTraining, 0u);
    }
}

// Escape answers the question on its press: the key is still down when the
// picker is back, and its release must not close the picker as well.
TEST(TrainingPicker, EscapeOnTheQuestionKeepsThePickerAndItsCourse)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<std::vector<std::string>> script;
        bool bBooked;
        std::uint64_t nDebt;
    };
    const std::vector<std::string> pickCourse3 = clickAt(course(3));
    const std::vector<std::string> enterThenQuestionOk = {"key RETURN", "", "", kQuestionOk, kQuestionOk + ";down",
                                                          kQuestionOk + ";up"};
    const Case cases[] = {
        {"asked by OK; then Enter and the question's OK",
         {pickCourse3, clickAt(kOk), holdKey("ESCAPE"), enterThenQuestionOk}, true, 30000},
        {"asked by Enter; then Enter and the question's OK",
         {pickCourse3, {"key RETURN", ""}, holdKey("ESCAPE"), enterThenQuestionOk}, true, 30000},
        {"then Escape on the picker closes it", {pickCourse3, clickAt(kOk), holdKey("ESCAPE"), holdKey("ESCAPE")},
         false, 0},
        {"then the right button closes it", {pickCourse3, clickAt(kOk), holdKey("ESCAPE"), {"", "rdown", "rup"}},
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const Trained t = train(c.script);
        // The picker read the whole script: it was still open after the question.
        EXPECT_EQ(t.nLinesLeft, 0u);
        EXPECT_EQ(t.bBooked, c.bBooked);
        EXPECT_EQ(t.nDebt, c.nDebt) << "course 3 is still the one chosen";
        EXPECT_EQ(t.nNextTraining, c.bBooked ? 5000u + 1440u : 0u);
    }
}
