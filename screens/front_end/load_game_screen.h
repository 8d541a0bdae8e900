#pragma once
// The load-game menu: five save slots as hot spots; a slot's panel shows its
// save date and time, a click on a used slot asks and loads it.
class GameKernel;

// Stores run state 90 after a game was loaded, or 11 when the player goes
// back; always true.
bool runLoadGameScreen(GameKernel& kernel);
