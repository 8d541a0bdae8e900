// The sample city set as the game finds it: the builder run into a folder of
// this test's own, which is also the working folder for the cache files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "ICanvas.h"
#include "InterfaceIds.h"
#include "component_maker.h"
#include "disk_city_host.h"
#include "display_test_support.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "scratch_folder.h"
#include "simulation/city/site_rules.h"
#include "views/city/city_pictures.h"
#include "views/city/city_renderer.h"
#include "win32/ddraw.h"
#include "win32/types.h"

namespace {

namespace fs = std::filesystem;

class CitySampleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_previous = fs::current_path();
        s_pFolder = std::make_unique<ScratchFolder>("city_samples");
        s_dir = s_pFolder->path();
        const std::string sCommand =
            "'" + platformProgramDirectory() + "/rq5-sampledata' '" + s_dir.string() + "' >/dev/null 2>&1";
        const int nStatus = std::system(sCommand.c_str());
        s_bBuilt = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
        fs::current_path(s_dir);
    }
    static void TearDownTestSuite()
    {
        fs::current_path(s_previous);
        s_pFolder.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_bBuilt); }

    bool loadCity(DiskCityHost& host, ICityPictures* pPictures, CityMap& map, std::int32_t nCity)
    {
        const std::uint8_t layers[3] = {1, 1, 1};
        return map.load(&host, pPictures, 50, 50, static_cast<std::uint8_t>(nCity), layers, 550, 100, nullptr);
    }

    static fs::path s_previous;
    static inline std::unique_ptr<ScratchFolder> s_pFolder;
    static fs::path s_dir;
    static bool s_bBuilt;
};

fs::path CitySampleTest::s_previous;
fs::path CitySampleTest::s_dir;
bool CitySampleTest::s_bBuilt = false;

} // namespace

TEST_F(CitySampleTest, EverySampleCityLoadsWithItsTables)
{
    DiskCityHost host;
    ASSERT_GE(CityMap::getMapBankCount(&host), 16);
    for (std::int32_t nCity = 0; nCity < CityMap::getMapBankCount(&host); ++nCity) {
        CityMap map;
        map.m_nFixedCarKinds = 6;
        ASSERT_TRUE(loadCity(host, nullptr, map, nCity)) << nCity;
        EXPECT_TRUE(host.m_messages.empty()) << host.m_messages.front();
        ASSERT_EQ(map.m_buildInfo.size(), map.m_footprints.size());
        std::int32_t nRoads = 0;
        std::int32_t nBuildings = 0;
        std::int32_t nEmptyPlots = 0;
        for (std::int32_t x = 0; x < 50; ++x) {
            for (std::int32_t y = 0; y < 50; ++y) {
                nRoads += map.getZoneType(x, y) == ZONE_ROAD;
                const CityBuildingCell& cell = map.m_layers.building(x, y);
                nBuildings += cell.m_nKind >= 0;
                // Every building read from the file found its anchor.
                EXPECT_TRUE(cell.m_nKind < 0 || cell.m_nAnchorX >= 0) << x << "," << y;
                nEmptyPlots += cell.m_nKind < 0 && map.getZoneType(x, y) != ZONE_ROAD;
            }
        }
        EXPECT_GT(nRoads, 300);
        EXPECT_GT(nBuildings, 800);
        EXPECT_GT(nEmptyPlots, 50);
        EXPECT_GT(map.m_carSources.size(), 50u);

        // Traffic flows: cars keep coming and going over a minute of play.
        std::uint32_t nMaxCars = 0;
        for (std::uint32_t nNow = 50; nNow <= 60000; nNow += 50) {
            map.spawnCars(200);
            map.moveCars(nNow);
            nMaxCars = std::max<std::uint32_t>(nMaxCars, static_cast<std::uint32_t>(map.getCarCount()));
        }
        EXPECT_GT(nMaxCars, 100u) << nCity;

        // An empty plot costs what a new chain can pay (the new game's cash is 1,000,000).
        for (std::int32_t x = 0; x < 50; ++x) {
            for (std::int32_t y = 0; y < 50; ++y) {
                if (map.getBuildingKind(x, y) < 0 && map.getZoneType(x, y) != ZONE_ROAD) {
                    ASSERT_TRUE(isSiteBuildable(map, x, y));
                    EXPECT_LT(getSitePrice(map, x, y, 1.0f, 0), 1000000);
                }
            }
        }
    }
}

