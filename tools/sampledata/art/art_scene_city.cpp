// Event scenes of the city: the rivals' stores and news, the papers, the
// charity question and the mayor's visit.
#include "art_scene.h"

using namespace scene;

namespace {

// These are the daytime sky top and horizon colours passed to street for the bright scenes.
constexpr std::uint16_t kDaySky = artRgb(150, 200, 245);
constexpr std::uint16_t kHorizon = artRgb(225, 238, 250);

// The trophy is a gold cup with two ring handles, a stem and a base, and a white star on the bowl.
// It spans about 49 pixels down from y.
void trophy(ArtCanvas& c, int cx, int y)
{
    c.fillEllipse(cx, y + 14, 22, 18, kGold);
    c.fillRect(cx - 22, y, 44, 14, kGold);
    ring(c, cx - 24, y + 12, 9, kGold, 3);
    ring(c, cx + 24, y + 12, 9, kGold, 3);
    c.fillRect(cx - 4, y + 30, 8, 12, artRgb(220, 160, 30));
    c.fillRect(cx - 14, y + 42, 28, 7, artRgb(200, 140, 30));
    star(c, cx, y + 14, 8, kWhite);
}

// Two stores on a winners' podium: the player's and the rival's.
void podium(ArtCanvas& c, bool bWeWin)
{
    street(c, 150, kDaySky, kHorizon);
    const std::uint16_t nStep = artRgb(235, 235, 240);
    // Both steps reach down to y = 190. The first step starts higher, so it stands 30 pixels
    // taller than the second.
    c.fillRect(40, 110, 140, 80, nStep);
    c.fillRect(200, 140, 140, 50, artRgb(215, 215, 222));
    c.drawTextCentred(40, 140, 140, 40, "1", artRgb(200, 150, 30), 32, 700);
    c.drawTextCentred(200, 150, 140, 36, "2", artRgb(140, 140, 150), 32, 700);
    const int nFirst = 50;
    const int nSecond = 210;
    // The winner's store stands on the taller step. The player's store always carries emblem 1 and
    // the rival's kRivalEmblem.
    storeFront(c, nFirst, 40, 120, 70, bWeWin ? kOurs : kRivals, bWeWin ? 1 : kRivalEmblem);
    storeFront(c, nSecond, 70, 120, 70, bWeWin ? kRivals : kOurs, bWeWin ? kRivalEmblem : 1);
    trophy(c, nFirst + 60, 0);
    if (bWeWin) {
        arrow(c, 20, 70, 60, true, kGreen);
        moodBubble(c, nFirst + 110, 40, Mood::Happy, 28);
        moodBubble(c, nSecond + 110, 70, Mood::Unhappy, 26);
    } else {
        arrow(c, 360, 100, 60, false, kRed);
        cloud(c, nSecond + 60, 40, 70, artRgb(140, 140, 155));
        for (int k = 0; k < 5; ++k) {
            c.line(nSecond + 32 + k * 14, 58, nSecond + 28 + k * 14, 68, artRgb(70, 120, 220), 2);
        }
        moodBubble(c, nFirst + 110, 40, Mood::Happy, 26);
    }
}

void skyline(ArtCanvas& c, int nGround)
{
    static constexpr struct
    {
        int x;
        int w;
        int h;
    } kTowers[] = {{0, 40, 90}, {38, 34, 130}, {70, 50, 70}, {118, 30, 150}, {146, 44, 100},
                   {188, 36, 120}, {222, 54, 80}, {274, 30, 140}, {302, 42, 96}, {342, 38, 120}};
    for (const auto& t : kTowers) {
        const int y = nGround - t.h;
        c.fillRect(t.x, y, t.w, t.h, artRgb(110, 130, 160));
        // Window rows start eight pixels below a tower's top and repeat every 12 pixels, but only
        // while a whole window fits above the ground. Columns repeat every ten pixels while a
        // window fits inside the tower's width.
        for (int wy = y + 8; wy + 6 < nGround; wy += 12) {
            for (int wx = t.x + 5; wx + 5 < t.x + t.w; wx += 10) {
                c.fillRect(wx, wy, 5, 6, artRgb(230, 220, 150));
            }
        }
    }
}

void cityNews(ArtCanvas& c)
{
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(190, 210, 235), artRgb(240, 240, 245));
    skyline(c, kHeight);
    // A newspaper held up before the city, its front page showing the city.
    c.fillPolygon({{70, 24}, {310, 14}, {320, 180}, {80, 186}}, artRgb(120, 120, 125));
    c.fillPolygon({{64, 18}, {304, 8}, {314, 174}, {74, 180}}, artRgb(250, 250, 245));
    c.fillRect(84, 20, 210, 26, artRgb(40, 40, 50));
    c.drawTextCentred(84, 20, 210, 26, "新聞", kWhite, 24, 700);
    c.fillRect(86, 56, 110, 70, artRgb(150, 190, 230));
    for (int k = 0; k < 5; ++k) {
        // The tower heights are 24 + (k * 13) % 40, which gives 24, 37, 50, 63 and 36. All stand
        // on y = 126, the bottom of the photo box at 56 + 70.
        const int nTall = 24 + (k * 13) % 40;
        c.fillRect(92 + k * 20, 126 - nTall, 16, nTall, artRgb(90, 110, 140));
        // Two windows per row, starting four pixels below each tower's top.
        for (int wy = 130 - nTall; wy + 4 < 126; wy += 8) {
            c.fillRect(95 + k * 20, wy, 4, 4, artRgb(240, 230, 150));
            c.fillRect(102 + k * 20, wy, 4, 4, artRgb(240, 230, 150));
        }
    }
    // Grey bars stand for lines of text: the column beside the photo, then the lines under it.
    for (int y = 58; y < 170; y += 12) {
        c.fillRect(206, y, 90, 5, artRgb(150, 150, 155));
    }
    for (int y = 136; y < 172; y += 12) {
        c.fillRect(88, y, 108, 5, artRgb(150, 150, 155));
    }
}

