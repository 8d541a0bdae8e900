/*
 * Starts one shared game kernel for every test, running in the program's data folder with a window
 * of its own, and gives the tests the means to drive it. ScriptedInput takes the kernel's input
 * place and feeds one script line per poll into the platform input before the real input reads it.
 * runPanelLoop runs a screen's modal loop until the script is used up. The pixel helpers read the
 * last presented frame or the kernel canvas. main either runs the placed program or runs the tests
 * with the environment installed.
 */
#include <algorithm>
#include "ui_kernel.h"


#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ICanvas.h"
#include "InterfaceIds.h"
#include "kernel/program_entry.h"
#include "pictures/picsource.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "own_program_folder.h"
#include "ui/control.h"
#include "ui/modal_loop.h"
#include "ui/screen_colour.h"
#include "win32/window.h"

namespace fs = std::filesystem;

namespace {

// Set only after a complete SetUp; uiKernel throws while it is null.
GameKernel* g_pKernel = nullptr;
fs::path g_previousFolder;
// The shape chosen by the last cursor step of runPanelLoop, kept for lastCursorShape.
std::int32_t g_nLastCursor = 0;

// The number of polls allowed after the script ends before Update throws, so a loop that never
// finishes fails instead of hanging.
constexpr std::size_t kIdleLimit = 600;

} // namespace

GameKernel& uiKernel()
{
    if (g_pKernel == nullptr) {
        throw std::runtime_error("the kernel did not start");
    }
    return *g_pKernel;
}

