#include "huffman_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

#if defined(__x86_64__)
#define HUFFMAN_FAST_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define HUFFMAN_FAST_CLONES
#endif

namespace {

constexpr int kTableBits = 11;
constexpr std::uint32_t kTableSize = 1u << kTableBits;
// The symbols of an entry, stored to the output in one go.
using SymbolWord = std::uint64_t;
constexpr int kSymbolsPerEntry = static_cast<int>(sizeof(SymbolWord));
// A refill leaves at least 56 bits: enough for this many lookups.
constexpr int kLookupsPerRefill = 56 / kTableBits;
// Output a fast step may touch: each lookup stores 8 bytes at once.
constexpr std::ptrdiff_t kStepOutRoom = kLookupsPerRefill * kSymbolsPerEntry;
// Codes up to this long are read from the bit buffer right after a refill.
constexpr int kLongestFastCode = 56;
// The smallest stretch of stream worth a lane of its own.
constexpr std::size_t kLaneBytes = 32 * 1024;
// Lanes for a long stream: a fourth would spill the lanes out of registers.
constexpr int kLongStreamLanes = 3;
// Code starts recorded at the head of each lane after the first.
constexpr int kJoinStarts = 256;
// Shorter entries decode bit by bit: building the table would cost more.
constexpr std::int32_t kTableMinimum = 1024;

// What the next kTableBits bits decode to: up to eight whole symbols, or none
// when even the first code is longer. Symbols and counts are two tables, so
// that the hot loop needs no arithmetic to take an entry apart.
struct EntryCounts
{
    std::uint8_t nBits;  // bits the symbols take
    std::uint8_t nCount; // 0: the first code is longer than the table's bits
    std::uint8_t nFirstBits;
    std::uint8_t nUnused;
};

struct Table
{
    std::array<SymbolWord, kTableSize> symbols; // the first in the low byte
    std::array<EntryCounts, kTableSize> counts;
};

struct CodeLengths
{
    int nLongest = 0;
    int nShortest = 1 << 30;
};

// Walks every code from the root: notes the longest and shortest, and marks
// in pFirst (when given) each pattern a code of at most kTableBits begins:
// its length << 8 | its byte.
void visitCodes(const HuffmanTree& tree, std::int32_t nNode, std::uint32_t nCode, int nLength, std::uint16_t* pFirst,
                CodeLengths& lengths)
{
    if (tree.isLeaf(nNode)) {
        lengths.nLongest = std::max(lengths.nLongest, nLength);
        lengths.nShortest = std::min(lengths.nShortest, nLength);
        if (pFirst != nullptr && nLength <= kTableBits) {
            const std::uint32_t nFrom = nCode << (kTableBits - nLength);
            std::fill(pFirst + nFrom, pFirst + nFrom + (1u << (kTableBits - nLength)),
                      static_cast<std::uint16_t>(nLength << 8 | nNode));
        }
        return;
    }
    visitCodes(tree, tree.left[nNode], nCode << 1, nLength + 1, pFirst, lengths);
    visitCodes(tree, tree.right[nNode], nCode << 1 | 1, nLength + 1, pFirst, lengths);
}

void buildEntries(const std::uint16_t* pFirst, Table& table)
{
    for (std::uint32_t nPattern = 0; nPattern < kTableSize; ++nPattern) {
        SymbolWord nSymbols = 0;
        EntryCounts counts{};
        int nUsed = 0;
        while (counts.nCount < kSymbolsPerEntry) {
            const std::uint16_t nFirst = pFirst[(nPattern << nUsed) & (kTableSize - 1)];
            const int nLength = nFirst >> 8;
            if (nFirst == 0 || nUsed + nLength > kTableBits) {
                break;
            }
            nSymbols |= static_cast<SymbolWord>(SymbolWord{nFirst & 0xFFu} << (8 * counts.nCount));
            if (counts.nCount == 0) {
                counts.nFirstBits = static_cast<std::uint8_t>(nLength);
            }
            nUsed += nLength;
            ++counts.nCount;
        }
        counts.nBits = static_cast<std::uint8_t>(nUsed);
        table.symbols[nPattern] = nSymbols;
        table.counts[nPattern] = counts;
    }
}

struct Decoder
{
    const HuffmanTree& tree;
    const Table* pTable; // null: every code is walked bit by bit
    bool bFast;          // the table exists and every code fits a refilled buffer
    const std::uint8_t* pBits;
    std::size_t nBytes;
    std::uint64_t nTotalBits;
};

// Where a decode stands: the bit position of the next code and the output.
struct Cursor
{
    std::uint64_t nPos;
    std::uint8_t* pOut;
    std::uint8_t* pOutEnd;
};

// One code at nPos, reading no byte past the stream; -1 when its bits run out.
int decodeCarefully(const Decoder& d, std::uint64_t& nPos)
{
    const std::uint64_t nLeft = d.nTotalBits - nPos;
    if (d.pTable != nullptr) {
        const std::size_t nByte = static_cast<std::size_t>(nPos >> 3);
        std::uint32_t nWindow = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            nWindow = nWindow << 8 | (nByte + k < d.nBytes ? d.pBits[nByte + k] : 0u);
        }
        const std::uint32_t nPattern = (nWindow >> (24 - kTableBits - (nPos & 7))) & (kTableSize - 1);
        const EntryCounts counts = d.pTable->counts[nPattern];
        if (counts.nCount != 0 && counts.nFirstBits <= nLeft) {
            nPos += counts.nFirstBits;
            return static_cast<std::uint8_t>(d.pTable->symbols[nPattern]);
        }
    }
    std::int32_t nNode = d.tree.nRoot;
    while (!d.tree.isLeaf(nNode)) {
        if (nPos == d.nTotalBits) {
            return -1;
        }
        const bool bOne = ((d.pBits[nPos >> 3] >> (7 - (nPos & 7))) & 1) != 0;
        nNode = bOne ? d.tree.right[nNode] : d.tree.left[nNode];
        ++nPos;
    }
    return nNode;
}

