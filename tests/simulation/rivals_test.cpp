// The rival chains on a small city without a kernel: the AI turn's
// advertising, income and store openings, the month-end check, the site
// generators and the opening of a rival store.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../city/city_test_support.h"
#include "people_fixture.h"
#include "platform/big5.h"
#include "simulation/city/site_rules.h"
#include "simulation/game_date.h"
#include "simulation/game_random.h"
#include "simulation/rival_host.h"
#include "simulation/rival_manager.h"
#include "simulation/rival_store_opener.h"
#include "simulation/site_generators.h"
#include "simulation/site_surveys.h"
#include "simulation/staff_member.h"
#include "simulation/store_sites.h"

namespace {

// Keeps the four arguments of one showEventMessage call, so a test can check the event, the text,
// how long it shows and its style.
struct NewsBox
{
    std::int32_t nEvent;
    std::string sText;
    std::uint32_t nMilliseconds;
    std::int32_t nStyle;
};

// Gives the rival manager a map, a player, a rival list, a level and a clock set by the test. It
// owns the player and every company still on the rival list.
class RivalTestHost : public IRivalHost
{
public:
    ~RivalTestHost() override
    {
        // Companies that addRival appended and that are still listed are deleted here, together
        // with the player, who may be null.
        m_rivals.deleteAll();
        delete m_pPlayer;
    }
    CityMap* getCityMap() override { return &m_map; }
    Company* getPlayerCompany() override { return m_pPlayer; }
    LinkedList& getRivalList() override { return m_rivals; }
    std::uint32_t getCityLevel() const override { return m_nLevel; }
    std::int32_t getStartingMoney() const override { return 1000000; }
    float getLandPriceFactor() const override { return 10.0f; }
    // The game minute is worked out from m_date on each call, so the advertising test can compare
    // a purchase time with this value.
    std::uint64_t getGameMinute() const override { return m_date.toMinutes(); }
    const GameDate& getGameDate() const override { return m_date; }
    std::string loadText(std::int32_t nId) override
    {
        // Only the two rival-news ids get text; any other id gives an empty string.
        return nId == TEXT_RIVAL_NEWS_FIRST ? "NEWS:" : nId == TEXT_RIVAL_NEWS_SECOND ? "opens" : "";
    }
    void showEventMessage(std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                          std::int32_t nStyle) override
    {
        // The hook runs before the box is recorded, so it sees the map as it stands when the news
        // would show. The closing-order test uses it to sample which stores still stand.
        if (m_onNews) {
            m_onNews();
        }
        m_news.push_back({nEvent, sText, nMilliseconds, nStyle});
    }

    // Each test sets the level before it runs any turn. getCityLevel reads this field, not the
    // map's record.
    CityMap m_map;
    Company* m_pPlayer = nullptr;
    LinkedList m_rivals;
    std::uint32_t m_nLevel = 0;
    GameDate m_date{2000, 9, 1, 8, 0};
    std::vector<NewsBox> m_news;
    std::function<void()> m_onNews;
};

// A 20 x 20 city of empty residential plots with one street along y = 10.
struct RivalFixture
{
    // The manager is declared after host, so it is built with a finished host and destroyed before
    // the host.
    MemoryCityHost cityHost;
    TestCity city{20, 20};
    PeopleTestHost simHost;
    RivalTestHost host;
    RivalManager manager{&host};

