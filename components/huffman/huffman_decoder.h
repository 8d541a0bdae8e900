#pragma once
// Decoding the bit stream of a Huffman entry. Long entries are cut into lanes
// that decode side by side: every lane after the first starts at a byte
// boundary of its own, records where its first codes start, and is joined to
// the lane before it where that lane's codes meet one of those starts (the
// codes resynchronise after a few symbols). A lane that never meets its
// successor costs speed only: the decode simply carries on through it.
#include <cstddef>
#include <cstdint>

#include "huffman_tree.h"

constexpr int kHuffmanMaxLanes = 4;

// Decodes n bytes from the bits [pBits, pBits + nBytes) with the tree, whose
// root is not a leaf. False when the bits run out first. nLanes 0 picks the
// lane count by the stream's size; 1..kHuffmanMaxLanes forces it.
bool decodeHuffmanBits(const HuffmanTree& tree, const std::uint8_t* pBits, std::size_t nBytes, std::uint8_t* pOut,
                       std::int32_t n, int nLanes = 0);
