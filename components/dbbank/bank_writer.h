#pragma once
// Writes a whole data bank (the sample-data builder and tests use it; the
// game adds entries through IDBBank::AddEntry).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// True when the file at sPath holds exactly these bytes. The builders leave
// such a file alone, so a reader of the set, or a second builder writing the
// same set meanwhile, never meets it cut or half moved.
bool fileHoldsBytes(const std::string& sPath, const std::vector<std::uint8_t>& bytes);

class BankWriter
{
public:
    // Stores the bytes as entry nEntry (replacing an earlier one). The bytes
    // are the stored form: codec byte first.
    void setEntry(std::int32_t nEntry, std::vector<std::uint8_t> stored);
    std::size_t entryCount() const { return m_entries.size(); }

    // Writes sBankPath + ".dbt" and ".db" (a Windows-style or local path, no
    // extension). Each file is written beside itself and then moved into
    // place, so a failed write leaves an older bank whole; a file already
    // holding its bytes is not written.
    bool write(const std::string& sBankPath) const;

private:
    std::map<std::int32_t, std::vector<std::uint8_t>> m_entries;
};
