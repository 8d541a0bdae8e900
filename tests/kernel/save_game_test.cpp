// Save games: byte-exact round trips of a running world, every field back,
// damaged and truncated files refused with a reset world, a failed write
// that keeps the previous save, and the slot list.
#include <gtest/gtest.h>

#include <memory>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "kernel/event_step.h"
#include "kernel/city_news.h"
#include "kernel/save_game.h"
#include "simulation/block_io.h"
#include "temp_folder.h"
#include "world_fixture.h"

namespace {

// GameWorld::save hands back a buffer allocated with new[] and its size. The bytes are copied into
// a vector and the buffer is freed with delete[], so callers compare saves as plain byte
// sequences.
std::vector<std::uint8_t> saveBytes(const GameWorld& world)
{
    std::uint8_t* pBuffer = nullptr;
    std::uint32_t nSize = 0;
    EXPECT_TRUE(world.save(pBuffer, nSize));
    std::vector<std::uint8_t> bytes(pBuffer, pBuffer + nSize);
    delete[] pBuffer;
    return bytes;
}

// A world some game hours in: customers inside, event timers moved, flags set.
void playAWhile(TestWorld& test)
{
    // Runs 200 rounds of five clock units each, 1000 in all. Each round steps the stores and the
    // event step, with a news object built on nullptr, so customers are inside and the event
    // timers have moved before anything is saved.
    const CityNews news(nullptr);
    EventStepReport report;
    for (int i = 0; i < 200; ++i) {
        test.m_world.advanceClock(5);
        test.stepStores(5);
        runEventStep(test.m_world, EventStepOptions{}, news, nullptr, report);
    }
    // These are fixed non-zero values that the load test checks one by one, so a field the save
    // drops or misplaces shows up as a wrong number.
    test.m_world.m_nVisibleStoreIndex = 1;
    test.m_world.m_nAdvertisingVisits = 3;
    test.m_world.m_nRankingVisits = 4;
    test.m_world.m_bOneMillionShown = 1;
    test.m_world.m_bAllMediaUnlocked = 1;
    test.m_world.m_pRandomEvents->m_abSpecialWeather[1] = 1;
}

// Plays the fixture's world once in SetUp and keeps that save in m_saved. Every test can then load
// it or measure other saves against it.
class SaveGameTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        playAWhile(m_game);
        m_saved = saveBytes(m_game.m_world);
    }

    // Every call returns the same m_loaded, re-pointed at the game's simulation host, so
    // successive loads in one test reuse one world. The cut and damage tests check that each
    // failed load leaves that world with no player company.
    GameWorld& freshWorld()
    {
        m_loaded.m_pSimulationHost = &m_game.m_host;
        return m_loaded;
    }

    TestWorld m_game{2, 2};
    // Starts with a null owner; freshWorld supplies the simulation host before any load.
    GameWorld m_loaded{nullptr};
    std::vector<std::uint8_t> m_saved;
};

