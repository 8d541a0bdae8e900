// The render pass, call by call, over the recording device.
#include <gtest/gtest.h>

#include <cmath>

#include "INormalGeometry.h"
#include "Math3D.h"
#include "recording_fixture.h"

namespace
{

// A quarter turn for both fields of view makes the projection's scale the cotangent of a quarter
// of pi, which is 1; CameraViewAndProjection expects exactly that as _11 and _22.
constexpr float kHalfPi = 1.57079632679f;

// One registered scene: a camera on a frame, shapes over one normal
// geometry, and the render items that list them.
class RenderTest : public RecordingFixture
{
protected:
    // Builds the shared scene that every RenderTest test draws through: a 640 by 480 camera on its
    // own frame, and one normal geometry holding a single triangle. It also sets up two world
    // matrices, one of which is moved 5 along x so that its upload can be told apart.
    void SetUp() override
    {
        RecordingFixture::SetUp();
        // The camera frame needs a matrix stack before its world matrix can be computed; a depth
        // of 8 is enough for this scene.
        m_pStack = CreateMatrixStack(8);
        m_pCameraFrame = CreateCoordinate();
        m_pCameraFrame->SetMatrixStack(m_pStack);
        // The camera stands 10 back on z, so the view matrix moves the origin to depth 10 (_43 =
        // 10), as CameraViewAndProjection expects.
        m_pCameraFrame->SetPosition(nullptr, 0, 0, -10);
        ASSERT_EQ(m_pDevice->CreateCamera(&m_pCamera), K_OK);
        m_pCamera->SetViewport(0, 0, 640, 480, 0, 1);
        // With near 1 and far 101, the projection's _33 is 101 / (101 - 1) = 1.01 and its _43 is
        // -1 × 1.01.
        m_pCamera->SetProjection(kHalfPi, kHalfPi, 1, 101);
        m_pCamera->SetFrame(m_pCameraFrame);
        IGeometry* pGeometry = nullptr;
        ASSERT_EQ(m_pDevice->CreateGeometry(1, &pGeometry), K_OK);
        m_pGeometry = static_cast<INormalGeometry*>(pGeometry);
        // The three positions below are the triangle (0,0,0), (1,0,0), (0,1,0) from m_positions,
        // which every shape indexes with 0, 1, 2.
        m_pGeometry->SetFormat(0, 0, 3);
        m_pGeometry->SetPositions(m_positions, 12);
        matrixIdentity(m_world);
        matrixIdentity(m_world1);
        // m_world1 differs from m_world only in its x translation, so an item that uses two
        // matrices sends a distinct second world matrix, checked as WORLD1 _41 == 5.
        m_world1._41 = 5;
    }

    void TearDown() override
    {
        // The device goes first, before the shapes, geometry, camera and frames it was given, so
        // that RecordingFixture::TearDown can expect the recorder's last release to return 0.
        KSafeRelease(m_pDevice); // the device never references the items
        for (IShape*& pShape : m_shapes) {
            KSafeRelease(pShape);
        }
        KSafeRelease(m_pGeometry);
        KSafeRelease(m_pCamera);
        KSafeRelease(m_pCameraFrame);
        KSafeRelease(m_pStack);
        RecordingFixture::TearDown();
    }

    // Creates a one-triangle shape over the shared geometry and registers it as a render item. The
    // item sits at the same index as its shape, so a test can add at most 8 shapes. nMatrices says
    // how many leading entries of m_matrixList the item uses: 1 gives only WORLD, 2 also gives
    // WORLD1 (m_world1), and 0 sends no world matrix at all.
    IShape* addShape(IMaterial* pMaterial, ITexture* pTexture, DWORD nMatrices)
    {
        IShape* pShape = nullptr;
        m_pDevice->CreateShape(&pShape);
        pShape->SetGeometry(m_pGeometry);
        pShape->SetPrimitiveType(D3DPT_TRIANGLELIST);
        const WORD indices[3] = {0, 1, 2};
        pShape->SetIndices(indices, 0, 3);
        if (pMaterial != nullptr) {
            pShape->SetMaterial(pMaterial);
        }
        if (pTexture != nullptr) {
            pShape->SetTexture(pTexture);
        }
        m_shapes.push_back(pShape);
        const std::size_t n = m_shapes.size() - 1;
        // m_items is a fixed array, so the item's address stays valid after later shapes are
        // added. AddRenderItems receives a pointer to the item, not a copy of it.
        m_items[n] = RenderItem{m_matrixList, nMatrices, pShape};
        RenderItem* pItem = &m_items[n];
        m_pDevice->AddRenderItems(&pItem, 1);
        return pShape;
    }

