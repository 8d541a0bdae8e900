// The two canvas libraries, made through the loader by interface id, drawing
// against a plain per-pixel model of the same rules.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "canvas/kdx.h"
#include "component_maker.h"
#include "display_test_support.h"
#include "platform/png.h"

namespace {

// One instantiation per pixel format: the interface id that makes the canvas, the other format's
// id it must refuse, and whether the model packs 5-5-5 or 5-6-5.
struct FormatCase
{
    const char* pszName;
    std::uint32_t nId;
    std::uint32_t nOtherId;
    bool b555;
};

// Lets gtest name each parameter by its format in messages rather than printing the raw struct
// bytes.
void PrintTo(const FormatCase& format, std::ostream* pStream)
{
    *pStream << format.pszName;
}

const FormatCase kFormats[] = {
    {"RGB565", IID_ICanvas, IID_ICanvas15, false},
    {"RGB555", IID_ICanvas15, IID_ICanvas, true},
};

// ---------------------------------------------------------------------------
// The model: what every draw must do, pixel by pixel.

struct Channels
{
    int r, g, b;
};

// In 555, red is bits 10-14 and green has 5 bits; in 565, red is bits 11-15 and green has 6 bits,
// bits 5-10.
Channels split(std::uint16_t v, bool b555)
{
    return b555 ? Channels{(v >> 10) & 0x1F, (v >> 5) & 0x1F, v & 0x1F}
                : Channels{(v >> 11) & 0x1F, (v >> 5) & 0x3F, v & 0x1F};
}

std::uint16_t join(Channels c, bool b555)
{
    // Channels are packed without masking, so each must already lie within its width; blends stay
    // between source and destination and so never leave it.
    return static_cast<std::uint16_t>(b555 ? (c.r << 10) | (c.g << 5) | c.b : (c.r << 11) | (c.g << 5) | c.b);
}

// d + floor((s - d) x a / 256) per channel.
std::uint16_t modelBlend(std::uint16_t s, std::uint16_t d, int a, bool b555)
{
    const Channels cs = split(s, b555);
    const Channels cd = split(d, b555);
    // Floor, not truncation: with the source below the destination the product is negative, e.g.
    // source 0, destination 31, alpha 128 gives 31 + floor(-15.5) = 15, where truncation would
    // give 16.
    auto mix = [a](int vs, int vd) { return vd + static_cast<int>(std::floor((vs - vd) * a / 256.0)); };
    return join({mix(cs.r, cd.r), mix(cs.g, cd.g), mix(cs.b, cd.b)}, b555);
}

// The reference canvas: pixels row by row, a depth plane kept as ints, and a clip that callers
// have already cut to the canvas, because visible compares against it alone.
struct Model
{
    int nWidth;
    int nHeight;
    bool b555;
    RECT clip;
    std::vector<std::uint16_t> pixels;
    std::vector<int> plane;

    bool visible(long cx, long cy) const
    {
        return cx >= clip.left && cx < clip.right && cy >= clip.top && cy < clip.bottom;
    }
    // Row-major index; only coordinates that passed visible reach it.
    std::size_t at(long cx, long cy) const { return static_cast<std::size_t>(cy * nWidth + cx); }

    // Calls fn(canvas index, span index, pixel index) for every span pixel
    // that lies in the picture and shows through the clip.
    template <class TPixel, class Fn>
    void forEachVisible(int x, int y, int nPicWidth, int nPicHeight, const std::vector<TestSpan<TPixel>>& spans, Fn fn) const
    {
        for (std::size_t s = 0; s < spans.size(); ++s) {
            for (std::size_t i = 0; i < spans[s].pixels.size(); ++i) {
                const long px = spans[s].x + static_cast<long>(i);
                const long py = spans[s].y;
                // Pixels a span claims at or past the picture's width or height are skipped even
                // inside the clip, which is what SpansThatBreakTheirPictureStayInsideIt expects of
                // the canvas.
                if (px < nPicWidth && py < nPicHeight && visible(x + px, y + py)) {
                    fn(at(x + px, y + py), s, i);
                }
            }
        }
    }

    // Applies one draw to the model: no effect copies, alpha effects blend, and the depth modes
    // may first clear and write the plane, then draw only the pixels that pass against the updated
    // plane.
    void draw(int x, int y, int w, int h, const std::vector<TestSpan<std::uint16_t>>& spans, const DrawEffect* pEffect,
              const std::vector<TestSpan<std::uint8_t>>* pDepth)
    {
        const int nMode = pEffect != nullptr ? static_cast<int>(pEffect->mode) : 0;
        // HALF always uses 128 and ignores the alpha field; other alphas are capped at 256, so 300
        // acts as 256, a plain copy, and 0 draws nothing.
        const int nAlpha = nMode == DRAWEFFECT_HALF ? 128 : pEffect != nullptr ? std::min<int>(pEffect->alpha, 256) : 256;
        auto put = [&](std::size_t n, std::uint16_t s) {
            pixels[n] = nAlpha >= 256 ? s : modelBlend(s, pixels[n], nAlpha, b555);
        };
        // No effect, ALPHA and HALF take this path; the depth modes go on below.
        if (nMode != DRAWEFFECT_DEPTH && nMode != DRAWEFFECT_DEPTH_ALPHA) {
            if (nAlpha > 0) {
                forEachVisible(x, y, w, h, spans, [&](std::size_t n, std::size_t s, std::size_t i) {
                    put(n, spans[s].pixels[i]);
                });
            }
            return;
        }
        // A depth mode always comes with a descriptor and depth spans matching the colour spans
        // from the callers here.
        const DepthDesc& depth = *pEffect->depth;
        // Only the base's low byte counts: a base of 300 acts as 44, and -20 as 236.
        const int nBase = depth.base & 0xFF;
        if ((depth.flags & DEPTH_WRITE) != 0) {
            // The model clears only together with DEPTH_WRITE; a clear flag without it leaves the
            // plane as it was. With DEPTH_CLEAR_VALUE the flags' low byte is the clear value,
            // otherwise 255.
            if ((depth.flags & DEPTH_CLEAR) != 0) {
                std::fill(plane.begin(), plane.end(), (depth.flags & DEPTH_CLEAR_VALUE) != 0 ? depth.flags & 0xFF : 255);
            }
            forEachVisible(x, y, w, h, *pDepth, [&](std::size_t n, std::size_t s, std::size_t i) {
                // The plane keeps the nearer value: plane 100, depth 30 and base 44 give min(100,
                // 74) = 74; a plane value can fall but never rise here.
                plane[n] = std::min(plane[n], (*pDepth)[s].pixels[i] + nBase);
            });
        }
        // DEPTH ignores the alpha and copies every passing pixel; DEPTH_ALPHA blends them with the
        // same capped alpha as the other modes.
        const int nTestAlpha = nMode == DRAWEFFECT_DEPTH ? 256 : nAlpha;
        forEachVisible(x, y, w, h, spans, [&](std::size_t n, std::size_t s, std::size_t i) {
            // A pixel passes when depth plus base is at most the plane value, so equality passes:
            // depth 10, base 5 against plane 15 draws.
            if ((*pDepth)[s].pixels[i] + nBase <= plane[n] && nTestAlpha > 0) {
                pixels[n] = nTestAlpha >= 256 ? spans[s].pixels[i] : modelBlend(spans[s].pixels[i], pixels[n], nTestAlpha, b555);
            }
        });
    }
};

// ---------------------------------------------------------------------------

class CanvasTest : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        // Clears injected platform failures an earlier test may have left, before the canvas for
        // this parameter's interface id is made.
        platformSetFailures("");
        m_pCanvas = makeComponent<ICanvas>(GetParam().nId);
        ASSERT_NE(m_pCanvas, nullptr);
    }
    void TearDown() override
    {
        if (m_pCanvas != nullptr) {
            // The fixture holds the only reference, so the last Release must bring the count to 0.
            EXPECT_EQ(m_pCanvas->Release(), 0);
        }
        platformSetFailures("");
    }

    // Tests call this again on the same canvas to resize it; the default flags ask for a depth
    // plane.
    void create(int nWidth, int nHeight, std::uint32_t nFlags = CANVAS_DEPTH_PLANE)
    {
        const CanvasDesc desc{nFlags, nWidth, nHeight};
        ASSERT_EQ(m_pCanvas->Create(&desc), K_OK);
    }

    std::uint16_t* buffer()
    {
        std::uint16_t* pPixels = nullptr;
        EXPECT_EQ(m_pCanvas->GetBuffer(&pPixels), K_OK);
        return pPixels;
    }

    // A copy of the whole buffer, width x height pixels, as it stands at the call.
    std::vector<std::uint16_t> pixels()
    {
        const std::uint16_t* p = buffer();
        return {p, p + m_pCanvas->GetWidth() * m_pCanvas->GetHeight()};
    }

    void setPixels(const std::vector<std::uint16_t>& values)
    {
        std::copy(values.begin(), values.end(), buffer());
    }

    // Sets the whole depth plane to nValue with a depth draw of no picture that only clears; the
    // value travels in the flags' low byte.
    void clearPlaneTo(std::uint8_t nValue)
    {
        const DepthDesc depth{DEPTH_CLEAR | DEPTH_CLEAR_VALUE | nValue, 0, nullptr};
        const DrawEffect effect{DRAWEFFECT_DEPTH, 0, 256, &depth};
        ASSERT_EQ(m_pCanvas->Draw(0, 0, nullptr, &effect), K_OK);
    }

    std::uint16_t rgb(int r, int g, int b) const
    {
        return join({r, g, b}, GetParam().b555);
    }

    ICanvas* m_pCanvas = nullptr;
};