void loudspeaker(ArtCanvas& c, int x, int y)
{
    // The same six points are filled, then outlined, to make the horn.
    c.fillPolygon({{x, y + 10}, {x + 16, y + 10}, {x + 50, y - 10}, {x + 50, y + 44}, {x + 16, y + 24}, {x, y + 24}},
              artRgb(240, 240, 245));
    c.outlinePolygon({{x, y + 10}, {x + 16, y + 10}, {x + 50, y - 10}, {x + 50, y + 44}, {x + 16, y + 24}, {x, y + 24}},
              kInk);
    for (int k = 0; k < 3; ++k) {
        // Three gold chevrons, each further out and taller than the last, show sound coming from
        // the horn.
        c.line(x + 60 + k * 12, y - 6 - k * 6, x + 66 + k * 12, y + 17, kGold, 3);
        c.line(x + 66 + k * 12, y + 17, x + 60 + k * 12, y + 40 + k * 6, kGold, 3);
    }
}

void rivalAdvertising(ArtCanvas& c)
{
    street(c, 150, kDaySky, kHorizon);
    storeFront(c, 20, 60, 170, 96, kRivals, kRivalEmblem);
    loudspeaker(c, 190, 80);
    // A balloon in the rival's colours over the store.
    c.fillEllipse(300, 50, 40, 44, kRivals);
    c.fillEllipse(300, 46, 22, 22, kWhite);
    drawArtIconShape(c, 300, 46, 38, ArtIconKind::Logo, kRivalEmblem);
    c.line(270, 80, 288, 112, kInk);
    c.line(330, 80, 312, 112, kInk);
    c.fillRect(286, 112, 28, 18, artRgb(150, 100, 50));
    // A string of pennants and flyers flying about.
    for (int k = 0; k < 8; ++k) {
        // Each pennant hangs two pixels lower than the one before, following the string drawn from
        // (20, 40) to (196, 56).
        c.fillPolygon({{20 + k * 22, 40 + k * 2}, {42 + k * 22, 42 + k * 2}, {31 + k * 22, 56 + k * 2}},
                  k % 2 == 0 ? kRivals : kGold);
    }
    c.line(20, 40, 196, 56, kInk);
    for (const ArtPoint p : {ArtPoint{220, 150}, ArtPoint{256, 170}, ArtPoint{330, 160}, ArtPoint{230, 14}}) {
        // Each flyer is a skewed pale quad with a bar in the rival's colour on it.
        c.fillPolygon({{p.x, p.y}, {p.x + 22, p.y - 4}, {p.x + 26, p.y + 24}, {p.x + 4, p.y + 28}},
                      artRgb(250, 240, 150));
        c.fillRect(p.x + 6, p.y + 4, 14, 6, kRivals);
    }
    person(c, 280, 188, 70, 5, 0, artClothesColour(3));
}

