// Slices, caches and the ground picture, on pictures made here.
#include <gtest/gtest.h>

#include <cstring>

#include "city_test_support.h"
#include "views/city/city_pictures.h"

namespace {

// A picture of w x h whose pixel values say where they are, with a ragged
// transparent outline like a building's.
std::unique_ptr<Picture> patternPicture(std::int32_t w, std::int32_t h)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w * h));
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const bool bOutside = y < (x * 7) % 11 || x == 0;
            auto nValue = static_cast<std::uint16_t>(1 + (x * 131 + y * 17) % 60000);
            nValue = nValue == cityTransparentKey() ? static_cast<std::uint16_t>(nValue + 1) : nValue;
            pixels[static_cast<std::size_t>(y * w + x)] = bOutside ? 0 : nValue;
        }
    }
    auto pPicture = std::make_unique<Picture>();
    pPicture->createFromPixels(pixels.data(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 0);
    return pPicture;
}

// Puts a picture's hot spot on (x, y) of a buffer.
void put(std::vector<std::uint16_t>& buffer, std::int32_t nWidth, const PicturePair& pair, std::int32_t x,
         std::int32_t y)
{
    pair.m_pPicture->forEachSpan([&](std::uint16_t sx, std::uint16_t sy, std::uint32_t n, const std::uint8_t* p) {
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::int32_t px = x - pair.m_nOx + sx + static_cast<std::int32_t>(i);
            const std::int32_t py = y - pair.m_nOy + sy;
            ASSERT_TRUE(px >= 0 && px < nWidth && py >= 0 && py * nWidth < static_cast<std::int32_t>(buffer.size()));
            std::memcpy(&buffer[static_cast<std::size_t>(py * nWidth + px)], p + 2 * i, 2);
        }
    });
}

PicturePairArray bankOf(const std::vector<BuildingFootprint>& footprints)
{
    PicturePairArray bank(footprints.size());
    for (std::size_t k = 0; k < footprints.size(); ++k) {
        const std::int32_t w = footprints[k].m_nWidth;
        const std::int32_t d = footprints[k].m_nDepth;
        bank[k].m_pPicture = patternPicture((w + d) * 32, (w + d) * 16 + 40);
        bank[k].m_pShadow = patternPicture((w + d) * 32, (w + d) * 16 + 40);
        bank[k].m_nOx = 32 * w;
        bank[k].m_nOy = (w + d) * 16 + 40;
    }
    return bank;
}

CityFileBuffer bufferOf(const std::vector<std::uint8_t>& bytes)
{
    CityFileBuffer file;
    EXPECT_TRUE(file.assign(bytes.data(), bytes.size()));
    return file;
}

void addToU32(std::vector<std::uint8_t>& bytes, std::size_t nAt, std::int32_t nAdd)
{
    std::uint32_t n = 0;
    std::memcpy(&n, &bytes[nAt], 4);
    n += static_cast<std::uint32_t>(nAdd);
    std::memcpy(&bytes[nAt], &n, 4);
}

const std::vector<BuildingFootprint> kFootprints = {{1, 1}, {2, 3}, {3, 2}, {3, 3}, {1, 4}, {4, 1}};

} // namespace

