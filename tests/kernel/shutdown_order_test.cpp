// The shutdown's order, seen from the objects the kernel holds: the settings
// are saved first, the voice thread ends before any component goes, the
// components go in their order, the mixer gets the start-up volume back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ICanvas.h"
#include "direct_draw_stub.h"
#include "IDBAccess.h"
#include "IKDirectInput.h"
#include "IKDirectSound.h"
#include "IKEUIBuffer.h"
#include "IKFont.h"
#include "IKMixer.h"
#include "fake_input.h"
#include "kernel/game_kernel.h"
#include "kernel/system_settings.h"
#include "win32/ddraw.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {

// Shared record of events, cleared at the start of the test and compared as a whole at its end.
// The voice thread appends to it too. The expected list only matches if the kernel waits for that
// thread to finish before it releases any component.
std::vector<std::string> g_log;

// Each fake logs its last release under its name.
template <class TBase, class TCount>
class Logged : public TBase
{
public:
    // The name is kept as a pointer, not copied. Every fake here is given a string literal, which
    // outlives the object.
    explicit Logged(const char* pszName) : m_pszName(pszName) {}
    // Logs the name before `delete this`, then returns 0 without touching any member. Any call to
    // Release therefore counts as the object's last, and the log records one entry per release the
    // kernel makes.
    TCount releaseLogged()
    {
        g_log.emplace_back(m_pszName);
        delete this;
        return 0;
    }

protected:
    // Not owned; see the constructor.
    const char* m_pszName;
};

// The three reference-counting members for the kernel's own interfaces. AddRef keeps no count and
// always answers 2, and Release goes straight to releaseLogged.
#define KFAKE_UNKNOWN                                                                                              \
    KSTATUS QueryInterface(std::uint32_t, void**) override { return K_FAIL; }                                   \
    std::int32_t AddRef() override { return 2; }                                                                 \
    std::int32_t Release() override { return this->releaseLogged(); }
// The same three members with the DirectDraw signatures. QueryInterface refuses with
// E_NOINTERFACE.
#define DDFAKE_UNKNOWN                                                                                             \
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }                                  \
    ULONG AddRef() override { return 2; }                                                                        \
    ULONG Release() override { return this->releaseLogged(); }

// Every surface operation answers E_NOTIMPL. Only its release is observed, once as the back
// surface and once as the front surface.
class FakeSurface : public Logged<IDirectDrawSurface7, ULONG>
{
public:
    using Logged::Logged;
    DDFAKE_UNKNOWN
    HRESULT AddAttachedSurface(IDirectDrawSurface7*) override { return E_NOTIMPL; }
    HRESULT Blt(RECT*, IDirectDrawSurface7*, RECT*, DWORD, DDBLTFX*) override { return E_NOTIMPL; }
    HRESULT Flip(IDirectDrawSurface7*, DWORD) override { return E_NOTIMPL; }
    HRESULT GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7**) override { return E_NOTIMPL; }
    HRESULT GetColorKey(DWORD, DDCOLORKEY*) override { return E_NOTIMPL; }
    HRESULT GetPixelFormat(DDPIXELFORMAT*) override { return E_NOTIMPL; }
    HRESULT GetSurfaceDesc(DDSURFACEDESC2*) override { return E_NOTIMPL; }
    HRESULT IsLost() override { return E_NOTIMPL; }
    HRESULT Lock(RECT*, DDSURFACEDESC2*, DWORD, HANDLE) override { return E_NOTIMPL; }
    HRESULT Restore() override { return E_NOTIMPL; }
    HRESULT SetColorKey(DWORD, DDCOLORKEY*) override { return E_NOTIMPL; }
    HRESULT Unlock(RECT*) override { return E_NOTIMPL; }
};

// DirectDrawStub supplies the rest of IDirectDraw7. This class is built from its log name like the
// other fakes, and adds only the logging reference members.
class FakeDirectDraw : public DirectDrawStub<Logged<IDirectDraw7, ULONG>>
{
public:
    using DirectDrawStub::DirectDrawStub;
    DDFAKE_UNKNOWN
};