TEST_F(CitySampleTest, BuildingTablesHoldTheKindsTheGameAsksFor)
{
    DiskCityHost host;
    CityMap map;
    ASSERT_TRUE(loadCity(host, nullptr, map, 0));
    for (std::size_t i = 0; i < map.m_buildInfo.size(); ++i) {
        EXPECT_EQ(map.m_buildInfo[i].m_nId, static_cast<std::int32_t>(i));
    }
    for (std::int32_t nStore = 0; nStore < 6; ++nStore) {
        const BuildInfo* pInfo = map.findBuildInfo(nStore);
        ASSERT_NE(pInfo, nullptr);
        EXPECT_EQ(pInfo->m_nWidth * pInfo->m_nDepth, 1);
        EXPECT_NE(pInfo->m_nBuildable, 255);
        EXPECT_TRUE(pInfo->m_growth[0].empty() && pInfo->m_growth[1].empty() && pInfo->m_growth[2].empty());
    }
    for (std::int32_t nKind : {6, 23, 37, 38, 39}) {
        EXPECT_NE(map.findBuildInfo(nKind), nullptr) << nKind;
    }
    std::int32_t nNuisances = 0;
    for (const BuildInfo& info : map.m_buildInfo) {
        nNuisances += info.m_nId >= 6 && info.m_nScore < 0;
        for (const auto& list : info.m_growth) {
            for (std::int32_t nTarget : list) {
                EXPECT_EQ(map.findBuildInfo(nTarget)->m_nBuildable, 255) << nTarget;
            }
        }
    }
    EXPECT_GE(nNuisances, 3);
    EXPECT_GE(map.m_effects.size(), 6u);
}

