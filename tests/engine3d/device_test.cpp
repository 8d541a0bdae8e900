// The engine's device object over a recording device.
#include <gtest/gtest.h>

#include "recording_fixture.h"

namespace
{

// Builds the text the recorder logs for one render-state call, printing both numbers in decimal
// with std::to_string. For example, stateCall(7, 1) gives "SetRenderState(7,1)", and 0xff333333u
// is printed as 4281545523.
std::string stateCall(int nState, DWORD nValue)
{
    return "SetRenderState(" + std::to_string(nState) + "," + std::to_string(nValue) + ")";
}

// Builds the logged text for a texture-stage call, with the stage first, then the state and the
// value, all in decimal. For example, stageCall(0, 17, 2) gives "SetTextureStageState(0,17,2)".
std::string stageCall(int nStage, int nState, DWORD nValue)
{
    return "SetTextureStageState(" + std::to_string(nStage) + "," + std::to_string(nState) + "," +
           std::to_string(nValue) + ")";
}

// Creates a point light through the device and sets its enabled flag; the caller owns the one
// reference returned. EXPECT_EQ is used because gtest's ASSERT macros only compile in functions
// that return void.
ILight* newLight(ITrelvik3D* pDevice, bool bEnabled)
{
    ILight* pLight = nullptr;
    EXPECT_EQ(pDevice->CreateLight(&pLight), K_OK);
    pLight->SetType(D3DLIGHT_POINT);
    pLight->Enable(bEnabled ? 1 : 0);
    return pLight;
}

} // namespace

TEST(Device3DCreation, NullDeviceGivesNull)
{
    // With no device to wrap, creation yields null rather than an engine object.
    EXPECT_EQ(CreateInstance(nullptr), nullptr);
}

// Creating the engine over a fresh recorder must produce exactly this call list. The vectors
// compare element by element, so a reordered, extra or missing state call fails the test.
TEST(Device3DCreation, SetsTheFixedStatesInOrder)
{
    RecordingDevice* pRecorder = nullptr;
    // The recorder starts with one reference, owned by this test.
    ASSERT_EQ(platformCreateRecordingDevice(nullptr, &pRecorder), D3D_OK);
    ITrelvik3D* pDevice = CreateInstance(pRecorder);
    ASSERT_NE(pDevice, nullptr);
    const std::vector<std::string> expected = {
        "EnumTextureFormats()",
        "GetRenderTarget()",
        stateCall(7, 1),
        stateCall(22, 3),
        stateCall(8, 3),
        stateCall(9, 2),
        stateCall(14, 1),
        stateCall(29, 1),
        stateCall(136, 1),
        stateCall(15, 0),
        stateCall(27, 0),
        stateCall(26, 1),
        stateCall(41, 0),
        stateCall(4, 1),
        stageCall(0, 17, 2),
        stageCall(0, 16, 2),
        stageCall(0, 18, 3),
        stageCall(0, 2, 2),
        stageCall(0, 1, 4),
        stageCall(0, 3, 0),
        stageCall(1, 1, 1),
        stateCall(137, 1),
        stateCall(141, 1),
        stateCall(139, 0xff333333u),
    };
    EXPECT_EQ(pRecorder->calls(), expected);
    // The engine holds the caller's device once.
    EXPECT_EQ(comRefCount(pRecorder), 2u);
    // Once the engine is gone, the test's own Release must reach 0. This shows the engine dropped
    // its one reference and that creation left no other behind.
    pDevice->Release();
    EXPECT_EQ(pRecorder->Release(), 0u);
}

TEST(Device3DCreation, FailuresOfTheFirstCallsGiveNullAndReleaseTheDevice)
{
    // Failing either of the first two calls makes creation return null. The test's single Release
    // then reaching 0 shows that any reference taken on the device before the failure was given
    // back.
    for (const char* pszCall : {"EnumTextureFormats", "GetRenderTarget"}) {
        RecordingDevice* pRecorder = nullptr;
        ASSERT_EQ(platformCreateRecordingDevice(nullptr, &pRecorder), D3D_OK);
        pRecorder->failCall(pszCall);
        EXPECT_EQ(CreateInstance(pRecorder), nullptr) << pszCall;
        EXPECT_EQ(pRecorder->Release(), 0u) << pszCall;
    }
}

