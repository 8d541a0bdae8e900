/*
 * Encodes the RLE4 record stream in a single pass and decodes it through the shared
 * decodeRleRecords. Rle4Encoder compares each byte with the one before it. Equal bytes grow the
 * run count, a lone byte followed by a change joins m_pending, and a finished run goes straight to
 * m_out as run records. m_bLiteralPending marks that a literal record is due before the next run
 * starts. It is also set after a run, which is how the empty literal record between two adjacent
 * runs arises. The last byte is never handled inside the loop and is written after it.
 */
#include "rle4_codec.h"

#include <vector>

#include "rle_records.h"

namespace {

constexpr std::size_t kMaxLiteral = 255;

class Rle4Encoder
{
public:
    explicit Rle4Encoder(std::size_t nReserve) { m_out.reserve(nReserve); }

    void encode(const std::uint8_t* pSource, std::size_t nLength)
    {
        std::int64_t nRun = 1;
        for (std::size_t i = 1; i < nLength; ++i) {
            const std::uint8_t nPrevious = pSource[i - 1];
            if (pSource[i] == nPrevious) {
                ++nRun;
                if (m_bLiteralPending) {
                    flushLiterals();
                    m_bLiteralPending = false;
                }
            } else if (nRun == 1) {
                // At 255 pending bytes the literal record is full, so it is written before the
                // next byte joins.
                if (m_pending.size() == kMaxLiteral) {
                    flushLiterals();
                }
                m_pending.push_back(nPrevious);
                m_bLiteralPending = true;
            } else {
                appendRunRecords(m_out, nPrevious, nRun);
                m_bLiteralPending = true;
                nRun = 1;
            }
        }
        // With no input the loop never ran, and this return keeps pSource[nLength - 1] from being
        // read.
        if (nLength == 0) {
            return;
        }
        if (nRun == 1) {
            m_pending.push_back(pSource[nLength - 1]);
            flushLiterals();
        } else {
            appendRunRecords(m_out, pSource[nLength - 1], nRun);
        }
    }

    const std::vector<std::uint8_t>& bytes() const { return m_out; }

private:
    // Writes the pending literals as records of at most 255 bytes; with none
    // pending, the empty record [0, 0].
    void flushLiterals()
    {
        std::size_t nDone = 0;
        do {
            const std::size_t nChunk = std::min(kMaxLiteral, m_pending.size() - nDone);
            appendLiteralRecord(m_out, m_pending.data() + nDone, nChunk);
            nDone += nChunk;
        } while (nDone < m_pending.size());
        m_pending.clear();
    }

    std::vector<std::uint8_t> m_out;
    std::vector<std::uint8_t> m_pending;
    bool m_bLiteralPending = false;
};

} // namespace

bool Rle4Codec::encode(const std::uint8_t* pSource, std::int32_t nLength, CodecOutput& output)
{
    // The output can pass twice the input (41 42 42 43 takes 10 bytes), so it
    // grows as needed instead of living in a fixed buffer.
    Rle4Encoder encoder(static_cast<std::size_t>(nLength) * 2 + 4);
    encoder.encode(pSource, static_cast<std::size_t>(nLength));
    return handOutBytes(encoder.bytes(), output);
}

bool Rle4Codec::decode(const std::uint8_t* pStream, std::int32_t nLength, CodecOutput& output)
{
    return decodeRleRecords(pStream, nLength, output);
}
