#pragma once
// Huffman codec of data-bank entries with codec byte 4. Encode, Decode and
// Free return 1 on success; a corrupt stream gives KCODEC_FAILED.
// Stream: int32 length n, 256 float probabilities, the code bits MSB first.
#include "IKCodec.h"

constexpr std::int32_t KHUFFMAN_OK = 1;

class IHuffman : public IKCodec
{
};
