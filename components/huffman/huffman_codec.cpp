/*
 * Compresses bytes with a Huffman code whose tree is rebuilt from a stored probability table.
 * encode counts byte frequencies, builds the tree, collects each leaf's code by walking up to the
 * root and packs the codes most significant bit first after a header. decode reads the header
 * back, builds the same tree with buildHuffmanTree and hands the remaining bits to
 * decodeHuffmanBits.
 */
#include "huffman_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "IKCodec.h"
#include "huffman_decoder.h"
#include "huffman_tree.h"

namespace {

// ---- encoding ---------------------------------------------------------------

void computeProbabilities(const std::uint8_t* p, std::int32_t n, float* pProbabilities)
{
    std::array<std::uint64_t, kHuffmanLeaves> counts{};
    for (std::int32_t i = 0; i < n; ++i) {
        ++counts[p[i]];
    }
    for (int v = 0; v < kHuffmanLeaves; ++v) {
        // The division is done in double and then narrowed. For example, with n = 4 a byte seen
        // twice gets 0.5, and a byte never seen gets kHuffmanAbsent.
        pProbabilities[v] = counts[v] == 0 ? kHuffmanAbsent
                                           : static_cast<float>(static_cast<double>(counts[v]) / static_cast<double>(n));
    }
}

// The code of each leaf, root end first; empty when the leaf is not under the root.
std::array<std::vector<std::uint8_t>, kHuffmanLeaves> collectCodes(const HuffmanTree& tree)
{
    std::array<std::vector<std::uint8_t>, kHuffmanLeaves> codes;
    for (int v = 0; v < kHuffmanLeaves; ++v) {
        std::vector<std::uint8_t>& code = codes[v];
        // Leaves are nodes 0 to 255, so the walk starts at the byte's own node. A parent of 0 ends
        // the walk, and a walk that stops short of the root leaves the code cleared.
        std::int32_t nNode = v;
        while (nNode != tree.nRoot && tree.parent[nNode] != 0) {
            const std::int32_t nParent = tree.parent[nNode];
            // Bit 0 marks a left child and 1 a right child. The bits are gathered leaf first and
            // reversed below.
            code.push_back(tree.left[nParent] == nNode ? 0 : 1);
            nNode = nParent;
        }
        if (nNode != tree.nRoot) {
            code.clear();
        }
        std::reverse(code.begin(), code.end());
    }
    return codes;
}

class BitWriter
{
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
    void put(std::uint8_t nBit)
    {
        // Bits enter at the low end, so the first bit put ends up as the most significant bit of
        // its byte.
        m_nByte = static_cast<std::uint8_t>((m_nByte << 1) | nBit);
        if (++m_nBits == 8) {
            m_out.push_back(m_nByte);
            m_nByte = 0;
            m_nBits = 0;
        }
    }
    void finish()
    {
        if (m_nBits > 0) {
            // Leftover bits are moved to the top and padded with zeros; three bits 101 become
            // 10100000.
            m_out.push_back(static_cast<std::uint8_t>(m_nByte << (8 - m_nBits)));
        }
    }

private:
    std::vector<std::uint8_t>& m_out;
    std::uint8_t m_nByte = 0;
    int m_nBits = 0;
};

} // namespace

bool HuffmanCodec::encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output)
{
    if (nLength > KCODEC_MAX_OUTPUT) {
        return false;
    }
    std::array<float, kHuffmanLeaves> probabilities{};
    computeProbabilities(pSource, nLength, probabilities.data());
    auto tree = std::make_unique<HuffmanTree>();
    buildHuffmanTree(probabilities.data(), *tree);
    const auto codes = collectCodes(*tree);

    std::vector<std::uint8_t> out(kHuffmanHeaderSize);
    // Both header fields are copied as raw memory, so they take the machine's byte order.
    std::memcpy(out.data(), &nLength, 4);
    std::memcpy(out.data() + 4, probabilities.data(), 256 * 4);
    out.reserve(kHuffmanHeaderSize + static_cast<std::size_t>(nLength));
    BitWriter writer(out);
    for (std::int32_t i = 0; i < nLength; ++i) {
        const std::vector<std::uint8_t>& code = codes[pSource[i]];
        // When the root is itself a leaf, every code is empty and no bits are written. decode then
        // rebuilds the bytes from the header alone.
        if (code.empty() && !tree->isLeaf(tree->nRoot)) {
            return false; // cannot happen with probabilities made from counts
        }
        for (std::uint8_t nBit : code) {
            writer.put(nBit);
        }
    }
    writer.finish();
    return handOutBytes(out, output);
}

bool HuffmanCodec::decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output)
{
    if (nLength < kHuffmanHeaderSize) {
        return false;
    }
    std::int32_t n = 0;
    std::memcpy(&n, pStream, 4);
    // A negative or oversized length is rejected before any allocation.
    if (n < 0 || n > KCODEC_MAX_OUTPUT) {
        return false;
    }
    std::array<float, kHuffmanLeaves> probabilities{};
    std::memcpy(probabilities.data(), pStream + 4, 256 * 4);
    auto tree = std::make_unique<HuffmanTree>();
    buildHuffmanTree(probabilities.data(), *tree);
    // An empty result succeeds even when no tree can be built.
    if (n == 0) {
        return output.allocate(0);
    }
    if (tree->nRoot < 0) {
        return false;
    }
    // With a single-leaf tree every byte is that leaf. The node index is the byte value, so memset
    // fills the output with it.
    if (tree->isLeaf(tree->nRoot)) {
        if (!output.allocate(n)) {
            return false;
        }
        std::memset(output.data(), tree->nRoot, static_cast<std::size_t>(n));
        return true;
    }
    // Every code has at least one bit: a length the bits cannot hold is corrupt.
    const std::int64_t nBits = static_cast<std::int64_t>(nLength - kHuffmanHeaderSize) * 8;
    // Each payload byte carries 8 bits and each code needs at least one, so 3 payload bytes allow
    // at most 24 symbols.
    if (n > nBits || !output.allocate(n)) {
        return false;
    }
    const auto nBytes = static_cast<std::size_t>(nLength - kHuffmanHeaderSize);
    return decodeHuffmanBits(*tree, pStream + kHuffmanHeaderSize, nBytes, output.data(), n);
}