namespace {

std::vector<std::uint8_t> fileBytes(const char* pszName)
{
    std::ifstream in(DiskCityHost::resolve(pszName), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when the pictures shown are exactly those the set's cache files hold.
bool showsTheCachedSet(const CityPictures& pictures, std::int32_t nSet)
{
    const std::vector<std::uint8_t> ground = fileBytes(GROUND_CACHE_NAMES[nSet]);
    return !ground.empty() && CityPictures::writeGroundCache(pictures.m_ground) == ground &&
           CityPictures::writeBuildingCache(pictures.m_slices) == fileBytes(BUILDING_CACHE_NAMES[nSet]);
}

} // namespace

TEST_F(CitySampleTest, TimeOfDaySwitchesThroughTheCacheFiles)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    ASSERT_TRUE(loadCity(host, &pictures, map, 3));
    EXPECT_TRUE(host.m_messages.empty()) << host.m_messages.front();
    EXPECT_EQ(host.m_nLoading, 50);
    for (std::int32_t nSet = 0; nSet < 3; ++nSet) {
        EXPECT_TRUE(fs::exists(GROUND_CACHE_NAMES[nSet])) << nSet;
        EXPECT_TRUE(fs::exists(BUILDING_CACHE_NAMES[nSet])) << nSet;
    }
    ASSERT_NE(pictures.m_ground.m_pPicture, nullptr);
    EXPECT_EQ(pictures.m_ground.m_pPicture->m_nWidth, 3200);
    EXPECT_EQ(pictures.m_ground.m_pPicture->m_nHeight, 1600);
    EXPECT_EQ(pictures.getCarBankSize(), 48);
    EXPECT_EQ(pictures.m_buildingFrames.size(), map.m_footprints.size());
    EXPECT_TRUE(showsTheCachedSet(pictures, TIMEOFDAY_MORNING));

    // Only the set shown is held: each change reads that set's two caches
    // and shows what they hold; the set already shown reads nothing.
    host.m_nReads = 0;
    EXPECT_TRUE(map.applyTimeOfDay(TIMEOFDAY_MORNING));
    EXPECT_EQ(host.m_nReads, 0);
    for (const std::int32_t nSet : {TIMEOFDAY_EVENING, TIMEOFDAY_NIGHT, TIMEOFDAY_MORNING}) {
        const std::uint32_t nGeneration = pictures.m_nSetGeneration;
        host.m_nReads = 0;
        ASSERT_TRUE(map.applyTimeOfDay(nSet));
        EXPECT_EQ(host.m_nReads, 2) << nSet;
        EXPECT_EQ(map.m_bLayer[2], nSet);
        EXPECT_NE(pictures.m_nSetGeneration, nGeneration) << nSet;
        EXPECT_TRUE(showsTheCachedSet(pictures, nSet)) << nSet;
    }

    // A cache deleted during the game is rebuilt from the data and written again.
    const std::vector<std::uint8_t> evening = fileBytes(GROUND_CACHE_NAMES[TIMEOFDAY_EVENING]);
    fs::remove(GROUND_CACHE_NAMES[TIMEOFDAY_EVENING]);
    ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_EVENING));
    EXPECT_EQ(fileBytes(GROUND_CACHE_NAMES[TIMEOFDAY_EVENING]), evening);
    EXPECT_TRUE(showsTheCachedSet(pictures, TIMEOFDAY_EVENING));
    EXPECT_TRUE(host.m_messages.empty()) << host.m_messages.front();
    ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_MORNING));

    // Another city loaded into the same pictures rewrites the caches: no set
    // of the first city is shown again.
    const std::vector<std::uint8_t> firstNight = fileBytes(GROUND_CACHE_NAMES[TIMEOFDAY_NIGHT]);
    CityMap other;
    ASSERT_TRUE(loadCity(host, &pictures, other, 4));
    EXPECT_NE(fileBytes(GROUND_CACHE_NAMES[TIMEOFDAY_NIGHT]), firstNight);
    for (const std::int32_t nSet : {TIMEOFDAY_NIGHT, TIMEOFDAY_EVENING, TIMEOFDAY_MORNING}) {
        ASSERT_TRUE(other.applyTimeOfDay(nSet));
        EXPECT_TRUE(showsTheCachedSet(pictures, nSet)) << nSet;
    }

    deleteCityTempFiles(host);
    for (std::int32_t nSet = 0; nSet < 3; ++nSet) {
        EXPECT_FALSE(fs::exists(GROUND_CACHE_NAMES[nSet]));
        EXPECT_FALSE(fs::exists(BUILDING_CACHE_NAMES[nSet]));
    }
}

namespace {

// An 800x600 canvas of the interface nId.
ICanvas* makeFrameCanvas(std::uint32_t nId)
{
    ICanvas* pCanvas = makeComponent<ICanvas>(nId);
    const CanvasDesc desc{0, 800, 600};
    if (pCanvas && KFailed(pCanvas->Create(&desc))) {
        pCanvas->Release();
        return nullptr;
    }
    return pCanvas;
}

// The canvas's pixels, read through a copy into a surface: unlike GetBuffer
// this leaves what the canvas records as drawn on since untouched.
std::vector<std::uint16_t> pixelsOf(ICanvas* pCanvas, IDirectDrawSurface7* pSurface)
{
    std::vector<std::uint16_t> pixels;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (KFailed(pCanvas->CopyToSurface(pSurface)) ||
        FAILED(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) {
        return pixels;
    }
    for (std::size_t y = 0; y < 600; ++y) {
        const auto* pRow = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(desc.lpSurface) +
                                                                   y * static_cast<std::size_t>(desc.lPitch));
        pixels.insert(pixels.end(), pRow, pRow + 800);
    }
    pSurface->Unlock(nullptr);
    return pixels;
}

// Two canvases compared through surface copies of their pixels.
class FrameComparer
{
public:
    FrameComparer()
    {
        void* pDirectDraw = nullptr;
        if (DirectDrawCreateEx(nullptr, &pDirectDraw, IID_IDirectDraw7, nullptr) == DD_OK) {
            m_pDraw = static_cast<IDirectDraw7*>(pDirectDraw);
            m_pKeptCopy = createSystemSurface(m_pDraw, 800, 600);
            m_pWholeCopy = createSystemSurface(m_pDraw, 800, 600);
        }
    }
    ~FrameComparer()
    {
        for (IUnknown* p : {static_cast<IUnknown*>(m_pKeptCopy), static_cast<IUnknown*>(m_pWholeCopy),
                            static_cast<IUnknown*>(m_pDraw)}) {
            if (p) {
                p->Release();
            }
        }
    }
    bool isReady() const { return m_pKeptCopy && m_pWholeCopy; }
    // True when both hold the same 800 x 600 pixels.
    bool holdSamePixels(ICanvas* pKept, ICanvas* pWhole)
    {
        const std::vector<std::uint16_t> pixels = pixelsOf(pKept, m_pKeptCopy);
        return pixels.size() == 800u * 600u && pixels == pixelsOf(pWhole, m_pWholeCopy);
    }