void crashingChart(ArtCanvas& c, int x, int y)
{
    c.fillRect(x, y, 140, 100, kWhite);
    c.frameRect(x, y, 140, 100, artRgb(90, 90, 100), 2);
    c.line(x + 10, y + 90, x + 130, y + 90, kInk);
    c.line(x + 10, y + 10, x + 10, y + 90, kInk);
    static constexpr ArtPoint kPoints[] = {{14, 30}, {40, 22}, {60, 40}, {80, 36}, {100, 70}, {126, 86}};
    // Joins each point to the next, giving five red segments that fall to the right, with an
    // arrowhead at the end.
    for (std::size_t k = 0; k + 1 < std::size(kPoints); ++k) {
        c.line(x + kPoints[k].x, y + kPoints[k].y, x + kPoints[k + 1].x, y + kPoints[k + 1].y, kRed, 3);
    }
    c.fillPolygon({{x + 132, y + 94}, {x + 116, y + 90}, {x + 128, y + 78}}, kRed);
}

void rivalBankrupt(ArtCanvas& c)
{
    street(c, 150, artRgb(150, 150, 160), artRgb(200, 200, 205));
    // The rival's sign is shaded darker than in the daytime scenes, under a grey sky.
    storeFront(c, 20, 40, 200, 114, artShade(kRivals, 70), kRivalEmblem);
    // Dark inside, boarded up with planks nailed across, a crack in the sign.
    c.fillRect(26, 78, 188, 76, artRgb(60, 60, 70));
    const std::uint16_t nPlank = artRgb(180, 140, 90);
    // Two planks cross as an X over the dark opening, and a third, shaded plank runs across the
    // middle.
    c.fillPolygon({{26, 84}, {40, 78}, {214, 146}, {200, 154}}, nPlank);
    c.fillPolygon({{200, 78}, {214, 84}, {40, 154}, {26, 146}}, nPlank);
    c.fillRect(26, 108, 188, 14, artShade(nPlank, 85));
    // Two short dark lines form a crack in the sign.
    c.line(150, 40, 140, 52, kInk, 2);
    c.line(140, 52, 152, 62, kInk, 2);
    crashingChart(c, 232, 20);
    // Money flying away.
    for (const ArtPoint p : {ArtPoint{252, 140}, ArtPoint{300, 124}, ArtPoint{350, 146}}) {
        // Each coin gets two white wings mirrored by d, so the money seems to fly off.
        for (const int d : {-1, 1}) {
            const std::vector<ArtPoint> wing{{p.x + d * 6, p.y}, {p.x + d * 22, p.y - 14}, {p.x + d * 18, p.y - 2}};
            c.fillPolygon(wing, kWhite);
            c.outlinePolygon(wing, artRgb(90, 90, 100));
        }
        coin(c, p.x, p.y, 9);
    }
}

void rivalClosesStore(ArtCanvas& c)
{
    street(c, 150, artRgb(180, 170, 190), artRgb(230, 220, 215));
    storeFront(c, 90, 30, 200, 124, artShade(kRivals, 85), kRivalEmblem);
    // The shutter is drawn over the glass part of the front, below the sign.
    shutter(c, 96, 80, 188, 74);
    // A notice on the shutter with a cross.
    c.fillRect(170, 90, 40, 30, kWhite);
    c.line(176, 94, 204, 116, kRed, 4);
    c.line(204, 94, 176, 116, kRed, 4);
    // Lights out: the sign goes grey, and a last shopper walks away.
    c.fillRect(90, 30, 200, 4, artRgb(120, 120, 130));
    // Direction 6 is a profile view, and frame 1 puts the shopper mid-stride.
    person(c, 330, 188, 80, 6, 1, artClothesColour(5));
    moodBubble(c, 330, 104, Mood::Calm, 24);
}

