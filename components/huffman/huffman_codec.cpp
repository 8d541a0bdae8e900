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

constexpr int kTableBits = 10;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kSymbolsPerEntry = 4;

// What the next kTableBits bits decode to: up to four whole symbols, or, when
// not even the first symbol ends within them, the node they lead to.
struct TableEntry
{
    std::uint8_t symbols[kSymbolsPerEntry];
    std::uint8_t nCount; // whole symbols; 0 for a long code
    std::uint8_t nBits;  // bits those symbols take (kTableBits for a long code)
    std::uint16_t nNode; // long code: the node reached
};
static_assert(sizeof(TableEntry) == 8);

void buildTable(const HuffmanTree& tree, TableEntry* pTable)
{
    for (int nPattern = 0; nPattern < kTableSize; ++nPattern) {
        TableEntry entry{};
        std::int32_t nNode = tree.nRoot;
        for (int nBit = kTableBits - 1; nBit >= 0 && entry.nCount < kSymbolsPerEntry; --nBit) {
            nNode = ((nPattern >> nBit) & 1) != 0 ? tree.right[nNode] : tree.left[nNode];
            if (tree.isLeaf(nNode)) {
                entry.symbols[entry.nCount++] = static_cast<std::uint8_t>(nNode);
                entry.nBits = static_cast<std::uint8_t>(kTableBits - nBit);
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

int deepestCode(const HuffmanTree& tree, std::int32_t nNode, int nDepth)
{
    if (tree.isLeaf(nNode)) {
        return nDepth;
    }
    return std::max(deepestCode(tree, tree.left[nNode], nDepth + 1), deepestCode(tree, tree.right[nNode], nDepth + 1));
}

// The bit stream: bits held at the top of a 64-bit word, most significant first.
struct BitState
{
    const std::uint8_t* p;
    const std::uint8_t* pEnd;
    std::uint64_t nBuffer;
    int nCount;
};

// Tops the word up to at least 56 bits while 8 stream bytes remain. Bits
// below the count are the next bytes' bits already, so or-ing them again is
// harmless.
inline void refillFast(BitState& s)
{
    std::uint64_t nWord;
    std::memcpy(&nWord, s.p, 8);
    s.nBuffer |= __builtin_bswap64(nWord) >> s.nCount;
    s.p += (63 - s.nCount) >> 3;
    s.nCount |= 56;
}

// One symbol by walking the tree bit by bit; -1 when the bits run out.
int decodeSlowly(const HuffmanTree& tree, BitState& s)
{
    std::int32_t nNode = tree.nRoot;
    while (!tree.isLeaf(nNode)) {
        if (s.nCount == 0) {
            if (s.p == s.pEnd) {
                return -1;
            }
            s.nBuffer = static_cast<std::uint64_t>(*s.p++) << 56;
            s.nCount = 8;
        }
        nNode = (s.nBuffer >> 63) != 0 ? tree.right[nNode] : tree.left[nNode];
        s.nBuffer <<= 1;
        --s.nCount;
    }
    return nNode;
}

// Lookups per refill: a refill leaves at least 56 bits, enough for five
// table entries of at most 11 bits each.
constexpr int kLookupsPerRefill = 56 / kTableBits;

// A long code, read by walking on from the node its first bits lead to.
inline int finishLongCode(const HuffmanTree& tree, std::int32_t nNode, BitState& s)
{
    s.nBuffer <<= kTableBits;
    s.nCount -= kTableBits;
    while (!tree.isLeaf(nNode)) {
        nNode = (s.nBuffer >> 63) != 0 ? tree.right[nNode] : tree.left[nNode];
        s.nBuffer <<= 1;
        --s.nCount;
    }
    return nNode;
}

// Fast part: a fixed number of table lookups per refill while eight stream
// bytes and room for every symbol they can give remain. A long code is read
// only when the word holds the longest code, else after the next refill.
// Returns the bytes decoded.
std::int32_t decodeFast(const HuffmanTree& tree, const TableEntry* pTable, int nLongest, BitState& state,
                        std::uint8_t* pOut, std::int32_t n)
{
    BitState s = state; // kept in registers
    std::int32_t i = 0;
    constexpr std::int32_t kRoom = kLookupsPerRefill * kSymbolsPerEntry;
    while (n - i >= kRoom && s.pEnd - s.p >= 8) {
        refillFast(s);
        for (int k = 0; k < kLookupsPerRefill; ++k) {
            const TableEntry entry = pTable[s.nBuffer >> (64 - kTableBits)];
            if (__builtin_expect(entry.nCount == 0, 0)) {
                if (s.nCount >= nLongest) {
                    pOut[i++] = static_cast<std::uint8_t>(finishLongCode(tree, entry.nNode, s));
                }
                break;
            }
            std::memcpy(pOut + i, entry.symbols, kSymbolsPerEntry);
            i += entry.nCount;
            s.nBuffer <<= entry.nBits;
            s.nCount -= entry.nBits;
        }
    }
    // Hand back whole bytes still unread, so the slow part reads on from a
    // byte boundary with fewer than 8 bits buffered.
    const int nWholeBytes = s.nCount / 8;
    s.p -= nWholeBytes;
    s.nCount -= nWholeBytes * 8;
    s.nBuffer &= s.nCount == 0 ? 0 : ~std::uint64_t{0} << (64 - s.nCount);
    state = s;
    return i;
}

bool decodeBits(const HuffmanTree& tree, const std::uint8_t* pBits, const std::uint8_t* pEnd, std::uint8_t* pOut,
                std::int32_t n)
{
    BitState state{pBits, pEnd, 0, 0};
    std::int32_t i = 0;
    const int nLongest = deepestCode(tree, tree.nRoot, 0);
    // Short entries are not worth a table; codes longer than a refill holds
    // (only from degenerate probabilities) are all read bit by bit.
    if (nLongest <= 56 && n >= kTableSize) {
        auto table = std::make_unique<TableEntry[]>(kTableSize);
        buildTable(tree, table.get());
        i = decodeFast(tree, table.get(), nLongest, state, pOut, n);
    }
    for (; i < n; ++i) {
        const int nSymbol = decodeSlowly(tree, state);
        if (nSymbol < 0) {
            return false;
        }
        pOut[i] = static_cast<std::uint8_t>(nSymbol);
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