// Every lookup and read fails. Only FreeBuffer reports K_OK.
class FakeDataBank : public Logged<IDBAccess, std::int32_t>
{
public:
    using Logged::Logged;
    KFAKE_UNKNOWN
    KSTATUS Open(const char*) override { return K_FAIL; }
    KSTATUS ReadEntry(const DBKey*, DBBuffer*, std::int32_t) override { return K_FAIL; }
    KSTATUS FreeBuffer(DBBuffer*) override { return K_OK; }
    KSTATUS GetBank(std::int32_t, IDBBank**, std::int32_t) override { return K_FAIL; }
    KSTATUS GetDecodedSize(const DBKey*, std::int32_t*, std::int32_t) override { return K_FAIL; }
    KSTATUS ReadEntryInto(const DBKey*, void*, std::int32_t) override { return K_FAIL; }
    KSTATUS GetBankAgain(std::int32_t, IDBBank**, std::int32_t) override { return K_FAIL; }
    KSTATUS GetName(char**) override { return K_FAIL; }
    KSTATUS GetPath(std::int32_t, char**, std::int32_t) override { return K_FAIL; }
    KSTATUS FreeString(char**) override { return K_FAIL; }
};

// Reports a fixed 800 by 600 size. All drawing calls fail.
class FakeCanvas : public Logged<ICanvas, std::int32_t>
{
public:
    using Logged::Logged;
    KFAKE_UNKNOWN
    KSTATUS Create(const CanvasDesc*) override { return K_FAIL; }
    KSTATUS FillRect(const FillRectDesc*) override { return K_FAIL; }
    KSTATUS SetClipRect(const RECT*) override { return K_FAIL; }
    KSTATUS Draw(std::int32_t, std::int32_t, const PictureBase*, const DrawEffect*) override { return K_FAIL; }
    KSTATUS GetBuffer(std::uint16_t**) override { return K_FAIL; }
    KSTATUS CopyToSurface(IDirectDrawSurface7*) override { return K_FAIL; }
    std::int32_t GetWidth() override { return 800; }
    std::int32_t GetHeight() override { return 600; }
};

// Fixed metrics: 16 pixels high, 16 wide for double-byte characters and 8 for single-byte ones.
// Drawing always succeeds.
class FakeFont : public Logged<IKFont, std::int32_t>
{
public:
    using Logged::Logged;
    KFAKE_UNKNOWN
    KSTATUS Init(std::int32_t, std::int32_t) override { return K_OK; }
    std::uint16_t GetHeight() override { return 16; }
    std::uint16_t GetDoubleByteWidth() override { return 16; }
    std::uint16_t GetSingleByteWidth() override { return 8; }
    KSTATUS DrawText(std::uint16_t*, std::int32_t, std::int32_t, const char*, std::int32_t, std::uint16_t,
                     std::uint32_t) override
    {
        return K_OK;
    }
};

// Every region call succeeds. Its release is logged as "hit regions", which is the name the
// expected list checks.
class FakeUIBuffer : public Logged<IKEUIBuffer, std::int32_t>
{
public:
    using Logged::Logged;
    KFAKE_UNKNOWN
    KSTATUS Init(const UIBufferDesc*) override { return K_OK; }
    KSTATUS AllocRegionId(std::int32_t*) override { return K_OK; }
    KSTATUS AddRegion(const UIRegion*) override { return K_OK; }
    KSTATUS RemoveRegion(const UIRegion*) override { return K_OK; }
    KSTATUS HitTest(std::int32_t, std::int32_t, std::int32_t*) override { return K_OK; }
};

// The rest of the input interface comes from FakeInputOn. Only the logging reference members are
// added here.
class FakeInput : public FakeInputOn<Logged<IKDirectInput, std::int32_t>>
{
public:
    using FakeInputOn::FakeInputOn;
    KFAKE_UNKNOWN
};

// Shutdown returns true without logging, so the log shows only the component's release, not any
// earlier shutdown call.
class FakeSound : public Logged<IKDirectSound, std::int32_t>
{
public:
    using Logged::Logged;
    KFAKE_UNKNOWN
    bool Init(HWND) override { return true; }
    bool Shutdown() override { return true; }
    bool LoadWave(BYTE, const char*) override { return false; }
    bool LoadMemory(BYTE, const void*, WAVEFORMATEX, DWORD) override { return false; }
    bool Unload(BYTE) override { return false; }
    bool Play(BYTE, BYTE) override { return false; }
    void Stop(BYTE) override {}
    bool SetVolume(int) override { return true; }
    bool IsPlaying(BYTE) override { return false; }
    int GetVolume(BYTE) override { return 100; }
    IDirectSound* GetDirectSound() override { return nullptr; }
};

