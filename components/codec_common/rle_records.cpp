/*
 * Decodes and builds the run/literal record stream. decodeRleRecords makes two passes:
 * measureRecords checks every record and sums the decoded length. The second pass then writes into
 * a buffer of exactly that size with no bounds checks of its own, relying on the first pass. The
 * append helpers produce the same records on the encoder side.
 */
#include "rle_records.h"

#include <cstring>

#include "IKCodec.h"

namespace {

// Walks the records once: the decoded length, or -1 when a record does not fit.
std::int64_t measureRecords(const std::uint8_t* pStream, std::int32_t nLength)
{
    std::int64_t nTotal = 0;
    std::int32_t nPos = 0;
    while (nPos < nLength) {
        // A record header needs two bytes, so a single trailing byte makes the whole stream
        // invalid.
        if (nLength - nPos < 2) {
            return -1;
        }
        const std::uint8_t nCount = pStream[nPos];
        const std::uint8_t nSecond = pStream[nPos + 1];
        if (nCount != 0) {
            nTotal += nCount;
            nPos += 2;
        } else {
            // A literal of n bytes takes 2 + n bytes rounded up to even; e.g. n = 3 takes 6 bytes.
            const std::int32_t nRecord = 2 + nSecond + (nSecond & 1);
            if (nLength - nPos < nRecord) {
                return -1;
            }
            nTotal += nSecond;
            nPos += nRecord;
        }
        // The limit is checked after every record, and each record adds at most 255 bytes, so the
        // total cannot pass the limit by more than one record.
        if (nTotal > KCODEC_MAX_OUTPUT) {
            return -1;
        }
    }
    return nTotal;
}

} // namespace

bool decodeRleRecords(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output)
{
    const std::int64_t nTotal = measureRecords(pStream, nLength);
    if (nTotal < 0 || !output.allocate(nTotal)) {
        return false;
    }
    std::uint8_t* pOut = output.data();
    std::int32_t nPos = 0;
    while (nPos < nLength) {
        const std::uint8_t nCount = pStream[nPos];
        const std::uint8_t nSecond = pStream[nPos + 1];
        if (nCount != 0) {
            std::memset(pOut, nSecond, nCount);
            pOut += nCount;
            nPos += 2;
        } else {
            std::memcpy(pOut, pStream + nPos + 2, nSecond);
            pOut += nSecond;
            nPos += 2 + nSecond + (nSecond & 1);
        }
    }
    return true;
}

void appendRunRecords(std::vector<std::uint8_t>& out, std::uint8_t nValue, std::int64_t nCount)
{
    // A run longer than 255 is split into full records; e.g. 600 gives counts 255, 255 and 90.
    while (nCount > 255) {
        out.push_back(255);
        out.push_back(nValue);
        nCount -= 255;
    }
    out.push_back(static_cast<std::uint8_t>(nCount));
    out.push_back(nValue);
}

void appendLiteralRecord(std::vector<std::uint8_t>& out, const std::uint8_t* pBytes, std::size_t nCount)
{
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(nCount));
    out.insert(out.end(), pBytes, pBytes + nCount);
    // Odd literals get a pad byte so the next record starts at an even offset.
    if (nCount % 2 != 0) {
        out.push_back(0);
    }
}
