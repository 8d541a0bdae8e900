// People: walking figures for the store and the street, and portraits.
#include <algorithm>

#include "art_kit.h"

namespace {

// Four skin tones. drawArtFigure always uses the first one, and drawArtFace chooses one by index
// through pick.
constexpr std::uint16_t kSkins[] = {artRgb(255, 220, 185), artRgb(240, 195, 150), artRgb(215, 165, 120),
                                    artRgb(180, 130, 90)};
// Five hair colours. Figures always take the second one, and faces choose one by index.
constexpr std::uint16_t kHairs[] = {artRgb(30, 25, 25), artRgb(80, 50, 30), artRgb(140, 90, 50),
                                    artRgb(170, 170, 175), artRgb(160, 50, 40)};
// Eight shirt colours. Faces use them both for the clothes and for the tinted background panel.
constexpr std::uint16_t kShirts[] = {artRgb(220, 70, 60),  artRgb(50, 110, 200), artRgb(70, 160, 90),
                                     artRgb(240, 180, 40), artRgb(140, 80, 170), artRgb(240, 240, 240),
                                     artRgb(60, 60, 70),   artRgb(230, 130, 170)};

constexpr std::uint16_t kEyes = artRgb(30, 30, 40);

template <class T, std::size_t N>
T pick(const T (&table)[N], int nIndex)
{
    // Takes the absolute value of the index and wraps it modulo the table size, so any index lands
    // in the table. For example, -7 into the four skin tones gives 7 % 4 = 3.
    return table[static_cast<std::size_t>(nIndex < 0 ? -nIndex : nIndex) % N];
}

} // namespace

