// The pay change dialog as a player uses it: a kernel started headless on
// the sample data, the slider dragged, OK or Enter answered in the
// confirmation box, and the member's salaries afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/ui_kernel.h"
#include "screens/staff/pay_change_screen.h"
#include "simulation/staff_member.h"

namespace {

// The dialog is centred: 240 x 200 at (280, 200). The thumb starts at the
// track's middle; OK and Cancel sit under it.
constexpr std::int32_t kThumbX = 384;
constexpr std::int32_t kThumbY = 304;
const std::string kOk = "move 355 360";
const std::string kCancel = "move 443 360";
// The confirmation box's Cancel and OK.
const std::string kBoxCancel = "move 455 342";
const std::string kBoxOk = "move 345 342";

// Presses the thumb, drags it by dx in steps of at most 10 and lets it go.
std::vector<std::string> dragThumbBy(std::int32_t dx)
{
    std::vector<std::string> lines = {at(kThumbX, kThumbY), at(kThumbX, kThumbY) + ";down"};
    std::int32_t x = kThumbX;
    while (x != kThumbX + dx) {
        const std::int32_t nLeft = kThumbX + dx - x;
        x += nLeft > 10 ? 10 : nLeft < -10 ? -10 : nLeft;
        lines.push_back(at(x, kThumbY));
    }
    lines.push_back(at(x, kThumbY) + ";up");
    lines.push_back(at(x, kThumbY));
    return lines;
}

std::vector<std::string> clickAt(const std::string& sMove)
{
    return {sMove, sMove + ";down", sMove + ";up", sMove};
}

// A key as a player presses it: seen up once, then held over a few polls.
std::vector<std::string> holdKey(const std::string& sKey)
{
    return {"", "keydown " + sKey, "", "", "keyup " + sKey};
}

struct PayRun
{
    std::uint32_t nProposedAfter;
    bool bApplied;
    std::size_t nLinesLeft;
};

PayRun runDialog(std::uint32_t nProposed, const std::vector<std::vector<std::string>>& parts)
{
    GameKernel& kernel = uiKernel();
    StaffMember member;
    member.m_nSalary = 15100;
    member.m_nProposedSalary = nProposed;
    ScriptedInput input(kernel);
    for (const auto& part : parts) {
        input.add(part);
    }
    const bool bApplied = runPayChangeDialog(kernel, &member);
    EXPECT_EQ(member.m_nSalary, 15100u); // this month's pay never changes here
    return {member.m_nProposedSalary, bApplied, input.linesLeft()};
}

} // namespace

TEST(PayChangeDialog, ARaiseConfirmedByOkOrEnterChangesNextMonthsSalary)
{
    // Right end: +2,500, confirmed by OK and the box's Enter.
    PayRun run = runDialog(15100, {dragThumbBy(150), {at(400, 380) + ";shot pay_change"}, clickAt(kOk), {"key RETURN", ""}});
    EXPECT_TRUE(run.bApplied);
    EXPECT_EQ(run.nProposedAfter, 17600u);
    // Enter in the dialog asks too; one step right is +100.
    run = runDialog(15100, {dragThumbBy(4), {"key RETURN", "", "", "key RETURN", ""}});
    EXPECT_TRUE(run.bApplied);
    EXPECT_EQ(run.nProposedAfter, 15100u + 100u);
}

TEST(PayChangeDialog, ACutBelowZeroIsHeldAtTheSalary)
{
    for (std::uint32_t nSalary : {1800u, 150u}) {
        SCOPED_TRACE(nSalary);
        const PayRun run = runDialog(nSalary, {dragThumbBy(-150), clickAt(kOk), {"key RETURN", ""}});
        EXPECT_TRUE(run.bApplied);
        EXPECT_EQ(run.nProposedAfter, 0u);
    }
}

TEST(PayChangeDialog, CancelEscapeRightClickAndACancelledBoxChangeNothing)
{
    const std::vector<std::vector<std::vector<std::string>>> scripts = {
        {dragThumbBy(100), clickAt(kCancel)},
        {dragThumbBy(100), {"key ESCAPE", ""}},
        {dragThumbBy(100), {"rdown", "rup", ""}},
        // The box's Cancel; the dialog goes on until its own Cancel.
        {dragThumbBy(100), clickAt(kOk), clickAt(kBoxCancel), clickAt(kCancel)},
    };
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(i);
        const PayRun run = runDialog(15100, scripts[i]);
        EXPECT_FALSE(run.bApplied);
        EXPECT_EQ(run.nProposedAfter, 15100u);
    }
}

// Escape answers the question on its press: the key is still down when the
// dialog is back, and its release must not close the dialog as well.
TEST(PayChangeDialog, EscapeOnTheQuestionKeepsTheDialogAndItsChange)
{
    struct Case
    {
        const char* pszWhat;
        std::vector<std::vector<std::string>> script;
        bool bApplied;
        std::uint32_t nProposedAfter;
    };
    // Nine steps right: +900.
    const std::vector<std::string> raise = dragThumbBy(26);
    const std::vector<std::string> enterThenBoxOk = {"key RETURN", "", "", kBoxOk, kBoxOk + ";down", kBoxOk + ";up"};
    const Case cases[] = {
        {"asked by OK; then Enter and the box's OK", {raise, clickAt(kOk), holdKey("ESCAPE"), enterThenBoxOk}, true,
         16000},
        {"asked by Enter; then Enter and the box's OK", {raise, {"key RETURN", ""}, holdKey("ESCAPE"), enterThenBoxOk},
         true, 16000},
        {"then Escape on the dialog closes it", {raise, clickAt(kOk), holdKey("ESCAPE"), holdKey("ESCAPE")}, false,
         15100},
        {"then the right button closes it", {raise, clickAt(kOk), holdKey("ESCAPE"), {"", "rdown", "rup"}}, false,
         15100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const PayRun run = runDialog(15100, c.script);
        // The dialog read the whole script: it was still open after the question.
        EXPECT_EQ(run.nLinesLeft, 0u);
        EXPECT_EQ(run.bApplied, c.bApplied);
        EXPECT_EQ(run.nProposedAfter, c.nProposedAfter) << "the chosen change is kept";
    }
}
