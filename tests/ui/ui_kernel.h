#pragma once
// The kernel started once per test program on a fresh copy of the sample
// data, and scripted input fed to it poll by poll.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"

class Panel;
class LinkedList;

// The started kernel; the environment below makes it.
GameKernel& uiKernel();

class UiKernelEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

// Script events: the mouse moved to (x, y); a drag with the left button
// from one such event to another.
inline std::string at(std::int32_t x, std::int32_t y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y);
}

inline std::vector<std::string> drag(const std::string& from, const std::string& to)
{
    return {from, "down", to, "up", ""};
}

// Input for the kernel, one line per poll: before the poll the line's
// events reach the platform's input state, then the real input component
// polls. Events, ';' between them: "move X Y", "by DX DY" (the mouse's own
// motion, scaled by the input's speed), "down" / "up" (left button),
// "rdown" / "rup", "click" (down and up before the poll), "wheel N" (notches),
// "keydown NAME" / "keyup NAME", "key NAME" (down and up before the poll),
// "shot NAME" (the newest frame so far as NAME.png, as saveFrame), "probe"
// (calls m_probe, to look at the newest frame in the middle of a loop).
// An empty line is a poll without events. After the last line the input
// keeps still; a loop still running 600 polls later fails the test.
class ScriptedInput : public IKDirectInput
{
public:
    explicit ScriptedInput(GameKernel& kernel);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void add(const std::vector<std::string>& lines);
    std::size_t pollsDone() const { return m_nPolls; }
    std::size_t linesLeft() const { return m_lines.size(); }
    std::function<void()> m_probe;

    KSTATUS QueryInterface(std::uint32_t nId, void** ppOut) override { return m_pReal->QueryInterface(nId, ppOut); }
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 1; }
    KSTATUS Init(KPlatformWindow* hWnd, KPlatformModule* hInstance, std::int32_t w, std::int32_t h) override
    {
        return m_pReal->Init(hWnd, hInstance, w, h);
    }
    KSTATUS Acquire() override { return m_pReal->Acquire(); }
    void Update() override;
    std::uint8_t IsKeyDown(std::uint8_t n) override { return m_pReal->IsKeyDown(n); }
    std::uint8_t IsButtonClicked(std::int32_t n) override { return m_pReal->IsButtonClicked(n); }
    std::int32_t GetWheelDelta() override { return m_pReal->GetWheelDelta(); }
    std::uint32_t GetMousePosition() override { return m_pReal->GetMousePosition(); }
    std::uint8_t GetButtons() override { return m_pReal->GetButtons(); }
    KSTATUS SetMousePosition(std::int32_t x, std::int32_t y) override { return m_pReal->SetMousePosition(x, y); }
    void SetSensitivity(std::uint8_t n) override { m_pReal->SetSensitivity(n); }
    std::uint8_t* GetKeyboardState() override { return m_pReal->GetKeyboardState(); }
    std::uint8_t IsButtonDown(std::int32_t n) override { return m_pReal->IsButtonDown(n); }

private:
    void apply(const std::string& sEvent);

    GameKernel& m_kernel;
    IKDirectInput* m_pReal;
    std::deque<std::string> m_lines;
    std::size_t m_nPolls = 0;
    std::size_t m_nIdlePolls = 0;
};

// A screen's frame loop over a panel, in the order every screen follows:
// input, dispatch, a grey background, the controls, the hover caption, the
// cursor by the panel's rule, the present step. Runs while the script has
// lines.
void runPanelLoop(GameKernel& kernel, ScriptedInput& input, Panel& panel, const LinkedList* pCursorList);
// The cursor shape of the last frame runPanelLoop drew.
std::int32_t lastCursorShape();

// The top-left corner of the hover caption (black on yellow) in the newest
// presented frame; false when the frame shows none.
bool captionCorner(std::int32_t& x, std::int32_t& y);
// The newest presented frame's pixel at (x, y).
std::uint16_t framePixel(std::int32_t x, std::int32_t y);

// The voice clips asked for dropped and the advisor they brought in sent
// away at once: with the sound threads stopped nothing else does, and he
// would stand over the next test's frames. For a test's tear-down.
void sendAdvisorAway(GameKernel& kernel);
// Whether the newest presented frame shows cursor picture nCursor opaque
// with its corner at (x, y): every pixel of the picture as it is. A
// translucent cursor blends with what lies under it.
bool cursorShownOpaque(GameKernel& kernel, std::int32_t nCursor, std::int32_t x, std::int32_t y);
// The kernel canvas's pixel at (x, y).
std::uint16_t canvasPixel(GameKernel& kernel, std::int32_t x, std::int32_t y);
// Writes the newest frame as NAME.png into the test program's own build
// folder, whatever the working folder (uiShotPath).
void saveFrame(const std::string& sName);
// NAME.png in the build folder of the test program being run
// (tests/support/shots_folder.h).
std::filesystem::path uiShotPath(const std::string& sName);
// A pixel of the screen format from red, green and blue bytes.
std::uint16_t screenRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
