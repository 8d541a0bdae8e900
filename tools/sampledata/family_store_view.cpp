// Everything the isometric store view draws: ground cells (group 1), the
// fixtures' pictures and draw offsets (groups 21 and 23), each chain's walls
// and door leaves (groups 2-13), the shop-front pieces (group 31), markers
// (group 32: mood bubbles 2-4, umbrellas 15-19), the people's dolls under
// Data\Actor, dirt, the cell frame and the layout editor's cell markers
// under Data\icon. Geometry: a cell (x, y) has its corner at
// X = 400 + 22 (x - y), Y = 82 + 11 (x + y); its diamond's bottom corner is
// at (X + 2, Y + 1), where each picture puts the front of what stands there.
#include <cstdio>
#include <string>
#include <vector>

#include "sample_art.h"
#include "sample_data_set.h"
#include "sample_pictures.h"
#include "simulation/store_fixtures.h"

namespace {

constexpr int kCellWidth = 44;
constexpr int kFixtureCount = 39;
constexpr int kWallHeight = 92;
// Wall pictures are drawn 124 pixels above their cell's corner.
constexpr int kWallPictureHeight = 126;
constexpr int kChainTypes = 6;
constexpr int kWallGroups[kChainTypes] = {3, 4, 6, 7, 2, 5};
constexpr int kDoorGroups[kChainTypes] = {9, 10, 12, 13, 8, 11};
constexpr std::uint16_t kChainWalls[kChainTypes] = {artRgb(230, 200, 160), artRgb(200, 220, 235), artRgb(235, 215, 150),
                                                    artRgb(215, 230, 200), artRgb(235, 190, 190), artRgb(210, 200, 230)};
constexpr std::uint16_t kStyleFrames[5] = {artRgb(70, 70, 80), artRgb(150, 60, 50), artRgb(40, 90, 160),
                                           artRgb(40, 130, 70), artRgb(150, 120, 40)};

// The ten floors a store can have, then the street's cells.
struct Floor
{
    std::uint16_t nColour;
    int nPattern;
};
constexpr Floor kFloors[14] = {
    {artRgb(225, 215, 190), 1}, {artRgb(200, 225, 235), 1}, {artRgb(190, 150, 110), 2}, {artRgb(235, 235, 235), 1},
    {artRgb(210, 190, 220), 1}, {artRgb(230, 200, 150), 2}, {artRgb(180, 200, 170), 3}, {artRgb(240, 220, 200), 3},
    {artRgb(170, 170, 180), 1}, {artRgb(220, 180, 170), 2}, {artRgb(110, 170, 90), 0},  {artRgb(100, 100, 108), 0},
    {artRgb(196, 190, 180), 1}, {artRgb(150, 150, 150), 2}};

bool isCounter(int i)
{
    return i == FIXTURE_COUNTER;
}

// What a fixture looks like: its footprint follows the fixture table's
// (the counter 2 x 2, all else one cell).
ArtBlock fixtureBlock(int i, int nFill)
{
    ArtBlock block;
    block.nCellWidth = kCellWidth;
    block.nCellsX = isCounter(i) ? 2 : 1;
    block.nCellsY = isCounter(i) ? 2 : 1;
    static constexpr int kFillShade[] = {100, 72, 100, 86};
    if (isCounter(i)) {
        block.eKind = ArtBlockKind::Counter;
        block.nHeight = 26;
        block.nColour = artRgb(200, 90, 60);
    } else if (i == FIXTURE_STOCK_POINT) {
        block.eKind = ArtBlockKind::Plain;
        block.nHeight = 30;
        block.nColour = artRgb(190, 150, 100);
        block.sLabel = "倉";
    } else if (i == FIXTURE_KIND_PLANT) {
        block.eKind = ArtBlockKind::Plain;
        block.nHeight = 36;
        block.nColour = artRgb(60, 150, 70);
    } else if (i == FIXTURE_OUTDOOR_LEFT || i == FIXTURE_OUTDOOR_RIGHT) {
        block.eKind = ArtBlockKind::Counter;
        block.nHeight = 22;
        block.nColour = artRgb(240, 170, 60);
    } else if (i % 4 == 1) {
        block.eKind = ArtBlockKind::Fixture; // a fridge with a glass door
        block.nHeight = 54;
        block.nColour = artRgb(210, 220, 230);
    } else {
        block.eKind = ArtBlockKind::Shelf;
        block.nHeight = 40;
        block.nColour = artRgb(150 + (i * 7) % 60, 120 + (i * 13) % 60, 90);
    }
    block.nColour = artShade(block.nColour, kFillShade[nFill]);
    return block;
}

// The block's base front corner lies at (22 cx - 2, 11 (cx + cy) + height - 1)
// from the picture's corner less the offset: the draw offset.
void fixtureOffset(const ArtBlock& block, int& ox, int& oy)
{
    ox = kCellWidth / 2 * block.nCellsX - 2;
    oy = kCellWidth / 4 * (block.nCellsX + block.nCellsY) + block.nHeight - 1;
}

// A picture whose first span sits at (x, y): how the game reads an offset.
Picture offsetPicture(int x, int y)
{
    ArtCanvas canvas(x + 1, y + 1);
    canvas.set(x, y, artRgb(255, 0, 255));
    return canvas.toPicture();
}

Picture fixturePicture(int i, int nFill)
{
    const ArtBlock block = fixtureBlock(i, nFill);
    ArtCanvas canvas(artIsoBlockWidth(block), artIsoBlockHeight(block));
    drawArtIsoBlock(canvas, 0, 0, block);
    if (i == FIXTURE_KIND_PLANT) {
        // Leaves over the pot.
        const int cx = canvas.width() / 2;
        canvas.fillEllipse(cx, 10, 14, 10, artRgb(40, 170, 60));
        canvas.fillEllipse(cx - 7, 6, 8, 6, artRgb(70, 200, 80));
    }
    return canvas.toPicture();
}

// Walls stand on the cells of column 3 (along y) or row 3 (along x), two
// cells a piece; their picture's corner is 20 or 42 pixels left of the
// front cell's corner and 124 above.
Picture wallPicture(bool bAlongY, ArtWallKind eKind, std::uint16_t nColour)
{
    ArtBlock block;
    block.nCellWidth = kCellWidth;
    block.nCellsX = bAlongY ? 1 : 2;
    block.nCellsY = bAlongY ? 2 : 1;
    block.nHeight = kWallHeight;
    block.nColour = nColour;
    ArtCanvas canvas(artIsoBlockWidth(block), kWallPictureHeight);
    drawArtWallSlab(canvas, 0, 0, block, eKind, bAlongY);
    return canvas.toPicture();
}

// A door leaf or the door frame drawn with it. Opening, both slide along the
// wall 25 pixels across and 11 up or down, 3 pixels more than the half cell
// the pane covers and 1.5 pixels off the wall's slope. So the pane keeps
// clear of its outer 3 columns on both sides, where it would reach the back
// of the wall piece beside the doorway (whose depth there equals its own) and
// show through it, and stands 4 pixels above the wall's foot (its posts
// reach below the pane), which it would otherwise pass below onto the floor.
Picture slidingLeafPicture(bool bAlongY, ArtWallKind eKind, std::uint16_t nColour)
{
    constexpr int kSideClear = 3;
    constexpr int kRaise = 4;
    ArtBlock block;
    block.nCellWidth = kCellWidth;
    block.nHeight = kWallHeight;
    block.nColour = nColour;
    ArtCanvas canvas(artIsoBlockWidth(block), kWallPictureHeight);
    drawArtWallSlab(canvas, 0, kCellWidth / 4 - kRaise, block, eKind, bAlongY);
    // The pane spans the half cell from nFaceLeft; nothing else is drawn.
    const int nFaceLeft = bAlongY ? kCellWidth / 2 : 0;
    const int nFaceRight = nFaceLeft + kCellWidth / 2;
    canvas.fillRect(0, 0, nFaceLeft + kSideClear, canvas.height(), kArtClear);
    canvas.fillRect(nFaceRight - kSideClear, 0, canvas.width(), canvas.height(), kArtClear);
    return canvas.toPicture();
}

bool addChainWalls(SampleDataSet& data, int nType)
{
    // Wall codes: 0 window, 4 solid, 6 doorway along y; 3, 5, 7 along x;
    // 1 and 2 the corners.
    struct Piece
    {
        bool bAlongY;
        ArtWallKind eKind;
    };
    static constexpr Piece kPieces[8] = {{true, ArtWallKind::Window},   {true, ArtWallKind::Pillar},
                                         {false, ArtWallKind::Pillar},  {false, ArtWallKind::Window},
                                         {true, ArtWallKind::Solid},    {false, ArtWallKind::Solid},
                                         {true, ArtWallKind::Doorway},  {false, ArtWallKind::Doorway}};
    bool bAll = true;
    for (int b = 0; b < 8; ++b) {
        bAll = addArtPicture(data, kWallGroups[nType], b,
                             wallPicture(kPieces[b].bAlongY, kPieces[b].eKind, kChainWalls[nType])) &&
               bAll;
    }
    // Door leaves: 0 and 1 in the wall along x, 2 and 3 in the wall along y.
    const std::uint16_t nLeaf = artShade(kChainWalls[nType], 80);
    for (int n = 0; n < 4; ++n) {
        bAll = addArtPicture(data, kDoorGroups[nType], n, slidingLeafPicture(n >= 2, ArtWallKind::GlassDoor, nLeaf)) && bAll;
    }
    return bAll;
}

// The shop front drawn see-through over the people: panes, corner posts and
// door frames in each style's frame colour.
bool addWallPieces(SampleDataSet& data)
{
    auto piece = [](int nPart, std::uint16_t nFrame) {
        switch (nPart) {
        case 0:
            return wallPicture(true, ArtWallKind::Glass, nFrame);
        case 1:
            return wallPicture(true, ArtWallKind::Pillar, nFrame);
        case 2:
            return wallPicture(false, ArtWallKind::Pillar, nFrame);
        case 3:
            return wallPicture(false, ArtWallKind::Glass, nFrame);
        case 4:
            return slidingLeafPicture(true, ArtWallKind::Glass, nFrame);
        default:
            return slidingLeafPicture(false, ArtWallKind::Glass, nFrame);
        }
    };
    bool bAll = true;
    for (int nEntry = 0; nEntry < 48; ++nEntry) {
        const int nStyle = nEntry < 12 ? nEntry / 6 : 2 + (nEntry - 12) / 12;
        const int nPart = nEntry < 12 ? nEntry % 6 : (nEntry - 12) % 12 / 2;
        bAll = addArtPicture(data, 31, nEntry, piece(nPart, kStyleFrames[nStyle])) && bAll;
    }
    return bAll;
}

// A doll's frames in pictures of 48 x 66 whose feet stand 2 pixels right of
// the middle, 61 pixels down: where the people's screen records put them.
std::vector<std::uint8_t> dollFile(std::uint16_t nClothes, int nFrames)
{
    std::vector<TyfEntry> entries(static_cast<std::size_t>(nFrames));
    const std::vector<Picture> frames = artDollFrames(nClothes, nFrames);
    for (int f = 0; f < nFrames; ++f) {
        ArtCanvas canvas(48, 66);
        canvas.paste(ArtCanvas(frames[static_cast<std::size_t>(f)]), 14, 14);
        entries[static_cast<std::size_t>(f)].main = canvas.toPicture();
    }
    return buildTyfImage(entries);
}

bool addDolls(SampleDataSet& data)
{
    bool bAll = true;
    char szName[96];
    for (int i = 1; i <= 45; ++i) {
        std::snprintf(szName, sizeof szName, "Data\\Actor\\rq5_draw_doll_customer_%02d.tyf", i);
        bAll = data.writeFile(szName, dollFile(artClothesColour(i), 24)) && bAll;
    }
    // Staff wear their chain's uniform, four looks per chain.
    for (int i = 1; i <= 24; ++i) {
        std::snprintf(szName, sizeof szName, "Data\\Actor\\rq5_draw_doll_shop_%02d.tyf", i);
        const std::uint16_t nUniform = artShade(kStyleFrames[(i - 1) / 4 % 5], 120 + (i - 1) % 4 * 15);
        bAll = data.writeFile(szName, dollFile(nUniform, 24)) && bAll;
    }
    for (int i = 1; i <= 10; ++i) {
        std::snprintf(szName, sizeof szName, "Data\\Actor\\rq5_cheat_inside%02d.tyf", i);
        bAll = data.writeFile(szName, dollFile(artClothesColour(60 + i), 20)) && bAll;
    }
    return bAll;
}

Picture markerPicture(int n)
{
    if (n >= 2 && n <= 4) {
        ArtCanvas canvas(48, 30);
        canvas.paste(ArtCanvas(artMoodBubble(n - 2)), 24, 8);
        return canvas.toPicture();
    }
    if (n >= 15) {
        static constexpr std::uint16_t kUmbrellas[] = {artRgb(220, 50, 50), artRgb(40, 110, 220), artRgb(250, 200, 40),
                                                       artRgb(60, 170, 80), artRgb(170, 80, 200)};
        // Drawn 5 pixels above the doll, whose head tops its picture at row
        // 14: the canopy's rim rests on the head, not a handle's length above.
        ArtCanvas canvas(48, 30);
        canvas.paste(ArtCanvas(artUmbrella(kUmbrellas[n - 15])), 11, 6);
        return canvas.toPicture();
    }
    return artCellMarker(artClothesColour(n), kCellWidth, kCellWidth / 2, true);
}

// A cell highlight drawn 25 pixels above its cell's corner.
Picture raisedMarker(std::uint16_t nColour)
{
    ArtCanvas canvas(kCellWidth, 26);
    canvas.paste(ArtCanvas(artCellMarker(nColour, kCellWidth, kCellWidth / 2, true)), 0, 4);
    return canvas.toPicture();
}

} // namespace