    // Only the street is laid here, so a test can still add parts and change m_info before it
    // calls load().
    RivalFixture()
    {
        for (std::int32_t x = 0; x < 20; ++x) {
            city.road(x, 10);
        }
    }
    // The ASSERT_TRUE ends only this helper when the city fails to load. The test body then goes
    // on with an empty map.
    void load() { ASSERT_TRUE(city.load(cityHost, host.m_map)); }
    // The rival list owns the new company. The signed cash is cast to the unsigned field, so tests
    // pass only amounts of zero or more.
    Company& addRival(std::uint32_t nType, std::int64_t nCash)
    {
        auto* pCompany = new Company;
        pCompany->init(&simHost);
        pCompany->m_nCompanyType = nType;
        pCompany->m_qwCash = static_cast<std::uint64_t>(nCash);
        host.m_rivals.append(pCompany);
        return *pCompany;
    }
    // A store on a cell without putting a building there.
    static Store& addStoreAt(Company& company, std::int32_t x, std::int32_t y)
    {
        // The company owns the new store. Only its coordinates are set, so the cell keeps whatever
        // zone and building the map has.
        Store* pStore = company.addStore();
        pStore->m_wMapX = static_cast<std::uint16_t>(x);
        pStore->m_wMapY = static_cast<std::uint16_t>(y);
        return *pStore;
    }
};

// A seed whose first draw gives the wanted remainder.
std::uint32_t seedForFirstDraw(std::int32_t nModulus, std::int32_t nWanted)
{
    // Tries seeds 1, 2, 3 and so on, reseeding before each try, and checks only the first draw.
    // The loop has no upper bound and ends only when a seed fits.
    for (std::uint32_t nSeed = 1;; ++nSeed) {
        gameSeedRandom(nSeed);
        if (gameRandom() % nModulus == nWanted) {
            return nSeed;
        }
    }
}

void runTurnWithFirstDraw(RivalManager& manager, std::int32_t nRemainder)
{
    // Fixes the turn's first draw. For example, a remainder of 99 at level 0 gives r = 39 in the
    // advertising cases. All later draws in the turn follow from the seed that was found.
    gameSeedRandom(seedForFirstDraw(100, nRemainder));
    manager.runAI();
}

std::uint32_t mediaBits(std::initializer_list<std::uint32_t> media)
{
    // Sets bit i for each medium i. For example, mediaBits({2, 1}) is 0b110, which is 6.
    std::uint32_t nBits = 0;
    for (std::uint32_t i : media) {
        nBits |= 1u << i;
    }
    return nBits;
}

// Hands out its cells in turn.
class ScriptedSites final : public SiteGenerator
{
public:
    ScriptedSites(const CityMap& map, std::vector<SiteCell> cells) : SiteGenerator(map), m_cells(std::move(cells)) {}
    bool getSite(SiteCell& out) override
    {
        // Cycles through the cells, so with five cells the sixth call returns the first again. It
        // never reports that no site is left.
        out = m_cells[m_nNext++ % m_cells.size()];
        return true;
    }

private:
    std::vector<SiteCell> m_cells;
    std::size_t m_nNext = 0;
};

} // namespace

