#pragma once
// The plain run-length codec (codec byte 1). The stream is a sequence of
// packets, each starting with a control byte c:
//   c 0..127    c + 1 literal bytes follow
//   c 128..255  one byte follows, repeated c - 125 times (3..130)
// The decoded length is the sum of the packets; nothing else is stored.
#include <cstdint>

#include "codec_output.h"

constexpr int kPlainRleMinRun = 3;
constexpr int kPlainRleMaxRun = 130;
constexpr int kPlainRleMaxLiteral = 128;

struct PlainRleCodec
{
    static bool encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output);
    static bool decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output);
};
