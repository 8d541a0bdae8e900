#pragma once
// What every family of sample data writes into: the main bank and its
// sub-banks, plain files, and banks of their own, all under one folder.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "IDBAccess.h"
#include "IKCodec.h"
#include "bank_writer.h"

class SampleDataSet
{
public:
    explicit SampleDataSet(std::string sOutputFolder);
    ~SampleDataSet();
    SampleDataSet(const SampleDataSet&) = delete;
    SampleDataSet& operator=(const SampleDataSet&) = delete;

    // False when a codec library could not be made.
    bool ready() const;

    // Stores data as entry nEntry of sub-bank nBank, encoded by the codec
    // library of eCodec (codec byte first). The sub-bank is the file pair
    // Data\DB\BankNN, named by entry nBank of the main bank.
    bool addEntry(std::int32_t nBank, std::int32_t nEntry, EntryCodec eCodec, const std::vector<std::uint8_t>& data);
    // Text as stored by the game: its bytes (Big5 for Chinese), codec 0.
    bool addText(std::int32_t nBank, std::int32_t nEntry, const std::string& sText);
    // Every text stored by addText (Big5).
    const std::set<std::string>& storedTexts() const { return m_storedTexts; }
    // Stores bytes exactly as given (codec byte included), for samples of
    // damaged or unknown entries.
    void addStoredEntry(std::int32_t nBank, std::int32_t nEntry, std::vector<std::uint8_t> stored);
    // A sub-bank the game adds to: written empty when its files are missing,
    // left as it is (with the player's entries) when they are there.
    void keepBank(std::int32_t nBank);
    // A bank outside the main bank at a relative Windows path without extension.
    BankWriter& ownBank(const std::string& sRelativePath);

    // The encoded form of data as a stored entry (codec byte first).
    bool encodeStored(EntryCodec eCodec, const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& stored) const;

    // A plain file at a relative Windows path; its folders are made.
    bool writeFile(const std::string& sRelativePath, const std::vector<std::uint8_t>& bytes);
    // The same, but an existing file (one the game has written) is kept.
    bool writeFileIfMissing(const std::string& sRelativePath, const std::vector<std::uint8_t>& bytes);
    bool exists(const std::string& sRelativePath) const;
    // The local path of a relative Windows path under the output folder.
    std::string outputPath(const std::string& sRelativePath) const;
    // Makes every folder of a relative Windows path (its last part is a file).
    bool makeFoldersFor(const std::string& sRelativePath) const;

    // Writes the main bank, every sub-bank and every own bank.
    bool finish();

    static std::string subBankName(std::int32_t nBank);

private:
    std::string m_sOutputFolder;
    std::map<std::int32_t, BankWriter> m_subBanks;
    std::map<std::string, BankWriter> m_ownBanks;
    std::vector<std::int32_t> m_keptBanks;
    std::set<std::string> m_storedTexts;
    IKCodec* m_pCodecs[5] = {};
};