TEST(RivalAdvertising, TheScanFromTheStoreCountBuysTheFirstMediumNotOwned)
{
    struct Case
    {
        const char* pszName;
        std::int32_t nFirstDraw; // r = draw - 60 at level 0
        std::uint32_t nStores;
        std::uint32_t nOwned;
        std::int64_t nCash;
        std::int32_t nBought; // -1: nothing
    };
    const Case cases[] = {
        {"r of 0 buys nothing", 60, 3, 0, 900000, -1},
        {"two owned media passed", 99, 3, mediaBits({2, 1}), 900000, -1},
        {"one owned medium passed", 99, 3, mediaBits({2}), 210001, 1},
        {"cash only at the margin", 99, 3, mediaBits({2}), 210000, -1},
        {"the scan ends at the first medium not owned", 99, 3, 0, 213999, -1},
        {"the top medium of three stores", 99, 3, 0, 214001, 2},
        {"ten stores or more look from medium 9", 99, 12, 0, 900000, 9},
    };
    // Each case builds a fresh fixture, so no stores, advertising bits or news carry over from one
    // case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RivalFixture f;
        f.load();
        Company& rival = f.addRival(0, c.nCash);
        // With a factor of 0.8 the expected debt below is the price times 8/10.
        rival.m_fAdvertisingFactor = 0.8f;
        rival.m_dwAdvertisingBits = c.nOwned;
        for (std::uint32_t i = 0; i < c.nStores; ++i) {
            // Stores go on row 2 at x = 1 to 8 and wrap, so twelve stores use x = 1 to 4 twice.
            // Only the store count matters to the scan.
            RivalFixture::addStoreAt(rival, 1 + static_cast<std::int32_t>(i % 8), 2);
        }
        // The rebuild comes after the stores are added, so the manager's entry counts all of them.
        f.manager.rebuild(&f.host);
        runTurnWithFirstDraw(f.manager, c.nFirstDraw);
        // When nothing is bought, the owned bits, the debt of 0 and the empty news list must all
        // be as before the turn.
        if (c.nBought < 0) {
            EXPECT_EQ(rival.m_dwAdvertisingBits, c.nOwned);
            EXPECT_EQ(rival.m_qwDebt, 0u);
            EXPECT_TRUE(f.host.m_news.empty());
            continue;
        }
        const auto nMedium = static_cast<std::uint32_t>(c.nBought);
        EXPECT_EQ(rival.m_dwAdvertisingBits, c.nOwned | 1u << nMedium);
        // The purchase is stamped with the current game minute.
        EXPECT_EQ(rival.m_aqwAdvertisingTime[nMedium], f.host.getGameMinute());
        // Price x the advertising factor; the stores' empty plots cost nothing.
        EXPECT_EQ(rival.m_qwDebt, static_cast<std::uint64_t>(getMediumPrice(nMedium) * 8 / 10));
        ASSERT_EQ(f.host.m_news.size(), 1u);
        EXPECT_EQ(f.host.m_news[0].nEvent, EVENT_RIVAL_ADVERTISES);
        // The expected text is the chain's name and a Big5 phrase, then the medium's name and a
        // closing Big5 phrase.
        EXPECT_EQ(f.host.m_news[0].sText, getChainName(0) + big5Text("使用了") + getMediumName(nMedium) +
                                              big5Text("宣傳!"));
        // The advertising news shows for 10000 milliseconds in style 0.
        EXPECT_EQ(f.host.m_news[0].nMilliseconds, 10000u);
        EXPECT_EQ(f.host.m_news[0].nStyle, 0);
    }
}

