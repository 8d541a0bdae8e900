#pragma once
// The options dialog over the running game: game speed, mouse speed and
// volume sliders and eight on/off settings. OK writes the settings file;
// leaving any other way reads it back, which undoes the edits.
class GameKernel;

// Runs the dialog; true when it was left with OK.
bool runOptionsScreen(GameKernel& kernel);
