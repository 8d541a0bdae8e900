#pragma once
// Names the sample data shows on more than one screen, kept in one place so
// that every text and picture calls a goods, a theme, a fixture or a chain
// the same. Names are UTF-8 here and stored as Big5.
#include <cstdint>

// RQ5.ini's default counts.
constexpr std::int32_t kSampleThemeCount = 38;
constexpr std::int32_t kSampleGoodsCount = 153;
constexpr std::int32_t kSampleFixtureCount = 39;

// Theme t (0-based) of the goods catalogue.
const char* sampleThemeName(std::int32_t nTheme);
// Built-in goods i: its name and its theme (0-based; goods i is in theme
// i mod 38, so each theme holds four or five goods).
const char* sampleGoodsName(std::int32_t nGoods);
std::int32_t sampleGoodsTheme(std::int32_t nGoods);
// The goods icon index (ArtIconKind::Goods) of goods i: its theme's shape
// in a colour of its own.
int sampleGoodsIcon(std::int32_t nGoods);

// The goods of the sample new-goods bank.
struct SampleNewGoods
{
    const char* pszName;
    std::uint32_t nPrice; // 1-250: twice the cost fits the purchase screen's price slider
    std::uint8_t nTheme;  // 1-based
    std::uint32_t nValue;
    int nIcon;
};
constexpr std::int32_t kSampleNewGoodsCount = 2;
const SampleNewGoods& sampleNewGoods(std::int32_t k);

// Fixture i of the fixture table: a shelf is named after the theme it shows.
const char* sampleFixtureName(std::int32_t nFixture);

// The game's name, as the title and the intro show it.
constexpr const char* kSampleGameName = "便利商店連鎖大戰";
// The staff plan's roles: the manager, and shift s (0 morning, 1 evening,
// 2 night) by the name the game's own messages give it.
constexpr const char* kSampleManagerName = "店長";
const char* sampleShiftName(std::int32_t nShift);
// Save slot k (0-4), as the game's save dialog and the load screen name it.
const char* sampleSlotName(std::int32_t nSlot);

// A chain by company type: 0-3 the built-in chains, 4 the player's own
// brand, 5 the hidden chain. The built-in names are the ones the game's
// news uses.
struct SampleChain
{
    const char* pszName;
    const char* pszAdvantage; // the start bonus the chain brings
    const char* pszTrait;     // how it plays as a rival
    int nLogoIcon;            // ArtIconKind::Logo index; -1: the player draws it
};
constexpr std::uint32_t kSampleChainTypes = 6;
// A chain's logo is a square of this side: the size of the logo the logo
// editor saves.
constexpr int kSampleLogoSide = 25;
const SampleChain& sampleChain(std::uint32_t nCompanyType);
// The chain's colour (0xRRGGBB): its logo's, worn by its stores' signs.
std::uint32_t sampleChainRgb(std::uint32_t nCompanyType);
