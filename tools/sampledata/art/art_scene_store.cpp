// Event scenes inside the player's store: prices, cleanliness, goods, staff,
// the till and what shoppers say.
#include "art_scene.h"

using namespace scene;

namespace {

// Wall and floor colours handed to shopRoom by most scenes; cleanStore and dirtyStore pass their
// own pair, and morale swaps in a dimmer pair when morale is low.
constexpr std::uint16_t kWall = artRgb(236, 228, 205);
constexpr std::uint16_t kFloor = artRgb(214, 208, 196);
// The floor line given to shopRoom by every scene that draws a room; crowds draws a street and
// newGoods a plain gradient, so neither uses it.
constexpr int kFloorY = 120;

// Scenes pass different indices (1 to 10 in most, 0 to 26 in crowds) so that shoppers' clothes
// vary with whatever artClothesColour returns for each index.
std::uint16_t shopper(int nIndex)
{
    return artClothesColour(nIndex);
}

// A shopping basket held at (x, y), its top edge; full of goods or empty.
void basket(ArtCanvas& c, int x, int y, bool bFull)
{
    // The goods are drawn first so the basket body, filled from y downward, paints over their
    // lower ends and they seem to sit inside it; an empty basket skips them.
    if (bFull) {
        c.fillRect(x + 3, y - 12, 8, 14, kRed);
        c.fillRect(x + 12, y - 16, 7, 18, artRgb(40, 140, 220));
        c.fillRect(x + 20, y - 10, 9, 12, kGold);
    }
    // The two handle strokes meet at (x + 16, y - 14), above the middle of the 32-pixel rim.
    c.line(x + 2, y, x + 16, y - 14, artRgb(60, 60, 70), 2);
    c.line(x + 16, y - 14, x + 30, y, artRgb(60, 60, 70), 2);
    // The body is a trapezoid 32 pixels wide at the rim, narrowing to 24 (x + 4 to x + 28) at its
    // base, y + 16.
    c.fillPolygon({{x, y}, {x + 32, y}, {x + 28, y + 16}, {x + 4, y + 16}}, artRgb(230, 80, 60));
    // Weave lines at x + 8, x + 16 and x + 24 split the body into four even strips.
    for (int k = 1; k < 4; ++k) {
        c.line(x + k * 8, y + 2, x + k * 8, y + 14, artRgb(170, 50, 40));
    }
}

void prices(ArtCanvas& c, bool bFair)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    shelfUnit(c, 14, 18, 130, 112, 9);
    person(c, 200, 182, 104, 0, 0, shopper(1));
    basket(c, 216, 132, bFair);
    moodBubble(c, 200, 74, bFair ? Mood::Happy : Mood::Unhappy, 34);
    // One colour, green when fair and red when high, is shared by the tag and the arrow. The
    // arrow's flag is true only for high prices, and morale also passes true for high morale.
    const std::uint16_t nTag = bFair ? kGreen : kRed;
    priceTag(c, 262, 26, 104, 52, nTag, bFair ? "$" : "$$$");
    arrow(c, 318, 136, 70, !bFair, nTag);
    // Fair prices get coins and a gold sparkle beside the shopper; high prices get a sweat drop by
    // the face instead.
    if (bFair) {
        coin(c, 258, 160, 12);
        coin(c, 276, 170, 12);
        sparkle(c, 250, 100, 9, kGold);
    } else {
        sweatDrop(c, 226, 84);
    }
}

void broom(ArtCanvas& c, int x, int y)
{
    // The handle slants from (x + 40, y) down to (x + 14, y + 110), where the head polygon starts.
    c.line(x + 40, y, x + 14, y + 110, artRgb(170, 110, 60), 4);
    c.fillPolygon({{x + 4, y + 106}, {x + 24, y + 112}, {x + 22, y + 140}, {x - 12, y + 132}}, artRgb(230, 190, 80));
    // Bristle tops step 5 pixels apart from x + 2 and their ends step 7 apart from x - 8, so the
    // five strokes fan out from a 20-pixel spread to a 28-pixel spread.
    for (int k = 0; k < 5; ++k) {
        c.line(x + 2 + k * 5, y + 112, x - 8 + k * 7, y + 134, artRgb(190, 150, 50));
    }
}

