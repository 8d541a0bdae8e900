#pragma once
// The six-slot shape shared by the data codecs (IHuffman, IRLE, IRLE4, IRLE8).
#include <cstdint>

#include "KUnknown.h"

// What a codec's Encode or Decode returns when the input cannot be handled
// (a corrupt stream, a size past the limit, no memory). The out buffer is
// then null and the out length 0, whatever the codec's own success value is.
constexpr std::int32_t KCODEC_FAILED = -1;

// No codec hands out more than this many bytes: a corrupt length field fails
// instead of asking for gigabytes.
constexpr std::int32_t KCODEC_MAX_OUTPUT = 256 * 1024 * 1024;

class IKCodec : public IKUnknown
{
public:
    // A new buffer (given back through Free) holding the encoded stream.
    virtual std::int32_t Encode(const std::uint8_t* pSource, std::int32_t nLength, std::uint8_t** ppOut,
                                std::int32_t* pnOutLength) = 0;
    // A new buffer (given back through Free) holding the decoded bytes.
    virtual std::int32_t Decode(const std::uint8_t* pStream, std::int32_t nLength, std::uint8_t** ppOut,
                                std::int32_t* pnOutLength) = 0;
    // Frees *ppBuffer and sets it to null.
    virtual std::int32_t Free(std::uint8_t** ppBuffer) = 0;
};
