// Any bytes through the three run-length decoders, and as input of their
// encoders: each encoder's stream decodes back to its input.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "plain_rle_codec.h"
#include "rle4_codec.h"
#include "rle8_codec.h"

namespace {

template <class TCodec>
void roundTrip(const std::uint8_t* pData, std::int32_t n)
{
    CodecOutput encoded;
    CodecOutput decoded;
    if (!TCodec::encode(pData, n, encoded) || !TCodec::decode(encoded.data(), encoded.length(), decoded) ||
        decoded.length() != n || (n > 0 && std::memcmp(decoded.data(), pData, static_cast<std::size_t>(n)) != 0)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize > (1u << 20)) {
        return 0;
    }
    const auto n = static_cast<std::int32_t>(nSize);
    CodecOutput a;
    CodecOutput b;
    CodecOutput c;
    Rle4Codec::decode(pData, n, a);
    Rle8Codec::decode(pData, n, b);
    PlainRleCodec::decode(pData, n, c);
    roundTrip<Rle4Codec>(pData, n);
    roundTrip<Rle8Codec>(pData, n);
    roundTrip<PlainRleCodec>(pData, n);
    return 0;
}
