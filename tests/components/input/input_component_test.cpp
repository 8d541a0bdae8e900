// The input component, made through the loader as the kernel makes it, fed
// by the platform's input events.
#include <gtest/gtest.h>

#include <vector>

#include "IKDirectInput.h"
#include "component_maker.h"
#include "platform/failure.h"
#include "platform/input.h"

namespace {

// Scan codes in the DirectInput numbering. The ScanCodeTable rows pair 0x01 with ESCAPE and 0x1C
// with RETURN.
constexpr std::uint8_t kEscape = 0x01;
constexpr std::uint8_t kEnter = 0x1C;

// Platform input state is global to the process. Each test therefore gets a fresh component from
// the loader, initialised for an 800x600 area and acquired, after SetUp resets whatever earlier
// tests left behind.
class InputComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty failure list means no failure injected by an earlier test can make Init or
        // Acquire fail here.
        platformSetFailures("");
        m_pInput = makeComponent<IKDirectInput>(IID_IKDirectInput);
        ASSERT_NE(m_pInput, nullptr);
        // The 800 and 600 bound the mouse position, which is clamped to 799,599. A zero width
        // makes Init fail, as InitAndAcquireCanBeMadeToFail shows.
        ASSERT_GE(m_pInput->Init(nullptr, nullptr, 800, 600), 0);
        ASSERT_GE(m_pInput->Acquire(), 0);
        // Releases every key and button in the platform and sets sensitivity 5, under which motion
        // passes unscaled. The Update that follows takes in those releases, so each test starts
        // with nothing down.
        platformInputReleaseAll();
        platformSetMouseSensitivity(5);
        m_pInput->Update(); // drops what earlier tests left
    }
    void TearDown() override
    {
        KSafeRelease(m_pInput);
        platformSetFailures("");
    }

    IKDirectInput* m_pInput = nullptr;
};

// Each row must agree three ways: USB usage to scan code, name to scan code, and scan code back to
// name.
TEST(ScanCodeTable, UsbUsagesAndNamesGiveDirectInputCodes)
{
    struct Case { int nUsbUsage; std::uint8_t nScanCode; const char* pszName; };
    const Case cases[] = {
        {41, 0x01, "ESCAPE"}, {40, 0x1C, "RETURN"},   {224, 0x1D, "LCONTROL"}, {228, 0x9D, "RCONTROL"},
        {82, 0xC8, "UP"},     {81, 0xD0, "DOWN"},     {80, 0xCB, "LEFT"},      {79, 0xCD, "RIGHT"},
        {4, 0x1E, "A"},       {20, 0x10, "Q"},        {29, 0x2C, "Z"},         {30, 0x02, "1"},
        {39, 0x0B, "0"},      {44, 0x39, "SPACE"},    {58, 0x3B, "F1"},        {69, 0x58, "F12"},
        {88, 0x9C, "NUMPADENTER"}, {76, 0xD3, "DELETE"}, {75, 0xC9, "PRIOR"},  {226, 0x38, "LMENU"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platformScanCodeFromUsbUsage(c.nUsbUsage), c.nScanCode) << c.pszName;
        EXPECT_EQ(platformScanCodeFromName(c.pszName), c.nScanCode) << c.pszName;
        EXPECT_STREQ(platformScanCodeName(c.nScanCode), c.pszName);
    }
    // Name lookup ignores case and accepts a DIK_ prefix. Unknown names, a null name and usage 0
    // all give 0, which stands for no key.
    EXPECT_EQ(platformScanCodeFromName("escape"), 0x01);
    EXPECT_EQ(platformScanCodeFromName("DIK_RETURN"), 0x1C);
    EXPECT_EQ(platformScanCodeFromName("NOSUCHKEY"), 0);
    EXPECT_EQ(platformScanCodeFromName(nullptr), 0);
    EXPECT_EQ(platformScanCodeFromUsbUsage(0), 0);

    // Every named code maps back to itself, so no two rows share a code or a name.
    for (int nCode = 1; nCode < 256; ++nCode) {
        // Codes without a name return null and are skipped; only named codes must round-trip.
        const char* pszName = platformScanCodeName(static_cast<std::uint8_t>(nCode));
        if (pszName != nullptr) {
            EXPECT_EQ(platformScanCodeFromName(pszName), nCode) << pszName;
        }
    }
}