// An opening's flower stand: rings of flowers on a tripod.
void flowerStand(ArtCanvas& c, int cx, int y)
{
    // The legs spread from just under the flower ring down to y + 100.
    c.line(cx, y + 30, cx - 14, y + 100, artRgb(120, 90, 60), 2);
    c.line(cx, y + 30, cx + 14, y + 100, artRgb(120, 90, 60), 2);
    c.fillEllipse(cx, y + 26, 26, 26, artRgb(240, 120, 160));
    c.fillEllipse(cx, y + 26, 16, 16, kWhite);
    c.fillEllipse(cx, y + 26, 8, 8, kGold);
    c.fillRect(cx - 4, y + 52, 8, 40, kRed);
}

void rivalOpensStore(ArtCanvas& c)
{
    street(c, 150, kDaySky, kHorizon);
    storeFront(c, 90, 30, 200, 124, kRivals, kRivalEmblem);
    // A ribbon across the door with a big bow.
    c.fillRect(90, 120, 200, 6, kRed);
    c.fillPolygon({{190, 123}, {168, 110}, {168, 136}}, kRed);
    c.fillPolygon({{190, 123}, {212, 110}, {212, 136}}, kRed);
    c.fillEllipse(190, 123, 6, 6, artRgb(250, 80, 80));
    flowerStand(c, 50, 82);
    flowerStand(c, 330, 82);
    // Balloons on strings on each side alternate colour and height with k.
    for (int k = 0; k < 4; ++k) {
        const int cx = 20 + k * 18;
        c.line(cx, 60, cx + 10, 100, artRgb(120, 120, 120));
        c.fillEllipse(cx, 40 + (k % 2) * 8, 10, 13, k % 2 == 0 ? kRivals : kGold);
    }
    for (int k = 0; k < 3; ++k) {
        const int cx = 320 + k * 20;
        c.line(cx, 40, cx - 8, 84, artRgb(120, 120, 120));
        c.fillEllipse(cx, 26 + (k % 2) * 8, 10, 13, k % 2 == 0 ? kGold : kRivals);
    }
    burst(c, 300, 40, 30, kGold, "新");
    // The confetti is kept to the top 40 pixels above the front.
    confetti(c, 80, 0, 220, 40, 24);
}

void charity(ArtCanvas& c)
{
    c.fillGradient(0, 0, kWidth, kHeight, artRgb(255, 235, 225), artRgb(255, 250, 240));
    // A clear donation box with a heart on it, coins inside.
    c.fillRect(110, 80, 160, 104, artRgb(210, 230, 245));
    c.frameRect(110, 80, 160, 104, artRgb(120, 150, 180), 3);
    c.fillRect(100, 72, 180, 12, artRgb(180, 200, 220));
    c.fillRect(160, 76, 60, 4, kInk);
    heart(c, 190, 130, 26, artRgb(230, 60, 100));
    for (const ArtPoint p : {ArtPoint{130, 172}, ArtPoint{150, 176}, ArtPoint{236, 174}, ArtPoint{252, 168}}) {
        coin(c, p.x, p.y, 8);
    }
    // A hand dropping a coin into the slot.
    coin(c, 190, 52, 12);
    const std::uint16_t nSkin = artRgb(250, 210, 170);
    c.fillPolygon({{196, 20}, {250, 6}, {270, 30}, {214, 44}}, nSkin);
    c.fillPolygon({{250, 6}, {330, 0}, {330, 30}, {270, 30}}, artRgb(60, 110, 190));
    for (int k = 0; k < 3; ++k) {
        c.line(206 - k * 2, 24 + k * 6, 194 - k * 2, 30 + k * 6, nSkin, 5);
    }
    c.line(202, 40, 196, 46, nSkin, 4);
    for (const ArtPoint p : {ArtPoint{60, 60}, ArtPoint{320, 90}, ArtPoint{70, 150}, ArtPoint{330, 150}}) {
        heart(c, p.x, p.y, 12, artRgb(240, 110, 150));
    }
}

