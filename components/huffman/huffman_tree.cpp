#include "huffman_tree.h"

#include <queue>
#include <vector>

namespace {

// The candidates of a merge: nodes whose probability is below 1.0, lowest
// first and, among equal probabilities, lowest index first. That is the node
// a scan in index order for a strictly smaller probability finds.
struct Candidate
{
    float fProbability;
    std::int32_t nNode;
};

struct LaterCandidate
{
    bool operator()(const Candidate& a, const Candidate& b) const
    {
        return a.fProbability > b.fProbability || (a.fProbability == b.fProbability && a.nNode > b.nNode);
    }
};

using CandidateQueue = std::priority_queue<Candidate, std::vector<Candidate>, LaterCandidate>;

std::int32_t takeLowest(CandidateQueue& queue)
{
    if (queue.empty()) {
        return -1;
    }
    const std::int32_t nNode = queue.top().nNode;
    queue.pop();
    return nNode;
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
    CandidateQueue queue;
    for (std::int32_t i = 0; i < kHuffmanLeaves; ++i) {
        // NaN is never below 1.0, so it never takes part.
        if (tree.probability[i] < 1.0f) {
            queue.push({tree.probability[i], i});
        }
    }
    // Every merge uses up two candidates and adds one, so at most 255 merges
    // happen and the table never overflows.
    for (std::int32_t nNext = kHuffmanLeaves; nNext < kHuffmanNodes; ++nNext) {
        const std::int32_t a = takeLowest(queue);
        if (a < 0) {
            break;
        }
        const float pa = tree.probability[a];
        tree.probability[a] = kHuffmanAbsent;
        tree.parent[a] = nNext;
        const std::int32_t b = takeLowest(queue);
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
        if (pSum < 1.0f) {
            queue.push({pSum, nNext});
        }
    }
    tree.nRoot = findRoot(tree);
}
