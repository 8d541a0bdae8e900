#pragma once
// The sample data's drawing kit: every generated picture shows what it is
// for. Labels are readable UTF-8 here and drawn as Big5 in the game's font;
// a data id, when shown, is small print in a corner.
#include <cstdint>
#include <string>
#include <vector>

#include "art_canvas.h"

// ---- widgets (art_widgets.cpp)

enum class ArtButtonLook
{
    Normal,
    Lit,      // the mouse is over it
    Pressed,  // held down: sunk, its label a pixel down and right
    Disabled, // greyed
    Checked,  // a check or radio button that is on: sunk, with a tick
};

constexpr std::uint16_t kArtButtonFace = artRgb(214, 206, 178);
constexpr std::uint16_t kArtPanelFill = artRgb(236, 232, 214);
constexpr std::uint16_t kArtTitleBar = artRgb(52, 84, 150);

// A tick box nSide square at (x, y): white with a dark frame, ticked or
// empty; the checked button look carries one at its left.
constexpr int kArtTickBoxSide = 13;
void drawArtTickBox(ArtCanvas& canvas, int x, int y, int nSide, bool bTicked);

// A button face of w x h at (x, y) with its label centred. Returns where
// the label's first cell went (its top left).
ArtPoint drawArtButton(ArtCanvas& canvas, int x, int y, int w, int h, const std::string& sLabel, ArtButtonLook eLook,
                       std::uint16_t nFace = kArtButtonFace);
Picture artButton(int w, int h, const std::string& sLabel, ArtButtonLook eLook, std::uint16_t nFace = kArtButtonFace);
// A button at (x, y) within a clear picture of the panel's size, for
// controls placed at the panel's origin whose picture carries their place.
// A pressed button is drawn two pixels down and right, as pressed pictures
// are.
Picture artPlacedButton(int nPanelWidth, int nPanelHeight, int x, int y, int w, int h, const std::string& sLabel,
                        ArtButtonLook eLook);

// A panel or dialog frame: rounded corners, a dark rim, a raised edge and,
// when sTitle is not empty, a title bar of 24 pixels with the title.
void drawArtPanel(ArtCanvas& canvas, int x, int y, int w, int h, const std::string& sTitle,
                  std::uint16_t nFill = kArtPanelFill);
// A title bar alone, as a strip laid over a panel.
void drawArtTitleBar(ArtCanvas& canvas, int x, int y, int w, int h, const std::string& sTitle);
Picture artPanel(int w, int h, const std::string& sTitle, std::uint16_t nFill = kArtPanelFill);
// The bar behind a list's selected row: dark, so that the lists' amber
// selected text reads on it.
Picture artSelectionBar(int w, int h);

// A whole screen's background: a calm gradient, a faint grid, the screen's
// name as a heading at the top.
Picture artScreenBackground(int w, int h, const std::string& sName, std::uint16_t nColour);

// A digit (or '-', ',', '$') filling w x h in bold, rimmed so that it reads
// on any background; the rest clear.
Picture artDigit(char cDigit, int w, int h, std::uint16_t nInk);
// A digit 0-9 of a small 5 x 7 pixel face with a one-pixel rim: 7 x 9 in
// all, for figures that must fit a corner (the money display).
Picture artPixelDigit(char cDigit, std::uint16_t nInk);

// The mouse cursors by the kernel's index (0-9), 32 x 32, hot spots where
// the kernel takes them: 0 arrow, 1 pointing hand, 2 pressing hand, 3 pen,
// 4 eraser, 5 hourglass, 6 open hand, 7 gripping hand, 8 paint bucket,
// 9 crosshair.
Picture artCursor(int nShape);
// Whether a shape is one of the ten.
constexpr int kArtCursorCount = 10;

// ---- icons (art_icons.cpp)

enum class ArtIconKind
{
    Goods,     // index: a drink, snack, noodle cup, bread, milk, magazine, ...
    StaffRank, // index: 1-5 stars
    Weather,   // index: sunny, cloudy, rain, storm, snow
    Media,     // index: the advertising media (coupon, e-mail, flyer, balloon, radio, ...)
    Tool,      // index: a toolbar action (arrow, build, store, ..., save, load)
    Logo,      // index: a company emblem
};

// A w x h icon: a simple shape on a rounded tile and its short name under
// it when sLabel is not empty.
Picture artIcon(int w, int h, ArtIconKind eKind, int nIndex, const std::string& sLabel);
// The main colour (0xRRGGBB) of company emblem nIndex: a chain's signs match it.
std::uint32_t artLogoRgb(int nIndex);
void drawArtIcon(ArtCanvas& canvas, int x, int y, int w, int h, ArtIconKind eKind, int nIndex,
                 const std::string& sLabel);