TEST_P(CanvasTest, AnswersOnlyItsOwnInterfaceAndTheBase)
{
    // pOut starts non-null so that the failed query is seen resetting it to null.
    void* pOut = reinterpret_cast<void*>(1);
    EXPECT_EQ(m_pCanvas->QueryInterface(GetParam().nOtherId, &pOut), K_FAIL);
    EXPECT_EQ(pOut, nullptr);
    // Each successful query adds a reference, released at once so TearDown still finds a count of
    // 1.
    for (std::uint32_t nId : {GetParam().nId, IID_IKUnknown}) {
        ASSERT_EQ(m_pCanvas->QueryInterface(nId, &pOut), K_OK);
        EXPECT_EQ(pOut, m_pCanvas);
        m_pCanvas->Release();
    }
}

TEST_P(CanvasTest, CreateSetsSizeClipAndPlaneAndReportsFailures)
{
    // A null descriptor and a negative width are both refused.
    EXPECT_EQ(m_pCanvas->Create(nullptr), K_FAIL);
    const CanvasDesc negative{0, -1, 5};
    EXPECT_EQ(m_pCanvas->Create(&negative), K_FAIL);

    // Flags 0 make a canvas without a depth plane.
    create(6, 4, 0);
    EXPECT_EQ(m_pCanvas->GetWidth(), 6);
    EXPECT_EQ(m_pCanvas->GetHeight(), 4);
    // The clip is the whole canvas: a picture covering it is drawn whole.
    std::vector<TestSpan<std::uint16_t>> rows;
    for (std::uint16_t y = 0; y < 4; ++y) {
        rows.push_back({0, y, std::vector<std::uint16_t>(6, 0x1234)});
    }
    ColourPicture whole(6, 4, rows);
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &whole.picture, nullptr), K_OK);
    EXPECT_EQ(pixels(), std::vector<std::uint16_t>(24, 0x1234));
    // Without a plane, depth work fails and draws nothing.
    DepthPicture depth(6, 4, {{0, 0, std::vector<std::uint8_t>(6, 0)}});
    ColourPicture row(6, 4, {{0, 0, std::vector<std::uint16_t>(6, 0x4321)}});
    const DepthDesc desc{DEPTH_WRITE, 0, &depth.picture};
    const DrawEffect effect{DRAWEFFECT_DEPTH, 0, 256, &desc};
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &row.picture, &effect), K_FAIL);
    const DepthDesc clear{DEPTH_CLEAR, 0, nullptr};
    const DrawEffect clearEffect{0, 0, 0, &clear};
    EXPECT_EQ(m_pCanvas->Draw(0, 0, nullptr, &clearEffect), K_FAIL);
    EXPECT_EQ(pixels(), std::vector<std::uint16_t>(24, 0x1234));

    // With the plane flag, the plane starts at 255: depth 255 passes, and
    // nothing farther can.
    create(6, 4);
    setPixels(std::vector<std::uint16_t>(24, 0));
    DepthPicture farthest(6, 4, {{0, 0, std::vector<std::uint8_t>(6, 255)}});
    // Depth 255 with base 0 equals the fresh plane of 255 and passes; base 1 makes 256, beyond any
    // plane value, so the pixel stays 0. Index 5 is the last pixel of the first row.
    const DepthDesc test{0, 0, &farthest.picture};
    const DrawEffect testEffect{DRAWEFFECT_DEPTH, 0, 256, &test};
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &row.picture, &testEffect), K_OK);
    EXPECT_EQ(pixels()[5], 0x4321);
    setPixels(std::vector<std::uint16_t>(24, 0));
    const DepthDesc beyond{0, 1, &farthest.picture};
    const DrawEffect beyondEffect{DRAWEFFECT_DEPTH, 0, 256, &beyond};
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &row.picture, &beyondEffect), K_OK);
    EXPECT_EQ(pixels()[5], 0);

    // Each named allocation failure makes Create fail and leaves the canvas with no size and
    // nothing to draw into, even though the Create before it succeeded.
    for (const char* pszSwitch : {"CanvasAlloc:pixels", "CanvasAlloc:depth"}) {
        platformSetFailures(pszSwitch);
        const CanvasDesc desc2{CANVAS_DEPTH_PLANE, 8, 8};
        EXPECT_EQ(m_pCanvas->Create(&desc2), K_FAIL) << pszSwitch;
        EXPECT_EQ(m_pCanvas->GetWidth(), 0);
        EXPECT_EQ(m_pCanvas->Draw(0, 0, &row.picture, nullptr), K_FAIL) << "no buffer to draw into";
    }
}

TEST_P(CanvasTest, FillRectConvertsTheColourAndStaysOnTheCanvas)
{
    create(5, 4, 0);
    setPixels(std::vector<std::uint16_t>(20, 0));
    // A red rectangle at (3, 2) sized 10 x 10 is cut to columns 3-4 and rows 2-3 of the 5 x 4
    // canvas.
    const FillRectDesc red{255, 0, 0, 0, 3, 2, 10, 10};
    ASSERT_EQ(m_pCanvas->FillRect(&red), K_OK);
    // Full red sits in the top five bits either way: 0x7C00 in 555, 0xF800 in 565.
    const std::uint16_t nRed = GetParam().b555 ? 0x7C00 : 0xF800;
    std::vector<std::uint16_t> expected(20, 0);
    for (int y = 2; y < 4; ++y) {
        for (int x = 3; x < 5; ++x) {
            expected[y * 5 + x] = nRed;
        }
    }
    EXPECT_EQ(pixels(), expected);

    // Wholly off the canvas, or empty: nothing changes.
    for (const FillRectDesc& desc : {FillRectDesc{255, 255, 255, 0, -10, 0, 5, 4}, FillRectDesc{255, 255, 255, 0, 0, 4, 5, 1},
                                     FillRectDesc{255, 255, 255, 0, 0, 0, 0, 4}, FillRectDesc{255, 255, 255, 0, 0, 0, 5, -3}}) {
        ASSERT_EQ(m_pCanvas->FillRect(&desc), K_OK);
    }
    EXPECT_EQ(pixels(), expected);
    // A rectangle reaching past every edge is cut to the whole canvas.
    const FillRectDesc white{255, 255, 255, 0, -3, -3, 100, 100};
    ASSERT_EQ(m_pCanvas->FillRect(&white), K_OK);
    EXPECT_EQ(pixels(), std::vector<std::uint16_t>(20, GetParam().b555 ? 0x7FFF : 0xFFFF));
    EXPECT_EQ(m_pCanvas->FillRect(nullptr), K_FAIL);
}

