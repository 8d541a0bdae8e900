#pragma once
// The title menu: new game, load game, the start video again, credits, quit.
class GameKernel;

// Stores the chosen run state (12-16) and returns true; false when the UI
// buffer refused the menu's regions (the program then ends, since no menu
// can be shown).
bool runTitleScreen(GameKernel& kernel);
