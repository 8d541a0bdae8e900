/*
 * Builds a whole bank in memory from entries keyed by id and writes its two files. write lays out
 * the entries in id order into one data buffer and fills the index record of each id. It then
 * writes the data file before the index, and each file goes through a temporary file beside it
 * that is then moved over the old one.
 */
#include "bank_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "bank_format.h"
#include "win32/files.h"

bool fileHoldsBytes(const std::string& sPath, const std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(sPath, std::ios::binary | std::ios::ate);
    // The size is compared first, so a file of the wrong length is never read.
    if (!in || static_cast<std::size_t>(in.tellg()) != bytes.size()) {
        return false;
    }
    in.seekg(0);
    std::vector<char> held(bytes.size());
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    // Checking the stream again makes a short read count as a mismatch.
    return in && std::equal(held.begin(), held.end(), bytes.begin(),
                            [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

namespace {

bool writeFileReplacing(const std::string& sPath, const std::vector<std::uint8_t>& bytes)
{
    if (fileHoldsBytes(sPath, bytes)) {
        return true;
    }
    // CREATE_ALWAYS truncates any temporary left from an earlier run. Share mode 0 keeps others
    // out while it is written.
    const std::string sTemporary = sPath + ".new";
    HANDLE h = CreateFileA(sTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD nWritten = 0;
    const auto nSize = static_cast<DWORD>(bytes.size());
    const bool bOk = WriteFile(h, bytes.data(), nSize, &nWritten, nullptr) && nWritten == nSize;
    CloseHandle(h);
    // The temporary is deleted whenever the write or the move fails, and the file at sPath keeps
    // its old contents.
    if (!bOk || !MoveFileExA(sTemporary.c_str(), sPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(sTemporary.c_str());
        return false;
    }
    return true;
}

} // namespace

void BankWriter::setEntry(std::int32_t nEntry, std::vector<std::uint8_t> stored)
{
    m_entries[nEntry] = std::move(stored);
}

bool BankWriter::write(const std::string& sBankPath) const
{
    // The count comes from the highest id. With ids 0 and 5 it is 6, and ids 1 to 4 keep the
    // zeroed records of the freshly sized index, so they are ids without an entry.
    const std::int32_t nCount = m_entries.empty() ? 0 : m_entries.rbegin()->first + 1;
    // The map is ordered, so checking its first key is enough to reject any negative id.
    if (nCount > kBankMaxEntries || (!m_entries.empty() && m_entries.begin()->first < 0)) {
        return false;
    }
    std::vector<std::uint8_t> data(kBankDataHeaderSize);
    std::memcpy(data.data(), kBankDataMagic, 4);
    putU32(data.data() + 4, kBankVersion);
    std::vector<std::uint8_t> index(kBankIndexHeaderSize + static_cast<std::size_t>(nCount) * kBankRecordSize);
    std::memcpy(index.data(), kBankIndexMagic, 4);
    putU32(index.data() + 4, kBankVersion);
    putU32(index.data() + 8, static_cast<std::uint32_t>(nCount));
    for (const auto& [nEntry, stored] : m_entries) {
        // Keeps every offset and length within the int32 range that parseBankIndex and DBBank
        // require.
        if (data.size() + stored.size() > 0x7FFFFFFFu) {
            return false;
        }
        std::uint8_t* pRecord = index.data() + kBankIndexHeaderSize + static_cast<std::size_t>(nEntry) * kBankRecordSize;
        // An empty entry gets offset 0 and length 0, which readers take as an id with no entry.
        putU32(pRecord, stored.empty() ? 0 : static_cast<std::uint32_t>(data.size()));
        putU32(pRecord + 4, static_cast<std::uint32_t>(stored.size()));
        data.insert(data.end(), stored.begin(), stored.end());
    }
    // Data first: an index never points past the data it was written with.
    return writeFileReplacing(sBankPath + ".dbt", data) && writeFileReplacing(sBankPath + ".db", index);
}