    // The scene drawn on pKept through the cache (whole where it declines),
    // bKept set when the cache drew it; true when that gives the pixels of
    // the whole draw on a fresh canvas of the interface nId.
    bool drawsAsWhole(CityFrameCache& cache, ICanvas* pKept, const CityFrameScene& scene, std::uint32_t nId,
                      bool& bKept)
    {
        bKept = cache.drawFromCache(pKept, scene);
        if (!bKept) {
            drawCityScene(pKept, scene);
        }
        ICanvas* pWhole = makeFrameCanvas(nId);
        if (pWhole == nullptr) {
            return false;
        }
        drawCityScene(pWhole, scene);
        const bool bSame = holdSamePixels(pKept, pWhole);
        pWhole->Release();
        return bSame;
    }

private:
    IDirectDraw7* m_pDraw = nullptr;
    IDirectDrawSurface7* m_pKeptCopy = nullptr;
    IDirectDrawSurface7* m_pWholeCopy = nullptr;
};

// The first sample city at a time of day, with cars spawned and moved until
// about 150 are on its roads; nNow ends at the last move.
bool loadCityWithCars(DiskCityHost& host, CityPictures& pictures, CityMap& map, std::uint8_t nTimeOfDay,
                      std::uint32_t& nNow)
{
    const std::uint8_t layers[3] = {1, 1, nTimeOfDay};
    if (!map.load(&host, &pictures, 50, 50, 0, layers, 550, 100, nullptr)) {
        return false;
    }
    for (nNow = 50; map.getCarCount() < 150 && nNow < 60000; nNow += 50) {
        map.spawnCars(150);
        map.moveCars(nNow);
    }
    return true;
}

} // namespace

// Wherever the view stands against the cells, every still draw that reaches
// the screen is listed: two views a few pixels apart list the same draws
// over the part of the map they share, so no building is cut off at an edge.
TEST_F(CitySampleTest, ViewsApartListTheSameDrawsWhereTheyMeet)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    std::uint32_t nNow = 0;
    ASSERT_TRUE(loadCityWithCars(host, pictures, map, TIMEOFDAY_MORNING, nNow));
    CityRenderer renderer(map, pictures);
    // The still draws, in the ground's coordinates, that reach the part of
    // the ground from (nLeft, nTop) to (nRight, nBottom).
    auto drawsMeeting = [&](std::int32_t nLeft, std::int32_t nTop, std::int32_t nRight, std::int32_t nBottom) {
        const CityFrameScene scene = renderer.listFrame();
        std::vector<CityDrawItem> draws;
        for (CityDrawItem item : *scene.m_pItems) {
            item.m_nX -= scene.m_nGroundX;
            item.m_nY -= scene.m_nGroundY;
            if (item.m_nLayer != CITYDRAW_CAR && item.m_nX < nRight && item.m_nX + item.m_nWidth > nLeft &&
                item.m_nY < nBottom && item.m_nY + item.m_nHeight > nTop) {
                draws.push_back(item);
            }
        }
        return draws;
    };
    std::size_t nCompared = 0;
    for (const CityPoint step : {CityPoint{8, 0}, CityPoint{0, 8}, CityPoint{24, 16}}) {
        map.m_view = CityPoint{1000, 400};
        for (int i = 0; i < 16; ++i) {
            const CityPoint first = map.m_view;
            const CityPoint second{static_cast<std::int16_t>(first.x + step.x),
                                   static_cast<std::int16_t>(first.y + step.y)};
            // Both screens on the ground: the view's corner and 800 x 600 pixels.
            const std::int32_t nLeft = second.x;
            const std::int32_t nTop = second.y;
            const std::int32_t nRight = first.x + 800;
            const std::int32_t nBottom = first.y + 600;
            const std::vector<CityDrawItem> seenFirst = drawsMeeting(nLeft, nTop, nRight, nBottom);
            map.m_view = second;
            EXPECT_TRUE(seenFirst == drawsMeeting(nLeft, nTop, nRight, nBottom)) << first.x << "," << first.y;
            nCompared += seenFirst.size();
        }
    }
    EXPECT_GT(nCompared, 1000u);
    deleteCityTempFiles(host);
}

