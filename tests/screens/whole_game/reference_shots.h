// The whole-game tests' shots against the committed pictures in
// docs/screens/, which are their references: a changed frame fails until it
// is taken on purpose with the command below.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png.h"

constexpr const char* kUpdateShotsCommand = "RQ5_UPDATE_DOCS=1 ctest --test-dir build -R 'WholeGame(Program|Month)\\.'";

inline bool isUpdatingReferences()
{
    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    return pszUpdate != nullptr && std::string(pszUpdate) == "1";
}

// How the shot differs from the reference; empty when it does not.
inline std::string describeShotDifference(const std::filesystem::path& shot, const std::filesystem::path& reference)
{
    PlatformRgbImage taken;
    PlatformRgbImage wanted;
    if (!platformReadPng(shot.c_str(), taken)) {
        return "no shot was taken";
    }
    if (!platformReadPng(reference.c_str(), wanted)) {
        return "there is no reference " + reference.string();
    }
    if (taken.nWidth != wanted.nWidth || taken.nHeight != wanted.nHeight) {
        return "its size differs from the reference's";
    }
    std::size_t nDiffering = 0;
    std::size_t nFirst = 0;
    for (std::size_t i = 0; i + 2 < taken.rgb.size(); i += 3) {
        if (taken.rgb[i] != wanted.rgb[i] || taken.rgb[i + 1] != wanted.rgb[i + 1] ||
            taken.rgb[i + 2] != wanted.rgb[i + 2]) {
            nFirst = nDiffering == 0 ? i / 3 : nFirst;
            ++nDiffering;
        }
    }
    if (nDiffering == 0) {
        return {};
    }
    const auto nWidth = static_cast<std::size_t>(taken.nWidth);
    return std::to_string(nDiffering) + " pixels differ, the first at (" + std::to_string(nFirst % nWidth) + ", " +
           std::to_string(nFirst / nWidth) + ")";
}

// Every named shot in the folder against docs/screens/<name>.png. With
// RQ5_UPDATE_DOCS=1 the shots whose names start with sOwnPrefix become the
// references instead, and nothing is compared.
inline void checkShotsAgainstReferences(const std::filesystem::path& folder, const std::vector<std::string>& names,
                                        const std::string& sOwnPrefix)
{
    const std::filesystem::path references = std::filesystem::path(RQ5_SOURCE_DIR) / "docs" / "screens";
    for (const std::string& sName : names) {
        const std::filesystem::path shot = folder / (sName + ".png");
        const std::filesystem::path reference = references / (sName + ".png");
        if (isUpdatingReferences()) {
            if (sName.rfind(sOwnPrefix, 0) == 0) {
                std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
            }
            continue;
        }
        const std::string sDifference = describeShotDifference(shot, reference);
        EXPECT_EQ(sDifference, "") << "shot " << sName << " differs from docs/screens/" << sName
                                   << ".png. If the change is meant, take the new pictures with: "
                                   << kUpdateShotsCommand;
    }
}
