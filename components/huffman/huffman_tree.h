#pragma once
// The code tree that encoder and decoder both build from the 256 leaf
// probabilities. Nodes 0..255 are the leaves of the byte values; merged nodes
// follow from 256. A node whose children are both 0 is a leaf; parent 0 means
// none (node 0, a leaf, is never a parent).
#include <array>
#include <cstdint>

constexpr int kHuffmanLeaves = 256;
constexpr int kHuffmanNodes = 512;
constexpr float kHuffmanAbsent = 2.0f; // probability of a byte that does not occur

struct HuffmanTree
{
    std::array<float, kHuffmanNodes> probability{};
    std::array<std::int32_t, kHuffmanNodes> left{};
    std::array<std::int32_t, kHuffmanNodes> right{};
    std::array<std::int32_t, kHuffmanNodes> parent{};
    std::int32_t nRoot = -1; // -1: no node has probability 1.0

    bool isLeaf(std::int32_t nNode) const { return left[nNode] == 0 && right[nNode] == 0; }
};

// Builds the tree: repeatedly merges the two lowest probabilities below 1.0
// (ties keep the lower index; on equal probabilities the later-found node is
// the left child) until a node reaches 1.0. The root is the last node whose
// probability is exactly 1.0.
void buildHuffmanTree(const float* pLeafProbabilities, HuffmanTree& tree);
