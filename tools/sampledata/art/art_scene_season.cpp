// Event scenes of the weather and the year's festivals.
#include "art_scene.h"

using namespace scene;

namespace {

// The streak colour for the long rain and typhoon scenes.
constexpr std::uint16_t kRain = artRgb(80, 130, 220);

void tree(ArtCanvas& c, int cx, int nGround, int nHeight)
{
    // The trunk is 8 wide and half the height. The crown is a disc of a third of the height, three
    // quarters up, with a lighter disc lower left. Example: nHeight 80 on ground 132 gives a trunk
    // from 92 to 132 and a crown centred at 72 with radius 26.
    c.fillRect(cx - 4, nGround - nHeight / 2, 8, nHeight / 2, artRgb(120, 80, 40));
    c.fillEllipse(cx, nGround - nHeight * 3 / 4, nHeight / 3, nHeight / 3, artRgb(60, 150, 60));
    c.fillEllipse(cx - nHeight / 6, nGround - nHeight * 5 / 8, nHeight / 5, nHeight / 5, artRgb(80, 170, 70));
}

void sunnyDay(ArtCanvas& c)
{
    // Layers go back to front: street, sky shapes, shop, trees, people, then bubbles on top.
    street(c, 130, artRgb(70, 160, 240), artRgb(190, 225, 250));
    sun(c, 56, 46, 28);
    cloud(c, 300, 30, 70, kWhite);
    storeFront(c, 130, 30, 150, 104, kOurs, 1);
    tree(c, 100, 132, 80);
    tree(c, 320, 132, 90);
    person(c, 60, 182, 84, 6, 1, artClothesColour(2));
    person(c, 200, 186, 90, 0, 3, artClothesColour(5));
    child(c, 230, 186, 0, artClothesColour(9));
    person(c, 340, 180, 84, 2, 1, artClothesColour(8));
    // Bubble bottoms sit 4 pixels above the heads. The figure at 200 is 90 tall on feet 186, so
    // its top is 96. The figure at 60 has its top at 98.
    moodBubble(c, 200, 92, Mood::Happy, 26);
    moodBubble(c, 60, 94, Mood::Happy, 24);
}

// A calendar strip of days, each with its weather.
void rainyDays(ArtCanvas& c, int x, int y)
{
    // Four day cells 40 wide on a 44 step, each with a 10-pixel red header and the same weather
    // icon, variant 2.
    for (int k = 0; k < 4; ++k) {
        const int dx = x + k * 44;
        c.fillRect(dx, y, 40, 44, kWhite);
        c.fillRect(dx, y, 40, 10, kRed);
        c.frameRect(dx, y, 40, 44, artRgb(90, 90, 100));
        drawArtIconShape(c, dx + 20, y + 27, 30, ArtIconKind::Weather, 2);
    }
}

void umbrellaWalker(ArtCanvas& c, int cx, int nFeet, int nDirection, int nFrame, std::uint16_t nClothes,
                    std::uint16_t nUmbrella)
{
    person(c, cx, nFeet, 84, nDirection, nFrame, nClothes);
    // The umbrella's left edge is 32 left of cx, and its top is 112 above the feet, 28 above the
    // 84-tall figure's head.
    c.paste(ArtCanvas(artUmbrella(nUmbrella, 64, 48)), cx - 32, nFeet - 112);
}

void longRain(ArtCanvas& c)
{
    street(c, 120, artRgb(110, 115, 130), artRgb(170, 175, 185));
    // The rain streaks come last so they fall over the walkers and umbrellas too.
    storeFront(c, 200, 20, 150, 104, kOurs, 1);
    cloud(c, 120, 24, 130, artRgb(120, 124, 138));
    cloud(c, 290, 4, 110, artRgb(135, 138, 150));
    rainyDays(c, 8, 6);
    // Puddles with rings.
    for (const ArtPoint p : {ArtPoint{60, 170}, ArtPoint{250, 150}, ArtPoint{330, 176}}) {
        c.fillEllipse(p.x, p.y, 34, 8, artRgb(140, 160, 190));
        // A smaller, lighter ellipse inside each puddle forms the ring.
        c.fillEllipse(p.x, p.y, 20, 4, artRgb(170, 190, 215));
    }
    umbrellaWalker(c, 130, 182, 6, 1, artClothesColour(3), artRgb(240, 200, 40));
    umbrellaWalker(c, 280, 186, 2, 3, artClothesColour(6), artRgb(220, 60, 90));
    for (int k = 0; k < 60; ++k) {
        // Multiplying the index by 67 and 41, wrapped by the canvas size, scatters 60 streaks
        // without a random source. Each one drops 14 and drifts 4 left.
        const int x = (k * 67) % kWidth;
        const int y = (k * 41) % (kHeight - 20);
        c.line(x, y, x - 4, y + 14, kRain, 1);
    }
}

void typhoon(ArtCanvas& c)
{
    street(c, 132, artRgb(50, 55, 75), artRgb(110, 115, 130));
    cloud(c, 80, 10, 140, artRgb(80, 82, 96));
    cloud(c, 300, 14, 150, artRgb(70, 72, 88));
    // The storm's swirl on the sky.
    ring(c, 190, 48, 36, artRgb(210, 215, 225), 4);
    ring(c, 190, 48, 20, artRgb(210, 215, 225), 4);
    // Tails at the top and bottom of the outer ring point in opposite directions.
    c.fillPolygon({{190, 8}, {240, 4}, {220, 20}}, artRgb(210, 215, 225));
    c.fillPolygon({{190, 88}, {140, 92}, {160, 76}}, artRgb(210, 215, 225));
    storeFront(c, 246, 60, 120, 76, kOurs, 1);
    // A palm bent over by the wind.
    c.line(70, 180, 80, 140, artRgb(130, 90, 50), 7);
    c.line(80, 140, 100, 104, artRgb(130, 90, 50), 6);
    c.line(100, 104, 128, 80, artRgb(130, 90, 50), 5);
    for (int k = 0; k < 5; ++k) {
        // Five fronds fan out from the trunk top, their tips 12 pixels apart.
        c.fillPolygon({{128, 80}, {190, 58 + k * 12}, {176, 70 + k * 12}}, artRgb(50, 140, 60));
    }
    // Wind streaks, driving rain and an umbrella turned inside out.
    for (int k = 0; k < 5; ++k) {
        c.line(20 + k * 30, 100 + k * 14, 120 + k * 40, 96 + k * 14, artRgb(220, 225, 235), 2);
    }
    for (int k = 0; k < 50; ++k) {
        const int x = (k * 53) % kWidth;
        const int y = (k * 37) % (kHeight - 10);
        // The rain slants 16 across for every 8 down.
        c.line(x, y, x + 16, y + 8, kRain, 1);
    }
    // Two triangles make the canopy, and the line is its handle.
    c.fillPolygon({{236, 118}, {276, 100}, {268, 130}}, artRgb(220, 60, 90));
    c.fillPolygon({{252, 120}, {270, 114}, {276, 140}}, artRgb(240, 120, 140));
    c.line(256, 120, 230, 150, artRgb(60, 50, 40), 2);
    person(c, 196, 184, 84, 6, 5, artClothesColour(4));
    // Placed beside the head of the 84-tall figure, whose top is at 100.
    sweatDrop(c, 220, 110);
}

void thermometer(ArtCanvas& c, int x, int y)
{
    // The tube is 110 tall. The blue column fills from 72 to 108, and the bulb is centred 6 below
    // the tube so it overlaps the frame.
    c.fillRect(x, y, 22, 110, kWhite);
    c.frameRect(x, y, 22, 110, artRgb(90, 90, 100), 2);
    for (int k = 0; k < 8; ++k) {
        c.fillRect(x + 16, y + 10 + k * 10, 4, 2, artRgb(90, 90, 100));
    }
    c.fillRect(x + 8, y + 72, 6, 36, artRgb(40, 110, 230));
    c.fillEllipse(x + 11, y + 116, 12, 12, artRgb(40, 110, 230));
}

void coldWave(ArtCanvas& c)
{
    street(c, 130, artRgb(170, 200, 230), artRgb(230, 240, 250));
    // A snow strip covers the street line at 130.
    c.fillRect(0, 126, kWidth, 8, kWhite);
    cloud(c, 130, 20, 120, artRgb(225, 232, 240));
    cloud(c, 300, 24, 100, artRgb(215, 222, 234));
    thermometer(c, 330, 44);
    arrow(c, 296, 120, 60, false, artRgb(40, 110, 230));
    // A walker in a hat and a long scarf, shivering.
    person(c, 160, 184, 100, 0, 0, artRgb(90, 70, 140));
    c.fillPolygon({{146, 84}, {174, 84}, {170, 94}, {150, 94}}, kRed);
    c.fillRect(164, 92, 8, 30, kRed);
    c.fillEllipse(160, 90, 17, 6, artRgb(240, 240, 245));
    c.fillPolygon({{146, 90}, {160, 70}, {174, 90}}, artRgb(40, 120, 200));
    c.fillEllipse(160, 70, 5, 5, kWhite);
    // Shiver marks: three short strokes on each side, moving outward as they go down.
    for (int k = 0; k < 3; ++k) {
        c.line(126 - k * 4, 100 + k * 14, 132 - k * 4, 108 + k * 14, artRgb(120, 160, 220), 2);
        c.line(194 + k * 4, 100 + k * 14, 188 + k * 4, 108 + k * 14, artRgb(120, 160, 220), 2);
    }
    // A hot drink steaming in the cold.
    c.fillRect(226, 144, 30, 34, artRgb(250, 250, 245));
    c.fillRect(226, 154, 30, 10, artRgb(200, 120, 60));
    // The handle's centre is 4 pixels past the mug's right edge at 256, so its inner half is
    // hidden.
    ring(c, 260, 160, 8, artRgb(250, 250, 245), 3);
    for (int k = 0; k < 3; ++k) {
        c.line(232 + k * 9, 138, 236 + k * 9, 128, artRgb(230, 230, 230), 2);
        c.line(236 + k * 9, 128, 232 + k * 9, 118, artRgb(230, 230, 230), 2);
    }
    // Flakes stay between rows 40 and 169.
    for (int k = 0; k < 28; ++k) {
        const int x = (k * 71) % kWidth;
        const int y = 40 + (k * 29) % 130;
        sparkle(c, x, y, 5, kWhite);
    }
}

void christmas(ArtCanvas& c)
{
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(20, 30, 80), artRgb(60, 70, 130));
    c.fillRect(0, 160, kWidth, 30, artRgb(240, 244, 250));
    // The tree: three tiers, a star, baubles and a trunk.
    c.fillRect(180, 150, 20, 20, artRgb(120, 80, 40));
    c.fillPolygon({{190, 20}, {236, 80}, {144, 80}}, artRgb(40, 140, 60));
    c.fillPolygon({{190, 50}, {252, 118}, {128, 118}}, artRgb(35, 130, 55));
    c.fillPolygon({{190, 84}, {270, 156}, {110, 156}}, artRgb(30, 120, 50));
    // Centred on the tree's apex.
    star(c, 190, 20, 16, kGold);
    static constexpr ArtPoint kBaubles[] = {{180, 70}, {206, 96}, {160, 108}, {222, 136}, {150, 144}, {194, 128}};
    for (std::size_t k = 0; k < std::size(kBaubles); ++k) {
        c.fillEllipse(kBaubles[k].x, kBaubles[k].y, 5, 5, k % 2 == 0 ? kRed : kGold);
    }
    c.line(150, 98, 226, 86, kGold, 2);
    c.line(136, 140, 246, 126, kGold, 2);
    // Presents.
    static constexpr struct
    {
        int x;
        int w;
        int h;
        std::uint16_t nColour;
    } kPresents[] = {{96, 40, 30, kRed}, {226, 46, 26, artRgb(40, 110, 210)}, {284, 30, 36, artRgb(240, 180, 40)}};
    for (const auto& p : kPresents) {
        c.fillRect(p.x, 176 - p.h, p.w, p.h, p.nColour);
        c.fillRect(p.x + p.w / 2 - 3, 176 - p.h, 6, p.h, kWhite);
        c.fillRect(p.x, 176 - p.h / 2 - 3, p.w, 6, kWhite);
        c.fillEllipse(p.x + p.w / 2 - 6, 176 - p.h - 4, 6, 4, kWhite);
        c.fillEllipse(p.x + p.w / 2 + 6, 176 - p.h - 4, 6, 4, kWhite);
    }
    for (int k = 0; k < 36; ++k) {
        // Stars wrap at 150 so they stay above the snow.
        c.fillEllipse((k * 83) % kWidth, (k * 47) % 150, 2, 2, kWhite);
    }
}

