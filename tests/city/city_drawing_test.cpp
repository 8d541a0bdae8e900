// Where the city's pictures land: the draws of a frame (cars, building
// slices, their shadows), the placement frames and whole buildings, recorded
// on a canvas that keeps every draw call; and the minimap's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

#include "ICanvas.h"
#include "city_test_support.h"
#include "pictures/screen_pixel_format.h"
#include "views/city/city_minimap.h"
#include "views/city/city_renderer.h"

namespace {

struct DrawCall
{
    std::int32_t x;
    std::int32_t y;
    const PictureBase* pPicture;
    std::uint32_t nMode; // 0 without an effect
    std::uint16_t nAlpha;

    auto key() const { return std::tie(x, y, pPicture, nMode, nAlpha); }
    bool operator<(const DrawCall& other) const { return key() < other.key(); }
    bool operator==(const DrawCall& other) const { return key() == other.key(); }
    friend std::ostream& operator<<(std::ostream& out, const DrawCall& call)
    {
        return out << "(" << call.x << ", " << call.y << ") " << call.pPicture << " mode " << call.nMode << " alpha "
                   << call.nAlpha;
    }
};

class RecordingCanvas : public ICanvas
{
public:
    KSTATUS QueryInterface(std::uint32_t, void** ppOut) override
    {
        *ppOut = nullptr;
        return K_FAIL;
    }
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 1; }
    KSTATUS Create(const CanvasDesc*) override { return K_FAIL; }
    KSTATUS FillRect(const FillRectDesc*) override { return K_OK; }
    KSTATUS SetClipRect(const RECT*) override { return K_OK; }
    KSTATUS Draw(std::int32_t x, std::int32_t y, const PictureBase* pPicture, const DrawEffect* pEffect) override
    {
        m_calls.push_back({x, y, pPicture, pEffect ? pEffect->mode : 0u,
                           static_cast<std::uint16_t>(pEffect ? pEffect->alpha : 0u)});
        return K_OK;
    }
    KSTATUS GetBuffer(std::uint16_t**) override { return K_FAIL; }
    KSTATUS CopyToSurface(IDirectDrawSurface7*) override { return K_FAIL; }
    std::int32_t GetWidth() override { return 800; }
    std::int32_t GetHeight() override { return 600; }

    // The calls sorted, so that a set of draws compares whatever their order.
    std::vector<DrawCall> sorted() const
    {
        std::vector<DrawCall> calls = m_calls;
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    std::vector<DrawCall> m_calls;
};

std::unique_ptr<Picture> solid(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nColour)
{
    auto pPicture = std::make_unique<Picture>();
    pPicture->createSolid(nWidth, nHeight, nColour);
    return pPicture;
}

// The 8 x 8 test city seen from view (0, 0), so that a cell's screen anchor
// is its map anchor: ((x - y) * 32 + 256, (x + y + 2) * 16). Two car kinds,
// two frame types and a building picture for every kind, each entry a
// picture of its own with a hot spot of its own.
struct DrawnCity
{
    TestCity city;
    MemoryCityHost host;
    CityMap map;
    CityPictures pictures{&host};

    DrawnCity()
    {
        EXPECT_TRUE(city.load(host, map));
        map.m_view = CityPoint{0, 0};
        pictures.m_cars.resize(16);
        for (std::size_t i = 0; i < pictures.m_cars.size(); ++i) {
            pictures.m_cars[i].m_pPicture = solid(20, 12, 0x100000u * static_cast<std::uint32_t>(i + 1));
            pictures.m_cars[i].m_nOx = static_cast<std::int32_t>(i);
            pictures.m_cars[i].m_nOy = static_cast<std::int32_t>(2 * i);
        }
        pictures.m_frames.resize(8);
        for (std::size_t i = 0; i < pictures.m_frames.size(); ++i) {
            pictures.m_frames[i].m_pPicture = solid(64, 32, 0x1000u * static_cast<std::uint32_t>(i + 1));
            pictures.m_frames[i].m_nOx = 32;
            pictures.m_frames[i].m_nOy = static_cast<std::int32_t>(32 + i);
        }
        PicturePairArray bank(map.m_footprints.size());
        for (std::size_t k = 0; k < bank.size(); ++k) {
            const std::int32_t w = map.m_footprints[k].m_nWidth;
            const std::int32_t d = map.m_footprints[k].m_nDepth;
            bank[k].m_pPicture = solid(static_cast<std::uint32_t>((w + d) * 32), 90, 0x30 + k);
            bank[k].m_pShadow = solid(static_cast<std::uint32_t>((w + d) * 32), 90, 0x202020);
            bank[k].m_nOx = w * 32 + 3;
            bank[k].m_nOy = 85;
        }
        CityPictures::sliceBuildings(map.m_footprints, bank, pictures.m_slices);
    }