void drawArtFigure(ArtCanvas& c, int x, int y, int w, int h, int nDirection, int nFrame, std::uint16_t nClothes)
{
    // Brings any direction into 0..7, negative ones included. For example, -1 becomes ((-1 % 8) +
    // 8) % 8 = 7. Directions 1..3 turn the face to side -1 and 5..7 turn it to side 1; 0 and 4
    // face straight.
    const int nDir = ((nDirection % 8) + 8) % 8;
    // Which way the face turns: -1 left, 1 right, 0 straight on or away.
    const int nSide = nDir >= 1 && nDir <= 3 ? -1 : nDir >= 5 ? 1 : 0;
    // Only 2 and 6 are drawn as a true side view, with a narrow body and both legs from one hip
    // point.
    const bool bProfile = nDir == 2 || nDir == 6;
    // Directions 3, 4 and 5 show the back of the head.
    const bool bAway = nDir >= 3 && nDir <= 5;
    // There are six poses. Poses 1 and 3 swing one way and the other, 0 and 2 stand neutral, and 4
    // and 5 are the reaching poses with no swing.
    static constexpr int kSwing[] = {0, 1, 0, -1, 0, 0};
    const int nPose = ((nFrame % 6) + 6) % 6;
    // The swing grows with the figure's height, with at least one pixel. For example, h = 42 gives
    // 42 / 14 = 3 pixels.
    const int nSwing = kSwing[nPose] * std::max(1, h / 14);
    // Reaching: the arms go up to the shelf, fully or half.
    const int nReach = nPose == 4 ? 2 : nPose == 5 ? 1 : 0;

    // cx is the vertical middle line that every part is placed around.
    const int cx = x + w / 2;
    // The head radius is a fifth of the width but never under 2, and the head's top sits one pixel
    // below y.
    const int nHeadR = std::max(2, w / 5);
    const int nHeadY = y + nHeadR + 1;
    const int nBodyTop = nHeadY + nHeadR;
    // The hips sit at 62% of the height and the feet two pixels above the bottom edge.
    const int nHip = y + h * 62 / 100;
    const int nFoot = y + h - 2;
    // The torso is narrowest in profile and widest seen straight on. For w = 20 the widths are 6,
    // 8 and 10.
    const int nBodyW = bProfile ? w * 30 / 100 : nSide != 0 ? w * 42 / 100 : w * 50 / 100;
    const std::uint16_t nTrousers = artRgb(50, 55, 80);
    // Every figure has the same skin and hair; only nClothes changes between figures.
    const std::uint16_t nSkin = kSkins[0];
    const std::uint16_t nHair = kHairs[1];

    // Legs: apart along the way the figure walks.
    const int nLegW = std::max(2, w / 8);
    // In profile both legs leave the same hip point and spread in opposite directions. nStep's
    // sign flips between directions 6 and 2, so the stride follows the way the figure faces.
    if (bProfile) {
        // The second leg is drawn in a shaded trouser colour to tell it apart from the first.
        const int nStep = nSwing * (nDir == 6 ? 1 : -1);
        c.line(cx, nHip, cx + nStep, nFoot, nTrousers, nLegW);
        c.line(cx, nHip, cx - nStep, nFoot, artShade(nTrousers, 80), nLegW);
    } else {
        // Seen from the front or back, the legs sit a quarter of the body width either side of the
        // middle.
        const int nApart = nBodyW / 4;
        // Both feet slide towards the turned side by nSide * nSwing. The left foot is lifted when
        // the swing is positive and the right foot when it is negative, so one foot is always up
        // mid-step.
        c.line(cx - nApart, nHip, cx - nApart + nSide * nSwing, nFoot - std::max(0, nSwing), nTrousers, nLegW);
        c.line(cx + nApart, nHip, cx + nApart + nSide * nSwing, nFoot - std::max(0, -nSwing), nTrousers, nLegW);
    }
    // Arms swing against the legs.
    const int nArmW = std::max(1, w / 10);
    // The hand height depends on the pose. Standing or walking, the hands end at 90% of the way
    // down the torso. A full reach puts them one pixel under the top. A half reach puts them a
    // third of the way from the torso top up to y.
    const int nArmEnd = nReach == 0 ? nBodyTop + (nHip - nBodyTop) * 9 / 10
                                    : nReach == 2 ? y + 1 : nBodyTop - (nBodyTop - y) / 3;
    // Reaching in profile, the arms go forward too.
    const int nReachX = nReach == 0 ? 0 : (nDir == 6 ? 1 : -1) * w / 4;
    // The far profile arm is drawn before the torso, in shaded clothes, so the torso hides its
    // shoulder. It swings against the near arm drawn after the torso.
    if (bProfile) {
        const int nStep = nSwing * (nDir == 6 ? 1 : -1);
        c.line(cx, nBodyTop + 2, cx - nStep + nReachX, nArmEnd, artShade(nClothes, 80), nArmW);
    } else {
        // The two front arms are bare skin at the torso's edges and lean in opposite directions.
        // They are drawn before the torso so it covers the shoulders.
        c.line(cx - nBodyW / 2 - 1, nBodyTop + 2, cx - nBodyW / 2 - 1 - nSide * nSwing, nArmEnd, nSkin, nArmW);
        c.line(cx + nBodyW / 2, nBodyTop + 2, cx + nBodyW / 2 + nSide * nSwing, nArmEnd, nSkin, nArmW);
    }
    // The torso runs two pixels below the hip line so it hides where the legs start.
    c.fillRoundRect(cx - nBodyW / 2, nBodyTop, nBodyW, nHip - nBodyTop + 2, 1, nClothes);
    if (bProfile) {
        const int nStep = nSwing * (nDir == 6 ? 1 : -1);
        // The near profile arm goes over the torso, swinging opposite to the far arm.
        c.line(cx, nBodyTop + 2, cx + nStep + nReachX, nArmEnd, nClothes, nArmW);
    }
    // The head: the face towards the viewer, hair behind.
    c.fillEllipse(cx, nHeadY, nHeadR, nHeadR, bAway ? nHair : nSkin);
    if (bAway && nSide != 0) {
        // Turned away at a slant: a cheek shows on the side it turns to.
        c.fillRect(cx + nSide * nHeadR - (nSide > 0 ? 1 : 0), nHeadY, 2, std::max(2, nHeadR), nSkin);
    }
    if (!bAway) {
        // The hair cap covers the upper half of the head and is nudged one pixel away from the
        // turned side.
        c.fillEllipse(cx - nSide, nHeadY - nHeadR / 2, nHeadR, nHeadR / 2, nHair);
        if (nSide == 0) {
            // A face seen straight on has two eyes, each half a radius from the middle.
            c.set(cx - nHeadR / 2, nHeadY + 1, kEyes);
            c.set(cx + nHeadR / 2, nHeadY + 1, kEyes);
        } else {
            // A turned face shows one eye on the turned side. One skin pixel just past the head's
            // edge stands out as the nose.
            c.set(cx + nSide * nHeadR / 2, nHeadY + 1, kEyes);
            c.set(cx + nSide * (nHeadR + 1), nHeadY + 2, nSkin);
        }
    }
}