void lantern(ArtCanvas& c, int cx, int cy, int r)
{
    // The cord runs from the top of the canvas to the top cap.
    c.line(cx, 0, cx, cy - r, artRgb(120, 80, 40), 2);
    c.fillRect(cx - r / 2, cy - r - 4, r, 6, kGold);
    c.fillRect(cx - r / 2, cy + r - 2, r, 6, kGold);
    c.fillEllipse(cx, cy, r * 5 / 4, r, kRed);
    c.fillEllipse(cx, cy, r * 3 / 4, r, artRgb(235, 70, 50));
    // Each narrower ellipse is drawn over the wider one, leaving visible ribs.
    c.fillEllipse(cx, cy, r / 4, r, kRed);
    for (int k = -2; k <= 2; ++k) {
        // Five tassel threads spread 3 apart at the foot and 2 apart at the top.
        c.line(cx + k * 2, cy + r + 4, cx + k * 3, cy + r + 24, kGold, 1);
    }
}

void lunarNewYear(ArtCanvas& c)
{
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(170, 20, 30), artRgb(120, 10, 20));
    lantern(c, 50, 60, 34);
    lantern(c, 330, 60, 34);
    // A luck sign hung on its corner.
    c.fillPolygon({{190, 20}, {250, 80}, {190, 140}, {130, 80}}, artRgb(230, 40, 40));
    c.outlinePolygon({{190, 20}, {250, 80}, {190, 140}, {130, 80}}, kGold);
    // The text box spans 150 to 230 and 40 to 120, centred on the diamond's middle at (190, 80).
    c.drawTextCentred(150, 40, 80, 80, "福", kGold, 48, 700);
    // A string of firecrackers.
    c.line(110, 90, 110, 186, artRgb(120, 80, 40), 2);
    for (int k = 0; k < 6; ++k) {
        const int y = 96 + k * 15;
        // Crackers alternate left (98 to 110) and right (110 to 122) of the string, 15 apart, each
        // with a gold end.
        c.fillRect(k % 2 == 0 ? 98 : 110, y, 12, 8, artRgb(240, 40, 40));
        c.fillRect(k % 2 == 0 ? 98 : 110, y, 2, 8, kGold);
    }
    sparkle(c, 110, 184, 8, kGold);
    // Red envelopes.
    for (int k = 0; k < 3; ++k) {
        const int x = 256 + k * 34;
        // Odd envelopes sit 10 lower.
        c.fillRect(x, 126 + (k % 2) * 10, 28, 44, artRgb(230, 30, 40));
        c.frameRect(x, 126 + (k % 2) * 10, 28, 44, kGold, 2);
        c.fillEllipse(x + 14, 146 + (k % 2) * 10, 7, 7, kGold);
    }
    coin(c, 210, 170, 12);
    coin(c, 234, 178, 10);
}

