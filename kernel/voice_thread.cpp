// Spoken clips and the advisor figure: the voice thread plays the clips of
// the queue and the current clip; the present step draws the advisor.
#include <atomic>
#include <cstdio>

#include "ICanvas.h"
#include "IKDirectSound.h"
#include "kernel/game_kernel.h"
#include "kernel/sound_player.h"
#include "kernel/system_settings.h"
#include "kernel/voice_thread.h"
#include "win32/threads.h"
#include "win32/time.h"

namespace {

// Frame i of the advisor is loaded from picture id FIRST_ADVISOR_PICTURE + i.
constexpr std::int32_t FIRST_ADVISOR_PICTURE = 1991;
// The advisor is drawn at y = 200 - offset, and the offset moves 4 per present step, so a full
// slide takes 51 steps, offsets 0 to 200.
constexpr std::int32_t ADVISOR_SLIDE_HEIGHT = 200;
constexpr std::int32_t ADVISOR_SLIDE_STEP = 4;
constexpr DWORD MOUTH_FRAME_MILLISECONDS = 70;
constexpr DWORD VOICE_STEP_MILLISECONDS = 100;

// Clips as files "Data\OS\<id>.xfx" played by one SoundPlayer.
class SoundVoicePlayer : public VoicePlayer
{
public:
    explicit SoundVoicePlayer(IDirectSound* pDirectSound) : m_player(pDirectSound, 100) {}

    void playClip(std::int32_t nClip) override
    {
        // "Data\OS\", the eleven characters of the lowest i32, ".xfx" and the terminator take 24
        // of these bytes.
        char szFile[32];
        std::snprintf(szFile, sizeof szFile, "Data\\OS\\%d.xfx", nClip);
        // Stopped even when the new file fails to load, so a missing clip leaves silence rather
        // than the old clip.
        m_player.stop();
        if (m_player.loadWave(szFile)) {
            // Played once: a looping buffer reads as not playing and would let the queue start
            // over it.
            m_player.play(0);
        }
    }
    void stop() override { m_player.stop(); }
    bool isPlaying() override { return m_player.isPlaying(); }
    void release() { m_player.release(); }

private:
    SoundPlayer m_player;
};

// Takes the front id of the queue; 0 when it is empty.
std::int32_t takeFront(GameKernel& kernel)
{
    // The lock covers both the check and the pop, so a push from another thread cannot slip
    // between them; a queued 0 is taken but reads as nothing.
    std::lock_guard lock(kernel.m_voiceQueueLock);
    if (kernel.m_voiceQueue.empty()) {
        return 0;
    }
    const std::int32_t nClip = kernel.m_voiceQueue.front();
    kernel.m_voiceQueue.pop_front();
    return nClip;
}

} // namespace

