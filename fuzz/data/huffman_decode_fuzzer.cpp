// Any bytes as a Huffman stream: a clean failure or n decoded bytes, every
// lane count of the bit decoder gives the same answer, and what decodes
// re-encodes to a stream that decodes to the same bytes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "huffman_codec.h"
#include "huffman_decoder.h"
#include "huffman_tree.h"

namespace {

// Forces each lane count on the bits and checks each against the codec's answer.
void checkLaneCounts(const std::uint8_t* pData, std::size_t nSize, std::int32_t n, CodecOutput* pDecoded)
{
    std::array<float, kHuffmanLeaves> probabilities{};
    std::memcpy(probabilities.data(), pData + 4, sizeof(probabilities));
    auto tree = std::make_unique<HuffmanTree>();
    buildHuffmanTree(probabilities.data(), *tree);
    if (n <= 0 || tree->nRoot < 0 || tree->isLeaf(tree->nRoot)) {
        return;
    }
    auto pOut = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(n));
    for (int nLanes = 1; nLanes <= kHuffmanMaxLanes; ++nLanes) {
        const bool bOk = decodeHuffmanBits(*tree, pData + kHuffmanHeaderSize, nSize - kHuffmanHeaderSize, pOut.get(),
                                           n, nLanes);
        if (bOk != (pDecoded != nullptr) ||
            (bOk && std::memcmp(pOut.get(), pDecoded->data(), static_cast<std::size_t>(n)) != 0)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::int32_t n = 0;
    if (nSize > (1u << 20) || (nSize >= 4 && (std::memcpy(&n, pData, 4), n > (1 << 20)))) {
        return 0; // lengths the limit allows but a fuzzer need not fill
    }
    CodecOutput decoded;
    const bool bDecoded = HuffmanCodec::decode(pData, static_cast<std::int32_t>(nSize), decoded);
    if (nSize >= static_cast<std::size_t>(kHuffmanHeaderSize) && n <= static_cast<std::int32_t>(nSize) * 8) {
        checkLaneCounts(pData, nSize, n, bDecoded ? &decoded : nullptr);
    }
    if (!bDecoded) {
        return 0;
    }
    if (decoded.length() != n) {
        std::abort();
    }
    if (n <= (1 << 16)) {
        CodecOutput encoded;
        CodecOutput again;
        if (!HuffmanCodec::encode(decoded.data(), n, encoded) ||
            !HuffmanCodec::decode(encoded.data(), encoded.length(), again) || again.length() != n ||
            std::memcmp(again.data(), decoded.data(), static_cast<std::size_t>(n)) != 0) {
            std::abort();
        }
    }
    return 0;
}