// ---- the fast lane ----------------------------------------------------------

// Bits held at the top of a 64-bit word, most significant first. Bits below
// the count are either 0 or the stream's next bits already, so or-ing those
// bits in again is harmless.
struct Lane
{
    const std::uint8_t* p; // next byte to load
    std::uint64_t nBuffer;
    int nCount;
    std::uint8_t* pOut;
};

// Tops the buffer up to 56..63 bits from the 8 bytes at p.
[[gnu::always_inline]] inline void refill(Lane& l)
{
    std::uint64_t nWord;
    std::memcpy(&nWord, l.p, 8);
    l.nBuffer |= __builtin_bswap64(nWord) >> l.nCount;
    l.p += (63 - l.nCount) >> 3;
    l.nCount |= 56;
}

struct LaneLimits
{
    const std::uint8_t* pReadEnd;
    std::uint8_t* pOutEnd;
};

[[gnu::always_inline]] inline bool canStep(const Lane& l, const LaneLimits& limits)
{
    return limits.pReadEnd - l.p >= 8 && limits.pOutEnd - l.pOut >= kStepOutRoom;
}

// What the hot loop reads, copied out of the decoder: output stores could
// otherwise alias it and force a reload after every store.
struct FastCodes
{
    const SymbolWord* pSymbols;
    const EntryCounts* pCounts;
    const HuffmanTree* pTree;
    int nLongest;
};

// The code at the top of the buffer, walked bit by bit: its byte, and its
// length << 8. Takes the buffer by value so that the lane stays in registers.
[[gnu::noinline]] std::uint32_t walkCode(const HuffmanTree& tree, std::uint64_t nBuffer)
{
    std::int32_t nNode = tree.nRoot;
    std::uint32_t nLength = 0;
    while (!tree.isLeaf(nNode)) {
        nNode = (nBuffer >> 63) != 0 ? tree.right[nNode] : tree.left[nNode];
        nBuffer <<= 1;
        ++nLength;
    }
    return static_cast<std::uint32_t>(nNode) | nLength << 8;
}