// A carnation: a frilled head on a stem.
void carnation(ArtCanvas& c, int cx, int cy, std::uint16_t nColour, int nStemTo)
{
    // Every stem ends at row 170 and moves a third of the way toward nStemTo, so stems gather.
    // Example: cx 70 and nStemTo 90 end at x 76.
    c.line(cx, cy, cx + (nStemTo - cx) / 3, 170, artRgb(60, 140, 60), 3);
    c.fillEllipse(cx, cy, 16, 12, nColour);
    for (int k = -3; k <= 3; ++k) {
        // Seven frill teeth, 5 apart, along the top of the head.
        c.fillPolygon({{cx + k * 5 - 3, cy - 8}, {cx + k * 5, cy - 16}, {cx + k * 5 + 3, cy - 8}}, nColour);
    }
    c.fillEllipse(cx, cy + 4, 10, 5, artShade(nColour, 80));
}

void mothersDay(ArtCanvas& c)
{
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(255, 220, 230), artRgb(250, 240, 235));
    heart(c, 300, 60, 42, artRgb(240, 110, 150));
    // A smaller, lighter heart over the larger one leaves a darker border.
    heart(c, 300, 58, 30, artRgb(250, 160, 190));
    // A bouquet in a wrapper.
    carnation(c, 70, 60, artRgb(220, 40, 70), 90);
    carnation(c, 104, 50, artRgb(240, 100, 140), 96);
    carnation(c, 138, 64, artRgb(220, 40, 70), 100);
    carnation(c, 88, 90, artRgb(245, 130, 160), 96);
    carnation(c, 124, 94, artRgb(230, 60, 90), 100);
    // The wrapper is drawn after the flowers, so it hides the stem ends at 170.
    c.fillPolygon({{60, 110}, {150, 110}, {114, 186}, {96, 186}}, artRgb(250, 245, 220));
    c.fillPolygon({{88, 150}, {122, 150}, {116, 164}, {94, 164}}, artRgb(230, 60, 90));
    // A mother and her child hand in hand.
    person(c, 220, 186, 110, 0, 0, artRgb(200, 80, 140));
    child(c, 262, 186, 0, artRgb(60, 160, 220));
    // The arm line runs from the mother's side to the child's.
    c.line(232, 140, 252, 150, artRgb(255, 220, 185), 3);
    // The bubble bottom meets the mother's head: 186 - 110 = 76.
    moodBubble(c, 220, 76, Mood::Happy, 28);
}

