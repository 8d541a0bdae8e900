/*
 * Tests the component model: how interface ids are packed, which ids QueryInterface answers, and
 * how reference counts end in exactly one destruction. Each test creates a component through
 * KCreateComponent, which hands back one reference. Every successful QueryInterface adds another,
 * and the object is destroyed when Release brings the count to zero. The shared atomic counter
 * g_nDestroyed records each destruction. Tests compare it with the value they read at their start,
 * because the counter keeps growing across tests.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KComponent.h"

namespace {

// The probe interface's own id, built the same way as the system ids checked below.
constexpr std::uint32_t IID_Probe = KInterfaceId(0x2c, 0x7777);

class IProbe : public IKUnknown
{
public:
    virtual int answer() = 0;
};

// It is atomic because in the concurrent test the destructor runs on worker threads.
std::atomic<int> g_nDestroyed{0};

class Probe : public KComponent<IProbe, IID_Probe>
{
public:
    int answer() override { return 42; }
    ~Probe() override { ++g_nDestroyed; }
};

TEST(InterfaceIdTest, PackingRuleGivesTheSystemIds)
{
    // 0x882c5413 is bit 31 set, then 8<<24, 0x2c<<16 and 0x5413 in the low 16 bits; severity 1
    // leaves bit 31 clear.
    EXPECT_EQ(KMakeId(0, 8, 0x2c, 0x5413), 0x882c5413u);
    EXPECT_EQ(KMakeId(1, 8, 0x2c, 0x5413), 0x082c5413u);
    // Any other severity puts its own lowest bit into bit 31.
    EXPECT_EQ(KMakeId(2, 8, 0x2c, 0x5413), 0x082c5413u);
    EXPECT_EQ(KMakeId(3, 8, 0x2c, 0x5413), 0x882c5413u);
    // Fields are masked to their widths.
    EXPECT_EQ(KMakeId(0, 0xFF, 0x1FF, 0x1FFFF), 0xFFFFFFFFu);
    // Each id here pairs by position with the value at the same index in expected.
    const std::uint32_t ids[] = {IID_IRQ5Kernel, IID_ICanvas, IID_ICanvas15, IID_IRQ5INI, IID_IDBAccess,
                                 IID_IHuffman, IID_IRLE4, IID_IRLE8, IID_IKFile32, IID_IKDirectSound,
                                 IID_IKDirectMedia, IID_IKCDRom, IID_IKDirectInput, IID_IKMixer, IID_IKFont,
                                 IID_IKEUIBuffer, IID_IDBBank, IID_IDataHandle, IID_IRLE};
    const std::uint32_t expected[] = {0x88441398, 0x8841051a, 0x8841051b, 0x8858cf99, 0x8836d2d3,
                                      0x88458512, 0x8845850a, 0x88448ec5, 0x8842d0eb, 0x8841ce80,
                                      0x88425234, 0x8841d661, 0x8841c87c, 0x8841d543, 0x884b5cb3,
                                      0x884407da, 0x8836d2d2, 0x883a8c1d, 0x88458699};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        // On a failure the index is printed, which names the id that is off.
        EXPECT_EQ(ids[i], expected[i]) << i;
    }
}

// A component reached under a family id as well as its own.
constexpr std::uint32_t IID_ProbeFamily = KInterfaceId(0x2c, 0x7778);

// The class lists two ids, so a query for either one reaches the same object.
class FamilyProbe : public KComponent<IProbe, IID_ProbeFamily, IID_Probe>
{
public:
    int answer() override { return 7; }
};

TEST(ComponentModelTest, QueryInterfaceAnswersEveryListedIdAndNoOther)
{
    IKUnknown* pObject = KCreateComponent<FamilyProbe>();
    ASSERT_NE(pObject, nullptr);
    struct Case { std::uint32_t nId; KSTATUS nExpected; };
    for (const Case& c : {Case{IID_IKUnknown, K_OK}, Case{IID_ProbeFamily, K_OK}, Case{IID_Probe, K_OK},
                          Case{IID_ICanvas, K_FAIL}, Case{KInterfaceId(0x2c, 0x7779), K_FAIL}}) {
        // The slot starts non-null so the test can see that a failed query writes null and does
        // not leave the old value.
        IProbe* pProbe = reinterpret_cast<IProbe*>(1);
        EXPECT_EQ(pObject->QueryInterface(c.nId, reinterpret_cast<void**>(&pProbe)), c.nExpected) << c.nId;
        if (c.nExpected == K_OK) {
            ASSERT_NE(pProbe, nullptr);
            EXPECT_EQ(pProbe->answer(), 7);
            // Release returns 1 here because the creator's reference is still held.
            EXPECT_EQ(pProbe->Release(), 1);
        } else {
            EXPECT_EQ(pProbe, nullptr);
        }
    }
    // The count reaches zero only after every reference taken in the loop has been given back.
    EXPECT_EQ(pObject->Release(), 0);
}

TEST(ComponentModelTest, QueryInterfaceAnswersBaseAndOwnIdOnly)
{
    IKUnknown* pObject = KCreateComponent<Probe>();
    ASSERT_NE(pObject, nullptr);

    void* pOut = reinterpret_cast<void*>(1);
    EXPECT_EQ(pObject->QueryInterface(IID_ICanvas, &pOut), K_FAIL);
    EXPECT_EQ(pOut, nullptr);

    IProbe* pProbe = nullptr;
    ASSERT_EQ(pObject->QueryInterface(IID_Probe, reinterpret_cast<void**>(&pProbe)), K_OK);
    EXPECT_EQ(pProbe->answer(), 42);
    IKUnknown* pBase = nullptr;
    ASSERT_EQ(pObject->QueryInterface(IID_IKUnknown, reinterpret_cast<void**>(&pBase)), K_OK);

    // Three references now: the creator's and two from QueryInterface.
    const int nBefore = g_nDestroyed;
    EXPECT_EQ(pObject->Release(), 2);
    EXPECT_EQ(pBase->Release(), 1);
    // The destructor has not run yet, because one reference is still held through pProbe.
    EXPECT_EQ(g_nDestroyed, nBefore);
    EXPECT_EQ(pProbe->Release(), 0);
    EXPECT_EQ(g_nDestroyed, nBefore + 1);
}

// Two threads dropping the last two references at once destroy the object
// exactly once, however their decrements interleave.
TEST(ComponentModelTest, ConcurrentReleaseDestroysExactlyOnce)
{
    const int nBefore = g_nDestroyed;
    constexpr int kRounds = 2000;
    for (int i = 0; i < kRounds; ++i) {
        IKUnknown* pObject = KCreateComponent<Probe>();
        // The count is now two, so each thread drops one reference and only the second drop
        // reaches zero.
        pObject->AddRef();
        std::atomic<bool> bGo{false};
        auto release = [&] {
            // Both threads spin until bGo is set, so that their Release calls overlap as closely
            // as possible.
            while (!bGo.load()) {
            }
            pObject->Release();
        };
        std::thread a(release);
        std::thread b(release);
        bGo = true;
        a.join();
        b.join();
    }
    // A double destruction would push the difference above kRounds, and a missed one would leave
    // it below.
    EXPECT_EQ(g_nDestroyed - nBefore, kRounds);
}

} // namespace