TEST(CityPictures, SlicesDrawnAtTheirCellsRebuildThePicture)
{
    const PicturePairArray bank = bankOf(kFootprints);
    std::vector<BuildingSlices> slices;
    CityPictures::sliceBuildings(kFootprints, bank, slices);
    ASSERT_EQ(slices.size(), kFootprints.size());
    for (std::size_t k = 0; k < kFootprints.size(); ++k) {
        const std::int32_t w = kFootprints[k].m_nWidth;
        const std::int32_t d = kFootprints[k].m_nDepth;
        ASSERT_EQ(slices[k].m_parts.size(), static_cast<std::size_t>(w + d - 1));
        // Only the anchor slice carries the shadow.
        for (std::int32_t p = 0; p < w + d - 1; ++p) {
            EXPECT_EQ(slices[k].m_parts[static_cast<std::size_t>(p)].m_pShadow != nullptr, p == w - 1);
        }
        // The anchor of cell (ax, ay) on a buffer large enough for both.
        const std::int32_t nWidth = 400;
        const std::int32_t ax = 200;
        const std::int32_t ay = 300;
        std::vector<std::uint16_t> whole(static_cast<std::size_t>(nWidth * 320), 0);
        std::vector<std::uint16_t> rebuilt(whole.size(), 0);
        put(whole, nWidth, bank[k], ax, ay);
        for (std::int32_t i = 0; i < w; ++i) { // front row: cells (ax - w + 1 + i, ay)
            put(rebuilt, nWidth, slices[k].m_parts[static_cast<std::size_t>(i)], ax + (i - w + 1) * 32,
                ay + (i - w + 1) * 16);
        }
        for (std::int32_t j = 1; j < d; ++j) { // side column: cells (ax, ay - j)
            put(rebuilt, nWidth, slices[k].m_parts[static_cast<std::size_t>(w - 1 + j)], ax + j * 32, ay - j * 16);
        }
        EXPECT_TRUE(whole == rebuilt) << "kind " << k;
    }
    // The 2x3 kind: four parts with the hot spots of the cut.
    const std::int32_t h = bank[1].m_pPicture->m_nHeight;
    const PicturePairArray& parts = slices[1].m_parts;
    EXPECT_EQ(parts[0].m_nOx, 32);
    EXPECT_EQ(parts[0].m_nOy, h - 16);
    EXPECT_EQ(parts[1].m_nOy, h);
    EXPECT_EQ(parts[1].m_pPicture->m_nWidth, 64);
    EXPECT_EQ(parts[2].m_nOx, 0);
    EXPECT_EQ(parts[2].m_nOy, h - 16);
    EXPECT_EQ(parts[3].m_nOy, h - 32);
    // A 1x1 kind keeps the bank entry itself.
    EXPECT_EQ(slices[0].m_parts[0].m_nOx, bank[0].m_nOx);
    EXPECT_EQ(slices[0].m_parts[0].m_pPicture->m_nDataSize, bank[0].m_pPicture->m_nDataSize);
}

TEST(CityPictures, CachesRoundTripAndRefuseDamage)
{
    const PicturePairArray bank = bankOf(kFootprints);
    std::vector<BuildingSlices> slices;
    CityPictures::sliceBuildings(kFootprints, bank, slices);
    const std::vector<std::uint8_t> file = CityPictures::writeBuildingCache(slices);
    const auto nKinds = static_cast<std::int32_t>(kFootprints.size());
    std::vector<BuildingSlices> read;
    ASSERT_TRUE(CityPictures::parseBuildingCache(file.data(), file.size(), nKinds, read));
    ASSERT_EQ(CityPictures::writeBuildingCache(read), file);
    EXPECT_FALSE(CityPictures::parseBuildingCache(file.data(), file.size(), 5, read)); // another kind count
    for (std::size_t n = 0; n < file.size(); n += file.size() / 40 + 1) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(CityPictures::parseBuildingCache(cut.data(), cut.size(), nKinds, read)) << n;
    }

    PicturePair ground;
    ground.m_pPicture = patternPicture(300, 150);
    ground.m_nOx = 150;
    ground.m_nOy = 150;
    const std::vector<std::uint8_t> groundFile = CityPictures::writeGroundCache(ground);
    PicturePair groundRead;
    ASSERT_TRUE(CityPictures::parseGroundCache(bufferOf(groundFile), groundRead));
    EXPECT_EQ(CityPictures::writeGroundCache(groundRead), groundFile);
    // Each damage is refused, and the ground read before is kept.
    std::vector<std::vector<std::uint8_t>> damages;
    for (std::size_t n = 0; n < groundFile.size(); n += groundFile.size() / 40 + 1) {
        damages.emplace_back(groundFile.begin(), groundFile.begin() + static_cast<std::ptrdiff_t>(n));
    }
    damages.push_back(groundFile);
    damages.back()[24 + 2] = 0xFF; // a span's row far below the picture
    damages.push_back(groundFile);
    damages.back()[25] = 0xFF; // a span starting far right of the picture
    damages.push_back(groundFile);
    addToU32(damages.back(), 16, 1); // one span more than the data holds
    damages.push_back(groundFile);
    addToU32(damages.back(), 16, -1); // one span less than the data holds
    damages.push_back(groundFile);
    damages.back().push_back(0); // a byte behind the spans
    damages.push_back(groundFile);
    addToU32(damages.back(), 20, 2); // a data size beyond the file
    damages.push_back(groundFile);
    addToU32(damages.back(), 28, 1); // the first span one pixel longer than its data
    for (std::size_t i = 0; i < damages.size(); ++i) {
        EXPECT_FALSE(CityPictures::parseGroundCache(bufferOf(damages[i]), groundRead)) << i;
        ASSERT_NE(groundRead.m_pPicture, nullptr) << i;
        EXPECT_EQ(CityPictures::writeGroundCache(groundRead), groundFile) << i;
    }
}