void cleanStore(ArtCanvas& c)
{
    shopRoom(c, kFloorY, artRgb(244, 242, 236), artRgb(246, 246, 242));
    shelfUnit(c, 14, 14, 120, 110, 9);
    shelfUnit(c, 246, 14, 120, 110, 9);
    // Light shining off the polished floor.
    for (int k = 0; k < 6; ++k) {
        // Six streaks start on the floor at y 186, x from 40 to 340 in steps of 60, and lean right
        // as they rise to y 130.
        c.line(40 + k * 60, 186, 70 + k * 60, 130, kWhite, 3);
    }
    broom(c, 150, 40);
    // A bucket by the broom.
    c.fillPolygon({{196, 150}, {232, 150}, {228, 182}, {200, 182}}, artRgb(60, 140, 220));
    c.fillRect(196, 148, 36, 5, artRgb(150, 200, 240));
    c.line(198, 150, 214, 134, artRgb(80, 80, 90), 2);
    c.line(214, 134, 230, 150, artRgb(80, 80, 90), 2);
    person(c, 292, 184, 96, 7, 0, kUniform);
    moodBubble(c, 292, 84, Mood::Happy, 30);
    // Each point gets a large yellow sparkle and then a small white one, so the white core is
    // drawn last and stays on top.
    static constexpr ArtPoint kSparkles[] = {{60, 150}, {120, 172}, {180, 136}, {250, 168}, {340, 146},
                                             {40, 40},  {110, 70},  {300, 30},  {350, 90},  {205, 100}};
    for (const ArtPoint& p : kSparkles) {
        sparkle(c, p.x, p.y, 9, artRgb(255, 230, 90));
        sparkle(c, p.x, p.y, 4, kWhite);
    }
}

// A fly and its looping path.
void fly(ArtCanvas& c, int x, int y)
{
    for (int k = 0; k < 5; ++k) {
        // Five 3-by-1 dashes run from x - 30 to x - 6. Adding (k % 2) * 6 alternates them between
        // y + 8 and y + 14, which gives a zigzag trail behind the fly.
        c.fillRect(x - 30 + k * 6, y + 8 + (k % 2) * 6, 3, 1, artRgb(80, 80, 80));
    }
    // The wings are drawn before the body so the body covers their inner edges.
    c.fillEllipse(x - 3, y - 4, 4, 3, artRgb(210, 225, 235));
    c.fillEllipse(x + 3, y - 4, 4, 3, artRgb(210, 225, 235));
    c.fillEllipse(x, y, 4, 3, artRgb(30, 30, 30));
}

void dirtyStore(ArtCanvas& c)
{
    shopRoom(c, kFloorY, artRgb(196, 186, 160), artRgb(168, 156, 132));
    // Stains on the wall.
    c.fillEllipse(190, 40, 20, 12, artRgb(170, 160, 130));
    c.fillEllipse(330, 70, 14, 20, artRgb(175, 162, 132));
    shelfUnit(c, 14, 18, 120, 106, 6);
    // Each entry gives the kind passed to artDirtSpot and the centre at which the spot is placed.
    static constexpr struct
    {
        int nKind;
        int x;
        int y;
    } kSpots[] = {{0, 150, 128}, {2, 250, 150}, {1, 60, 150}, {0, 300, 128}, {1, 190, 166}, {2, 90, 172}};
    for (const auto& spot : kSpots) {
        // Each spot is made 72 by 36 and pasted with its centre at (x, y) by taking off half of
        // each size; {0, 150, 128} lands with its corner at (114, 110). Spots go on after the
        // shelf and before the litter and shopper, so those lie on top.
        c.paste(ArtCanvas(artDirtSpot(spot.nKind, 72, 36)), spot.x - 36, spot.y - 18);
    }
    // Litter: crumpled paper, a can on its side, a banana skin.
    c.fillPolygon({{140, 150}, {152, 144}, {160, 152}, {154, 162}, {142, 160}}, kWhite);
    c.fillPolygon({{320, 166}, {334, 160}, {340, 172}, {326, 178}}, artRgb(240, 240, 230));
    c.fillRect(220, 170, 22, 10, kRed);
    c.fillRect(220, 173, 22, 3, kWhite);
    c.fillPolygon({{270, 124}, {286, 132}, {300, 124}, {290, 138}, {284, 140}, {276, 136}}, artRgb(240, 210, 60));
    // A bin spilling over, stinking.
    c.fillPolygon({{330, 80}, {370, 80}, {366, 128}, {334, 128}}, artRgb(110, 120, 110));
    c.fillEllipse(350, 78, 22, 7, artRgb(200, 200, 190));
    c.fillPolygon({{336, 72}, {346, 62}, {356, 74}}, artRgb(240, 240, 230));
    // Three wavy lines at x 338, 350 and 362 zigzag upward in 10-pixel steps from y 56 to 26,
    // above the bin lid at y 78.
    for (int k = 0; k < 3; ++k) {
        const int x = 338 + k * 12;
        c.line(x, 56, x + 4, 46, artRgb(110, 160, 60), 2);
        c.line(x + 4, 46, x, 36, artRgb(110, 160, 60), 2);
        c.line(x, 36, x + 4, 26, artRgb(110, 160, 60), 2);
    }
    fly(c, 200, 100);
    fly(c, 290, 60);
    fly(c, 120, 96);
    person(c, 236, 120, 84, 1, 0, shopper(4));
    moodBubble(c, 236, 34, Mood::Unhappy, 30);
}