void dragonBoat(ArtCanvas& c)
{
    // Sky fills rows 0 to 89 and water fills rows 90 to 189. The hills and shore strip are drawn
    // over the water afterwards.
    c.fillGradient(0, 0, kWidth, 90, artRgb(150, 210, 245), artRgb(210, 235, 250));
    c.fillGradient(0, 90, kWidth, 100, artRgb(40, 120, 190), artRgb(30, 90, 160));
    // Hills over the river.
    c.fillEllipse(80, 92, 120, 30, artRgb(90, 160, 90));
    c.fillEllipse(300, 92, 140, 24, artRgb(110, 175, 100));
    c.fillRect(0, 90, kWidth, 4, artRgb(60, 140, 200));
    // The boat: a long hull with a dragon's head and tail, rowers, a drum.
    c.fillPolygon({{30, 120}, {320, 120}, {300, 140}, {50, 140}}, artRgb(200, 60, 40));
    c.fillRect(40, 124, 270, 4, kGold);
    c.fillPolygon({{310, 122}, {330, 94}, {354, 88}, {362, 100}, {346, 104}, {334, 124}}, artRgb(40, 150, 80));
    c.fillEllipse(348, 94, 3, 3, kGold);
    c.fillPolygon({{356, 88}, {372, 80}, {362, 94}}, kRed);
    c.fillPolygon({{36, 122}, {10, 100}, {20, 122}}, artRgb(40, 150, 80));
    for (int k = 0; k < 7; ++k) {
        // Seven rowers 34 apart. Each oar slants down and to the left, past the hull into the
        // water.
        const int cx = 70 + k * 34;
        c.fillRect(cx - 6, 106, 12, 14, artClothesColour(k));
        c.fillEllipse(cx, 100, 6, 6, artRgb(255, 220, 185));
        c.fillRect(cx - 6, 93, 12, 4, kRed);
        c.line(cx + 4, 114, cx - 14, 152, artRgb(150, 100, 50), 2);
    }
    c.fillEllipse(300, 110, 10, 8, artRgb(200, 50, 40));
    c.fillEllipse(300, 108, 8, 3, artRgb(240, 220, 170));
    // Waves.
    for (int k = 0; k < 10; ++k) {
        // Ten chevrons 40 apart, each rising 4 over 14 pixels and falling back.
        c.line(k * 40, 160, k * 40 + 14, 156, artRgb(180, 220, 245), 2);
        c.line(k * 40 + 14, 156, k * 40 + 28, 160, artRgb(180, 220, 245), 2);
    }
    // Rice dumplings wrapped in leaves, tied with string.
    for (int k = 0; k < 3; ++k) {
        const int cx = 40 + k * 40;
        // Odd dumplings have their tips 4 lower. A lighter triangle and a string go on top of
        // each.
        c.fillPolygon({{cx, 144 + (k % 2) * 4}, {cx + 20, 184}, {cx - 20, 184}}, artRgb(70, 140, 60));
        c.fillPolygon({{cx, 152 + (k % 2) * 4}, {cx + 12, 176}, {cx - 12, 176}}, artRgb(100, 170, 80));
        c.line(cx - 12, 168, cx + 12, 168, artRgb(230, 210, 160), 2);
    }
}

