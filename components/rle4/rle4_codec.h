#pragma once
// The RLE4 codec: run/literal records (rle_records.h). The encoder writes
// every literal stretch as literal records and puts an empty literal record
// between two runs.
#include <cstdint>

#include "codec_output.h"

struct Rle4Codec
{
    static bool encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output);
    static bool decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output);
};
