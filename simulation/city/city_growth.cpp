// The city's own growth and decline, and the typed effect sequences.
#include "simulation/city/city_map.h"

namespace {

// DirectInput codes of the two Control keys. One of them must be down while a sequence is typed.
constexpr std::uint32_t KEY_LEFT_CONTROL = 0x1D;
constexpr std::uint32_t KEY_RIGHT_CONTROL = 0x9D;
// The kind that growth places on an empty plot.
constexpr std::int32_t GROWTH_KIND = 6;

} // namespace

bool CityMap::developCell(std::int32_t x, std::int32_t y, bool bGrow)
{
    // Only cells whose zone lies from ZONE_INDUSTRIAL to ZONE_COMMERCIAL develop, and the random
    // choices need the host.
    const std::int32_t nZone = getZoneType(x, y);
    if (nZone < ZONE_INDUSTRIAL || nZone > ZONE_COMMERCIAL || !m_pKernel) {
        return false;
    }
    const std::int32_t k = getBuildingKind(x, y);
    // An empty plot can grow into GROWTH_KIND but never declines.
    if (k < 0) {
        return bGrow && setBuilding(x, y, GROWTH_KIND);
    }
    // Growth never takes a store's building away.
    if (isStoreKind(k)) {
        return false;
    }
    const CityBuildingCell& cell = m_layers.building(x, y);
    const std::int32_t ax = cell.m_nAnchorX;
    const std::int32_t ay = cell.m_nAnchorY;
    const BuildInfo* pOld = findBuildInfo(k);
    // All changes are made at the building's anchor cell, so a cell without an anchor is left
    // alone.
    if (ax == -1 || !pOld) {
        return false;
    }
    // The lists are indexed by zone minus one. The pick is nextRandom() modulo the list size, so
    // with three entries a draw of 32767 picks entry 1.
    const auto& list = bGrow ? pOld->m_growth[nZone - 1] : pOld->m_decline[nZone - 1];
    if (list.empty()) {
        return false;
    }
    const std::int32_t nChoice = list[static_cast<std::size_t>(m_pKernel->nextRandom()) % list.size()];
    // A negative entry means no growth. On decline it removes the building at the anchor, and
    // decline into kinds below 6 is refused.
    if (bGrow && nChoice < 0) {
        return false;
    }
    if (!bGrow && nChoice < 0) {
        return setBuilding(ax, ay, -1);
    }
    if (!bGrow && nChoice < 6) {
        return false;
    }
    const BuildInfo* pNew = findBuildInfo(nChoice);
    if (!pNew || !getFootprint(nChoice)) {
        return false;
    }
    // A kind of the same size replaces the old one in place. Otherwise the new footprint covers
    // cells from the anchor toward smaller x and y, so a 2 x 2 kind anchored at (5,7) takes (5,7),
    // (4,7), (5,6) and (4,6).
    if (pNew->m_nWidth == pOld->m_nWidth && pNew->m_nDepth == pOld->m_nDepth) {
        return setBuilding(ax, ay, nChoice);
    }
    // Every covered cell is checked before any is cleared, so refused growth changes nothing. Each
    // cell must be on the map, must not be road, and must have build info with m_nBuildable 255
    // and no store on it.
    for (std::int32_t a = 0; a < pNew->m_nWidth; ++a) {
        for (std::int32_t b = 0; b < pNew->m_nDepth; ++b) {
            const std::int32_t cx = ax - a;
            const std::int32_t cy = ay - b;
            if (cx < 0 || cy < 0 || getZoneType(cx, cy) == ZONE_ROAD) {
                return false;
            }
            const std::int32_t nCovered = getBuildingKind(cx, cy);
            const BuildInfo* pCovered = getBuildInfoAt(cx, cy);
            if (!pCovered || pCovered->m_nBuildable != 255 || isStoreKind(nCovered)) {
                return false;
            }
        }
    }
    // Clears each covered cell first, then sets the new kind at the anchor.
    for (std::int32_t a = 0; a < pNew->m_nWidth; ++a) {
        for (std::int32_t b = 0; b < pNew->m_nDepth; ++b) {
            setBuilding(ax - a, ay - b, -1);
        }
    }
    return setBuilding(ax, ay, nChoice);
}

