// The year's play shared by the year test and the soak: new_game.script
// with three rivals, year.script after it.
#pragma once

#include <string>

#include "script_shots.h"

// new_game.script with the two other chains' cards also ticked (a lone rival
// goes bankrupt within months, and with it the game ends in a win), and the
// wait for the rivals' opening news (ten seconds each) stretched to three.
// Empty when new_game.script no longer has the lines it changes.
inline std::string newGameWithThreeRivals(const std::string& sNewGame)
{
    return withLinesChanged(
        sNewGame,
        {
            {"click 490 225\nwait 2\n", "click 490 225\nwait 2\nclick 310 225\nwait 2\nclick 670 225\nwait 2\n"},
            {"expect rivals 1\n", "expect rivals 3\n"},
            {"click 335 487\nwait 800\n", "click 335 487\nwait 2100\n"},
        });
}