TEST_F(SaveGameTest, SaveThenLoadGivesTheSameWorldAndTheSameBytes)
{
    ASSERT_GT(m_game.m_world.m_pPlayerCompany->getStore(0)->m_pCustomers->getCount(), 0u);
    GameWorld& loaded = freshWorld();
    const std::uint8_t* pEnd = nullptr;
    // pEnd reports where the reader stopped. It must land exactly on the last byte's end, so the
    // save holds no bytes the loader skips.
    ASSERT_TRUE(loaded.load(m_saved.data(), m_saved.size(), &pEnd));
    EXPECT_EQ(pEnd, m_saved.data() + m_saved.size());
    // Saving the loaded world must give identical bytes. That covers every field the save writes,
    // not only the ones checked below.
    EXPECT_EQ(saveBytes(loaded), m_saved);

    const GameWorld& w = m_game.m_world;
    EXPECT_EQ(loaded.m_nClock, w.m_nClock);
    EXPECT_EQ(loaded.m_date, w.m_date);
    EXPECT_EQ(loaded.m_nWeather, w.m_nWeather);
    EXPECT_EQ(loaded.m_nVisibleStoreIndex, 1);
    EXPECT_EQ(0, std::memcmp(loaded.m_nLastEventTime, w.m_nLastEventTime, sizeof(w.m_nLastEventTime)));
    EXPECT_EQ(loaded.m_startDate, w.m_startDate);
    EXPECT_EQ(loaded.m_nDayPhase, w.m_nDayPhase);
    EXPECT_EQ(loaded.m_nLastRivalTurn, w.m_nLastRivalTurn);
    EXPECT_EQ(loaded.m_nLastLoanCheck, w.m_nLastLoanCheck);
    EXPECT_EQ(loaded.m_bOneMillionShown, 1);
    EXPECT_EQ(loaded.m_bAllMediaUnlocked, 1);
    EXPECT_EQ(loaded.m_nAdvertisingVisits, 3u);
    EXPECT_EQ(loaded.m_nRankingVisits, 4u);
    EXPECT_EQ(loaded.m_rivals.getCount(), 2u);
    EXPECT_EQ(loaded.m_pRandomEvents->m_abSpecialWeather[1], 1);
    // The random-event state must point at the loaded world's own date, not at the world the save
    // came from.
    EXPECT_EQ(loaded.m_pRandomEvents->m_pDate, &loaded.m_date);

    // The loaded game plays on exactly as the saved one.
    TestWorld& game = m_game;
    const CityNews news(nullptr);
    EventStepReport report;
    // Both worlds are reseeded with the same generator state before their 50 rounds. Any byte
    // difference afterwards therefore comes from state the save lost, not from different random
    // draws.
    const std::uint32_t nSeed = gameRandomState();
    for (GameWorld* pWorld : {&game.m_world, &loaded}) {
        gameSeedRandom(nSeed);
        for (int i = 0; i < 50; ++i) {
            pWorld->advanceClock(5);
            runEventStep(*pWorld, EventStepOptions{}, news, nullptr, report);
        }
    }
    EXPECT_EQ(saveBytes(loaded), saveBytes(game.m_world));
}

TEST_F(SaveGameTest, AWorldWithoutRivalsSavesNoRivalBlocks)
{
    TestWorld alone(1, 0);
    const std::vector<std::uint8_t> bytes = saveBytes(alone.m_world);
    // Skips the 32-byte header: a 4-byte magic length, the 24 magic bytes and four more bytes.
    // Next comes the player block as a u32 length plus that many bytes. The u32 after it must be
    // zero for a world whose rival list is empty.
    BlockReader r(bytes.data() + 32, bytes.size() - 32);
    const std::uint32_t nPlayer = r.u32();
    (void)r.take(nPlayer);
    EXPECT_EQ(r.u32(), 0u);
    GameWorld& loaded = freshWorld();
    ASSERT_TRUE(loaded.load(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded.m_rivals.getCount(), 0u);
}

TEST_F(SaveGameTest, TheFileStartsWithTheMagicAndTheCityIndex)
{
    // 36 bytes cover the header plus the player block's length word. Byte 0 holds the magic's
    // length, 24, and the magic text starts at offset 4.
    ASSERT_GT(m_saved.size(), 36u);
    EXPECT_EQ(m_saved[0], 24);
    EXPECT_EQ(0, std::memcmp(m_saved.data() + 4, "RQ5Game Save Format 1.04", 24));
}

TEST_F(SaveGameTest, ASaveCutAtAnyOffsetIsRefusedAndLeavesAnEmptyWorld)
{
    // A small game with people inside keeps every cut cheap. Each cut ends
    // where the buffer ends, so a read past it is caught.
    TestWorld small(1, 1, 3);
    for (int i = 0; i < 40; ++i) {
        small.m_world.advanceClock(5);
        small.stepStores(5);
    }
    ASSERT_GT(small.m_world.m_pPlayerCompany->getStore(0)->m_pCustomers->getCount(), 0u);
    const std::vector<std::uint8_t> whole = saveBytes(small.m_world);
    GameWorld& loaded = freshWorld();
    const std::unique_ptr<std::uint8_t[]> pBuffer(new std::uint8_t[whole.size()]);
    // Each cut copies the first n bytes so that they end on the buffer's last byte. For example,
    // with a 1000-byte save and n = 10, pCut sits at offset 990. Every cut, from empty to one byte
    // short, must fail and leave neither a player company nor rivals.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::uint8_t* pCut = pBuffer.get() + (whole.size() - n);
        std::memcpy(pCut, whole.data(), n);
        ASSERT_FALSE(loaded.load(pCut, n)) << n;
        ASSERT_EQ(loaded.m_pPlayerCompany, nullptr) << n;
        ASSERT_EQ(loaded.m_rivals.getCount(), 0u) << n;
    }
    // One extra byte after a whole save is refused as well. The whole save still loads into the
    // same world afterwards, so the failed loads left nothing that blocks the next one.
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(loaded.load(longer.data(), longer.size()));
    EXPECT_TRUE(loaded.load(whole.data(), whole.size()));
}

