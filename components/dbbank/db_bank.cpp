// The DBBank library: a data bank over two data handles (bank_format.h).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "IDBBank.h"
#include "KComponent.h"
#include "bank_format.h"

namespace {

// Holds the index records in memory and keeps a reference on both handles from a successful Open
// until Close. Reads seek the data handle to an entry's offset, and AddEntry appends to both
// handles while keeping the in-memory records in step.
class DBBank final : public KComponent<IDBBank, IID_IDBBank>
{
public:
    ~DBBank() override { Close(); }

    KSTATUS Open(IDataHandle* pData, IDataHandle* pIndex, std::int32_t) override
    {
        // Closing first means a reopen drops the earlier handles and records. It also means a
        // failed Open leaves the object closed.
        Close();
        if (pData == nullptr || pIndex == nullptr) {
            return K_FAIL;
        }
        std::int32_t nDataSize = 0;
        std::int32_t nIndexSize = 0;
        if (KFailed(pData->GetSize(&nDataSize)) || KFailed(pIndex->GetSize(&nIndexSize))) {
            return K_FAIL;
        }
        std::uint8_t dataHeader[kBankDataHeaderSize];
        std::vector<std::uint8_t> index(static_cast<std::size_t>(nIndexSize));
        // From the data handle only the header is read. Its total size goes to parseBankIndex so
        // that each record is checked against it. The index is read in full.
        if (nDataSize < kBankDataHeaderSize || KFailed(pData->Seek(0)) ||
            KFailed(pData->Read(dataHeader, kBankDataHeaderSize)) || !isBankDataHeader(dataHeader, sizeof(dataHeader)) ||
            KFailed(pIndex->Seek(0)) || KFailed(pIndex->Read(index.data(), nIndexSize)) ||
            !parseBankIndex(index.data(), index.size(), nDataSize, m_records)) {
            m_records.clear();
            return K_FAIL;
        }
        // References are taken only after every check passes, so a failed Open holds no handles.
        m_nDataSize = nDataSize;
        m_pData = pData;
        m_pIndex = pIndex;
        m_pData->AddRef();
        m_pIndex->AddRef();
        return K_OK;
    }