void shelves(ArtCanvas& c, bool bFull)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    // Units start at x 10, 134 and 258 and are 114 wide, leaving 10-pixel gaps. bFull chooses 10
    // or 1 as shelfUnit's last argument.
    for (int k = 0; k < 3; ++k) {
        shelfUnit(c, 10 + k * 124, 12, 114, 116, bFull ? 10 : 1);
    }
    if (bFull) {
        person(c, 190, 186, 96, 0, 0, shopper(2));
        basket(c, 206, 144, true);
        moodBubble(c, 190, 88, Mood::Happy, 30);
        for (const ArtPoint p : {ArtPoint{60, 140}, ArtPoint{300, 150}, ArtPoint{350, 134}}) {
            sparkle(c, p.x, p.y, 10, artRgb(255, 220, 80));
        }
    } else {
        // Cobwebs in the bare corners.
        c.line(134, 20, 164, 20, artRgb(150, 150, 150));
        c.line(134, 20, 134, 46, artRgb(150, 150, 150));
        c.line(134, 20, 158, 40, artRgb(150, 150, 150));
        c.line(150, 20, 134, 34, artRgb(150, 150, 150));
        // The empty case puts the shopper in the same spot with clothes index 3. Its mood bubble
        // is 12 pixels further left (178 against 190) to leave room for the question marks.
        person(c, 190, 186, 96, 0, 0, shopper(3));
        basket(c, 206, 144, false);
        moodBubble(c, 178, 88, Mood::Unhappy, 30);
        c.drawText(200, 56, "?", kRed, 32, 700);
        c.drawText(226, 70, "?", kRed, 24, 700);
    }
}

// A clerk behind the counter and a shopper before it.
void service(ArtCanvas& c, bool bFriendly)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    shelfUnit(c, 250, 8, 120, 100, 8);
    // The clerk is drawn before the counter, so the counter paints over any part of the clerk
    // inside its area. bFriendly picks 6 or 4 as the clerk's fifth argument.
    person(c, 90, 182, 124, bFriendly ? 6 : 4, 0, kUniform);
    counter(c, 20, 124, 200, 64);
    person(c, 286, 186, 104, 2, 0, shopper(5));
    if (bFriendly) {
        // A bag handed over the counter.
        c.fillPolygon({{132, 124}, {160, 124}, {156, 96}, {136, 96}}, artRgb(235, 215, 170));
        c.fillRect(136, 96, 20, 3, artRgb(200, 170, 120));
        moodBubble(c, 90, 56, Mood::Happy, 32);
        moodBubble(c, 286, 80, Mood::Happy, 32);
        heart(c, 190, 40, 12, artRgb(230, 70, 110));
        heart(c, 220, 20, 8, artRgb(240, 110, 150));
        heart(c, 160, 20, 7, artRgb(240, 110, 150));
    } else {
        angerMark(c, 116, 62, 8);
        speechBalloon(c, 118, 6, 100, 48, "#@!", true);
        moodBubble(c, 286, 80, Mood::Unhappy, 32);
        sweatDrop(c, 310, 96);
    }
}