    // Materials, textures and lights go into m_owned and are released in the destructor, after
    // TearDown has already released the device.
    IMaterial* newMaterial()
    {
        IMaterial* pMaterial = nullptr;
        m_pDevice->CreateMaterial(&pMaterial);
        m_owned.push_back(pMaterial);
        return pMaterial;
    }

    ITexture* newTexture()
    {
        // Four R5G6B5 texels for a 2 by 2 texture: red, green, blue and white.
        const std::uint16_t texels[4] = {0xf800, 0x07e0, 0x001f, 0xffff};
        // The fields are pixels, edge, an unnamed 0, mip count 0, kind and alpha flag, in the same
        // order as TextureTest::create builds them.
        const TextureDesc desc{texels, 2, 0, 0, TEXTURE_KIND_R5G6B5, 0};
        ITexture* pTexture = nullptr;
        EXPECT_EQ(m_pDevice->CreateTexture(&desc, &pTexture), K_OK);
        m_owned.push_back(pTexture);
        return pTexture;
    }

    ILight* newLight(std::int32_t nType, ICoordinate* pFrame)
    {
        ILight* pLight = nullptr;
        m_pDevice->CreateLight(&pLight);
        pLight->SetType(nType);
        // A range of 10 is what LightsFollowTheirFramesEveryPass reads back from the light, while
        // the range sent to the device is the frame-scaled one.
        pLight->SetRange(10);
        pLight->Enable(1);
        if (pFrame != nullptr) {
            pLight->SetFrame(pFrame);
        }
        m_owned.push_back(pLight);
        return pLight;
    }

    // Clears the recording before rendering, so the returned list holds the calls of exactly one
    // Render pass.
    std::vector<std::string> frameCalls()
    {
        m_pRecorder->clearCalls();
        EXPECT_EQ(m_pDevice->Render(m_pCamera), K_OK);
        return m_pRecorder->calls();
    }

    IMatrixStack* m_pStack = nullptr;
    ICoordinate* m_pCameraFrame = nullptr;
    ICammera* m_pCamera = nullptr;
    INormalGeometry* m_pGeometry = nullptr;
    float m_positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    D3DMATRIX m_world;
    D3DMATRIX m_world1;
    // Entry 0 is the first world matrix and entry 1 is the second, so an item with nMatrices 2
    // sends WORLD and then WORLD1. The last two entries are never reached, because no test passes
    // more than 2.
    D3DMATRIX* m_matrixList[4] = {&m_world, &m_world1, &m_world, &m_world};
    RenderItem m_items[8] = {};
    std::vector<IShape*> m_shapes;
    std::vector<IKUnknown*> m_owned;

public:
    // Google Test runs this after TearDown, so owned objects are released only once the device and
    // the shapes that refer to them are already gone.
    ~RenderTest() override
    {
        for (IKUnknown* p : m_owned) {
            p->Release();
        }
    }
};

} // namespace

