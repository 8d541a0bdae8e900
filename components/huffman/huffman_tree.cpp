#include "huffman_tree.h"

namespace {

// The lowest probability below 1.0 among nodes [0, nCount); the first one on ties.
std::int32_t findLowest(const HuffmanTree& tree, std::int32_t nCount)
{
    std::int32_t nBest = -1;
    for (std::int32_t i = 0; i < nCount; ++i) {
        const float p = tree.probability[i];
        if (p < 1.0f && (nBest < 0 || p < tree.probability[nBest])) {
            nBest = i;
        }
    }
    return nBest;
}

std::int32_t findRoot(const HuffmanTree& tree)
{
    std::int32_t nRoot = -1;
    for (std::int32_t i = 0; i < kHuffmanNodes; ++i) {
        if (tree.probability[i] == 1.0f) {
            nRoot = i;
        }
    }
    return nRoot;
}

} // namespace

void buildHuffmanTree(const float* pLeafProbabilities, HuffmanTree& tree)
{
    tree = HuffmanTree{};
    for (int i = 0; i < kHuffmanLeaves; ++i) {
        tree.probability[i] = pLeafProbabilities[i];
    }
    // Every merge uses up two candidates and adds one, so at most 255 merges
    // happen and the table never overflows.
    std::int32_t nNext = kHuffmanLeaves;
    while (nNext < kHuffmanNodes) {
        const std::int32_t a = findLowest(tree, nNext);
        if (a < 0) {
            break;
        }
        const float pa = tree.probability[a];
        tree.probability[a] = kHuffmanAbsent;
        tree.parent[a] = nNext;
        const std::int32_t b = findLowest(tree, nNext);
        if (b < 0) {
            tree.probability[a] = 1.0f;
            tree.parent[a] = 0;
            break;
        }
        const float pb = tree.probability[b];
        tree.probability[b] = kHuffmanAbsent;
        tree.parent[b] = nNext;
        tree.left[nNext] = pa < pb ? a : b;
        tree.right[nNext] = pa < pb ? b : a;
        const float pSum = pa + pb;
        tree.parent[nNext] = 0;
        if (pSum >= 1.0f) {
            tree.probability[nNext] = 1.0f;
            break;
        }
        tree.probability[nNext] = pSum;
        ++nNext;
    }
    tree.nRoot = findRoot(tree);
}