void voiceStep(GameKernel& kernel, VoicePlayer& player)
{
    // 1-3. The voice option off: silence and an empty queue. The flush reads
    // the settings' own option byte, so it acts at once when the option is
    // switched off, before a present step refreshes the copy; without a
    // settings record the copy stands in for it.
    if (kernel.m_bVoiceEnabled == 0) {
        player.stop();
    }
    // A relaxed load, since only this byte's value matters, not its order with other data.
    const std::uint8_t bVoiceOption =
        kernel.m_pSettings != nullptr
            ? std::atomic_ref<std::uint8_t>(kernel.m_pSettings->m_bOption[OPT_VOICE]).load(std::memory_order_relaxed)
            : kernel.m_bVoiceEnabled.load();
    if (bVoiceOption == 0) {
        kernel.m_bFlushVoiceQueue = 1;
    }
    // While the option stays off, every pass flushes again, so clips pushed in the meantime never
    // play.
    if (kernel.m_bFlushVoiceQueue != 0) {
        player.stop();
        kernel.clearVoiceQueue();
        kernel.m_bFlushVoiceQueue = 0;
    }
    // The advisor talks while a clip plays or waits.
    const bool bQueueEmpty = kernel.voiceQueueLength() == 0;
    if (kernel.m_nVoiceClip == 0 && bQueueEmpty) {
        kernel.m_bAdvisorTalking = 0;
    } else if (kernel.m_nAdvisorState == ADVISOR_SHOWN) {
        kernel.m_bAdvisorTalking = 1;
    }
    // Sampled before anything starts, so the queue below waits while a clip from an earlier pass
    // is still heard.
    const bool bWasPlaying = player.isPlaying();
    kernel.m_bVoicePlaying = bWasPlaying ? 1 : 0;
    // Nothing to play.
    std::int32_t nClip = kernel.m_nVoiceClip;
    if (nClip <= 0 && bQueueEmpty) {
        return;
    }
    // 7-8. A clip started in this pass is heard: the queue waits for the
    // next pass rather than replacing it at once.
    bool bStarted = false;
    // Clips from ADVISOR_FIRST_CLIP up wait until drawAdvisor has slid the advisor fully in and
    // set talking; other clips start at once.
    const bool bAdvisorClip = nClip >= ADVISOR_FIRST_CLIP;
    if (nClip != 0 && (!bAdvisorClip || kernel.m_bAdvisorTalking != 0)) {
        player.playClip(nClip);
        // Clears the current clip only if it still holds the id just played; an id stored by
        // another thread meanwhile stays for the next pass.
        kernel.m_nVoiceClip.compare_exchange_strong(nClip, 0);
        bStarted = true;
    }
    if (!bStarted && !bWasPlaying && kernel.m_nVoiceClip == 0 && (!bAdvisorClip || kernel.m_bAdvisorTalking != 0)) {
        const std::int32_t nFront = takeFront(kernel);
        if (nFront != 0) {
            // voiceThreadProc rewrites this flag from the player right after the pass, so it falls
            // back to 0 when the clip's file was missing.
            kernel.m_bVoicePlaying = 1;
            player.playClip(nFront);
        }
    }
}

DWORD GameKernel::voiceThreadProc(LPVOID pKernel)
{
    GameKernel& kernel = *static_cast<GameKernel*>(pKernel);
    // Without a DirectSound component the player gets a null device, and the loop still runs its
    // passes.
    SoundVoicePlayer player(kernel.m_pDirectSound != nullptr ? kernel.m_pDirectSound->GetDirectSound() : nullptr);
    while (kernel.m_bStopVoiceThread == 0) {
        voiceStep(kernel, player);
        kernel.m_bVoicePlaying = player.isPlaying() ? 1 : 0;
        Sleep(VOICE_STEP_MILLISECONDS);
    }
    player.release();
    return 0;
}

void GameKernel::pushVoiceClip(std::int32_t nClip)
{
    // pushVoiceClip, clearVoiceQueue, voiceQueueLength, takeFront and drawAdvisor all take
    // m_voiceQueueLock, because both the voice thread and the game's thread touch the queue.
    std::lock_guard lock(m_voiceQueueLock);
    m_voiceQueue.push_back(nClip);
}

void GameKernel::clearVoiceQueue()
{
    std::lock_guard lock(m_voiceQueueLock);
    m_voiceQueue.clear();
}

std::size_t GameKernel::voiceQueueLength()
{
    std::lock_guard lock(m_voiceQueueLock);
    return m_voiceQueue.size();
}

bool GameKernel::isAdvisorIdle()
{
    // An advisor that is still sliding in or out does not count as idle.
    return voiceQueueLength() == 0 && m_nVoiceClip == 0 && m_nAdvisorState == ADVISOR_HIDDEN;
}

bool GameKernel::loadAdvisorFrames()
{
    if (m_ppAdvisorFrames == nullptr) {
        // Allocated once with null entries and then kept, so a later call reloads into the same
        // Picture objects.
        m_ppAdvisorFrames = new Picture*[ADVISOR_FRAME_COUNT]();
    }
    for (std::int32_t i = 0; i < ADVISOR_FRAME_COUNT; ++i) {
        if (m_ppAdvisorFrames[i] == nullptr) {
            m_ppAdvisorFrames[i] = new Picture();
        }
        // Stops at the first frame that fails; earlier frames stay loaded, and freeAdvisorFrames
        // still frees every slot.
        if (!loadPicture(0, FIRST_ADVISOR_PICTURE + i, m_ppAdvisorFrames[i])) {
            return false;
        }
    }
    return true;
}

void GameKernel::freeAdvisorFrames()
{
    if (m_ppAdvisorFrames == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < ADVISOR_FRAME_COUNT; ++i) {
        delete m_ppAdvisorFrames[i];
    }
    delete[] m_ppAdvisorFrames;
    m_ppAdvisorFrames = nullptr;
}