bool buildStoreViewFamily(SampleDataSet& data)
{
    bool bAll = true;
    for (int b = 0; b < 14; ++b) {
        bAll = addArtPicture(data, 1, b + 1, artFloorTile(kFloors[b].nColour, kFloors[b].nPattern)) && bAll;
    }
    for (int i = 0; i < kFixtureCount; ++i) {
        for (int k = 0; k < 12; ++k) {
            bAll = addArtPicture(data, 21, 12 * i + k, fixturePicture(i, k % 3 + 1)) && bAll;
        }
        int ox = 0;
        int oy = 0;
        fixtureOffset(fixtureBlock(i, 1), ox, oy);
        for (int o = 0; o < 4; ++o) {
            bAll = addArtPicture(data, 23, 4 * i + o, offsetPicture(ox, oy)) && bAll;
        }
    }
    for (int t = 0; t < kChainTypes; ++t) {
        bAll = addChainWalls(data, t) && bAll;
    }
    bAll = addWallPieces(data) && bAll;
    for (int n = 0; n < 20; ++n) {
        bAll = addArtPicture(data, 32, n, markerPicture(n)) && bAll;
    }
    bAll = addDolls(data) && bAll;
    for (int k = 0; k < 3; ++k) {
        char szName[64];
        std::snprintf(szName, sizeof szName, "Data\\icon\\dirty_flat%02d.tyf", k + 1);
        bAll = writeArtPictureFile(data, szName, artDirtSpot(k)) && bAll;
    }
    bAll = writeArtPictureFile(data, "Data\\icon\\Frame.tyf", artCellMarker(artRgb(255, 255, 255))) && bAll;
    bAll = writeArtPictureFile(data, "Data\\icon\\Cell_OK.tyf", raisedMarker(artRgb(60, 200, 80))) && bAll;
    bAll = writeArtPictureFile(data, "Data\\icon\\Cell_Error.tyf", raisedMarker(artRgb(230, 60, 50))) && bAll;
    bAll = writeArtPictureFile(data, "Data\\icon\\Cell_Edit.tyf", raisedMarker(artRgb(250, 200, 40))) && bAll;
    return bAll;
}
