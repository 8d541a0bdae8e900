#pragma once
// The chain menu of a new game: five chains, a sixth one shown after a
// hidden key sequence typed with Ctrl held; the right button goes back to
// the city menu.
class GameKernel;

// Makes the game world's new player company with the chosen type and
// factors and stores run state 30 (21 for the player's own chain), or 12.
// Always true.
bool runChainSelectScreen(GameKernel& kernel);