TEST(RivalIncome, MediaWeightScoresAndTheDayShapeTheTurnsIncome)
{
    // One store at (2, 2) with a house of score 20 beside it: score 20, two
    // kinds around (empty plots and the house), no other chain.
    struct Case
    {
        const char* pszName;
        std::int32_t nFirstDraw;
        std::uint32_t nMedia;
        std::uint32_t nReputation;
        std::int64_t nCashChange;
    };
    const Case cases[] = {
        // r = 10, m = 1 + 4: (20 + 1000 x 5) / 150 = 33; 33 - 10 x 2 + 10 = 23.
        {"media 0 and 3 weigh 5", 70, mediaBits({0, 3}), 50, 23},
        // r = -60: 20 / 150 - 20 - 60 < 0 earns nothing; only reputation - 50 counts.
        {"negative terms earn nothing", 0, 0, 47, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RivalFixture f;
        // m_info is indexed by building kind. Kind 10 gets a score of 20, and its part at (3, 2)
        // is the house beside the store at (2, 2).
        f.city.m_info[10].m_nScore = 20;
        f.city.part(3, 2, 10, 0);
        f.load();
        Company& rival = f.addRival(2, 500000);
        rival.m_dwAdvertisingBits = c.nMedia;
        // The second case's reputation of 47 gives its whole change of -3. The first case's
        // reputation of 50 adds nothing.
        rival.m_nReputation = c.nReputation;
        RivalFixture::addStoreAt(rival, 2, 2);
        f.manager.rebuild(&f.host);
        // The rival's first store entry holds the survey that the income arithmetic rests on.
        const auto& entry = *static_cast<RivalStoreEntry*>(f.manager.findEntry(rival)->m_stores.getHead());
        // These are asserts, not expectations, because the worked cash changes hold only for this
        // survey.
        ASSERT_EQ(entry.m_nScore, 20);
        ASSERT_EQ(entry.m_kinds.size(), 2u);
        ASSERT_TRUE(entry.m_chains.empty());
        runTurnWithFirstDraw(f.manager, c.nFirstDraw);
        // The change is compared as a signed value, so a loss like -3 shows as negative and does
        // not wrap.
        EXPECT_EQ(static_cast<std::int64_t>(rival.m_qwCash) - 500000, c.nCashChange);
        // The turn must neither buy a medium, which would add debt, nor open a second store.
        EXPECT_EQ(rival.m_qwDebt, 0u);
        EXPECT_EQ(rival.getStoreCount(), 1u);
    }
}

TEST(RivalMonthEnd, UncoveredRivalsCloseTheirWeakestStoresAndGoBankrupt)
{
    struct Case
    {
        const char* pszName;
        std::uint32_t nStores;
        std::int64_t nLastCash, nLastDebt, nCash, nDebt;
        // Every case here gives a count of 0 or more.
        std::size_t nClosings; // -1 for a rival that stays
        bool bBankrupt;
    };
    // A cash of 1000 against a debt of 50000 is uncovered unless last month's cash is high enough.
    // A cash of 60000 against the same debt covers it.
    const Case cases[] = {
        {"two stores uncovered", 2, 100000, 0, 1000, 50000, 1, true},
        {"four stores uncovered", 4, 300000, 0, 1000, 50000, 3, true},
        {"one store uncovered", 1, 0, 0, 1000, 50000, 0, true},
        {"four stores covered by last month", 4, 500000, 0, 1000, 50000, 0, false},
        {"four stores covered by cash", 4, 0, 0, 60000, 50000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RivalFixture f;
        f.load();
        // A second rival with ample cash shows that only the uncovered rival leaves the list and
        // the manager, and that the keeper's debt stays at 0.
        Company& keeper = f.addRival(1, 5000000);
        Company& rival = f.addRival(3, c.nCash);
        rival.m_qwDebt = static_cast<std::uint64_t>(c.nDebt);
        rival.m_qwLastMonthCash = static_cast<std::uint64_t>(c.nLastCash);
        rival.m_qwLastMonthDebt = static_cast<std::uint64_t>(c.nLastDebt);
        for (std::uint32_t i = 0; i < c.nStores; ++i) {
            RivalFixture::addStoreAt(rival, 2 + 3 * static_cast<std::int32_t>(i), 3);
            // Building kind 3 is placed under each store, so after bankruptcy the test can see the
            // cells cleared to -1.
            f.host.m_map.setBuilding(2 + 3 * static_cast<std::int32_t>(i), 3, 3);
        }
        f.manager.rebuild(&f.host);
        // The third store's site is the poorest: it closes first.
        if (c.nStores == 4) {
            // The manager's entry at index 2 is taken to be the third store, matching
            // rival.getStore(2) below.
            static_cast<RivalStoreEntry*>(f.manager.findEntry(rival)->m_stores.getNodeAt(2))->m_nScore = -5;
        }
        // The pointer is kept to check that a covered rival still has the same third store after
        // the check.
        const Store* pThird = rival.getStore(2);
        f.manager.checkFinances();

        std::size_t nClosings = 0;
        for (const NewsBox& news : f.host.m_news) {
            nClosings += news.nEvent == EVENT_RIVAL_CLOSES_STORE;
        }
        EXPECT_EQ(nClosings, c.nClosings);
        // Bankruptcy removes the rival from both the host's list and the manager's entries.
        EXPECT_EQ(f.host.m_rivals.getCount(), c.bBankrupt ? 1u : 2u);
        EXPECT_EQ(f.manager.getEntryCount(), c.bBankrupt ? 1u : 2u);
        EXPECT_EQ(keeper.m_qwDebt, 0u);
        if (c.bBankrupt) {
            ASSERT_FALSE(f.host.m_news.empty());
            EXPECT_EQ(f.host.m_news.back().nEvent, EVENT_RIVAL_BANKRUPT);
            EXPECT_EQ(f.host.m_news.back().sText, getChainName(3) + big5Text("執笠!"));
            EXPECT_EQ(f.host.m_news.back().nStyle, 1);
            for (std::uint32_t i = 0; i < c.nStores; ++i) {
                EXPECT_EQ(f.host.m_map.getBuildingKind(2 + 3 * static_cast<std::int32_t>(i), 3), -1) << i;
            }
            continue;
        }
        // A rival that stays gets no news, keeps every store and has its debt cleared to 0. Its
        // cash and debt from before the check become last month's figures.
        EXPECT_TRUE(f.host.m_news.empty());
        EXPECT_EQ(rival.getStoreCount(), c.nStores);
        EXPECT_EQ(rival.getStore(2), pThird);
        EXPECT_EQ(rival.m_qwDebt, 0u);
        EXPECT_EQ(rival.m_qwLastMonthCash, static_cast<std::uint64_t>(c.nCash));
        EXPECT_EQ(rival.m_qwLastMonthDebt, static_cast<std::uint64_t>(c.nDebt));
    }
}

TEST(RivalMonthEnd, ClosingsTakeTheLowestNegativeScoreFirstThenTheFirstStore)
{
    RivalFixture f;
    f.load();
    Company& rival = f.addRival(0, 0);
    // A cash of 0 against a debt of 10 is uncovered, so all four stores go and then the chain.
    rival.m_qwDebt = 10;
    for (std::int32_t i = 0; i < 4; ++i) {
        RivalFixture::addStoreAt(rival, 2 + 3 * i, 3);
        // Kind 0 marks each store cell, so the hook can read '1' for a standing store and '0' for
        // a cleared one.
        f.host.m_map.setBuilding(2 + 3 * i, 3, 0);
    }
    f.manager.rebuild(&f.host);
    auto& stores = f.manager.findEntry(rival)->m_stores;
    // Stores 1 and 2 get negative scores of -3 and -9, and stores 0 and 3 keep their surveyed
    // scores.
    static_cast<RivalStoreEntry*>(stores.getNodeAt(1))->m_nScore = -3;
    static_cast<RivalStoreEntry*>(stores.getNodeAt(2))->m_nScore = -9;
    // Which stores still stand when each news box shows.
    std::vector<std::string> standing;
    // Runs before each news box is recorded, taking a snapshot of the four store cells.
    f.host.m_onNews = [&] {
        std::string sCells;
        for (std::int32_t i = 0; i < 4; ++i) {
            sCells += f.host.m_map.getBuildingKind(2 + 3 * i, 3) == 0 ? '1' : '0';
        }
        standing.push_back(sCells);
    };
    f.manager.checkFinances();
    ASSERT_EQ(f.host.m_news.size(), 4u);
    EXPECT_EQ(f.host.m_news[0].sText, getChainName(0) + big5Text("關閉一間店面!"));
    EXPECT_EQ(f.host.m_news[0].nStyle, 1);
    // Each closing news shows while its store still stands: store 2 (-9) goes first, then store 1
    // (-3), then store 0. Store 3 still stands when the bankruptcy news shows and is gone
    // afterwards.
    EXPECT_EQ(standing, (std::vector<std::string>{"1111", "1101", "1001", "0001"}));
    EXPECT_EQ(f.host.m_news[3].nEvent, EVENT_RIVAL_BANKRUPT);
    EXPECT_EQ(f.host.m_rivals.getCount(), 0u);
}

TEST(SiteGenerators, TheBestAndTheCheapestKeepTheFirstOfEqualCells)
{
    RivalFixture f;
    // Scores 40, 55, 55, 10 and 30 from one neighbour each; values 9, 7, 7,
    // 8 and 10 from the building on each cell.
    const std::int16_t nKinds[5] = {6, 10, 10, 4, 5};
    // Kind 10 is used twice, so the tied pair shares one score and one value.
    const std::int32_t nScores[] = {40, 55, 55, 10, 30};
    const std::int32_t nValues[] = {9, 7, 7, 8, 10};
    for (std::size_t i = 0; i < 5; ++i) {
        f.city.m_info[static_cast<std::size_t>(nKinds[i])].m_nScore = nScores[i];
        f.city.m_info[static_cast<std::size_t>(nKinds[i])].m_nValue = nValues[i];
    }
    std::vector<SiteCell> scored;
    std::vector<SiteCell> priced;
    for (std::int16_t i = 0; i < 5; ++i) {
        // Cells 0 to 3 sit at x = 1 on rows 1, 3, 5 and 7, and cell 4 at (5, 1). The priced cells
        // sit 10 columns further east.
        const auto y = static_cast<std::int16_t>(1 + 2 * (i % 4));
        const auto x = static_cast<std::int16_t>(i < 4 ? 1 : 5);
        scored.push_back({x, y});
        // For the scored cells the part goes on the neighbour to the east. For the priced cells it
        // goes on the cell itself, so the building sets the site's value.
        f.city.part(x + 1, y, nKinds[i], 0);
        priced.push_back({static_cast<std::int16_t>(x + 11), y});
        f.city.part(x + 11, y, nKinds[i], 0);
    }
    f.load();
    Company& rival = f.addRival(3, 0);
    ScriptedSites scoredSites(f.host.m_map, scored);
    BestSiteGenerator best(scoredSites, rival, 4, 5);
    SiteCell cell;
    ASSERT_TRUE(best.getSite(cell));
    // The scores 55 and 55 tie, and the earlier cell, index 1, wins over index 2.
    EXPECT_EQ(cell.x, scored[1].x);
    EXPECT_EQ(cell.y, scored[1].y);

    ScriptedSites pricedSites(f.host.m_map, priced);
    CheapestSiteGenerator cheapest(pricedSites, 1.0f, 3, 5);
    ASSERT_TRUE(cheapest.getSite(cell));
    // The values 7 and 7 tie, and again the earlier cell wins.
    EXPECT_EQ(cell.x, priced[1].x);
    EXPECT_EQ(cell.y, priced[1].y);
    EXPECT_EQ(getSitePrice(f.host.m_map, cell.x, cell.y, 1.0f, 3), 144 * 7);
}

// A search keeps each cell's survey; a survey asked with another radius or
// chain is run anew, and the map's answer is the same as a fresh survey's.
TEST(SiteGenerators, KeptSurveysAnswerAsTheMapDoes)
{
    RivalFixture f;
    // A kind-2 building at (3, 9) and a kind-10 part at (12, 11) sit on either side of the
    // surveyed cell (8, 10).
    f.city.part(3, 9, 2, 0);
    f.city.part(12, 11, 10, 0);
    f.load();
    SiteSurveys surveys(f.host.m_map);
    const auto fresh = [&f](std::int32_t nRadius, std::int32_t nOwnKind) {
        SiteQuery query;
        query.m_nX = 8;
        query.m_nY = 10;
        query.m_nBudget = nRadius;
        query.m_nOwnKind = nOwnKind;
        f.host.m_map.evaluateSite(query);
        return query;
    };
    // The last ask repeats the first after a change of radius and of chain. The kept survey must
    // still match a fresh one.
    const std::pair<std::int32_t, std::int32_t> kAsks[] = {{20, 1}, {3, 1}, {20, 2}, {20, 1}};
    for (const auto& [nRadius, nOwnKind] : kAsks) {
        const SiteQuery expected = fresh(nRadius, nOwnKind);
        const SiteQuery& kept = surveys.survey(8, 10, nRadius, nOwnKind);
        EXPECT_EQ(kept.m_nScore, expected.m_nScore) << nRadius << " " << nOwnKind;
        EXPECT_EQ(kept.m_nOwnCount, expected.m_nOwnCount) << nRadius << " " << nOwnKind;
        EXPECT_EQ(findSiteCount(kept.m_rivalStores, 2), findSiteCount(expected.m_rivalStores, 2));
    }
    // Checks that the radius changes the answer, so the cases above truly test a re-run.
    EXPECT_NE(fresh(20, 1).m_nScore, fresh(3, 1).m_nScore);
    // For chain 2 the kind-2 building at (3, 9) counts as its own store.
    EXPECT_EQ(fresh(20, 2).m_nOwnCount, 1);
}

TEST(RivalStoreOpening, OpensAPaidStoreWithAManagerAPresetFloorAndTheNews)
{
    RivalFixture f;
    f.load();
    Company& rival = f.addRival(1, 1000000);
    f.manager.rebuild(&f.host);
    // A fixed seed makes the chosen site, and so the price and plant count, repeat from run to
    // run.
    gameSeedRandom(7);
    RivalStoreOpener opener(&f.host);
    ASSERT_TRUE(opener.openStore(rival, nullptr));
    // The test registers the new store with the manager itself after the opener has placed it.
    f.manager.addStore(rival);
    ASSERT_EQ(rival.getStoreCount(), 1u);
    const Store& store = *rival.getStore(0);
    // The cell gets the building kind equal to the rival's type, 1.
    EXPECT_EQ(f.host.m_map.getBuildingKind(store.m_wMapX, store.m_wMapY), 1);
    // Paid at the price the site had before the store stood on it.
    f.host.m_map.setBuilding(store.m_wMapX, store.m_wMapY, -1);
    const std::int32_t nPrice = getSitePrice(f.host.m_map, store.m_wMapX, store.m_wMapY, 10.0f, 1);
    f.host.m_map.setBuilding(store.m_wMapX, store.m_wMapY, 1);
    EXPECT_EQ(rival.m_qwCash, 1000000u - static_cast<std::uint64_t>(nPrice));
    ASSERT_NE(store.m_pManager, nullptr);
    EXPECT_TRUE(store.m_pManager->hasMover());
    // Kept below 9 so that the plant count falls within the preset sides checked at the end.
    ASSERT_LT(store.m_nPlantCount, 9u);
    EXPECT_EQ(store.m_pFloorPlan->m_nWidth, getPresetFloorSide(store.m_nPlantCount));
    EXPECT_EQ(store.m_pFloorPlan->m_nHeight, store.m_pFloorPlan->m_nWidth);
    ASSERT_EQ(f.host.m_news.size(), 1u);
    EXPECT_EQ(f.host.m_news[0].nEvent, EVENT_RIVAL_OPENS_STORE);
    EXPECT_EQ(f.host.m_news[0].sText, "NEWS: FAMILIAR opens");
    EXPECT_EQ(f.host.m_news[0].nMilliseconds, 10000u);
    // The manager tracks the store with its survey.
    const RivalEntry* pEntry = f.manager.findEntry(rival);
    ASSERT_EQ(pEntry->m_stores.getCount(), 1u);
    EXPECT_EQ(static_cast<RivalStoreEntry*>(pEntry->m_stores.getHead())->m_pStore, &store);

    // Each pair is a plant count and the side of its square floor plan. For example, 0 and 2 give
    // 12, 3 to 5 give 14, and 6 and 8 give 16.
    const std::uint32_t sides[][2] = {{0, 12}, {2, 12}, {3, 14}, {4, 14}, {5, 14}, {6, 16}, {8, 16}};
    for (const auto& side : sides) {
        EXPECT_EQ(getPresetFloorSide(side[0]), side[1]) << side[0];
    }
}

TEST(RivalStoreOpening, RefusedWithoutAnAffordableSiteAndWithoutNews)
{
    RivalFixture f;
    f.load();
    // With a cash of 1000 no site on this map is affordable.
    Company& rival = f.addRival(0, 1000);
    gameSeedRandom(3);
    RivalStoreOpener opener(&f.host);
    EXPECT_FALSE(opener.openStore(rival, nullptr));
    EXPECT_EQ(rival.getStoreCount(), 0u);
    // A refused opening leaves the cash, the store list and the news untouched.
    EXPECT_EQ(rival.m_qwCash, 1000u);
    EXPECT_TRUE(f.host.m_news.empty());
}

TEST(RivalStoreOpening, AShyChainKeepsAwayFromOtherChainsWhileItCan)
{
    // The player's store stands at (2, 12): its chain reaches the cells of
    // the street's west end. A type-2 rival opens where no other chain is.
    for (std::uint32_t nSeed = 1; nSeed <= 6; ++nSeed) {
        RivalFixture f;
        f.load();
        f.host.m_pPlayer = new Company;
        f.host.m_pPlayer->init(&f.simHost);
        f.host.m_pPlayer->m_nCompanyType = 4;
        // The player's chain is marked on the map by building kind 4 at (2, 12). No player store
        // is added.
        f.host.m_map.setBuilding(2, 12, 4);
        Company& rival = f.addRival(2, 1000000);
        gameSeedRandom(nSeed);
        RivalStoreOpener opener(&f.host);
        ASSERT_TRUE(opener.openStore(rival, nullptr));
        const Store& store = *rival.getStore(0);
        SiteQuery query;
        query.m_nX = store.m_wMapX;
        query.m_nY = store.m_wMapY;
        query.m_nOwnKind = 2;
        // The survey is run from chain 2's view. An empty m_rivalStores means no other chain lies
        // within its reach.
        f.host.m_map.evaluateSite(query);
        EXPECT_TRUE(query.m_rivalStores.empty()) << nSeed << " at " << store.m_wMapX << "," << store.m_wMapY;
    }
    // Where every site has another chain around, the exclusions go.
    RivalFixture crowded;
    crowded.load();
    // Kind-0 buildings on every other cell of the rows beside the street put another chain near
    // every site.
    for (std::int32_t x = 0; x < 20; x += 2) {
        crowded.host.m_map.setBuilding(x, 9, 0);
        crowded.host.m_map.setBuilding(x, 11, 0);
    }
    crowded.addRival(0, 1000000);
    Company& shy = crowded.addRival(2, 1000000);
    gameSeedRandom(5);
    RivalStoreOpener opener(&crowded.host);
    // Even with no site clear of other chains, the type-2 rival still opens a store.
    EXPECT_TRUE(opener.openStore(shy, nullptr));
}

TEST(RivalTurns, SeededTurnsOpenStoresOnTheChainsSitesAndRepeat)
{
    struct Outcome
    {
        std::vector<std::uint64_t> cash;
        std::vector<std::uint32_t> cells;
        std::size_t nNews = 0;
    };
    auto play = [](std::uint32_t nSeed) {
        RivalFixture f;
        // Level 2 is set before any turn, and getCityLevel returns it.
        f.host.m_nLevel = 2;
        f.load();
        for (std::uint32_t nType : {0u, 1u, 3u}) {
            f.addRival(nType, 3000000);
        }
        f.manager.rebuild(&f.host);
        gameSeedRandom(nSeed);
        // Forty turns from one seed, with no month ends in between.
        for (int nTurn = 0; nTurn < 40; ++nTurn) {
            f.manager.runAI();
        }
        Outcome out;
        out.nNews = f.host.m_news.size();
        for (ListNode* p = f.host.m_rivals.getHead(); p != nullptr; p = p->getNext()) {
            const auto& rival = *static_cast<Company*>(p);
            out.cash.push_back(rival.m_qwCash);
            const RivalEntry* pEntry = f.manager.findEntry(rival);
            // The manager's store entries must stay in step with the company's stores after every
            // opening.
            EXPECT_EQ(pEntry->m_stores.getCount(), rival.getStoreCount());
            for (ListNode* s = rival.m_pStores.getHead(); s != nullptr; s = s->getNext()) {
                const auto& store = *static_cast<Store*>(s);
                EXPECT_EQ(f.host.m_map.getBuildingKind(store.m_wMapX, store.m_wMapY),
                          static_cast<std::int32_t>(rival.m_nCompanyType));
                // No store may stand on a road cell.
                EXPECT_NE(f.host.m_map.getZoneType(store.m_wMapX, store.m_wMapY), ZONE_ROAD);
                // Each cell is packed as x << 16 | y, so the two runs can be compared as one
                // ordered list.
                out.cells.push_back(static_cast<std::uint32_t>(store.m_wMapX) << 16 | store.m_wMapY);
            }
        }
        return out;
    };
    const Outcome first = play(11);
    const Outcome again = play(11);
    // Three millions over a million and the level-2 threshold: every chain opens.
    EXPECT_GE(first.cells.size(), 3u);
    // The same seed must give the same cash, cells and news count, which shows the turns draw only
    // from the seeded game random.
    EXPECT_EQ(first.cash, again.cash);
    EXPECT_EQ(first.cells, again.cells);
    EXPECT_EQ(first.nNews, again.nNews);
}