TEST_P(CanvasTest, ClipExamples)
{
    create(800, 600, 0);
    setPixels(std::vector<std::uint16_t>(800 * 600, 0));
    const RECT clip{100, 0, 800, 600};
    ASSERT_EQ(m_pCanvas->SetClipRect(&clip), K_OK);
    // A 1000-pixel-wide picture at x 50: the span from column 60 to the
    // right edge shows from canvas column 110 to 799; the span at 0..40 not.
    ColourPicture wide(1000, 2, {{60, 0, std::vector<std::uint16_t>(940, 0x1111)}, {0, 1, std::vector<std::uint16_t>(41, 0x2222)}});
    // Row 0's span begins at picture column 60, canvas column 110, past the clip's left edge at
    // 100, and its 940 pixels run to canvas column 1049, cut at 800. Row 1's span covers canvas
    // columns 50-90, all left of the clip.
    ASSERT_EQ(m_pCanvas->Draw(50, 0, &wide.picture, nullptr), K_OK);
    const std::vector<std::uint16_t> after = pixels();
    for (int x = 0; x < 800; ++x) {
        EXPECT_EQ(after[x], x >= 110 ? 0x1111 : 0) << x;
        EXPECT_EQ(after[800 + x], 0) << x;
    }

    // Corners on the clip's far edges draw nothing.
    const RECT small{10, 10, 20, 20};
    ASSERT_EQ(m_pCanvas->SetClipRect(&small), K_OK);
    setPixels(std::vector<std::uint16_t>(800 * 600, 0));
    ColourPicture square(4, 4, {{0, 0, std::vector<std::uint16_t>(4, 1)}, {0, 3, std::vector<std::uint16_t>(4, 1)}});
    // At x 20 the picture starts on the clip's right edge, which is exclusive; at (6, 6) its drawn
    // rows 6 and 9 end at column 9, one short of the clip's left edge at 10.
    ASSERT_EQ(m_pCanvas->Draw(20, 10, &square.picture, nullptr), K_OK);
    ASSERT_EQ(m_pCanvas->Draw(6, 6, &square.picture, nullptr), K_OK);
    EXPECT_EQ(pixels(), std::vector<std::uint16_t>(800 * 600, 0));
    // Exactly filling the clip it is drawn whole; one pixel left, its first
    // column is cut.
    ColourPicture fill(10, 10, [] {
        std::vector<TestSpan<std::uint16_t>> rows;
        for (std::uint16_t y = 0; y < 10; ++y) {
            std::vector<std::uint16_t> row(10);
            for (std::uint16_t x = 0; x < 10; ++x) {
                // Each pixel holds its column plus one, so a value shows which picture column
                // landed where.
                row[x] = static_cast<std::uint16_t>(x + 1);
            }
            rows.push_back({0, y, row});
        }
        return rows;
    }());
    ASSERT_EQ(m_pCanvas->Draw(10, 10, &fill.picture, nullptr), K_OK);
    EXPECT_EQ(buffer()[10 * 800 + 10], 1);
    EXPECT_EQ(buffer()[19 * 800 + 19], 10);
    // At x 9 picture column 0 falls on canvas column 9, left of the clip, so canvas column 10 gets
    // picture column 1, value 2; the picture now ends at canvas column 18, so column 19 keeps the
    // 10 from the first draw.
    ASSERT_EQ(m_pCanvas->Draw(9, 10, &fill.picture, nullptr), K_OK);
    EXPECT_EQ(buffer()[10 * 800 + 10], 2);
    EXPECT_EQ(buffer()[10 * 800 + 9], 0);
    EXPECT_EQ(buffer()[10 * 800 + 19], 10) << "the last column stays from the first draw";
}

// A backdrop put back after other work gives what drawing it plainly gives,
// whatever was drawn, filled, clipped or written through the buffer between:
// one canvas draws its backdrops as such, the other plainly.
TEST_P(CanvasTest, BackdropsPutBackGiveWhatPlainDrawsGive)
{
    std::mt19937 rng(20261216u + GetParam().nId);
    auto pick = [&rng](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(rng); };
    // A second canvas of the same kind gets every backdrop as a plain draw; its buffer is the
    // expected result.
    ICanvas* pPlain = makeComponent<ICanvas>(GetParam().nId);
    ASSERT_NE(pPlain, nullptr);
    auto randomSpans = [&](int nWidth, int nHeight, bool bWhole) {
        std::vector<TestSpan<std::uint16_t>> spans;
        for (int y = 0; y < nHeight; ++y) {
            const int nFrom = bWhole ? 0 : pick(0, nWidth);
            const int nCount = bWhole ? nWidth : pick(0, nWidth - nFrom);
            TestSpan<std::uint16_t> span{static_cast<std::uint16_t>(nFrom), static_cast<std::uint16_t>(y), {}};
            for (int i = 0; i < nCount; ++i) {
                span.pixels.push_back(static_cast<std::uint16_t>(pick(0, 0xFFFF)));
            }
            spans.push_back(span);
        }
        return spans;
    };
    // Both canvases get the same alpha effect for sprites, so only the backdrop handling differs
    // between them.
    const DrawEffect backdrop{DRAWEFFECT_BACKDROP, 0, 256, nullptr};
    const DrawEffect alpha{DRAWEFFECT_ALPHA, 0, 100, nullptr};
    for (int nRound = 0; nRound < 150; ++nRound) {
        const int nWidth = pick(1, 120);
        const int nHeight = pick(1, 40);
        create(nWidth, nHeight);
        const CanvasDesc desc{CANVAS_DEPTH_PLANE, nWidth, nHeight};
        ASSERT_EQ(pPlain->Create(&desc), K_OK);
        // A new canvas's pixels are undefined.
        const FillRectDesc grey{99, 99, 99, 0, 0, 0, nWidth, nHeight};
        ASSERT_EQ(m_pCanvas->FillRect(&grey), K_OK);
        ASSERT_EQ(pPlain->FillRect(&grey), K_OK);
        const ColourPicture whole(nWidth, nHeight, randomSpans(nWidth, nHeight, true));
        const ColourPicture other(nWidth, nHeight, randomSpans(nWidth, nHeight, true));
        const ColourPicture holes(nWidth, nHeight, randomSpans(nWidth, nHeight, false));
        // whole fills two of the four entries, so half the backdrop draws reuse it; holes has rows
        // with gaps, leaving pixels a backdrop does not cover.
        const SpanPicture* backdrops[] = {&whole.picture, &whole.picture, &other.picture, &holes.picture};
        std::string sSteps;
        for (int nStep = 0; nStep < 14; ++nStep) {
            // Ops 0 and 1 put a backdrop back, 2 draws a sprite, 3 fills, 4 sets a clip, 5 writes
            // one pixel straight into both buffers.
            const int nOp = pick(0, 5);
            sSteps += std::to_string(nOp);
            if (nOp <= 1) {
                const SpanPicture& picture = *backdrops[pick(0, 3)];
                // One backdrop in six is moved up to 5 pixels in each direction, off its usual
                // place.
                const bool bMoved = pick(0, 5) == 0;
                const int x = bMoved ? pick(-5, 5) : 0;
                const int y = bMoved ? pick(-5, 5) : 0;
                // The results are compared too, so a refusal by one canvas must be a refusal by
                // the other.
                ASSERT_EQ(m_pCanvas->Draw(x, y, &picture, &backdrop), pPlain->Draw(x, y, &picture, nullptr));
            } else if (nOp == 2) {
                const ColourPicture sprite(pick(1, 40), pick(1, 20), randomSpans(40, 20, false));
                const DrawEffect* pEffect = pick(0, 1) != 0 ? &alpha : nullptr;
                const int x = pick(-40, nWidth + 2);
                const int y = pick(-20, nHeight + 2);
                ASSERT_EQ(m_pCanvas->Draw(x, y, &sprite.picture, pEffect), pPlain->Draw(x, y, &sprite.picture, pEffect));
            } else if (nOp == 3) {
                // Red varies while green is 0 and blue 9; the rectangle may start left of or above
                // the canvas and may be empty.
                const FillRectDesc fill{static_cast<std::uint8_t>(pick(0, 255)), 0, 9, 0, pick(-5, nWidth), pick(-5, nHeight),
                                        pick(0, 30), pick(0, 10)};
                ASSERT_EQ(m_pCanvas->FillRect(&fill), pPlain->FillRect(&fill));
            } else if (nOp == 4) {
                // Half the clips cover the canvas; the rest are random and may be empty or
                // inverted.
                const RECT clip = pick(0, 1) != 0 ? RECT{0, 0, nWidth, nHeight}
                                                  : RECT{pick(0, nWidth), pick(0, nHeight), pick(0, nWidth), pick(0, nHeight)};
                ASSERT_EQ(m_pCanvas->SetClipRect(&clip), pPlain->SetClipRect(&clip));
            } else {
                const auto n = static_cast<std::size_t>(pick(0, nWidth * nHeight - 1));
                const auto nValue = static_cast<std::uint16_t>(pick(0, 0xFFFF));
                std::uint16_t* pPixels = nullptr;
                // Both buffers get the same value, written past any drawing call the canvas could
                // track.
                ASSERT_EQ(pPlain->GetBuffer(&pPixels), K_OK);
                pPixels[n] = nValue;
                buffer()[n] = nValue;
            }
        }
        std::uint16_t* pExpected = nullptr;
        ASSERT_EQ(pPlain->GetBuffer(&pExpected), K_OK);
        // sSteps lists the ops of the round, so a mismatch names the sequence that produced it.
        ASSERT_EQ(pixels(), std::vector<std::uint16_t>(pExpected, pExpected + nWidth * nHeight))
            << "round " << nRound << " steps " << sSteps;
    }
    EXPECT_EQ(pPlain->Release(), 0);
}