TEST_F(RenderTest, OneFrameInOrder)
{
    ILight* pLight = newLight(D3DLIGHT_POINT, m_pCameraFrame);
    ASSERT_EQ(m_pDevice->AddLight(pLight), K_OK);
    addShape(newMaterial(), newTexture(), 1);
    m_pDevice->SetClearColor(1.0f, 0.5f, 0.0f, 0.25f);
    // Per pass the order is: viewport, view (2) and projection (3), light setup, then BeginScene
    // and Clear, then per item world (1), material, texture and draw, then EndScene. In the clear
    // colour, red 1.0 gives 0xff and green 0.5 gives 127.5, kept as 0x7f, while the alpha byte
    // comes out 0xff although 0.25 was passed.
    const std::vector<std::string> expected = {
        "SetViewport(0,0,640,480)", "SetTransform(2)", "SetTransform(3)", "SetLight(0)",
        "LightEnable(0,1)",         "BeginScene()",    "Clear(0,3,0xffff7f00)",
        "SetTransform(1)",          "SetMaterial()",   "SetTexture(0)",
        "DrawStrided(4,2,3,3)",     "EndScene()",
    };
    EXPECT_EQ(frameCalls(), expected);
    EXPECT_FALSE(m_pRecorder->inScene());
}

TEST_F(RenderTest, AnEmptySceneOnlyClears)
{
    // With no lights and no items, only the camera state and an empty scene with the default
    // opaque black clear are sent.
    const std::vector<std::string> expected = {"SetViewport(0,0,640,480)", "SetTransform(2)", "SetTransform(3)",
                                               "BeginScene()", "Clear(0,3,0xff000000)", "EndScene()"};
    EXPECT_EQ(frameCalls(), expected);
    m_pDevice->SetClearColor(4.0f, -1.0f, 0.2f, 0);
    // The colour components are clamped: red 4.0 becomes 0xff, green -1.0 becomes 0, and blue 0.2
    // × 255 = 51 becomes 0x33.
    EXPECT_EQ(callsFrom(frameCalls(), "Clear")[0], "Clear(0,3,0xffff0033)");
    const D3DRECT rects[2] = {{0, 0, 10, 10}, {20, 20, 30, 30}};
    m_pDevice->AddClearRects(rects, 2);
    // The clear rectangles that were added become the Clear call's count of 2, with the same flags
    // and colour as before.
    EXPECT_EQ(callsFrom(frameCalls(), "Clear")[0], "Clear(2,3,0xffff0033)");
}

TEST_F(RenderTest, CameraViewAndProjection)
{
    frameCalls();
    const D3DMATRIX* pView = m_pRecorder->lastTransform(D3DTRANSFORMSTATE_VIEW);
    const D3DMATRIX* pProjection = m_pRecorder->lastTransform(D3DTRANSFORMSTATE_PROJECTION);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pProjection, nullptr);
    D3DMATRIX expectedView;
    matrixIdentity(expectedView);
    expectedView._43 = 10;
    D3DMATRIX expectedProjection{};
    expectedProjection._11 = 1;
    expectedProjection._22 = 1;
    expectedProjection._33 = 1.01f;
    expectedProjection._43 = -1.01f;
    expectedProjection._34 = 1;
    for (int i = 0; i < 16; ++i) {
        // Each matrix is compared element by element as 16 consecutive floats starting at _11, and
        // the index is printed when an element differs.
        EXPECT_NEAR((&pView->_11)[i], (&expectedView._11)[i], 1e-6) << i;
        EXPECT_NEAR((&pProjection->_11)[i], (&expectedProjection._11)[i], 1e-5) << i;
    }
    // A camera looking along +x from the origin sees +x as depth.
    m_pCameraFrame->SetPosition(nullptr, 0, 0, 0);
    m_pCameraFrame->SetOrientation(nullptr, 1, 0, 0, 0, 1, 0);
    frameCalls();
    pView = m_pRecorder->lastTransform(D3DTRANSFORMSTATE_VIEW);
    // With the camera at the origin facing +x, the point 3 along x comes out at depth 3 and
    // centred on x.
    const D3DVECTOR p = transformPoint({3, 0, 0}, *pView);
    EXPECT_NEAR(p.z, 3.0f, 1e-6);
    EXPECT_NEAR(p.x, 0.0f, 1e-6);
}

