/*
 * Implements a codec component's Encode, Decode and Free on top of TCodec's static encode and
 * decode functions. Both entry points go through run, which checks and clears the out parameters
 * and hands the input to the chosen step with a fresh CodecOutput. On success run moves that
 * buffer to the caller, who returns it later through Free, which releases it with freeCodecBuffer.
 */
#pragma once
// The body of a codec library: TCodec supplies
//   static bool encode(const std::uint8_t*, std::int32_t, CodecOutput&);
//   static bool decode(const std::uint8_t*, std::int32_t, CodecOutput&);
// and kOk is the interface's success value.
#include <cstdint>

#include "IKCodec.h"
#include "KComponent.h"
#include "codec_output.h"

template <class TInterface, std::uint32_t kId, std::int32_t kOk, class TCodec>
class KCodecComponent final : public KComponent<TInterface, kId>
{
public:
    std::int32_t Encode(const std::uint8_t* pSource, std::int32_t nLength, std::uint8_t** ppOut,
                        std::int32_t* pnOutLength) override
    {
        return run(&TCodec::encode, pSource, nLength, ppOut, pnOutLength);
    }

    std::int32_t Decode(const std::uint8_t* pStream, std::int32_t nLength, std::uint8_t** ppOut,
                        std::int32_t* pnOutLength) override
    {
        return run(&TCodec::decode, pStream, nLength, ppOut, pnOutLength);
    }

    std::int32_t Free(std::uint8_t** ppBuffer) override
    {
        freeCodecBuffer(ppBuffer);
        return kOk;
    }

private:
    using Step = bool (*)(const std::uint8_t*, std::int32_t, CodecOutput&);

    static std::int32_t run(Step pfnStep, const std::uint8_t* pIn, std::int32_t nLength, std::uint8_t** ppOut,
                            std::int32_t* pnOutLength)
    {
        // The out pointers are checked before anything is written, so with a null out pointer the
        // caller's fields stay untouched.
        if (ppOut == nullptr || pnOutLength == nullptr) {
            return KCODEC_FAILED;
        }
        *ppOut = nullptr;
        *pnOutLength = 0;
        // The outs were cleared just above, so every failure from here on leaves them null and 0.
        // A null input is accepted only together with length 0.
        if (nLength < 0 || (pIn == nullptr && nLength > 0)) {
            return KCODEC_FAILED;
        }
        CodecOutput output;
        // When the step fails, output's destructor frees whatever the step had allocated.
        if (!pfnStep(pIn, nLength, output)) {
            return KCODEC_FAILED;
        }
        output.handOut(ppOut, pnOutLength);
        return kOk;
    }
};