// A renderer kept from frame to frame draws each frame as a new renderer
// draws it whole: through cars moving, scrolling, a clip, a building placed,
// shadows switched off, the time of day and a view past the ground's edge.
TEST_F(CitySampleTest, KeptFramesMatchWholeFrames)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    std::uint32_t nNow = 0;
    ASSERT_TRUE(loadCityWithCars(host, pictures, map, TIMEOFDAY_MORNING, nNow));
    const CityPoint middle = map.screenToCell(400, 300);
    CityPoint plot{-1, -1};
    for (std::int32_t d = 0; d < 25 && plot.x < 0; ++d) {
        const std::int32_t x = middle.x + d % 5;
        const std::int32_t y = middle.y + d / 5;
        if (map.isInMap(x, y) && map.getBuildingKind(x, y) < 0 && map.getZoneType(x, y) != ZONE_ROAD) {
            plot = CityPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        }
    }
    ASSERT_GE(plot.x, 0);

    const RECT whole{0, 0, 800, 600};
    const RECT part{100, 50, 700, 420};
    struct Step
    {
        const char* pszName;
        std::function<void()> change;
        const RECT* pClip;
    };
    const Step steps[] = {
        {"first", [] {}, &whole},
        {"still", [] {}, &whole},
        {"cars moved", [&] { map.moveCars(nNow += 50); }, &whole},
        {"cars moved again", [&] { map.moveCars(nNow += 50); }, &whole},
        {"clipped", [] {}, &part},
        {"scrolled", [&] { map.m_view.x += 32; }, &whole},
        {"still after scrolling", [] {}, &whole},
        {"scrolled back in a clip", [&] { map.m_view.x -= 32; }, &part},
        {"still after scrolling back", [] {}, &whole},
        {"building placed", [&] { map.setBuilding(plot.x, plot.y, 0); }, &whole},
        {"still with the building", [&] { map.moveCars(nNow += 50); }, &whole},
        {"shadows off", [&] { map.m_bLayer[0] = 0; }, &whole},
        {"still without shadows", [] {}, &whole},
        {"night", [&] { ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_NIGHT)); }, &whole},
        {"still at night", [&] { map.moveCars(nNow += 50); }, &whole},
        {"scrolled at night", [&] { map.m_view.x -= 32; }, &whole},
        {"past the ground's edge", [&] { map.m_view = CityPoint{0, 0}; }, &whole},
        {"still past the edge", [] {}, &whole},
    };
    // The canvas painted over whole before each frame, or kept from the frame
    // before with only a strip drawn over it (as a toolbar would be).
    struct Mode
    {
        std::uint32_t nId;
        FillRectDesc paint;
        bool bKept;
    };
    const FillRectDesc wholePaint{200, 0, 200, 0, 0, 0, 800, 600};
    const FillRectDesc strip{0, 90, 200, 0, 130, 270, 300, 20};
    const Mode modes[] = {{IID_ICanvas, wholePaint, false},
                          {IID_ICanvas15, wholePaint, false},
                          {IID_ICanvas, strip, true},
                          {IID_ICanvas15, strip, true}};
    FrameComparer frames;
    ASSERT_TRUE(frames.isReady());
    for (const Mode& mode : modes) {
        map.m_view = CityPoint{1200, 500};
        map.m_bLayer[0] = 1;
        ASSERT_TRUE(map.applyTimeOfDay(TIMEOFDAY_MORNING));
        CityRenderer kept(map, pictures);
        ICanvas* pKept = makeFrameCanvas(mode.nId);
        ICanvas* pWhole = makeFrameCanvas(mode.nId);
        ASSERT_TRUE(pKept && pWhole);
        for (const Step& step : steps) {
            step.change();
            for (ICanvas* pCanvas : {pKept, pWhole}) {
                pCanvas->FillRect(&mode.paint);
                pCanvas->SetClipRect(step.pClip);
            }
            kept.drawCity(pKept, true);
            CityRenderer(map, pictures).drawCity(pWhole, true);
            EXPECT_TRUE(frames.holdSamePixels(pKept, pWhole))
                << step.pszName << " in " << std::hex << mode.nId << (mode.bKept ? " kept" : " painted");
        }
        pKept->Release();
        pWhole->Release();
        map.setBuilding(plot.x, plot.y, -1);
    }
    deleteCityTempFiles(host);
}