void cityHall(ArtCanvas& c, int x, int y, int w, int h)
{
    const std::uint16_t nStone = artRgb(235, 230, 215);
    // Behind the building sit a dome, a flagpole with a red flag, a stone pediment, the body, six
    // columns and a wide base step.
    c.fillEllipse(x + w / 2, y + 18, 34, 30, artRgb(200, 190, 170));
    c.fillRect(x + w / 2 - 2, y - 20, 4, 12, artRgb(120, 120, 120));
    c.fillPolygon({{x + w / 2 + 2, y - 20}, {x + w / 2 + 20, y - 14}, {x + w / 2 + 2, y - 8}}, kRed);
    c.fillPolygon({{x - 6, y + 44}, {x + w / 2, y + 14}, {x + w + 6, y + 44}}, nStone);
    c.fillRect(x, y + 44, w, h - 44, nStone);
    for (int k = 0; k < 6; ++k) {
        // The columns are spaced by (w - 20) / 6. For w = 160 they start at x + 10, x + 33, x + 56
        // and so on.
        c.fillRect(x + 10 + k * (w - 20) / 6, y + 52, 10, h - 60, artRgb(250, 248, 240));
    }
    c.fillRect(x - 6, y + h - 8, w + 12, 8, artRgb(200, 195, 180));
}

void mayorVisit(ArtCanvas& c)
{
    street(c, 150, kDaySky, kHorizon);
    cityHall(c, 20, 40, 160, 112);
    storeFront(c, 230, 50, 140, 100, kOurs, 1);
    // The mayor in a dark suit with a red sash and a rosette, shaking the
    // store manager's hand.
    person(c, 190, 186, 110, 7, 0, artRgb(50, 50, 70));
    c.fillPolygon({{178, 96}, {184, 94}, {204, 132}, {198, 134}}, kRed);
    c.fillEllipse(184, 100, 6, 6, kGold);
    person(c, 254, 186, 100, 1, 0, kUniform);
    // The clasped hands sit at x = 222, halfway between the two people at 190 and 254.
    c.fillEllipse(222, 136, 6, 5, artRgb(255, 220, 185));
    // Camera flashes.
    for (const ArtPoint p : {ArtPoint{150, 80}, ArtPoint{300, 40}, ArtPoint{120, 130}}) {
        // Each flash is a large white sparkle with a smaller gold one drawn on top of it.
        sparkle(c, p.x, p.y, 14, kWhite);
        sparkle(c, p.x, p.y, 7, kGold);
    }
    moodBubble(c, 254, 84, Mood::Happy, 26);
}

} // namespace

bool drawCityEventScene(ArtCanvas& c, ArtEventScene eScene)
{
    // Beating and losing to the rival share the podium scene, which only swaps the sides. Any
    // other scene returns false, leaving it to another topic's function.
    switch (eScene) {
    case ArtEventScene::BeatRival:
    case ArtEventScene::LoseToRival:
        podium(c, eScene == ArtEventScene::BeatRival);
        return true;
    case ArtEventScene::CityNews:
        cityNews(c);
        return true;
    case ArtEventScene::RivalAdvertising:
        rivalAdvertising(c);
        return true;
    case ArtEventScene::RivalBankrupt:
        rivalBankrupt(c);
        return true;
    case ArtEventScene::RivalClosesStore:
        rivalClosesStore(c);
        return true;
    case ArtEventScene::RivalOpensStore:
        rivalOpensStore(c);
        return true;
    case ArtEventScene::Charity:
        charity(c);
        return true;
    case ArtEventScene::MayorVisit:
        mayorVisit(c);
        return true;
    default:
        return false;
    }
}