std::uint16_t artClothesColour(int nIndex)
{
    // The index is made non-negative so the modulo and the division below pick valid table
    // entries.
    const int n = nIndex < 0 ? -nIndex : nIndex;
    // Twelve hues 30 degrees apart, visited in a scattered order so that
    // neighbouring indexes differ most; each turn of twelve shifts the
    // brightness.
    static constexpr int kHueOrder[] = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};
    // Worked example: n = 13 gives kHueOrder[1] = 7, so 210 degrees, plus 15 for odd turns of
    // twelve, so 225. The brightness cycle repeats every 48 indexes.
    const int nHue = kHueOrder[n % 12] * 30 + (n / 12 % 2) * 15;
    static constexpr int kValues[] = {220, 160, 250, 120};
    // For n = 13, nValue = 160 and nLow = 48.
    const int nValue = kValues[n / 12 % 4];
    const int nLow = nValue * 30 / 100;
    // Integer HSV to RGB with saturation 70%.
    const int nSector = nHue / 60;
    // Each 60-degree sector keeps one channel at nValue and one at nLow, and ramps the third
    // between them. For 225 degrees (sector 3) the ramp is 112 * 45 / 60 = 84, giving (48, 76,
    // 160).
    const int nRamp = (nValue - nLow) * (nHue % 60) / 60;
    int r = nValue;
    int g = nValue;
    int b = nValue;
    switch (nSector) {
    case 0:
        g = nLow + nRamp;
        b = nLow;
        break;
    case 1:
        r = nValue - nRamp;
        b = nLow;
        break;
    case 2:
        r = nLow;
        b = nLow + nRamp;
        break;
    case 3:
        r = nLow;
        g = nValue - nRamp;
        break;
    case 4:
        r = nLow + nRamp;
        g = nLow;
        break;
    // Sector 5 covers 300..345 degrees, the highest hue the table and offset can reach.
    default:
        g = nLow;
        b = nValue - nRamp;
        break;
    }
    return artRgb(static_cast<unsigned>(r), static_cast<unsigned>(g), static_cast<unsigned>(b));
}

std::vector<Picture> artDollFrames(std::uint16_t nClothes, int nCount, int w, int h)
{
    // Store facings 0-3 as figure directions: up-right, down-right, up-left,
    // down-left.
    static constexpr int kDirection[] = {5, 7, 3, 1};
    // Each group of frames (walking, reaching, standing) takes the facings
    // in this order.
    static constexpr int kFacingOrder[] = {1, 3, 2, 0};
    // Walking uses poses 1 to 3. Pose 0, the neutral stance, is kept for the four standing frames.
    static constexpr int kWalkCycle[] = {1, 2, 3};
    std::vector<Picture> frames;
    // The frame layout is fixed. Frames 0..11 walk (three per facing), 12..19 reach (poses 4 and 5
    // per facing), and 20..23 stand. Counts above 24 are capped, and zero or a negative count
    // gives an empty list.
    for (int j = 0; j < std::min(nCount, 24); ++j) {
        int nFacing = 0;
        int nPose = 0;
        if (j < 12) {
            nFacing = kFacingOrder[j / 3];
            nPose = kWalkCycle[j % 3];
        } else if (j < 20) {
            // For example, j = 14 takes kFacingOrder[1] = 3, so direction 1, with pose 4 (the full
            // reach).
            nFacing = kFacingOrder[(j - 12) / 2];
            nPose = 4 + (j - 12) % 2;
        } else {
            nFacing = kFacingOrder[j - 20];
        }
        frames.push_back(artFigure(kDirection[nFacing], nPose, nClothes, w, h));
    }
    return frames;
}

