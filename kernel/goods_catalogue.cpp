// The goods catalogue and its loading at start-up.
#include "kernel/goods_catalogue.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "IDBBank.h"
#include "IDataHandle.h"
#include "InterfaceIds.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "pictures/pictures.h"

namespace {

// Group numbers in the main data bank that loadNewGoods reads by entry id: theme names by theme
// index, and the other groups by goods index.
constexpr std::int32_t GROUP_THEME_NAMES = 14;
constexpr std::int32_t GROUP_GOODS_THEMES = 15;
constexpr std::int32_t GROUP_GOODS_VALUES = 17;
constexpr std::int32_t GROUP_GOODS_PRICES = 18;
constexpr std::int32_t GROUP_GOODS_NAMES = 19;
constexpr std::int32_t GROUP_GOODS_PICTURES = 20;
// Each list record is a name field of NEW_GOODS_NAME_SIZE bytes, which must hold its terminating
// zero, followed by a 4-byte little-endian goods count: 16 + 4 = 20 bytes.
constexpr std::uint32_t NEW_GOODS_RECORD_SIZE = NEW_GOODS_NAME_SIZE + 4;
// Each goods in a bank takes five consecutive entries: picture set, name, price, theme and value.
// Goods k starts at entry 5*k, so goods 2 uses entries 10 to 14.
constexpr std::uint32_t ENTRIES_PER_NEW_GOODS = 5;

// Builds a little-endian 32-bit value whatever the host byte order: bytes 01 02 00 00 give 0x201 =
// 513. The caller must have four readable bytes at p.
std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Refuses an empty name and any name holding '/', '\\', ':' or "..", so the name appended in
// open() stays a single file name under Data\DB\NewGoods.
bool isPlainFileName(const std::string& sName)
{
    return !sName.empty() && sName.find_first_of("/\\:") == std::string::npos && sName.find("..") == std::string::npos;
}


// One new-goods bank: two data handles and the bank, released on every way out.
class NewGoodsBank
{
public:
    // Any of the three components may come back null, so made() must be checked before open() or
    // read() use them.
    NewGoodsBank()
        : m_pData(createComponent<IDataHandle>(IID_IDataHandle)),
          m_pIndex(createComponent<IDataHandle>(IID_IDataHandle)), m_pBank(createComponent<IDBBank>(IID_IDBBank))
    {
    }
    // The bank is released before the two handles it was opened over.
    ~NewGoodsBank()
    {
        KSafeRelease(m_pBank);
        KSafeRelease(m_pIndex);
        KSafeRelease(m_pData);
    }
    // A copy would release the same three components a second time.
    NewGoodsBank(const NewGoodsBank&) = delete;
    NewGoodsBank& operator=(const NewGoodsBank&) = delete;

