// The parts of a save file the whole-game tests compare
// (docs/formats/save-game.md, save-blocks.md), read without the game's own
// reader so that a fault there cannot hide itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Walks a save file's length-prefixed items, refusing to read past its end.
class SaveReader
{
public:
    explicit SaveReader(const std::string& sBytes) : m_sBytes(sBytes) {}

    std::optional<std::uint32_t> u32() { return number<std::uint32_t>(); }
    std::optional<std::uint64_t> u64() { return number<std::uint64_t>(); }

    // The next n bytes; nullopt past the end.
    std::optional<std::string> bytes(std::size_t nBytes)
    {
        if (nBytes > m_sBytes.size() - m_nAt) {
            return std::nullopt;
        }
        m_nAt += nBytes;
        return m_sBytes.substr(m_nAt - nBytes, nBytes);
    }

    // A u32 length and that many bytes.
    std::optional<std::string> block()
    {
        const std::optional<std::uint32_t> nLength = u32();
        return nLength ? bytes(*nLength) : std::nullopt;
    }

    bool atEnd() const { return m_nAt == m_sBytes.size(); }

private:
    template <typename T> std::optional<T> number()
    {
        const std::optional<std::string> sBytes = bytes(sizeof(T));
        if (!sBytes) {
            return std::nullopt;
        }
        T value{};
        std::memcpy(&value, sBytes->data(), sizeof(T));
        return value;
    }

    const std::string& m_sBytes;
    std::size_t m_nAt = 0;
};

// A store's staff: the manager and the members of each shift.
struct SavedStaff
{
    bool bManager = false;
    std::vector<std::uint32_t> shifts; // members per shift, three

    bool operator==(const SavedStaff&) const = default;
};

struct SavedCompany
{
    std::string sIdentity;              // type, the four factors, the logo
    std::vector<std::string> storeCells; // each store's map cell (its first 4 bytes)
    std::vector<SavedStaff> staff;       // each store's
    std::uint64_t nCash = 0;
    std::uint64_t nDebt = 0;
    std::uint64_t nMonthEndCash = 0;
    std::uint64_t nMonthEndDebt = 0;
    std::vector<std::string> months; // the month records, oldest first
    std::uint32_t nReputation = 0;
    std::int32_t nLoan = 0;
};

struct SavedGame
{
    std::string sHeader; // magic and city
    SavedCompany player;
    std::vector<std::string> rivalIdentities;
    std::uint64_t nClock = 0;
    std::uint16_t nYear = 0; // of the last hour change
    std::uint8_t nMonth = 0; // 0-11
    std::uint8_t nDay = 0;   // 0-30
    std::string sFlags;      // the end flags, visit counters and unlocks
};

// A store block's staff: after its 109 fixed bytes and its layout, the
// manager's record (empty for none) and each shift's count and records.
inline std::optional<SavedStaff> readSavedStaff(const std::string& sStore)
{
    SaveReader store(sStore);
    const std::optional<std::string> sFixed = store.bytes(109);
    const std::optional<std::string> sLayout = sFixed ? store.block() : std::nullopt;
    const std::optional<std::string> sStaff = sLayout ? store.block() : std::nullopt;
    if (!sStaff) {
        return std::nullopt;
    }
    SaveReader in(*sStaff);
    const std::optional<std::string> sManager = in.block();
    if (!sManager) {
        return std::nullopt;
    }
    SavedStaff staff;
    staff.bManager = !sManager->empty();
    for (int nShift = 0; nShift < 3; ++nShift) {
        const std::optional<std::uint32_t> nMembers = in.u32();
        for (std::uint32_t i = 0; nMembers && i < *nMembers; ++i) {
            if (!in.block()) {
                return std::nullopt;
            }
        }
        if (!nMembers) {
            return std::nullopt;
        }
        staff.shifts.push_back(*nMembers);
    }
    return in.atEnd() ? std::optional<SavedStaff>(staff) : std::nullopt;
}

inline std::optional<SavedCompany> readSavedCompany(const std::string& sBlock, bool bWhole)
{
    SaveReader in(sBlock);
    SavedCompany company;
    const std::optional<std::string> sTypeAndFactors = in.bytes(4 + 16);
    const std::optional<std::string> sLogo = in.block();
    const std::optional<std::uint32_t> nStores = in.u32();
    if (!sTypeAndFactors || !sLogo || !nStores) {
        return std::nullopt;
    }
    company.sIdentity = *sTypeAndFactors + *sLogo;
    if (!bWhole) {
        return company;
    }
    for (std::uint32_t i = 0; i < *nStores; ++i) {
        const std::optional<std::string> sStore = in.block();
        const std::optional<SavedStaff> staff = sStore ? readSavedStaff(*sStore) : std::nullopt;
        if (!staff) {
            return std::nullopt;
        }
        company.storeCells.push_back(sStore->substr(0, 4));
        company.staff.push_back(*staff);
    }
    const auto nCash = in.u64();
    const auto nDebt = in.u64();
    const auto nMonthEndCash = in.u64();
    const auto nMonthEndDebt = in.u64();
    // Sales tally, ledger and hire pool, then the history.
    if (!nCash || !nDebt || !nMonthEndCash || !nMonthEndDebt || !in.block() || !in.block() || !in.block()) {
        return std::nullopt;
    }
    company.nCash = *nCash;
    company.nDebt = *nDebt;
    company.nMonthEndCash = *nMonthEndCash;
    company.nMonthEndDebt = *nMonthEndDebt;
    const std::optional<std::string> sHistory = in.block();
    if (!sHistory) {
        return std::nullopt;
    }
    SaveReader history(*sHistory);
    const std::optional<std::uint32_t> nMonths = history.u32();
    for (std::uint32_t i = 0; nMonths && i < *nMonths; ++i) {
        const std::optional<std::string> sMonth = history.block();
        if (!sMonth) {
            return std::nullopt;
        }
        company.months.push_back(*sMonth);
    }
    // Advertising bits and times, the next training time, the reputation, the loan.
    const bool bAdvertising = in.bytes(4 + 10 * 8 + 4).has_value();
    const std::optional<std::uint32_t> nReputation = in.u32();
    const std::optional<std::uint32_t> nLoan = in.u32();
    if (!nMonths || !history.atEnd() || !bAdvertising || !nReputation || !nLoan || !in.atEnd()) {
        return std::nullopt;
    }
    company.nReputation = *nReputation;
    company.nLoan = static_cast<std::int32_t>(*nLoan);
    return company;
}

