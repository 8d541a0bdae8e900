/*
 * Tests the Huffman codec through the loader against its stream layout: a 4-byte count, then one
 * 4-byte float per byte value giving its probability, with 2.0 marking an absent value, then the
 * code bits, most significant first. Worked streams fix the exact bits and the tie-breaking, and
 * hand-built headers test the decoder on its own. Round trips and corruptions cover large inputs,
 * long codes and bad headers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "IHuffman.h"
#include "codec_harness.h"
#include "sample_bytes.h"
#include "skewed_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The header floats start at byte 4, one every 4 bytes, and memcpy avoids an unaligned float load.
float probabilityOf(const Bytes& stream, int nValue)
{
    float p = 0;
    std::memcpy(&p, stream.data() + 4 + 4 * nValue, 4);
    return p;
}

// Builds a 1028-byte header (4 + 256 × 4) with count n and every value marked absent with 2.0,
// then sets the given probabilities. The caller appends any code bits.
Bytes headerWith(std::int32_t n, const std::vector<std::pair<int, float>>& present)
{
    Bytes stream(1028);
    std::memcpy(stream.data(), &n, 4);
    for (int v = 0; v < 256; ++v) {
        const float fAbsent = 2.0f;
        std::memcpy(stream.data() + 4 + 4 * v, &fAbsent, 4);
    }
    for (const auto& [nValue, p] : present) {
        std::memcpy(stream.data() + 4 + 4 * nValue, &p, 4);
    }
    return stream;
}

using HuffmanTest = CodecTest<IID_IHuffman, KHUFFMAN_OK>;

TEST_F(HuffmanTest, WorkedExamplesGiveTheExactStream)
{
    struct Case
    {
        Bytes input;
        Bytes bits; // the stream after the header
    };
    // Bits are zero-filled to a whole byte; for example, 61 61 62 codes as 1 1 0, which is stored
    // as 0xC0.
    const Case cases[] = {
        {{0x61, 0x61, 0x62}, {0xC0}}, // the rarer byte 62 is found first: left, code 0
        {{0x61, 0x62}, {0x80}},       // equal: the later-found 62 is the left child
        {{0x62, 0x61}, {0x40}},
        {{0x41, 0x41, 0x41, 0x41}, {}}, // one value: header only
        {{}, {}},
    };
    for (const Case& c : cases) {
        const CodecResult r = m_codec.encode(c.input);
        ASSERT_EQ(r.nStatus, KHUFFMAN_OK);
        ASSERT_EQ(r.bytes.size(), 1028 + c.bits.size());
        std::int32_t n = -1;
        std::memcpy(&n, r.bytes.data(), 4);
        EXPECT_EQ(n, static_cast<std::int32_t>(c.input.size()));
        EXPECT_EQ(Bytes(r.bytes.begin() + 1028, r.bytes.end()), c.bits);
        const CodecResult back = m_codec.decode(r.bytes);
        EXPECT_EQ(back.nStatus, KHUFFMAN_OK);
        EXPECT_EQ(back.bytes, c.input);
    }
    const CodecResult r = m_codec.encode({0x61, 0x61, 0x62});
    // Probabilities are counts divided by the input length, here 2 of 3 and 1 of 3, and values
    // that never occur keep 2.0.
    EXPECT_EQ(probabilityOf(r.bytes, 0x61), 2.0f / 3.0f);
    EXPECT_EQ(probabilityOf(r.bytes, 0x62), 1.0f / 3.0f);
    EXPECT_EQ(probabilityOf(r.bytes, 0x00), 2.0f);
    EXPECT_EQ(probabilityOf(r.bytes, 0xFF), 2.0f);
}

TEST_F(HuffmanTest, HandMadeStreamsDecode)
{
    // All absent and n 0: an empty result.
    const CodecResult empty = m_codec.decode(headerWith(0, {}));
    EXPECT_EQ(empty.nStatus, KHUFFMAN_OK);
    EXPECT_TRUE(empty.bHasBuffer);
    EXPECT_TRUE(empty.bytes.empty());
    // A lone byte with probability 1.0 yields n copies without bits.
    const CodecResult run = m_codec.decode(headerWith(5, {{0x7F, 1.0f}}));
    EXPECT_EQ(run.bytes, Bytes(5, 0x7F));
    // 255 and 0 as leaves with 0.5 each: 255 (found second) takes code 0.
    Bytes stream = headerWith(4, {{0, 0.5f}, {255, 0.5f}});
    stream.push_back(0x50); // 0 1 0 1
    EXPECT_EQ(m_codec.decode(stream).bytes, (Bytes{255, 0, 255, 0}));
}

TEST_F(HuffmanTest, CodesLongerThanTheBitBufferDecode)
{
    // Probabilities 2^-k for byte k (1..60) and 2^-60 for byte 0 make a
    // chain 60 deep: byte k (k < 60) is k - 1 zeros and a one, byte 0 is 59
    // zeros and a one, byte 60 is 60 zeros.
    std::vector<std::pair<int, float>> present = {{0, std::ldexp(1.0f, -60)}};
    for (int k = 1; k <= 60; ++k) {
        present.emplace_back(k, std::ldexp(1.0f, -k));
    }
    // The pattern mixes the two 60-bit codes with a 1-bit code (byte 1) and a 30-bit code (byte
    // 30), 151 bits per pattern, repeated 512 times to give 2048 bytes, so long codes keep
    // crossing byte boundaries.
    const Bytes pattern = {60, 0, 1, 30};
    Bytes expected;
    std::vector<int> bits;
    while (expected.size() < 2048) {
        for (std::uint8_t nValue : pattern) {
            expected.push_back(nValue);
            const int nZeros = nValue == 60 ? 60 : nValue == 0 ? 59 : nValue - 1;
            bits.insert(bits.end(), static_cast<std::size_t>(nZeros), 0);
            if (nValue != 60) {
                bits.push_back(1);
            }
        }
    }
    Bytes stream = headerWith(static_cast<std::int32_t>(expected.size()), present);
    // Packs the bit list eight at a time, most significant bit first, and zero-fills the last
    // byte.
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        std::uint8_t nByte = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            nByte = static_cast<std::uint8_t>(nByte << 1 | (i + k < bits.size() ? bits[i + k] : 0));
        }
        stream.push_back(nByte);
    }
    const CodecResult r = m_codec.decode(stream);
    EXPECT_EQ(r.nStatus, KHUFFMAN_OK);
    EXPECT_TRUE(r.bytes == expected);
}

TEST_F(HuffmanTest, RoundTripsEveryKindOfInput)
{
    std::vector<Bytes> inputs = {
        makePictureBytes(300000, 1), makeRandomBytes(70000, 2), makeRandomBytes(1, 3),
        Bytes{255, 255, 0}, Bytes(1000, 255), makePictureBytes(5, 4),
    };
    // Codes far longer than the decoder's table: the long-code path.
    inputs.push_back(makeFibonacciSkewedBytes(24));
    // Because 37 is odd, i * 37 taken mod 256 reaches every byte value, three times each over 768
    // bytes.
    Bytes everyValue(256 * 3);
    for (std::size_t i = 0; i < everyValue.size(); ++i) {
        everyValue[i] = static_cast<std::uint8_t>(i * 37);
    }
    inputs.push_back(everyValue);
    for (const Bytes& in : inputs) {
        expectRoundTrip(m_codec, m_codec, in);
    }
}

TEST_F(HuffmanTest, CorruptStreamsFailInsteadOfReadingPastTheEnd)
{
    const CodecResult good = m_codec.encode(makePictureBytes(4000, 7));
    ASSERT_EQ(good.nStatus, KHUFFMAN_OK);
    const Bytes noBits(good.bytes.begin(), good.bytes.begin() + 1028);
    // The NaN probabilities in the last case must make the decode fail, just like the other
    // damaged headers.
    const float fNan = __builtin_nanf("");
    const std::vector<Bytes> bad = {
        Bytes(good.bytes.begin(), good.bytes.end() - 1), // bits run out
        noBits,                                          // no bits at all
        Bytes(100, 0),                                   // short header
        headerWith(-1, {{1, 1.0f}}),                     // negative length
        headerWith(0x7FFFFFFF, {{1, 1.0f}}),             // past the size limit
        headerWith(3, {}),                               // no tree for n > 0
        headerWith(3, {{4, fNan}, {5, fNan}}),
    };
    for (const Bytes& stream : bad) {
        const CodecResult r = m_codec.decode(stream);
        // Each bad stream must fail without handing out a buffer.
        EXPECT_EQ(r.nStatus, KCODEC_FAILED);
        EXPECT_FALSE(r.bHasBuffer);
    }
    // Many truncations and single-bit flips of the good stream must then each either decode or
    // fail cleanly.
    expectCorruptionsHandled(m_codec, good.bytes);
}

TEST_F(HuffmanTest, NullOrNegativeArgumentsFail)
{
    std::uint8_t* pOut = nullptr;
    std::int32_t nOut = 0;
    // Three calls must each be refused: null input with a nonzero length, a negative length and a
    // null output pointer. pOut must stay null throughout.
    EXPECT_EQ(m_codec.codec()->Decode(nullptr, 10, &pOut, &nOut), KCODEC_FAILED);
    const std::uint8_t nByte = 1;
    EXPECT_EQ(m_codec.codec()->Encode(&nByte, -1, &pOut, &nOut), KCODEC_FAILED);
    EXPECT_EQ(m_codec.codec()->Encode(&nByte, 1, nullptr, &nOut), KCODEC_FAILED);
    EXPECT_EQ(pOut, nullptr);
}

} // namespace
