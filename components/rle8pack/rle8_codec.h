#pragma once
// The RLE8 codec: run/literal records (rle_records.h). The encoder writes
// literal stretches of one or two bytes as runs of count 1.
#include <cstdint>

#include "codec_output.h"

struct Rle8Codec
{
    static bool encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output);
    static bool decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output);
};