// Logs volume reads and writes as well as its release. This lets the expected list place the
// settings' read and the kernel's restore relative to the other events.
class FakeMixer : public Logged<IKMixer, std::int32_t>
{
public:
    using Logged::Logged;
    KFAKE_UNKNOWN
    KSTATUS SetVolume(std::int32_t nVolume) override
    {
        // The kernel's restore appears as "mixer volume 40", which matches the m_nSavedMixerVolume
        // the test sets.
        g_log.push_back("mixer volume " + std::to_string(nVolume));
        return K_OK;
    }
    std::int32_t GetVolume() override
    {
        g_log.emplace_back("mixer volume read");
        // Answers 55, which differs from the saved 40. A restore that wrote back the value read
        // here would log "mixer volume 55" and fail the comparison.
        return 55;
    }
    KSTATUS Init(HWND) override { return K_OK; }
};

// Polls the kernel's stop flag every 100 ms and logs only after it sees the flag set. "voice
// thread ends" can therefore come only after the shutdown has asked the thread to stop.
DWORD fakeVoiceThread(LPVOID pKernel)
{
    auto& kernel = *static_cast<GameKernel*>(pKernel);
    while (kernel.m_bStopVoiceThread == 0) {
        Sleep(100);
    }
    g_log.emplace_back("voice thread ends");
    return 0;
}

// Builds a kernel by hand, fills every component slot with a logging fake, starts a voice thread,
// then drops the last reference and compares the whole log with the expected order.
TEST(KernelShutdown, RunsInItsOrder)
{
    g_log.clear();
    // The test never deletes the kernel. The single AddRef here paired with the Release below is
    // expected to bring the count to 0, which runs the shutdown.
    auto* pKernel = new GameKernel();
    pKernel->AddRef();
    // Shutdown saves these settings first, and that save reads the mixer volume.
    pKernel->m_pSettings = new SystemSettings(pKernel);
    // Any message box raised during the shutdown returns 1 at once instead of waiting for a user.
    pKernel->m_messageBox = [](HWND, const char*, const char*, UINT) { return 1; };
    pKernel->m_pBackSurface = new FakeSurface("back surface");
    pKernel->m_pFrontSurface = new FakeSurface("front surface");
    pKernel->m_pDirectDraw = new FakeDirectDraw("DirectDraw");
    pKernel->m_pDataBank = new FakeDataBank("data bank");
    pKernel->m_pCanvas = new FakeCanvas("canvas");
    pKernel->m_pFont = new FakeFont("font");
    pKernel->m_pUIBuffer = new FakeUIBuffer("hit regions");
    pKernel->m_pInput = new FakeInput("input");
    pKernel->m_pDirectSound = new FakeSound("sound");
    pKernel->m_pMixer = new FakeMixer("mixer");
    // The volume the shutdown must put back, deliberately different from the 55 the mixer reports
    // now.
    pKernel->m_nSavedMixerVolume = 40;
    // The thread gets the kernel pointer and loops until the shutdown sets m_bStopVoiceThread.
    pKernel->m_hVoiceThread = CreateThread(nullptr, 0, fakeVoiceThread, pKernel, 0, nullptr);
    // If the thread cannot be created, the test stops here and the kernel is never released.
    ASSERT_NE(pKernel->m_hVoiceThread, nullptr);

    // A return of 0 shows the reference just added was the only one, so the shutdown has run.
    EXPECT_EQ(pKernel->Release(), 0);
    // Reading order: the volume is read while the settings are saved, the voice thread ends, each
    // component is released in turn, and the mixer gets 40 back just before its own release.
    const std::vector<std::string> expected{
        "mixer volume read", // the settings record the volume when saved
        "voice thread ends", "back surface", "front surface", "DirectDraw", "data bank", "canvas", "font",
        "hit regions",       "input",        "sound",         "mixer volume 40", "mixer"};
    // The whole vector is compared, so a missing, extra or reordered entry fails the test.
    EXPECT_EQ(g_log, expected);
}

} // namespace
