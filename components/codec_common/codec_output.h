#pragma once
// The buffer a codec hands out: allocated with malloc, given back through the
// codec's Free, never null on success (an empty result is a 1-byte block).
#include <cstddef>
#include <cstdint>
#include <vector>

class CodecOutput
{
public:
    CodecOutput() = default;
    ~CodecOutput();
    CodecOutput(const CodecOutput&) = delete;
    CodecOutput& operator=(const CodecOutput&) = delete;

    // Room for nLength bytes (past whatever was there); false when nLength is
    // negative, above the codec limit, or cannot be allocated.
    bool allocate(std::int64_t nLength);
    std::uint8_t* data() { return m_pData; }
    std::int32_t length() const { return m_nLength; }

    // Hands the buffer to the caller's out fields; the object then owns nothing.
    void handOut(std::uint8_t** ppOut, std::int32_t* pnOutLength);

private:
    std::uint8_t* m_pData = nullptr;
    std::int32_t m_nLength = 0;
};

// Frees a buffer handed out by a codec and nulls the pointer.
void freeCodecBuffer(std::uint8_t** ppBuffer);

// Copies an encoder's bytes into the output.
bool handOutBytes(const std::vector<std::uint8_t>& bytes, CodecOutput& output);
