#pragma once
// Run-length codec of data-bank entries with codec byte 2. Encode, Decode and
// Free return 1 on success; a corrupt stream gives KCODEC_FAILED.
#include "IKCodec.h"

constexpr std::int32_t KRLE4_OK = 1;

class IRLE4 : public IKCodec
{
};
