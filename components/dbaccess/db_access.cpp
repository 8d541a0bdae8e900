// The DBAccess library: the data bank front end. The main bank's entry N
// holds the path of sub-bank N; sub-banks open on first use and stay cached;
// every entry is decoded by its leading codec byte.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "IDBAccess.h"
#include "IDataHandle.h"
#include "KComponent.h"
#include "bank_files.h"
#include "bank_name.h"
#include "codec_set.h"

namespace {

// A bank together with the resolved path it was opened from. Keeping the path lets subBankPath,
// and GetPath through it, answer without reading the main bank again.
struct BankSlot
{
    IDBBank* pBank = nullptr;
    std::string sPath;
};

// A malloc copy including the terminating zero, given back through FreeString; null when
// allocation fails.
char* copyString(const std::string& s)
{
    auto* psz = static_cast<char*>(std::malloc(s.size() + 1));
    if (psz != nullptr) {
        std::memcpy(psz, s.c_str(), s.size() + 1);
    }
    return psz;
}

// The bank of files sName.dbt and sName.db with one reference, or null. A
// bank whose files do not make a valid bank is not handed out.
IDBBank* openBank(const std::string& sName)
{
    return openBankFiles(sName + ".dbt", sName + ".db");
}

class DBAccess final : public KComponent<IDBAccess, IID_IDBAccess>
{
public:
    ~DBAccess() override
    {
        // Cached sub-banks are released before the main bank.
        clearCache();
        KSafeRelease(m_main.pBank);
    }

    KSTATUS Open(const char* pszBankName) override
    {
        // The cache is dropped even when the new name then fails, while the old main bank stays
        // until a new one opens.
        clearCache();
        if (pszBankName == nullptr) {
            return K_FAIL;
        }
        const std::string sPath = resolveBankName(pszBankName);
        IDBBank* pBank = openBank(sPath);
        if (pBank == nullptr) {
            return K_FAIL;
        }
        KSafeRelease(m_main.pBank);
        m_main = {pBank, sPath};
        return K_OK;
    }

    KSTATUS ReadEntry(const DBKey* pKey, DBBuffer* pOut, std::int32_t nPass) override
    {
        if (pOut == nullptr) {
            return K_FAIL;
        }
        *pOut = {nullptr, 0};
        IDBBank* pBank = nullptr;
        // GetBank adds a reference for this call, and the Release below drops it on every path
        // that gets this far.
        if (pKey == nullptr || KFailed(GetBank(pKey->nBank, &pBank, nPass))) {
            return K_FAIL;
        }
        DBBuffer stored{nullptr, 0};
        KSTATUS nStatus = pBank->Read(pKey->nEntry, &stored, nPass);
        if (KSucceeded(nStatus)) {
            nStatus = decode(stored, *pOut);
            // The stored bytes go back to the bank whether or not decoding succeeded; the caller
            // frees the decoded copy with FreeBuffer.
            pBank->Free(&stored);
        }
        pBank->Release();
        return nStatus;
    }

    KSTATUS FreeBuffer(DBBuffer* pBuffer) override
    {
        if (pBuffer != nullptr) {
            std::free(pBuffer->pData);
            *pBuffer = {nullptr, 0};
        }
        return K_OK;
    }

    KSTATUS GetBank(std::int32_t nBank, IDBBank** ppBank, std::int32_t nPass) override
    {
        if (ppBank == nullptr) {
            return K_FAIL;
        }
        *ppBank = nullptr;
        // Each sub-bank number is opened once and kept. Later calls only add a reference, and the
        // caller must Release it.
        auto it = m_cache.find(nBank);
        if (it == m_cache.end()) {
            std::string sPath;
            if (!subBankPath(nBank, nPass, sPath)) {
                return K_FAIL;
            }
            IDBBank* pBank = openBank(sPath);
            if (pBank == nullptr) {
                return K_FAIL;
            }
            // The cache keeps the reference openBank returned, while the AddRef below belongs to
            // the caller.
            it = m_cache.emplace(nBank, BankSlot{pBank, sPath}).first;
        }
        it->second.pBank->AddRef();
        *ppBank = it->second.pBank;
        return K_OK;
    }

    KSTATUS GetDecodedSize(const DBKey* pKey, std::int32_t* pnSize, std::int32_t nPass) override
    {
        if (pnSize == nullptr) {
            return K_FAIL;
        }
        *pnSize = 0;
        DBBuffer decoded{nullptr, 0};
        // The size is found by decoding the whole entry, so this costs as much as a full read.
        if (KFailed(readDecodedBySize(pKey, decoded, nPass))) {
            return K_FAIL;
        }
        *pnSize = decoded.nLength;
        FreeBuffer(&decoded);
        return K_OK;
    }

    KSTATUS ReadEntryInto(const DBKey* pKey, void* pDestination, std::int32_t nPass) override
    {
        DBBuffer decoded{nullptr, 0};
        if (pDestination == nullptr || KFailed(readDecodedBySize(pKey, decoded, nPass))) {
            return K_FAIL;
        }
        // pDestination must have room for the full decoded length, which GetDecodedSize reports.
        std::memcpy(pDestination, decoded.pData, static_cast<std::size_t>(decoded.nLength));
        FreeBuffer(&decoded);
        return K_OK;
    }

    KSTATUS GetBankAgain(std::int32_t nBank, IDBBank** ppBank, std::int32_t nPass) override
    {
        return GetBank(nBank, ppBank, nPass);
    }

    KSTATUS GetName(char** ppszName) override
    {
        if (ppszName == nullptr) {
            return K_FAIL;
        }
        *ppszName = copyString(m_main.sPath);
        return *ppszName != nullptr ? K_OK : K_FAIL;
    }