bool CityMap::startEffectAtRandomSite(bool bGrow)
{
    if (!m_pKernel) {
        return false;
    }
    // A city of roads only has no cell to develop; the search stops.
    bool bAnyPlot = false;
    for (const CityTerrainCell& terrain : m_layers.m_terrain) {
        bAnyPlot = bAnyPlot || terrain.m_nZone != ZONE_ROAD;
    }
    if (!bAnyPlot) {
        return false;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The loop ends because at least one non-road cell exists, with two draws per try, x then y.
    // The chosen site may still fail to develop, e.g. when its zone lies outside industrial to
    // commercial.
    do {
        x = m_pKernel->nextRandom() % m_nWidth;
        y = m_pKernel->nextRandom() % m_nHeight;
    } while (getZoneType(x, y) == ZONE_ROAD);
    return developCell(x, y, bGrow);
}

void CityMap::clearTypedKeys()
{
    m_typedKeys = TypedKeys{};
}

std::int32_t CityMap::pollTypedSequence()
{
    if (!m_pKernel) {
        return -1;
    }
    // Letting go of both Control keys drops any partly typed sequence.
    if (!m_pKernel->isKeyDown(KEY_LEFT_CONTROL) && !m_pKernel->isKeyDown(KEY_RIGHT_CONTROL)) {
        clearTypedKeys();
        return -1;
    }
    TypedKeys& typed = m_typedKeys;
    // Waits for a key that is the next key of some usable effect. The first such effect decides
    // the held code, whether or not the keys typed so far match that effect.
    if (!typed.m_bHeld) {
        for (const CityEffect& effect : m_effects) {
            if (effect.m_bUsable && effect.m_keys.size() > typed.m_nCount &&
                m_pKernel->isKeyDown(effect.m_keys[typed.m_nCount])) {
                typed.m_bHeld = 1;
                typed.m_nHeldCode = effect.m_keys[typed.m_nCount];
                return -1;
            }
        }
        return -1;
    }
    // A key is taken only when it is released, so holding it down adds it once.
    if (m_pKernel->isKeyDown(typed.m_nHeldCode)) {
        return -1;
    }
    // A held key is always the next key of a sequence that fits the buffer.
    typed.m_codes[typed.m_nCount++] = typed.m_nHeldCode;
    bool bAnyMatch = false;
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        const CityEffect& effect = m_effects[i];
        // An effect matches when its keys begin with every typed code, and a whole match returns
        // that effect's index.
        if (!effect.m_bUsable || effect.m_keys.size() < typed.m_nCount) {
            continue;
        }
        bool bStarts = true;
        for (std::uint32_t n = 0; n < typed.m_nCount; ++n) {
            bStarts = bStarts && effect.m_keys[n] == typed.m_codes[n];
        }
        if (!bStarts) {
            continue;
        }
        bAnyMatch = true;
        // Only the first 118 can be told apart by the caller's signed byte.
        if (effect.m_keys.size() == typed.m_nCount && i < 118) {
            clearTypedKeys();
            return static_cast<std::int32_t>(i);
        }
    }
    // When no effect still matches, the typed keys are thrown away; otherwise the prefix is kept
    // and the next key awaited. A whole match at index 118 or later keeps the prefix alive but
    // never returns.
    if (!bAnyMatch) {
        clearTypedKeys();
    } else {
        typed.m_bHeld = 0;
        typed.m_nHeldCode = 0;
    }
    return -1;
}

std::string CityMap::getTypedText() const
{
    // The letter rows by DirectInput code: 16 starts Q, 30 starts A and 44 starts Z, so code 17
    // gives 'W'. The text stops at the first code that is not a letter.
    static const char* const kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const std::uint32_t kFirst[] = {16, 30, 44};
    std::string sText;
    for (std::uint32_t i = 0; i < m_typedKeys.m_nCount; ++i) {
        const std::uint32_t nCode = m_typedKeys.m_codes[i];
        char c = 0;
        for (std::size_t row = 0; row < 3; ++row) {
            const std::string sRow = kRows[row];
            if (nCode >= kFirst[row] && nCode < kFirst[row] + sRow.size()) {
                c = sRow[nCode - kFirst[row]];
            }
        }
        if (c == 0) {
            break;
        }
        sText += c;
    }
    return sText;
}
