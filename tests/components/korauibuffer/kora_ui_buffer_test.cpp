// The hit-region component through the loader, as the kernel makes it, with
// regions shaped by mask pictures from the picture library.
#include <gtest/gtest.h>

#include <vector>

#include "IKEUIBuffer.h"
#include "InterfaceIds.h"
#include "loader_client.h"
#include "pictures/picsource.h"

namespace {

constexpr std::uint16_t kClear = 0xF81F;
constexpr std::uint16_t kInk = 0x0001;

// A w x h mask whose opaque pixels are those for which covered(x, y) holds.
template <class Covered>
Picture makeMask(std::uint32_t nWidth, std::uint32_t nHeight, Covered covered)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * nHeight, kClear);
    for (std::uint32_t y = 0; y < nHeight; ++y) {
        for (std::uint32_t x = 0; x < nWidth; ++x) {
            if (covered(x, y)) {
                pixels[static_cast<std::size_t>(y) * nWidth + x] = kInk;
            }
        }
    }
    Picture mask;
    mask.createFromPixels(pixels.data(), nWidth, nHeight, kClear);
    return mask;
}

class KoraUIBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pBuffer = static_cast<IKEUIBuffer*>(makeThroughLoader(IID_IKEUIBuffer, nullptr));
        ASSERT_NE(m_pBuffer, nullptr);
        const UIBufferDesc desc{0, 255, 800, 600};
        ASSERT_EQ(m_pBuffer->Init(&desc), K_OK);
    }
    void TearDown() override { EXPECT_EQ(m_pBuffer->Release(), 0); }

    std::int32_t newId()
    {
        std::int32_t nId = -1;
        EXPECT_EQ(m_pBuffer->AllocRegionId(&nId), K_OK);
        return nId;
    }
    std::int32_t hit(std::int32_t x, std::int32_t y)
    {
        std::int32_t nId = -7;
        EXPECT_EQ(m_pBuffer->HitTest(x, y, &nId), K_OK);
        return nId;
    }

    IKEUIBuffer* m_pBuffer = nullptr;
};

TEST_F(KoraUIBufferTest, InitRefusesMissingOrEmptySizes)
{
    const UIBufferDesc bad[] = {{0, 255, 0, 600}, {0, 255, 800, -1}};
    EXPECT_EQ(m_pBuffer->Init(nullptr), K_FAIL);
    for (const UIBufferDesc& desc : bad) {
        EXPECT_EQ(m_pBuffer->Init(&desc), K_FAIL);
    }
}

// Front-end screens register full-screen masks with a few opaque hot spots:
// only the opaque pixels answer, the topmost region wins, and removing a
// region uncovers what lay beneath.
TEST_F(KoraUIBufferTest, OpaquePixelsOfTheMaskAtItsPlaceFormTheRegion)
{
    const Picture screenMask = makeMask(800, 600, [](std::uint32_t x, std::uint32_t y) {
        return x >= 100 && x < 300 && y >= 100 && y < 200; // a button-shaped hot spot
    });
    const Picture ring = makeMask(40, 40, [](std::uint32_t x, std::uint32_t y) {
        const int dx = static_cast<int>(x) - 20;
        const int dy = static_cast<int>(y) - 20;
        return dx * dx + dy * dy < 400 && dx * dx + dy * dy >= 100; // a ring with a hole
    });
    const UIRegion back{0, newId(), &screenMask, 0, 0};
    const UIRegion front{0, newId(), &ring, 260, 150}; // overlaps the button's right edge
    ASSERT_NE(back.nId, front.nId);
    ASSERT_EQ(m_pBuffer->AddRegion(&back), K_OK);
    ASSERT_EQ(m_pBuffer->AddRegion(&front), K_OK);

    const struct {
        int x, y, nExpected;
    } cases[] = {{99, 100, 255},       {100, 100, back.nId}, {299, 199, back.nId}, {265, 170, front.nId},
                 {295, 170, front.nId}, {299, 175, front.nId}, {282, 170, back.nId}, {280, 170, back.nId},
                 {305, 170, 255},      {300, 175, 255},      {5, 5, 255},          {799, 599, 255},
                 {-1, 0, 255},         {800, 150, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(hit(c.x, c.y), c.nExpected) << c.x << "," << c.y;
    }

    ASSERT_EQ(m_pBuffer->RemoveRegion(&front), K_OK);
    EXPECT_EQ(hit(265, 170), back.nId);
    EXPECT_EQ(hit(299, 175), back.nId);
    EXPECT_EQ(m_pBuffer->RemoveRegion(&front), K_FAIL);
    ASSERT_EQ(m_pBuffer->RemoveRegion(&back), K_OK);
    EXPECT_EQ(hit(150, 150), 255);
}

// Screens take new ids each time they open and never give them back, so ids
// must not run out after a few hundred; none equals the empty answer.
TEST_F(KoraUIBufferTest, IdsAreNeverReusedAndNeverTheEmptyValue)
{
    std::int32_t nLast = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t nId = newId();
        ASSERT_GT(nId, nLast);
        ASSERT_NE(nId, 255);
        nLast = nId;
    }
    EXPECT_EQ(m_pBuffer->AllocRegionId(nullptr), K_FAIL);
}

TEST_F(KoraUIBufferTest, DamagedOrMissingMasksAreRefused)
{
    Picture damaged = makeMask(10, 10, [](std::uint32_t x, std::uint32_t) { return x < 5; });
    damaged.m_nDataSize -= 3; // the last span's pixels run past the data
    Picture tooWide = makeMask(10, 10, [](std::uint32_t x, std::uint32_t) { return x < 5; });
    tooWide.m_nWidth = 4; // a span runs past the picture
    const Picture good = makeMask(10, 10, [](std::uint32_t x, std::uint32_t) { return x < 5; });
    const UIRegion bad[] = {{0, newId(), nullptr, 0, 0}, {0, newId(), &damaged, 0, 0}, {0, newId(), &tooWide, 0, 0},
                            {0, -1, &good, 0, 0},        {0, 255, &good, 0, 0}};
    for (const UIRegion& region : bad) {
        EXPECT_EQ(m_pBuffer->AddRegion(&region), K_FAIL);
    }
    EXPECT_EQ(m_pBuffer->AddRegion(nullptr), K_FAIL);
    EXPECT_EQ(m_pBuffer->HitTest(0, 0, nullptr), K_FAIL);
    EXPECT_EQ(hit(2, 2), 255);
}

} // namespace
