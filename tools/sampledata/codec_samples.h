#pragma once
// Sub-bank 99 holds one sample entry per codec and per failure, so that the
// shipped files exercise every branch of the front end. Tests read it back.
#include <cstdint>
#include <string>
#include <vector>

#include "IDBAccess.h"

constexpr std::int32_t kCodecSampleBank = 99;

struct CodecSample
{
    std::int32_t nEntry;
    EntryCodec eCodec;
    std::vector<std::uint8_t> data; // the decoded bytes
};

// The entries that decode, with their bytes.
std::vector<CodecSample> codecSamples();

// Entries that must fail: an unknown codec byte and a damaged Huffman stream.
constexpr std::int32_t kCodecSampleUnknownCodec = 20;
constexpr std::int32_t kCodecSampleDamaged = 21;
