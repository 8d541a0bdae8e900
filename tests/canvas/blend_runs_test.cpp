// Every build of the canvas's blending loops this processor runs, against the
// per-pixel formulas, for runs of every length to past four vectors.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "canvas/blend_runs.h"

namespace {

// Four parallel arrays of one length: destination and source pixels, each pixel's depth, and the
// plane value it is tested against.
struct Case
{
    std::vector<std::uint16_t> dest;
    std::vector<std::uint16_t> source;
    std::vector<std::uint8_t> depth;
    std::vector<std::uint8_t> plane;
};

// A run with one guard pixel after it, which no loop may touch.
Case randomCase(std::mt19937& rng, std::size_t nCount)
{
    Case c;
    // The <= makes nCount + 1 entries; the extra one is the guard, which every expectation keeps
    // equal to its destination, so any write past the run fails the comparison.
    for (std::size_t i = 0; i <= nCount; ++i) {
        c.dest.push_back(static_cast<std::uint16_t>(rng()));
        c.source.push_back(static_cast<std::uint16_t>(rng()));
        c.depth.push_back(static_cast<std::uint8_t>(rng()));
        c.plane.push_back(static_cast<std::uint8_t>(rng()));
    }
    return c;
}

template <class F>
void checkFormat(const BlendLoops& loops, bool b555)
{
    // A fixed seed makes every run draw the same cases, so a failure repeats.
    std::mt19937 rng(7u);
    // The same build supplies separate loops for each pixel format; the format template F must
    // match the chosen pointers.
    const auto pBlend = b555 ? loops.pBlend555 : loops.pBlend565;
    const auto pHalf = b555 ? loops.pHalf555 : loops.pHalf565;
    const auto pDepthBlend = b555 ? loops.pDepthBlend555 : loops.pDepthBlend565;
    for (std::size_t nCount = 1; nCount <= 80; ++nCount) {
        // Alphas at both ends and on either side of the half point, where rounding between loops
        // and formula most easily parts.
        for (const std::int32_t nAlpha : {1, 2, 127, 128, 129, 200, 255}) {
            const std::int32_t nBase = static_cast<std::int32_t>(rng() % 256);
            Case c = randomCase(rng, nCount);
            std::vector<std::uint16_t> blended = c.dest;
            std::vector<std::uint16_t> depthBlended = c.dest;
            std::vector<std::uint16_t> expected = c.dest;
            std::vector<std::uint16_t> depthExpected = c.dest;
            std::vector<std::uint16_t> copied = c.dest;
            std::vector<std::uint16_t> copyExpected = c.dest;
            // Expectations come from the per-pixel helpers: the depth blend and depth copy change
            // only pixels that pass the depth test and leave the others as they were.
            for (std::size_t i = 0; i < nCount; ++i) {
                expected[i] = blendPixel<F>(c.source[i], c.dest[i], nAlpha);
                if (depthPasses(c.depth[i], c.plane[i], nBase)) {
                    depthExpected[i] = expected[i];
                    copyExpected[i] = c.source[i];
                }
            }
            // Each loop writes its own copy of the destination, so no loop's output can change
            // what another loop is checked against.
            loops.pDepthCopy(copied.data(), c.source.data(), c.depth.data(), c.plane.data(), nCount, nBase);
            ASSERT_EQ(copied, copyExpected) << loops.pszName << " depth copy, count " << nCount;
            pBlend(blended.data(), c.source.data(), nCount, nAlpha);
            pDepthBlend(depthBlended.data(), c.source.data(), c.depth.data(), c.plane.data(), nCount, nBase, nAlpha);
            ASSERT_EQ(blended, expected) << loops.pszName << " blend, count " << nCount << " alpha " << nAlpha;
            ASSERT_EQ(depthBlended, depthExpected) << loops.pszName << " depth blend, count " << nCount;
            // The half loop is held to the general blend at alpha 128, with no formula of its own.
            if (nAlpha == 128) {
                std::vector<std::uint16_t> half = c.dest;
                pHalf(half.data(), c.source.data(), nCount);
                ASSERT_EQ(half, expected) << loops.pszName << " half, count " << nCount;
            }
        }
    }
}

TEST(BlendRunsTest, EveryBuildMatchesThePixelFormulasAtEveryLength)
{
    // The builds this processor can run, each found by its name in messages; the portable build
    // must be present and come last.
    const auto loops = runnableBlendLoops();
    ASSERT_FALSE(loops.empty());
    EXPECT_STREQ(loops.back().get().pszName, "portable");
    for (const BlendLoops& build : loops) {
        checkFormat<Rgb565Format>(build, false);
        checkFormat<Rgb555Format>(build, true);
    }
}

} // namespace