// A refill, then a fixed number of lookups. A code longer than the table's
// bits ends the step: it is walked now when the buffer holds the longest
// code, else first thing after the next refill. Without codes that long the
// check is left out. The lane is worked on in locals so that the output
// stores cannot alias it.
template <bool bLongCodes>
[[gnu::always_inline]] inline void step(const FastCodes codes, Lane& lane)
{
    Lane l = lane;
    refill(l);
#pragma GCC unroll 8
    for (int k = 0; k < kLookupsPerRefill; ++k) {
        const std::size_t nPattern = l.nBuffer >> (64 - kTableBits);
        const EntryCounts e = codes.pCounts[nPattern];
        if (bLongCodes && __builtin_expect(e.nCount == 0, 0)) {
            if (l.nCount >= codes.nLongest) {
                const std::uint32_t nCode = walkCode(*codes.pTree, l.nBuffer);
                *l.pOut++ = static_cast<std::uint8_t>(nCode);
                l.nBuffer <<= nCode >> 8;
                l.nCount -= static_cast<int>(nCode >> 8);
            }
            break;
        }
        std::memcpy(l.pOut, &codes.pSymbols[nPattern], sizeof(SymbolWord));
        l.pOut += e.nCount;
        l.nBuffer <<= e.nBits;
        l.nCount -= e.nBits;
    }
    lane = l;
}

// The lane for a cursor, when 8 bytes from its position lie before pReadEnd.
bool enterLane(const Decoder& d, const Cursor& c, const std::uint8_t* pReadEnd, Lane& l)
{
    const std::uint8_t* p = d.pBits + (c.nPos >> 3);
    if (!d.bFast || pReadEnd - p < 8) {
        return false;
    }
    std::uint64_t nWord;
    std::memcpy(&nWord, p, 8);
    const int nSkip = static_cast<int>(c.nPos & 7);
    l = Lane{p + 7, __builtin_bswap64(nWord) << nSkip, 56 - nSkip, c.pOut};
    return true;
}

void leaveLane(const Decoder& d, const Lane& l, Cursor& c)
{
    c.nPos = static_cast<std::uint64_t>(l.p - d.pBits) * 8 - static_cast<std::uint64_t>(l.nCount);
    c.pOut = l.pOut;
}

template <bool bLongCodes>
[[gnu::always_inline]] inline void runLane(const FastCodes codes, Lane& lane, const LaneLimits limits)
{
    Lane l = lane;
    while (canStep(l, limits)) {
        step<bLongCodes>(codes, l);
    }
    lane = l;
}

// Lanes step side by side, so that one lane's table lookups fill the time
// another waits on its own; then each finishes alone.
template <bool bLongCodes, std::size_t... I>
[[gnu::always_inline]] inline void runTogether(const FastCodes codes, Lane* pLanes, const LaneLimits* pLimits,
                                               std::index_sequence<I...>)
{
    std::tuple lanes{pLanes[I]...};
    const std::tuple limits{pLimits[I]...};
    while ((canStep(std::get<I>(lanes), std::get<I>(limits)) && ...)) {
        (step<bLongCodes>(codes, std::get<I>(lanes)), ...);
    }
    (runLane<bLongCodes>(codes, std::get<I>(lanes), std::get<I>(limits)), ...);
    ((pLanes[I] = std::get<I>(lanes)), ...);
}

template <bool bLongCodes>
[[gnu::always_inline]] inline void runLanesWith(const FastCodes codes, Lane* pLanes, const LaneLimits* pLimits,
                                                int nLanes)
{
    switch (nLanes) {
    case 4:
        runTogether<bLongCodes>(codes, pLanes, pLimits, std::make_index_sequence<4>{});
        break;
    case 3:
        runTogether<bLongCodes>(codes, pLanes, pLimits, std::make_index_sequence<3>{});
        break;
    case 2:
        runTogether<bLongCodes>(codes, pLanes, pLimits, std::make_index_sequence<2>{});
        break;
    default:
        runLane<bLongCodes>(codes, pLanes[0], pLimits[0]);
        break;
    }
}

// Built twice, for processors with and without the newer shift and byte-swap
// loads, and picked at load time. Kept apart so that each loop gets the
// registers to itself.
[[gnu::noinline]] HUFFMAN_FAST_CLONES void runLanesWithLongCodes(const FastCodes codes, Lane* pLanes,
                                                                 const LaneLimits* pLimits, int nLanes)
{
    runLanesWith<true>(codes, pLanes, pLimits, nLanes);
}

[[gnu::noinline]] HUFFMAN_FAST_CLONES void runLanesWithShortCodes(const FastCodes codes, Lane* pLanes,
                                                                  const LaneLimits* pLimits, int nLanes)
{
    runLanesWith<false>(codes, pLanes, pLimits, nLanes);
}

