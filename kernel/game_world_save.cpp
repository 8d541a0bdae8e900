// The game world as a save game: the framing of the companies', city's and
// random events' blocks and the world's own fields. A file is checked whole
// (every length, count and field) before any block is loaded.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/log.h"
#include "kernel/random_events.h"
#include "kernel/save_game.h"
#include "simulation/block_io.h"
#include "simulation/city/city_files.h"
#include "simulation/city/city_map.h"
#include "simulation/rival_manager.h"
#include "simulation/store.h"

namespace {
// Writes and reads the world as one save buffer. Both directions use the same order: magic, city
// index, the player's company block, a rival count with one block per rival, the city block, the
// random-events block, and then a fixed 128-byte tail of world fields. Loading takes two passes.
// readLayout and the tail decode check the framing and every field before anything is built. After
// that, blocks are loaded into new objects, and the world's fields are written only once all of
// them succeed. Any refusal leaves the world reset, and load() adds the kernel's failure message.
constexpr std::size_t SAVE_RESERVE = 100000;
// Items 10 to 22.
constexpr std::size_t SAVE_TAIL_BYTES = 8 + 4 + 4 + 8 * EVENT_TIMER_COUNT + 4 + 6 + 8 + 8 + 4 + 4 + 4 + 1 + 1;
// Tail values are accepted only in these ranges: weather 0-4 and day phase 0-2.
constexpr std::uint32_t WEATHER_STATES = 5;
constexpr std::uint32_t DAY_PHASES = 3;
constexpr std::int32_t LOAD_FAILED_TEXT = 1099;

struct BlockSpan
{
    const std::uint8_t* pData = nullptr;
    std::size_t nSize = 0;
};

// The file's layout once its framing has been checked.
struct SaveLayout
{
    std::uint32_t nCityIndex = 0;
    BlockSpan player;
    std::vector<BlockSpan> rivals;
    BlockSpan city;
    BlockSpan events;
    const std::uint8_t* pTail = nullptr;
};

// A block is a u32 length followed by that many bytes. A length larger than what is left fails the
// reader and yields an empty span, and later reads then see the reader's failed state.
BlockSpan readSpan(BlockReader& r)
{
    BlockSpan span;
    const std::uint32_t nLength = r.u32();
    if (!r.ok() || nLength > r.remaining()) {
        r.fail();
        return span;
    }
    span.nSize = nLength;
    span.pData = r.take(nLength);
    return span;
}

// The day is zero-based and must stay below the month's length; the year is not range-checked.
bool validDate(const GameDate& date)
{
    return date.m_nMonth < 12 && date.m_nDay < getMonthLength(date.m_nMonth) && date.m_nHour < 24 &&
           date.m_nMinute < 60;
}

bool isFlag(std::uint8_t n)
{
    return n <= 1;
}

// Pass one: the framing and the fields that need no block.
bool readLayout(const std::uint8_t* pData, std::size_t nSize, SaveLayout& layout)
{
    BlockReader r(pData, nSize);
    const std::uint32_t nMagic = r.u32();
    if (!r.ok() || nMagic != SAVE_MAGIC_LENGTH || r.remaining() < SAVE_MAGIC_LENGTH ||
        std::memcmp(r.take(SAVE_MAGIC_LENGTH), SAVE_MAGIC, SAVE_MAGIC_LENGTH) != 0) {
        return false;
    }
    layout.nCityIndex = r.u32();
    layout.player = readSpan(r);
    const std::uint32_t nRivals = r.count(4);
    for (std::uint32_t i = 0; i < nRivals && r.ok(); ++i) {
        layout.rivals.push_back(readSpan(r));
    }
    layout.city = readSpan(r);
    layout.events = readSpan(r);
    // After the events block exactly 128 tail bytes must remain, so both a truncated file and
    // trailing data are refused. The events block must also have its one fixed size.
    if (!r.ok() || r.remaining() != SAVE_TAIL_BYTES || layout.events.nSize != RANDOM_EVENTS_BLOCK_SIZE) {
        return false;
    }
    layout.pTail = r.take(SAVE_TAIL_BYTES);
    // An empty city block is accepted, since a world saved before a city was loaded writes one. A
    // non-empty block must parse, and it must name the same city as the header.
    if (layout.city.nSize > 0) {
        CityRestoreRecord record;
        std::string sError;
        // The world's city is the one its city block rebuilds.
        if (!parseCitySaveBlock(layout.city.pData, layout.city.nSize, record, sError) ||
            record.m_nCityIndex != layout.nCityIndex) {
            return false;
        }
    }
    return true;
}

void writeDate(BlockWriter& w, const GameDate& date)
{
    w.u16(date.m_nYear);
    w.u8(date.m_nMonth);
    w.u8(date.m_nDay);
    w.u8(date.m_nHour);
    w.u8(date.m_nMinute);
}

GameDate readDate(BlockReader& r)
{
    GameDate date;
    date.m_nYear = r.u16();
    date.m_nMonth = r.u8();
    date.m_nDay = r.u8();
    date.m_nHour = r.u8();
    date.m_nMinute = r.u8();
    return date;
}
} // namespace

