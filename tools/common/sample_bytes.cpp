/*
 * Builds repeatable test buffers from a seed: a small linear congruential generator makes every
 * random choice, so the same seed and size give the same bytes. Pictures are composed as 5-6-5
 * pixels and written low byte first. The byte-count helpers round up to whole 800-pixel rows and
 * then trim the result to the requested length.
 */
#include "sample_bytes.h"

#include <algorithm>

namespace {

class Lcg
{
public:
    // The multiply spreads nearby seeds such as 1 and 2 far apart, and the +1 makes seed 0 start
    // at state 1.
    explicit Lcg(std::uint32_t nSeed) : m_nState(nSeed * 2654435761u + 1u) {}
    std::uint32_t next()
    {
        m_nState = m_nState * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat with short periods in a power-of-two modulus
        // generator, leaving a 24-bit result.
        return m_nState >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t m_nState;
};

std::uint16_t rgb565(int r, int g, int b)
{
    // Out-of-range channels are masked rather than clamped, so a green of 64 wraps to 0.
    return static_cast<std::uint16_t>(((r & 31) << 11) | ((g & 63) << 5) | (b & 31));
}

} // namespace

std::vector<std::uint8_t> makePicture565(int nWidth, int nHeight, std::uint32_t nSeed)
{
    Lcg rng(nSeed);
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight),
                                      rgb565(rng.below(32), rng.below(64), rng.below(32)));
    // A gradient band across the middle third.
    for (int y = nHeight / 3; y < 2 * nHeight / 3; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            // Red rises from 0 at the left edge to 31 at the right; the max keeps a width of 1
            // from dividing by zero.
            pixels[static_cast<std::size_t>(y) * nWidth + x] = rgb565(x * 31 / std::max(1, nWidth - 1), 20, 10);
        }
    }
    for (int nBox = 0; nBox < 6; ++nBox) {
        const int x0 = rng.below(std::max(1, nWidth));
        const int y0 = rng.below(std::max(1, nHeight));
        const int w = 1 + rng.below(std::max(1, nWidth / 3));
        const int h = 1 + rng.below(std::max(1, nHeight / 3));
        const std::uint16_t nColour = rgb565(rng.below(32), rng.below(64), rng.below(32));
        for (int y = y0; y < std::min(nHeight, y0 + h); ++y) {
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * nWidth + x0, std::min(w, nWidth - x0), nColour);
        }
    }
    for (std::size_t k = 0; k < pixels.size() / 40; ++k) {
        // About one pixel in forty has the lowest bit of some of its red, green and blue fields
        // flipped, because 0x0821 sets bits 11, 5 and 0; a pixel may be hit more than once.
        pixels[rng.next() % pixels.size()] ^= static_cast<std::uint16_t>(rng.next() & 0x0821);
    }
    std::vector<std::uint8_t> bytes(pixels.size() * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(pixels[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
    }
    return bytes;
}

std::vector<std::uint8_t> makePictureBytes(std::size_t nBytes, std::uint32_t nSeed)
{
    constexpr int kWidth = 800;
    // Rounds up to whole 1600-byte rows: 5000 bytes gives 4 rows, or 6400 bytes, which are then
    // cut to 5000.
    const int nHeight = static_cast<int>((nBytes + 2 * kWidth - 1) / (2 * kWidth));
    std::vector<std::uint8_t> bytes = makePicture565(kWidth, std::max(1, nHeight), nSeed);
    bytes.resize(nBytes);
    return bytes;
}

std::vector<std::uint8_t> makeShadedPictureBytes(std::size_t nBytes, std::uint32_t nSeed)
{
    constexpr int kWidth = 800;
    const int nHeight = std::max(1, static_cast<int>((nBytes + 2 * kWidth - 1) / (2 * kWidth)));
    static constexpr int kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Lcg rng(nSeed);
    struct Ball
    {
        int x, y, r, hue;
    };
    std::vector<Ball> balls(24);
    for (Ball& b : balls) {
        b = {rng.below(kWidth), rng.below(nHeight), 20 + rng.below(60), rng.below(3)};
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(kWidth) * nHeight * 2);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Light falls from the top left; 0..255 before dithering.
            int nLight = 60 + (x + y) * 120 / (kWidth + nHeight);
            int nHue = 1;
            for (const Ball& b : balls) {
                const int dx = x - b.x;
                const int dy = y - b.y;
                if (dx * dx + dy * dy < b.r * b.r) {
                    // Inside a disc the light peaks at the centre, falls by up to 200 toward the
                    // rim and dims further on the lower-right side; where discs overlap, the later
                    // one in the list wins.
                    nLight = 255 - (dx * dx + dy * dy) * 200 / (b.r * b.r) - std::max(0, dx + dy) * 40 / b.r;
                    nHue = b.hue;
                }
            }
            // This works out to light/8 plus the dither cell/16, so the pattern adds less than one
            // level: light 100 gives 12 with cell 0 and 13 with cell 15.
            const int nLevel = std::clamp((nLight * 16 + kDither[y & 3][x & 3] * 8) / 128, 0, 31);
            const int r = nHue == 0 ? nLevel : nLevel / 2;
            const int g = nHue == 1 ? nLevel * 2 : nLevel;
            const int b = nHue == 2 ? nLevel : nLevel / 3;
            const std::uint16_t nPixel = rgb565(r, g, b);
            bytes.push_back(static_cast<std::uint8_t>(nPixel));
            bytes.push_back(static_cast<std::uint8_t>(nPixel >> 8));
        }
    }
    bytes.resize(nBytes);
    return bytes;
}

std::vector<std::uint8_t> makeRandomBytes(std::size_t nBytes, std::uint32_t nSeed)
{
    Lcg rng(nSeed);
    std::vector<std::uint8_t> bytes(nBytes);
    for (std::uint8_t& b : bytes) {
        // Each byte is the low 8 bits of a 24-bit draw.
        b = static_cast<std::uint8_t>(rng.next());
    }
    return bytes;
}
