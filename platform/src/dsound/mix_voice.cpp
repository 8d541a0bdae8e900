// Resampling and mixing of one buffer's PCM data into the stereo output.
#include <algorithm>

#include "dsound/sound_device.h"

namespace rq5sound {

namespace {

// The step is source frames per output frame in 32.32 fixed point. For example, 22050 into 44100
// gives 0x80000000, which is half a frame.
std::uint64_t stepFor(DWORD nSourceRate, DWORD nOutRate)
{
    return (static_cast<std::uint64_t>(nSourceRate) << 32) / nOutRate;
}

} // namespace

std::int32_t MixVoice::sampleAt(DWORD nFrame, int nChannel) const
{
    const BYTE* p = m_pData + static_cast<std::size_t>(nFrame) * m_nBlockAlign +
                    static_cast<std::size_t>(nChannel) * m_nBytesPerSample;
    if (m_nBytesPerSample == 1) {
        // The unsigned 8-bit sample is centred on 128 and scaled to the 16-bit range: 255 becomes
        // 32512 and 0 becomes -32768.
        return (static_cast<std::int32_t>(p[0]) - 128) << 8;
    }
    // Two bytes read as little-endian signed 16-bit.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// The position counts frames in 32.32 fixed point. When the position reaches the end, a looping
// voice wraps, and any other voice stops, rewinds and returns false.
bool MixVoice::wrapOrStop()
{
    const std::uint64_t nLength = static_cast<std::uint64_t>(m_nFrames) << 32;
    if (m_nPosition < nLength) {
        return true;
    }
    if (m_bLooping && nLength != 0) {
        m_nPosition %= nLength;
        return true;
    }
    // A finished buffer rests at its start, as a stopped one would be rewound.
    m_bPlaying = false;
    m_nPosition = 0;
    return false;
}

void MixVoice::render(std::int32_t* pMix, std::uint64_t nFrames, DWORD nOutRate)
{
    const std::uint64_t nStep = stepFor(m_nRate, nOutRate);
    for (std::uint64_t i = 0; i < nFrames && m_bPlaying; ++i) {
        if (!wrapOrStop()) {
            break;
        }
        const DWORD nFrame = playFrame();
        DWORD nNext = nFrame + 1;
        if (nNext >= m_nFrames) {
            // On the last frame, a looping voice interpolates toward frame 0, and any other voice
            // holds its last sample.
            nNext = m_bLooping ? 0 : nFrame;
        }
        // The top 16 bits of the fraction drive linear interpolation. For example, a fraction of
        // 0x8000 takes the midpoint of a and b.
        const auto nFraction = static_cast<std::int64_t>((m_nPosition >> 16) & 0xFFFF);
        for (int c = 0; c < kOutputChannels; ++c) {
            // A mono source feeds every output channel, and a stereo source maps channel to
            // channel.
            const int nSourceChannel = std::min(c, m_nChannels - 1);
            const std::int64_t a = sampleAt(nFrame, nSourceChannel);
            const std::int64_t b = sampleAt(nNext, nSourceChannel);
            const auto nValue = static_cast<float>(a + (((b - a) * nFraction) >> 16));
            pMix[i * kOutputChannels + c] += static_cast<std::int32_t>(nValue * m_fGain);
        }
        m_nPosition += nStep;
    }
    // A final wrap keeps the position inside the buffer after the last step, so playFrame stays in
    // range.
    if (m_bPlaying) {
        wrapOrStop();
    }
}

void MixVoice::advance(std::uint64_t nFrames, DWORD nOutRate)
{
    if (!m_bPlaying) {
        return;
    }
    using Wide = unsigned __int128;
    const Wide nLength = static_cast<Wide>(m_nFrames) << 32;
    // 128-bit arithmetic keeps a long catch-up from overflowing. It ends, wraps and stops the
    // voice the same way render would, without mixing any samples.
    const Wide nTarget = m_nPosition + static_cast<Wide>(nFrames) * stepFor(m_nRate, nOutRate);
    if (nTarget < nLength) {
        m_nPosition = static_cast<std::uint64_t>(nTarget);
    } else if (m_bLooping && nLength != 0) {
        m_nPosition = static_cast<std::uint64_t>(nTarget % nLength);
    } else {
        m_bPlaying = false;
        m_nPosition = 0;
    }
}

} // namespace rq5sound