// A layer changed in place and drawn plainly through a part of the canvas is
// put back whole by the next backdrop draw, not only where it was drawn on.
TEST_P(CanvasTest, ABackdropDrawnPlainlyAfterAChangeIsPutBackWhole)
{
    create(64, 16);
    std::vector<std::uint16_t> layer(64 * 16, 0x1111);
    RawPicture raw;
    raw.m_nType = PICTYPE_RAW;
    raw.m_nWidth = 64;
    raw.m_nHeight = 16;
    // The raw picture reads straight from layer, so changing layer changes the picture without any
    // call the canvas sees.
    raw.m_pPixels = layer.data();
    const DrawEffect backdrop{DRAWEFFECT_BACKDROP, 0, 256, nullptr};
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &raw, &backdrop), K_OK);
    std::fill(layer.begin(), layer.end(), std::uint16_t{0x2222});
    const RECT part{0, 0, 32, 8};
    const RECT whole{0, 0, 64, 16};
    ASSERT_EQ(m_pCanvas->SetClipRect(&part), K_OK);
    // A plain draw of the changed layer through the top-left quarter only; the other three
    // quarters still hold 0x1111.
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &raw, nullptr), K_OK);
    ASSERT_EQ(m_pCanvas->SetClipRect(&whole), K_OK);
    // The same raw layer as a backdrop again must not count as already shown: the pixels outside
    // the quarter must also become 0x2222.
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &raw, &backdrop), K_OK);
    EXPECT_EQ(pixels(), layer);
}

// A backdrop is known by its place too: a raw layer put back further along
// the same row is drawn there whole, not only where the canvas changed.
TEST_P(CanvasTest, ARawBackdropPutBackElsewhereIsDrawnThereWhole)
{
    create(64, 16);
    std::vector<std::uint16_t> layer(32 * 16);
    for (std::size_t i = 0; i < layer.size(); ++i) {
        // Each pixel holds 0x100 plus its column, so every column of the layer differs from its
        // neighbours.
        layer[i] = static_cast<std::uint16_t>(0x100 + i % 32);
    }
    RawPicture raw;
    raw.m_nType = PICTYPE_RAW;
    raw.m_nWidth = 32;
    raw.m_nHeight = 16;
    raw.m_nPitch = 32;
    raw.m_pPixels = layer.data();
    const FillRectDesc black{0, 0, 0, 0, 0, 0, 64, 16};
    ASSERT_EQ(m_pCanvas->FillRect(&black), K_OK);
    const DrawEffect backdrop{DRAWEFFECT_BACKDROP, 0, 256, nullptr};
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &raw, &backdrop), K_OK);
    // The same layer as a backdrop again, 20 columns further right; matching by picture alone
    // would leave canvas column 20 at 0x114 from the first draw instead of 0x100.
    ASSERT_EQ(m_pCanvas->Draw(20, 0, &raw, &backdrop), K_OK);
    for (int y = 0; y < 16; ++y) {
        for (int x = 20; x < 52; ++x) {
            ASSERT_EQ(buffer()[y * 64 + x], 0x100 + x - 20) << x << ", " << y;
        }
    }
}

// The canvas remembers colour and depth pictures that pair up, but a depth
// picture changed in place since is still refused, never read by the colour
// picture's spans.
TEST_P(CanvasTest, ADepthPictureChangedInPlaceIsRefused)
{
    create(8, 2);
    ColourPicture colour(8, 2, {{0, 0, std::vector<std::uint16_t>(4, 0x1234)}, {0, 1, std::vector<std::uint16_t>(8, 0x4321)}});
    DepthPicture depth(8, 2, {{0, 0, std::vector<std::uint8_t>(4, 0)}, {0, 1, std::vector<std::uint8_t>(8, 0)}});
    const DepthDesc desc{0, 0, &depth.picture};
    const DrawEffect effect{DRAWEFFECT_DEPTH, 0, 256, &desc};
    // The first draw pairs this colour picture with this depth picture, and the canvas remembers
    // the pair.
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &colour.picture, &effect), K_OK);
    // The second span moved one column: same data, size and count.
    SpanHeader header{};
    // The second span's header follows the first header and its four one-byte depths.
    const std::size_t nSecond = sizeof(SpanHeader) + 4;
    std::memcpy(&header, depth.data.data() + nSecond, sizeof header);
    // x goes from 0 to 1: same data, data size and span count, so only the span headers themselves
    // tell the change.
    header.x = 1;
    std::memcpy(depth.data.data() + nSecond, &header, sizeof header);
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &colour.picture, &effect), K_FAIL);
    // A refused pair is not remembered again, so the next draw of the same pictures is refused as
    // well.
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &colour.picture, &effect), K_FAIL) << "and forgotten";
}

TEST_P(CanvasTest, SpansThatBreakTheirPictureStayInsideIt)
{
    // The picture lies wholly inside the clip, yet its spans claim more.
    create(8, 8, 0);
    setPixels(std::vector<std::uint16_t>(64, 0));
    // A 2 x 2 picture at (3, 3): the 20-pixel span on row 1 keeps only columns 0-1, canvas (3, 4)
    // and (4, 4); the span on row 5 and the one at x 60000 lie outside the picture and draw
    // nothing.
    ColourPicture liar(2, 2, {{0, 1, std::vector<std::uint16_t>(20, 7)}, {1, 5, std::vector<std::uint16_t>(3, 9)},
                              {60000, 0, std::vector<std::uint16_t>(1, 9)}});
    ASSERT_EQ(m_pCanvas->Draw(3, 3, &liar.picture, nullptr), K_OK);
    std::vector<std::uint16_t> expected(64, 0);
    expected[4 * 8 + 3] = 7;
    expected[4 * 8 + 4] = 7;
    EXPECT_EQ(pixels(), expected);

    // A span count beyond the data: the whole spans are drawn, no more read.
    ColourPicture shortData(2, 2, {{0, 0, {5, 6}}});
    shortData.picture.m_nSpanCount = 1000;
    // One two-pixel span, but a count of 1000 and a data size one pixel short, so even that span
    // is no longer whole and nothing is drawn.
    shortData.picture.m_nDataSize -= 2;
    setPixels(std::vector<std::uint16_t>(64, 0));
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &shortData.picture, nullptr), K_OK);
    EXPECT_EQ(pixels(), std::vector<std::uint16_t>(64, 0));
}

TEST_P(CanvasTest, AlphaBlendExamples)
{
    create(7, 1, 0);
    // White is every channel at its top: 31, with green 31 in 555 and 63 in 565.
    const std::uint16_t nWhite = rgb(31, GetParam().b555 ? 31 : 63, 31);
    ColourPicture white(7, 1, {{0, 0, std::vector<std::uint16_t>(7, nWhite)}});
    struct Case
    {
        std::uint16_t nAlpha;
        std::uint16_t nExpected;
    };
    const Case cases[] = {
        {128, rgb(15, GetParam().b555 ? 15 : 31, 15)},
        {256, nWhite},
        {300, nWhite},
        {0, 0},
        {1, 0},
    };
    for (const Case& c : cases) {
        setPixels(std::vector<std::uint16_t>(7, 0));
        const DrawEffect effect{DRAWEFFECT_ALPHA, 0, c.nAlpha, nullptr};
        ASSERT_EQ(m_pCanvas->Draw(0, 0, &white.picture, &effect), K_OK);
        // All seven pixels of the span alike, whatever the grouping inside.
        EXPECT_EQ(pixels(), std::vector<std::uint16_t>(7, c.nExpected)) << "alpha " << c.nAlpha;
    }
    setPixels(std::vector<std::uint16_t>(7, 0));
    // HALF ignores the alpha field, here 0, and gives the alpha-128 result.
    const DrawEffect half{DRAWEFFECT_HALF, 0, 0, nullptr};
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &white.picture, &half), K_OK);
    EXPECT_EQ(pixels(), std::vector<std::uint16_t>(7, cases[0].nExpected));
}

