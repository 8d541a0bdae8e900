// The hit-region component through the loader, as the kernel makes it.
#include <gtest/gtest.h>

#include "IKEUIBuffer.h"
#include "InterfaceIds.h"
#include "loader_client.h"

namespace {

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

TEST_F(KoraUIBufferTest, TopmostRegionAnswersAndRemovalUncoversWhatLayBeneath)
{
    const std::int32_t nBack = m_pBuffer->AllocRegionId();
    const std::int32_t nFront = m_pBuffer->AllocRegionId();
    ASSERT_NE(nBack, nFront);
    ASSERT_EQ(m_pBuffer->AddRegion(nBack, 100, 100, 300, 200), K_OK);
    ASSERT_EQ(m_pBuffer->AddRegion(nFront, 250, 150, 900, 700), K_OK); // cut to the screen
    const struct {
        int x, y, nExpected;
    } before[] = {{99, 100, 255}, {100, 100, nBack}, {299, 199, nFront}, {249, 199, nBack},
                  {300, 100, 255}, {799, 599, nFront}, {800, 599, 255}, {-1, 0, 255}};
    for (const auto& c : before) {
        EXPECT_EQ(m_pBuffer->HitTest(c.x, c.y), c.nExpected) << c.x << "," << c.y;
    }
    ASSERT_EQ(m_pBuffer->RemoveRegion(nFront), K_OK);
    EXPECT_EQ(m_pBuffer->HitTest(299, 199), nBack);
    EXPECT_EQ(m_pBuffer->HitTest(799, 599), 255);
    // The freed id is handed out again.
    EXPECT_EQ(m_pBuffer->AllocRegionId(), nFront);
}

TEST_F(KoraUIBufferTest, IdsRunOutAfter254)
{
    for (int i = 0; i < 254; ++i) {
        ASSERT_GT(m_pBuffer->AllocRegionId(), 0);
    }
    EXPECT_EQ(m_pBuffer->AllocRegionId(), -1);
    EXPECT_EQ(m_pBuffer->AddRegion(0, 0, 0, 1, 1), K_FAIL);
    EXPECT_EQ(m_pBuffer->AddRegion(255, 0, 0, 1, 1), K_FAIL);
}

} // namespace
