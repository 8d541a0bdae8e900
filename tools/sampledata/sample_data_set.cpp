/*
 * Gathers sample entries in memory, keyed by sub-bank number and by own-bank path, and writes them
 * under one output folder. A stored entry is a codec byte followed by bytes from one of the codec
 * objects the constructor makes through the loader. Plain files are written at once, but banks
 * only in finish. finish also builds the main bank, whose entry n names sub-bank n, so it must
 * follow every add, keep and own-bank call.
 */
#include "sample_data_set.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "IHuffman.h"
#include "IRLE.h"
#include "IRLE4.h"
#include "IRLE8.h"
#include "loader_client.h"
#include "platform/paths.h"
#include "win32/files.h"

namespace {

constexpr const char* kMainBankPath = "Data\\DB\\MainDB";

std::vector<std::uint8_t> bytesOf(const std::string& s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

} // namespace

SampleDataSet::SampleDataSet(std::string sOutputFolder) : m_sOutputFolder(std::move(sOutputFolder))
{
    // A codec the loader cannot make leaves its slot null, so encodeStored fails for that codec
    // and ready reports false.
    m_pCodecs[ENTRYCODEC_RLE] = static_cast<IKCodec*>(makeThroughLoader(IID_IRLE, nullptr));
    m_pCodecs[ENTRYCODEC_RLE4] = static_cast<IKCodec*>(makeThroughLoader(IID_IRLE4, nullptr));
    m_pCodecs[ENTRYCODEC_RLE8] = static_cast<IKCodec*>(makeThroughLoader(IID_IRLE8, nullptr));
    m_pCodecs[ENTRYCODEC_HUFFMAN] = static_cast<IKCodec*>(makeThroughLoader(IID_IHuffman, nullptr));
}

SampleDataSet::~SampleDataSet()
{
    for (IKCodec*& pCodec : m_pCodecs) {
        KSafeRelease(pCodec);
    }
}

bool SampleDataSet::ready() const
{
    // Tests slots 1 to 4 by number, which matches the constructor only while the four codec
    // constants have those values.
    return m_pCodecs[1] != nullptr && m_pCodecs[2] != nullptr && m_pCodecs[3] != nullptr && m_pCodecs[4] != nullptr;
}

std::string SampleDataSet::subBankName(std::int32_t nBank)
{
    char szName[32];
    // At least two digits: bank 7 gives Data\DB\Bank07 and bank 123 gives Data\DB\Bank123.
    std::snprintf(szName, sizeof(szName), "Data\\DB\\Bank%02d", nBank);
    return szName;
}

bool SampleDataSet::encodeStored(EntryCodec eCodec, const std::vector<std::uint8_t>& data,
                                 std::vector<std::uint8_t>& stored) const
{
    // Uncoded data needs no codec object and cannot fail: "ab" becomes the codec byte followed by
    // 'a' and 'b'.
    if (eCodec == ENTRYCODEC_NONE) {
        stored = data;
        stored.insert(stored.begin(), static_cast<std::uint8_t>(eCodec));
        return true;
    }
    // The codec byte goes in first, so on failure stored holds just that byte.
    stored.assign(1, static_cast<std::uint8_t>(eCodec));
    IKCodec* pCodec = eCodec <= ENTRYCODEC_HUFFMAN ? m_pCodecs[eCodec] : nullptr;
    if (pCodec == nullptr) {
        return false;
    }
    std::uint8_t* pOut = nullptr;
    std::int32_t nOut = 0;
    // The codec allocates the output, and a null buffer also counts as failure. A good buffer is
    // copied after the codec byte and handed back to the same codec's Free.
    if (pCodec->Encode(data.data(), static_cast<std::int32_t>(data.size()), &pOut, &nOut) == KCODEC_FAILED ||
        pOut == nullptr) {
        return false;
    }
    stored.insert(stored.end(), pOut, pOut + nOut);
    pCodec->Free(&pOut);
    return true;
}

bool SampleDataSet::addEntry(std::int32_t nBank, std::int32_t nEntry, EntryCodec eCodec,
                             const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> stored;
    if (!encodeStored(eCodec, data, stored)) {
        return false;
    }
    addStoredEntry(nBank, nEntry, std::move(stored));
    return true;
}

bool SampleDataSet::addText(std::int32_t nBank, std::int32_t nEntry, const std::string& sText)
{
    m_storedTexts.insert(sText);
    return addEntry(nBank, nEntry, ENTRYCODEC_NONE, bytesOf(sText));
}

void SampleDataSet::addStoredEntry(std::int32_t nBank, std::int32_t nEntry, std::vector<std::uint8_t> stored)
{
    m_subBanks[nBank].setEntry(nEntry, std::move(stored));
}

void SampleDataSet::keepBank(std::int32_t nBank)
{
    // Indexing the map creates an empty sub-bank, so finish lists and writes it even when nothing
    // is added. Keeping a number twice acts as keeping it once.
    m_subBanks[nBank];
    m_keptBanks.push_back(nBank);
}

bool SampleDataSet::exists(const std::string& sRelativePath) const
{
    std::string sResolved;
    return platformResolvePath(outputPath(sRelativePath).c_str(), sResolved);
}

bool SampleDataSet::writeFileIfMissing(const std::string& sRelativePath, const std::vector<std::uint8_t>& bytes)
{
    return exists(sRelativePath) || writeFile(sRelativePath, bytes);
}

BankWriter& SampleDataSet::ownBank(const std::string& sRelativePath)
{
    return m_ownBanks[sRelativePath];
}

std::string SampleDataSet::outputPath(const std::string& sRelativePath) const
{
    // Joined with a forward slash while the relative part keeps its backslashes: out and
    // Data\DB\Bank07 give out/Data\DB\Bank07.
    return m_sOutputFolder + "/" + sRelativePath;
}

bool SampleDataSet::makeFoldersFor(const std::string& sRelativePath) const
{
    // Makes the output folder, then the path up to each separator, so the part after the last
    // separator is taken as a file name. Data\DB\Bank07 gives out, out/Data and out/Data/DB.
    // CreateDirectoryA results are ignored, so this never returns false.
    std::string sFolder = m_sOutputFolder;
    CreateDirectoryA(sFolder.c_str(), nullptr);
    std::size_t nStart = 0;
    for (std::size_t nSlash = sRelativePath.find_first_of("\\/"); nSlash != std::string::npos;
         nSlash = sRelativePath.find_first_of("\\/", nStart)) {
        sFolder += "/" + sRelativePath.substr(nStart, nSlash - nStart);
        CreateDirectoryA(sFolder.c_str(), nullptr); // an existing folder is fine
        nStart = nSlash + 1;
    }
    return true;
}

bool SampleDataSet::writeFile(const std::string& sRelativePath, const std::vector<std::uint8_t>& bytes)
{
    // The set is the same every time: a file that already holds these bytes
    // is left alone, so a program reading it meanwhile never sees it cut.
    if (fileHoldsBytes(outputPath(sRelativePath), bytes)) {
        return true;
    }
    makeFoldersFor(sRelativePath);
    HANDLE h = CreateFileA(outputPath(sRelativePath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD nWritten = 0;
    const bool bOk = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr) &&
                     nWritten == bytes.size();
    CloseHandle(h);
    return bOk;
}

bool SampleDataSet::finish()
{
    BankWriter mainBank;
    for (auto& [nBank, bank] : m_subBanks) {
        const std::string sName = subBankName(nBank);
        std::vector<std::uint8_t> stored;
        encodeStored(ENTRYCODEC_NONE, bytesOf(sName), stored);
        mainBank.setEntry(nBank, std::move(stored));
        // The main-bank entry is set before this test, so kept banks stay listed. A kept bank is
        // skipped only when both its .dbt and .db exist; otherwise the in-memory bank is written.
        const bool bKept = std::find(m_keptBanks.begin(), m_keptBanks.end(), nBank) != m_keptBanks.end() &&
                           exists(sName + ".dbt") && exists(sName + ".db");
        if (bKept) {
            continue;
        }
        if (!makeFoldersFor(sName) || !bank.write(outputPath(sName))) {
            return false;
        }
    }
    for (auto& [sPath, bank] : m_ownBanks) {
        if (!makeFoldersFor(sPath) || !bank.write(outputPath(sPath))) {
            return false;
        }
    }
    // Written last, so the main bank appears only after every sub-bank and own bank was written.
    return makeFoldersFor(kMainBankPath) && mainBank.write(outputPath(kMainBankPath));
}