void morale(ArtCanvas& c, bool bHigh)
{
    // Low morale replaces both the wall and floor colours with duller ones; high morale keeps the
    // defaults.
    shopRoom(c, kFloorY, bHigh ? kWall : artRgb(190, 186, 176), bHigh ? kFloor : artRgb(170, 166, 158));
    for (int k = 0; k < 3; ++k) {
        // Staff stand at x 70, 160 and 250, each with a bubble 24 pixels to the right at y 96.
        const int cx = 70 + k * 90;
        person(c, cx, 184, 100, 0, bHigh ? 4 : 0, kUniform);
        moodBubble(c, cx + 24, 96, bHigh ? Mood::Happy : Mood::Unhappy, 26);
    }
    if (bHigh) {
        arrow(c, 340, 100, 120, true, kGreen);
        for (const ArtPoint p : {ArtPoint{30, 30}, ArtPoint{120, 20}, ArtPoint{210, 34}, ArtPoint{290, 20}}) {
            star(c, p.x, p.y, 12, kGold);
        }
    } else {
        cloud(c, 160, 28, 120, artRgb(140, 140, 155));
        // Seven slanted streaks at x 90 to 222, in steps of 22, fall from y 60 to 76 below the
        // cloud centred at x 160.
        for (int k = 0; k < 7; ++k) {
            c.line(90 + k * 22, 60, 84 + k * 22, 76, artRgb(70, 120, 220), 2);
        }
        arrow(c, 340, 100, 120, false, kRed);
    }
}

void unhappyStaff(ArtCanvas& c)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    person(c, 110, 186, 104, 0, 5, kUniform);
    // The placard: pay going down.
    c.line(150, 186, 150, 60, artRgb(150, 100, 50), 4);
    c.fillRect(96, 8, 110, 62, kWhite);
    c.frameRect(96, 8, 110, 62, kRed, 3);
    // The coin and the arrow both sit at y 39, the sign's vertical middle (8 + 62 / 2).
    coin(c, 130, 39, 18);
    arrow(c, 176, 39, 44, false, kRed);
    angerMark(c, 84, 86, 9);
    person(c, 260, 186, 104, 0, 4, kUniform);
    angerMark(c, 292, 86, 9);
    speechBalloon(c, 290, 14, 76, 44, "!!", true);
    moodBubble(c, 232, 84, Mood::Unhappy, 28);
}

void crowds(ArtCanvas& c)
{
    street(c, 110, artRgb(150, 200, 245), artRgb(225, 238, 250));
    storeFront(c, 100, 12, 180, 104, kOurs, 1);
    // Three rows of people packed before the door, the nearest largest.
    static constexpr struct
    {
        int nFeet;
        int nHeight;
        int nFirst;
        int nCount;
        int nGap;
    } kRows[] = {{128, 62, 60, 10, 28}, {156, 78, 30, 9, 40}, {190, 96, 14, 8, 50}};
    // nPerson counts across all rows, from 0 to 26 (10 + 9 + 8). It drives the jitter, facing,
    // frame and clothes, so neighbours differ even where rows start.
    int nPerson = 0;
    for (const auto& row : kRows) {
        for (int k = 0; k < row.nCount; ++k, ++nPerson) {
            static constexpr int kFacing[] = {4, 3, 5, 4, 2, 6, 4, 0};
            // x gets a (nPerson % 3) * 4 jitter. The second row's first person is nPerson 10, so
            // it stands at 30 + 4 = 34. Facing cycles through kFacing by nPerson % 8, and the
            // frame argument by nPerson % 4.
            person(c, row.nFirst + k * row.nGap + (nPerson % 3) * 4, row.nFeet, row.nHeight,
                   kFacing[nPerson % 8], nPerson % 4, shopper(nPerson));
        }
    }
    sweatDrop(c, 120, 120);
    sweatDrop(c, 262, 90);
    moodBubble(c, 210, 100, Mood::Unhappy, 26);
}

