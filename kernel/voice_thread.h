#pragma once
// What the voice thread plays clips with, and one pass of its loop; the
// thread itself is GameKernel::voiceThreadProc.
#include <cstdint>

class GameKernel;

class VoicePlayer
{
public:
    virtual ~VoicePlayer() = default;
    // Stops what plays and starts the clip's file once; a missing file is skipped.
    virtual void playClip(std::int32_t nClip) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
};

// One pass: flushes when the voice option is off, starts the current clip
// or the queue's front, and sets the advisor and playing flags.
void voiceStep(GameKernel& kernel, VoicePlayer& player);