// An icon's shape alone, without its tile, nSide square around a centre:
// goods, weather or an emblem to place in a scene.
void drawArtIconShape(ArtCanvas& canvas, int nCentreX, int nCentreY, int nSide, ArtIconKind eKind, int nIndex);

// ---- the store layout editor's tools (art_editor.cpp)

// An arrow tile of w x h pointing along a store direction as the store view
// shows it: 0 right-down (+x), 1 left-down (+y), 2 left-up (-x), 3 right-up
// (-y); any other value draws a plain dot (a tool without a facing).
void drawArtDirectionArrow(ArtCanvas& canvas, int x, int y, int w, int h, int nDirection);
// A wall section seen from inside the store, w x h at (x, y): 0 solid wall,
// 1 a closed window in it, 2 a door frame (an opening).
void drawArtWallPiece(ArtCanvas& canvas, int x, int y, int w, int h, int nPiece);

// ---- the world (art_world.cpp)

enum class ArtBlockKind
{
    Plain,
    Shelf,    // shelf boards with goods on them
    Counter,  // a counter with a till on top
    Fixture,  // a fridge or stand: a glass door on its front
    Building, // rows of windows and a roof edge
};

// An isometric block: footprint in map cells (nCellsX along the right-down
// axis, nCellsY along the left-down axis), nHeight pixels tall; a cell is
// nCellWidth pixels wide and half that high. Its top face is lit, its left
// face half shaded, its right face shaded more.
struct ArtBlock
{
    ArtBlockKind eKind = ArtBlockKind::Plain;
    int nCellsX = 1;
    int nCellsY = 1;
    int nHeight = 24;
    std::uint16_t nColour = artRgb(180, 150, 110);
    int nCellWidth = 32;
    std::string sLabel; // written on its front when it fits
};
// The picture's size: (x + y cells) x cell width / 2 wide, that times a
// half plus the height high.
Picture artIsoBlock(const ArtBlock& block);
void drawArtIsoBlock(ArtCanvas& canvas, int x, int y, const ArtBlock& block);
int artIsoBlockWidth(const ArtBlock& block);
int artIsoBlockHeight(const ArtBlock& block);

enum class ArtGround
{
    Grass,
    RoadAlongX, // a road running right-down, its lane mark dashed
    RoadAlongY, // a road running left-down
    Crossing,
    Pavement,
    Residential,
    Commercial,
    Industrial,
    Water,
};
// A diamond ground tile of w x h (2:1), the rest clear.
Picture artGroundTile(ArtGround eGround, int w = 64, int h = 32);
void drawArtGroundTile(ArtCanvas& canvas, int x, int y, int w, int h, ArtGround eGround);

// A car seen from above at an angle, facing one of four map directions
// (0 right-down, 1 left-down, 2 left-up, 3 right-up): headlights at its
// front, tail lights at its back.
Picture artCar(int nDirection, std::uint16_t nBody, int w = 40, int h = 30);

// ---- inside a store (art_world.cpp)

// A diamond floor tile of w x h in a colour; pattern 0 plain, 1 square
// tiles, 2 planks, 3 a spot in the middle.
Picture artFloorTile(std::uint16_t nColour, int nPattern, int w = 44, int h = 22);
// A cell highlight: a diamond outline, filled lighter when asked.
Picture artCellMarker(std::uint16_t nColour, int w = 44, int h = 22, bool bFilled = false);

enum class ArtWallKind
{
    Solid,
    Window,    // a window in the wall
    Doorway,   // an opening for the entrance door
    Glass,     // a pane of the shop front
    GlassDoor, // a sliding door leaf of glass
    Pillar,    // a corner post
};
// A wall of the block's footprint and height at (x, y) as drawArtIsoBlock
// places blocks; the face the store's inside sees carries the window, the
// doorway or the glass: the +x face when bFaceAlongY, else the +y face.
void drawArtWallSlab(ArtCanvas& canvas, int x, int y, const ArtBlock& block, ArtWallKind eKind, bool bFaceAlongY);
// A speech bubble over a person: mood 0 normal, 1 happy, 2 unhappy.
Picture artMoodBubble(int nMood, int w = 20, int h = 22);
// An open umbrella seen from the side.
Picture artUmbrella(std::uint16_t nColour, int w = 30, int h = 24);
// A dirty spot on a floor cell (kind 0 mud, 1 litter, 2 a puddle).
Picture artDirtSpot(int nKind, int w = 44, int h = 22);

// ---- people (art_people.cpp)