    KSTATUS Read(std::int32_t nEntry, DBBuffer* pOut, std::int32_t nPass) override
    {
        if (pOut == nullptr) {
            return K_FAIL;
        }
        *pOut = {nullptr, 0};
        // The output was cleared first, so on any failure the caller sees null and 0.
        std::int32_t nSize = 0;
        // GetSize fails for a missing or empty id, so malloc is never asked for zero bytes.
        if (KFailed(GetSize(nEntry, &nSize, nPass))) {
            return K_FAIL;
        }
        // Allocated with malloc because Free releases it with std::free.
        auto* pData = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(nSize)));
        if (pData == nullptr || KFailed(ReadInto(nEntry, pData, nPass))) {
            std::free(pData);
            return K_FAIL;
        }
        *pOut = {pData, nSize};
        return K_OK;
    }

    // Appends the bytes to the data file, then the record to the index, and
    // raises the count last: a write that stops half-way leaves the bank as
    // it was.
    KSTATUS AddEntry(const DBBuffer* pEntry, std::int32_t* pnEntry, std::int32_t) override
    {
        // Besides the null and length checks, this needs room for one more id and keeps the data
        // size within int32. For example, a data size of 0x7FFFFFF0 allows at most 15 more bytes.
        if (m_pData == nullptr || pEntry == nullptr || pEntry->pData == nullptr || pEntry->nLength <= 0 ||
            m_records.size() >= static_cast<std::size_t>(kBankMaxEntries) ||
            pEntry->nLength > 0x7FFFFFFF - m_nDataSize) {
            return K_FAIL;
        }
        // The new id is the current count, and the new entry starts at the current end of the
        // data.
        const auto nId = static_cast<std::uint32_t>(m_records.size());
        const BankRecord record{static_cast<std::uint32_t>(m_nDataSize), static_cast<std::uint32_t>(pEntry->nLength)};
        std::uint8_t recordBytes[kBankRecordSize];
        putU32(recordBytes, record.nOffset);
        putU32(recordBytes + 4, record.nLength);
        std::uint8_t countBytes[4];
        putU32(countBytes, nId + 1);
        // Header size plus id times record size. For example, id 3 is written at 12 + 3 * 8 = 36.
        const auto nRecordAt = static_cast<std::int32_t>(kBankIndexHeaderSize + nId * kBankRecordSize);
        if (KFailed(m_pData->Seek(m_nDataSize)) || KFailed(m_pData->Write(pEntry->pData, pEntry->nLength)) ||
            KFailed(m_pIndex->Seek(nRecordAt)) || KFailed(m_pIndex->Write(recordBytes, kBankRecordSize)) ||
            KFailed(m_pIndex->Seek(8)) || KFailed(m_pIndex->Write(countBytes, 4))) {
            // On failure the in-memory size and records are unchanged, so they still match the
            // count on disk.
            return K_FAIL;
        }
        m_nDataSize += pEntry->nLength;
        m_records.push_back(record);
        if (pnEntry != nullptr) {
            *pnEntry = static_cast<std::int32_t>(nId);
        }
        return K_OK;
    }

    KSTATUS GetEntryCount(std::int32_t* pnCount) override
    {
        // A closed bank reports failure rather than a count of zero.
        if (pnCount == nullptr || m_pData == nullptr) {
            return K_FAIL;
        }
        *pnCount = static_cast<std::int32_t>(m_records.size());
        return K_OK;
    }

    KSTATUS Free(DBBuffer* pBuffer) override
    {
        // Null is accepted, and the buffer is zeroed after freeing, so a second Free passes null
        // to std::free.
        if (pBuffer != nullptr) {
            std::free(pBuffer->pData);
            *pBuffer = {nullptr, 0};
        }
        return K_OK;
    }

    KSTATUS Close() override
    {
        KSafeRelease(m_pData);
        KSafeRelease(m_pIndex);
        m_records.clear();
        m_nDataSize = 0;
        return K_OK;
    }

    KSTATUS GetSize(std::int32_t nEntry, std::int32_t* pnSize, std::int32_t) override
    {
        if (pnSize == nullptr) {
            return K_FAIL;
        }
        *pnSize = 0;
        // find returns null for a closed bank, an id out of range or an id whose length is 0.
        const BankRecord* pRecord = find(nEntry);
        if (pRecord == nullptr) {
            return K_FAIL;
        }
        *pnSize = static_cast<std::int32_t>(pRecord->nLength);
        return K_OK;
    }

    KSTATUS ReadInto(std::int32_t nEntry, void* pDestination, std::int32_t) override
    {
        const BankRecord* pRecord = find(nEntry);
        if (pRecord == nullptr || pDestination == nullptr ||
            KFailed(m_pData->Seek(static_cast<std::int32_t>(pRecord->nOffset)))) {
            return K_FAIL;
        }
        return m_pData->Read(pDestination, static_cast<std::int32_t>(pRecord->nLength));
    }

private:
    // The record of an entry that holds bytes, or null.
    const BankRecord* find(std::int32_t nEntry) const
    {
        if (m_pData == nullptr || nEntry < 0 || static_cast<std::size_t>(nEntry) >= m_records.size() ||
            m_records[static_cast<std::size_t>(nEntry)].nLength == 0) {
            return nullptr;
        }
        return &m_records[static_cast<std::size_t>(nEntry)];
    }

    IDataHandle* m_pData = nullptr;
    IDataHandle* m_pIndex = nullptr;
    std::vector<BankRecord> m_records;
    // The data file's length, and the offset where the next AddEntry appends.
    std::int32_t m_nDataSize = 0;
};

} // namespace

// The argument is ignored; each call makes a new component.
K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<DBBank>();
}
