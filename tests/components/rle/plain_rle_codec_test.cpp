/*
 * Checks the plain RLE codec against hand-written packet streams, round trips on picture, random
 * and all-zero data, and broken streams that must fail without a buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "IRLE.h"
#include "codec_harness.h"
#include "sample_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using PlainRleTest = CodecTest<IID_IRLE, KRLE_OK>;

TEST_F(PlainRleTest, PacketsAreLiteralsAndRuns)
{
    struct Case
    {
        Bytes input;
        Bytes stream;
    };
    Bytes run200(200, 5);
    Bytes literal130;
    for (int i = 0; i < 130; ++i) {
        literal130.push_back(static_cast<std::uint8_t>(i));
    }
    Bytes literal130Stream(literal130.begin(), literal130.begin() + 128);
    literal130Stream.insert(literal130Stream.begin(), 127);
    literal130Stream.insert(literal130Stream.end(), {1, 128, 129});
    // A header below 128 is a literal of header plus one bytes, so 127 carries 128 bytes. A header
    // of 128 or more is a run of header minus 125, so 128 repeats a byte three times and 255
    // repeats it 130. The 200-byte run becomes 255 and then 195 for the remaining 70, and an equal
    // pair such as 2, 2 stays literal.
    const Case cases[] = {
        {{}, {}},
        {{1, 2}, {1, 1, 2}},
        {{7, 7, 7}, {128, 7}},
        {{1, 7, 7, 7, 7, 2, 2}, {0, 1, 129, 7, 1, 2, 2}},
        {run200, {255, 5, 195, 5}},
        {literal130, literal130Stream},
    };
    for (const Case& c : cases) {
        const CodecResult r = m_codec.encode(c.input);
        EXPECT_EQ(r.nStatus, KRLE_OK);
        EXPECT_EQ(r.bytes, c.stream);
        EXPECT_EQ(m_codec.decode(c.stream).bytes, c.input);
    }
}

TEST_F(PlainRleTest, RoundTripsAndRefusesBrokenPackets)
{
    for (const Bytes& in : {makePictureBytes(150000, 3), makeRandomBytes(4000, 4), Bytes(1000, 0)}) {
        expectRoundTrip(m_codec, m_codec, in);
    }
    for (const Bytes& stream : {Bytes{2, 1, 2}, Bytes{200}, Bytes{0}}) {
        const CodecResult r = m_codec.decode(stream);
        EXPECT_EQ(r.nStatus, KCODEC_FAILED);
        EXPECT_FALSE(r.bHasBuffer);
    }
    expectCorruptionsHandled(m_codec, m_codec.encode(makePictureBytes(3000, 6)).bytes);
}

} // namespace
