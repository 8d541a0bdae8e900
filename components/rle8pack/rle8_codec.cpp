/*
 * Encodes the RLE8 record stream in a single pass and decodes it through the shared
 * decodeRleRecords. encodeRle8 either follows a run of equal bytes, writing it once it ends or
 * reaches 255, or gathers unequal bytes into a stretch. appendStretch writes that stretch when the
 * input ends, when a run starts next, or when the stretch reaches 255 bytes.
 */
#include "rle8_codec.h"

#include <vector>

#include "rle_records.h"

namespace {

void appendStretch(std::vector<std::uint8_t>& out, const std::uint8_t* pBytes, std::size_t nCount)
{
    if (nCount >= 3) {
        appendLiteralRecord(out, pBytes, nCount);
        return;
    }
    for (std::size_t k = 0; k < nCount; ++k) {
        appendRunRecords(out, pBytes[k], 1);
    }
}

// j is the length of the pending group plus one; the byte after the input
// counts as different from every byte, so nothing past the end is read.
void encodeRle8(const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& out)
{
    std::size_t j = 1;
    std::size_t i = 0;
    while (i < n) {
        const bool bRunHere = i + 1 < n && p[i] == p[i + 1];
        ++j;
        if (bRunHere) {
            const bool bRunEnds = i + 2 >= n || p[i + 2] != p[i];
            if (bRunEnds || j == 255) {
                // A run's count is j: AAAB reaches j = 3 at i = 1, writes A three times and jumps
                // to the B, which goes out at i = 3 as a stretch of one.
                appendRunRecords(out, p[i], static_cast<std::int64_t>(j));
                j = 1;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        const bool bLast = i + 1 == n;
        const bool bRunNext = i + 2 < n && p[i + 1] == p[i + 2];
        if (bLast || bRunNext || j > 255) {
            appendStretch(out, p + i + 2 - j, j - 1);
            j = 1;
        }
        ++i;
    }
}

} // namespace

bool Rle8Codec::encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output)
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(nLength) + static_cast<std::size_t>(nLength) / 64 + 8);
    encodeRle8(pSource, static_cast<std::size_t>(nLength), out);
    return handOutBytes(out, output);
}

bool Rle8Codec::decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output)
{
    return decodeRleRecords(pStream, nLength, output);
}
