#include "huffman_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "IKCodec.h"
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
        std::int32_t nNode = v;
        while (nNode != tree.nRoot && tree.parent[nNode] != 0) {
            const std::int32_t nParent = tree.parent[nNode];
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
            m_out.push_back(static_cast<std::uint8_t>(m_nByte << (8 - m_nBits)));
        }
    }

private:
    std::vector<std::uint8_t>& m_out;
    std::uint8_t m_nByte = 0;
    int m_nBits = 0;
};

// ---- decoding ---------------------------------------------------------------

constexpr int kTableBits = 11;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kSymbolsPerEntry = 4;

// What the next kTableBits bits decode to: up to four whole symbols, or, when
// not even the first symbol ends within them, the node they lead to.
struct TableEntry
{
    std::uint8_t symbols[kSymbolsPerEntry];
    std::uint8_t nCount;     // whole symbols; 0 for a long code
    std::uint8_t nBits;      // bits those symbols take (kTableBits for a long code)
    std::uint8_t nFirstBits; // bits of the first symbol
    std::uint16_t nNode;     // long code: the node reached
};

void buildTable(const HuffmanTree& tree, TableEntry* pTable)
{
    for (int nPattern = 0; nPattern < kTableSize; ++nPattern) {
        TableEntry entry{};
        std::int32_t nNode = tree.nRoot;
        int nUsed = 0;
        for (int nBit = kTableBits - 1; nBit >= 0 && entry.nCount < kSymbolsPerEntry; --nBit) {
            nNode = ((nPattern >> nBit) & 1) != 0 ? tree.right[nNode] : tree.left[nNode];
            ++nUsed;
            if (tree.isLeaf(nNode)) {
                if (entry.nCount == 0) {
                    entry.nFirstBits = static_cast<std::uint8_t>(nUsed);
                }
                entry.symbols[entry.nCount++] = static_cast<std::uint8_t>(nNode);
                entry.nBits = static_cast<std::uint8_t>(nUsed);
                nNode = tree.nRoot;
            }
        }
        if (entry.nCount == 0) {
            entry.nBits = kTableBits;
            entry.nNode = static_cast<std::uint16_t>(nNode);
        }
        pTable[nPattern] = entry;
    }
}

// Bits held at the top of a 64-bit word, most significant first.
class BitReader
{
public:
    BitReader(const std::uint8_t* pBegin, const std::uint8_t* pEnd) : m_p(pBegin), m_pEnd(pEnd) {}

    // At least 56 bits when 8 stream bytes remain; else whatever is left.
    void refill()
    {
        if (m_pEnd - m_p >= 8) {
            std::uint64_t nWord;
            std::memcpy(&nWord, m_p, 8);
            m_nBuffer |= __builtin_bswap64(nWord) >> m_nCount;
            m_p += (63 - m_nCount) >> 3;
            m_nCount |= 56;
            return;
        }
        while (m_nCount <= 56 && m_p < m_pEnd) {
            m_nBuffer |= static_cast<std::uint64_t>(*m_p++) << (56 - m_nCount);
            m_nCount += 8;
        }
    }
    bool hasFastBytes() const { return m_pEnd - m_p >= 8; }
    int count() const { return m_nCount; }
    std::uint32_t peek() const { return static_cast<std::uint32_t>(m_nBuffer >> (64 - kTableBits)); }
    void consume(int nBits)
    {
        m_nBuffer <<= nBits;
        m_nCount -= nBits;
    }
    // The next bit, or -1 when the stream is used up.
    int takeBit()
    {
        if (m_nCount == 0) {
            refill();
            if (m_nCount == 0) {
                return -1;
            }
        }
        const int nBit = static_cast<int>(m_nBuffer >> 63);
        consume(1);
        return nBit;
    }

private:
    const std::uint8_t* m_p;
    const std::uint8_t* m_pEnd;
    std::uint64_t m_nBuffer = 0;
    int m_nCount = 0;
};

// One symbol whatever its length; -1 when the bits run out.
int decodeOne(const HuffmanTree& tree, const TableEntry* pTable, BitReader& bits)
{
    bits.refill();
    const TableEntry& entry = pTable[bits.peek()];
    std::int32_t nNode = tree.nRoot;
    if (entry.nCount > 0 && entry.nFirstBits <= bits.count()) {
        bits.consume(entry.nFirstBits);
        return entry.symbols[0];
    }
    if (entry.nCount == 0 && bits.count() >= kTableBits) {
        bits.consume(kTableBits);
        nNode = entry.nNode;
    }
    while (!tree.isLeaf(nNode)) {
        const int nBit = bits.takeBit();
        if (nBit < 0) {
            return -1;
        }
        nNode = nBit != 0 ? tree.right[nNode] : tree.left[nNode];
    }
    return nNode;
}

bool decodeBits(const HuffmanTree& tree, const std::uint8_t* pBits, const std::uint8_t* pEnd, std::uint8_t* pOut,
                std::int32_t n)
{
    auto table = std::make_unique<TableEntry[]>(kTableSize);
    buildTable(tree, table.get());
    BitReader bits(pBits, pEnd);
    std::int32_t i = 0;
    // Fast part: whole table entries while at least four output bytes and
    // eight stream bytes remain.
    while (n - i >= kSymbolsPerEntry && bits.hasFastBytes()) {
        bits.refill();
        while (bits.count() >= kTableBits && n - i >= kSymbolsPerEntry) {
            const TableEntry& entry = table[bits.peek()];
            if (entry.nCount == 0) {
                const int nSymbol = decodeOne(tree, table.get(), bits);
                if (nSymbol < 0) {
                    return false;
                }
                pOut[i++] = static_cast<std::uint8_t>(nSymbol);
                continue;
            }
            std::memcpy(pOut + i, entry.symbols, kSymbolsPerEntry);
            i += entry.nCount;
            bits.consume(entry.nBits);
        }
    }
    while (i < n) {
        const int nSymbol = decodeOne(tree, table.get(), bits);
        if (nSymbol < 0) {
            return false;
        }
        pOut[i++] = static_cast<std::uint8_t>(nSymbol);
    }
    return true;
}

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
    std::memcpy(out.data(), &nLength, 4);
    std::memcpy(out.data() + 4, probabilities.data(), 256 * 4);
    out.reserve(kHuffmanHeaderSize + static_cast<std::size_t>(nLength));
    BitWriter writer(out);
    for (std::int32_t i = 0; i < nLength; ++i) {
        const std::vector<std::uint8_t>& code = codes[pSource[i]];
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
    if (n < 0 || n > KCODEC_MAX_OUTPUT) {
        return false;
    }
    std::array<float, kHuffmanLeaves> probabilities{};
    std::memcpy(probabilities.data(), pStream + 4, 256 * 4);
    auto tree = std::make_unique<HuffmanTree>();
    buildHuffmanTree(probabilities.data(), *tree);
    if (n == 0) {
        return output.allocate(0);
    }
    if (tree->nRoot < 0) {
        return false;
    }
    if (tree->isLeaf(tree->nRoot)) {
        if (!output.allocate(n)) {
            return false;
        }
        std::memset(output.data(), tree->nRoot, static_cast<std::size_t>(n));
        return true;
    }
    // Every code has at least one bit: a length the bits cannot hold is corrupt.
    const std::int64_t nBits = static_cast<std::int64_t>(nLength - kHuffmanHeaderSize) * 8;
    if (n > nBits || !output.allocate(n)) {
        return false;
    }
    return decodeBits(*tree, pStream + kHuffmanHeaderSize, pStream + nLength, output.data(), n);
}