TEST_F(RenderTest, StateChangesOnlyWhenTheObjectChanges)
{
    IMaterial* pMaterial = newMaterial();
    ITexture* pTexture = newTexture();
    addShape(pMaterial, pTexture, 1);
    // The second shape has the same material and texture as the first and no matrices of its own,
    // so it is drawn with no state calls at all. The third shape sends both world matrices (1 and
    // 4) and unbinds the texture with SetTexture(0), but it sends no material because the material
    // is the same.
    addShape(pMaterial, pTexture, 0); // keeps the world matrix before
    addShape(pMaterial, nullptr, 2);
    const std::vector<std::string> expected = {
        "SetTransform(1)", "SetMaterial()",   "SetTexture(0)", "DrawStrided(4,2,3,3)", "DrawStrided(4,2,3,3)",
        "SetTransform(1)", "SetTransform(4)", "SetTexture(0)", "DrawStrided(4,2,3,3)", "EndScene()",
    };
    EXPECT_EQ(callsFrom(frameCalls(), "SetTransform(1)"), expected);
    const D3DMATRIX* pWorld1 = m_pRecorder->lastTransform(D3DTRANSFORMSTATE_WORLD1);
    ASSERT_NE(pWorld1, nullptr);
    EXPECT_EQ(pWorld1->_41, 5.0f);
}

TEST_F(RenderTest, MaterialSettersKeepEachOther)
{
    IMaterial* pMaterial = newMaterial();
    pMaterial->SetDiffuse({0.1f, 0.2f, 0.3f, 0.4f});
    pMaterial->SetSpecular({1, 1, 1, 1});
    pMaterial->SetPower(8);
    addShape(pMaterial, nullptr, 1);
    frameCalls();
    const D3DMATERIAL7& sent = m_pRecorder->lastMaterial();
    EXPECT_EQ(sent.dcvDiffuse.g, 0.2f);
    EXPECT_EQ(sent.dcvSpecular.r, 1.0f);
    EXPECT_EQ(sent.dvPower, 8.0f);
    EXPECT_EQ(sent.dcvEmissive.b, 0.0f);
}

TEST_F(RenderTest, LightsFollowTheirFramesEveryPass)
{
    // The scaled frame sits at (1,2,3) with scale 2, and the turned frame points along -y with +z
    // up. Update(0) is called on both so their world matrices exist before the lights read them.
    ICoordinate* pScaled = CreateCoordinate();
    pScaled->SetPosition(nullptr, 1, 2, 3);
    pScaled->SetScale(nullptr, 2, 2, 2);
    ICoordinate* pTurned = CreateCoordinate();
    pTurned->SetOrientation(nullptr, 0, -1, 0, 0, 0, 1);
    ASSERT_EQ(pScaled->Update(0), K_OK);
    ASSERT_EQ(pTurned->Update(0), K_OK);
    ILight* pPoint = newLight(D3DLIGHT_POINT, pScaled);
    ILight* pDark = newLight(D3DLIGHT_POINT, pScaled);
    ILight* pLoose = newLight(D3DLIGHT_POINT, nullptr);
    ILight* pSpot = newLight(D3DLIGHT_SPOT, pTurned);
    pDark->Enable(0);
    // Lights get indices in the order they are added: point 0, dark 1, loose 2, spot 3. The dark
    // light only sends its disable. The loose light has no frame, so nothing is sent for index 2.
    for (ILight* pLight : {pPoint, pDark, pLoose, pSpot}) {
        m_pDevice->AddLight(pLight);
    }
    // Two passes show that the light data is recomputed from the frame on every pass and does not
    // build up: the range sent stays 20 and is not doubled again to 40.
    for (int nPass = 0; nPass < 2; ++nPass) {
        const std::vector<std::string> calls = frameCalls();
        // Entries 3 to 7 are the calls that follow the viewport and the two camera transforms, in
        // the order the light indices were assigned.
        const std::vector<std::string> lights(calls.begin() + 3, calls.begin() + 8);
        EXPECT_EQ(lights, (std::vector<std::string>{"SetLight(0)", "LightEnable(0,1)", "LightEnable(1,0)",
                                                    "SetLight(3)", "LightEnable(3,1)"}));
        const D3DLIGHT7* pSent = m_pRecorder->lastLight(0);
        ASSERT_NE(pSent, nullptr);
        // The frame's scale widens the range sent; the light keeps its own.
        EXPECT_EQ(pSent->dvRange, 20.0f);
        // Under the frame's scale of 2, the frame position (1,2,3) is sent with x = 2 and z = 6.
        EXPECT_EQ(pSent->dvPosition.x, 2.0f);
        EXPECT_EQ(pSent->dvPosition.z, 6.0f);
        float fRange = 0;
        pPoint->GetRange(&fRange);
        EXPECT_EQ(fRange, 10.0f);
        pSent = m_pRecorder->lastLight(3);
        ASSERT_NE(pSent, nullptr);
        EXPECT_NEAR(pSent->dvDirection.y, -1.0f, 1e-6);
        EXPECT_NEAR(pSent->dvDirection.z, 0.0f, 1e-6);
    }
    // Hand the frames' last references back before the lights go.
    for (ILight* pLight : {pPoint, pDark, pSpot}) {
        pLight->SetFrame(m_pCameraFrame);
    }
    pScaled->Release();
    pTurned->Release();
}