void summerHoliday(ArtCanvas& c)
{
    // Sky fills 0 to 79, sea 80 to 119 and sand 120 to 189, with a foam edge along the shore.
    c.fillGradient(0, 0, kWidth, 80, artRgb(60, 170, 245), artRgb(170, 225, 250));
    c.fillRect(0, 80, kWidth, 40, artRgb(40, 150, 210));
    for (int k = 0; k < 8; ++k) {
        c.line(k * 50, 96, k * 50 + 20, 92, kWhite, 2);
    }
    c.fillRect(0, 120, kWidth, 70, artRgb(245, 220, 160));
    c.fillPolygon({{0, 120}, {kWidth, 120}, {kWidth, 126}, {0, 130}}, artRgb(250, 245, 230));
    sun(c, 330, 34, 24);
    // A beach umbrella, a ball, a bucket and spade, an ice cream.
    c.line(90, 180, 96, 70, artRgb(120, 90, 60), 3);
    // The pole is drawn first, so the pasted umbrella covers its top end at 70.
    c.paste(ArtCanvas(artUmbrella(artRgb(240, 80, 60), 120, 70)), 36, 52);
    c.fillEllipse(170, 164, 16, 16, kWhite);
    c.fillPolygon({{170, 148}, {186, 164}, {170, 164}}, kRed);
    c.fillPolygon({{154, 164}, {170, 180}, {170, 164}}, artRgb(40, 110, 210));
    c.fillPolygon({{300, 150}, {326, 150}, {322, 176}, {304, 176}}, artRgb(40, 170, 220));
    c.line(330, 176, 346, 142, artRgb(240, 200, 40), 3);
    child(c, 230, 184, 0, artRgb(250, 160, 40));
    child(c, 262, 180, 6, artRgb(230, 90, 150));
    // An ice cream in a child's hand.
    c.fillPolygon({{244, 146}, {252, 146}, {248, 160}}, artRgb(220, 170, 100));
    c.fillEllipse(248, 143, 5, 5, artRgb(250, 190, 210));
    // The child at 230 is 58 tall on feet 184, so its top is 126 and the bubble sits 2 above.
    moodBubble(c, 230, 124, Mood::Happy, 22);
}

