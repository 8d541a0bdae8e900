// A tap on the toolbar as an event box opens, played on from the end of
// new_game.script; shared by the headless and the window runs.
#pragma once

#include <string>

// When the tap comes: nWait frames after the frame in which the game hour
// turns. The month's first random event is due then and opens its box after
// that frame is shown: 0 puts the tap in the box's first look at the input,
// 2 in its animation. Either way the player cannot have seen the box.
struct EventBoxTap
{
    int nWait;
    const char* pszWhen;
    const char* pszName; // a test's name
};

inline constexpr EventBoxTap kEventBoxTaps[] = {{0, "in the box's first look at the input", "InTheBoxsFirstLook"},
                                                {2, "while the box slides in", "WhileTheBoxSlidesIn"}};

// The hour the game starts in is kept; the toolbar comes out and the speed
// goes to the fastest before it turns. Then the quit button is tapped; its
// question must come and Escape answers it no.
inline std::string tapTheToolbarAsTheHourTurns(int nWait)
{
    std::string sScript = "\n# ---- The toolbar out, the fastest speed, the hour the game started in\n"
                          "keep start hour\nmove 50 20\nwait 1\nclick 50 20\nwait 100\n";
    for (int i = 0; i < 12; ++i) {
        sScript += "key ADD\nwait 1\n";
    }
    sScript += "expect hour = $start\n"
               "# ---- The quit button tapped as the hour turns\n"
               "repeat 3000\nwait 1\nuntil hour > $start\n";
    if (nWait > 0) {
        sScript += "wait " + std::to_string(nWait) + "\n";
    }
    sScript += "click 50 360\n"
               "repeat 600\nwait 2\nuntil question 1\n"
               "key ESCAPE\nrepeat 100\nwait 2\nuntil question 0\nexpect screen game\n";
    return sScript;
}

// The rounds the question took to come, from the run's log; -1 when it never
// came. More than 100 (200 frames) means a box stood between the tap and it.
inline int roundsToTheQuestion(const std::string& sErr)
{
    const std::string sHolds = "until question = 1 holds after ";
    const std::size_t at = sErr.find(sHolds);
    return at == std::string::npos ? -1 : std::stoi(sErr.substr(at + sHolds.size()));
}

inline constexpr int kRoundsOfABox = 100;
