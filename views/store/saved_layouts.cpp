// Saved store designs: sub-bank 30 and the layout count file.
#include "views/store/saved_layouts.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "IDBBank.h"
#include "IDataHandle.h"
#include "bank_files.h"
#include "loader_client.h"
#include "platform/big5.h"
#include "platform/log.h"
#include "simulation/layout_editing.h"
#include "simulation/save_blocks.h"

namespace {

// Opens the count file, runs the step on it and closes it.
template <class Step>
bool withCountFile(const std::string& sPath, Step step)
{
    // The loader must initialise before the handle can open; any failure here returns false
    // without running the step.
    if (!initLoader())
        return false;
    IDataHandle* pHandle = openDataHandle(sPath);
    if (pHandle == nullptr)
        return false;
    // The step runs only after a successful seek to the start, and the handle is closed and
    // released whatever the step returned.
    const bool bDone = !KFailed(pHandle->Seek(0)) && step(*pHandle);
    pHandle->Close();
    pHandle->Release();
    return bDone;
}

// A null bank, a failed query or a negative count all give 0 entries.
std::uint32_t countEntries(IDBBank* pBank)
{
    std::int32_t nEntries = 0;
    if (pBank == nullptr || KFailed(pBank->GetEntryCount(&nEntries)) || nEntries < 0)
        return 0;
    return std::uint32_t(nEntries);
}

} // namespace

bool readLayoutCount(std::uint32_t& nCount, const std::string& sPath)
{
    std::uint8_t bytes[4] = {};
    const bool bRead = withCountFile(sPath, [&](IDataHandle& h) { return !KFailed(h.Read(bytes, 4)); });
    // The four bytes are read little-endian, so 05 01 00 00 gives 261; a failed read sets nCount
    // to 0.
    nCount = bRead ? std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                         std::uint32_t(bytes[3]) << 24
                   : 0;
    return bRead;
}

bool writeLayoutCount(std::uint32_t nCount, const std::string& sPath)
{
    // Written in the same little-endian order that readLayoutCount reads.
    const std::uint8_t bytes[4] = {std::uint8_t(nCount), std::uint8_t(nCount >> 8), std::uint8_t(nCount >> 16),
                                   std::uint8_t(nCount >> 24)};
    return withCountFile(sPath, [&](IDataHandle& h) { return !KFailed(h.Write(bytes, 4)); });
}

SavedLayouts::SavedLayouts(IDBBank* pBank, std::string sCountPath) : m_pBank(pBank), m_sCountPath(std::move(sCountPath))
{
    // The reference taken here is dropped in the destructor; copying is deleted, so it is released
    // once.
    if (m_pBank != nullptr)
        m_pBank->AddRef();
}

SavedLayouts::~SavedLayouts()
{
    if (m_pBank != nullptr)
        m_pBank->Release();
}

std::uint32_t SavedLayouts::countDesigns() const
{
    std::uint32_t nCount = 0;
    readLayoutCount(nCount, m_sCountPath);
    // The count file is read again on each call. A count of 5 with 3 bank entries lists 3 designs,
    // and an unreadable count lists none.
    return std::min(nCount, countEntries(m_pBank));
}

std::uint32_t SavedLayouts::countLostDesigns() const
{
    std::uint32_t nCount = 0;
    readLayoutCount(nCount, m_sCountPath);
    const std::uint32_t nEntries = countEntries(m_pBank);
    // With the same numbers, a count of 5 and 3 entries gives 2 lost designs; a count at or below
    // the entry count gives 0.
    return nCount > nEntries ? nCount - nEntries : 0;
}

std::string SavedLayouts::designName(std::uint32_t nIndex)
{
    char szName[64];
    // The index is printed as given, and the text is cut to 63 bytes.
    std::snprintf(szName, sizeof szName, big5Text("裝潢配置 %u"), nIndex);
    return szName;
}

LayoutSaveStatus SavedLayouts::saveDesign(Store& store, std::int32_t& nClip)
{
    // The missing-part check comes before anything is read or written.
    nClip = findMissingLayoutPart(store);
    if (nClip != 0)
        return LayoutSaveStatus::MissingPart;
    // A count that cannot be read is 0: the list then starts again at 1.
    std::uint32_t nCount = 0;
    // The result is not checked. If the file holds no readable count while the bank already holds
    // 4 entries, the file is rewritten as 1 and the list then shows 1 design.
    readLayoutCount(nCount, m_sCountPath);
    if (m_pBank == nullptr)
        return LayoutSaveStatus::Failed;
    std::vector<std::uint8_t> block;
    saveStoreLayout(store, true, block);
    const DBBuffer buffer{block.data(), static_cast<std::int32_t>(block.size())};
    std::int32_t nEntry = -1;
    // A negative entry index counts as a failure too.
    if (KFailed(m_pBank->AddEntry(&buffer, &nEntry, -1)) || nEntry < 0) {
        platformLog("layout editor: the saved-layout bank cannot take the design\n");
        return LayoutSaveStatus::Failed;
    }
    // The entry stays stored; only the count is not raised.
    if (!writeLayoutCount(nCount + 1, m_sCountPath)) {
        platformLog("layout editor: %s cannot be written; the design is stored but not counted\n",
                    m_sCountPath.c_str());
        return LayoutSaveStatus::Uncounted;
    }
    return LayoutSaveStatus::Saved;
}

bool SavedLayouts::readDesign(std::uint32_t nIndex, std::vector<std::uint8_t>& bytes) const
{
    bytes.clear();
    // bytes is cleared first, so any failure leaves it empty. The index must be below
    // countDesigns, which rereads the count file.
    if (m_pBank == nullptr || nIndex >= countDesigns())
        return false;
    DBBuffer buffer{nullptr, 0};
    const bool bRead = !KFailed(m_pBank->Read(std::int32_t(nIndex), &buffer, -1)) && buffer.pData != nullptr &&
                       buffer.nLength > 0;
    if (bRead)
        bytes.assign(buffer.pData, buffer.pData + buffer.nLength);
    // The bank buffer is freed whether or not the read succeeded.
    m_pBank->Free(&buffer);
    return bRead;
}
