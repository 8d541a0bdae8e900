/*
 * Builds the toolbar's toggle and thirteen buttons, records each button by action and by grid
 * cell, and slides the buttons out of the toggle when it is checked. The constructor loads
 * pictures and captions through the kernel and derives the panel size and per-cell offsets from
 * one button picture. startSlide gives each button a constant-acceleration motion in m_animator.
 * draw calls stepSlide each frame until settleButtons has pinned every button to its target.
 * foldIn drops the motions and stacks the hidden buttons on the toggle at once.
 */
#include "screens/game/toolbar_panel.h"

#include <algorithm>
#include <cmath>

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "kernel/music_thread.h"
#include "kernel/system_settings.h"
#include "screens/game/game_ids.h"
#include "screens/game/running_game_screen.h"
#include "simulation/company.h"
#include "win32/time.h"

namespace {

constexpr std::uint32_t CAPTION_DELAY_MS = 500;
// Horizontal gap after each button's width: column c starts at c * (w + 10), and the panel is two
// such cells wide.
constexpr std::int32_t CELL_GAP = 10;
// Converts toolbarSystemTime ticks to seconds: 10,000,000 ticks times 1e-7 gives 1.0.
constexpr float SECONDS_PER_UNIT = 1e-7f;
constexpr std::uint8_t OPAQUE = 255;

// One table row: the action, which is also the button's index in m_apButtons, the first of three
// consecutive picture ids, the caption string id, and the grid cell the button slides to; row 0
// column 0 stays free for the toggle.
struct ButtonPlace
{
    ToolbarAction eAction;
    std::int32_t nFirstPicture;
    std::int32_t nCaption;
    std::int32_t nRow;
    std::int32_t nColumn;
};

// In the order the buttons join the panel (the toggle goes last, on top).
constexpr ButtonPlace BUTTONS[] = {
    {ToolbarAction::Purchase, PIC_TOOLBAR_PURCHASE, 1142, 1, 0},
    {ToolbarAction::Renovation, PIC_TOOLBAR_RENOVATION, 1143, 2, 0},
    {ToolbarAction::Layout, PIC_TOOLBAR_LAYOUT, 1144, 3, 0},
    {ToolbarAction::Staff, PIC_TOOLBAR_STAFF, 1145, 1, 1},
    {ToolbarAction::Finance, PIC_TOOLBAR_FINANCE, 1146, 2, 1},
    {ToolbarAction::Ranking, PIC_TOOLBAR_RANKING, 1147, 3, 1},
    {ToolbarAction::Advertising, PIC_TOOLBAR_ADVERTISING, 1148, 4, 1},
    {ToolbarAction::Options, PIC_TOOLBAR_OPTIONS, 1149, 5, 1},
    {ToolbarAction::CloseStore, PIC_TOOLBAR_CLOSE_STORE, 1150, 6, 1},
    {ToolbarAction::ReturnToTitle, PIC_TOOLBAR_TITLE, 1151, 4, 0},
    {ToolbarAction::Save, PIC_TOOLBAR_SAVE, 1152, 5, 0},
    {ToolbarAction::Load, PIC_TOOLBAR_LOAD, 1153, 6, 0},
    {ToolbarAction::Quit, PIC_TOOLBAR_QUIT, 1154, 7, 0},
};

// Component-wise helpers for the slide's kinematics; z is carried along but every vector built
// here has z zero.
ToolbarVector add(const ToolbarVector& a, const ToolbarVector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

ToolbarVector subtract(const ToolbarVector& a, const ToolbarVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

ToolbarVector scale(const ToolbarVector& a, float f)
{
    return {a.x * f, a.y * f, a.z * f};
}

float dot(const ToolbarVector& a, const ToolbarVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A zero vector stays zero rather than become not-a-number.
ToolbarVector normalize(const ToolbarVector& a)
{
    const float fLength = std::sqrt(dot(a, a));
    return fLength > 0 ? scale(a, 1.0f / fLength) : ToolbarVector{};
}

} // namespace

// Joins the FILETIME's two 32-bit halves into one 64-bit count; this file compares and subtracts
// readings and never needs an absolute time.
std::uint64_t toolbarSystemTime()
{
    SYSTEMTIME now{};
    GetSystemTime(&now);
    FILETIME fileTime{};
    SystemTimeToFileTime(&now, &fileTime);
    return (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

// ---- ToolbarButton

ToolbarButton::ToolbarButton(ToolbarPanel* pToolbar, ToolbarAction eAction, std::int32_t nFirstPicture,
                             std::int32_t nCaption)
    : m_pToolbar(pToolbar), m_eAction(eAction)
{
    m_nKind = KIND_BUTTON;
    // Needs the panel's m_pKernel already set; the panel's initializer list does that before any
    // button is made.
    GameKernel& kernel = *pToolbar->m_pKernel;
    // Three consecutive pictures: 0 is the normal image the panel places, 1 is the pressed image,
    // and 2 is the disabled image that draw shows.
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        kernel.loadPicture(GAME_BANK_GROUP, nFirstPicture + static_cast<std::int32_t>(i), &m_pictures[i]);
    }
    kernel.loadString(GAME_BANK_GROUP, nCaption, m_sCaption);
    m_pPressedPicture = &m_pictures[1];
}

void ToolbarButton::onClick(Panel*, Control*)
{
    // A disabled button ignores clicks; runAction receives the button itself, so it can tell which
    // action was clicked.
    if (m_bEnabled != 0) {
        m_pToolbar->runAction(*this);
    }
}

void ToolbarButton::draw(Panel*, Control*, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
                         const DrawEffect* pEffect)
{
    // A disabled button always shows picture 2, whatever m_pPicture currently holds.
    const Picture* pPicture = m_bEnabled != 0 ? m_pPicture : &m_pictures[2];
    if (pPicture == nullptr || pCanvas == nullptr) {
        return;
    }
    const DrawEffect fade{DRAWEFFECT_ALPHA, 0, m_nAlpha, nullptr};
    // Below full opacity the button's own alpha effect replaces the caller's pEffect (for example
    // 127 at 0.4 s into a 0.8 s fade); at 255 the caller's effect passes through.
    pCanvas->Draw(nPanelX + m_nX, nPanelY + m_nY, pPicture, m_nAlpha < OPAQUE ? &fade : pEffect);
}

// ---- ToolbarToggle

ToolbarToggle::ToolbarToggle(ToolbarPanel* pToolbar) : m_pToolbar(pToolbar)
{
    m_nKind = KIND_CHECK_BUTTON;
    GameKernel& kernel = *pToolbar->m_pKernel;
    kernel.loadPicture(GAME_BANK_GROUP, PIC_TOOLBAR_TOGGLE_OFF, &m_offPicture);
    kernel.loadPicture(GAME_BANK_GROUP, PIC_TOOLBAR_TOGGLE_ON, &m_onPicture);
    kernel.loadString(GAME_BANK_GROUP, TEXT_TOOLBAR_TOGGLE, m_sCaption);
    m_pAltPicture = &m_onPicture;
}

void ToolbarToggle::onClick(Panel*, Control*)
{
    // A checked toggle starts the animated slide-out; an unchecked one folds the buttons back
    // without animation.
    if (m_bChecked != 0) {
        m_pToolbar->startSlide();
    } else {
        m_pToolbar->foldIn();
    }
}

// ---- ToolbarPanel

ToolbarPanel::ToolbarPanel(RunningGameScreen* pScreen) : m_pKernel(pScreen->getKernel()), m_pScreen(pScreen)
{
    for (const ButtonPlace& place : BUTTONS) {
        auto* pButton = new ToolbarButton(this, place.eAction, place.nFirstPicture, place.nCaption);
        m_apButtons[static_cast<std::size_t>(place.eAction)] = pButton;
        // Buttons get action + 1 as placeControl's third argument, which leaves 0 for the toggle
        // placed below.
        placeControl(*this, pButton, static_cast<std::int32_t>(place.eAction) + 1, 0, 0, &pButton->m_pictures[0]);
        m_apGrid[static_cast<std::size_t>(place.nRow)][static_cast<std::size_t>(place.nColumn)] = pButton;
    }
    m_pToggle = new ToolbarToggle(this);
    placeControl(*this, m_pToggle, 0, 0, 0, &m_pToggle->m_offPicture);
    m_pToggle->setCaption(m_pToggle->m_sCaption.c_str(), CAPTION_DELAY_MS, 0, 0);
    m_apGrid[0][0] = m_pToggle;

    // Only the Purchase button's normal picture sizes the grid: with w 40 and h 30, the panel is 2
    // * 50 = 100 wide and 8 * 30 = 240 high, and cell (2, 1) is at (50, 60).
    const Picture& reference = m_apButtons[0]->m_pictures[0];
    const std::int32_t w = reference.m_nWidth;
    const std::int32_t h = reference.m_nHeight;
    m_nWidth = 2 * (w + CELL_GAP);
    m_nHeight = TOOLBAR_ROWS * h;
    for (std::int32_t r = 0; r < TOOLBAR_ROWS; ++r) {
        for (std::int32_t c = 0; c < TOOLBAR_COLUMNS; ++c) {
            m_layout[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {
                static_cast<float>(c * (w + CELL_GAP)), static_cast<float>(r * h), 0};
        }
    }
    placeCaptions();
}

ToolbarPanel::~ToolbarPanel()
{
    // The motion map is keyed by raw control pointers, so it is emptied before the controls are
    // deleted.
    m_animator.clear();
    m_controls.deleteAll();
}

ToolbarButton* ToolbarPanel::getButton(ToolbarAction eAction) const
{
    // No range check: eAction must be one of the thirteen actions.
    return m_apButtons[static_cast<std::size_t>(eAction)];
}

bool ToolbarPanel::isOut() const
{
    // While the slide runs, this is false even though the toggle is already checked.
    return m_bSliding == 0 && m_pToggle->m_bChecked != 0;
}

std::uint8_t ToolbarPanel::handleInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y)
{
    // An inactive panel takes no input and leaves the event flags from the last call untouched.
    if (m_bActive == 0) {
        return 0;
    }
    // The flags are cleared on each active call, so the getters report only what this dispatch
    // set.
    m_bReturnToTitle = 0;
    m_bQuit = 0;
    m_bStoresChanged = 0;
    m_bGameLoaded = 0;
    m_bLoadResult = 0;
    const bool bTook = dispatchInput(nButtons, x, y, 0);
    // A dispatch can move buttons (foldIn stacks them on the toggle), so the captions are
    // re-anchored afterwards.
    placeCaptions();
    return bTook ? 1 : 0;
}

void ToolbarPanel::draw()
{
    // The slide advances before the active check, so it keeps running even while the panel is
    // inactive.
    if (m_bSliding != 0) {
        stepSlide();
    }
    if (m_bActive == 0) {
        return;
    }
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    drawControls(pCanvas, nullptr);
    const Company* pCompany = m_pScreen->getPlayerCompany();
    if (pCompany != nullptr && pCompany->m_pLogo != nullptr && pCanvas != nullptr) {
        const Picture* pToggle = m_pToggle->m_pPicture;
        const Picture* pLogo = pCompany->m_pLogo;
        // Centres the logo on the toggle's current picture, shifted by one: a 40-wide toggle and a
        // 32-wide logo give an offset of (40 - 32) / 2 + 1 = 5.
        const std::int32_t x = m_nX + m_pToggle->m_nX + (pToggle->m_nWidth - pLogo->m_nWidth) / 2 + 1;
        const std::int32_t y = m_nY + m_pToggle->m_nY + (pToggle->m_nHeight - pLogo->m_nHeight) / 2 + 1;
        pCanvas->Draw(x, y, pLogo, nullptr);
    }
    drawHoverCaption(pCanvas, m_pKernel->m_pFont);
}

void ToolbarPanel::setButtonsAlpha(std::uint8_t nAlpha)
{
    // Covers the thirteen buttons only; the toggle's alpha is never changed here.
    for (ToolbarButton* pButton : m_apButtons) {
        pButton->m_nAlpha = nAlpha;
    }
}

void ToolbarPanel::placeCaptions()
{
    for (ToolbarButton* pButton : m_apButtons) {
        const Picture& picture = pButton->m_pictures[0];
        // The caption anchor is three quarters across and a quarter down the normal picture: a
        // 40x32 button at (50, 60) anchors at (80, 68).
        pButton->setCaption(pButton->m_sCaption.c_str(), CAPTION_DELAY_MS,
                            static_cast<std::int16_t>(pButton->m_nX + picture.m_nWidth * 3 / 4),
                            static_cast<std::int16_t>(pButton->m_nY + picture.m_nHeight / 4));
    }
    const Picture& toggle = m_pToggle->m_offPicture;
    m_pToggle->setCaption(m_pToggle->m_sCaption.c_str(), CAPTION_DELAY_MS,
                          static_cast<std::int16_t>(m_pToggle->m_nX + toggle.m_nWidth * 3 / 4),
                          static_cast<std::int16_t>(m_pToggle->m_nY + toggle.m_nHeight / 4));
}

void ToolbarPanel::pauseMusic()
{
    // Without a music thread this does nothing.
    if (m_pKernel->m_pMusicThread != nullptr) {
        m_pKernel->m_pMusicThread->pause();
    }
}

void ToolbarPanel::restoreMusic()
{
    MusicThread* pMusic = m_pKernel->m_pMusicThread;
    if (pMusic == nullptr) {
        return;
    }
    // Music resumes only when the settings exist and the music option is on; in every other case
    // it is paused.
    if (m_pKernel->m_pSettings != nullptr && m_pKernel->m_pSettings->m_bOption[OPT_MUSIC] != 0) {
        pMusic->resume();
    } else {
        pMusic->pause();
    }
}

void ToolbarPanel::startSlide()
{
    m_bSliding = 1;
    // Setting both times to now makes the first stepSlide update immediately.
    m_qwSlideStart = m_qwNextFrame = toolbarSystemTime();
    const auto h = static_cast<float>(m_pToggle->m_offPicture.m_nHeight);
    // d is twice the toggle's height and serves as both the initial speed and the deceleration
    // along each button's path.
    const float d = 2 * h;
    const ToolbarVector togglePosition{static_cast<float>(m_pToggle->m_nX), static_cast<float>(m_pToggle->m_nY), 0};
    // Cell (0, 0) holds the toggle and gets no motion; its start only supplies the reference y for
    // the extra fall speed below.
    m_start[0][0] = m_target[0][0] = m_layout[0][0];
    m_animator.clear();
    for (std::size_t r = 0; r < TOOLBAR_ROWS; ++r) {
        for (std::size_t c = 0; c < TOOLBAR_COLUMNS; ++c) {
            Control* pControl = m_apGrid[r][c];
            if (pControl == nullptr || pControl == m_pToggle) {
                continue;
            }
            pControl->m_bVisible = 1;
            // Each button starts one toggle height above its layout offset and ends at that same
            // offset measured from the toggle.
            m_start[r][c] = add(m_layout[r][c], {0, -h, 0});
            m_target[r][c] = add(togglePosition, m_layout[r][c]);
            const ToolbarVector u = normalize(subtract(m_target[r][c], m_start[r][c]));
            ToolbarMotion motion;
            motion.pControl = pControl;
            motion.start = m_start[r][c];
            // Lower rows get extra downward speed: with h 30, row 3 starts at y 60 against a
            // reference y of 0, which adds 6 units a second.
            motion.startVelocity = add(scale(u, d), {0, 0.1f * (m_start[r][c].y - m_start[0][0].y), 0});
            // The deceleration equals d against u, so the speed along u falls from d to zero at t
            // = 1 s. By then the button has covered d / 2 along u, for example 30 units when d is
            // 60.
            motion.acceleration = scale(u, -d);
            motion.position = motion.start;
            motion.velocity = motion.startVelocity;
            m_animator[pControl] = motion;
        }
    }
}

void ToolbarPanel::foldIn()
{
    m_bSliding = 0;
    m_animator.clear();
    // Every button is hidden and stacked on the toggle at full alpha, ready for the next slide.
    for (ToolbarButton* pButton : m_apButtons) {
        pButton->m_bVisible = 0;
        pButton->m_nX = m_pToggle->m_nX;
        pButton->m_nY = m_pToggle->m_nY;
    }
    setButtonsAlpha(OPAQUE);
    placeCaptions();
}

void ToolbarPanel::stepSlide()
{
    const std::uint64_t qwNow = toolbarSystemTime();
    // Throttles updates: the default interval of 1,000,000 ticks is 0.1 s.
    if (qwNow < m_qwNextFrame) {
        return;
    }
    const float t = static_cast<float>(qwNow - m_qwSlideStart) * SECONDS_PER_UNIT;
    for (auto& [pControl, motion] : m_animator) {
        // Position and velocity come in closed form from the start values and elapsed time, p = s
        // + (v0 + a t / 2) t, so skipped frames cause no drift.
        motion.position = add(motion.start, scale(add(motion.startVelocity, scale(motion.acceleration, t / 2)), t));
        motion.velocity = add(motion.startVelocity, scale(motion.acceleration, t));
        pControl->m_nX = static_cast<std::int32_t>(motion.position.x);
        pControl->m_nY = static_cast<std::int32_t>(motion.position.y);
    }
    // Alpha rises linearly over the fade: t = 0.2 s with a 0.8 s fade gives 63, and any t of 0.8 s
    // or more gives 255.
    setButtonsAlpha(static_cast<std::uint8_t>(std::min(t, m_fFadeDuration) / m_fFadeDuration * 255));
    placeCaptions();
    bool bAllArrived = true;
    // settleButtons clears bAllArrived if any button is still moving.
    settleButtons(bAllArrived);
    if (bAllArrived) {
        m_bSliding = 0;
        setButtonsAlpha(OPAQUE);
        placeCaptions();
    } else {
        m_qwNextFrame = qwNow + m_qwFrameInterval;
    }
}

void ToolbarPanel::settleButtons(bool& bAllArrived)
{
    for (std::size_t r = 0; r < TOOLBAR_ROWS; ++r) {
        for (std::size_t c = 0; c < TOOLBAR_COLUMNS; ++c) {
            Control* pControl = m_apGrid[r][c];
            // Cells without a motion are skipped: empty cells, the toggle, and any control not in
            // the map.
            const auto it = pControl != nullptr ? m_animator.find(pControl) : m_animator.end();
            if (it == m_animator.end()) {
                continue;
            }
            ToolbarMotion& motion = it->second;
            // A button counts as arrived once its velocity no longer points along its starting
            // velocity and its y is no greater than its target's.
            const bool bTurned = dot(motion.velocity, motion.startVelocity) <= 0;
            if (!bTurned || motion.position.y > m_target[r][c].y) {
                bAllArrived = false;
                continue;
            }
            // Zeroing the motion at the target keeps the button there on later frames: p stays at
            // start, and the zero velocity keeps it counted as arrived.
            motion.start = motion.position = m_target[r][c];
            motion.startVelocity = motion.velocity = motion.acceleration = ToolbarVector{};
            pControl->m_nX = static_cast<std::int32_t>(m_target[r][c].x);
            pControl->m_nY = static_cast<std::int32_t>(m_target[r][c].y);
        }
    }
}