namespace {

void drawAdvisorFrame(GameKernel& kernel, std::int32_t nFrame, std::int32_t y)
{
    // A missing canvas, array or frame skips the draw, so drawAdvisor may run before the frames
    // are loaded.
    if (kernel.m_pCanvas != nullptr && kernel.m_ppAdvisorFrames != nullptr &&
        kernel.m_ppAdvisorFrames[nFrame] != nullptr) {
        kernel.m_pCanvas->Draw(0, y, kernel.m_ppAdvisorFrames[nFrame], nullptr);
    }
}

} // namespace

void GameKernel::drawAdvisor()
{
    std::size_t nQueue = 0;
    std::int32_t nFront = 0;
    {
        std::lock_guard lock(m_voiceQueueLock);
        nQueue = m_voiceQueue.size();
        nFront = nQueue > 0 ? m_voiceQueue.front() : 0;
    }
    const std::int32_t nClip = m_nVoiceClip;
    const std::int32_t nState = m_nAdvisorState;
    const bool bPlaying = m_bVoicePlaying != 0;
    // The advisor is called when the current clip is an advisor clip, or, with no current clip,
    // when the queue's front is one.
    const bool bCalled = nClip >= ADVISOR_FIRST_CLIP || (nClip == 0 && nQueue > 0 && nFront >= ADVISOR_FIRST_CLIP);

    // One step per call: hidden, sliding in, shown, sliding out, hidden; a slide that has begun
    // finishes whatever the clips do.
    if ((bCalled && nState == ADVISOR_HIDDEN) || nState == ADVISOR_SLIDING_IN) {
        m_nAdvisorState = ADVISOR_SLIDING_IN;
        // Runs only on the first slide-in step, since the offset grows by 4 right after it.
        if (m_nAdvisorOffset == 0) {
            playSoundEffect11();
        }
        if (m_nAdvisorOffset >= ADVISOR_SLIDE_HEIGHT) {
            m_nAdvisorOffset = ADVISOR_SLIDE_HEIGHT;
            m_nAdvisorState = ADVISOR_SHOWN;
            // Set so that the next call enters the talking branch before the voice thread starts
            // the clip; that thread's next pass rewrites the flag from the player.
            m_bVoicePlaying = 1;
            m_bAdvisorTalking = 1;
        }
        drawAdvisorFrame(*this, 0, ADVISOR_SLIDE_HEIGHT - m_nAdvisorOffset);
        if (m_nAdvisorOffset < ADVISOR_SLIDE_HEIGHT) {
            m_nAdvisorOffset += ADVISOR_SLIDE_STEP;
        }
    } else if (bPlaying && nState == ADVISOR_SHOWN) {
        if (m_nAdvisorMouthFrame > ADVISOR_FRAME_COUNT - 1) {
            m_nAdvisorMouthFrame = 0;
        }
        drawAdvisorFrame(*this, m_nAdvisorMouthFrame, 0);
        const DWORD nNow = GetTickCount();
        // Unsigned subtraction keeps the interval right across a GetTickCount wrap.
        if (nNow - m_nAdvisorMouthTime > MOUTH_FRAME_MILLISECONDS) {
            ++m_nAdvisorMouthFrame;
            m_nAdvisorMouthTime = nNow;
        }
    } else if ((nQueue == 0 && nClip == 0 && !bPlaying && nState == ADVISOR_SHOWN) ||
               nState == ADVISOR_SLIDING_OUT) {
        m_nAdvisorState = ADVISOR_SLIDING_OUT;
        // Mirrors the slide-in, from offset 200 down by 4; at 0 the advisor is hidden and stops
        // talking.
        if (m_nAdvisorOffset <= 0) {
            m_nAdvisorState = ADVISOR_HIDDEN;
            m_bAdvisorTalking = 0;
            m_nAdvisorOffset = 0;
        }
        drawAdvisorFrame(*this, 0, ADVISOR_SLIDE_HEIGHT - m_nAdvisorOffset);
        if (m_nAdvisorOffset > 0) {
            m_nAdvisorOffset -= ADVISOR_SLIDE_STEP;
        }
    }
}