// A view scrolled with its frames kept: each frame the kept layer gives is
// the whole draw of the same scene on a fresh canvas, for steps along both
// axes in both directions, odd ones, long ones, diagonal ones and ones that
// place or remove a building in view; a jump farther than the canvas draws
// whole, and the next step keeps a layer again. The layer covers the whole
// ground, or the view with a margin, whose pixels move now and then.
TEST_F(CitySampleTest, ScrolledFramesMatchWholeFrames)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    std::uint32_t nNow = 0;
    ASSERT_TRUE(loadCityWithCars(host, pictures, map, TIMEOFDAY_EVENING, nNow));
    struct Step
    {
        std::int16_t nDx;
        std::int16_t nDy;
        bool bKept; // drawn from the kept layer
        std::int32_t nBuilding = -2; // placed in the middle of the view with the move
    };
    const Step steps[] = {
        {0, 0, false},   {0, 0, true},     {32, 0, true},    {-32, 0, true}, {0, 16, true},
        {0, -16, true},  {5, -3, true},    {-7, 11, true},   {200, 0, true}, {0, -150, true},
        {-223, 150, true}, {16, 8, true, 0}, {-16, -8, true, -1}, {850, 0, false}, {-8, 8, true},
        {0, 0, true},    {-300, 0, true},
        // Far enough one way that the kept layer's pixels must move, along each axis.
        {260, 0, true},  {-190, 0, true},  {-190, 0, true},  {0, -130, true}, {0, -130, true},
        {0, 130, true},  {0, 130, true},   {0, 130, true},
    };
    FrameComparer frames;
    ASSERT_TRUE(frames.isReady());
    struct Layer
    {
        std::uint32_t nId;
        std::int64_t nGroundLayerPixels;
    };
    for (const Layer& layer : {Layer{IID_ICanvas, CityFrameCache::kGroundLayerPixels},
                               Layer{IID_ICanvas15, CityFrameCache::kGroundLayerPixels}, Layer{IID_ICanvas, 0}}) {
        const std::uint32_t nId = layer.nId;
        map.m_view = CityPoint{800, 500};
        CityRenderer renderer(map, pictures);
        CityFrameCache cache(layer.nGroundLayerPixels);
        ICanvas* pKept = makeFrameCanvas(nId);
        ASSERT_TRUE(pKept);
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            map.m_view.x = static_cast<std::int16_t>(map.m_view.x + steps[i].nDx);
            map.m_view.y = static_cast<std::int16_t>(map.m_view.y + steps[i].nDy);
            map.moveCars(nNow += 50);
            if (steps[i].nBuilding > -2) {
                const CityPoint middle = map.screenToCell(400, 300);
                map.setBuilding(middle.x, middle.y, steps[i].nBuilding);
            }
            bool bKept = false;
            EXPECT_TRUE(frames.drawsAsWhole(cache, pKept, renderer.listFrame(), nId, bKept))
                << "step " << i << " in " << std::hex << nId << " " << layer.nGroundLayerPixels;
            EXPECT_EQ(bKept, steps[i].bKept) << "step " << i << " in " << std::hex << nId << " " << layer.nGroundLayerPixels;
        }
        pKept->Release();
    }
    deleteCityTempFiles(host);
}

