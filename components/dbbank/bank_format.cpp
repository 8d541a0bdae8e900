/*
 * Reads and writes the on-disk layout of a data bank. It has little-endian u32 helpers, a check of
 * the data file header and a parser that turns the index bytes into one record per id.
 */
#include "bank_format.h"

#include <cstring>

void putU32(std::uint8_t* p, std::uint32_t n)
{
    // The least significant byte goes first, so 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(n >> (8 * i));
    }
}

std::uint32_t getU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool isBankDataHeader(const std::uint8_t* pData, std::size_t nSize)
{
    return nSize >= static_cast<std::size_t>(kBankDataHeaderSize) && std::memcmp(pData, kBankDataMagic, 4) == 0 &&
           getU32(pData + 4) == kBankVersion;
}

bool parseBankIndex(const std::uint8_t* pIndex, std::size_t nIndexSize, std::int64_t nDataSize,
                    std::vector<BankRecord>& records)
{
    records.clear();
    if (nIndexSize < static_cast<std::size_t>(kBankIndexHeaderSize) || std::memcmp(pIndex, kBankIndexMagic, 4) != 0 ||
        getU32(pIndex + 4) != kBankVersion) {
        return false;
    }
    // The subtraction cannot wrap because the header check has already ensured nIndexSize >= 12.
    // The product is taken in 64 bits so that a large count cannot overflow. For example, a
    // 100-byte index holds at most (100 - 12) / 8 = 11 records.
    const std::uint32_t nCount = getU32(pIndex + 8);
    // Trailing bytes past the last record are allowed: an append that
    // stopped before raising the count leaves them.
    if (nCount > static_cast<std::uint32_t>(kBankMaxEntries) ||
        static_cast<std::uint64_t>(nCount) * kBankRecordSize > nIndexSize - kBankIndexHeaderSize) {
        return false;
    }
    // Sized to the count, so ids stay positional even when some records are blanked below.
    records.resize(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        const std::uint8_t* p = pIndex + kBankIndexHeaderSize + static_cast<std::size_t>(i) * kBankRecordSize;
        BankRecord record{getU32(p), getU32(p + 4)};
        // A record is kept only if it starts past the data header, ends inside the data file and
        // has a length that fits an int32. For example, offset 8 with length 10 in a 16-byte data
        // file ends at 18, so it becomes {0, 0}.
        const bool bInside = record.nOffset >= static_cast<std::uint32_t>(kBankDataHeaderSize) &&
                             static_cast<std::int64_t>(record.nOffset) + record.nLength <= nDataSize &&
                             record.nLength <= 0x7FFFFFFFu;
        records[i] = bInside ? record : BankRecord{0, 0};
    }
    return true;
}
