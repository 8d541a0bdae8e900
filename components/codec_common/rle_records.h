#pragma once
// The record stream of the RLE4 and RLE8 codecs:
//   run      count (1..255), value          -> value, count times
//   literal  0, n (0..255), n bytes, pad 0 when n is odd -> the n bytes
// Every record starts at an even offset.
#include <cstdint>
#include <vector>

#include "codec_output.h"

// Decodes a whole stream; false (and no output) when a record runs past the
// end of the stream or the result would pass the codec limit.
bool decodeRleRecords(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output);

// Appends records to an encoder's output.
void appendRunRecords(std::vector<std::uint8_t>& out, std::uint8_t nValue, std::int64_t nCount);
void appendLiteralRecord(std::vector<std::uint8_t>& out, const std::uint8_t* pBytes, std::size_t nCount);