// Each object answers only the ids paired with true; the false rows give an object an id that
// another object answers, so a refusal cannot come from an unknown id alone.
TEST_F(RecordingFixture, AnswersItsInterfaceIdsOnly)
{
    ICammera* pCamera = nullptr;
    ILight* pLight = nullptr;
    IMaterial* pMaterial = nullptr;
    IShape* pShape = nullptr;
    IGeometry* pNormal = nullptr;
    IGeometry* pOptimize = nullptr;
    m_pDevice->CreateCamera(&pCamera);
    m_pDevice->CreateLight(&pLight);
    m_pDevice->CreateMaterial(&pMaterial);
    m_pDevice->CreateShape(&pShape);
    // Kind 1 gives the geometry used here as pNormal and kind 0 the one used as pOptimize; they
    // answer different ids.
    m_pDevice->CreateGeometry(1, &pNormal);
    m_pDevice->CreateGeometry(0, &pOptimize);
    ICoordinate* pFrame = CreateCoordinate();
    struct Case
    {
        IKUnknown* pObject;
        std::uint32_t nId;
        bool bAnswers;
    };
    const Case cases[] = {
        {m_pDevice, 0x882c5413, true},  {m_pDevice, 0x882c545c, true},  {m_pDevice, 0x882c5451, false},
        {pCamera, 0x882c544d, true},    {pCamera, 0x882c5451, true},    {pCamera, 0x882c5448, false},
        {pLight, 0x882c544d, true},     {pLight, 0x882c5448, true},     {pMaterial, 0x882c5443, true},
        {pMaterial, 0x882c544d, false}, {pShape, 0x882c543c, true},     {pNormal, 0x882c5458, true},
        {pNormal, 0x882c545a, true},    {pNormal, 0x882c5459, false},   {pOptimize, 0x882c5459, true},
        {pOptimize, 0x882c5458, true},  {pFrame, 0x882c5452, true},     {pFrame, 0x882c5413, true},
    };
    for (const Case& c : cases) {
        // The out pointer starts non-null so that a refusal is seen to write null rather than
        // leave it untouched.
        void* pOut = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.pObject->QueryInterface(c.nId, &pOut), c.bAnswers ? K_OK : K_FAIL) << std::hex << c.nId;
        if (c.bAnswers) {
            // A successful query returns the object itself with a new reference, released at once
            // so the single final Release of each object still reaches 0.
            EXPECT_EQ(pOut, static_cast<void*>(c.pObject));
            static_cast<IKUnknown*>(pOut)->Release();
        } else {
            EXPECT_EQ(pOut, nullptr);
        }
    }
    for (IKUnknown* p : std::initializer_list<IKUnknown*>{pCamera, pLight, pMaterial, pShape, pNormal, pOptimize,
                                                          pFrame}) {
        EXPECT_EQ(p->Release(), 0);
    }
}