    // The frame's draws, as drawn whole.
    std::vector<DrawCall> frameCalls()
    {
        CityRenderer renderer(map, pictures);
        RecordingCanvas canvas;
        drawCityScene(&canvas, renderer.listFrame());
        std::vector<DrawCall> calls = canvas.sorted();
        std::erase_if(calls, [](const DrawCall& call) { return call.pPicture == nullptr; }); // no ground
        return calls;
    }
    static CityPoint anchor(std::int32_t x, std::int32_t y)
    {
        return CityPoint{static_cast<std::int16_t>((x - y) * 32 + 256), static_cast<std::int16_t>((x + y + 2) * 16)};
    }
};

} // namespace

// A car is drawn at its cell's anchor moved to its quarter, by its drawing
// direction and by its progress along its picture direction.
TEST(CityDrawing, CarsStandWhereTheirQuarterDirectionAndProgressPutThem)
{
    const struct
    {
        std::uint16_t nSx, nSy;
        std::uint8_t nKind, nDrawDirection, nPictureDirection, nProgress;
        std::int32_t nDx, nDy; // from the cell's anchor, before the picture's hot spot
    } cases[] = {
        {0, 0, 0, 1, 1, 0, 8, -20},  {1, 0, 1, 3, 3, 3, 18, -17}, {0, 1, 0, 5, 5, 7, -10, -13},
        {1, 1, 1, 7, 7, 2, -4, -6},  {0, 0, 0, 0, 0, 5, 0, -29},  {1, 0, 1, 1, 2, 4, 16, -12},
        {0, 1, 0, 3, 4, 1, -8, -19}, {1, 1, 1, 5, 6, 6, 4, -12},
    };
    for (const auto& c : cases) {
        DrawnCity drawn;
        const CityCar car{3, 4, c.nSx, c.nSy, c.nKind, 2, c.nDrawDirection, c.nPictureDirection, 0, c.nProgress};
        drawn.map.m_cars.push_back(car);
        drawn.map.m_layers.cars(3, 4).m_pCars[c.nSx * 2 + c.nSy] = &drawn.map.m_cars.back();
        const PicturePair& entry = drawn.pictures.m_cars[c.nKind * 8u + c.nPictureDirection];
        const CityPoint at = DrawnCity::anchor(3, 4);
        const std::vector<DrawCall> expected{
            {at.x + c.nDx - entry.m_nOx, at.y + c.nDy - entry.m_nOy, entry.m_pPicture.get(), 0, 0}};
        EXPECT_EQ(drawn.frameCalls(), expected) << "picture direction " << int{c.nPictureDirection};
    }
}

// Every covered cell draws its slice at its own anchor; the anchor cell also
// blends the shadow (alpha 100) with the uncut picture's hot spot, unless
// shadows are switched off.
TEST(CityDrawing, SlicesStandOnTheirCellsAndTheShadowIsBlended)
{
    for (const std::uint8_t bShadows : {1, 0}) {
        DrawnCity drawn;
        drawn.map.m_bLayer[0] = bShadows;
        ASSERT_TRUE(drawn.map.setBuilding(5, 5, 7)); // 2 x 3: parts 0, 1 along x, 2 and 3 along y
        const BuildingSlices& slices = drawn.pictures.m_slices[7];
        const struct
        {
            std::int32_t x, y, nPart;
        } cells[] = {{4, 5, 0}, {5, 5, 1}, {5, 4, 2}, {5, 3, 3}};
        std::vector<DrawCall> expected;
        for (const auto& cell : cells) {
            const CityPoint at = DrawnCity::anchor(cell.x, cell.y);
            const PicturePair& part = slices.m_parts[static_cast<std::size_t>(cell.nPart)];
            expected.push_back({at.x - part.m_nOx, at.y - part.m_nOy, part.m_pPicture.get(), 0, 0});
        }
        if (bShadows) {
            const CityPoint at = DrawnCity::anchor(5, 5);
            expected.push_back(
                {at.x - slices.m_nOx, at.y - slices.m_nOy, slices.m_parts[1].m_pShadow.get(), DRAWEFFECT_ALPHA, 100});
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drawn.frameCalls(), expected) << "shadows " << int{bShadows};
    }
}

