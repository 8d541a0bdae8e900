// Any bytes as a Huffman stream: a clean failure or n decoded bytes, and
// what decodes re-encodes to a stream that decodes to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "huffman_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::int32_t n = 0;
    if (nSize > (1u << 20) || (nSize >= 4 && (std::memcpy(&n, pData, 4), n > (1 << 20)))) {
        return 0; // lengths the limit allows but a fuzzer need not fill
    }
    CodecOutput decoded;
    if (!HuffmanCodec::decode(pData, static_cast<std::int32_t>(nSize), decoded)) {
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