TEST_F(RenderTest, ACameraWithoutAFrameMakesNoCall)
{
    ICammera* pCamera = nullptr;
    m_pDevice->CreateCamera(&pCamera);
    m_pRecorder->clearCalls();
    // Both a camera without a frame and a null camera fail before any device call is made.
    EXPECT_EQ(m_pDevice->Render(pCamera), K_FAIL);
    EXPECT_EQ(m_pDevice->Render(nullptr), K_FAIL);
    EXPECT_TRUE(m_pRecorder->calls().empty());
    pCamera->Release();
}

TEST_F(RenderTest, FailuresBeforeTheSceneLeaveItClosed)
{
    // For each call, a light is added so that a SetLight is reached, that call is made to fail,
    // and the check is that no BeginScene was issued. The light is removed again so that every
    // round starts from the same scene.
    for (const char* pszCall : {"SetViewport", "SetTransform", "SetLight"}) {
        ILight* pLight = newLight(D3DLIGHT_POINT, m_pCameraFrame);
        m_pDevice->AddLight(pLight);
        m_pRecorder->failCall(pszCall);
        m_pRecorder->clearCalls();
        EXPECT_EQ(m_pDevice->Render(m_pCamera), K_FAIL) << pszCall;
        EXPECT_TRUE(callsFrom(m_pRecorder->calls(), "BeginScene").empty()) << pszCall;
        m_pRecorder->clearFailures();
        m_pDevice->RemoveLight(pLight);
    }
}

TEST_F(RenderTest, AFailureInTheSceneClosesIt)
{
    addShape(newMaterial(), newTexture(), 1);
    for (const char* pszCall : {"SetMaterial", "SetTexture"}) {
        m_pRecorder->failCall(pszCall);
        m_pRecorder->clearCalls();
        EXPECT_EQ(m_pDevice->Render(m_pCamera), K_FAIL) << pszCall;
        // The failed pass still ends the scene it opened, so the recorder is no longer inside a
        // scene afterwards.
        EXPECT_EQ(m_pRecorder->calls().back(), "EndScene()") << pszCall;
        EXPECT_FALSE(m_pRecorder->inScene()) << pszCall;
        m_pRecorder->clearFailures();
        // The next frame opens its scene as usual.
        EXPECT_EQ(m_pDevice->Render(m_pCamera), K_OK) << pszCall;
    }
}

