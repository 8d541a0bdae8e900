// The rq5inidll library: the game-settings file RQ5.ini, a count and that
// many {key id, value} pairs of int32, little-endian.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "IRQ5INI.h"
#include "KComponent.h"
#include "win32/files.h"

namespace {

constexpr std::int32_t kKeyCount = 9;
constexpr const char* kKeyNames[kKeyCount] = {
    "m_nGroundCellCount", "m_nShelfCount", "m_nTotalIndustryType", "m_nWallTypeCount", "m_nDoorTypeCount",
    "m_nGoodsThemeCount", "m_nGoodsCount",  "FaceCount",           "CheatFaceCount",
};
// Key ids equal table positions; they are what the file stores, not the names.
constexpr std::int32_t kKeyIds[kKeyCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Written by WriteDefaults, paired by position with kKeyIds.
constexpr std::int32_t kDefaults[kKeyCount] = {15, 39, 6, 8, 1, 38, 153, 30, 9};

struct IniRecord
{
    std::int32_t nKey;
    std::int32_t nValue;
};
// Records are read and written as raw memory, so the struct must be exactly the file's two int32
// with no padding.
static_assert(sizeof(IniRecord) == 8);

// The key id of a name, or -1.
std::int32_t keyOf(const char* pszName)
{
    // A null name ends the loop at once and gives -1, which no stored key matches in SetValue or
    // GetValue.
    for (std::int32_t i = 0; pszName != nullptr && i < kKeyCount; ++i) {
        if (std::strcmp(pszName, kKeyNames[i]) == 0) {
            return kKeyIds[i];
        }
    }
    return -1;
}

bool readAll(HANDLE h, void* pBuffer, DWORD nLength)
{
    DWORD nRead = 0;
    // A short read counts as failure, not only an error from ReadFile.
    return ReadFile(h, pBuffer, nLength, &nRead, nullptr) && nRead == nLength;
}

// Reads the file; false when it cannot be opened or its count does not fit.
bool readRecords(const char* pszPath, std::vector<IniRecord>& records)
{
    HANDLE h = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD nSizeHigh = 0;
    const DWORD nSize = GetFileSize(h, &nSizeHigh);
    std::int32_t nCount = -1;
    // The checks run in order and stop at the first false; a file too short for the count fails at
    // readAll, so nSize - 4 cannot wrap. Bytes after the last record are ignored: a count of 2
    // needs at least 20 bytes, and a 24-byte file still loads.
    bool bOk = nSizeHigh == 0 && nSize != INVALID_FILE_SIZE && readAll(h, &nCount, 4) && nCount >= 0 &&
               static_cast<std::uint64_t>(nCount) * 8u <= nSize - 4u;
    if (bOk) {
        records.resize(static_cast<std::size_t>(nCount));
        bOk = readAll(h, records.data(), static_cast<DWORD>(nCount) * 8u);
    }
    CloseHandle(h);
    return bOk;
}

// Writes beside the file and then replaces it, so that a failed write
// leaves the old file whole.
bool writeRecords(const std::string& sPath, const std::vector<IniRecord>& records)
{
    const std::string sTemporary = sPath + ".new";
    // With share mode 0 and CREATE_ALWAYS, any earlier .new file is truncated and no one else can
    // open it during the write.
    HANDLE h = CreateFileA(sTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    const auto nCount = static_cast<std::int32_t>(records.size());
    DWORD nWritten = 0;
    bool bOk = WriteFile(h, &nCount, 4, &nWritten, nullptr) && nWritten == 4;
    const DWORD nBytes = static_cast<DWORD>(records.size() * sizeof(IniRecord));
    bOk = bOk && WriteFile(h, records.data(), nBytes, &nWritten, nullptr) && nWritten == nBytes;
    CloseHandle(h);
    // MoveFileExA with MOVEFILE_REPLACE_EXISTING swaps the new file in; on any failure the .new
    // file is deleted and the old file stays as it was.
    if (!bOk || !MoveFileExA(sTemporary.c_str(), sPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(sTemporary.c_str());
        return false;
    }
    return true;
}

std::int32_t* newArray(std::size_t nCount)
{
    // Asks for at least one element, so an empty table still yields a non-null array that is not
    // taken for an allocation failure.
    return static_cast<std::int32_t*>(std::calloc(nCount > 0 ? nCount : 1, sizeof(std::int32_t)));
}

class Rq5Ini final : public KComponent<IRQ5INI, IID_IRQ5INI>
{
public:
    // A refused file leaves no records (the caller's defaults stand) and no
    // path, so that a later SetValue cannot overwrite it with an empty table.
    KSTATUS Load(const char* pszPath) override
    {
        m_records.clear();
        m_sPath.clear();
        m_bLoaded = false;
        std::vector<IniRecord> records;
        if (pszPath == nullptr || !readRecords(pszPath, records)) {
            return K_FAIL;
        }
        m_records = std::move(records);
        m_sPath = pszPath;
        m_bLoaded = true;
        return K_OK;
    }

    KSTATUS SetValue(const char* pszName, std::int32_t nValue) override
    {
        if (!m_bLoaded) {
            return K_FAIL;
        }
        const std::int32_t nKey = keyOf(pszName);
        bool bMatched = false;
        // Every record with this key is set, so duplicates in the file all take the value.
        for (IniRecord& record : m_records) {
            if (nKey >= 0 && record.nKey == nKey) {
                record.nValue = nValue;
                bMatched = true;
            }
        }
        // The whole table is rewritten even when no record matched; K_OK needs both a match and a
        // good write.
        const bool bWritten = writeRecords(m_sPath, m_records);
        return bMatched && bWritten ? K_OK : K_FAIL;
    }

    KSTATUS GetValue(const char* pszName, std::int32_t* pnValue) override
    {
        const std::int32_t nKey = keyOf(pszName);
        bool bMatched = false;
        // With duplicate keys the last matching record wins; before a successful Load the table is
        // empty, so every name fails.
        for (const IniRecord& record : m_records) {
            if (nKey >= 0 && record.nKey == nKey) {
                if (pnValue != nullptr) {
                    *pnValue = record.nValue;
                }
                bMatched = true;
            }
        }
        return bMatched ? K_OK : K_FAIL;
    }

    KSTATUS WriteDefaults(const char* pszPath) override
    {
        // An explicit path wins; otherwise the loaded path is used, which is empty after a failed
        // or missing Load.
        const std::string sPath = pszPath != nullptr ? std::string(pszPath) : m_sPath;
        if (sPath.empty()) {
            return K_FAIL;
        }
        std::vector<IniRecord> records;
        // The defaults go only to the file; m_records is left as it is.
        for (std::int32_t i = 0; i < kKeyCount; ++i) {
            records.push_back({kKeyIds[i], kDefaults[i]});
        }
        return writeRecords(sPath, records) ? K_OK : K_FAIL;
    }

    KSTATUS GetKeyTable(const char* const** pppszNames, const std::int32_t** ppnKeys, std::int32_t* pnCount) override
    {
        // The pointers refer to the library's constant tables, not to arrays from newArray, so
        // they are not for Free.
        if (pppszNames != nullptr) {
            *pppszNames = kKeyNames;
        }
        if (ppnKeys != nullptr) {
            *ppnKeys = kKeyIds;
        }
        if (pnCount != nullptr) {
            *pnCount = kKeyCount;
        }
        return K_OK;
    }

    KSTATUS GetAllValues(std::int32_t** ppnValues, std::int32_t** ppnKeys, std::int32_t* pnCount) override
    {
        if (ppnValues == nullptr || ppnKeys == nullptr || pnCount == nullptr) {
            return K_FAIL;
        }
        *ppnValues = newArray(m_records.size());
        *ppnKeys = newArray(m_records.size());
        // If only one allocation succeeded it is freed here; Free also nulls both pointers, and
        // free of null does nothing.
        if (*ppnValues == nullptr || *ppnKeys == nullptr) {
            Free(ppnValues);
            Free(ppnKeys);
            *pnCount = 0;
            return K_FAIL;
        }
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            (*ppnValues)[i] = m_records[i].nValue;
            (*ppnKeys)[i] = m_records[i].nKey;
        }
        *pnCount = static_cast<std::int32_t>(m_records.size());
        return K_OK;
    }

    KSTATUS Free(std::int32_t** ppArray) override
    {
        if (ppArray != nullptr) {
            std::free(*ppArray);
            *ppArray = nullptr;
        }
        return K_OK;
    }

private:
    std::vector<IniRecord> m_records;
    std::string m_sPath;
    // Set only by a successful Load; SetValue refuses to write without it.
    bool m_bLoaded = false;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<Rq5Ini>();
}
