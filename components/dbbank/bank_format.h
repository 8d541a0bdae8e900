#pragma once
// The two files of a data bank (docs/formats/data-bank.md), little-endian:
//   N.db   index: "RQ5I", u32 version 1, u32 entry count n,
//          then n records {u32 offset in N.dbt, u32 stored length}
//   N.dbt  data:  "RQ5D", u32 version 1, then the stored entries
// Entry ids run from 0 to n - 1; a record of length 0 is an id with no entry.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr char kBankIndexMagic[4] = {'R', 'Q', '5', 'I'};
constexpr char kBankDataMagic[4] = {'R', 'Q', '5', 'D'};
constexpr std::uint32_t kBankVersion = 1;
constexpr std::int32_t kBankIndexHeaderSize = 12;
constexpr std::int32_t kBankDataHeaderSize = 8;
constexpr std::int32_t kBankRecordSize = 8;
constexpr std::int32_t kBankMaxEntries = 1 << 20;

struct BankRecord
{
    std::uint32_t nOffset;
    std::uint32_t nLength;
};

// Reads an index file's bytes. False when the header is not a bank index or
// the count does not fit the file; records that point outside a data file of
// nDataSize bytes are kept as ids without an entry.
bool parseBankIndex(const std::uint8_t* pIndex, std::size_t nIndexSize, std::int64_t nDataSize,
                    std::vector<BankRecord>& records);

// True when a data file starts with the bank data header.
bool isBankDataHeader(const std::uint8_t* pData, std::size_t nSize);

void putU32(std::uint8_t* p, std::uint32_t n);
std::uint32_t getU32(const std::uint8_t* p);
