#pragma once
// The four codecs of the front end, made once through the loader.
#include <cstdint>

#include "IKCodec.h"

class CodecSet
{
public:
    CodecSet();
    ~CodecSet();
    CodecSet(const CodecSet&) = delete;
    CodecSet& operator=(const CodecSet&) = delete;

    // The codec for a codec byte 1..4, or null (unknown byte, or the codec
    // could not be made).
    IKCodec* forCodecByte(std::uint8_t nCodec) const;

private:
    IKCodec* m_pHuffman = nullptr;
    IKCodec* m_pRle = nullptr;
    IKCodec* m_pRle4 = nullptr;
    IKCodec* m_pRle8 = nullptr;
};