void UiKernelEnvironment::SetUp()
{
    // The program runs placed in a folder of its own with the sample data
    // (main): the kernel's banks, files and save slots are all there.
    const fs::path dataFolder = platformProgramDirectory();
    // The data folder must exist before the working folder changes to it. The old folder is kept
    // for TearDown.
    ASSERT_TRUE(fs::exists(dataFolder / "Data" / "DB")) << "no sample data beside " << dataFolder;
    g_previousFolder = fs::current_path();
    fs::current_path(dataFolder);
    // The class must be registered before CreateWindowExA can use it. The 800 by 600 popup matches
    // the start record.
    registerMainWindowClass(nullptr);
    HWND hWnd = CreateWindowExA(WS_EX_APPWINDOW, "RQ5", "RQ5", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(hWnd, nullptr);
    IKUnknown* pObject = CreateInstance();
    void* pKernel = nullptr;
    ASSERT_EQ(pObject->QueryInterface(IID_IRQ5Kernel, &pKernel), K_OK);
    // The factory object is released once the kernel interface has been obtained from it.
    pObject->Release();
    auto* pGameKernel = static_cast<GameKernel*>(static_cast<IRQ5Kernel*>(pKernel));
    // Any message box the kernel raises becomes a test failure and is answered with 1, so no
    // dialog blocks the run.
    pGameKernel->m_messageBox = [](HWND, const char* pszText, const char* pszCaption, UINT) {
        ADD_FAILURE() << "message box " << pszCaption << ": " << pszText;
        return 1;
    };
    const KernelStartRecord record{nullptr, hWnd, 800, 600, 0, 0};
    // On a failed start the kernel is released and g_pKernel stays null, so every later uiKernel
    // call throws.
    if (pGameKernel->Init(&record) != 0) {
        pGameKernel->Release();
        FAIL() << "the kernel did not start";
    }
    // Widgets and dialogs need the kernel's present step, pictures and
    // cursor, not its music and voices.
    pGameKernel->stopSoundThreads();
    g_pKernel = pGameKernel;
}

void UiKernelEnvironment::TearDown()
{
    // Releases the kernel and returns to the earlier working folder; any error from that return is
    // ignored.
    if (g_pKernel != nullptr) {
        g_pKernel->Release();
        g_pKernel = nullptr;
    }
    std::error_code error;
    fs::current_path(g_previousFolder, error);
}

// ---- scripted input

ScriptedInput::ScriptedInput(GameKernel& kernel) : m_kernel(kernel), m_pReal(kernel.m_pInput)
{
    // Releases every held platform button and key so no state from an earlier test leaks in, then
    // installs itself as the kernel's input.
    platformInputReleaseAll();
    m_kernel.m_pInput = this;
}

ScriptedInput::~ScriptedInput()
{
    // Puts the real input back, releases anything still held, and updates the real input so its
    // state matches.
    m_kernel.m_pInput = m_pReal;
    platformInputReleaseAll();
    m_pReal->Update();
}

void ScriptedInput::add(const std::vector<std::string>& lines)
{
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
}

// An empty event does nothing, so "" lines are frames without input. move and by set and shift the
// mouse, down/up and rdown/rup drive buttons 0 and 1, and click presses and releases in one go.
// key presses and releases, while keydown and keyup do one side each. Unknown words, missing
// numbers and unknown key names throw.
void ScriptedInput::apply(const std::string& sEvent)
{
    std::istringstream in(sEvent);
    std::string sWord;
    if (!(in >> sWord)) {
        return;
    }
    std::string sName;
    int a = 0;
    int b = 0;
    if (sWord == "move" && (in >> a >> b)) {
        platformInputMouseTo(a, b);
    } else if (sWord == "by" && (in >> a >> b)) {
        platformInputMouseBy(a, b);
    } else if (sWord == "down" || sWord == "up") {
        platformInputButton(0, sWord == "down");
    } else if (sWord == "rdown" || sWord == "rup") {
        platformInputButton(1, sWord == "rdown");
    } else if (sWord == "click") {
        platformInputButton(0, true);
        platformInputButton(0, false);
    } else if (sWord == "shot" && (in >> sName)) {
        saveFrame(sName);
    } else if (sWord == "probe") {
        if (m_probe) {
            m_probe();
        }
    } else if (sWord == "wheel" && (in >> a)) {
        platformInputWheel(a);
    } else if ((sWord == "keydown" || sWord == "keyup" || sWord == "key") && (in >> sName)) {
        const std::uint8_t nCode = platformScanCodeFromName(sName.c_str());
        if (nCode == 0) {
            throw std::invalid_argument("unknown key " + sName);
        }
        if (sWord != "keyup") {
            platformInputKey(nCode, true);
        }
        if (sWord != "keydown") {
            platformInputKey(nCode, false);
        }
    } else {
        throw std::invalid_argument("bad input event \"" + sEvent + "\"");
    }
}

void ScriptedInput::Update()
{
    // Each poll consumes one line and applies its ';'-separated events in order before the real
    // input reads the platform state, so that frame sees them at once.
    if (!m_lines.empty()) {
        std::istringstream line(m_lines.front());
        m_lines.pop_front();
        std::string sEvent;
        while (std::getline(line, sEvent, ';')) {
            apply(sEvent);
        }
    } else if (++m_nIdlePolls > kIdleLimit) {
        throw std::runtime_error("a loop kept polling long after the script ended");
    }
    ++m_nPolls;
    m_pReal->Update();
}

// ---- a screen's loop

void runPanelLoop(GameKernel& kernel, ScriptedInput& input, Panel& panel, const LinkedList* pCursorList)
{
    // With nothing queued, the loop is not entered at all.
    if (input.linesLeft() == 0) {
        return;
    }
    ModalLoopSteps steps;
    steps.drawBackground = [&kernel] { kernel.fillScreen(0x606060); };
    steps.cursorShape = [&panel, pCursorList](std::uint8_t nButtons) {
        // Records each chosen shape for lastCursorShape.
        g_nLastCursor = chooseCursorShape(panel, pCursorList, nButtons);
        return g_nLastCursor;
    };
    // Finishes in the frame that consumes the last line.
    steps.isFinished = [&input] { return input.linesLeft() == 0; };
    steps.bWheel = true;
    // The loop polls the kernel's input, so that input must be this script.
    EXPECT_EQ(&input, kernel.m_pInput);
    runModalLoop(kernel, panel, steps);
}

std::int32_t lastCursorShape()
{
    return g_nLastCursor;
}

std::uint16_t framePixel(std::int32_t x, std::int32_t y)
{
    // The one pixel read in place: tests sample thousands of pixels a frame,
    // and a copy of the whole frame each took minutes under the sanitizers.
    std::uint16_t nPixel = 0;
    bool bInside = false;
    const bool bFrame = platformReadLastFrame([&](const PlatformFrameView& view) {
        // A point outside the frame, or no frame yet, fails the test and reads as 0.
        bInside = x >= 0 && y >= 0 && x < view.nWidth && y < view.nHeight;
        if (bInside) {
            // Pixels are 2 bytes wide and rows are nPitch bytes apart.
            std::memcpy(&nPixel, view.pPixels + static_cast<std::ptrdiff_t>(y) * view.nPitch + 2 * x, sizeof nPixel);
        }
    });
    if (!bFrame || !bInside) {
        ADD_FAILURE() << "no frame pixel at " << x << ", " << y;
        return 0;
    }
    return nPixel;
}

// Compares only the cursor pixels its hitTest accepts against the frame at x,y. The first mismatch
// returns false, and a cursor with no such pixel also fails the test.
bool cursorShownOpaque(GameKernel& kernel, std::int32_t nCursor, std::int32_t x, std::int32_t y)
{
    const Picture* pCursor = kernel.m_ppCursors[nCursor];
    const auto nWidth = static_cast<std::uint32_t>(pCursor->m_nWidth);
    const auto nHeight = static_cast<std::uint32_t>(pCursor->m_nHeight);
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * nHeight);
    pCursor->decodeToPixels(pixels.data(), nWidth, nHeight, 0);
    std::int32_t nCompared = 0;
    for (std::uint32_t r = 0; r < nHeight; ++r) {
        for (std::uint32_t c = 0; c < nWidth; ++c) {
            const auto dx = static_cast<std::int32_t>(c);
            const auto dy = static_cast<std::int32_t>(r);
            if (!pCursor->hitTest(dx, dy)) {
                continue;
            }
            ++nCompared;
            if (framePixel(x + dx, y + dy) != pixels[static_cast<std::size_t>(r) * nWidth + c]) {
                return false;
            }
        }
    }
    EXPECT_GT(nCompared, 0) << "cursor " << nCursor << " has no pixel";
    return true;
}