TEST_F(RenderTest, RenderListGrowsToExactlyWhatIsAdded)
{
    addShape(nullptr, nullptr, 1);
    addShape(nullptr, nullptr, 1);
    addShape(nullptr, nullptr, 1);
    const std::vector<std::string> draws = callsFrom(frameCalls(), "DrawStrided");
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "DrawStrided(4,2,3,3)"), 3);
    // A null array with a nonzero count is refused.
    EXPECT_EQ(m_pDevice->AddRenderItems(nullptr, 1), K_FAIL);
    // Empty entries and items without matrices are passed over, not followed.
    RenderItem bare{nullptr, 1, m_shapes[0]};
    RenderItem* holes[2] = {nullptr, &bare};
    // The list grows by the two entries, but the frame that follows draws only one more time than
    // before: four draws in all.
    ASSERT_EQ(m_pDevice->AddRenderItems(holes, 2), K_OK);
    const std::vector<std::string> calls = callsFrom(frameCalls(), "DrawStrided");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DrawStrided(4,2,3,3)"), 4);
    // A count of zero succeeds, even with a null array.
    EXPECT_EQ(m_pDevice->AddRenderItems(nullptr, 0), K_OK);
}

// A shape without a texture is drawn without one, after a textured shape in
// the same frame and after a frame that ended with a texture bound.
TEST_F(RenderTest, AnUntexturedShapeUnbindsTheTexture)
{
    addShape(nullptr, nullptr, 1);
    addShape(nullptr, newTexture(), 1);
    for (int nFrame = 0; nFrame < 2; ++nFrame) {
        // Both shapes send SetTexture(0): the first to unbind, and the second to bind its texture.
        // In frame 1 the first shape still unbinds the texture that frame 0 left bound.
        const std::vector<std::string> calls = callsFrom(frameCalls(), "SetTransform(1)");
        const std::vector<std::string> expected = {"SetTransform(1)", "SetTexture(0)", "DrawStrided(4,2,3,3)",
                                                   "SetTransform(1)", "SetTexture(0)", "DrawStrided(4,2,3,3)",
                                                   "EndScene()"};
        EXPECT_EQ(calls, expected) << nFrame;
        EXPECT_NE(m_pRecorder->lastTexture(), nullptr) << "the frame ends on the textured shape";
    }
    // A third untextured shape makes the frame end with no texture bound.
    addShape(nullptr, nullptr, 1);
    frameCalls();
    EXPECT_EQ(m_pRecorder->lastTexture(), nullptr);
}

// A camera on a child frame views from where the parent puts it: here the
// parent faces +x from the origin and the camera stands 3 behind it.
TEST_F(RenderTest, ACameraOnAChildFrameViewsFromItsWorldPlace)
{
    ICoordinate* pParent = CreateCoordinate();
    ICoordinate* pChild = CreateCoordinate();
    // The parent faces +x from the origin, and the child sits 3 back along the parent's local z,
    // which puts it at (-3,0,0) in world space.
    pParent->SetOrientation(nullptr, 1, 0, 0, 0, 1, 0);
    pChild->SetPosition(nullptr, 0, 0, -3);
    ASSERT_EQ(pParent->AddChild(pChild), K_OK);
    // Updating the parent computes the child's world matrix as well, before Render reads it.
    ASSERT_EQ(pParent->Update(0), K_OK);
    ICammera* pCamera = nullptr;
    ASSERT_EQ(m_pDevice->CreateCamera(&pCamera), K_OK);
    pCamera->SetFrame(pChild);
    ASSERT_EQ(m_pDevice->Render(pCamera), K_OK);
    const D3DMATRIX* pView = m_pRecorder->lastTransform(D3DTRANSFORMSTATE_VIEW);
    ASSERT_NE(pView, nullptr);
    // The camera is at (-3, 0, 0) looking along +x.
    const D3DVECTOR ahead = transformPoint({3, 0, 0}, *pView);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5);
    EXPECT_NEAR(ahead.z, 6.0f, 1e-5);
    // A point 2 above the camera's position shows up 2 up in view space at depth 0.
    const D3DVECTOR above = transformPoint({-3, 2, 0}, *pView);
    EXPECT_NEAR(above.y, 2.0f, 1e-5);
    EXPECT_NEAR(above.z, 0.0f, 1e-5);
    // The camera and the child are detached from the parent before the references are released.
    pCamera->SetFrame(m_pCameraFrame);
    pCamera->Release();
    pParent->RemoveChild(pChild);
    pChild->Release();
    pParent->Release();
}

