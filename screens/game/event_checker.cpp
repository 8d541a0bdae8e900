// The event checker: the frame's timed events on the game world, then what
// they report shown in order — the milestone scenes, the month end's
// notices, the great success and the game over.
#include "screens/game/event_checker.h"

#include <memory>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/city_news.h"
#include "kernel/event_step.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/music_thread.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "screens/game/event_box_link.h"
#include "ui/control.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"

namespace {
// Text ids of the two loan notices, which the constructor reads once.
constexpr std::int32_t TEXT_LOAN_DUE = 1095;
constexpr std::int32_t TEXT_LOAN_REMINDER = 1096;
constexpr std::int32_t CLIP_ONE_MILLION = 570;
constexpr std::int32_t CLIP_TEN_STORES = 580;
// The -1 ends the list for playAdvisorClips. FIRST_LOSS_CLIPS needs no end mark because it is
// walked with a range loop.
constexpr std::int32_t GREAT_SUCCESS_CLIPS[] = {590, 591, 592, -1};
constexpr std::int32_t FIRST_LOSS_CLIPS[] = {310, 998, 311};
constexpr const char* VIDEO_ONE_MILLION = "Data/Video/OneMillion.ton";
constexpr const char* VIDEO_TEN_STORES = "Data/Video/TenStore.ton";
constexpr const char* VIDEO_GAME_OVER = "Data/Video/GameOver.ton";
constexpr const char* VIDEO_GREAT_SUCCESS = "Data/Video/GreatSuccess.ton";
// The kernel draws its capture without blending at this alpha.
constexpr std::uint16_t OPAQUE_ALPHA = 65535;
} // namespace

EventChecker::EventChecker(RunningGameScreen* pScreen, GameKernel& kernel)
    : m_pScreen(pScreen), m_pKernel(&kernel), m_pCityNews(new CityNews(&kernel)),
      m_pDialog(new MessageDialog(&kernel)), m_pAnnouncer(new EventBoxLink(kernel))
{
    kernel.loadString(0, TEXT_LOAN_DUE, m_sLoanDueText);
    kernel.loadString(0, TEXT_LOAN_REMINDER, m_sLoanReminderText);
}

EventChecker::~EventChecker()
{
    delete m_pAnnouncer;
    delete m_pDialog;
    delete m_pCityNews;
}

GameWorld* EventChecker::getWorld() const
{
    return m_pKernel->m_pGameWorld;
}

void EventChecker::takeSnapshot()
{
    // The flags, day phase and weather are recorded before the step so that the ReachedThisFrame
    // and Changed queries can compare against them afterwards. Without a world, the earlier values
    // stay.
    const GameWorld* pWorld = getWorld();
    if (pWorld == nullptr) {
        return;
    }
    m_abEndFlagsBefore[0] = pWorld->m_bGameOver;
    m_abEndFlagsBefore[1] = pWorld->m_bGreatSuccess;
    m_abEndFlagsBefore[2] = pWorld->m_bOneMillionShown;
    m_abEndFlagsBefore[3] = pWorld->m_bTenStoresShown;
    m_nDayPhaseBefore = static_cast<std::int32_t>(pWorld->m_nDayPhase);
    m_nWeatherBefore = static_cast<std::int32_t>(pWorld->m_nWeather);
}

void EventChecker::checkAndDoEvent()
{
    takeSnapshot();
    GameWorld* pWorld = getWorld();
    if (pWorld == nullptr) {
        return;
    }
    EventStepOptions options;
    // Without settings, the options keep their defaults.
    if (const SystemSettings* pSettings = m_pKernel->m_pSettings) {
        options.bWeather = pSettings->m_bOption[OPT_WEATHER] != 0;
        options.bDayNight = pSettings->m_bOption[OPT_DAY_NIGHT] != 0;
    }
    // The month's notices and the milestone videos come before anything the
    // periodic events may show (random-event boxes, rival news).
    EventStepReport report;
    // When both milestones are reached in the same step, the one-million scene plays before the
    // ten-store one.
    runMilestonesAndMonthEnd(*pWorld, report);
    if (report.bOneMillion) {
        playMilestone(CLIP_ONE_MILLION, VIDEO_ONE_MILLION);
    }
    if (report.bTenStores) {
        playMilestone(CLIP_TEN_STORES, VIDEO_TEN_STORES);
    }
    if (report.bMonthEnd) {
        showMonthEnd(report.monthEnd);
    }
    // The periodic step writes its news into the same report. At most one item per call is queued,
    // and takeCityNews hands it out later.
    runPeriodicEvents(*pWorld, options, *m_pCityNews, m_pAnnouncer, report);
    if (report.bNews) {
        m_newsQueue.push_back(CityNewsItem{report.nNewsKind, report.sNewsText});
    }
}

void EventChecker::playMilestone(std::int32_t nClip, const char* pszVideo)
{
    // Music is paused for the speech and for the video at 320, 240 in 640 x 480. Afterwards it is
    // set by the music option, not simply resumed.
    pauseMusic();
    playAdvisorClip(nClip);
    m_pKernel->playVideo(pszVideo, 320, 240, 640, 480);
    restoreMusic();
}

void EventChecker::showNotice(const char* pszText)
{
    m_pKernel->redrawStoreViewBackdrop();
    // The notice cannot be cancelled and blocks until it is dismissed. The store view is redrawn
    // afterwards only when a redraw entry is set.
    m_pDialog->setCancelable(0);
    m_pDialog->centerOnScreen();
    m_pDialog->run(pszText, 0);
    if (m_pKernel->m_sceneEntries.redrawStoreView) {
        m_pKernel->m_sceneEntries.redrawStoreView(*m_pKernel);
    }
}