// Finds the least column and the least row holding caption yellow, each found separately over the
// whole frame. With no yellow, y stays at the frame height and the call returns false.
bool captionCorner(std::int32_t& x, std::int32_t& y)
{
    PlatformFrame frame;
    if (!platformGetLastFrame(frame)) {
        return false;
    }
    const std::uint16_t nBack = rgbToScreen(255, 255, 0);
    x = frame.nWidth;
    y = frame.nHeight;
    for (std::int32_t r = 0; r < frame.nHeight; ++r) {
        for (std::int32_t c = 0; c < frame.nWidth; ++c) {
            if (frame.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(frame.nWidth) +
                             static_cast<std::size_t>(c)] == nBack) {
                x = std::min(x, c);
                y = std::min(y, r);
            }
        }
    }
    return y < frame.nHeight;
}

// Reads the kernel canvas rather than the presented frame, so it sees a draw before any present.
std::uint16_t canvasPixel(GameKernel& kernel, std::int32_t x, std::int32_t y)
{
    std::uint16_t* pPixels = nullptr;
    kernel.m_pCanvas->GetBuffer(&pPixels);
    return pPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(kernel.m_pCanvas->GetWidth()) +
                   static_cast<std::size_t>(x)];
}

// Clears the voice queue and puts the advisor into its hidden state, with its talking flag, offset
// and mouth frame reset.
void sendAdvisorAway(GameKernel& kernel)
{
    kernel.clearVoiceQueue();
    kernel.m_nVoiceClip = 0;
    kernel.m_bVoicePlaying = 0;
    kernel.m_nAdvisorState = ADVISOR_HIDDEN;
    kernel.m_bAdvisorTalking = 0;
    kernel.m_nAdvisorOffset = 0;
    kernel.m_nAdvisorMouthFrame = 0;
}

// Writes the last presented frame as a PNG at uiShotPath(sName); a script line "shot name" calls
// this.
void saveFrame(const std::string& sName)
{
    PlatformFrame frame;
    ASSERT_TRUE(platformGetLastFrame(frame));
    EXPECT_TRUE(platformWritePng(uiShotPath(sName).string().c_str(), frame));
}

std::uint16_t screenRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return rgbToScreen(r, g, b);
}

int main(int argc, char** argv)
{
    // A non-negative status from runPlacedProgram ends the process with that status; otherwise the
    // tests run, and Google Test owns the environment once it is added.
    const int nPlacedStatus = runPlacedProgram(argc, argv);
    if (nPlacedStatus >= 0) {
        return nPlacedStatus;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new UiKernelEnvironment);
    return RUN_ALL_TESTS();
}
