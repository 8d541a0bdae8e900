#pragma once
// The logo editor of the player's own chain: a 25 x 25 drawing with palette,
// brushes, pen, eraser and fill, undo, clear and 24 sample slots; OK saves
// the logo for the new game, the right button goes back to the chains.
class GameKernel;

// Stores run state 22 after the logo was saved, or 20; always true.
bool runLogoEditorScreen(GameKernel& kernel);