TEST(CityPictures, ABankThatCannotBeReadIsReportedAndEmpty)
{
    MemoryCityHost host;
    CityPictures pictures(&host);
    PicturePairArray bank;
    EXPECT_FALSE(pictures.loadPictureBank("Data\\Car\\RQ5Car.tyf", bank));
    host.m_files["Data\\Car\\RQ5Car.tyf"] = {5, 0, 0, 0, 1, 2};
    EXPECT_FALSE(pictures.loadPictureBank("Data\\Car\\RQ5Car.tyf", bank));
    EXPECT_TRUE(bank.empty());
    ASSERT_EQ(host.m_messages.size(), 2u);
    EXPECT_NE(host.m_messages[0].find("|Data\\Car\\RQ5Car.tyf"), std::string::npos);
}

// A car bank read whole but holding no car (a count of 0 or less, or fewer
// than one car's eight pictures) leaves the roads empty without a message
// box; it is named in the log. A bank that cannot be read has its message.
TEST(CityPictures, ACarBankWithoutACarIsNamed)
{
    auto bankOfPictures = [](std::uint32_t nCount) {
        std::vector<std::uint8_t> file{static_cast<std::uint8_t>(nCount), 0, 0, 0};
        Picture car;
        car.createSolid(8, 4, 0x0000FF);
        for (std::uint32_t i = 0; i < nCount; ++i) {
            EXPECT_TRUE(Picture::appendFileEntry(file, 4, 2, car, nullptr));
        }
        return file;
    };
    const struct
    {
        const char* pszCase;
        std::vector<std::uint8_t> file;
        bool bNamed;
    } cases[] = {
        {"count -1", {0xFF, 0xFF, 0xFF, 0xFF}, true},
        {"count 0", {0, 0, 0, 0}, true},
        {"7 pictures", bankOfPictures(7), true},
        {"8 pictures", bankOfPictures(8), false},
    };
    for (const auto& c : cases) {
        MemoryCityHost host;
        host.m_files[CAR_BANK_PATH] = c.file;
        host.m_files[FRAME_BANK_PATH] = {0, 0, 0, 0};
        host.m_files[BUILDING_FRAME_BANK_PATH] = {0, 0, 0, 0};
        CityPictures pictures(&host);
        pictures.loadGraphics();
        EXPECT_TRUE(host.m_messages.empty()) << c.pszCase;
        ASSERT_EQ(host.m_damaged.size(), c.bNamed ? 1u : 0u) << c.pszCase;
        if (c.bNamed) {
            EXPECT_EQ(host.m_damaged[0].rfind(std::string(CAR_BANK_PATH) + "|holds no car", 0), 0u) << host.m_damaged[0];
        }
    }
    MemoryCityHost host;
    CityPictures pictures(&host);
    pictures.loadGraphics();
    EXPECT_EQ(host.m_messages.size(), 3u);
    EXPECT_TRUE(host.m_damaged.empty());
}
