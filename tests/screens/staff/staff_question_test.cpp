// The question Enter brings up over the training and pay dialogs: its dimmed
// backdrop is this frame's, so the cursor of the frame before is not in it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../ui/ui_kernel.h"
#include "kernel/game_world.h"
#include "screens/staff/pay_change_screen.h"
#include "screens/staff/training_screen.h"
#include "simulation/company.h"
#include "simulation/staff_member.h"

namespace {

// Away from both dialogs and from the question box, on the plain screen.
constexpr std::int32_t kOldX = 40;
constexpr std::int32_t kOldY = 40;
constexpr std::int32_t kPlainX = 120;
constexpr std::int32_t kPlainY = 20;

// Whether the newest frame shows the plain (dimmed) screen all over the
// place where the cursor stood in the frame before the question.
bool oldCursorPlaceIsPlain()
{
    const std::uint16_t nPlain = framePixel(kPlainX, kPlainY);
    for (std::int32_t dy = 0; dy < 24; ++dy) {
        for (std::int32_t dx = 0; dx < 24; ++dx) {
            if (framePixel(kOldX + dx, kOldY + dy) != nPlain) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(StaffDialogQuestion, EntersQuestionStandsOverThisFramesBackdrop)
{
    GameKernel& kernel = uiKernel();
    struct Case
    {
        const char* pszWhat;
        std::function<bool(Company&, StaffMember&)> run;
    };
    const Case cases[] = {
        {"training", [&](Company& c, StaffMember& m) { return runTrainingPicker(kernel, &c, &m); }},
        {"pay change", [&](Company&, StaffMember& m) { return runPayChangeDialog(kernel, &m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        kernel.fillScreen(0x405060);
        Company company;
        company.init(&kernel);
        company.startMonth(0);
        StaffMember member;
        member.m_nLevel = 1;
        member.m_nSalary = 15100;
        ScriptedInput input(kernel);
        bool bProbed = false;
        bool bPlain = false;
        input.m_probe = [&] {
            bProbed = true;
            bPlain = oldCursorPlaceIsPlain();
        };
        // The cursor rests on the plain screen; Enter is let go as the mouse
        // leaves, so the question opens in the frame after that cursor.
        input.add({at(kOldX, kOldY), "", "keydown RETURN", "move 60 300;keyup RETURN", "", "", "probe",
                   "key ESCAPE", "", "key ESCAPE", ""});
        EXPECT_FALSE(c.run(company, member)) << "no to the question, then Escape";
        ASSERT_TRUE(bProbed);
        EXPECT_TRUE(bPlain) << "the question's backdrop keeps the cursor of the frame before";
    }
}