void runLanes(const FastCodes codes, Lane* pLanes, const LaneLimits* pLimits, int nLanes)
{
    if (codes.nLongest > kTableBits) {
        runLanesWithLongCodes(codes, pLanes, pLimits, nLanes);
    } else {
        runLanesWithShortCodes(codes, pLanes, pLimits, nLanes);
    }
}

FastCodes fastCodes(const Decoder& d, int nLongest)
{
    return FastCodes{d.pTable->symbols.data(), d.pTable->counts.data(), &d.tree, nLongest};
}

// Decodes until the position reaches nStopBit or the output is full; false
// when the bits run out first.
bool advance(const Decoder& d, int nLongest, Cursor& c, std::uint64_t nStopBit)
{
    const LaneLimits limits{d.pBits + std::min<std::uint64_t>(nStopBit >> 3, d.nBytes), c.pOutEnd};
    Lane l;
    if (enterLane(d, c, limits.pReadEnd, l)) {
        runLanes(fastCodes(d, nLongest), &l, &limits, 1);
        leaveLane(d, l, c);
    }
    while (c.nPos < nStopBit && c.pOut != c.pOutEnd) {
        const int nSymbol = decodeCarefully(d, c.nPos);
        if (nSymbol < 0) {
            return false;
        }
        *c.pOut++ = static_cast<std::uint8_t>(nSymbol);
    }
    return true;
}

// ---- lanes after the first --------------------------------------------------

struct SideLane
{
    std::uint8_t* pScratch; // the lane's bytes, from its first code on
    Cursor cursor;
    std::array<std::uint64_t, kJoinStarts> starts; // bit position of each of its first codes
    int nStarts;
};

// Decodes the lane's first codes carefully, noting where each begins.
void recordStarts(const Decoder& d, SideLane& lane, std::uint64_t nStopBit)
{
    Cursor& c = lane.cursor;
    lane.nStarts = 0;
    while (lane.nStarts < kJoinStarts && c.nPos < nStopBit && c.pOut != c.pOutEnd) {
        const std::uint64_t nStart = c.nPos;
        const int nSymbol = decodeCarefully(d, c.nPos);
        if (nSymbol < 0) {
            return;
        }
        lane.starts[static_cast<std::size_t>(lane.nStarts++)] = nStart;
        *c.pOut++ = static_cast<std::uint8_t>(nSymbol);
    }
}

// Carries the true decode on, code by code, until it starts a code where the
// lane started one; then takes over the lane's bytes from there. A lane it
// passes without meeting is left for the true decode to cover.
bool joinLane(const Decoder& d, const SideLane& lane, Cursor& truth)
{
    int j = 0;
    while (truth.pOut != truth.pOutEnd) {
        while (j < lane.nStarts && lane.starts[static_cast<std::size_t>(j)] < truth.nPos) {
            ++j;
        }
        if (j == lane.nStarts) {
            return true;
        }
        if (lane.starts[static_cast<std::size_t>(j)] == truth.nPos) {
            const std::uint8_t* pFrom = lane.pScratch + j;
            const std::size_t nHave = static_cast<std::size_t>(lane.cursor.pOut - pFrom);
            const std::size_t nCopy = std::min(nHave, static_cast<std::size_t>(truth.pOutEnd - truth.pOut));
            std::memcpy(truth.pOut, pFrom, nCopy);
            truth.pOut += nCopy;
            truth.nPos = lane.cursor.nPos;
            return true;
        }
        const int nSymbol = decodeCarefully(d, truth.nPos);
        if (nSymbol < 0) {
            return false;
        }
        *truth.pOut++ = static_cast<std::uint8_t>(nSymbol);
    }
    return true;
}

