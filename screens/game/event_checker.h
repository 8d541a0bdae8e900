#pragma once
// Everything that happens at fixed game times, run once per frame of the
// running game: the milestones, the month end with the bankruptcy rule, the
// companies' upkeep, weather, city news, random events, city effects, day
// phases, staff shifts and the rivals' turns. It works on game minutes only;
// every last-run time lives in the game world and is saved with the game.
#include <cstdint>
#include <deque>
#include <string>

class CityNews;
class GameKernel;
class GameWorld;
class IEventAnnouncer;
class MessageDialog;
class RunningGameScreen;
struct MonthEndOutcome;

// A ticker message the city news composed; the running game queues it.
struct CityNewsItem
{
    std::int32_t m_nKind = 0;
    std::string m_sText;
};

class EventChecker
{
public:
    // The screen is the owner (may be null while the running game is built
    // around the checker); the kernel gives the game world and the boxes.
    EventChecker(RunningGameScreen* pScreen, GameKernel& kernel);
    ~EventChecker();
    EventChecker(const EventChecker&) = delete;
    EventChecker& operator=(const EventChecker&) = delete;

    // The frame's step.
    void checkAndDoEvent();

    // Flag clear at the start of the frame and set now.
    bool oneMillionReachedThisFrame() const;
    bool tenStoresReachedThisFrame() const;
    bool dayPhaseChanged() const;
    bool weatherChanged() const;

    // The advisor speech scene over the darkened view; the list ends at the
    // first negative id.
    void playAdvisorClips(const std::int32_t* pClips);
    void playAdvisorClip(std::int32_t nClip);
    void pauseMusic();
    void restoreMusic();

    // The next city news for the ticker, oldest first; false when none waits.
    bool takeCityNews(CityNewsItem& item);

    RunningGameScreen* m_pScreen;
    GameKernel* m_pKernel;
    CityNews* m_pCityNews = nullptr;
    MessageDialog* m_pDialog = nullptr;
    // Shows the random events in the kernel's event message box; owned.
    IEventAnnouncer* m_pAnnouncer = nullptr;
    std::uint8_t m_abEndFlagsBefore[4] = {0, 0, 0, 0};
    std::int32_t m_nDayPhaseBefore = 0;
    std::int32_t m_nWeatherBefore = 0;
    std::string m_sLoanDueText;
    std::string m_sLoanReminderText;
    std::deque<CityNewsItem> m_newsQueue;

private:
    GameWorld* getWorld() const;
    void takeSnapshot();
    void playMilestone(std::int32_t nClip, const char* pszVideo);
    // A notice over the darkened view, without Cancel, then the view again.
    void showNotice(const char* pszText);
    void showMonthEnd(const MonthEndOutcome& outcome);
};
