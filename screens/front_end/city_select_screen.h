#pragma once
// The city menu of a new game: three cities of the map bank as hot spots,
// two further spots opening the city lists (locked while the bank holds too
// few cities), the right button back to the title.
class GameKernel;

// Stores run state 20 with the game world's city index set, or 11; true
// after a choice, false when the UI buffer refused the menu's regions (the
// game then goes back to the title).
bool runCitySelectScreen(GameKernel& kernel);
// The scene of a tenth click on a locked list: 22 pictures over about 17
// seconds, then a fade to black. Always true.
bool playLockedButtonAnimation(GameKernel& kernel);