void longQueue(ArtCanvas& c)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    person(c, 52, 160, 96, 7, 0, kUniform);
    counter(c, 8, 108, 110, 80);
    clock(c, 200, 36, 26, 5, 50);
    // Seven shoppers stand at x 150 to 366 in steps of 36, with frames alternating 0 and 2. The
    // bubbles at 294 and 366 sit over the fifth and seventh shoppers.
    for (int k = 0; k < 7; ++k) {
        person(c, 150 + k * 36, 186, 96, 2, k % 2 == 0 ? 0 : 2, shopper(k + 2));
    }
    moodBubble(c, 294, 92, Mood::Unhappy, 26);
    moodBubble(c, 366, 92, Mood::Unhappy, 26);
    sweatDrop(c, 340, 100);
}

// A snail and the trail it leaves.
void snail(ArtCanvas& c, int x, int y)
{
    // The trail starts 60 pixels behind and stops at x - 6, just under the body polygon that
    // begins at x - 10.
    c.line(x - 60, y, x - 6, y, artRgb(200, 220, 230), 3);
    c.fillPolygon({{x - 10, y}, {x + 40, y}, {x + 46, y - 10}, {x + 40, y - 14}, {x + 30, y - 6}, {x - 4, y - 6}},
              artRgb(225, 200, 150));
    c.line(x + 40, y - 12, x + 44, y - 28, artRgb(180, 150, 100), 2);
    c.line(x + 44, y - 12, x + 52, y - 26, artRgb(180, 150, 100), 2);
    // The eyes are centred on the upper ends of the two stalks, at (x + 44, y - 28) and (x + 52, y
    // - 26), one pixel off each.
    c.fillEllipse(x + 44, y - 29, 2, 2, kInk);
    c.fillEllipse(x + 52, y - 27, 2, 2, kInk);
    // The shell is filled before its two rings, so the spiral lines stay visible on top.
    c.fillEllipse(x + 14, y - 18, 18, 16, artRgb(170, 110, 60));
    ring(c, x + 14, y - 18, 12, artRgb(120, 75, 40), 2);
    ring(c, x + 15, y - 18, 6, artRgb(120, 75, 40), 2);
}

void hourglass(ArtCanvas& c, int x, int y)
{
    // The glass is 30 wide and 48 tall, with caps at y and y + 44. Its two triangles meet at the
    // neck, (x + 15, y + 24). Sand fills the upper triangle from y + 14 and piles below from y +
    // 32, joined by a thin stream.
    c.fillRect(x, y, 30, 4, artRgb(150, 100, 50));
    c.fillRect(x, y + 44, 30, 4, artRgb(150, 100, 50));
    c.fillPolygon({{x + 3, y + 4}, {x + 27, y + 4}, {x + 15, y + 24}}, artRgb(200, 230, 245));
    c.fillPolygon({{x + 15, y + 24}, {x + 27, y + 44}, {x + 3, y + 44}}, artRgb(200, 230, 245));
    c.fillPolygon({{x + 9, y + 14}, {x + 21, y + 14}, {x + 15, y + 24}}, artRgb(230, 190, 90));
    c.fillPolygon({{x + 15, y + 32}, {x + 25, y + 44}, {x + 5, y + 44}}, artRgb(230, 190, 90));
    c.line(x + 15, y + 24, x + 15, y + 40, artRgb(230, 190, 90));
}

void slowCheckout(ArtCanvas& c)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    clock(c, 46, 40, 28, 8, 55);
    person(c, 150, 182, 124, 0, 1, kUniform);
    sweatDrop(c, 126, 70);
    sweatDrop(c, 176, 66);
    c.drawText(172, 30, "?", kRed, 24, 700);
    // The counter's top edge is y 124. The snail is drawn at y 124 and the hourglass, placed at 76
    // and 48 tall, ends at 124, so both rest on the counter, which is drawn before them.
    counter(c, 20, 124, 250, 64);
    snail(c, 74, 124);
    hourglass(c, 196, 76);
    person(c, 320, 186, 104, 2, 0, shopper(6));
    basket(c, 290, 138, true);
    moodBubble(c, 320, 80, Mood::Unhappy, 30);
    angerMark(c, 346, 70, 8);
}

