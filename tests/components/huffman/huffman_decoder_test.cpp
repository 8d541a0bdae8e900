// The bit-stream decoder with every lane count against a plain tree walk:
// lanes must give exactly the walk's bytes, or fail exactly where it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "huffman_codec.h"
#include "huffman_decoder.h"
#include "huffman_tree.h"
#include "sample_bytes.h"
#include "skewed_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Encoded
{
    std::unique_ptr<HuffmanTree> pTree = std::make_unique<HuffmanTree>();
    std::int32_t n = 0;
    Bytes bits;
};

Encoded encode(const Bytes& input)
{
    CodecOutput out;
    EXPECT_TRUE(HuffmanCodec::encode(input.data(), static_cast<std::int32_t>(input.size()), out));
    Encoded e;
    std::memcpy(&e.n, out.data(), 4);
    std::array<float, kHuffmanLeaves> probabilities{};
    std::memcpy(probabilities.data(), out.data() + 4, sizeof(probabilities));
    buildHuffmanTree(probabilities.data(), *e.pTree);
    e.bits.assign(out.data() + kHuffmanHeaderSize, out.data() + out.length());
    return e;
}

// The code tree walked bit by bit, as simply as it can be written.
std::optional<Bytes> walkTree(const HuffmanTree& tree, const Bytes& bits, std::int32_t n)
{
    Bytes out;
    std::size_t nPos = 0;
    while (static_cast<std::int32_t>(out.size()) < n) {
        std::int32_t nNode = tree.nRoot;
        while (!tree.isLeaf(nNode)) {
            if (nPos == bits.size() * 8) {
                return std::nullopt;
            }
            const bool bOne = ((bits[nPos / 8] >> (7 - nPos % 8)) & 1) != 0;
            nNode = bOne ? tree.right[nNode] : tree.left[nNode];
            ++nPos;
        }
        out.push_back(static_cast<std::uint8_t>(nNode));
    }
    return out;
}

std::optional<Bytes> decodeWith(const HuffmanTree& tree, const Bytes& bits, std::int32_t n, int nLanes)
{
    // Exactly sized copies, so that ASan sees any read or write past either.
    auto pBits = std::make_unique<std::uint8_t[]>(bits.size());
    std::copy(bits.begin(), bits.end(), pBits.get());
    auto pOut = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(n));
    if (!decodeHuffmanBits(tree, pBits.get(), bits.size(), pOut.get(), n, nLanes)) {
        return std::nullopt;
    }
    return Bytes(pOut.get(), pOut.get() + n);
}

// Every lane count, and the choice by size, agrees with the walk.
void expectLanesAgree(const HuffmanTree& tree, const Bytes& bits, std::int32_t n)
{
    const std::optional<Bytes> expected = walkTree(tree, bits, n);
    for (int nLanes = 0; nLanes <= kHuffmanMaxLanes; ++nLanes) {
        const std::optional<Bytes> got = decodeWith(tree, bits, n, nLanes);
        ASSERT_EQ(got.has_value(), expected.has_value()) << nLanes << " lanes, n " << n;
        if (expected) {
            ASSERT_TRUE(*got == *expected) << nLanes << " lanes, n " << n;
        }
    }
}

// Each of eight values equally often: every code is 3 bits, so a lane that
// starts at a byte boundary off the 3-bit grid never meets its predecessor.
Bytes eightEvenValues(std::size_t nBytes)
{
    Bytes out(nBytes);
    for (std::size_t i = 0; i < nBytes; ++i) {
        out[i] = static_cast<std::uint8_t>(i % 8 * 31);
    }
    std::shuffle(out.begin(), out.end(), std::mt19937(5));
    return out;
}

std::vector<Bytes> sampleInputs()
{
    return {
        makePictureBytes(300000, 1), makeShadedPictureBytes(400000, 2), makeRandomBytes(150000, 3),
        eightEvenValues(160008),     makeFibonacciSkewedBytes(26),                     makePictureBytes(3000, 4),
        makeRandomBytes(40, 5),      Bytes{1, 2},
    };
}

TEST(HuffmanDecoderTest, EveryLaneCountDecodesWhatWasEncoded)
{
    for (const Bytes& input : sampleInputs()) {
        const Encoded e = encode(input);
        for (int nLanes = 0; nLanes <= kHuffmanMaxLanes; ++nLanes) {
            const std::optional<Bytes> got = decodeWith(*e.pTree, e.bits, e.n, nLanes);
            ASSERT_TRUE(got.has_value()) << input.size() << " bytes, " << nLanes << " lanes";
            ASSERT_TRUE(*got == input) << input.size() << " bytes, " << nLanes << " lanes";
        }
    }
}

TEST(HuffmanDecoderTest, ShortTrailingAndDamagedStreamsMatchTheWalk)
{
    for (const Bytes& input : sampleInputs()) {
        const Encoded e = encode(input);
        // Bits cut short, at the end and well inside.
        for (std::size_t nCut : {std::size_t{1}, std::size_t{9}, e.bits.size() / 3, e.bits.size() / 2 + 1}) {
            const Bytes cut(e.bits.begin(), e.bits.end() - static_cast<std::ptrdiff_t>(std::min(nCut, e.bits.size())));
            expectLanesAgree(*e.pTree, cut, e.n);
        }
        // Bytes past the codes are never read into the result.
        Bytes longer = e.bits;
        longer.insert(longer.end(), 100, 0xA5);
        expectLanesAgree(*e.pTree, longer, e.n);
        // Flipped bits, some right where lanes start, and a shorter n.
        Bytes damaged = e.bits;
        for (int k = 1; k < 8; ++k) {
            damaged[damaged.size() * static_cast<std::size_t>(k) / 8] ^= static_cast<std::uint8_t>(0x81 >> (k % 4));
        }
        expectLanesAgree(*e.pTree, damaged, e.n);
        expectLanesAgree(*e.pTree, e.bits, e.n / 2);
    }
}

TEST(HuffmanDecoderTest, NoiseAsBitsMatchesTheWalk)
{
    const Encoded e = encode(makeShadedPictureBytes(200000, 9));
    for (std::uint32_t nSeed = 0; nSeed < 4; ++nSeed) {
        const Bytes noise = makeRandomBytes(60000 + nSeed * 7, nSeed);
        expectLanesAgree(*e.pTree, noise, e.n);                     // too few bits for n
        expectLanesAgree(*e.pTree, noise, static_cast<std::int32_t>(noise.size())); // enough
    }
}

} // namespace