// A kept renderer's canvases follow the target's size: drawn into targets of
// other sizes in turn, each frame, the first whole and the others from the
// kept layer, is the whole draw of the same scene, for a layer of the whole
// ground and one of the view with a margin.
TEST_F(CitySampleTest, KeptFramesFollowTheCanvasSize)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    std::uint32_t nNow = 0;
    ASSERT_TRUE(loadCityWithCars(host, pictures, map, TIMEOFDAY_MORNING, nNow));
    map.m_view = CityPoint{1200, 500};
    auto makeCanvas = [](std::int32_t nWidth, std::int32_t nHeight) {
        ICanvas* pCanvas = makeComponent<ICanvas>(IID_ICanvas);
        const CanvasDesc desc{0, nWidth, nHeight};
        EXPECT_TRUE(pCanvas && KSucceeded(pCanvas->Create(&desc)));
        return pCanvas;
    };
    auto pixelsOf = [](ICanvas* pCanvas) {
        std::uint16_t* pPixels = nullptr;
        pCanvas->GetBuffer(&pPixels);
        const std::size_t nCount = static_cast<std::size_t>(pCanvas->GetWidth()) * pCanvas->GetHeight();
        return pPixels ? std::vector<std::uint16_t>(pPixels, pPixels + nCount) : std::vector<std::uint16_t>{};
    };
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{640, 480}, {800, 600}, {960, 560}, {640, 480}};
    for (const std::int64_t nLayerPixels : {CityFrameCache::kGroundLayerPixels, std::int64_t{0}}) {
        CityRenderer renderer(map, pictures);
        CityFrameCache cache(nLayerPixels);
        for (const auto& [nWidth, nHeight] : sizes) {
            ICanvas* pKept = makeCanvas(nWidth, nHeight);
            ASSERT_TRUE(pKept);
            for (std::int32_t nFrame = 0; nFrame < 3; ++nFrame) {
                map.moveCars(nNow += 50);
                const CityFrameScene scene = renderer.listFrame();
                const bool bKept = cache.drawFromCache(pKept, scene);
                if (!bKept) {
                    drawCityScene(pKept, scene);
                }
                ICanvas* pWhole = makeCanvas(nWidth, nHeight);
                ASSERT_TRUE(pWhole);
                drawCityScene(pWhole, scene);
                EXPECT_EQ(bKept, nFrame > 0) << nWidth << "x" << nHeight << " frame " << nFrame;
                EXPECT_TRUE(pixelsOf(pKept) == pixelsOf(pWhole))
                    << nWidth << "x" << nHeight << " frame " << nFrame << " layer " << nLayerPixels;
                pWhole->Release();
            }
            pKept->Release();
        }
    }
    deleteCityTempFiles(host);
}