TEST_P(CanvasTest, DepthTestExamples)
{
    create(1, 1);
    ColourPicture dot(1, 1, {{0, 0, {0x1234}}});
    DepthPicture ten(1, 1, {{0, 0, {10}}});
    // Depth 10 plus base 5 gives 15 for every probe below.
    const DepthDesc depth{0, 5, &ten.picture};
    // Plane 15 passes on equality, 14 fails, 200 passes with room to spare.
    for (const auto& [nPlane, bPasses] : {std::pair{15, true}, std::pair{14, false}, std::pair{200, true}}) {
        clearPlaneTo(static_cast<std::uint8_t>(nPlane));
        // Both depth modes at alpha 256 copy, so they must agree on every plane value.
        for (std::uint32_t nMode : {DRAWEFFECT_DEPTH, DRAWEFFECT_DEPTH_ALPHA}) {
            buffer()[0] = 0;
            const DrawEffect effect{nMode, 0, 256, &depth};
            ASSERT_EQ(m_pCanvas->Draw(0, 0, &dot.picture, &effect), K_OK);
            EXPECT_EQ(buffer()[0], bPasses ? 0x1234 : 0) << "plane " << nPlane << " mode " << nMode;
        }
    }
    // Clear to 0x40: depth 0x40 passes, 0x41 does not.
    const DepthDesc clear{DEPTH_CLEAR | DEPTH_CLEAR_VALUE | 0x40, 0, nullptr};
    const DrawEffect clearEffect{0, 0, 0, &clear};
    ASSERT_EQ(m_pCanvas->Draw(0, 0, nullptr, &clearEffect), K_OK);
    for (const auto& [nDepth, bPasses] : {std::pair{0x40, true}, std::pair{0x41, false}}) {
        DepthPicture probe(1, 1, {{0, 0, {static_cast<std::uint8_t>(nDepth)}}});
        const DepthDesc test{0, 0, &probe.picture};
        const DrawEffect effect{DRAWEFFECT_DEPTH, 0, 256, &test};
        buffer()[0] = 0;
        ASSERT_EQ(m_pCanvas->Draw(0, 0, &dot.picture, &effect), K_OK);
        EXPECT_EQ(buffer()[0], bPasses ? 0x1234 : 0);
    }
}

TEST_P(CanvasTest, ResultsOfEveryPictureAndEffectKind)
{
    create(4, 4);
    ColourPicture span(2, 1, {{0, 0, {0xFFFF, 0x7BEF}}});
    // matching has the colour picture's span places and count; otherX moves the span to x 1, and
    // otherCount adds a second span.
    DepthPicture matching(2, 1, {{0, 0, {0, 0}}});
    DepthPicture otherX(2, 1, {{1, 0, {0, 0}}});
    DepthPicture otherCount(2, 1, {{0, 0, {0, 0}}, {0, 0, {0}}});
    std::uint16_t rawPixels[2] = {3, 4};
    RawPicture raw;
    raw.m_nType = PICTYPE_RAW;
    raw.m_nWidth = 2;
    raw.m_nHeight = 1;
    raw.m_pPixels = rawPixels;
    PictureBase notDrawable;
    // Type 2 lacks the drawable bit that PICTYPE_RAW and the span pictures carry.
    notDrawable.m_nType = 0x00000002;

    const DepthDesc good{0, 0, &matching.picture};
    const DepthDesc badX{0, 0, &otherX.picture};
    const DepthDesc badCount{0, 0, &otherCount.picture};
    const DrawEffect alpha{DRAWEFFECT_ALPHA, 0, 100, nullptr};
    const DrawEffect depth{DRAWEFFECT_DEPTH, 0, 256, &good};
    const DrawEffect depthAlpha{DRAWEFFECT_DEPTH_ALPHA, 0, 100, &good};
    const DrawEffect depthWithoutDesc{DRAWEFFECT_DEPTH, 0, 256, nullptr};
    const DrawEffect depthBadX{DRAWEFFECT_DEPTH, 0, 256, &badX};
    const DrawEffect depthBadCount{DRAWEFFECT_DEPTH_ALPHA, 0, 256, &badCount};
    // Mode 3 is not one the canvas knows.
    const DrawEffect unknown{3, 0, 256, nullptr};
    struct Case
    {
        const char* pszWhat;
        const PictureBase* pPicture;
        const DrawEffect* pEffect;
        KSTATUS nResult;
        bool bDraws;
    };
    const Case cases[] = {
        {"null picture", nullptr, nullptr, K_FAIL, false},
        {"null picture, effect without clear", nullptr, &depth, K_FAIL, false},
        {"type without the drawable bit", &notDrawable, nullptr, K_FAIL, false},
        {"span", &span.picture, nullptr, K_OK, true},
        {"raw", &raw, nullptr, K_OK, true},
        {"span, alpha", &span.picture, &alpha, K_OK, true},
        {"span, depth", &span.picture, &depth, K_OK, true},
        {"span, depth alpha", &span.picture, &depthAlpha, K_OK, true},
        {"span, depth without descriptor", &span.picture, &depthWithoutDesc, K_FAIL, false},
        {"span, depth spans at other places", &span.picture, &depthBadX, K_FAIL, false},
        {"span, depth spans of another count", &span.picture, &depthBadCount, K_FAIL, false},
        {"span, unknown mode", &span.picture, &unknown, K_FAIL, false},
        {"raw, any effect", &raw, &alpha, K_FAIL, false},
    };
    for (const Case& c : cases) {
        setPixels(std::vector<std::uint16_t>(16, 0));
        EXPECT_EQ(m_pCanvas->Draw(0, 0, c.pPicture, c.pEffect), c.nResult) << c.pszWhat;
        // bDraws asks only whether any pixel left 0; the span's and the raw's pixels are all
        // non-zero, so any draw shows.
        EXPECT_EQ(pixels() != std::vector<std::uint16_t>(16, 0), c.bDraws) << c.pszWhat;
    }
}

