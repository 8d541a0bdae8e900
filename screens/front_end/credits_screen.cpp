/*
 * Plays the credits. run starts the music, loads the picture set and the text, then lets the modal
 * loop call frame until a click with button 1 or Escape sets m_bLeaving. frame cross-fades from
 * m_pPrevious to m_pCurrent, both drawn at x 0, and scrolls the rendered text lines upward from
 * the screen's middle column. stepCrossFade alternates a fade phase, stepping alpha once a second,
 * with a 4 s hold, then moves on to the next picture of the set. Times are system time in 100 ns
 * units. After the loop, a black cover fades over the last picture while the music fades, and the
 * run state returns to the title.
 */
#include "screens/front_end/credits_screen.h"

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "IKDirectSound.h"
#include "kernel/game_kernel.h"
#include "kernel/sound_player.h"
#include "pictures/pictures.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/menu_backdrop.h"
#include "ui/control.h"
#include "ui/modal_loop.h"
#include "win32/gdi.h"
#include "win32/time.h"

namespace {

constexpr std::uint64_t kSecond = 10000000;
// 0.05 s, so the text rises one pixel every 50 ms, about 20 pixels a second.
constexpr std::uint64_t kScrollStep = 500000;
constexpr std::uint64_t kHold = 4 * kSecond;
constexpr std::int32_t kFadeStep = 60;
// The alpha at which the outgoing picture starts when a new picture fades in.
constexpr std::int32_t kNextPictureAlpha = 195;
constexpr std::uint8_t kEscape = 1;

// The system time in 100 ns units.
std::uint64_t now()
{
    SYSTEMTIME time{};
    GetSystemTime(&time);
    FILETIME fileTime{};
    SystemTimeToFileTime(&time, &fileTime);
    // Joins the two 32-bit halves into one count of 100 ns units.
    return (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

class CreditsScreen
{
public:
    explicit CreditsScreen(GameKernel& kernel) : m_kernel(kernel) {}

    void run()
    {
        // A kernel without a sound object gives the player a null device.
        IDirectSound* pDirectSound = m_kernel.m_pDirectSound != nullptr ? m_kernel.m_pDirectSound->GetDirectSound()
                                                                         : nullptr;
        SoundPlayer music(pDirectSound, 100);
        // The music plays only if the wave loads; the roll runs silently otherwise.
        if (music.loadWave(front_end_ids::CREDITS_MUSIC)) {
            music.play(1);
        }
        m_kernel.loadPictureSet(0, front_end_ids::CREDITS_PICTURE_SET, &m_set);
        loadCreditsText(m_kernel, m_lines, m_linePictures);
        const auto nWidth = static_cast<std::uint32_t>(m_kernel.m_nScreenWidth);
        const auto nHeight = static_cast<std::uint32_t>(m_kernel.m_nScreenHeight);
        m_cover.createSolid(nWidth, nHeight, 0);
        m_blackHalf.createSolid(nWidth / 2, nHeight, 0);
        m_pPrevious = &m_blackHalf;
        // The roll starts by fading from black to the first picture, or stays on black when the
        // set is empty.
        m_pCurrent = m_set.m_nCount > 0 ? pictureOf(0) : &m_blackHalf;
        // The text starts just below the bottom edge.
        m_nTextY = m_kernel.m_nScreenHeight;
        const std::uint64_t nStart = now();
        m_nNextPhase = nStart + kSecond;
        m_nNextScroll = nStart + kScrollStep;
        m_kernel.m_pInput->Update();
        // A click still held from the title does not end the roll.
        m_bIgnoreHeld = m_kernel.m_pInput->IsButtonDown(1);

        Panel panel;
        ModalLoopSteps steps;
        steps.afterInput = [this] { frame(); };
        steps.cursorShape = [](std::uint8_t) { return CURSOR_ARROW; };
        steps.isFinished = [this] { return m_bLeaving != 0; };
        runModalLoop(m_kernel, panel, steps);

        if (m_set.m_nCount > 0) {
            // Runs 61 frames, with alpha 10, 14, up to 250. It runs only when the set has
            // pictures.
            for (std::int32_t nAlpha = 10; nAlpha <= 251 && !m_kernel.isQuitRequested(); nAlpha += 4) {
                fillScreenBlack(m_kernel);
                drawPicture(m_kernel, *m_pCurrent, 0, pictureY(*m_pCurrent));
                drawPictureAlpha(m_kernel, m_cover, 0, 0, nAlpha);
                m_kernel.presentFrame();
                music.fadeOutStep();
            }
        }
        if (m_kernel.m_pDirectSound != nullptr && m_kernel.m_pDirectSound->IsPlaying(0)) {
            m_kernel.m_pDirectSound->Stop(0);
        }
        music.stop();
        music.release();
        m_kernel.m_nRunState = RUNSTATE_TITLE;
    }

private:
    Picture* pictureOf(std::uint32_t k) const
    {
        Picture* pPicture = m_set.m_pPictures[k].m_pPicture;
        // A set entry without a picture falls back to the black half-width picture.
        return pPicture != nullptr ? pPicture : const_cast<Picture*>(&m_blackHalf);
    }

    // A quarter of the free height above the picture.
    std::int32_t pictureY(const Picture& picture) const
    {
        const std::int32_t nFree = m_kernel.m_nScreenHeight - static_cast<std::int32_t>(picture.m_nHeight);
        // Halving twice gives a quarter of the free height. Example: screen 600 and picture 400
        // give 200 / 2 * 0.5 = 50. A picture taller than the screen gets a negative y.
        return static_cast<std::int32_t>((nFree / 2) * 0.5);
    }

    void frame()
    {
        IKDirectInput& input = *m_kernel.m_pInput;
        // Button 1 clicks are ignored until button 1 has been seen up once.
        if (m_bIgnoreHeld != 0 && input.IsButtonDown(1) == 0) {
            m_bIgnoreHeld = 0;
        }
        fillScreenBlack(m_kernel);
        drawPictureAlpha(m_kernel, *m_pPrevious, 0, pictureY(*m_pPrevious), m_nAlpha);
        // The two alphas always add up to 255. Example: from 255, the previous picture fades 255,
        // 195, 135, 75, 15, then 0, while the current one rises by the same steps.
        drawPictureAlpha(m_kernel, *m_pCurrent, 0, pictureY(*m_pCurrent), 255 - m_nAlpha);
        const std::uint64_t nNow = now();
        if (nNow > m_nNextPhase) {
            stepCrossFade(nNow);
        }
        const bool bTextShown = drawCreditsLines(m_kernel.m_pCanvas, m_kernel.m_nScreenWidth / 2, m_nTextY,
                                                 m_kernel.m_nScreenHeight, m_linePictures);
        if (nNow >= m_nNextScroll) {
            // Once drawCreditsLines reports that the whole text has passed above the top, the text
            // restarts at the bottom.
            m_nTextY = bTextShown ? m_nTextY - 1 : m_kernel.m_nScreenHeight;
            m_nNextScroll = nNow + kScrollStep;
        }
        if ((input.IsButtonDown(1) != 0 && m_bIgnoreHeld == 0) || input.IsKeyDown(kEscape) != 0) {
            m_bLeaving = 1;
        }
    }

    void stepCrossFade(std::uint64_t nNow)
    {
        if (m_nPhase == 0) {
            const std::int32_t nNext = m_nAlpha + kFadeStep * m_nDirection;
            // Example: 15 - 60 = -45, which is not above 0, so alpha settles at 0 and a 4 s hold
            // begins.
            if (nNext > 0) {
                m_nAlpha = nNext;
                m_nNextPhase = nNow + kSecond;
            } else {
                m_nAlpha = 0;
                m_nDirection = 0;
                m_nPhase = 1;
                m_nNextPhase = nNow + kHold;
            }
            return;
        }
        if (m_set.m_nCount > 0) {
            // The index wraps with the set size, so the pictures repeat in a cycle.
            m_nIndex = (m_nIndex + 1) % m_set.m_nCount;
            m_pPrevious = m_pCurrent;
            m_pCurrent = pictureOf(m_nIndex);
        }
        // The next fade starts the outgoing picture at 195 and steps it down 60 each second: 195,
        // 135, 75, 15, then 0.
        m_nDirection = -1;
        m_nAlpha = kNextPictureAlpha;
        m_nPhase = 0;
        m_nNextPhase = nNow + kSecond;
    }

    GameKernel& m_kernel;
    PictureSet m_set;
    std::vector<std::string> m_lines;
    std::vector<Picture> m_linePictures;
    Picture m_cover;
    Picture m_blackHalf;
    Picture* m_pPrevious = nullptr;
    Picture* m_pCurrent = nullptr;
    std::int32_t m_nAlpha = 255;
    std::int32_t m_nDirection = -1;
    std::int32_t m_nPhase = 0;
    std::uint32_t m_nIndex = 0;
    std::uint64_t m_nNextPhase = 0;
    std::int32_t m_nTextY = 0;
    std::uint64_t m_nNextScroll = 0;
    std::uint8_t m_bIgnoreHeld = 0;
    std::uint8_t m_bLeaving = 0;
};

} // namespace

bool runCreditsScreen(GameKernel& kernel)
{
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr) {
        kernel.m_nRunState = RUNSTATE_TITLE;
        return true;
    }
    CreditsScreen screen(kernel);
    screen.run();
    return true;
}

std::vector<std::string> splitCreditsText(const std::string& sText)
{
    // Starts with one empty line, so the result is never empty. Example: "a\r\nb\n" gives "a", "b"
    // and "", because carriage returns are dropped.
    std::vector<std::string> lines(1);
    for (const char c : sText) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

void loadCreditsText(GameKernel& kernel, std::vector<std::string>& lines, std::vector<Picture>& pictures)
{
    std::string sText;
    if (!kernel.loadString(0, front_end_ids::CREDITS_TEXT, sText)) {
        // If the text cannot be loaded it is treated as empty, which yields a single empty line.
        sText.clear();
    }
    lines = splitCreditsText(sText);
    pictures.assign(lines.size(), Picture());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line becomes its own picture of white text, sized by DT_CALCRECT to fit the line.
        pictures[i].createTextGdi(0, 0, lines[i].c_str(), DT_SINGLELINE | DT_CALCRECT, 0xFFFFFF, 0, 0,
                                  SYSTEM_FIXED_FONT, 0, 0);
    }
}

bool drawCreditsLines(ICanvas* pCanvas, std::int32_t x, std::int32_t y, std::int32_t nBottom,
                      const std::vector<Picture>& pictures)
{
    // Lines stack downward by their heights. A picture with no data still moves y on, and drawing
    // stops once y passes nBottom.
    for (const Picture& picture : pictures) {
        if (pCanvas != nullptr && picture.m_pData != nullptr) {
            pCanvas->Draw(x, y, &picture, nullptr);
        }
        y += static_cast<std::int32_t>(picture.m_nHeight);
        if (y > nBottom) {
            break;
        }
    }
    // Reports whether the bottom of the last line handled is at or below the top. Example: three
    // 16-pixel lines from y -50 end at -2, which gives false.
    return y >= 0;
}