// A walking figure facing one of eight directions (0 towards the viewer,
// then clockwise as seen from above: 1 down-left, 2 left, 3 up-left, 4 away,
// 5 up-right, 6 right, 7 down-right) in frame nFrame: 0-3 walking (legs
// together, left ahead, together, right ahead), 4 and 5 reaching out (arms
// up, arms half up). Clothes tell kinds apart.
Picture artFigure(int nDirection, int nFrame, std::uint16_t nClothes, int w = 24, int h = 48);
void drawArtFigure(ArtCanvas& canvas, int x, int y, int w, int h, int nDirection, int nFrame,
                   std::uint16_t nClothes);

// Clothes colours that tell many kinds of people apart (customer kinds,
// staff of each chain): hues spread round the wheel, lighter and darker on
// later turns.
std::uint16_t artClothesColour(int nIndex);

// The frames of a store doll in the order the store view reads them, for a
// person facing 0 (up-right), 1 (down-right), 2 (up-left), 3 (down-left):
// walking 0-2 facing 1, 3-5 facing 3, 6-8 facing 2, 9-11 facing 0; reaching
// two frames each at 12 (facing 1), 14 (3), 16 (2), 18 (0); standing at 20
// (facing 1), 21 (3), 22 (2), 23 (0). nCount frames from the first.
std::vector<Picture> artDollFrames(std::uint16_t nClothes, int nCount = 24, int w = 24, int h = 48);

// Who a portrait shows: anyone, or a woman's or a man's hair styles.
enum class ArtFaceStyle
{
    Any,
    Woman,
    Man,
};

// Mouths of a portrait: closed, half open and open (speaking frames), a
// smile and a frown (moods).
enum class ArtMouth
{
    Closed,
    HalfOpen,
    Open,
    Smile,
    Frown,
};

// A portrait: a head and shoulders on a card whose skin, hair, eyes,
// glasses and clothes follow nIndex, so neighbouring indexes look like
// different people.
Picture artFace(int nIndex, int w, int h, ArtMouth eMouth = ArtMouth::Closed, ArtFaceStyle eStyle = ArtFaceStyle::Any);
void drawArtFace(ArtCanvas& canvas, int x, int y, int w, int h, int nIndex, ArtMouth eMouth,
                 ArtFaceStyle eStyle = ArtFaceStyle::Any);

// ---- scenes of the running game's events (art_scene_*.cpp)

// What an event's picture shows, one scene per meaning.
enum class ArtEventScene
{
    FairPrices,       // a happy shopper, a price tag going down
    HighPrices,       // an unhappy shopper, a price tag going up
    CleanStore,       // a shining floor, sparkles and a broom
    DirtyStore,       // litter, dirt and flies on the floor
    FullShelves,      // shelves packed with goods
    EmptyShelves,     // bare shelves, a puzzled shopper
    FriendlyStaff,    // a smiling clerk serving, hearts
    RudeStaff,        // a clerk turning away, a snapping speech balloon
    HighMorale,       // staff cheering under an arrow up
    LowMorale,        // staff drooping under a rain cloud
    BeatRival,        // our store on the winner's step
    LoseToRival,      // the rival's store on the winner's step
    UnhappyStaff,     // staff protesting with a placard
    CityNews,         // a newspaper before the skyline
    Crowds,           // a crowd packed in front of the store
    LongQueue,        // a long line at the till, a clock
    RivalAdvertising, // the rival's store with balloon, loudspeaker and flyers
    NewGoods,         // a product on a stand under a spotlight
    SlowCheckout,     // a snail on the counter, an hourglass
    SunnyDay,         // sun over a street of strollers
    LongRain,         // days of rain, umbrellas and puddles
    Typhoon,          // a storm bending a palm, an umbrella blown away
    ColdWave,         // snow, a low thermometer, a bundled-up walker
    CustomerPraise,   // shoppers giving five stars
    Christmas,        // a decorated tree and presents
    LunarNewYear,     // red lanterns, firecrackers, red envelopes
    MothersDay,       // carnations, a mother and child
    DragonBoat,       // a dragon boat race and rice dumplings
    SummerHoliday,    // a beach with sea, umbrella and ball
    YearEnd,          // the last calendar page, fireworks
    RivalBankrupt,    // the rival's store boarded up, its chart crashing
    RivalClosesStore, // the rival's store with the shutter locked
    RivalOpensStore,  // the rival's new store with balloons and a ribbon
    Charity,          // a coin going into a donation box
    MayorVisit,       // the mayor with a sash before the city hall
};

constexpr int kArtEventSceneCount = static_cast<int>(ArtEventScene::MayorVisit) + 1;

// Every scene fills this size, and draws nothing outside it.
constexpr int kArtEventSceneWidth = 380;
constexpr int kArtEventSceneHeight = 190;
void drawArtEventScene(ArtCanvas& canvas, int x, int y, ArtEventScene eScene);