TEST_P(CanvasTest, RawPicturesClipRowByRow)
{
    create(4, 3, 0);
    setPixels(std::vector<std::uint16_t>(12, 0));
    std::vector<std::uint16_t> source = {1, 2, 3, 4, 5, 6};
    RawPicture raw;
    raw.m_nType = PICTYPE_RAW;
    raw.m_nWidth = 3;
    raw.m_nHeight = 2;
    raw.m_pPixels = source.data();
    // A 3 x 2 raw picture at (2, -1): row 0 lies above the canvas; row 1 lands on canvas row 0 at
    // columns 2-3, and its last pixel, 6, falls past the right edge.
    ASSERT_EQ(m_pCanvas->Draw(2, -1, &raw, nullptr), K_OK);
    EXPECT_EQ(pixels(), (std::vector<std::uint16_t>{0, 0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Wholly beside the canvas, though on its rows: nothing.
    for (int x : {-3, -100, 4, 1000}) {
        ASSERT_EQ(m_pCanvas->Draw(x, 0, &raw, nullptr), K_OK);
    }
    EXPECT_EQ(pixels(), (std::vector<std::uint16_t>{0, 0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A rectangle of a wider buffer: its rows a pitch apart, the rest unread.
    std::vector<std::uint16_t> wide = {7, 8, 9, 0, 10, 11, 12, 0};
    // Starting one pixel in, a 2-wide picture with pitch 4 reads 8, 9 and then 11, 12, skipping 7,
    // 10 and the zeros.
    raw.m_pPixels = wide.data() + 1;
    raw.m_nWidth = 2;
    raw.m_nPitch = 4;
    ASSERT_EQ(m_pCanvas->Draw(1, 1, &raw, nullptr), K_OK);
    EXPECT_EQ(pixels(), (std::vector<std::uint16_t>{0, 0, 4, 5, 0, 8, 9, 0, 0, 11, 12, 0}));
    raw.m_nPitch = 1; // rows would overlap
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &raw, nullptr), K_FAIL);
    // Pitch 0 together with a null pixel pointer is refused.
    raw.m_nPitch = 0;
    raw.m_pPixels = nullptr;
    EXPECT_EQ(m_pCanvas->Draw(0, 0, &raw, nullptr), K_FAIL);
}

// Random pictures, positions, clips and effects against the model.
TEST_P(CanvasTest, EveryEffectMatchesThePerPixelModel)
{
    std::mt19937 rng(20261214u + GetParam().nId);
    auto pick = [&rng](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(rng); };
    const std::uint32_t kModes[] = {0, DRAWEFFECT_ALPHA, DRAWEFFECT_HALF, DRAWEFFECT_DEPTH, DRAWEFFECT_DEPTH_ALPHA};
    // Alphas around 0, 64, 128 and 256, plus 300 and 65535 past the 256 cap.
    const int kAlphas[] = {0, 1, 2, 3, 63, 64, 127, 128, 129, 200, 255, 256, 300, 65535};
    for (int nRound = 0; nRound < 800; ++nRound) {
        const int nWidth = pick(1, 40);
        const int nHeight = pick(1, 30);
        create(nWidth, nHeight);
        // The model's pixels start empty and are pushed below; its plane gets width x height
        // entries at once and is filled after the clear.
        Model model{nWidth, nHeight, GetParam().b555, {}, {}, std::vector<int>(static_cast<std::size_t>(nWidth * nHeight))};
        for (int i = 0; i < nWidth * nHeight; ++i) {
            model.pixels.push_back(static_cast<std::uint16_t>(pick(0, 0xFFFF)));
        }
        setPixels(model.pixels);
        const std::uint8_t nPlane = static_cast<std::uint8_t>(pick(0, 255));
        clearPlaneTo(nPlane);
        std::fill(model.plane.begin(), model.plane.end(), nPlane);

        // Clip corners may lie off the canvas or be inverted; the model cuts them to the canvas,
        // and an inverted clip shows nothing because visible needs left <= x < right.
        const RECT clip{pick(-5, nWidth), pick(-5, nHeight), pick(-5, nWidth + 5), pick(-5, nHeight + 5)};
        ASSERT_EQ(m_pCanvas->SetClipRect(&clip), K_OK);
        model.clip = RECT{std::clamp<LONG>(clip.left, 0, nWidth), std::clamp<LONG>(clip.top, 0, nHeight),
                          std::clamp<LONG>(clip.right, 0, nWidth), std::clamp<LONG>(clip.bottom, 0, nHeight)};

        const int nPicWidth = pick(1, 50);
        const int nPicHeight = pick(1, 35);
        std::vector<TestSpan<std::uint16_t>> spans;
        std::vector<TestSpan<std::uint8_t>> depthSpans;
        // 0 to 25 spans, each with a depth span at the same place and length, so a depth draw is
        // never refused for a mismatch.
        for (int s = pick(0, 25); s > 0; --s) {
            // Mostly inside the picture, sometimes past its edges.
            const auto x = static_cast<std::uint16_t>(pick(0, nPicWidth + 3));
            const auto y = static_cast<std::uint16_t>(pick(0, nPicHeight));
            const int n = pick(0, 23);
            TestSpan<std::uint16_t> span{x, y, {}};
            TestSpan<std::uint8_t> depthSpan{x, y, {}};
            for (int i = 0; i < n; ++i) {
                span.pixels.push_back(static_cast<std::uint16_t>(pick(0, 0xFFFF)));
                depthSpan.pixels.push_back(static_cast<std::uint8_t>(pick(0, 255)));
            }
            spans.push_back(span);
            depthSpans.push_back(depthSpan);
        }
        ColourPicture picture(nPicWidth, nPicHeight, spans);
        DepthPicture depthPicture(nPicWidth, nPicHeight, depthSpans);
        const std::uint32_t nMode = kModes[pick(0, 4)];
        // Plane writing half the time; a clear with a random value a quarter of the time, which
        // the model applies only together with writing.
        const std::uint32_t nDepthFlags = (pick(0, 1) != 0 ? DEPTH_WRITE : 0u) |
                                          (pick(0, 3) == 0 ? DEPTH_CLEAR | DEPTH_CLEAR_VALUE | pick(0, 255) : 0u);
        // Bases from -20 to 300 reach both ends of the byte wrap the model applies.
        const DepthDesc depth{nDepthFlags, pick(-20, 300), &depthPicture.picture};
        const DrawEffect effect{nMode, 0, static_cast<std::uint16_t>(kAlphas[pick(0, 13)]), &depth};
        const DrawEffect* pEffect = nMode == 0 ? nullptr : &effect;
        // Positions reach two pixels past every edge, so some pictures miss the canvas entirely.
        const int x = pick(-nPicWidth - 2, nWidth + 2);
        const int y = pick(-nPicHeight - 2, nHeight + 2);

        // One round in six draws a raw picture with no effect, modelled as one full span per row.
        if (pick(0, 5) == 0) {
            // A raw picture draws as one full span per row.
            std::vector<std::uint16_t> raw;
            std::vector<TestSpan<std::uint16_t>> rows;
            for (int nRow = 0; nRow < nPicHeight; ++nRow) {
                rows.push_back({0, static_cast<std::uint16_t>(nRow), {}});
                for (int nColumn = 0; nColumn < nPicWidth; ++nColumn) {
                    raw.push_back(static_cast<std::uint16_t>(pick(0, 0xFFFF)));
                    rows.back().pixels.push_back(raw.back());
                }
            }
            RawPicture rawPicture;
            rawPicture.m_nType = PICTYPE_RAW;
            rawPicture.m_nWidth = nPicWidth;
            rawPicture.m_nHeight = nPicHeight;
            rawPicture.m_pPixels = raw.data();
            ASSERT_EQ(m_pCanvas->Draw(x, y, &rawPicture, nullptr), K_OK) << "round " << nRound;
            model.draw(x, y, nPicWidth, nPicHeight, rows, nullptr, nullptr);
        } else {
            ASSERT_EQ(m_pCanvas->Draw(x, y, &picture.picture, pEffect), K_OK) << "round " << nRound;
            model.draw(x, y, nPicWidth, nPicHeight, spans, pEffect, &depthSpans);
        }
        // The whole canvas must match after every round, not only the pixels the picture covered.
        ASSERT_EQ(pixels(), model.pixels) << "round " << nRound << " mode " << nMode << " alpha " << effect.alpha;
    }
}

// Runs of every length to past four vectors, cut by the clip at either end,
// in every effect; pictures taller than the clip drawn through a few of its
// rows with their row index, without it, and with rows out of order.
TEST_P(CanvasTest, LongRunsAndTallPicturesMatchThePerPixelModel)
{
    std::mt19937 rng(20261215u + GetParam().nId);
    auto pick = [&rng](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(rng); };
    const std::uint32_t kModes[] = {0, DRAWEFFECT_ALPHA, DRAWEFFECT_HALF, DRAWEFFECT_DEPTH, DRAWEFFECT_DEPTH_ALPHA};
    const int nWidth = 90;
    const int nHeight = 12;
    for (int nRound = 0; nRound < 5 * 72; ++nRound) {
        // nRun goes from 1 to 72, five rounds for each length, one per mode.
        const int nRun = 1 + nRound / 5;
        const std::uint32_t nMode = kModes[nRound % 5];
        create(nWidth, nHeight);
        Model model{nWidth, nHeight, GetParam().b555, {}, {}, std::vector<int>(static_cast<std::size_t>(nWidth * nHeight))};
        for (int i = 0; i < nWidth * nHeight; ++i) {
            model.pixels.push_back(static_cast<std::uint16_t>(pick(0, 0xFFFF)));
        }
        setPixels(model.pixels);
        // Planes from 64 to 192 with depths 0..255 and bases 0..64 make passing and failing pixels
        // both common.
        const auto nPlane = static_cast<std::uint8_t>(pick(64, 192));
        clearPlaneTo(nPlane);
        std::fill(model.plane.begin(), model.plane.end(), nPlane);
        // Left 0..12 and right 78..90 cut runs at either end; top 0..4 and bottom 6..12 leave a
        // few rows. The clip lies inside the canvas, so the model takes it unchanged.
        const RECT clip{pick(0, 12), pick(0, 4), pick(nWidth - 12, nWidth), pick(6, nHeight)};
        ASSERT_EQ(m_pCanvas->SetClipRect(&clip), K_OK);
        model.clip = clip;

        // Rows with one or two runs, some rows left out.
        const int nPicHeight = pick(1, 24);
        std::vector<TestSpan<std::uint16_t>> spans;
        std::vector<TestSpan<std::uint8_t>> depthSpans;
        for (int y = 0; y < nPicHeight; ++y) {
            for (int nPart = pick(0, 2); nPart > 0; --nPart) {
                // With two parts the first starts at 0..3 and the second at nRun + 4 or later, so
                // they never overlap; the second ends by 2 x nRun + 7, inside the picture width 2
                // x nRun + 8.
                const auto x = static_cast<std::uint16_t>(nPart == 2 ? pick(0, 3) : pick(0, 3) + nRun + 4);
                TestSpan<std::uint16_t> span{x, static_cast<std::uint16_t>(y), {}};
                TestSpan<std::uint8_t> depthSpan{x, static_cast<std::uint16_t>(y), {}};
                for (int i = 0; i < nRun; ++i) {
                    span.pixels.push_back(static_cast<std::uint16_t>(pick(0, 0xFFFF)));
                    depthSpan.pixels.push_back(static_cast<std::uint8_t>(pick(0, 255)));
                }
                spans.push_back(span);
                depthSpans.push_back(depthSpan);
            }
        }
        // Order 0 keeps the spans as built with their row index, 1 drops the row index, 2 reverses
        // the spans of both pictures alike.
        const int nOrder = pick(0, 2);
        if (nOrder == 2) {
            std::reverse(spans.begin(), spans.end());
            std::reverse(depthSpans.begin(), depthSpans.end());
        }
        ColourPicture picture(2 * nRun + 8, nPicHeight, spans);
        DepthPicture depthPicture(2 * nRun + 8, nPicHeight, depthSpans);
        if (nOrder == 1) {
            picture.picture.m_pRowIndex.reset();
        }
        const DepthDesc depth{0, pick(0, 64), &depthPicture.picture};
        // Alpha 1..255 never reaches the plain-copy cap, so the blending loops always run in the
        // alpha modes.
        const DrawEffect effect{nMode, 0, static_cast<std::uint16_t>(pick(1, 255)), &depth};
        const DrawEffect* pEffect = nMode == 0 ? nullptr : &effect;
        // x from -4 to 4 with clip lefts from 0 makes both the clip and the canvas edge cut the
        // runs.
        const int x = pick(-4, 4);
        const int y = pick(-nPicHeight, nHeight);
        ASSERT_EQ(m_pCanvas->Draw(x, y, &picture.picture, pEffect), K_OK);
        model.draw(x, y, 2 * nRun + 8, nPicHeight, spans, pEffect, &depthSpans);
        ASSERT_EQ(pixels(), model.pixels) << "run " << nRun << " mode " << nMode << " order " << nOrder;
    }
}

// A row index that does not describe the picture's spans is not followed.
TEST_P(CanvasTest, RowIndexOfOtherSpansIsIgnored)
{
    create(4, 4, 0);
    setPixels(std::vector<std::uint16_t>(16, 0));
    ColourPicture picture(4, 4, {{0, 1, {1, 2}}, {0, 2, {3, 4}}});
    ColourPicture other(4, 4, {{0, 3, {5, 6}}});
    // A copy of the picture's own index with every row start set past the end of the data.
    auto pWrong = std::make_shared<SpanRowIndex>(*picture.picture.m_pRowIndex);
    pWrong->rowStarts.assign(5, picture.picture.m_nDataSize + 100); // past the data
    picture.picture.m_pRowIndex = pWrong;
    ASSERT_EQ(m_pCanvas->Draw(0, 0, &picture.picture, nullptr), K_OK);
    // An index built for another picture's spans.
    picture.picture.m_pRowIndex = other.picture.m_pRowIndex;
    ASSERT_EQ(m_pCanvas->Draw(1, 0, &picture.picture, nullptr), K_OK);
    // Both draws land: at x 0 row 1 gets 1, 2 and row 2 gets 3, 4; at x 1 they land one column
    // right, leaving column 0 from the first draw, so row 1 reads 1, 1, 2, 0.
    const std::vector<std::uint16_t> expected = {0, 0, 0, 0, 1, 1, 2, 0, 3, 3, 4, 0, 0, 0, 0, 0};
    EXPECT_EQ(pixels(), expected);
}

TEST_P(CanvasTest, CopyToSurfaceHonoursThePitchAndRefusesSmallSurfaces)
{
    IDirectDraw7* pDirectDraw = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&pDirectDraw), IID_IDirectDraw7, nullptr), DD_OK);
    auto makeSurface = [pDirectDraw](DWORD nWidth, DWORD nHeight) {
        IDirectDrawSurface7* pSurface = createSystemSurface(pDirectDraw, nWidth, nHeight);
        EXPECT_NE(pSurface, nullptr);
        return pSurface;
    };
    create(5, 3, 0);
    std::vector<std::uint16_t> values(15);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<std::uint16_t>(0x100 + i);
    }
    setPixels(values);

    IDirectDrawSurface7* pSurface = makeSurface(5, 3);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_GT(desc.lPitch, 10) << "a 5-pixel row is padded";
    const std::size_t nBytes = static_cast<std::size_t>(desc.lPitch) * 3;
    // The padding is pre-filled with 0xAB so that any write past a row's pixels shows.
    std::memset(desc.lpSurface, 0xAB, nBytes);
    ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);

    ASSERT_EQ(m_pCanvas->CopyToSurface(pSurface), K_OK);
    ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    const auto* pBytes = static_cast<const std::uint8_t*>(desc.lpSurface);
    for (int y = 0; y < 3; ++y) {
        // Each 5-pixel row is 10 bytes at its pitch offset; the bytes after them must keep 0xAB.
        EXPECT_EQ(std::memcmp(pBytes + y * desc.lPitch, &values[y * 5], 10), 0) << "row " << y;
        for (LONG n = 10; n < desc.lPitch; ++n) {
            EXPECT_EQ(pBytes[y * desc.lPitch + n], 0xAB) << "padding of row " << y;
        }
    }
    ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);

    EXPECT_EQ(m_pCanvas->CopyToSurface(nullptr), K_FAIL);
    // The injected lock failure makes the copy fail rather than write anything.
    platformSetFailures("Lock:offscreen");
    EXPECT_EQ(m_pCanvas->CopyToSurface(pSurface), K_FAIL);
    platformSetFailures("");
    // Surfaces one column or one row short are refused and must not be left locked.
    for (auto [nWidth, nHeight] : {std::pair{4u, 3u}, std::pair{5u, 2u}}) {
        IDirectDrawSurface7* pSmall = makeSurface(nWidth, nHeight);
        EXPECT_EQ(m_pCanvas->CopyToSurface(pSmall), K_FAIL);
        DDSURFACEDESC2 check{};
        check.dwSize = sizeof(check);
        EXPECT_EQ(pSmall->Lock(nullptr, &check, DDLOCK_WAIT, nullptr), DD_OK) << "left unlocked";
        pSmall->Unlock(nullptr);
        pSmall->Release();
    }
    pSurface->Release();
    pDirectDraw->Release();
}

