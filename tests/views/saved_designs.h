#pragma once
// Saved designs of a test's own: an empty saved-layout bank, as the sample
// data makes it, and its count file in a folder the test owns, so that no
// test sees the designs another one saved.
#include <filesystem>
#include <fstream>
#include <memory>

#include "IDBBank.h"
#include "bank_files.h"
#include "views/store/saved_layouts.h"

inline void writeEmptyDesignBank(const std::filesystem::path& dir)
{
    std::ofstream((dir / "Bank30.db").string(), std::ios::binary).write("RQ5I\1\0\0\0\0\0\0\0", 12);
    std::ofstream((dir / "Bank30.dbt").string(), std::ios::binary).write("RQ5D\1\0\0\0", 8);
}

// The designs in the folder (its bank made empty by writeEmptyDesignBank);
// null when the bank cannot be opened.
inline std::unique_ptr<SavedLayouts> openDesignsIn(const std::filesystem::path& dir)
{
    IDBBank* pBank = openBankFiles((dir / "Bank30.dbt").string(), (dir / "Bank30.db").string());
    if (pBank == nullptr)
        return nullptr;
    auto pDesigns = std::make_unique<SavedLayouts>(pBank, (dir / "count.stm").string());
    pBank->Release();
    return pDesigns;
}
