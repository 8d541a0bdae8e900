#pragma once
// What the event scenes share: parts that several scenes draw (rooms,
// shelves, counters, people, store fronts, signs). Each scene draws on a
// canvas of its own size, so what goes past its edge is cut off.
#include <cstdint>
#include <string>
#include <vector>

#include "art_kit.h"

namespace scene {

constexpr int kWidth = kArtEventSceneWidth;
constexpr int kHeight = kArtEventSceneHeight;

constexpr std::uint16_t kWhite = artRgb(255, 255, 255);
constexpr std::uint16_t kInk = artRgb(40, 36, 40);
constexpr std::uint16_t kGold = artRgb(250, 200, 40);
constexpr std::uint16_t kRed = artRgb(220, 50, 40);
constexpr std::uint16_t kGreen = artRgb(50, 170, 70);
// The player's chain wears blue, the rival's red with its own emblem.
constexpr std::uint16_t kOurs = artRgb(40, 110, 210);
constexpr std::uint16_t kRivals = artRgb(210, 50, 45);
constexpr int kRivalEmblem = 3;
constexpr std::uint16_t kUniform = artRgb(40, 150, 110);

// A ring: a circle's rim nThickness wide over what is under it.
void ring(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour, int nThickness);

// Mood faces as the store view shows them over people.
enum class Mood
{
    Calm = 0,
    Happy = 1,
    Unhappy = 2,
};

// A room of a store: a back wall down to nFloor and a tiled floor under it.
void shopRoom(ArtCanvas& c, int nFloor, std::uint16_t nWall, std::uint16_t nFloorTiles);
// A shelf seen from the front, three boards, nFullTenths of every ten
// places holding goods.
void shelfUnit(ArtCanvas& c, int x, int y, int w, int h, int nFullTenths);
// A shop counter whose top edge is at y, a till at its right end.
void counter(ArtCanvas& c, int x, int y, int w, int h);
// Sky over a pavement and a road: outdoors, the ground from nGround down.
void street(ArtCanvas& c, int nGround, std::uint16_t nSkyTop, std::uint16_t nSkyBottom);

// A person nHeight tall whose feet stand at (cx, nFeet), rimmed dark: the
// kit's figure facing nDirection in frame nFrame.
void person(ArtCanvas& c, int cx, int nFeet, int nHeight, int nDirection, int nFrame, std::uint16_t nClothes);
// A child, smaller and in bright clothes.
void child(ArtCanvas& c, int cx, int nFeet, int nDirection, std::uint16_t nClothes);
// A mood face in a speech bubble whose bottom tip is at (cx, nBottom).
void moodBubble(ArtCanvas& c, int cx, int nBottom, Mood eMood, int nSize = 26);
// A speech balloon with a short text or sign in it (jagged when snapping).
void speechBalloon(ArtCanvas& c, int x, int y, int w, int h, const std::string& sText, bool bJagged);

// A store front: a sign in the chain's colour with an emblem, a striped
// awning, a glass front with its door. nEmblem < 0 leaves the sign plain.
void storeFront(ArtCanvas& c, int x, int y, int w, int h, std::uint16_t nChain, int nEmblem);
// A steel shutter pulled down over a front's glass, locked.
void shutter(ArtCanvas& c, int x, int y, int w, int h);

// Small signs.
void sparkle(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour);
void heart(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour);
// A five-pointed star of radius r.
void star(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour);
// A thick arrow nLength long pointing up or down, rimmed dark.
void arrow(ArtCanvas& c, int cx, int cy, int nLength, bool bUp, std::uint16_t nColour);
// A clock face; its hands at the hour and minute given.
void clock(ArtCanvas& c, int cx, int cy, int r, int nHour, int nMinute);
// A price tag with a dollar sign, hanging from a string.
void priceTag(ArtCanvas& c, int x, int y, int w, int h, std::uint16_t nColour, const std::string& sPrice);
// A drifting cloud, grey for rain.
void cloud(ArtCanvas& c, int cx, int cy, int nSize, std::uint16_t nColour);
// A sun with rays.
void sun(ArtCanvas& c, int cx, int cy, int r);
// A sweat drop and a cross-shaped anger mark beside a head.
void sweatDrop(ArtCanvas& c, int cx, int cy);
void angerMark(ArtCanvas& c, int cx, int cy, int r);
// A coin with a dollar sign.
void coin(ArtCanvas& c, int cx, int cy, int r);
// A starburst with a word in it, as a "new" sticker.
void burst(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour, const std::string& sWord);
// Confetti scattered over a box: ribbons of many colours.
void confetti(ArtCanvas& c, int x, int y, int w, int h, int nCount);

} // namespace scene

// The scenes by topic; each returns false for a scene it does not draw.
bool drawStoreEventScene(ArtCanvas& c, ArtEventScene eScene);
bool drawSeasonEventScene(ArtCanvas& c, ArtEventScene eScene);
bool drawCityEventScene(ArtCanvas& c, ArtEventScene eScene);
