/*
 * Builds test media in memory and on disk: appendLe and appendId write fields, chunk wraps a
 * payload, riff wraps chunks, and wave assembles a "fmt " and a "data" chunk from a
 * WaveFileContent whose fields tests change to get files a reader should refuse. writeTempFile
 * saves bytes under a per-process name kept in a static registry whose destructor deletes them at
 * exit. writeClip reserves such a path and fills it through platformWriteVideo, painting each
 * frame with drawClipFrame.
 */
#pragma once
// Helpers of the media tests: generated RIFF WAVE files and video clips.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/video_file.h"
#include "win32/mmsystem.h"

namespace mediatest {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, for nBytes from 1 to 4: 0x1234 with 2 bytes gives 34 12.
inline void appendLe(Bytes& out, std::uint32_t nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(nValue >> (8 * i)));
    }
}

// Copies exactly four characters and no terminator, so the id must have at least four.
inline void appendId(Bytes& out, const char* pszId)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(pszId[i]));
    }
}

// A chunk with a declared size (by default the payload's) and its pad byte.
inline Bytes chunk(const char* pszId, const Bytes& payload, std::int64_t nDeclared = -1)
{
    Bytes out;
    appendId(out, pszId);
    // A negative nDeclared uses the payload size, and any other value is written as given, so a
    // test can declare a size the bytes don't match; the pad byte is never counted: a 3-byte
    // payload declares 3 and takes 8 + 3 + 1 = 12 bytes.
    appendLe(out, nDeclared < 0 ? static_cast<std::uint32_t>(payload.size()) : static_cast<std::uint32_t>(nDeclared), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

inline Bytes riff(const char* pszForm, const std::vector<Bytes>& chunks, std::int64_t nDeclared = -1)
{
    Bytes payload;
    appendId(payload, pszForm);
    for (const Bytes& c : chunks) {
        payload.insert(payload.end(), c.begin(), c.end());
    }
    return chunk("RIFF", payload, nDeclared);
}

struct WaveFileContent
{
    std::uint16_t nFormatTag = 1;
    std::uint16_t nChannels = 1;
    std::uint32_t nRate = 22050;
    std::uint16_t nBits = 16;
    std::uint32_t nFrames = 2205; // 100 ms at 22050 Hz
    int nAmplitude = 10000;       // of a 441 Hz sine, in 16-bit units
    bool bExtraSize = false;      // an 18-byte "fmt " chunk with cbSize
};

inline Bytes formatChunk(const WaveFileContent& waveContent)
{
    Bytes fmt;
    // The fmt payload is 16 bytes, or 18 with bExtraSize; both are even, so chunk adds no pad.
    const std::uint16_t nBlock = static_cast<std::uint16_t>(waveContent.nChannels * waveContent.nBits / 8);
    appendLe(fmt, waveContent.nFormatTag, 2);
    appendLe(fmt, waveContent.nChannels, 2);
    appendLe(fmt, waveContent.nRate, 4);
    appendLe(fmt, waveContent.nRate * nBlock, 4);
    appendLe(fmt, nBlock, 2);
    appendLe(fmt, waveContent.nBits, 2);
    if (waveContent.bExtraSize) {
        appendLe(fmt, 0, 2);
    }
    return chunk("fmt ", fmt);
}

inline Bytes samples(const WaveFileContent& waveContent)
{
    Bytes data;
    for (std::uint32_t i = 0; i < waveContent.nFrames; ++i) {
        // At the default 22050 Hz a 441 Hz cycle is exactly 50 samples, and every channel gets the
        // same value.
        const double dValue = waveContent.nAmplitude * std::sin(2.0 * 3.14159265358979 * 441.0 * i / waveContent.nRate);
        for (int c = 0; c < waveContent.nChannels; ++c) {
            if (waveContent.nBits == 8) {
                // 8-bit samples are unsigned around 128 and scaled down by 256 with truncation:
                // amplitude 10000 gives at most 39 either way, so bytes stay within 89 to 167.
                data.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(dValue) / 256));
            } else {
                appendLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(dValue)), 2);
            }
        }
    }
    return data;
}

inline Bytes wave(const WaveFileContent& waveContent = {})
{
    return riff("WAVE", {formatChunk(waveContent), chunk("data", samples(waveContent))});
}

// Removes the files a test process wrote when the process ends.
struct TempFileRegistry
{
    std::vector<std::string> paths;
    ~TempFileRegistry()
    {
        for (const std::string& sPath : paths) {
            std::remove(sPath.c_str());
        }
    }
};

inline TempFileRegistry& tempFiles()
{
    // Built on first use and destroyed at normal process exit, when its destructor deletes every
    // recorded path.
    static TempFileRegistry s_registry;
    return s_registry;
}

inline std::string writeTempFile(const std::string& sName, const Bytes& bytes)
{
    // Per process: ctest runs test processes side by side.
    const std::string sPath = ::testing::TempDir() + "rq5media-" + std::to_string(::getpid()) + "-" + sName;
    // The path is recorded before the file is opened, so it is returned and later deleted even
    // when fopen fails.
    tempFiles().paths.push_back(sPath);
    std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile != nullptr) {
        if (!bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        }
        std::fclose(pFile);
    }
    return sPath;
}

// A generated clip: the left half one colour, the right half another, and a
// grey bar at the bottom whose brightness (20 x frame) counts the frames.
struct ClipColours
{
    std::uint8_t left[3] = {230, 0, 0};
    std::uint8_t right[3] = {0, 0, 230};
};

inline void drawClipFrame(int nIndex, std::uint8_t* pRgb, int nWidth, int nHeight, const ClipColours& colours)
{
    // The grey is 20 * nIndex kept in 8 bits, so it wraps from frame 13 on, where 260 becomes 4;
    // the bar covers rows from nHeight * 3 / 4, rows 48 to 63 when nHeight is 64.
    const std::uint8_t nGrey = static_cast<std::uint8_t>(20 * nIndex);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            std::uint8_t* p = pRgb + (y * nWidth + x) * 3;
            const std::uint8_t* pColour = x < nWidth / 2 ? colours.left : colours.right;
            for (int c = 0; c < 3; ++c) {
                p[c] = y >= nHeight * 3 / 4 ? nGrey : pColour[c];
            }
        }
    }
}

inline std::string writeClip(const std::string& sName, const PlatformVideoFormat& videoFormat, const ClipColours& colours = {})
{
    const std::string sPath = writeTempFile(sName, {});
    std::string sError;
    const bool bWritten = platformWriteVideo(
        sPath.c_str(), videoFormat, [&](int i, std::uint8_t* p) { drawClipFrame(i, p, videoFormat.nWidth, videoFormat.nHeight, colours); },
        &sError);
    // A failed write is reported through EXPECT_TRUE with the error text, and the path is returned
    // anyway.
    EXPECT_TRUE(bWritten) << sError;
    return sPath;
}

} // namespace mediatest
