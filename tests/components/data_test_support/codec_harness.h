#pragma once
// A codec component made through the loader, as the front end makes it, with
// calls that keep the handed-out buffers in vectors.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "IKCodec.h"
#include "loader_client.h"

inline IKCodec* makeCodecThroughLoader(std::uint32_t nId)
{
    return static_cast<IKCodec*>(makeThroughLoader(nId, nullptr));
}

struct CodecResult
{
    std::int32_t nStatus;
    bool bHasBuffer;
    std::vector<std::uint8_t> bytes;
};

class CodecHarness
{
public:
    CodecHarness(std::uint32_t nId, std::int32_t nOk) : m_pCodec(makeCodecThroughLoader(nId)), m_nOk(nOk) {}
    ~CodecHarness()
    {
        if (m_pCodec != nullptr) {
            m_pCodec->Release();
        }
    }
    CodecHarness(const CodecHarness&) = delete;
    CodecHarness& operator=(const CodecHarness&) = delete;

    IKCodec* codec() const { return m_pCodec; }
    std::int32_t ok() const { return m_nOk; }

    CodecResult encode(const std::vector<std::uint8_t>& in) const { return call(true, in.data(), in.size()); }
    CodecResult decode(const std::vector<std::uint8_t>& in) const { return call(false, in.data(), in.size()); }
    CodecResult decode(const std::uint8_t* p, std::size_t n) const { return call(false, p, n); }

private:
    CodecResult call(bool bEncode, const std::uint8_t* p, std::size_t n) const
    {
        std::uint8_t* pOut = reinterpret_cast<std::uint8_t*>(1);
        std::int32_t nOut = -7;
        const auto nLength = static_cast<std::int32_t>(n);
        const std::int32_t nStatus =
            bEncode ? m_pCodec->Encode(p, nLength, &pOut, &nOut) : m_pCodec->Decode(p, nLength, &pOut, &nOut);
        CodecResult result{nStatus, pOut != nullptr, {}};
        if (pOut != nullptr) {
            result.bytes.assign(pOut, pOut + nOut);
            EXPECT_EQ(m_pCodec->Free(&pOut), m_nOk);
            EXPECT_EQ(pOut, nullptr);
        } else {
            EXPECT_EQ(nOut, 0) << "a failed call clears the length";
        }
        return result;
    }

    IKCodec* m_pCodec;
    std::int32_t m_nOk;
};

// A test of one codec made through the loader.
template <std::uint32_t kId, std::int32_t kOk>
class CodecTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_codec.codec(), nullptr); }
    CodecHarness m_codec{kId, kOk};
};

// Round trip through one codec, checked fully.
inline void expectRoundTrip(const CodecHarness& encoder, const CodecHarness& decoder, const std::vector<std::uint8_t>& in)
{
    const CodecResult encoded = encoder.encode(in);
    ASSERT_EQ(encoded.nStatus, encoder.ok());
    const CodecResult decoded = decoder.decode(encoded.bytes);
    ASSERT_EQ(decoded.nStatus, decoder.ok());
    EXPECT_TRUE(decoded.bytes == in) << "round trip of " << in.size() << " bytes";
}

// Truncations and bit flips of a valid stream: each call either fails
// cleanly or succeeds; it never reads or writes outside its buffers (the
// sanitizer build checks that). Copies go into exact-size heap blocks.
inline void expectCorruptionsHandled(const CodecHarness& harness, const std::vector<std::uint8_t>& valid)
{
    for (std::size_t nCut = 0; nCut < valid.size(); nCut += 1 + valid.size() / 64) {
        std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(nCut));
        const CodecResult r = harness.decode(cut);
        EXPECT_TRUE(r.nStatus == harness.ok() || (r.nStatus == KCODEC_FAILED && !r.bHasBuffer));
    }
    std::uint32_t nSeed = 12345;
    for (int k = 0; k < 300 && !valid.empty(); ++k) {
        std::vector<std::uint8_t> bad = valid;
        nSeed = nSeed * 1103515245u + 12345u;
        bad[(nSeed >> 8) % bad.size()] ^= static_cast<std::uint8_t>(1u << ((nSeed >> 4) % 8));
        const CodecResult r = harness.decode(bad);
        EXPECT_TRUE(r.nStatus == harness.ok() || (r.nStatus == KCODEC_FAILED && !r.bHasBuffer));
    }
}
