#pragma once
// The options dialog over the running game: game speed, mouse speed and
// volume sliders and eight on/off settings. OK writes the settings file;
// leaving any other way puts the settings back as they were when it opened.
class GameKernel;

// Runs the dialog; true when it was left with OK.
bool runOptionsScreen(GameKernel& kernel);