void EventChecker::showMonthEnd(const MonthEndOutcome& outcome)
{
    // A due loan takes precedence: the reminder appears only when no loan is due.
    if (outcome.bLoanDue) {
        showNotice(m_sLoanDueText.c_str());
    } else if (outcome.bLoanReminder) {
        showNotice(m_sLoanReminderText.c_str());
    }
    if (outcome.bSalaryShort) {
        showNotice(big5Text("哎呀！你的現金不夠支付薪資！"));
    }
    if (outcome.bFirstLosingMonth) {
        // These clips are only queued and not waited on, unlike the great-success speech.
        for (const std::int32_t nClip : FIRST_LOSS_CLIPS) {
            m_pKernel->pushVoiceClip(nClip);
        }
    }
    if (outcome.bGreatSuccess) {
        pauseMusic();
        playAdvisorClips(GREAT_SUCCESS_CLIPS);
        m_pKernel->playVideo(VIDEO_GREAT_SUCCESS, 320, 240, 640, 480);
        restoreMusic();
    }
    // Game over is handled last: its notice appears first, then the video plays.
    if (outcome.bGameOver) {
        showNotice(big5Text("連月的虧損，你倒閉了！"));
        pauseMusic();
        m_pKernel->playVideo(VIDEO_GAME_OVER, 320, 240, 640, 480);
        restoreMusic();
    }
}

bool EventChecker::oneMillionReachedThisFrame() const
{
    const GameWorld* pWorld = getWorld();
    // This is true only on the frame the flag went from clear to set, so each scene is reported
    // once.
    return pWorld != nullptr && m_abEndFlagsBefore[2] == 0 && pWorld->m_bOneMillionShown != 0;
}

bool EventChecker::tenStoresReachedThisFrame() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && m_abEndFlagsBefore[3] == 0 && pWorld->m_bTenStoresShown != 0;
}

bool EventChecker::dayPhaseChanged() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && static_cast<std::int32_t>(pWorld->m_nDayPhase) != m_nDayPhaseBefore;
}

bool EventChecker::weatherChanged() const
{
    const GameWorld* pWorld = getWorld();
    return pWorld != nullptr && static_cast<std::int32_t>(pWorld->m_nWeather) != m_nWeatherBefore;
}

void EventChecker::playAdvisorClips(const std::int32_t* pClips)
{
    GameKernel& kernel = *m_pKernel;
    // The money display is hidden during the speech and restored to its earlier state at the end.
    const std::uint8_t bMoney = kernel.isMoneyDisplayVisible();
    kernel.setMoneyDisplayVisible(0);
    // The frame as it was, put back afterwards; then the darkened view.
    auto pSaved = std::make_unique<Picture>();
    const bool bSaved = kernel.m_pCanvas != nullptr && !KFailed(pSaved->captureCanvas(kernel.m_pCanvas));
    kernel.redrawStoreViewBackdrop();
    // Clips are queued up to the first negative value.
    for (const std::int32_t* p = pClips; *p >= 0; ++p) {
        kernel.pushVoiceClip(*p);
    }
    Panel panel;
    bool bIdleSeen = false;
    bool bSkipped = false;
    bool bDone = false;
    ModalLoopSteps steps;
    steps.drawBackground = [&kernel] { kernel.drawCapturedScreen(0, OPAQUE_ALPHA); };
    steps.cursorShape = [](std::uint8_t) { return 0; };
    steps.afterInput = [&] {
        // Only the two low button bits count, so either of those buttons skips the speech.
        const std::uint8_t nButtons = kernel.m_pInput != nullptr ? (kernel.m_pInput->GetButtons() & 3) : 0;
        // After a skip, the loop waits until every button is released, so the click does not reach
        // the screen below.
        if (bSkipped) {
            bDone = nButtons == 0;
            return;
        }
        if (nButtons != 0) {
            // A click ends the speech: the voice thread empties its queue.
            kernel.m_bFlushVoiceQueue = 1;
            bSkipped = true;
            return;
        }
        // bDone uses the idle state seen on the previous pass: if the advisor is first idle on
        // pass 5, the loop ends on pass 6.
        bDone = bIdleSeen;
        bIdleSeen = bIdleSeen || kernel.isAdvisorIdle();
    };
    steps.isFinished = [&bDone] { return bDone; };
    runModalLoop(kernel, panel, steps);
    kernel.setMoneyDisplayVisible(bMoney);
    // The saved capture is drawn back only when it was taken and a canvas still exists.
    if (bSaved && kernel.m_pCanvas != nullptr) {
        kernel.m_pCanvas->Draw(0, 0, pSaved.get(), nullptr);
    }
}

void EventChecker::playAdvisorClip(std::int32_t nClip)
{
    // The -1 ends this one-clip list.
    const std::int32_t clips[2] = {nClip, -1};
    playAdvisorClips(clips);
}

void EventChecker::pauseMusic()
{
    if (m_pKernel->m_pMusicThread != nullptr) {
        m_pKernel->m_pMusicThread->pause();
    }
}

void EventChecker::restoreMusic()
{
    MusicThread* pMusic = m_pKernel->m_pMusicThread;
    if (pMusic == nullptr) {
        return;
    }
    const SystemSettings* pSettings = m_pKernel->m_pSettings;
    // Music resumes only when the music option is on. With no settings, it stays paused.
    if (pSettings != nullptr && pSettings->m_bOption[OPT_MUSIC] != 0) {
        pMusic->resume();
    } else {
        pMusic->pause();
    }
}

bool EventChecker::takeCityNews(CityNewsItem& item)
{
    if (m_newsQueue.empty()) {
        return false;
    }
    // News leaves in the order it was queued. On an empty queue, item is left unchanged.
    item = std::move(m_newsQueue.front());
    m_newsQueue.pop_front();
    return true;
}