TEST_F(SaveGameTest, DamagedHeadersAndFieldsAreRefused)
{
    struct Damage
    {
        const char* pszWhat;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // Tail offsets count from the start of the save's last 128 bytes, where the world's own fields
    // lie. Byte 35 is the high byte of the player block's length word at 32, so 0x7F there makes
    // the block far longer than the file.
    const std::size_t nTail = m_saved.size() - 128;
    const Damage damages[] = {
        {"magic of 23 bytes", [](auto& b) { b[0] = 23; }},
        {"magic of 25 bytes", [](auto& b) { b[0] = 25; }},
        {"one magic byte changed", [](auto& b) { b[10] ^= 1; }},
        {"player block longer than the file", [](auto& b) { b[35] = 0x7F; }},
        {"weather 5", [&](auto& b) { b[nTail + 8] = 5; }},
        {"shown store past the list", [&](auto& b) { b[nTail + 12] = 9; }},
        {"day phase 3", [&](auto& b) { b[nTail + 16 + 72] = 3; }},
        {"start month 12", [&](auto& b) { b[nTail + 16 + 72 + 4 + 2] = 12; }},
        {"game-over flag 2", [&](auto& b) { b[nTail + 16 + 72 + 4 + 6 + 16] = 2; }},
    };
    // Each damage works on its own copy of the good save, so exactly one fault is present per
    // load, and the failure message names it.
    for (const Damage& damage : damages) {
        std::vector<std::uint8_t> bytes = m_saved;
        damage.apply(bytes);
        GameWorld& loaded = freshWorld();
        EXPECT_FALSE(loaded.load(bytes.data(), bytes.size())) << damage.pszWhat;
        EXPECT_EQ(loaded.m_pPlayerCompany, nullptr) << damage.pszWhat;
    }
}

TEST_F(SaveGameTest, AFailedWriteKeepsThePreviousSave)
{
    // The first write must succeed. Its bytes become the reference that every failed write has to
    // leave untouched.
    const std::string sSlot = path("Progress0.sav");
    ASSERT_TRUE(writeSaveGameFile(m_game.m_world, sSlot.c_str()));
    const std::string sFirst = contents(sSlot);
    // Moving the clock makes any later save differ, so an unchanged file proves the failed write
    // did not replace it.
    m_game.m_world.advanceClock(1000);
    for (const char* pszFailure : {"WriteFile", "MoveFileExA", "CreateFileA"}) {
        // Fails in turn the data write, the rename onto the slot and the file creation. After
        // each, the slot must still hold the first save and no .new file may remain beside it.
        platformSetFailures(pszFailure);
        EXPECT_FALSE(writeSaveGameFile(m_game.m_world, sSlot.c_str())) << pszFailure;
        platformSetFailures("");
        EXPECT_EQ(contents(sSlot), sFirst) << pszFailure;
        EXPECT_FALSE(std::filesystem::exists(sSlot + ".new")) << pszFailure;
    }
    ASSERT_TRUE(writeSaveGameFile(m_game.m_world, sSlot.c_str()));
    GameWorld& loaded = freshWorld();
    ASSERT_TRUE(readSaveGameFile(loaded, sSlot.c_str()));
    EXPECT_EQ(loaded.m_nClock, m_game.m_world.m_nClock);
    // A missing file and a zero-byte file both fail to read.
    EXPECT_FALSE(readSaveGameFile(loaded, path("missing.sav").c_str()));
    std::ofstream(path("empty.sav"), std::ios::binary).flush();
    EXPECT_FALSE(readSaveGameFile(loaded, path("empty.sav").c_str()));
}

TEST_F(SaveGameTest, TheSlotsListWhatExists)
{
    // Here the listing gives five slots under a GameProgress folder that it creates. Only slot 2
    // is written, so only it may report existing, date text and a non-zero year.
    const std::string sFolder = path("") + "/";
    std::vector<SaveSlotInfo> slots;
    listSaveSlots(sFolder, slots);
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_TRUE(std::filesystem::is_directory(path("GameProgress")));
    ASSERT_TRUE(writeSaveGameFile(m_game.m_world, slots[2].sPath.c_str()));
    slots.clear();
    listSaveSlots(sFolder, slots);
    for (std::int32_t n = 0; n < 5; ++n) {
        const SaveSlotInfo& slot = slots[static_cast<std::size_t>(n)];
        EXPECT_EQ(slot.sPath, sFolder + "GameProgress/Progress" + std::to_string(n) + ".sav");
        EXPECT_EQ(slot.bExists, n == 2 ? 1 : 0);
        EXPECT_EQ(slot.sDateText.empty(), n != 2);
        EXPECT_EQ(slot.lastWriteTime.wYear == 0, n != 2);
    }
    // Ten and eight characters are the lengths of the zero-padded date and time forms checked
    // below.
    EXPECT_EQ(slots[2].sDateText.size(), 10u);
    EXPECT_EQ(slots[2].sTimeText.size(), 8u);

    // Single-digit month, day, hour, minute and second each gain a leading zero. The date parts
    // are joined with slashes and the time parts with colons.
    SYSTEMTIME time{};
    time.wYear = 2001;
    time.wMonth = 2;
    time.wDay = 3;
    time.wHour = 9;
    time.wMinute = 5;
    time.wSecond = 7;
    std::string sDate;
    std::string sTime;
    formatSlotTime(time, sDate, sTime);
    EXPECT_EQ(sDate, "2001/02/03");
    EXPECT_EQ(sTime, "09:05:07");
}

// Only regular files are saves: a named pipe or a folder under a slot's
// name lists as an empty slot and never blocks a load.
TEST_F(SaveGameTest, ASlotThatIsNotAFileIsEmptyAndLoadsNothing)
{
    const std::string sFolder = path("") + "/";
    std::vector<SaveSlotInfo> slots;
    listSaveSlots(sFolder, slots);
    // Slot 0 becomes a named pipe and slot 1 a directory. Opening a pipe for reading waits for a
    // writer, so neither the listing nor the reader may treat these as save files.
    ASSERT_EQ(::mkfifo(slots[0].sPath.c_str(), 0644), 0);
    std::filesystem::create_directory(slots[1].sPath);
    ASSERT_TRUE(writeSaveGameFile(m_game.m_world, slots[2].sPath.c_str()));
    slots.clear();
    listSaveSlots(sFolder, slots);
    EXPECT_EQ(slots[0].bExists, 0);
    EXPECT_EQ(slots[1].bExists, 0);
    EXPECT_TRUE(slots[0].sDateText.empty());
    EXPECT_EQ(slots[2].bExists, 1);
    GameWorld& loaded = freshWorld();
    EXPECT_FALSE(readSaveGameFile(loaded, slots[0].sPath.c_str()));
    EXPECT_FALSE(readSaveGameFile(loaded, slots[1].sPath.c_str()));
    EXPECT_TRUE(readSaveGameFile(loaded, slots[2].sPath.c_str()));
}

// A new file left beside the slot by a save that was killed goes before the
// next save: the save never writes through what stands there.
TEST_F(SaveGameTest, AStaleNewFileGoesBeforeTheNextSave)
{
    // Two leftovers are tried: a half-length junk file and a symbolic link to other.txt. After
    // each save, the .new name must be gone, the slot must not be a link, other.txt must be
    // unchanged and the slot must load.
    const std::string sSlot = path("Progress1.sav");
    const std::string sOther = path("other.txt");
    std::ofstream(sOther) << "not a save";
    const struct
    {
        const char* pszWhat;
        std::function<void()> make;
    } stale[] = {
        {"half a save", [&] { std::ofstream(sSlot + ".new", std::ios::binary) << std::string(m_saved.size() / 2, 'x'); }},
        {"a link to another file", [&] { std::filesystem::create_symlink(sOther, sSlot + ".new"); }},
    };
    for (const auto& c : stale) {
        // Removes the previous case's leftover so each case starts with exactly one stale entry.
        std::filesystem::remove(sSlot + ".new");
        c.make();
        ASSERT_TRUE(writeSaveGameFile(m_game.m_world, sSlot.c_str())) << c.pszWhat;
        EXPECT_FALSE(std::filesystem::exists(sSlot + ".new")) << c.pszWhat;
        EXPECT_FALSE(std::filesystem::is_symlink(sSlot)) << c.pszWhat;
        EXPECT_TRUE(contents(sOther) == "not a save") << c.pszWhat;
        GameWorld& loaded = freshWorld();
        EXPECT_TRUE(readSaveGameFile(loaded, sSlot.c_str())) << c.pszWhat;
    }
}

} // namespace
