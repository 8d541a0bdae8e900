// The real program played on from the end of new_game.script by
// play2.script: voice and events off, a purchase with a price change,
// advertising, a second store bought from the map and set up, a month at
// the fastest speed, a save, the title and the save loaded back. Run once
// (it plays ~85,000 frames); with RQ5_UPDATE_DOCS=1 its shots replace
// docs/screens/play2_*.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "sample_data_folder.h"
#include "script_shots.h"

namespace fs = std::filesystem;

namespace {

// Walks a save file's length-prefixed items, refusing to read past its end.
class SaveReader
{
public:
    explicit SaveReader(const std::string& sBytes) : m_sBytes(sBytes) {}

    std::optional<std::uint32_t> u32() { return number<std::uint32_t>(); }
    std::optional<std::uint16_t> u16() { return number<std::uint16_t>(); }
    std::optional<std::uint8_t> u8() { return number<std::uint8_t>(); }

    bool skip(std::size_t nBytes)
    {
        if (nBytes > m_sBytes.size() - m_nAt) {
            return false;
        }
        m_nAt += nBytes;
        return true;
    }

    // A u32 length and that many bytes.
    bool skipBlock()
    {
        const std::optional<std::uint32_t> nLength = u32();
        return nLength && skip(*nLength);
    }

    std::size_t at() const { return m_nAt; }

private:
    template <typename T> std::optional<T> number()
    {
        if (sizeof(T) > m_sBytes.size() - m_nAt) {
            return std::nullopt;
        }
        T value{};
        std::memcpy(&value, m_sBytes.data() + m_nAt, sizeof(T));
        m_nAt += sizeof(T);
        return value;
    }

    const std::string& m_sBytes;
    std::size_t m_nAt = 0;
};

struct SavedGame
{
    std::uint32_t nPlayerStores = 0;
    std::uint16_t nYear = 0;
    std::uint8_t nMonth = 0; // 0-11
    std::uint8_t nDay = 0;   // 0-30
};

// The player's store count and the date of the last hour change
// (docs/formats/save-game.md, save-blocks.md).
std::optional<SavedGame> readSavedGame(const std::string& sBytes)
{
    SaveReader in(sBytes);
    SavedGame game;
    if (!in.skipBlock() || !in.skip(4)) { // magic, city
        return std::nullopt;
    }
    const std::optional<std::uint32_t> nCompany = in.u32();
    const std::size_t nCompanyStart = in.at();
    // Company: type, four factors, logo block, then the store count.
    if (!nCompany || !in.skip(4 + 16) || !in.skipBlock()) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> nStores = in.u32();
    if (!nStores || in.at() > nCompanyStart + *nCompany) {
        return std::nullopt;
    }
    game.nPlayerStores = *nStores;
    if (!in.skip(nCompanyStart + *nCompany - in.at())) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> nRivals = in.u32();
    if (!nRivals) {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < *nRivals; ++i) {
        if (!in.skipBlock()) {
            return std::nullopt;
        }
    }
    // City and random-event blocks; clock, weather, shown store, the nine
    // event times, day phase.
    if (!in.skipBlock() || !in.skipBlock() || !in.skip(8 + 4 + 4 + 72 + 4)) {
        return std::nullopt;
    }
    const std::optional<std::uint16_t> nYear = in.u16();
    const std::optional<std::uint8_t> nMonth = in.u8();
    const std::optional<std::uint8_t> nDay = in.u8();
    if (!nYear || !nMonth || !nDay) {
        return std::nullopt;
    }
    game.nYear = *nYear;
    game.nMonth = *nMonth;
    game.nDay = *nDay;
    return game;
}

TEST(WholeGameMonth, ASecondStoreAMonthAtFullSpeedASaveAndItsLoadFromTheTitle)
{
    const std::string sScript = readFileText(RQ5_NEW_GAME_SCRIPT) + "\n" + readFileText(RQ5_PLAY2_SCRIPT);
    const std::vector<std::string> names = shotNames(sScript);
    ASSERT_GE(names.size(), 25u);
    // The program saves beside itself; the first slot is this test's.
    const fs::path slot = fs::path(RQ5_PROGRAM).parent_path() / "GameProgress" / "Progress0.sav";
    std::error_code error;
    fs::remove(slot, error);
    ScratchFolder data("whole_game_month");
    ASSERT_TRUE(copySampleData(data.path()));
    const fs::path script = data.path() / "play2.script";
    std::ofstream(script) << sScript;
    const ProgramRun run =
        runProgram(RQ5_PROGRAM, {}, data.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    const std::string sSave = readFileText(slot);
    fs::remove(slot, error);

    ASSERT_EQ(run.nStatus, 0) << run.sErr;
    EXPECT_EQ(run.sErr.find("not built yet"), std::string::npos) << run.sErr;
    EXPECT_NE(run.sErr.find("script: done"), std::string::npos) << run.sErr;
    ASSERT_FALSE(sSave.empty()) << "no save in " << slot;
    const std::optional<SavedGame> saved = readSavedGame(sSave);
    ASSERT_TRUE(saved.has_value()) << "the save's items do not add up";
    EXPECT_EQ(saved->nPlayerStores, 2u);
    // The new game starts on 1 October; the save comes after the month end.
    EXPECT_GE(saved->nYear * 12 + saved->nMonth, 2000 * 12 + 10)
        << saved->nYear << "-" << saved->nMonth + 1 << "-" << saved->nDay + 1;

    const char* pszUpdate = std::getenv("RQ5_UPDATE_DOCS");
    const bool bUpdate = pszUpdate != nullptr && std::string(pszUpdate) == "1";
    for (const std::string& sName : names) {
        const fs::path shot = data.path() / (sName + ".png");
        EXPECT_FALSE(readFileText(shot).empty()) << sName;
        if (bUpdate && sName.rfind("play2_", 0) == 0) {
            fs::copy_file(shot, fs::path(RQ5_SOURCE_DIR) / "docs" / "screens" / (sName + ".png"),
                          fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace
