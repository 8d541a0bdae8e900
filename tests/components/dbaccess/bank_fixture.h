#pragma once
// A temporary folder for banks, and stored entries made with the real codecs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IDBAccess.h"
#include "codec_harness.h"
#include "loader_client.h"
#include "platform/failure.h"
#include "temp_folder.h"

using Bytes = std::vector<std::uint8_t>;

inline Bytes textBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Codec byte followed by the bytes as that codec encodes them.
inline Bytes storedEntry(std::uint8_t nCodec, const Bytes& data)
{
    static const std::uint32_t kIds[] = {0, IID_IRLE, IID_IRLE4, IID_IRLE8, IID_IHuffman};
    Bytes stored;
    stored.reserve(data.size() + 1);
    stored.push_back(nCodec);
    if (nCodec == 0 || nCodec > 4) {
        stored.insert(stored.end(), data.begin(), data.end());
        return stored;
    }
    IKCodec* pCodec = makeCodecThroughLoader(kIds[nCodec]);
    EXPECT_NE(pCodec, nullptr);
    std::uint8_t* pOut = nullptr;
    std::int32_t nOut = 0;
    EXPECT_GE(pCodec->Encode(data.data(), static_cast<std::int32_t>(data.size()), &pOut, &nOut), 0);
    stored.insert(stored.end(), pOut, pOut + nOut);
    pCodec->Free(&pOut);
    pCodec->Release();
    return stored;
}

using BankFolderTest = TempFolderTest;
