/*
 * Encodes and decodes the plain run-length packets described in plain_rle_codec.h. The encoder
 * looks for runs of at least three equal bytes and writes each as a two-byte run packet. Each
 * stretch between runs is written as literal packets of up to 128 bytes, just before the next run
 * or at the end, and handOutBytes then passes the vector on. The decoder walks the stream twice:
 * measurePackets checks that each packet fits and sums the decoded length, the output is allocated
 * to exactly that, and the second walk copies with no bounds checks of its own.
 */
#include "plain_rle_codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "IKCodec.h"
#include "rle_records.h"

namespace {

std::size_t runLengthAt(const std::uint8_t* p, std::size_t n, std::size_t i)
{
    std::size_t k = i + 1;
    // A run is capped at kPlainRleMaxRun so that nRun + 125 still fits the control byte: 130 gives
    // 255.
    while (k < n && p[k] == p[i] && k - i < static_cast<std::size_t>(kPlainRleMaxRun)) {
        ++k;
    }
    return k - i;
}

void appendLiterals(std::vector<std::uint8_t>& out, const std::uint8_t* p, std::size_t nCount)
{
    while (nCount > 0) {
        const std::size_t nChunk = std::min<std::size_t>(nCount, kPlainRleMaxLiteral);
        out.push_back(static_cast<std::uint8_t>(nChunk - 1));
        out.insert(out.end(), p, p + nChunk);
        p += nChunk;
        nCount -= nChunk;
    }
}

// The decoded length, or -1 when a packet runs past the end of the stream.
std::int64_t measurePackets(const std::uint8_t* p, std::int32_t n)
{
    std::int64_t nTotal = 0;
    std::int32_t nPos = 0;
    while (nPos < n) {
        const std::uint8_t c = p[nPos];
        const std::int32_t nPacket = c < 128 ? 1 + c + 1 : 2;
        if (n - nPos < nPacket) {
            return -1;
        }
        nTotal += c < 128 ? c + 1 : c - 125;
        nPos += nPacket;
        if (nTotal > KCODEC_MAX_OUTPUT) {
            return -1;
        }
    }
    return nTotal;
}

} // namespace

bool PlainRleCodec::encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output)
{
    const auto n = static_cast<std::size_t>(nLength);
    std::vector<std::uint8_t> out;
    out.reserve(n + n / 64 + 8);
    std::size_t nLiteralStart = 0;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t nRun = runLengthAt(pSource, n, i);
        // Runs of one or two bytes stay in the literal stretch: AAB is sent as one literal packet
        // 02 41 41 42.
        if (nRun < static_cast<std::size_t>(kPlainRleMinRun)) {
            i += nRun;
            continue;
        }
        appendLiterals(out, pSource + nLiteralStart, i - nLiteralStart);
        // AAAAB gives 81 41 for the run and then 00 42 for the trailing B.
        out.push_back(static_cast<std::uint8_t>(nRun + 125));
        out.push_back(pSource[i]);
        i += nRun;
        nLiteralStart = i;
    }
    appendLiterals(out, pSource + nLiteralStart, n - nLiteralStart);
    return handOutBytes(out, output);
}

bool PlainRleCodec::decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output)
{
    const std::int64_t nTotal = measurePackets(pStream, nLength);
    if (nTotal < 0 || !output.allocate(nTotal)) {
        return false;
    }
    std::uint8_t* pOut = output.data();
    std::int32_t nPos = 0;
    while (nPos < nLength) {
        const std::uint8_t c = pStream[nPos];
        if (c < 128) {
            std::memcpy(pOut, pStream + nPos + 1, c + 1u);
            pOut += c + 1;
            nPos += c + 2;
        } else {
            std::memset(pOut, pStream[nPos + 1], c - 125u);
            pOut += c - 125;
            nPos += 2;
        }
    }
    return true;
}