void newGoods(ArtCanvas& c)
{
    // The gradient covers the whole kWidth by kHeight scene, so this scene draws no room or floor
    // line.
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(70, 50, 110), artRgb(150, 110, 170));
    shelfUnit(c, 10, 30, 100, 120, 8);
    shelfUnit(c, 270, 30, 100, 120, 8);
    // A spotlight on the stand.
    c.fillPolygon({{176, 0}, {204, 0}, {250, 150}, {130, 150}}, artRgb(235, 220, 170));
    // The stand is built bottom up: a dark base ellipse at y 160, a body from x 128 to 252
    // matching the 62-pixel radius around 190, then a lighter top ellipse drawn last so it caps
    // the body.
    c.fillEllipse(190, 160, 62, 14, artRgb(160, 40, 60));
    c.fillRect(128, 160, 124, 24, artRgb(190, 50, 70));
    c.fillEllipse(190, 150, 62, 14, artRgb(230, 90, 110));
    drawArtIconShape(c, 190, 98, 100, ArtIconKind::Goods, 0);
    for (const ArtPoint p : {ArtPoint{136, 60}, ArtPoint{246, 80}, ArtPoint{150, 126}, ArtPoint{232, 36}}) {
        sparkle(c, p.x, p.y, 10, kWhite);
    }
    burst(c, 314, 40, 36, kRed, "新");
    // Confetti covers only the top 60 rows, above the shelves that start at y 30.
    confetti(c, 0, 0, kWidth, 60, 30);
}

void customerPraise(ArtCanvas& c)
{
    shopRoom(c, kFloorY, kWall, kFloor);
    // The banner spans x 96 to 284. The five stars centre at x 120 to 260, 35 apart, at y 26, the
    // banner's middle (6 + 40 / 2).
    c.fillRect(96, 6, 188, 40, artRgb(255, 250, 230));
    c.frameRect(96, 6, 188, 40, artRgb(200, 160, 60), 2);
    for (int k = 0; k < 5; ++k) {
        star(c, 120 + k * 35, 26, 15, kGold);
    }
    // Frame arguments for the four shoppers at x 60, 146, 232 and 318, whose clothes use indices 7
    // to 10.
    static constexpr int kFrames[] = {4, 0, 5, 0};
    for (int k = 0; k < 4; ++k) {
        const int cx = 60 + k * 86;
        person(c, cx, 186, 96, 0, kFrames[k], shopper(k + 7));
        moodBubble(c, cx + 26, 100, Mood::Happy, 28);
    }
    heart(c, 30, 70, 10, artRgb(230, 70, 110));
    heart(c, 350, 66, 10, artRgb(230, 70, 110));
    heart(c, 190, 70, 8, artRgb(240, 110, 150));
}

} // namespace

// Paired scenes share one drawing and pass a bool chosen by comparing eScene. It returns true once
// a scene is drawn. Any scene not listed, such as RivalOpensStore, hits default and returns false
// without touching the canvas.
bool drawStoreEventScene(ArtCanvas& c, ArtEventScene eScene)
{
    switch (eScene) {
    case ArtEventScene::FairPrices:
    case ArtEventScene::HighPrices:
        prices(c, eScene == ArtEventScene::FairPrices);
        return true;
    case ArtEventScene::CleanStore:
        cleanStore(c);
        return true;
    case ArtEventScene::DirtyStore:
        dirtyStore(c);
        return true;
    case ArtEventScene::FullShelves:
    case ArtEventScene::EmptyShelves:
        shelves(c, eScene == ArtEventScene::FullShelves);
        return true;
    case ArtEventScene::FriendlyStaff:
    case ArtEventScene::RudeStaff:
        service(c, eScene == ArtEventScene::FriendlyStaff);
        return true;
    case ArtEventScene::HighMorale:
    case ArtEventScene::LowMorale:
        morale(c, eScene == ArtEventScene::HighMorale);
        return true;
    case ArtEventScene::UnhappyStaff:
        unhappyStaff(c);
        return true;
    case ArtEventScene::Crowds:
        crowds(c);
        return true;
    case ArtEventScene::LongQueue:
        longQueue(c);
        return true;
    case ArtEventScene::SlowCheckout:
        slowCheckout(c);
        return true;
    case ArtEventScene::NewGoods:
        newGoods(c);
        return true;
    case ArtEventScene::CustomerPraise:
        customerPraise(c);
        return true;
    default:
        return false;
    }
}
