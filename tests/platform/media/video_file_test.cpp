/*
 * Tests the video reader on clips written by writeClip. A good clip reports its size, frame time
 * and sound, returns its frames in order and can be rewound. Noise, empty, missing, cut or
 * overwritten files are refused or end early. Patched stream-header scale and rate values either
 * change the frame time or make open fail. Reading goes through open, then readFrame until it
 * returns something other than Frame; rewind starts again from the first frame.
 */
#include <gtest/gtest.h>

#include "media_test_support.h"
#include "platform/video_file.h"

namespace {

using mediatest::writeClip;

// Each helper takes one 5-bit field and shifts it left by 3, giving 0 to 248. For example, 0xF800
// gives red (31 << 3) = 248.
int red565(std::uint16_t n) { return (n >> 11) << 3; }
int blue565(std::uint16_t n) { return (n & 0x1F) << 3; }
int green555(std::uint16_t n) { return ((n >> 5) & 0x1F) << 3; }

TEST(VideoFileTest, WrittenClipReadsBackFrameByFrame)
{
    PlatformVideoFormat videoFormat;
    videoFormat.nWidth = 64;
    videoFormat.nHeight = 48;
    videoFormat.nFrameCount = 10;
    videoFormat.bWithSound = true;
    const std::string sPath = writeClip("clip.ton", videoFormat);

    PlatformVideoReader reader;
    ASSERT_TRUE(reader.open(sPath.c_str(), true));
    EXPECT_EQ(reader.width(), 64);
    EXPECT_EQ(reader.height(), 48);
    // The frame time is in units where 400000 is a twenty-fifth of a second, so 10000000 / 25.
    EXPECT_EQ(reader.timePerFrame(), 400000) << "25 frames a second";
    // 0.4 s of stereo sound at 44100 Hz.
    EXPECT_NEAR(static_cast<double>(reader.sound().size()), 0.4 * 44100 * 2, 2 * 1200);

    std::vector<std::uint16_t> pixels(64 * 48);
    int nFrames = 0;
    // The pitch is 128 bytes, one row of 64 two-byte pixels.
    while (reader.readFrame(pixels.data(), 64 * 2, PlatformPixelFormat::RGB565) == PlatformVideoReader::Step::Frame) {
        SCOPED_TRACE(nFrames);
        // Row 10 is sampled at columns 8 and 56. The left sample must be mostly red and the right
        // one mostly blue.
        const std::uint16_t nLeft = pixels[10 * 64 + 8];
        const std::uint16_t nRight = pixels[10 * 64 + 56];
        EXPECT_GT(red565(nLeft), 180);
        EXPECT_LT(blue565(nLeft), 60);
        EXPECT_GT(blue565(nRight), 180);
        EXPECT_LT(red565(nRight), 60);
        // The pixel at row 44, column 32 gains about 20 of red per frame: about 0 at frame 0 and
        // about 180 at frame 9, within 16.
        EXPECT_NEAR(red565(pixels[44 * 64 + 32]), 20 * nFrames, 16) << "frames come in order";
        ++nFrames;
    }
    EXPECT_EQ(nFrames, 10);
    // Once the tenth frame is read, the next call reports End rather than Frame.
    EXPECT_EQ(reader.readFrame(pixels.data(), 64 * 2, PlatformPixelFormat::RGB565), PlatformVideoReader::Step::End);

    ASSERT_TRUE(reader.rewind());
    // After rewind the same reader decodes into RGB555. A low green value at the tracked pixel
    // matches the first frame, not the last.
    ASSERT_EQ(reader.readFrame(pixels.data(), 64 * 2, PlatformPixelFormat::RGB555), PlatformVideoReader::Step::Frame);
    EXPECT_LT(green555(pixels[44 * 64 + 32]), 16) << "the first frame again, in RGB555";
}

TEST(VideoFileTest, BrokenFilesAreRefusedOrEndEarly)
{
    PlatformVideoFormat videoFormat;
    videoFormat.nWidth = 32;
    videoFormat.nHeight = 32;
    const std::string sGood = writeClip("good.ton", videoFormat);
    std::FILE* pFile = std::fopen(sGood.c_str(), "rb");
    ASSERT_NE(pFile, nullptr);
    mediatest::Bytes bytes(1 << 20);
    // Reads at most 1 MiB, then trims the vector to the bytes actually read.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), pFile));
    std::fclose(pFile);

    PlatformVideoReader reader;
    EXPECT_FALSE(reader.open(mediatest::writeTempFile("noise.ton", mediatest::Bytes(4000, 0x5A)).c_str(), true));
    EXPECT_FALSE(reader.open(mediatest::writeTempFile("empty.ton", {}).c_str(), false));
    EXPECT_FALSE(reader.open("Data\\Video\\missing.ton", false));
    std::vector<std::uint16_t> pixels(32 * 32);
    // After failed opens, readFrame reports Error. The pitch of 64 bytes is 32 pixels of 2 bytes.
    EXPECT_EQ(reader.readFrame(pixels.data(), 64, PlatformPixelFormat::RGB565), PlatformVideoReader::Step::Error);

    // Cut in half, or with its middle overwritten: whatever opens ends.
    mediatest::Bytes half(bytes.begin(), bytes.begin() + bytes.size() / 2);
    mediatest::Bytes damaged = bytes;
    // Overwrites the file from a third to half of its length with 0xFF.
    std::fill(damaged.begin() + damaged.size() / 3, damaged.begin() + damaged.size() / 2, 0xFF);
    for (const auto& file : {half, damaged}) {
        // Either file may fail to open. One that does open must stop giving frames after at most
        // 25.
        if (reader.open(mediatest::writeTempFile("broken.ton", file).c_str(), true)) {
            int nFrames = 0;
            while (reader.readFrame(pixels.data(), 64, PlatformPixelFormat::RGB565) == PlatformVideoReader::Step::Frame) {
                ++nFrames;
            }
            EXPECT_LE(nFrames, 25);
        }
    }
}

// The stream header's scale and rate give the frame rate; a damaged one
// that claims seconds a frame (or thousands of frames a second) makes the
// file damaged, not a video that plays for minutes.
TEST(VideoFileTest, AnAbsurdFrameRateMarksTheFileDamaged)
{
    PlatformVideoFormat videoFormat;
    videoFormat.nWidth = 32;
    videoFormat.nHeight = 32;
    const std::string sGood = writeClip("rate.ton", videoFormat);
    std::FILE* pFile = std::fopen(sGood.c_str(), "rb");
    ASSERT_NE(pFile, nullptr);
    mediatest::Bytes bytes(1 << 20);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), pFile));
    std::fclose(pFile);
    const std::string sHeader(bytes.begin(), bytes.end());
    // Prefers the header tagged vids and falls back to the first strh.
    const std::size_t nStreamHeader = sHeader.find("strhvids") == std::string::npos ? sHeader.find("strh")
                                                                                   : sHeader.find("strhvids");
    ASSERT_NE(nStreamHeader, std::string::npos);
    // strh: id, size, type, handler, flags, priority and language, initial frames, scale, rate.
    const std::size_t nScale = nStreamHeader + 28;
    struct Case
    {
        std::uint32_t nScale;
        std::uint32_t nRate;
        bool bPlays;
        std::int64_t nTimePerFrame;
    };
    // Frame time is scale/rate seconds in the same units. 1/25 gives 400000 and 2/25 gives 800000.
    // 225/25 is 9 s a frame and 1/2500 is 2500 frames a second; both must fail to open.
    const Case cases[] = {
        {1, 25, true, 400000}, {2, 25, true, 800000}, {225, 25, false, 0}, {1, 2500, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nRate) + "/" + std::to_string(c.nScale));
        mediatest::Bytes patched = bytes;
        for (int i = 0; i < 4; ++i) {
            // Writes both values little-endian: byte i is the value shifted right by 8*i.
            patched[nScale + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.nScale >> (8 * i));
            patched[nScale + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.nRate >> (8 * i));
        }
        PlatformVideoReader reader;
        ASSERT_EQ(reader.open(mediatest::writeTempFile("rate_patched.ton", patched).c_str(), false), c.bPlays);
        if (c.bPlays) {
            EXPECT_EQ(reader.timePerFrame(), c.nTimePerFrame);
        }
    }
}

} // namespace
