#pragma once
// The credits roll: credits pictures cross-fading on the left half, lines of
// text rising up the right half, looping music; a left click or Esc fades
// to black and goes back to the title.
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picsource.h"

class GameKernel;
class ICanvas;

// Stores run state 11; always true.
bool runCreditsScreen(GameKernel& kernel);

// The text cut at line feeds, carriage returns removed; nothing dropped, so
// a text ending in a line feed has an empty last line and an empty text is
// one empty line.
std::vector<std::string> splitCreditsText(const std::string& sText);
// The credits text entry as lines, and each line as a picture: white on
// clear in the stock fixed font, as tall as the font.
void loadCreditsText(GameKernel& kernel, std::vector<std::string>& lines, std::vector<Picture>& pictures);
// Draws the line pictures from (x, y) down, each below the one before, up to
// the first whose bottom lies below nBottom. True while the text's end is
// still at or below the top edge (the final y is 0 or more).
bool drawCreditsLines(ICanvas* pCanvas, std::int32_t x, std::int32_t y, std::int32_t nBottom,
                      const std::vector<Picture>& pictures);