// The present step as the kernel runs it: canvas into the back buffer, flip,
// and the frame the display got, written as a PNG and read back.
TEST_P(CanvasTest, PresentedFrameReachesTheDisplayInItsFormat)
{
    // The display format is picked by name through the environment, so each parameter runs the
    // display in its own format.
    setenv("RQ5_DISPLAY_FORMAT", GetParam().pszName, 1);
    IDirectDraw7* pDirectDraw = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&pDirectDraw), IID_IDirectDraw7, nullptr), DD_OK);
    ASSERT_EQ(pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(pDirectDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
    IDirectDrawSurface7* pFront = nullptr;
    IDirectDrawSurface7* pBack = nullptr;
    ASSERT_EQ(kdxCreateFrameBufferExclusive(pDirectDraw, 1, &pFront, &pBack), 0);

    create(800, 600, 0);
    // Blue over the whole canvas, then a yellow 100 x 100 square in the bottom-right corner, so
    // the two probes below see different colours.
    const FillRectDesc blue{0, 0, 255, 0, 0, 0, 800, 600};
    ASSERT_EQ(m_pCanvas->FillRect(&blue), K_OK);
    const FillRectDesc yellow{255, 255, 0, 0, 700, 500, 100, 100};
    ASSERT_EQ(m_pCanvas->FillRect(&yellow), K_OK);
    ASSERT_EQ(m_pCanvas->CopyToSurface(pBack), K_OK);
    ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);

    PlatformFrame frame;
    ASSERT_TRUE(platformGetLastFrame(frame));
    EXPECT_EQ(frame.eFormat, GetParam().b555 ? PlatformPixelFormat::RGB555 : PlatformPixelFormat::RGB565);
    // The process id and format name keep parallel runs from writing the same file.
    const std::string sPath =
        ::testing::TempDir() + "presented_" + std::to_string(::getpid()) + GetParam().pszName + ".png";
    ASSERT_TRUE(platformWritePng(sPath.c_str(), frame));
    PlatformRgbImage image;
    const bool bRead = platformReadPng(sPath.c_str(), image);
    std::remove(sPath.c_str());
    ASSERT_TRUE(bRead);
    ASSERT_EQ(image.nWidth, 800);
    ASSERT_EQ(image.nHeight, 600);
    auto rgbAt = [&image](int x, int y) {
        const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * 800 + x) * 3)];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Full channels read back as exactly 255 and empty ones as 0 in the PNG.
    EXPECT_EQ(rgbAt(0, 0), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(rgbAt(799, 599), (std::vector<int>{255, 255, 0}));

    pBack->Release();
    pFront->Release();
    pDirectDraw->Release();
    unsetenv("RQ5_DISPLAY_FORMAT");
}