// Ground the view has shown stays in the layer, so scrolling back over it
// draws nothing again; a building placed or removed there since, in view at
// an edge or out of view, is drawn as the whole draw has it when the view
// comes back over it, along a row of views and along a column; one changed
// and changed back in view is drawn each time.
TEST_F(CitySampleTest, ScrollsBackOverChangedGroundMatchWholeFrames)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    std::uint32_t nNow = 0;
    ASSERT_TRUE(loadCityWithCars(host, pictures, map, TIMEOFDAY_MORNING, nNow));
    struct Step
    {
        std::int16_t nDx;
        std::int16_t nDy;
        std::int16_t nPlotX = -1; // a building placed or removed at this screen point with the move
        std::int16_t nPlotY = -1;
        std::int32_t nBuilding = -2;
    };
    const Step steps[] = {
        // Along a row: out and back, then changes at the right edge and beyond it.
        {0, 0}, {64, 0}, {64, 0}, {-64, 0}, {-64, 0}, {0, 0, 790, 300, 0}, {32, 0}, {32, 0}, {32, 0},
        {-96, 0, 760, 200, -1}, {0, 0, 900, 400, 0}, {40, 0}, {40, 0}, {40, 0}, {-120, 0, 10, 300, 0}, {-32, 0},
        {-32, 0}, {64, 0, 900, 400, -1}, {96, 0}, {-160, 0},
        // A building placed, removed and placed again where the view stands.
        {0, 0, 300, 300, 0}, {0, 0, 300, 300, -1}, {0, 0, 300, 300, 0}, {0, 0, 300, 300, -1},
        // Along a column, the same at the bottom edge and below it.
        {0, 48}, {0, 48}, {0, -96}, {0, 0, 400, 590, 0}, {0, 32}, {0, 32}, {0, -64, 400, 700, 0}, {0, 40}, {0, 40},
        {0, -80}, {0, 0, 400, 590, -1},
    };
    FrameComparer frames;
    ASSERT_TRUE(frames.isReady());
    map.m_view = CityPoint{1200, 500};
    CityRenderer renderer(map, pictures);
    CityFrameCache cache;
    ICanvas* pKept = makeFrameCanvas(IID_ICanvas);
    ASSERT_TRUE(pKept);
    std::vector<CityPoint> placed;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        map.m_view.x = static_cast<std::int16_t>(map.m_view.x + step.nDx);
        map.m_view.y = static_cast<std::int16_t>(map.m_view.y + step.nDy);
        map.moveCars(nNow += 50);
        if (step.nBuilding > -2) {
            const CityPoint cell = map.screenToCell(step.nPlotX, step.nPlotY);
            ASSERT_TRUE(map.isInMap(cell.x, cell.y)) << "step " << i;
            map.setBuilding(cell.x, cell.y, step.nBuilding);
            placed.push_back(cell);
        }
        bool bKept = false;
        EXPECT_TRUE(frames.drawsAsWhole(cache, pKept, renderer.listFrame(), IID_ICanvas, bKept)) << "step " << i;
        EXPECT_EQ(bKept, i > 0) << "step " << i;
    }
    for (const CityPoint& cell : placed) {
        map.setBuilding(cell.x, cell.y, -1);
    }
    pKept->Release();
    deleteCityTempFiles(host);
}

// Strips a scroll uncovers are drawn from a flat copy of the ground; when no
// canvas can be made for that copy they come from the ground picture itself,
// with the same pixels.
TEST_F(CitySampleTest, ScrollsWithoutAFlatGroundMatchWholeFrames)
{
    DiskCityHost host;
    CityPictures pictures(&host);
    CityMap map;
    std::uint32_t nNow = 0;
    ASSERT_TRUE(loadCityWithCars(host, pictures, map, TIMEOFDAY_MORNING, nNow));
    map.m_view = CityPoint{800, 500};
    CityRenderer renderer(map, pictures);
    CityFrameCache cache;
    ICanvas* pKept = makeFrameCanvas(IID_ICanvas);
    ICanvas* pWhole = makeFrameCanvas(IID_ICanvas);
    FrameComparer frames;
    ASSERT_TRUE(pKept && pWhole && frames.isReady());
    // The second frame makes the kept layer's canvases.
    for (int i = 0; i < 2; ++i) {
        const CityFrameScene scene = renderer.listFrame();
        if (!cache.drawFromCache(pKept, scene)) {
            drawCityScene(pKept, scene);
        }
    }
    platformSetFailures("CanvasAlloc");
    const CityPoint moves[] = {{32, 0}, {-64, 0}, {0, 16}, {0, -48}};
    for (const CityPoint& move : moves) {
        map.m_view.x = static_cast<std::int16_t>(map.m_view.x + move.x);
        map.m_view.y = static_cast<std::int16_t>(map.m_view.y + move.y);
        const CityFrameScene scene = renderer.listFrame();
        EXPECT_TRUE(cache.drawFromCache(pKept, scene)) << move.x << "," << move.y;
        drawCityScene(pWhole, scene);
        EXPECT_TRUE(frames.holdSamePixels(pKept, pWhole)) << move.x << "," << move.y;
    }
    platformSetFailures("");
    pKept->Release();
    pWhole->Release();
    deleteCityTempFiles(host);
}