    bool made() const { return m_pData != nullptr && m_pIndex != nullptr && m_pBank != nullptr; }
    // Opens the .DBT data file and the .DB index that share one base name, then opens the bank
    // over them. The && chain stops at the first failure.
    bool open(const std::string& sName)
    {
        const std::string sBase = std::string("Data\\DB\\NewGoods\\") + sName;
        const std::string sData = sBase + ".DBT";
        const std::string sIndex = sBase + ".DB";
        const DataHandleOpenParams data{DATAHANDLE_MODE_READ_WRITE, sData.c_str()};
        const DataHandleOpenParams index{DATAHANDLE_MODE_READ_WRITE, sIndex.c_str()};
        return !KFailed(m_pData->Open(&data)) && !KFailed(m_pIndex->Open(&index)) &&
               !KFailed(m_pBank->Open(m_pData, m_pIndex, -1));
    }
    // The entry's bytes; empty when it cannot be read.
    std::vector<std::uint8_t> read(std::int32_t nEntry)
    {
        DBBuffer buffer{nullptr, 0};
        std::vector<std::uint8_t> bytes;
        if (!KFailed(m_pBank->Read(nEntry, &buffer, -1)) && buffer.pData != nullptr && buffer.nLength > 0) {
            bytes.assign(buffer.pData, buffer.pData + buffer.nLength);
        }
        // Free is called on every path, also when Read failed and the buffer is still {nullptr,
        // 0}, because the bytes have already been copied out.
        m_pBank->Free(&buffer);
        return bytes;
    }

private:
    IDataHandle* m_pData;
    IDataHandle* m_pIndex;
    IDBBank* m_pBank;
};

// The first four bytes as a little-endian signed value, or 0 when the entry is shorter than four
// bytes or empty.
std::int32_t firstWord(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 4 ? static_cast<std::int32_t>(readU32(bytes.data())) : 0;
}

// Keeps the text up to its first zero byte. When there is no zero, find gives npos and the whole
// entry is kept.
std::string asText(const std::vector<std::uint8_t>& bytes)
{
    std::string sText(bytes.begin(), bytes.end());
    return sText.substr(0, sText.find('\0'));
}

// Reads goods k's five entries from the bank and appends the goods to the catalogue. A missing or
// unparsable entry gives a blank picture, an empty name or a zero.
void addNewGoods(GoodsCatalogue& catalogue, NewGoodsBank& bank, std::uint32_t k)
{
    const auto nFirst = static_cast<std::int32_t>(k * ENTRIES_PER_NEW_GOODS);
    std::unique_ptr<Picture> pPicture = std::make_unique<Picture>();
    const std::vector<std::uint8_t> setBytes = bank.read(nFirst);
    PictureSet set;
    if (!setBytes.empty() && set.parse(setBytes.data(), setBytes.size()) != nullptr && set.m_nCount > 0 &&
        set.m_pPictures[0].m_pPicture != nullptr) {
        // Takes the set's first picture and clears its slot, so that only pPicture holds the
        // pointer. Any other pictures in the set stay with the set.
        pPicture.reset(set.m_pPictures[0].m_pPicture);
        set.m_pPictures[0].m_pPicture = nullptr;
    }
    const std::vector<std::uint8_t> theme = bank.read(nFirst + 3);
    // The theme byte is stored one above the theme index: 1 gives theme 0, and 0 wraps to 255. An
    // empty theme entry gives 0.
    catalogue.addGoods(std::move(pPicture), asText(bank.read(nFirst + 1)), firstWord(bank.read(nFirst + 2)),
                       static_cast<std::uint8_t>(theme.empty() ? 0 : theme[0] - 1), firstWord(bank.read(nFirst + 4)));
}

} // namespace