// The present step copies the canvas into the back buffer of a flip chain
// every frame, writing only what changed since that memory last got it.
// Whatever happens to the canvas and to the surfaces between two copies, a
// copy leaves the whole canvas in the surface, and a flip shows just that.
TEST_P(CanvasTest, EveryCopyLeavesTheWholeCanvasInTheSurface)
{
    setenv("RQ5_DISPLAY_FORMAT", GetParam().pszName, 1);
    IDirectDraw7* pDirectDraw = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<LPVOID*>(&pDirectDraw), IID_IDirectDraw7, nullptr), DD_OK);
    ASSERT_EQ(pDirectDraw->SetCooperativeLevel(fakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(pDirectDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
    IDirectDrawSurface7* pFront = nullptr;
    IDirectDrawSurface7* pBack = nullptr;
    ASSERT_EQ(kdxCreateFrameBufferExclusive(pDirectDraw, 1, &pFront, &pBack), 0);
    // A fourth memory, so that targets the canvas tracks are also dropped.
    IDirectDrawSurface7* pOther = createSystemSurface(pDirectDraw, 800, 600);
    ASSERT_NE(pOther, nullptr);

    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    create(kWidth, kHeight, 0);
    std::vector<std::uint16_t> model(kWidth * kHeight, 0);
    const FillRectDesc black{0, 0, 0, 0, 0, 0, kWidth, kHeight};
    ASSERT_EQ(m_pCanvas->FillRect(&black), K_OK);
    // White in each format, the value a full 255, 255, 255 fill gives.
    const std::uint16_t nWhite = GetParam().b555 ? 0x7FFF : 0xFFFF;

    std::mt19937 random(20261214);
    auto pick = [&random](int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(random); };
    // The model's rectangle [l, r) x [t, b) cut to the canvas.
    auto forEachOnCanvas = [&](long l, long t, long r, long b, auto fn) {
        for (long y = std::max(t, 0L); y < std::min(b, static_cast<long>(kHeight)); ++y) {
            for (long x = std::max(l, 0L); x < std::min(r, static_cast<long>(kWidth)); ++x) {
                fn(x, y);
            }
        }
    };
    // Compares each row's 1600 bytes at the surface pitch, stops at the first row that differs,
    // and unlocks before reporting which row it was.
    auto holdsTheModel = [&](IDirectDrawSurface7* pSurface) -> ::testing::AssertionResult {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        if (pSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) {
            return ::testing::AssertionFailure() << "no lock";
        }
        int nBadRow = -1;
        for (int y = 0; y < kHeight && nBadRow < 0; ++y) {
            if (std::memcmp(static_cast<const std::uint8_t*>(desc.lpSurface) + y * desc.lPitch, &model[y * kWidth],
                            kWidth * 2) != 0) {
                nBadRow = y;
            }
        }
        pSurface->Unlock(nullptr);
        return nBadRow < 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "row " << nBadRow;
    };
    // Flips the bits of one byte somewhere in a row's visible bytes, a change the canvas has no
    // call to see.
    auto pokeSurface = [&](IDirectDrawSurface7* pSurface) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(pSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        static_cast<std::uint8_t*>(desc.lpSurface)[pick(0, kHeight - 1) * desc.lPitch + pick(0, kWidth * 2 - 1)] ^= 0x5A;
        ASSERT_EQ(pSurface->Unlock(nullptr), DD_OK);
    };

    // A whole-canvas backdrop, put back now and then: only the tiles drawn on
    // since are restored, and those must reach the surfaces too.
    std::vector<std::uint16_t> backdropPixels(kWidth * kHeight);
    for (std::size_t i = 0; i < backdropPixels.size(); ++i) {
        backdropPixels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
    }
    RawPicture backdrop;
    backdrop.m_nType = PICTYPE_RAW;
    backdrop.m_nWidth = kWidth;
    backdrop.m_nHeight = kHeight;
    backdrop.m_pPixels = backdropPixels.data();
    const DrawEffect backdropEffect{DRAWEFFECT_BACKDROP, 0, 256, nullptr};

    for (int nStep = 0; nStep < 300; ++nStep) {
        SCOPED_TRACE("step " + std::to_string(nStep));
        // Between 0 and 3 changes before each copy.
        for (int nChange = pick(0, 3); nChange > 0; --nChange) {
            switch (pick(0, 7)) {
            case 0: { // a fill, which ignores the clip
                const int x = pick(-60, 790);
                const int y = pick(-60, 590);
                const int w = pick(1, 300);
                const int h = pick(1, 200);
                const bool bWhite = pick(0, 1) == 1;
                const std::uint8_t n = bWhite ? 255 : 0;
                const FillRectDesc fill{n, n, n, 0, x, y, w, h};
                ASSERT_EQ(m_pCanvas->FillRect(&fill), K_OK);
                // The model takes the fill cut to the canvas only, since fills ignore the clip.
                forEachOnCanvas(x, y, static_cast<long>(x) + w, static_cast<long>(y) + h,
                                [&](long cx, long cy) { model[cy * kWidth + cx] = bWhite ? nWhite : 0; });
                break;
            }
            case 1: { // a picture through a clip
                // The clip may start off the canvas and be empty, with width 0 or height 0.
                RECT clip{pick(-20, 800), pick(-20, 600), 0, 0};
                clip.right = clip.left + pick(0, 500);
                clip.bottom = clip.top + pick(0, 400);
                ASSERT_EQ(m_pCanvas->SetClipRect(&clip), K_OK);
                RawPicture picture;
                picture.m_nType = PICTYPE_RAW;
                picture.m_nWidth = pick(1, 64);
                picture.m_nHeight = pick(1, 64);
                std::vector<std::uint16_t> pixels(static_cast<std::size_t>(picture.m_nWidth * picture.m_nHeight));
                for (std::uint16_t& n : pixels) {
                    n = static_cast<std::uint16_t>(pick(0, 0xFFFF));
                }
                picture.m_pPixels = pixels.data();
                const int x = pick(-64, 800);
                const int y = pick(-64, 600);
                ASSERT_EQ(m_pCanvas->Draw(x, y, &picture, nullptr), K_OK);
                // The model cuts the clip to the canvas, keeping right >= left and bottom >= top,
                // then meets it with the picture's rectangle.
                const long l = std::clamp<long>(clip.left, 0, kWidth);
                const long t = std::clamp<long>(clip.top, 0, kHeight);
                const long r = std::clamp<long>(clip.right, l, kWidth);
                const long b = std::clamp<long>(clip.bottom, t, kHeight);
                forEachOnCanvas(std::max<long>(l, x), std::max<long>(t, y), std::min<long>(r, x + picture.m_nWidth),
                                std::min<long>(b, y + picture.m_nHeight), [&](long cx, long cy) {
                                    model[cy * kWidth + cx] = pixels[(cy - y) * picture.m_nWidth + (cx - x)];
                                });
                const RECT whole{0, 0, kWidth, kHeight};
                // Later fills, backdrop draws and the model all assume the whole canvas as clip
                // again.
                ASSERT_EQ(m_pCanvas->SetClipRect(&whole), K_OK);
                break;
            }
            case 2: { // straight into the buffer
                std::uint16_t* pPixels = buffer();
                const int n = pick(0, kWidth * kHeight - 1);
                pPixels[n] = model[n] = static_cast<std::uint16_t>(pick(0, 0xFFFF));
                break;
            }
            case 3: // the surfaces' memory written by others
                pokeSurface(pick(0, 1) == 0 ? pBack : pFront);
                break;
            case 4:
                // The back buffer gets the front's content, which the canvas did not write there.
                ASSERT_EQ(pBack->Blt(nullptr, pFront, nullptr, DDBLT_WAIT, nullptr), DD_OK);
                break;
            case 5: // a flip with no copy before it
                // A flip with no copy before it changes which memory the back and front surfaces
                // name, behind the canvas.
                ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);
                break;
            case 6:
                ASSERT_EQ(m_pCanvas->Draw(0, 0, &backdrop, &backdropEffect), K_OK);
                // The backdrop covers the whole canvas, so the model becomes the backdrop exactly.
                model = backdropPixels;
                break;
            default: {
                DDBLTFX fx{};
                fx.dwSize = sizeof(fx);
                // A random colour fill over the whole back buffer.
                fx.dwFillColor = static_cast<DWORD>(pick(0, 0xFFFF));
                ASSERT_EQ(pBack->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
                break;
            }
            }
        }
        // One copy in ten goes to the front, one in ten to the extra surface, the rest to the back
        // buffer.
        const int nTarget = pick(0, 9);
        IDirectDrawSurface7* pTarget = nTarget == 0 ? pFront : nTarget == 1 ? pOther : pBack;
        ASSERT_EQ(m_pCanvas->CopyToSurface(pTarget), K_OK);
        ASSERT_TRUE(holdsTheModel(pTarget));
        // After three in four copies to the back a flip follows, and the frame the display
        // received must equal the model exactly.
        if (pTarget == pBack && pick(0, 3) > 0) {
            ASSERT_EQ(pFront->Flip(nullptr, DDFLIP_WAIT), DD_OK);
            PlatformFrame frame;
            ASSERT_TRUE(platformGetLastFrame(frame));
            ASSERT_TRUE(frame.pixels == model) << "the shown frame";
        }
    }
    // After all steps the canvas's own buffer must still match the model.
    EXPECT_EQ(pixels(), model);

    pOther->Release();
    pBack->Release();
    pFront->Release();
    pDirectDraw->Release();
    unsetenv("RQ5_DISPLAY_FORMAT");
}

// Each instantiation is named after its format, RGB565 or RGB555.
INSTANTIATE_TEST_SUITE_P(BothFormats, CanvasTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.pszName; });

} // namespace