bool decodeInLanes(const Decoder& d, const CodeLengths& lengths, std::uint8_t* pOut, std::int32_t n, int nLanes)
{
    std::array<std::size_t, kHuffmanMaxLanes + 1> start{};
    for (int k = 0; k <= nLanes; ++k) {
        start[static_cast<std::size_t>(k)] = d.nBytes * static_cast<std::size_t>(k) / static_cast<std::size_t>(nLanes);
    }
    // Room for what a lane's bits can hold, but not much past its share of n:
    // a lane that fills up simply stops early.
    std::array<std::size_t, kHuffmanMaxLanes> room{};
    std::size_t nScratch = 0;
    for (int k = 1; k < nLanes; ++k) {
        const std::size_t nChunk = start[static_cast<std::size_t>(k) + 1] - start[static_cast<std::size_t>(k)];
        const std::size_t nMost = nChunk * 8 / static_cast<std::size_t>(lengths.nShortest) + 1;
        const std::size_t nShare = static_cast<std::size_t>(
            static_cast<std::uint64_t>(n) * nChunk / std::max<std::size_t>(d.nBytes, 1));
        room[static_cast<std::size_t>(k)] = std::min(nMost, nShare + nShare / 16 + 4096) + kStepOutRoom;
        nScratch += room[static_cast<std::size_t>(k)];
    }
    auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(nScratch);
    auto sides = std::make_unique<std::array<SideLane, kHuffmanMaxLanes>>();

    std::array<Cursor, kHuffmanMaxLanes> cursors{};
    cursors[0] = Cursor{0, pOut, pOut + n};
    std::uint8_t* pNext = scratch.get();
    for (std::size_t k = 1; k < static_cast<std::size_t>(nLanes); ++k) {
        SideLane& lane = (*sides)[k];
        lane.pScratch = pNext;
        lane.cursor = Cursor{static_cast<std::uint64_t>(start[k]) * 8, pNext, pNext + room[k]};
        pNext += room[k];
        recordStarts(d, lane, static_cast<std::uint64_t>(start[k + 1]) * 8);
        cursors[k] = lane.cursor;
    }

    // Each lane runs fast up to the next lane's first byte.
    std::array<Lane, kHuffmanMaxLanes> lanes{};
    std::array<LaneLimits, kHuffmanMaxLanes> limits{};
    int nEntered = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(nLanes); ++k) {
        limits[k] = LaneLimits{d.pBits + start[k + 1], cursors[k].pOutEnd};
        nEntered += enterLane(d, cursors[k], limits[k].pReadEnd, lanes[k]) ? 1 : 0;
    }
    if (nEntered == nLanes) {
        runLanes(fastCodes(d, lengths.nLongest), lanes.data(), limits.data(), nLanes);
        for (std::size_t k = 0; k < static_cast<std::size_t>(nLanes); ++k) {
            leaveLane(d, lanes[k], cursors[k]);
        }
    }

    Cursor truth = cursors[0];
    for (std::size_t k = 1; k < static_cast<std::size_t>(nLanes); ++k) {
        SideLane& lane = (*sides)[k];
        lane.cursor = cursors[k];
        if (!advance(d, lengths.nLongest, truth, static_cast<std::uint64_t>(start[k]) * 8) ||
            !joinLane(d, lane, truth)) {
            return false;
        }
    }
    return advance(d, lengths.nLongest, truth, d.nTotalBits) && truth.pOut == truth.pOutEnd;
}

} // namespace

bool decodeHuffmanBits(const HuffmanTree& tree, const std::uint8_t* pBits, std::size_t nBytes, std::uint8_t* pOut,
                       std::int32_t n, int nLanes)
{
    const bool bTable = n >= kTableMinimum || nLanes > 0;
    std::unique_ptr<std::uint16_t[]> first;
    std::unique_ptr<Table> table;
    if (bTable) {
        first = std::make_unique<std::uint16_t[]>(kTableSize);
        table = std::make_unique_for_overwrite<Table>();
    }
    CodeLengths lengths;
    visitCodes(tree, tree.nRoot, 0, 0, first.get(), lengths);
    if (bTable) {
        buildEntries(first.get(), *table);
    }
    const Decoder d{tree, table.get(), bTable && lengths.nLongest <= kLongestFastCode, pBits, nBytes,
                    static_cast<std::uint64_t>(nBytes) * 8};
    if (nLanes <= 0) {
        nLanes = d.bFast ? static_cast<int>(std::clamp<std::size_t>(nBytes / kLaneBytes, 1, kLongStreamLanes)) : 1;
    }
    nLanes = std::min(nLanes, kHuffmanMaxLanes);
    return decodeInLanes(d, lengths, pOut, n, nLanes);
}
