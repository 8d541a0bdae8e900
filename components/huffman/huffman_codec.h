#pragma once
// The Huffman codec. Stream (little-endian): int32 decoded length n, 256
// float probabilities (count / n, or 2.0 for an absent byte), then the codes
// of the n bytes from the root down, most significant bit first, the last
// byte padded with 0 bits.
#include <cstdint>

#include "codec_output.h"

constexpr std::int32_t kHuffmanHeaderSize = 4 + 256 * 4;

struct HuffmanCodec
{
    static bool encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output);
    // Fails when the header is short, no tree can be built for n > 0, or the
    // bits run out before n bytes are decoded.
    static bool decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output);
};