TEST_F(InputComponentTest, KeysAreHeldUntilReleasedAndAQuickTapCountsForOnePoll)
{
    platformInputKey(kEscape, true);
    m_pInput->Update();
    // A key pressed before a poll reads as 1 at that poll and stays 1 until a poll sees its
    // release.
    EXPECT_EQ(m_pInput->IsKeyDown(kEscape), 1);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->IsKeyDown(kEscape), 1) << "still held";
    platformInputKey(kEscape, false);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->IsKeyDown(kEscape), 0);

    // Pressed and released between two polls: seen once, then gone.
    platformInputKey(kEnter, true);
    platformInputKey(kEnter, false);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->IsKeyDown(kEnter), 1);
    // The keyboard state holds one byte per scan code, indexed by the code itself, with 0x80 for
    // down and 0 for up.
    EXPECT_EQ(m_pInput->GetKeyboardState()[kEnter], 0x80);
    EXPECT_EQ(m_pInput->GetKeyboardState()[kEscape], 0);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->IsKeyDown(kEnter), 0);
    EXPECT_EQ(m_pInput->GetKeyboardState()[kEnter], 0);
}

// platformInputButton numbers buttons from 0 for left, while IsButtonClicked and GetButtons use
// masks in which 1 is left and 2 is right. A left tap therefore shows under mask 1 only.
TEST_F(InputComponentTest, ClickBetweenTwoPollsCountsOnce)
{
    platformInputButton(0, true);
    platformInputButton(0, false);
    m_pInput->Update();
    EXPECT_NE(m_pInput->IsButtonClicked(1), 0);
    EXPECT_EQ(m_pInput->IsButtonClicked(2), 0);
    // A tap that ends before the poll still shows as held for that one poll, then clears at the
    // next.
    EXPECT_EQ(m_pInput->GetButtons(), 1);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->IsButtonClicked(1), 0) << "the click is not seen twice";
    EXPECT_EQ(m_pInput->GetButtons(), 0);
    EXPECT_EQ(m_pInput->IsButtonClicked(0), 0);
    EXPECT_EQ(m_pInput->IsButtonClicked(3), 0);
}

// Each step: button events before a poll ("d" down, "u" up, left button),
// then the buttons that poll must show.
TEST_F(InputComponentTest, AReleaseAndANewPressBetweenTwoPollsStayTwoClicks)
{
    // Each character of pszEvents is one button event, 'd' for down and anything else for up, all
    // sent before the step's poll.
    struct Step { const char* pszEvents; std::uint8_t nButtons; };
    struct Case { const char* pszWhat; std::vector<Step> steps; };
    // A release followed by a new press between two polls is kept as two events. In "a quick click
    // right after a held press", poll 0 shows 1, poll 1 shows the release as 0, and poll 2 shows
    // the new click as 1. In "three quick clicks read as two", the two taps of the second step
    // show as only one more click.
    const Case cases[] = {
        {"a quick click right after a quick click", {{"du", 1}, {"du", 0}, {"", 1}, {"", 0}}},
        {"a quick click right after a held press", {{"d", 1}, {"udu", 0}, {"", 1}, {"", 0}}},
        {"let go and held again", {{"d", 1}, {"ud", 0}, {"", 1}, {"", 1}, {"u", 0}}},
        {"held across polls, then let go", {{"d", 1}, {"", 1}, {"u", 0}, {"d", 1}, {"u", 0}}},
        {"three quick clicks read as two", {{"du", 1}, {"dudu", 0}, {"", 1}, {"", 0}}},
    };
    for (const Case& c : cases) {
        std::size_t nPoll = 0;
        for (const Step& step : c.steps) {
            for (const char* p = step.pszEvents; *p != 0; ++p) {
                platformInputButton(0, *p == 'd');
            }
            m_pInput->Update();
            EXPECT_EQ(m_pInput->GetButtons(), step.nButtons) << c.pszWhat << ", poll " << nPoll;
            ++nPoll;
        }
        // Releases the button and polls twice, so any click still queued drains and the next case
        // starts from nothing held.
        platformInputButton(0, false);
        m_pInput->Update();
        m_pInput->Update();
    }
}

TEST_F(InputComponentTest, IsButtonDownComparesTheWholeButtonState)
{
    // IsButtonDown compares against the whole mask, not one bit. With both buttons held (3),
    // IsButtonDown(1) is 0 and only IsButtonDown(3) is non-zero.
    struct Case { bool bLeft; bool bRight; std::uint8_t nButtons; };
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const Case& c : cases) {
        platformInputButton(0, c.bLeft);
        platformInputButton(1, c.bRight);
        m_pInput->Update();
        m_pInput->Update(); // only what is held now
        EXPECT_EQ(m_pInput->GetButtons(), c.nButtons);
        for (std::int32_t nState = 0; nState <= 3; ++nState) {
            EXPECT_EQ(m_pInput->IsButtonDown(nState) != 0, nState == c.nButtons)
                << "buttons " << int(c.nButtons) << " asked " << nState;
        }
        platformInputButton(0, false);
        platformInputButton(1, false);
    }
}