void fireworks(ArtCanvas& c, int cx, int cy, int r, std::uint16_t nColour)
{
    static constexpr ArtPoint kRays[] = {{1000, 0},   {866, 500},   {500, 866},  {0, 1000},  {-500, 866}, {-866, 500},
                                         {-1000, 0}, {-866, -500}, {-500, -866}, {0, -1000}, {500, -866}, {866, -500}};
    for (const ArtPoint& u : kRays) {
        // Rays run from a third of r out to r, with a white dot at each tip. Example: r 40 gives
        // rays from 13 to 40 pixels out.
        c.line(cx + u.x * r / 3000, cy + u.y * r / 3000, cx + u.x * r / 1000, cy + u.y * r / 1000, nColour, 2);
        c.fillEllipse(cx + u.x * r / 1000, cy + u.y * r / 1000, 2, 2, kWhite);
    }
}

void yearEnd(ArtCanvas& c)
{
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(20, 20, 60), artRgb(60, 40, 100));
    fireworks(c, 70, 50, 40, artRgb(250, 200, 60));
    fireworks(c, 310, 40, 34, artRgb(240, 80, 120));
    fireworks(c, 330, 130, 26, artRgb(90, 220, 140));
    // The year's last page on a tear-off calendar.
    c.fillRect(130, 26, 124, 150, kWhite);
    c.fillRect(130, 26, 124, 40, kRed);
    c.fillRect(150, 18, 8, 16, artRgb(80, 80, 90));
    c.fillRect(226, 18, 8, 16, artRgb(80, 80, 90));
    // The page header and body show two fixed numbers.
    c.drawTextCentred(130, 28, 124, 36, "12", kWhite, 32, 700);
    c.drawTextCentred(130, 70, 124, 100, "31", kRed, 72, 700);
    c.frameRect(130, 26, 124, 150, artRgb(90, 90, 100), 2);
    // A bonus envelope.
    c.fillRect(40, 120, 60, 56, artRgb(230, 30, 40));
    c.frameRect(40, 120, 60, 56, kGold, 2);
    coin(c, 70, 148, 14);
    // Forty pieces in the top 110 rows, drawn last so they fall over the fireworks and the top of
    // the page.
    confetti(c, 0, 0, kWidth, 110, 40);
}

} // namespace

// Draws and returns true for each of the ten scene values listed. Any other value returns false
// and leaves c untouched, which lets drawArtEventScene move on to the city scenes.
bool drawSeasonEventScene(ArtCanvas& c, ArtEventScene eScene)
{
    switch (eScene) {
    case ArtEventScene::SunnyDay:
        sunnyDay(c);
        return true;
    case ArtEventScene::LongRain:
        longRain(c);
        return true;
    case ArtEventScene::Typhoon:
        typhoon(c);
        return true;
    case ArtEventScene::ColdWave:
        coldWave(c);
        return true;
    case ArtEventScene::Christmas:
        christmas(c);
        return true;
    case ArtEventScene::LunarNewYear:
        lunarNewYear(c);
        return true;
    case ArtEventScene::MothersDay:
        mothersDay(c);
        return true;
    case ArtEventScene::DragonBoat:
        dragonBoat(c);
        return true;
    case ArtEventScene::SummerHoliday:
        summerHoliday(c);
        return true;
    case ArtEventScene::YearEnd:
        yearEnd(c);
        return true;
    default:
        return false;
    }
}
