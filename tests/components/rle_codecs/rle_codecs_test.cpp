// The RLE4 and RLE8 codecs: one record stream, two encoders.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "IRLE4.h"
#include "IRLE8.h"
#include "codec_harness.h"
#include "sample_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each byte is three more than the one before, modulo 256, so no two neighbours match and no runs
// form; since 3 is odd, any 256 in a row are all distinct.
Bytes differingBytes(std::size_t n)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 3 + 1);
    }
    return bytes;
}

class RleCodecsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_rle4.codec(), nullptr);
        ASSERT_NE(m_rle8.codec(), nullptr);
    }
    CodecHarness m_rle4{IID_IRLE4, KRLE4_OK};
    CodecHarness m_rle8{IID_IRLE8, KRLE8_OK};
};

TEST_F(RleCodecsTest, EncodersWriteTheWorkedExamples)
{
    struct Case
    {
        const CodecHarness* pEncoder;
        Bytes input;
        Bytes stream;
    };
    Bytes literal256 = {0x00, 0xFF};
    const Bytes differing = differingBytes(256);
    literal256.insert(literal256.end(), differing.begin(), differing.begin() + 255);
    literal256.insert(literal256.end(), {0x00, 0x00, 0x01, differing[255], 0x00});
    // RLE8 writes a run as count then value, up to 255 per record, so 300 bytes become 255 and
    // 0x2D (45). A literal of three bytes is a zero escape, a count, the bytes and a zero pad when
    // the count is odd, while two differing bytes become two runs of one. RLE4 makes even a lone
    // byte a padded literal. It writes 00 00 between the 0x41 run and the 0x42 run, but not
    // between the two runs of 256 equal bytes. A 255-byte literal takes 00 FF, the bytes and a
    // pad.
    const Case cases[] = {
        {&m_rle8, {0x41, 0x41, 0x42}, {0x02, 0x41, 0x01, 0x42}},
        {&m_rle8, {0x41, 0x42, 0x44}, {0x00, 0x03, 0x41, 0x42, 0x44, 0x00}},
        {&m_rle8, {0x41, 0x42}, {0x01, 0x41, 0x01, 0x42}},
        {&m_rle8, Bytes(300, 0x41), {0xFF, 0x41, 0x2D, 0x41}},
        {&m_rle8, {}, {}},
        {&m_rle4, {0x41, 0x41, 0x42, 0x42}, {0x02, 0x41, 0x00, 0x00, 0x02, 0x42}},
        {&m_rle4, {0x41, 0x42, 0x44, 0x44}, {0x00, 0x02, 0x41, 0x42, 0x02, 0x44}},
        {&m_rle4, {0x41}, {0x00, 0x01, 0x41, 0x00}},
        {&m_rle4, differing, literal256},
        // More than twice the input: the encoder must not write past a
        // buffer of that size.
        {&m_rle4, {0x41, 0x42, 0x42, 0x43}, {0x00, 0x01, 0x41, 0x00, 0x02, 0x42, 0x00, 0x01, 0x43, 0x00}},
        {&m_rle4, Bytes(256, 0x41), {0xFF, 0x41, 0x01, 0x41}},
        {&m_rle4, {}, {}},
    };
    for (const Case& c : cases) {
        const CodecResult r = c.pEncoder->encode(c.input);
        EXPECT_EQ(r.nStatus, c.pEncoder->ok());
        EXPECT_EQ(r.bytes, c.stream) << "input of " << c.input.size() << " bytes";
    }
}

TEST_F(RleCodecsTest, Rle8ReadsNothingPastTheInput)
{
    // The input ends at the end of an exact-size heap block: a read past it
    // is caught by the sanitizer build, and what follows cannot matter.
    for (std::uint8_t nAfter : {0x42, 0x41}) {
        // Only three of the four bytes are passed to Encode; if the fourth were read, then in the
        // first pass, where it is 0x42, the lone 0x42 would become a run of two and the output
        // would differ.
        auto pBlock = std::make_unique<std::uint8_t[]>(4);
        const std::uint8_t bytes[] = {0x41, 0x41, 0x42, nAfter};
        std::memcpy(pBlock.get(), bytes, 4);
        std::uint8_t* pOut = nullptr;
        std::int32_t nOut = 0;
        ASSERT_EQ(m_rle8.codec()->Encode(pBlock.get(), 3, &pOut, &nOut), KRLE8_OK);
        EXPECT_EQ(Bytes(pOut, pOut + nOut), (Bytes{0x02, 0x41, 0x01, 0x42}));
        m_rle8.codec()->Free(&pOut);
    }
}

TEST_F(RleCodecsTest, BothDecodersReadTheWorkedStream)
{
    // Both decoders read one stream: a nonzero byte repeats the next byte that many times, 00 n
    // gives n literal bytes padded to an even length, and 00 00 adds nothing.
    const Bytes stream = {0x03, 0x41, 0x00, 0x03, 0x42, 0x43, 0x44, 0x00, 0x01, 0x45, 0x00, 0x00};
    const Bytes expected = {0x41, 0x41, 0x41, 0x42, 0x43, 0x44, 0x45};
    for (const CodecHarness* pDecoder : {&m_rle4, &m_rle8}) {
        const CodecResult r = pDecoder->decode(stream);
        EXPECT_EQ(r.nStatus, pDecoder->ok());
        EXPECT_EQ(r.bytes, expected);
    }
}

TEST_F(RleCodecsTest, EachDecoderUndoesEachEncoder)
{
    const std::vector<Bytes> inputs = {
        makePictureBytes(200000, 1), makeRandomBytes(5000, 2), differingBytes(1000), Bytes(70000, 9),
        Bytes{1, 1, 2, 2, 3}, Bytes{7},
    };
    for (const Bytes& in : inputs) {
        for (const CodecHarness* pEncoder : {&m_rle4, &m_rle8}) {
            for (const CodecHarness* pDecoder : {&m_rle4, &m_rle8}) {
                // Every encoder is paired with every decoder, four pairings per input, since both
                // encoders write the one record stream.
                expectRoundTrip(*pEncoder, *pDecoder, in);
            }
        }
    }
}

TEST_F(RleCodecsTest, MalformedStreamsFail)
{
    const std::vector<Bytes> bad = {
        {0x03},                   // run without its value
        {0x00, 0x03, 0x41, 0x42}, // literal past the end
        {0x00, 0x03, 0x41, 0x42, 0x43}, // missing pad byte
        {0x00},
    };
    for (const CodecHarness* pDecoder : {&m_rle4, &m_rle8}) {
        for (const Bytes& stream : bad) {
            const CodecResult r = pDecoder->decode(stream);
            EXPECT_EQ(r.nStatus, KCODEC_FAILED);
            EXPECT_FALSE(r.bHasBuffer);
        }
        // The corrupted stream comes from the RLE8 encoder and is fed to both decoders.
        expectCorruptionsHandled(*pDecoder, m_rle8.encode(makePictureBytes(3000, 5)).bytes);
    }
}

} // namespace