// A light on a child frame gets its world direction with its world position.
TEST_F(RenderTest, LightsOnChildFramesShineInTheirWorldDirection)
{
    ICoordinate* pParent = CreateCoordinate();
    ICoordinate* pChild = CreateCoordinate();
    // The parent at (5,0,0) faces +x, so the child's local offset of 2 along z puts it at (7,0,0),
    // pointing along +x. Both spot and directional lights are checked against that position and
    // direction.
    pParent->SetPosition(nullptr, 5, 0, 0);
    pParent->SetOrientation(nullptr, 1, 0, 0, 0, 1, 0);
    pChild->SetPosition(nullptr, 0, 0, 2);
    ASSERT_EQ(pParent->AddChild(pChild), K_OK);
    ASSERT_EQ(pParent->Update(0), K_OK);
    for (std::int32_t nType : {D3DLIGHT_SPOT, D3DLIGHT_DIRECTIONAL}) {
        ILight* pLight = newLight(nType, pChild);
        ASSERT_EQ(m_pDevice->AddLight(pLight), K_OK);
        frameCalls();
        const D3DLIGHT7* pSent = m_pRecorder->lastLight(0);
        ASSERT_NE(pSent, nullptr);
        EXPECT_NEAR(pSent->dvPosition.x, 7.0f, 1e-5) << nType;
        EXPECT_NEAR(pSent->dvPosition.z, 0.0f, 1e-5) << nType;
        EXPECT_NEAR(pSent->dvDirection.x, 1.0f, 1e-5) << nType;
        EXPECT_NEAR(pSent->dvDirection.z, 0.0f, 1e-5) << nType;
        // The light is removed and moved back onto the camera frame, so the next light type gets
        // index 0 again and the child loses this light's reference.
        ASSERT_EQ(m_pDevice->RemoveLight(pLight), K_OK);
        pLight->SetFrame(m_pCameraFrame);
    }
    pParent->RemoveChild(pChild);
    pChild->Release();
    pParent->Release();
}

// A light the device refused does not take a light index with it.
TEST_F(RenderTest, AFailedAddLightGivesItsIndexBack)
{
    ILight* pFirst = newLight(D3DLIGHT_POINT, m_pCameraFrame);
    ILight* pSecond = newLight(D3DLIGHT_POINT, m_pCameraFrame);
    ASSERT_EQ(m_pDevice->AddLight(pFirst), K_OK);
    ASSERT_EQ(m_pDevice->RemoveLight(pFirst), K_OK); // index 0 is free again
    for (const char* pszCall : {"SetLight", "LightEnable"}) {
        m_pRecorder->failCall(pszCall);
        // Whether SetLight or LightEnable fails, the add fails and the index it would have taken
        // is freed again.
        EXPECT_EQ(m_pDevice->AddLight(pSecond), K_FAIL) << pszCall;
        m_pRecorder->clearFailures();
    }
    ASSERT_EQ(m_pDevice->AddLight(pSecond), K_OK);
    ASSERT_EQ(m_pDevice->AddLight(pFirst), K_OK);
    const std::vector<std::string> calls = frameCalls();
    // After the failed attempts, the second light still gets index 0 and the first light gets
    // index 1.
    const std::vector<std::string> lights(calls.begin() + 3, calls.begin() + 7);
    EXPECT_EQ(lights, (std::vector<std::string>{"SetLight(0)", "LightEnable(0,1)", "SetLight(1)", "LightEnable(1,1)"}));
}
