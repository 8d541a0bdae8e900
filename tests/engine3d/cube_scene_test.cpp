// A lit, textured scene rendered by the engine on the software device,
// checked at chosen pixels and written as a PNG.
#include <gtest/gtest.h>

#include <cmath>

#include "Math3D.h"
#include "cube_scene.h"
#include "platform/png.h"
#include "shots_folder.h"

namespace
{

struct Rgb
{
    int r, g, b;
    int sum() const { return r + g + b; }
};

D3DMATRIX placed(float x, float y, float z, float fTurnY, float fTurnX)
{
    D3DMATRIX m;
    matrixIdentity(m);
    matrixRotateAxis(m, 0, 1, 0, fTurnY);
    matrixRotateAxis(m, 1, 0, 0, fTurnX);
    matrixTranslate(m, x, y, z);
    return m;
}

class CubeSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.open(640, 480));
        const std::vector<std::uint16_t> quadrants = quadrantTexture();
        ITexture* pQuadrants = m_scene.addTexture(quadrants, 64);
        ITexture* pYellow = m_scene.addTexture(std::vector<std::uint16_t>(16, 0xffe0), 4);
        IMaterial* pWhite = m_scene.addMaterial({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0});
        ASSERT_NE(pQuadrants, nullptr);
        ASSERT_NE(pYellow, nullptr);
        // The small cube in front is listed first: the depth buffer, not the
        // order, must keep it in front.
        ASSERT_NE(m_scene.addCube(placed(-1.5f, 0, -1.6f, 0, 0), 0.3f, pWhite, pYellow, false), nullptr);
        ASSERT_NE(m_scene.addCube(placed(-1.5f, 0, 0, 0, 0), 1.0f, pWhite, pQuadrants, false), nullptr);
        ASSERT_NE(m_scene.addCube(placed(1.6f, 0, 0, 0.6f, 0.45f), 0.9f, pWhite, pQuadrants, true), nullptr);
        ILight* pLamp = m_scene.addLight(D3DLIGHT_POINT, -1.5f, 1.2f, -3.0f, {1, 1, 1, 1});
        ASSERT_NE(pLamp, nullptr);
        pLamp->SetAttenuation(0.3f, 0.6f, 0);
        ASSERT_NE(m_scene.addLight(D3DLIGHT_DIRECTIONAL, 3, 4, -5, {0.35f, 0.35f, 0.35f, 1}), nullptr);
        ASSERT_EQ(m_scene.render(), K_OK);
        m_pixels = m_scene.pixels();
        ASSERT_EQ(m_pixels.size(), 640u * 480u);
    }

    Rgb at(int x, int y) const
    {
        std::uint8_t rgb[3];
        platformPixelToRgb(m_pixels[static_cast<std::size_t>(y) * 640 + x], PlatformPixelFormat::RGB565, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    Rgb atWorld(float x, float y, float z) const
    {
        int nX = 0;
        int nY = 0;
        m_scene.project(x, y, z, nX, nY);
        return at(nX, nY);
    }

    CubeScene m_scene;
    std::vector<std::uint16_t> m_pixels;
};

} // namespace

TEST_F(CubeSceneTest, BackgroundIsTheClearColour)
{
    const Rgb corner = at(3, 3);
    EXPECT_NEAR(corner.r, 25, 5);
    EXPECT_NEAR(corner.g, 30, 5);
    EXPECT_NEAR(corner.b, 51, 5);
    const Rgb below = at(320, 470);
    EXPECT_EQ(below.sum(), corner.sum());
}

TEST_F(CubeSceneTest, TextureIsUprightOnTheFrontFace)
{
    // The front face spans x -2.5..-0.5 and y -1..1 at z = -1.
    const Rgb topLeft = atWorld(-2.1f, 0.6f, -1);
    const Rgb topRight = atWorld(-0.9f, 0.6f, -1);
    const Rgb bottomLeft = atWorld(-2.1f, -0.6f, -1);
    const Rgb bottomRight = atWorld(-0.9f, -0.6f, -1);
    EXPECT_GT(topLeft.r, 60);
    EXPECT_NEAR(topLeft.r, topLeft.g, 12);
    EXPECT_NEAR(topLeft.g, topLeft.b, 12);
    EXPECT_GT(topRight.r, 2 * topRight.g + 20);
    EXPECT_GT(topRight.r, 2 * topRight.b + 20);
    EXPECT_GT(bottomLeft.g, 2 * bottomLeft.r + 20);
    EXPECT_GT(bottomLeft.g, 2 * bottomLeft.b + 20);
    EXPECT_GT(bottomRight.b, 2 * bottomRight.r + 20);
    EXPECT_GT(bottomRight.b, 2 * bottomRight.g + 20);
}

TEST_F(CubeSceneTest, NearerCubeHidesTheOneBehind)
{
    const Rgb front = atWorld(-1.5f, 0, -1.9f);
    EXPECT_GT(front.r, 2 * front.b + 20);
    EXPECT_GT(front.g, 2 * front.b + 20);
    // Just beside it the big cube's face shows through.
    const Rgb beside = atWorld(-1.5f + 0.5f, 0.25f, -1);
    EXPECT_GT(beside.r, 2 * beside.g + 20); // red quadrant
}

TEST_F(CubeSceneTest, LightFallsOffAwayFromTheLamp)
{
    // The lamp hangs above the face's top edge: the white quadrant is
    // brighter near the top than lower down, and the dark side of the
    // turned cube is darker than its lit front.
    const Rgb high = atWorld(-2.1f, 0.9f, -1);
    const Rgb low = atWorld(-2.1f, 0.15f, -1);
    EXPECT_GT(high.sum(), low.sum() + 30);
    EXPECT_GT(low.sum(), 60); // still lit
    const Rgb turned = atWorld(1.6f, 0, -0.9f);
    EXPECT_NE(turned.sum(), at(3, 3).sum());
}

TEST_F(CubeSceneTest, SavedAsPng)
{
    const std::string sShot = shotPath("engine3d_cubes").string();
    ASSERT_TRUE(platformWritePng16(sShot.c_str(), m_pixels.data(), 640 * 2, 640, 480, PlatformPixelFormat::RGB565));
    PlatformRgbImage image;
    ASSERT_TRUE(platformReadPng(sShot.c_str(), image));
    EXPECT_EQ(image.nWidth, 640);
    EXPECT_EQ(image.nHeight, 480);
    const Rgb pixel = at(200, 200);
    const std::size_t nOffset = (200u * 640u + 200u) * 3u;
    EXPECT_EQ(image.rgb[nOffset], pixel.r);
    EXPECT_EQ(image.rgb[nOffset + 2], pixel.b);
}