bool GameWorld::save(std::uint8_t*& pBuffer, std::uint32_t& nSize) const
{
    pBuffer = nullptr;
    nSize = 0;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(SAVE_RESERVE);
    BlockWriter w(bytes);
    w.u32(SAVE_MAGIC_LENGTH);
    w.bytes(SAVE_MAGIC, SAVE_MAGIC_LENGTH);
    w.u32(m_nCityIndex);
    // The owners' writers append: each block starts from an empty buffer.
    std::vector<std::uint8_t> block;
    // A world with no player company cannot be saved; pBuffer then stays null.
    if (m_pPlayerCompany == nullptr || !m_pPlayerCompany->save(block)) {
        return false;
    }
    w.block(block);
    // The count precedes the rival blocks, matching the count that readLayout reads before the
    // spans.
    w.u32(m_rivals.getCount());
    for (ListNode* p = m_rivals.getHead(); p != nullptr; p = p->getNext()) {
        block.clear();
        if (!static_cast<const Company*>(p)->save(block)) {
            return false;
        }
        w.block(block);
    }
    // A world whose city was never loaded keeps an empty city block.
    block.clear();
    if (m_pCityMap != nullptr && m_pCityMap->m_nWidth > 0) {
        std::uint8_t* pCity = nullptr;
        std::uint32_t nCity = 0;
        // The city hands over a new[] buffer, which is copied into the block and then freed.
        m_pCityMap->saveState(pCity, nCity);
        block.assign(pCity, pCity + nCity);
        delete[] pCity;
    }
    w.block(block);
    if (m_pRandomEvents == nullptr || !m_pRandomEvents->save(block)) {
        return false;
    }
    w.block(block);
    w.u64(m_nClock);
    w.u32(m_nWeather);
    w.i32(m_nVisibleStoreIndex);
    for (const std::uint64_t n : m_nLastEventTime) {
        w.u64(n);
    }
    w.u32(m_nDayPhase);
    writeDate(w, m_startDate);
    w.u64(m_nLastRivalTurn);
    w.u64(m_nLastLoanCheck);
    // These four flags are written in this order and read back as abEnd[0] to abEnd[3].
    for (const std::uint8_t b : {m_bGameOver, m_bGreatSuccess, m_bOneMillionShown, m_bTenStoresShown}) {
        w.u8(b);
    }
    w.u32(m_nAdvertisingVisits);
    w.u32(m_nRankingVisits);
    w.u8(m_bSpecialFacesUnlocked);
    w.u8(m_bAllMediaUnlocked);
    nSize = static_cast<std::uint32_t>(bytes.size());
    // The caller owns this buffer and frees it with delete[].
    pBuffer = new std::uint8_t[bytes.size()];
    std::memcpy(pBuffer, bytes.data(), bytes.size());
    return true;
}