// Three lights take indices 0, 1 and 2; removing the first two frees 0 and 1. The next three adds
// reuse 0 and 1 and then take 3, because 2 is still held; each add sends SetLight followed by
// LightEnable with the light's flag.
TEST_F(RecordingFixture, LightIndicesAreReusedOldestFirst)
{
    ILight* lights[6];
    for (ILight*& pLight : lights) {
        pLight = newLight(m_pDevice, true);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_pDevice->AddLight(lights[i]), K_OK);
    }
    EXPECT_EQ(m_pDevice->RemoveLight(lights[0]), K_OK);
    EXPECT_EQ(m_pDevice->RemoveLight(lights[1]), K_OK);
    EXPECT_EQ(m_pDevice->GetLightCount(), 1u);
    // Clears the log so that only the second batch of adds is compared.
    m_pRecorder->clearCalls();
    for (int i = 3; i < 6; ++i) {
        ASSERT_EQ(m_pDevice->AddLight(lights[i]), K_OK);
    }
    const std::vector<std::string> expected = {"SetLight(0)", "LightEnable(0,1)", "SetLight(1)",
                                               "LightEnable(1,1)", "SetLight(3)", "LightEnable(3,1)"};
    EXPECT_EQ(m_pRecorder->calls(), expected);
    // One light kept plus three new ones gives four listed lights.
    EXPECT_EQ(m_pDevice->GetLightCount(), 4u);
    lights[4]->Enable(0);
    // The enabled count reads each listed light's current flag, so disabling one after it was
    // added gives 3 of 4.
    EXPECT_EQ(m_pDevice->GetEnabledLightCount(), 3u);
    // Listed once: a second AddLight is refused, as is removing a stranger.
    EXPECT_EQ(m_pDevice->AddLight(lights[2]), K_FAIL);
    EXPECT_EQ(m_pDevice->RemoveLight(lights[0]), K_FAIL);
    EXPECT_EQ(m_pDevice->RemoveLight(nullptr), K_FAIL);
    // The device holds one reference on each listed light until it goes.
    EXPECT_EQ(refCount(lights[2]), 2);
    EXPECT_EQ(refCount(lights[0]), 1);
    // After the device goes, every light reaches 0 on one Release, so the device let go of all the
    // lights it listed.
    KSafeRelease(m_pDevice);
    for (ILight* pLight : lights) {
        EXPECT_EQ(pLight->Release(), 0);
    }
}

TEST_F(RecordingFixture, AddLightFailsWhenTheDeviceRefusesTheLight)
{
    ILight* pLight = newLight(m_pDevice, false);
    // Either device call failing makes AddLight fail. Clearing the failures after each pass makes
    // only one call fail at a time.
    for (const char* pszCall : {"SetLight", "LightEnable"}) {
        m_pRecorder->failCall(pszCall);
        EXPECT_EQ(m_pDevice->AddLight(pLight), K_FAIL) << pszCall;
        m_pRecorder->clearFailures();
    }
    // The failed adds left no trace: nothing is listed and no reference is kept.
    EXPECT_EQ(m_pDevice->GetLightCount(), 0u);
    EXPECT_EQ(refCount(pLight), 1);
    ASSERT_EQ(m_pDevice->AddLight(pLight), K_OK);
    // The later successful add still gets index 0, so the failed attempts did not use it up. A
    // disabled light is sent with LightEnable(...,0).
    EXPECT_EQ(m_pRecorder->calls().back(), "LightEnable(0,0)");
    pLight->Release();
}