// Frame type t draws entries 4t + 1 along the back row, 4t + 2 along the
// front row, 4t down the left column and 4t + 3 down the right column.
TEST(CityDrawing, FootprintFramesTakeTheirTypesFourEntries)
{
    DrawnCity drawn;
    CityRenderer renderer(drawn.map, drawn.pictures);
    for (const std::int32_t nType : {0, 1}) {
        RecordingCanvas canvas;
        renderer.drawFootprintFrame(&canvas, 5, 6, 2, 3, nType); // cells 4..5 x 4..6
        std::vector<DrawCall> expected;
        auto add = [&](std::int32_t nEntry, std::int32_t x, std::int32_t y) {
            const PicturePair& frame = drawn.pictures.m_frames[static_cast<std::size_t>(nEntry)];
            const CityPoint at = DrawnCity::anchor(x, y);
            expected.push_back({at.x - frame.m_nOx, at.y - frame.m_nOy, frame.m_pPicture.get(), 0, 0});
        };
        for (std::int32_t x = 4; x <= 5; ++x) {
            add(4 * nType + 1, x, 4);
            add(4 * nType + 2, x, 6);
        }
        for (std::int32_t y = 4; y <= 6; ++y) {
            add(4 * nType, 4, y);
            add(4 * nType + 3, 5, y);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(canvas.sorted(), expected) << "type " << nType;
    }
}

// A whole building puts its slices back side by side as they were cut: the
// anchor slice's hot spot on the point, the front slices to its left and the
// side slices to its right, all with the anchor slice's top; a ghost blends
// them with alpha 80.
TEST(CityDrawing, AWholeBuildingPutsItsSlicesSideBySide)
{
    DrawnCity drawn;
    CityRenderer renderer(drawn.map, drawn.pictures);
    const struct
    {
        std::int32_t nKind;
        std::vector<std::int32_t> partLeft; // per part, from the anchor slice's left edge
    } kinds[] = {{7, {-32, 0, 64, 96}}, {8, {-64, -32, 0, 64}}, {9, {-32, 0, 64}}, {3, {0}}};
    for (const auto& kind : kinds) {
        const BuildingSlices& slices = drawn.pictures.m_slices[static_cast<std::size_t>(kind.nKind)];
        const std::size_t nAnchor = drawn.map.m_footprints[static_cast<std::size_t>(kind.nKind)].m_nWidth - 1u;
        const PicturePair& anchor = slices.m_parts[nAnchor];
        for (const bool bGhost : {false, true}) {
            RecordingCanvas canvas;
            if (bGhost) {
                renderer.drawBuildingGhost(&canvas, kind.nKind, 300, 200);
            } else {
                renderer.drawWholeBuilding(&canvas, kind.nKind, 300, 200, 256);
            }
            std::vector<DrawCall> expected;
            for (std::size_t p = 0; p < kind.partLeft.size(); ++p) {
                expected.push_back({300 - anchor.m_nOx + kind.partLeft[p], 200 - anchor.m_nOy,
                                    slices.m_parts[p].m_pPicture.get(), bGhost ? DRAWEFFECT_ALPHA : 0u,
                                    static_cast<std::uint16_t>(bGhost ? 80 : 0)});
            }
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(canvas.sorted(), expected) << "kind " << kind.nKind << (bGhost ? " ghost" : "");
        }
    }
}

// Each cell is a 2 x 2 block in its zone's colour; stores cover it in white
// (the player's chain) or red; a cell of no known zone leaves a hole.
TEST(CityDrawing, TheMinimapPaintsZonesAndStoresInTheirColours)
{
    ASSERT_FALSE(isScreenRGB555());
    DrawnCity drawn;
    CityMap& map = drawn.map;
    map.m_layers.terrain(0, 1).m_nZone = ZONE_ROAD;
    map.m_layers.terrain(1, 1).m_nZone = ZONE_INDUSTRIAL;
    map.m_layers.terrain(2, 2).m_nZone = ZONE_COMMERCIAL;
    map.m_layers.terrain(7, 0).m_nZone = 7;
    map.setBuilding(4, 4, 2); // the player's chain
    map.setBuilding(5, 4, 3); // another chain
    map.setBuilding(6, 6, 6); // no store: its zone shows
    CityMinimap minimap;
    minimap.init(map, 2);
    Picture background;
    background.createSolid(MINIMAP_WIDTH, MINIMAP_HEIGHT, 0x404040);
    minimap.build(&background);
    std::vector<std::uint16_t> pixels(MINIMAP_WIDTH * MINIMAP_HEIGHT);
    constexpr std::uint16_t kHole = 0x1234;
    minimap.m_picture.decodeToPixels(pixels.data(), MINIMAP_WIDTH, MINIMAP_HEIGHT, kHole);
    const struct
    {
        std::int32_t x, y;
        std::uint16_t nColour; // RGB565
    } cells[] = {
        {0, 1, 0xFDA0}, // road (255, 180, 3)
        {1, 1, 0xCE75}, // industrial (203, 206, 171)
        {3, 3, 0x1706}, // residential (23, 225, 53)
        {2, 2, 0x057F}, // commercial (1, 173, 250)
        {4, 4, 0xFFFF}, {5, 4, 0xF800}, {6, 6, 0x1706}, {7, 0, kHole},
    };
    for (const auto& cell : cells) {
        const std::int32_t px = (cell.x - cell.y) * 2 + 120;
        const std::int32_t py = cell.x + cell.y + 10;
        for (const auto& [dx, dy] : {std::pair{0, -1}, {1, -1}, {0, 0}, {1, 0}}) {
            EXPECT_EQ(pixels[static_cast<std::size_t>((py + dy) * MINIMAP_WIDTH + px + dx)], cell.nColour)
                << cell.x << "," << cell.y << " +" << dx << "," << dy;
        }
    }
    // Beyond the blocks the background shows.
    EXPECT_EQ(pixels[5 * MINIMAP_WIDTH + 5], 0x4208);
}