// Reads the file in binary through stream iterators. Once the file is open, only badbit fails the
// read, because reaching the end sets only eofbit and failbit.
bool readWholeFile(const char* pszPath, std::vector<std::uint8_t>& bytes)
{
    std::string sPath;
    if (!platformResolvePath(pszPath, sPath)) {
        return false;
    }
    std::ifstream file(sPath, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool parseNewGoodsList(const std::uint8_t* pData, std::size_t nSize, std::vector<NewGoodsBankRecord>& records)
{
    records.clear();
    if (nSize < 4) {
        return false;
    }
    const std::uint32_t nCount = readU32(pData);
    // Dividing rather than multiplying keeps the check from overflowing. With 44 bytes, (44 - 4) /
    // 20 = 2 records fit, so a count of 3 rejects the whole list.
    if (nCount > (nSize - 4) / NEW_GOODS_RECORD_SIZE) {
        return false;
    }
    for (std::uint32_t i = 0; i < nCount; ++i) {
        const std::uint8_t* pRecord = pData + 4 + static_cast<std::size_t>(i) * NEW_GOODS_RECORD_SIZE;
        // The name must end inside its 16 bytes. A record whose name field has no zero is skipped
        // with a log line, and the later records are still read.
        const void* pEnd = std::memchr(pRecord, 0, NEW_GOODS_NAME_SIZE);
        const std::uint32_t nGoods = readU32(pRecord + NEW_GOODS_NAME_SIZE);
        if (pEnd == nullptr || nGoods > static_cast<std::uint32_t>(MAX_GOODS)) {
            platformLog("NewGoods.ini: record %u is left out\n", i);
            continue;
        }
        std::string sName(reinterpret_cast<const char*>(pRecord));
        if (!isPlainFileName(sName)) {
            platformLog("NewGoods.ini: record %u is left out\n", i);
            continue;
        }
        records.push_back({std::move(sName), nGoods});
    }
    return true;
}

// Rebuilds the catalogue in three steps: the base goods from the main data bank, then the goods of
// each bank named in NewGoods.ini, then m_nGoodsCount is set to the catalogue's size.
bool GameKernel::loadNewGoods()
{
    // The component loader must be ready before NewGoodsBank creates its components.
    loadComponentLoader();
    // Counts from RQ5.ini size the tables: kept within bounds.
    m_nGoodsThemeCount = std::clamp(m_nGoodsThemeCount, 0, MAX_GOODS_THEMES);
    m_nGoodsCount = std::clamp(m_nGoodsCount, 0, MAX_GOODS);
    std::vector<NewGoodsBankRecord> banks;
    std::vector<std::uint8_t> listBytes;
    // A missing list file means no new goods and no log line. Only a list shorter than its count
    // is logged, and banks is then empty, because the parser clears it before its check.
    if (readWholeFile(NEW_GOODS_LIST, listBytes) && !parseNewGoodsList(listBytes.data(), listBytes.size(), banks)) {
        platformLog("NewGoods.ini is shorter than its count: no new goods\n");
    }
    // The old catalogue is deleted first, so a second call replaces it rather than leaking it.
    delete m_pGoodsCatalogue;
    m_pGoodsCatalogue = new GoodsCatalogue(static_cast<std::uint32_t>(m_nGoodsThemeCount));
    GoodsCatalogue& catalogue = *m_pGoodsCatalogue;
    for (std::int32_t t = 0; t < m_nGoodsThemeCount; ++t) {
        loadString(GROUP_THEME_NAMES, t, catalogue.m_ppThemeNames[static_cast<std::size_t>(t)]);
    }
    // Goods whose price or theme entry cannot be read: the bank holding them
    // is named once.
    std::int32_t nNoPrice = 0;
    std::int32_t nNoTheme = 0;
    for (std::int32_t i = 0; i < m_nGoodsCount; ++i) {
        auto pPicture = std::make_unique<Picture>();
        loadPicture(GROUP_GOODS_PICTURES, i, pPicture.get());
        std::string sName;
        loadString(GROUP_GOODS_NAMES, i, sName);
        std::int32_t nPrice = 0;
        // Only the first byte is the price, so it ranges 0-255. An unreadable entry leaves 0 and
        // is counted; a readable empty entry also gives 0 but is not counted.
        if (!withEntry(GROUP_GOODS_PRICES, i,
                       [&](const std::uint8_t* p, std::size_t n) { nPrice = n > 0 ? p[0] : 0; })) {
            ++nNoPrice;
        }
        std::uint8_t nTheme = 0xFF;
        // The theme byte is taken less one, as in the banks. An unreadable or empty entry gives
        // 0xFF.
        if (!withEntry(GROUP_GOODS_THEMES, i, [&](const std::uint8_t* p, std::size_t n) {
                nTheme = n > 0 ? static_cast<std::uint8_t>(p[0] - 1) : 0xFF;
            })) {
            ++nNoTheme;
        }
        std::int32_t nValue = 0;
        // A failed value is logged once by loadValue, and nValue stays 0.
        loadValue(GROUP_GOODS_VALUES, i, &nValue);
        catalogue.addGoods(std::move(pPicture), std::move(sName), nPrice, nTheme, nValue);
    }
    // One summary line per damaged group replaces a line for each goods.
    if (nNoPrice > 0) {
        noteDamagedGroup(GROUP_GOODS_PRICES,
                         (std::to_string(nNoPrice) + " goods prices cannot be read; those goods cost 0").c_str());
    }
    if (nNoTheme > 0) {
        noteDamagedGroup(GROUP_GOODS_THEMES,
                         (std::to_string(nNoTheme) + " goods themes cannot be read; those goods are in no theme list")
                             .c_str());
    }
    // The count always matches the catalogue, also when a bank fails.
    bool bAllBanks = true;
    // The first bank that cannot be made or opened ends the loop. Later banks are not tried, and
    // the result is false.
    for (const NewGoodsBankRecord& record : banks) {
        NewGoodsBank bank;
        if (!bank.made() || !bank.open(record.sName)) {
            platformLog("new-goods bank %s cannot be opened\n", record.sName.c_str());
            bAllBanks = false;
            break;
        }
        // The MAX_GOODS cap holds across all banks together. Goods beyond it are left out without
        // a log line.
        for (std::uint32_t k = 0; k < record.nGoodsCount && catalogue.m_nCount < static_cast<std::uint32_t>(MAX_GOODS);
             ++k) {
            addNewGoods(catalogue, bank, k);
        }
    }
    // Written back so that the count matches the catalogue after clamping, new goods and the cap.
    m_nGoodsCount = static_cast<std::int32_t>(catalogue.m_nCount);
    if (catalogue.m_nUnthemedCount > 0) {
        platformLog("%u goods have no valid theme: left out of the theme lists\n", catalogue.m_nUnthemedCount);
    }
    return bAllBanks;
}