inline std::optional<SavedGame> readSavedGame(const std::string& sBytes)
{
    SaveReader in(sBytes);
    SavedGame game;
    const std::optional<std::string> sMagic = in.block();
    const std::optional<std::string> sCity = in.bytes(4);
    const std::optional<std::string> sPlayer = in.block();
    const std::optional<std::uint32_t> nRivals = in.u32();
    if (!sMagic || !sCity || !sPlayer || !nRivals) {
        return std::nullopt;
    }
    game.sHeader = *sMagic + *sCity;
    const std::optional<SavedCompany> player = readSavedCompany(*sPlayer, true);
    if (!player) {
        return std::nullopt;
    }
    game.player = *player;
    for (std::uint32_t i = 0; i < *nRivals; ++i) {
        const std::optional<std::string> sRival = in.block();
        const std::optional<SavedCompany> rival = sRival ? readSavedCompany(*sRival, false) : std::nullopt;
        if (!rival) {
            return std::nullopt;
        }
        game.rivalIdentities.push_back(rival->sIdentity);
    }
    // City and random-event blocks; clock; weather, shown store, the nine
    // event times, day phase; the date of the last hour change; the rival
    // turn and loan check; then the flags to the end.
    const bool bBlocks = in.block() && in.block();
    const std::optional<std::uint64_t> nClock = in.u64();
    const std::optional<std::string> sTimes = in.bytes(4 + 4 + 72 + 4);
    const std::optional<std::string> sDate = in.bytes(6);
    const std::optional<std::string> sTurns = in.bytes(16);
    const std::optional<std::string> sFlags = in.bytes(4 + 4 + 4 + 1 + 1);
    if (!bBlocks || !nClock || !sTimes || !sDate || !sTurns || !sFlags || !in.atEnd()) {
        return std::nullopt;
    }
    game.nClock = *nClock;
    std::memcpy(&game.nYear, sDate->data(), 2);
    game.nMonth = static_cast<std::uint8_t>((*sDate)[2]);
    game.nDay = static_cast<std::uint8_t>((*sDate)[3]);
    game.sFlags = *sFlags;
    return game;
}

// The month number (1-12) of a saved month record: its last byte.
inline int savedMonthNumber(const std::string& sRecord)
{
    return sRecord.empty() ? 0 : static_cast<unsigned char>(sRecord.back());
}

// The records number their months one after another from nFirst (1-12).
inline void expectMonthsInOrderFrom(const SavedCompany& company, int nFirst)
{
    for (std::size_t i = 0; i < company.months.size(); ++i) {
        EXPECT_EQ(savedMonthNumber(company.months[i]), static_cast<int>((nFirst - 1 + i) % 12 + 1))
            << "the month of record " << i;
    }
}

// The second save came a little game time after the load of the first. What
// that time moves may differ: the current month's record, cash and debt, the
// stores' people, stock and ratings, the sales tally, the goods ledger, the
// hire pool, the city, the random events, the clock, the timers, the
// weather and the shown store. The rest must be as saved.
inline void expectSameGameSavedAgain(const SavedGame& first, const SavedGame& again)
{
    EXPECT_TRUE(again.sHeader == first.sHeader) << "magic or city";
    EXPECT_TRUE(again.player.sIdentity == first.player.sIdentity) << "the player's chain, factors or logo";
    EXPECT_EQ(again.player.storeCells, first.player.storeCells) << "the player's stores";
    EXPECT_EQ(again.player.staff, first.player.staff) << "the stores' manager and staff per shift";
    EXPECT_EQ(again.player.nLoan, first.player.nLoan) << "the loan";
    EXPECT_EQ(again.player.nMonthEndCash, first.player.nMonthEndCash);
    EXPECT_EQ(again.player.nMonthEndDebt, first.player.nMonthEndDebt);
    ASSERT_EQ(again.player.months.size(), first.player.months.size());
    for (std::size_t i = 0; i + 1 < first.player.months.size(); ++i) {
        EXPECT_TRUE(again.player.months[i] == first.player.months[i]) << "the closed month record " << i;
    }
    EXPECT_EQ(again.rivalIdentities, first.rivalIdentities);
    EXPECT_TRUE(again.sFlags == first.sFlags) << "the end flags, visit counters or unlocks";
    EXPECT_GE(again.nClock, first.nClock);
    EXPECT_LT(again.nClock - first.nClock, 1440u) << "more than a day of play between the two saves";
}
