/*
 * Owns one malloc block holding a codec's result until handOut gives it away; from then on the
 * destructor frees nothing. freeCodecBuffer releases a block that was handed out, and handOutBytes
 * fills an output from an encoder's vector.
 */
#include "codec_output.h"

#include <cstdlib>
#include <cstring>

#include "IKCodec.h"

CodecOutput::~CodecOutput()
{
    std::free(m_pData);
}

bool CodecOutput::allocate(std::int64_t nLength)
{
    // The earlier block is freed first, so a failed allocate leaves the object empty.
    std::free(m_pData);
    m_pData = nullptr;
    m_nLength = 0;
    if (nLength < 0 || nLength > KCODEC_MAX_OUTPUT) {
        return false;
    }
    // A zero length still gets a 1-byte block, so a successful result is never null.
    m_pData = static_cast<std::uint8_t*>(std::malloc(nLength > 0 ? static_cast<std::size_t>(nLength) : 1));
    if (m_pData == nullptr) {
        return false;
    }
    m_nLength = static_cast<std::int32_t>(nLength);
    return true;
}

void CodecOutput::handOut(std::uint8_t** ppOut, std::int32_t* pnOutLength)
{
    *ppOut = m_pData;
    *pnOutLength = m_nLength;
    m_pData = nullptr;
    m_nLength = 0;
}

void freeCodecBuffer(std::uint8_t** ppBuffer)
{
    if (ppBuffer != nullptr) {
        std::free(*ppBuffer);
        *ppBuffer = nullptr;
    }
}

bool handOutBytes(const std::vector<std::uint8_t>& bytes, CodecOutput& output)
{
    if (!output.allocate(static_cast<std::int64_t>(bytes.size()))) {
        return false;
    }
    if (!bytes.empty()) {
        std::memcpy(output.data(), bytes.data(), bytes.size());
    }
    return true;
}