TEST_F(InputComponentTest, WheelGathersNotchesUntilTheNextPoll)
{
    // Notches add up until the next poll, at 120 a notch: +2 and -1 give one notch, so 120, and -3
    // gives -360. Reading the delta does not consume it; only the next Update clears it.
    platformInputWheel(2);
    platformInputWheel(-1);
    EXPECT_EQ(m_pInput->GetWheelDelta(), 0) << "reads see the last poll";
    m_pInput->Update();
    EXPECT_EQ(m_pInput->GetWheelDelta(), 120);
    EXPECT_EQ(m_pInput->GetWheelDelta(), 120);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->GetWheelDelta(), 0);
    platformInputWheel(-3);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->GetWheelDelta(), -360);
}

TEST_F(InputComponentTest, PositionIsPackedClampedAndPlaceable)
{
    // The position packs y into the high 16 bits and x into the low 16. For example, 799,599 packs
    // as 0x0257 (599) and 0x031F (799). Positions are clamped to 0..799 and 0..599, so -20,10
    // becomes 0,10 and 900,700 becomes 799,599.
    struct Case { int x; int y; std::uint32_t nPacked; };
    const Case cases[] = {
        {0, 0, 0x00000000u},       {799, 599, 0x0257031Fu}, {400, 300, 0x012C0190u},
        {-20, 10, 0x000A0000u},    {900, 700, 0x0257031Fu},
    };
    for (const Case& c : cases) {
        platformInputMouseTo(c.x, c.y);
        m_pInput->Update();
        EXPECT_EQ(m_pInput->GetMousePosition(), c.nPacked) << c.x << "," << c.y;
    }
    // The start-up centres the cursor; reads see it before the next poll.
    EXPECT_GE(m_pInput->SetMousePosition(400, 300), 0);
    EXPECT_EQ(m_pInput->GetMousePosition(), 0x012C0190u);
    m_pInput->Update();
    EXPECT_EQ(m_pInput->GetMousePosition(), 0x012C0190u);
}

TEST_F(InputComponentTest, SensitivityScalesRelativeMotion)
{
    // Motion moves by dx times sensitivity over 5, with sensitivity clamped to 1..10. So 5 moves
    // 10 by 10 (110), 10 moves it by 20 (120), and 1 moves it by 2 (102). A sensitivity of 0 acts
    // as 1 and 200 acts as 10.
    struct Case { std::uint8_t nSensitivity; int dx; int nExpectedX; };
    const Case cases[] = {{5, 10, 110}, {10, 10, 120}, {1, 10, 102}, {0, 10, 102}, {200, 10, 120}};
    for (const Case& c : cases) {
        m_pInput->SetMousePosition(100, 100);
        m_pInput->SetSensitivity(c.nSensitivity);
        platformInputMouseBy(c.dx, 0);
        m_pInput->Update();
        EXPECT_EQ(m_pInput->GetMousePosition() & 0xFFFF, static_cast<std::uint32_t>(c.nExpectedX))
            << "sensitivity " << int(c.nSensitivity);
    }
    // Slow motion is not lost to rounding.
    m_pInput->SetMousePosition(100, 100);
    m_pInput->SetSensitivity(1);
    // Ten moves of 1 at sensitivity 1 add up to 10 x 1 / 5 = 2, giving 102. Each 1/5 step would
    // round to 0 on its own, so the fractions must be carried between events.
    for (int i = 0; i < 10; ++i) {
        platformInputMouseBy(1, 0);
    }
    m_pInput->Update();
    EXPECT_EQ(m_pInput->GetMousePosition() & 0xFFFF, 102u);
}

TEST_F(InputComponentTest, InitAndAcquireCanBeMadeToFail)
{
    // platformSetFailures names the call that must fail. Clearing it afterwards shows that a zero
    // width alone is enough to fail Init.
    platformSetFailures("IKDirectInput::Init");
    EXPECT_LT(m_pInput->Init(nullptr, nullptr, 800, 600), 0);
    platformSetFailures("IKDirectInput::Acquire");
    EXPECT_LT(m_pInput->Acquire(), 0);
    platformSetFailures("");
    EXPECT_LT(m_pInput->Init(nullptr, nullptr, 0, 600), 0);
}

} // namespace