Picture artFigure(int nDirection, int nFrame, std::uint16_t nClothes, int w, int h)
{
    ArtCanvas canvas(w, h);
    drawArtFigure(canvas, 0, 0, w, h, nDirection, nFrame, nClothes);
    // The dark rim is traced after the whole figure is drawn, so it outlines the finished shapes.
    canvas.outlineShapes(artRgb(30, 30, 40));
    return canvas.toPicture();
}

void drawArtFace(ArtCanvas& c, int x, int y, int w, int h, int nIndex, ArtMouth eMouth, ArtFaceStyle eStyle)
{
    // All the face's features come from nIndex through different multiples and offsets, so each
    // index gives its own fixed mix of skin, hair and shirt.
    const std::uint16_t nSkin = pick(kSkins, nIndex);
    const std::uint16_t nHair = pick(kHairs, nIndex / 4 + nIndex);
    const std::uint16_t nShirt = pick(kShirts, nIndex * 3 + 1);
    // Hair styles: 0 short, 1 long, 2 a bun, 3 short at the sides only.
    int nStyle = (nIndex / 3 + nIndex) % 4;
    // The style override narrows the hair choice. Women get a bun when the index is divisible by
    // three and long hair otherwise. Men get side-only hair when the index leaves remainder 3
    // modulo 4, and short hair otherwise.
    if (eStyle == ArtFaceStyle::Woman) {
        nStyle = nIndex % 3 == 0 ? 2 : 1;
    } else if (eStyle == ArtFaceStyle::Man) {
        nStyle = nIndex % 4 == 3 ? 3 : 0;
    }
    // Round eyes go to index pairs 0-1, 4-5 and so on; the others get flat slit eyes. Glasses
    // appear when the index leaves remainder 3 modulo 7.
    const bool bRoundEyes = (nIndex / 2) % 2 == 0;
    const bool bGlasses = nIndex % 7 == 3;

    // A shaded rim fills the whole box. Then a panel inset by one pixel, mixed towards white,
    // makes the background.
    c.fillRoundRect(x, y, w, h, 3, artShade(pick(kShirts, nIndex + 5), 60));
    c.fillRoundRect(x + 1, y + 1, w - 2, h - 2, 2, artMix(pick(kShirts, nIndex + 5), artRgb(255, 255, 255), 70));

    const int cx = x + w / 2;
    // The head radius is bounded by both width and height so the face fits either way. For
    // example, a 100 by 100 box gives rx = min(28, 22) = 22, ry = 27 and cy = 44.
    const int rx = std::min(w * 28 / 100, h * 22 / 100);
    const int ry = rx * 125 / 100;
    const int cy = y + h * 44 / 100;
    // Shoulders and neck.
    c.fillEllipse(cx, y + h - 1, w * 44 / 100, h * 24 / 100, nShirt);
    c.fillRect(cx - rx / 3, cy + ry * 7 / 10, rx * 2 / 3, ry / 2, artShade(nSkin, 90));
    // Hair behind the head.
    if (nStyle == 1) {
        // Long hair is drawn before the head so the face covers its middle.
        c.fillRoundRect(cx - rx * 115 / 100, cy - ry / 3, rx * 230 / 100, ry * 150 / 100, rx / 3, nHair);
    }
    if (nStyle == 2) {
        c.fillEllipse(cx, cy - ry - ry / 5, rx / 2, ry / 3, nHair);
    }
    if (nStyle != 3) {
        // Every style except the side-only one gets a hair cap behind the head.
        c.fillEllipse(cx, cy - ry / 6, rx * 108 / 100, ry, nHair);
    }
    // The face ellipse is a little smaller and lower than the hair cap, so hair shows above and
    // around it.
    c.fillEllipse(cx, cy + ry / 10, rx * 95 / 100, ry * 90 / 100, nSkin);
    if (nStyle == 3) {
        // Short hair at the sides only.
        c.fillEllipse(cx - rx, cy - ry / 6, rx / 5, ry / 3, nHair);
        c.fillEllipse(cx + rx, cy - ry / 6, rx / 5, ry / 3, nHair);
    } else {
        // The fringe.
        c.fillEllipse(cx, cy - ry * 65 / 100, rx * 90 / 100, ry / 3, nHair);
    }
    // Ears.
    c.fillEllipse(cx - rx, cy + ry / 8, rx / 6, ry / 6, nSkin);
    c.fillEllipse(cx + rx, cy + ry / 8, rx / 6, ry / 6, nSkin);
    // Eyes and brows.
    const int ex = rx * 42 / 100;
    const int ey = cy;
    const int er = std::max(1, rx / 8);
    // Each eye, brow and glasses frame is mirrored by s on both sides of the middle.
    for (int s : {-1, 1}) {
        if (bRoundEyes) {
            c.fillEllipse(cx + s * ex, ey, er, er + er / 2, kEyes);
        } else {
            c.fillRect(cx + s * ex - er * 2, ey, er * 4, std::max(1, er / 2 + 1), kEyes);
        }
        c.fillRect(cx + s * ex - er * 2, ey - er * 3 - 1, er * 4, std::max(1, er / 2 + 1), artShade(nHair, 80));
        if (bGlasses) {
            // Each glasses frame is a square of side 6 * er around the eye.
            const int g = er * 3;
            c.frameRect(cx + s * ex - g, ey - g + 1, 2 * g, 2 * g - 1, artRgb(40, 40, 60));
        }
    }
    // Nose and mouth: open more or less for the speaking frames.
    c.fillRect(cx, cy + ry / 4, std::max(1, rx / 10), ry / 6, artShade(nSkin, 80));
    // The mouth sits 55% of ry below the eye line.
    const int my = cy + ry * 55 / 100;
    const std::uint16_t nLips = artRgb(170, 60, 60);
    switch (eMouth) {
    case ArtMouth::Closed:
        c.fillRect(cx - rx / 3, my, rx * 2 / 3, std::max(1, rx / 12), nLips);
        break;
    case ArtMouth::HalfOpen:
    case ArtMouth::Open: {
        // Open widens and deepens the mouth. For rx = 22, half-open is 5 by 2 and open is 6 by 4.
        const int nOpen = eMouth == ArtMouth::Open ? 2 : 1;
        c.fillEllipse(cx, my, rx / 4 + (nOpen - 1) * rx / 12, std::max(1, nOpen * rx / 9), nLips);
        break;
    }
    case ArtMouth::Smile:
    case ArtMouth::Frown: {
        // The corners up for a smile, down for a frown.
        const int nBend = std::max(2, rx / 5) * (eMouth == ArtMouth::Smile ? -1 : 1);
        const int nHalf = rx / 3;
        const int nThick = std::max(1, rx / 12);
        c.line(cx - nHalf, my + nBend, cx, my, nLips, nThick);
        c.line(cx, my, cx + nHalf, my + nBend, nLips, nThick);
        break;
    }
    }
}

Picture artFace(int nIndex, int w, int h, ArtMouth eMouth, ArtFaceStyle eStyle)
{
    ArtCanvas canvas(w, h);
    drawArtFace(canvas, 0, 0, w, h, nIndex, eMouth, eStyle);
    // Unlike artFigure, the face gets no dark outline pass.
    return canvas.toPicture();
}
