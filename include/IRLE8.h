#pragma once
// Run-length codec of data-bank entries with codec byte 3 (same stream as
// IRLE4, different encoder). Encode, Decode and Free return 0 on success; a
// corrupt stream gives KCODEC_FAILED.
#include "IKCodec.h"

constexpr std::int32_t KRLE8_OK = 0;

class IRLE8 : public IKCodec
{
};