TEST_F(RecordingFixture, AttachmentsFlagAndReservedOperations)
{
    IMaterial* pFirst = nullptr;
    IMaterial* pSecond = nullptr;
    m_pDevice->CreateMaterial(&pFirst);
    m_pDevice->CreateMaterial(&pSecond);
    // The out pointer starts at a live object so that reading the empty slot 0 is seen to write
    // null.
    IKUnknown* pOut = pFirst;
    EXPECT_EQ(m_pDevice->GetAttachment(0, &pOut), K_OK);
    EXPECT_EQ(pOut, nullptr);
    // Slot 2 is refused, as is storing null in slot 0. Neither failure takes a reference on
    // pFirst.
    EXPECT_EQ(m_pDevice->SetAttachment(2, pFirst), K_FAIL);
    EXPECT_EQ(m_pDevice->SetAttachment(0, nullptr), K_FAIL);
    EXPECT_EQ(refCount(pFirst), 1);
    EXPECT_EQ(m_pDevice->SetAttachment(1, pFirst), K_OK);
    EXPECT_EQ(refCount(pFirst), 2);
    // Replacing the object in slot 1 releases the old one, back to 1, and keeps a reference on the
    // new one. GetAttachment adds a reference, which the caller releases.
    EXPECT_EQ(m_pDevice->SetAttachment(1, pSecond), K_OK);
    EXPECT_EQ(refCount(pFirst), 1);
    EXPECT_EQ(m_pDevice->GetAttachment(1, &pOut), K_OK);
    EXPECT_EQ(pOut, pSecond);
    pOut->Release();
    EXPECT_EQ(m_pDevice->GetAttachment(5, &pOut), K_FAIL);

    // The flag starts at 0 and SetFlag stores the value as given.
    EXPECT_EQ(m_pDevice->GetFlag(), 0);
    EXPECT_EQ(m_pDevice->SetFlag(7), K_OK);
    EXPECT_EQ(m_pDevice->GetFlag(), 7);
    EXPECT_EQ(m_pDevice->Reserved1(1, 2), K_FAIL);
    EXPECT_EQ(m_pDevice->Reserved2(1, 2), K_FAIL);
    EXPECT_EQ(m_pDevice->Reserved3(1, 2), K_FAIL);
    EXPECT_EQ(m_pDevice->Reserved4(1), K_FAIL);
    EXPECT_EQ(m_pDevice->Reserved5(1, 2), K_FAIL);
    IGeometry* pGeometry = nullptr;
    // Only kinds 0 and 1 make a geometry; kind 2 fails and leaves the out pointer null.
    EXPECT_EQ(m_pDevice->CreateGeometry(2, &pGeometry), K_FAIL);
    EXPECT_EQ(pGeometry, nullptr);

    // The device releases what it holds when it goes.
    KSafeRelease(m_pDevice);
    // With the device gone, pSecond is back to the test's one reference, so the attachment was
    // released on destruction.
    EXPECT_EQ(refCount(pSecond), 1);
    pFirst->Release();
    pSecond->Release();
}

TEST_F(RecordingFixture, GeometriesHoldTheDevice)
{
    IGeometry* pGeometry = nullptr;
    // Counting relative to the start keeps the check independent of references the fixture already
    // holds.
    const std::int32_t nBefore = refCount(m_pDevice);
    ASSERT_EQ(m_pDevice->CreateGeometry(1, &pGeometry), K_OK);
    EXPECT_EQ(refCount(m_pDevice), nBefore + 1);
    pGeometry->Release();
    EXPECT_EQ(refCount(m_pDevice), nBefore);
}

TEST_F(RecordingFixture, LightAndMaterialDefaults)
{
    ILight* pLight = nullptr;
    m_pDevice->CreateLight(&pLight);
    std::int32_t nType = -1;
    pLight->GetType(&nType);
    // A new light reads type 0, not the point type that newLight sets.
    EXPECT_EQ(nType, 0);
    // Listing the disabled light sends its data: direction (0, 0, 1).
    ASSERT_EQ(m_pDevice->AddLight(pLight), K_OK);
    // A fresh light is disabled, yet listing it still sends its data. lastLight(0) is the last
    // light data recorded for index 0.
    EXPECT_EQ(m_pRecorder->calls().back(), "LightEnable(0,0)");
    const D3DLIGHT7* pSent = m_pRecorder->lastLight(0);
    ASSERT_NE(pSent, nullptr);
    EXPECT_EQ(pSent->dvDirection.z, 1.0f);
    EXPECT_EQ(pSent->dvRange, 0.0f);

    pLight->SetAttenuation(1, 2, 3);
    pLight->SetDiffuse({0.5f, 0.25f, 1, 1});
    float a[3];
    pLight->GetAttenuation(&a[0], &a[1], &a[2]);
    EXPECT_EQ(a[2], 3.0f);
    D3DCOLORVALUE diffuse{};
    pLight->GetDiffuse(&diffuse);
    EXPECT_EQ(diffuse.g, 0.25f);
    ICoordinate* pFrame = nullptr;
    // The frame starts null and can be read. A null out pointer, or a null frame to set, is
    // refused.
    EXPECT_EQ(pLight->GetFrame(&pFrame), K_OK);
    EXPECT_EQ(pFrame, nullptr);
    EXPECT_EQ(pLight->GetFrame(nullptr), K_FAIL);
    EXPECT_EQ(pLight->SetFrame(nullptr), K_FAIL);
    pLight->Release();
}
