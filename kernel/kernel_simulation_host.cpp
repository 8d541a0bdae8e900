// The kernel's side of the store simulation's seam: data, pictures, clips
// and the errors the step reports.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "kernel/game_kernel.h"
#include "kernel/goods_catalogue.h"
#include "kernel/game_world.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "simulation/store_fixtures.h"
#include "win32/mmsystem.h"

namespace {
// Group numbers in the main data bank that loadFixtureTable and readPresetLayout read by entry id.
constexpr std::int32_t GROUP_FIXTURE_FOOTPRINTS = 22;
constexpr std::int32_t GROUP_FIXTURE_PLACEMENT = 24;
constexpr std::int32_t GROUP_FIXTURE_KINDS = 25;
constexpr std::int32_t GROUP_FIXTURE_NAMES = 26;
constexpr std::int32_t GROUP_FIXTURE_VALUES = 27;
constexpr std::int32_t GROUP_PRESET_LAYOUTS = 40;
// Footprint codes above this name no footprint.
constexpr std::uint8_t MAX_FOOTPRINT_CODE = 6;
// More fixture ids than the walk grid can name are never read.
constexpr std::int32_t MAX_FIXTURES = 250;
} // namespace

bool GameKernel::areSpecialFacesUnlocked() const
{
    // False when there is no game world.
    return m_pGameWorld != nullptr && m_pGameWorld->m_bSpecialFacesUnlocked != 0;
}

std::uint32_t GameKernel::getTickCount()
{
    // timeGetTime counts milliseconds and wraps after about 49.7 days.
    return timeGetTime();
}

void GameKernel::logError(const char* pszText)
{
    platformLog("simulation: %s\n", pszText);
}

std::uint32_t GameKernel::getWeatherState() const
{
    // 0 when there is no game world, as getGameHour below also gives.
    return m_pGameWorld != nullptr ? m_pGameWorld->m_nWeather : 0;
}

std::uint32_t GameKernel::getGameHour() const
{
    return m_pGameWorld != nullptr ? m_pGameWorld->m_date.m_nHour : 0;
}

// bytes is cleared first, so a failure leaves it empty. An entry that reads but is empty also
// counts as a failure.
bool GameKernel::readPresetLayout(std::uint32_t nItem, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    return withEntry(GROUP_PRESET_LAYOUTS, static_cast<std::int32_t>(nItem),
                     [&](const std::uint8_t* p, std::size_t n) { bytes.assign(p, p + n); }) &&
           !bytes.empty();
}

bool GameKernel::readDataFile(const char* pszPath, std::vector<std::uint8_t>& bytes)
{
    return readWholeFile(pszPath, bytes);
}

Picture* GameKernel::createPicture()
{
    return new Picture;
}

void GameKernel::destroyPicture(Picture* pPicture)
{
    delete pPicture;
}

// Copies the picture's saved block into the vector and frees it with delete[]. A null block gives
// false with an empty vector.
bool GameKernel::writePictureBlock(const Picture* pPicture, std::vector<std::uint8_t>& block)
{
    block.clear();
    if (pPicture == nullptr) {
        return false;
    }
    std::uint8_t* pBlock = nullptr;
    std::uint32_t nSize = 0;
    pPicture->saveToBlock(pBlock, nSize);
    if (pBlock == nullptr) {
        return false;
    }
    block.assign(pBlock, pBlock + nSize);
    delete[] pBlock;
    return true;
}

bool GameKernel::readPictureBlock(Picture* pPicture, const std::uint8_t* pData, std::size_t nSize)
{
    return pPicture != nullptr && pPicture->loadFromBlock(pData, nSize);
}

// Rebuilds the fixture table for m_nShelfCount fixtures, clamped to 0..250. For each fixture it
// reads a name, a kind, twelve footprint codes, a value and a placement kind. It returns false
// only when the count is 0.
bool GameKernel::loadFixtureTable()
{
    const std::int32_t nCount = std::clamp(m_nShelfCount, 0, MAX_FIXTURES);
    delete m_pFixtureTable;
    m_pFixtureTable = new FixtureTable(static_cast<std::uint32_t>(nCount));
    FixtureTable& table = *m_pFixtureTable;
    for (std::int32_t i = 0; i < nCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        loadString(GROUP_FIXTURE_NAMES, i, table.m_ppNames[n]);
        std::int32_t nKind = 0;
        loadValue(GROUP_FIXTURE_KINDS, i, &nKind);
        // Only the low byte of the kind is kept: 300 becomes 44.
        table.m_pKinds[n] = static_cast<std::uint8_t>(nKind);
        for (std::int32_t k = 0; k < 12; ++k) {
            // Fixture i's twelve footprint codes are entries 12*i to 12*i+11, so fixture 2 uses 24
            // to 35. A code above 6 is stored as 0, and an unreadable entry leaves its slot
            // untouched.
            withEntry(GROUP_FIXTURE_FOOTPRINTS, 12 * i + k, [&](const std::uint8_t* p, std::size_t nSize) {
                const std::uint8_t nCode = nSize > 0 ? p[0] : 0;
                table.m_apFootprintCodes[static_cast<std::size_t>(k)][n] = nCode > MAX_FOOTPRINT_CODE ? 0 : nCode;
            });
        }
        std::int32_t nValue = 0;
        loadValue(GROUP_FIXTURE_VALUES, i, &nValue);
        // The signed value is reinterpreted as unsigned: -1 becomes 4294967295.
        table.m_pValues[n] = static_cast<std::uint32_t>(nValue);
        withEntry(GROUP_FIXTURE_PLACEMENT, i, [&](const std::uint8_t* p, std::size_t nSize) {
            table.m_pPlacementKinds[n] = nSize > 0 ? p[0] : 0;
        });
    }
    return nCount > 0;
}
