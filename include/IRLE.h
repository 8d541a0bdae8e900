#pragma once
// The plain run-length codec of data-bank entries with codec byte 1. Encode,
// Decode and Free return 1 on success; a corrupt stream gives KCODEC_FAILED.
#include "IKCodec.h"

constexpr std::int32_t KRLE_OK = 1;

class IRLE : public IKCodec
{
};
