#pragma once
// Video files (".ton"): any container and codecs that our FFmpeg reads.
// The reader feeds the multimedia-streaming stand-in; the writer makes the
// sample videos and the videos of tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

// ---------------------------------------------------------------------------
// Writing: MPEG-4 video in an AVI file, with an optional PCM sound track.
struct PlatformVideoFormat
{
    int nWidth = 320;
    int nHeight = 240;
    int nFramesPerSecond = 25;
    int nFrameCount = 25;
    // A sound track of a quiet tone (22050 Hz mono) as long as the video.
    bool bWithSound = false;
};

// drawFrame(i, pixels) paints frame i as 24-bit RGB (3 bytes a pixel, rows
// top to bottom, no padding). False with a reason in *psError on failure.
bool platformWriteVideo(const char* pszPath, const PlatformVideoFormat& videoFormat,
                        const std::function<void(int, std::uint8_t*)>& drawFrame, std::string* psError = nullptr);

// ---------------------------------------------------------------------------
// Reading.
class PlatformVideoReader
{
public:
    PlatformVideoReader();
    ~PlatformVideoReader();
    PlatformVideoReader(const PlatformVideoReader&) = delete;
    PlatformVideoReader& operator=(const PlatformVideoReader&) = delete;

    // Opens the first video stream of a file (a Windows path is resolved).
    // With bWithSound, the whole sound track (when there is one) is decoded
    // at once into 16-bit stereo at 44100 Hz (at most ten minutes).
    bool open(const char* pszPath, bool bWithSound);
    void close();

    int width() const;
    int height() const;
    // Time per frame in 100-ns units (the frame rate the file declares).
    std::int64_t timePerFrame() const;

    enum class Step
    {
        Frame, // the next frame was written to the destination
        End,   // the video has no more frames
        Error,
    };
    // Decodes the next frame into 16-bit pixels (pitch in bytes).
    Step readFrame(void* pPixels, int nPitch, PlatformPixelFormat eFormat);
    // Back to the first frame.
    bool rewind();

    // The decoded sound track: interleaved stereo samples; empty when none.
    const std::vector<std::int16_t>& sound() const;
    static constexpr int kSoundRate = 44100;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
