#pragma once
// The player's saved store designs: entries of sub-bank 30 of the main data
// bank, listed by the count in a 4-byte file beside the game. A design is a
// layout block without stock. A save adds the entry first and then writes the
// count it read plus one; when the count file cannot be written the entry is
// still stored. The list never shows more designs than the bank holds.
#include <cstdint>
#include <string>
#include <vector>

class IDBBank;
class Store;

constexpr std::int32_t SAVED_LAYOUT_BANK = 30;
constexpr const char* LAYOUT_COUNT_FILE = "Data\\DB\\RQ5_DATA_TMP_SIZE.stm";

// The count of the file; false (and 0) when it cannot be read.
bool readLayoutCount(std::uint32_t& nCount, const std::string& sPath = LAYOUT_COUNT_FILE);
bool writeLayoutCount(std::uint32_t nCount, const std::string& sPath = LAYOUT_COUNT_FILE);

enum class LayoutSaveStatus
{
    Saved,
    MissingPart,  // the clip names what the store lacks; nothing written
    Uncounted,    // the entry is stored, the count file could not be raised
    Failed,       // nothing was stored
};

class SavedLayouts
{
public:
    // Holds a reference to the bank (null: every call fails).
    SavedLayouts(IDBBank* pBank, std::string sCountPath = LAYOUT_COUNT_FILE);
    ~SavedLayouts();
    SavedLayouts(const SavedLayouts&) = delete;
    SavedLayouts& operator=(const SavedLayouts&) = delete;

    // The designs the load list offers: the count, at most the bank's entries.
    std::uint32_t countDesigns() const;
    // Designs the count file names that the bank cannot give (the bank
    // cannot be opened or holds fewer entries): the damage the player is
    // told about when the list is filled.
    std::uint32_t countLostDesigns() const;
    // The list's item text for design i.
    static std::string designName(std::uint32_t nIndex);
    LayoutSaveStatus saveDesign(Store& store, std::int32_t& nClip);
    bool readDesign(std::uint32_t nIndex, std::vector<std::uint8_t>& bytes) const;

private:
    IDBBank* m_pBank;
    std::string m_sCountPath;
};