bool GameWorld::parse(const std::uint8_t* pData, std::size_t nSize, const std::uint8_t** ppEnd)
{
    ICityHost* pCityHost = m_pCityHost;
    ICityPictures* pCityPictures = m_pCityPictures;
    // Resetting first means every early return below leaves an empty world rather than a mix of
    // old and new state.
    reset();
    SaveLayout layout;
    if (pData == nullptr || !readLayout(pData, nSize, layout)) {
        platformLog("save game refused: its framing\n");
        return false;
    }
    BlockReader tail(layout.pTail, SAVE_TAIL_BYTES);
    const std::uint64_t nClock = tail.u64();
    const std::uint32_t nWeather = tail.u32();
    const std::int32_t nVisible = tail.i32();
    std::uint64_t anLastEvent[EVENT_TIMER_COUNT];
    for (std::uint64_t& n : anLastEvent) {
        n = tail.u64();
    }
    const std::uint32_t nDayPhase = tail.u32();
    const GameDate startDate = readDate(tail);
    const std::uint64_t nLastRivalTurn = tail.u64();
    const std::uint64_t nLastLoanCheck = tail.u64();
    std::uint8_t abEnd[4];
    for (std::uint8_t& b : abEnd) {
        b = tail.u8();
    }
    const std::uint32_t nAdvertisingVisits = tail.u32();
    const std::uint32_t nRankingVisits = tail.u32();
    const std::uint8_t bSpecialFaces = tail.u8();
    const std::uint8_t bAllMedia = tail.u8();
    // The visible index is only bounded below here, with -1 meaning the city map. Its upper bound
    // needs the player's store count and is checked once that company has loaded.
    bool bFieldsValid = tail.ok() && nWeather < WEATHER_STATES && nDayPhase < DAY_PHASES && validDate(startDate) &&
                        isFlag(bSpecialFaces) && isFlag(bAllMedia) && nVisible >= -1;
    for (const std::uint8_t b : abEnd) {
        bFieldsValid = bFieldsValid && isFlag(b);
    }
    if (!bFieldsValid) {
        platformLog("save game refused: the world's fields\n");
        return false;
    }

    // Pass two: the blocks, each refusing what it cannot read.
    auto fail = [this](const char* pszPart) {
        platformLog("save game refused: %s\n", pszPart);
        reset();
        return false;
    };
    // The city index is checked against the map bank only when a city host is present.
    if (pCityHost != nullptr && layout.nCityIndex >= static_cast<std::uint32_t>(CityMap::getMapBankCount(pCityHost))) {
        return fail("a city the city list does not hold");
    }
    m_nCityIndex = layout.nCityIndex;
    m_pPlayerCompany = new Company;
    if (!m_pPlayerCompany->load(m_pSimulationHost, layout.player.pData, layout.player.nSize)) {
        return fail("the player's company");
    }
    if (nVisible >= static_cast<std::int32_t>(m_pPlayerCompany->getStoreCount())) {
        return fail("the shown store");
    }
    for (const BlockSpan& span : layout.rivals) {
        auto* pRival = new Company;
        // Each rival joins the list before it loads, so a rival that fails is still freed by
        // reset().
        m_rivals.append(pRival);
        if (!pRival->load(m_pSimulationHost, span.pData, span.nSize)) {
            return fail("a rival's company");
        }
    }
    m_pCityMap = new CityMap;
    // A non-empty city block cannot be loaded without a city host and is refused.
    if (layout.city.nSize > 0 &&
        (pCityHost == nullptr || !m_pCityMap->loadState(layout.city.pData, layout.city.nSize, pCityHost, pCityPictures))) {
        return fail("the city");
    }
    m_pRivalManager = new RivalManager;
    m_pRandomEvents = new RandomEvents(m_pKernel, &m_date);
    if (!m_pRandomEvents->load(layout.events.pData, layout.events.nSize, m_pKernel, &m_date)) {
        return fail("the random events");
    }
    // The world's own fields are committed only here, after every block has loaded.
    m_nClock = nClock;
    // The date is not stored in the tail; it is rebuilt from the clock.
    m_date.fromMinutes(nClock);
    m_nWeather = nWeather;
    m_nVisibleStoreIndex = nVisible;
    std::copy(std::begin(anLastEvent), std::end(anLastEvent), std::begin(m_nLastEventTime));
    m_nDayPhase = nDayPhase;
    m_startDate = startDate;
    m_nLastRivalTurn = nLastRivalTurn;
    m_nLastLoanCheck = nLastLoanCheck;
    m_bGameOver = abEnd[0];
    m_bGreatSuccess = abEnd[1];
    m_bOneMillionShown = abEnd[2];
    m_bTenStoresShown = abEnd[3];
    m_nAdvertisingVisits = nAdvertisingVisits;
    m_nRankingVisits = nRankingVisits;
    m_bSpecialFacesUnlocked = bSpecialFaces;
    m_bAllMediaUnlocked = bAllMedia;
    m_pCityHost = pCityHost;
    m_pCityPictures = pCityPictures;
    // The option as set now, not as it was when the game was saved.
    if (m_pKernel != nullptr) {
        m_pCityMap->setLayerVisible(0, m_pKernel->areBuildingShadowsOn());
    }
    // Because the remainder had to equal the tail exactly, this end position is pData + nSize.
    if (ppEnd != nullptr) {
        *ppEnd = layout.pTail + SAVE_TAIL_BYTES;
    }
    return true;
}

bool GameWorld::load(const std::uint8_t* pData, std::size_t nSize, const std::uint8_t** ppEnd)
{
    if (parse(pData, nSize, ppEnd)) {
        return true;
    }
    // parse has already reset the world on each failure path; resetting again here also covers a
    // null pData. Text 1099 is then read from data-bank group 0 and shown.
    reset();
    if (m_pKernel != nullptr) {
        std::string sText;
        m_pKernel->loadString(0, LOAD_FAILED_TEXT, sText);
        m_pKernel->showGameMessage(sText);
    }
    return false;
}
