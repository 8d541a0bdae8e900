/*
 * Loads the object hub library, resolves its COMInit, COMCreateInstance and COMRelease exports,
 * and checks that components made through the loader by id are new objects that die when their
 * holder releases them. The failure switch set through platformSetFailures can make one id, one
 * library name or one export fail on demand. Each fixture clears the switch in SetUp and TearDown.
 * A separate test checks that library names resolve without regard to case or folder.
 */
#include <gtest/gtest.h>

#include "KUnknown.h"
#include "ObjHub.h"
#include "IKSelfTest.h"
#include "platform/failure.h"
#include "loader_client.h"
#include "win32/module.h"

namespace {

class LoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before loading, so a switch left by an earlier test cannot make the load or
        // initLoader fail.
        platformSetFailures("");
        m_hLoader = LoadLibraryA(OBJHUB_LIBRARY);
        ASSERT_NE(m_hLoader, nullptr);
        m_pfnInit = reinterpret_cast<PFN_COMInit>(GetProcAddress(m_hLoader, "COMInit"));
        m_pfnCreate = reinterpret_cast<PFN_COMCreateInstance>(GetProcAddress(m_hLoader, "COMCreateInstance"));
        m_pfnRelease = reinterpret_cast<PFN_COMRelease>(GetProcAddress(m_hLoader, "COMRelease"));
        ASSERT_NE(m_pfnInit, nullptr);
        ASSERT_NE(m_pfnCreate, nullptr);
        ASSERT_NE(m_pfnRelease, nullptr);
        // COMInit runs before initLoader and before any instance is made through the hub.
        m_pfnInit(0);
        ASSERT_TRUE(initLoader());
    }
    void TearDown() override { platformSetFailures(""); }

    // The callers' pattern: create, QueryInterface into their own field,
    // release the loader's reference.
    static IKSelfTest* makeSelfTest() { return makeInterfaceThroughLoader<IKSelfTest>(IID_IKSelfTest); }

    HMODULE m_hLoader = nullptr;
    PFN_COMInit m_pfnInit = nullptr;
    PFN_COMCreateInstance m_pfnCreate = nullptr;
    PFN_COMRelease m_pfnRelease = nullptr;
};

TEST_F(LoaderTest, MakesComponentByIdAndItDiesWithItsHoldersRelease)
{
    IKSelfTest* pFirst = makeSelfTest();
    ASSERT_NE(pFirst, nullptr);
    // The live count is one after the first make, so the loader's own reference is already gone
    // and the holder's is the only one left; Release returning 0 confirms it.
    EXPECT_EQ(pFirst->GetLiveCount(), 1);
    IKSelfTest* pSecond = makeSelfTest();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond) << "each call gives a new object";
    EXPECT_EQ(pFirst->GetLiveCount(), 2);
    EXPECT_EQ(pSecond->Release(), 0);
    EXPECT_EQ(pFirst->GetLiveCount(), 1);
    EXPECT_EQ(pFirst->Release(), 0);
}

TEST_F(LoaderTest, UnknownOrUnbuiltIdsFailCleanly)
{
    EXPECT_EQ(m_pfnCreate(0x88001234u, nullptr), nullptr);
    EXPECT_EQ(m_pfnCreate(0, nullptr), nullptr);
}

TEST_F(LoaderTest, FailureSwitchDisablesOneIdOrTheWholeLoader)
{
    platformSetFailures("COMCreateInstance:0x882C0001");
    EXPECT_EQ(makeSelfTest(), nullptr);
    platformSetFailures("");
    IKSelfTest* pSelfTest = makeSelfTest();
    ASSERT_NE(pSelfTest, nullptr);
    pSelfTest->Release();

    platformSetFailures("LoadLibraryA:objhub");
    // The switch matches the library name without regard to case and blocks only that library:
    // KoraSelfTest.dll still loads below.
    EXPECT_EQ(LoadLibraryA("OBJHUB.dll"), nullptr);
    EXPECT_FALSE(initLoader());
    EXPECT_EQ(makeSelfTest(), nullptr);
    EXPECT_NE(LoadLibraryA("KoraSelfTest.dll"), nullptr);
}

TEST(LoadLibraryTest, WindowsNamesMapOntoTheLibrariesBesideTheProgram)
{
    platformSetFailures("");
    // All three spellings differ in case, and one has a folder part, yet each must reach the same
    // self-test library.
    for (const char* pszName : {"KoraSelfTest.dll", "koraselftest.DLL", "Some\\Folder\\KORASELFTEST.dll"}) {
        HMODULE hLibrary = LoadLibraryA(pszName);
        ASSERT_NE(hLibrary, nullptr) << pszName;
        auto pfnCreate = reinterpret_cast<PFN_CreateInstance>(GetProcAddress(hLibrary, "CreateInstance"));
        ASSERT_NE(pfnCreate, nullptr);
        IKUnknown* pObject = pfnCreate(nullptr);
        ASSERT_NE(pObject, nullptr);
        void* pOther = nullptr;
        EXPECT_EQ(pObject->QueryInterface(IID_ICanvas, &pOther), K_FAIL);
        EXPECT_EQ(pObject->Release(), 0);
    }
    EXPECT_EQ(LoadLibraryA("NoSuchLibrary.dll"), nullptr);
    platformSetFailures("GetProcAddress:CreateInstance");
    EXPECT_EQ(GetProcAddress(LoadLibraryA("KoraSelfTest.dll"), "CreateInstance"), nullptr);
    platformSetFailures("");
}

} // namespace