    KSTATUS GetPath(std::int32_t nBank, char** ppszPath, std::int32_t nPass) override
    {
        if (ppszPath == nullptr) {
            return K_FAIL;
        }
        *ppszPath = nullptr;
        std::string sPath;
        if (!subBankPath(nBank, nPass, sPath)) {
            return K_FAIL;
        }
        *ppszPath = copyString(sPath);
        return *ppszPath != nullptr ? K_OK : K_FAIL;
    }

    KSTATUS FreeString(char** ppszString) override
    {
        if (ppszString != nullptr) {
            std::free(*ppszString);
            *ppszString = nullptr;
        }
        return K_OK;
    }

private:
    void clearCache()
    {
        for (auto& [nId, slot] : m_cache) {
            KSafeRelease(slot.pBank);
        }
        m_cache.clear();
    }

    // The resolved path of a sub-bank: cached, or the text of the main bank's entry.
    bool subBankPath(std::int32_t nBank, std::int32_t nPass, std::string& sPath)
    {
        // A cached bank answers from its stored path without reading the main bank.
        if (auto it = m_cache.find(nBank); it != m_cache.end()) {
            sPath = it->second.sPath;
            return true;
        }
        if (m_main.pBank == nullptr) {
            return false;
        }
        DBBuffer stored{nullptr, 0};
        if (KFailed(m_main.pBank->Read(nBank, &stored, nPass))) {
            return false;
        }
        DBBuffer text{nullptr, 0};
        const KSTATUS nStatus = decode(stored, text);
        m_main.pBank->Free(&stored);
        if (KFailed(nStatus)) {
            return false;
        }
        // The text needs no terminating zero; one that is there ends it.
        const auto* pszText = reinterpret_cast<const char*>(text.pData);
        // strnlen stops at the first zero or at the entry's length; e.g. "sub\0xx" of length 6
        // gives "sub".
        const std::string sName(pszText, strnlen(pszText, static_cast<std::size_t>(text.nLength)));
        FreeBuffer(&text);
        // An empty name fails instead of resolving to the program folder alone.
        if (sName.empty()) {
            return false;
        }
        // Relative names resolve against the program folder, just like the main bank's name.
        sPath = resolveBankName(sName);
        return true;
    }

    // Decodes stored bytes (codec byte first) into a new buffer. An empty
    // entry, an unknown codec byte, a codec that could not be made and a
    // failed decode are all failures with an empty out.
    KSTATUS decode(const DBBuffer& stored, DBBuffer& out) const
    {
        out = {nullptr, 0};
        if (stored.pData == nullptr || stored.nLength < 1) {
            return K_FAIL;
        }
        // The first stored byte picks the codec and the remaining bytes are its input.
        const std::uint8_t nCodec = stored.pData[0];
        const std::uint8_t* pBody = stored.pData + 1;
        const std::int32_t nBody = stored.nLength - 1;
        // Uncompressed entries are copied out directly.
        if (nCodec == ENTRYCODEC_NONE) {
            return copyInto(pBody, nBody, out);
        }
        IKCodec* pCodec = m_codecs.forCodecByte(nCodec);
        if (pCodec == nullptr) {
            return K_FAIL;
        }
        std::uint8_t* pDecoded = nullptr;
        std::int32_t nDecoded = 0;
        const std::int32_t nStatus = pCodec->Decode(pBody, nBody, &pDecoded, &nDecoded);
        KSTATUS nResult = K_FAIL;
        // The result is copied into a malloc block so the caller frees it with FreeBuffer, not
        // through the codec.
        if (nStatus != KCODEC_FAILED && pDecoded != nullptr && nDecoded >= 0) {
            nResult = copyInto(pDecoded, nDecoded, out);
        }
        // The codec's own Free gets its memory back on every path, including a failed Decode.
        pCodec->Free(&pDecoded);
        return nResult;
    }

    static KSTATUS copyInto(const std::uint8_t* p, std::int32_t n, DBBuffer& out)
    {
        // An empty result still gets one byte, so success always comes with a non-null pointer.
        auto* pData = static_cast<std::uint8_t*>(std::malloc(n > 0 ? static_cast<std::size_t>(n) : 1));
        if (pData == nullptr) {
            return K_FAIL;
        }
        if (n > 0) {
            std::memcpy(pData, p, static_cast<std::size_t>(n));
        }
        out = {pData, n};
        return K_OK;
    }

    // GetSize, ReadInto a buffer of that size, decode.
    KSTATUS readDecodedBySize(const DBKey* pKey, DBBuffer& decoded, std::int32_t nPass)
    {
        IDBBank* pBank = nullptr;
        if (pKey == nullptr || KFailed(GetBank(pKey->nBank, &pBank, nPass))) {
            return K_FAIL;
        }
        std::int32_t nSize = 0;
        KSTATUS nStatus = pBank->GetSize(pKey->nEntry, &nSize, nPass);
        DBBuffer stored{nullptr, 0};
        // A failed GetSize or a size of 0 leaves stored null, which becomes K_FAIL before ReadInto
        // is called.
        if (KSucceeded(nStatus) && nSize > 0) {
            stored = {static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(nSize))), nSize};
        }
        nStatus = stored.pData != nullptr ? pBank->ReadInto(pKey->nEntry, stored.pData, nPass) : K_FAIL;
        if (KSucceeded(nStatus)) {
            nStatus = decode(stored, decoded);
        }
        // stored was allocated here, so it is freed here and not through the bank's Free.
        std::free(stored.pData);
        pBank->Release();
        return nStatus;
    }

    BankSlot m_main;
    // Keyed by sub-bank number; each slot holds one reference, which clearCache drops.
    std::map<std::int32_t, BankSlot> m_cache;
    CodecSet m_codecs;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<DBAccess>();
}
