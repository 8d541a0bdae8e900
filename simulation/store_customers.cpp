// A store's customers: arrivals, the choice of goods, passing by, and the
// customer part of the store step.
#include <algorithm>
#include <cmath>

#include "simulation/company.h"
#include "simulation/game_random.h"
#include "simulation/simulation_host.h"
#include "simulation/store.h"
#include "simulation/store_fixtures.h"

namespace {

// Customer kinds by hour of the game day. admitCustomers picks one of a row's twenty entries at
// random, so a kind listed more often in a row arrives more often in that hour.
constexpr std::int32_t KINDS_BY_HOUR[24][20] = {
    {28, 28, 28, 33, 39, 29, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32},
    {28, 28, 28, 33, 38, 29, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32},
    {28, 28, 28, 33, 39, 29, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32},
    {38, 39, 28, 33, 28, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 21},
    {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 34, 35, 36, 37},
    {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 15, 16, 15, 16},
    {1, 2, 3, 4, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 9, 10, 11, 12, 13, 14},
    {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 11, 12, 13, 14, 34, 35, 36, 37, 24, 18},
    {33, 5, 6, 5, 6, 5, 6, 5, 6, 34, 35, 36, 37, 34, 35, 36, 37, 7, 8, 40},
    {1, 2, 3, 4, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 17, 21, 34, 35, 36, 37},
    {5, 6, 7, 8, 5, 6, 7, 8, 34, 35, 36, 37, 18, 19, 20, 21, 22, 23, 24, 25},
    {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 34, 35, 36, 37},
    {38, 39, 34, 35, 36, 37, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30},
    {38, 39, 34, 35, 36, 37, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30},
    {38, 39, 34, 35, 36, 37, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30},
    {7, 8, 34, 35, 36, 37, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30},
    {33, 9, 10, 9, 10, 7, 8, 34, 35, 36, 37, 17, 18, 19, 20, 24, 25, 26, 27, 30},
    {9, 10, 11, 12, 13, 14, 11, 12, 13, 14, 7, 8, 34, 35, 36, 37, 15, 16, 2, 4},
    {1, 3, 11, 12, 13, 14, 11, 12, 13, 14, 34, 35, 36, 37, 15, 16, 18, 24, 19, 25},
    {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 34, 35, 36, 37},
    {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 34, 35, 36, 37},
    {29, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 26, 27, 32},
    {29, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 27, 26, 30},
    {28, 29, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 26, 27},
};

// Marks a table entry that findShelfOfKind serves with any fixture but a plant.
constexpr std::int32_t ANY = -1;
// Fixture kinds each customer type looks for (-1: any fixture but a plant).
constexpr std::int32_t KINDS_BY_TYPE[CUSTOMER_TYPE_COUNT + 1][20] = {
    {0, 30, 0, 30, 0, 30, 0, 30, 0, 30, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {19, 20, 10, 19, 20, 10, 19, 20, 10, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {1, 2, 3, 4, 5, 8, 9, 11, 13, 24, 25, 26, 1, 2, 3, 4, 5, 8, ANY, ANY},
    {1, 2, 3, 4, 5, 8, 11, 12, 24, 25, 26, 26, 25, 24, 13, 11, 8, 5, ANY, ANY},
    {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15, 24, 25, 26, ANY, ANY, ANY, ANY, ANY},
    {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 20, 21, 22, 24, 25, 26, ANY},
    {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {0, 30, 0, 30, 0, 30, 0, 30, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {14, 15, 16, 20, 21, 27, 28, 27, 28, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {0, 30, 1, 2, 3, 0, 30, 1, 2, 3, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {1, 3, 4, 1, 3, 4, 1, 3, 4, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {1, 2, 3, 8, 1, 2, 3, 8, 1, 3, 4, 8, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {1, 2, 3, 8, 1, 2, 3, 8, 1, 2, 3, 8, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// chooseWantedGoods gives up after this many shelves with no slot to pick, so a store of empty
// shelves cannot keep it drawing.
constexpr std::int32_t GOODS_MISSING_ATTEMPTS = 11;
// Newcomers one step may admit; far above any real surroundings' rate, it
// only keeps a corrupt arrival rate from filling memory with customers.
constexpr std::uint32_t MAX_ARRIVALS_PER_STEP = 1000;

// Added to the hour factor in admitCustomers, where a larger sum lowers both the group draw and
// the arrival rate through 1 - f. Weathers other than 2, 3 and 4 add nothing.
float getWeatherArrivalFactor(std::uint32_t nWeather)
{
    if (nWeather == 2)
        return 0.25f;
    if (nWeather == 3 || nWeather == 4)
        return 0.75f;
    return 0.0f;
}

// The hour wraps modulo 24, so any hour count indexes the table.
float getHourArrivalFactor(std::uint32_t nHour)
{
    static constexpr float FACTORS[24] = {0.75f, 0.75f, 0.95f, 0.95f, 0.95f, 0.95f, 0.85f, 0.5f,
                                          0.0f,  0.65f, 0.65f, 0.4f,  0.0f,  0.3f,  0.65f, 0.65f,
                                          0.65f, 0.0f,  0.0f,  0.35f, 0.35f, 0.35f, 0.65f, 0.65f};
    return FACTORS[nHour % 24];
}

// Price ratio of the company's price to the catalogue's.
double getPriceRatio(const Company* pCompany, std::uint32_t nGoods)
{
    // Without a company, every price counts as equal to the catalogue's.
    if (!pCompany)
        return 1.0;
    const std::uint32_t nCatalogue = pCompany->getCataloguePrice(nGoods);
    const std::uint32_t nPrice = pCompany->getPrice(nGoods);
    // A free catalogue item that the company sells for money gets a ratio of 1e9. That is far past
    // every tier of judgePrice, so the item is not taken.
    if (nCatalogue == 0)
        return nPrice == 0 ? 1.0 : 1e9;
    return static_cast<double>(nPrice) / static_cast<double>(nCatalogue);
}

// The customers of a store lie apart on the heap: ask for the next one's
// step data while this one steps.
void prefetchCustomer(const Customer* pCustomer)
{
    const char* p = reinterpret_cast<const char*>(pCustomer);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    // The mover's step fields, its first path cells and its actions' head:
    // addresses only, nothing read before it arrives.
    const PersonMover& mover = pCustomer->getOwnMover();
    __builtin_prefetch(&mover);
    __builtin_prefetch(reinterpret_cast<const char*>(&mover) + 64);
    __builtin_prefetch(&mover.m_actions);
}

} // namespace

// Takes a customer of the given kind from the pool, queues a walk to one of the two cells before
// the door, then lists and counts it. Returns nullptr only when there is no pool.
Customer* Store::admitCustomer(std::int32_t nKind)
{
    if (!g_pCustomerPool)
        return nullptr;
    Customer* pCustomer = g_pCustomerPool->take(makeInitRecord(nKind));
    const GridCell front = getDoorFront(static_cast<std::uint32_t>(gameRandom() % 2), true);
    pCustomer->m_pMover->pushBack(front.x, front.y, ACTION_WALK);
    m_pCustomers->append(pCustomer);
    ++m_nCustomersInStore;
    return pCustomer;
}

// Marks the customer's cell free (0xFF, the value updateOccupancy writes for a cell left),
// skipping cells outside the grid, then hands the customer back to the pool. The pointer must not
// be used afterwards.
void Store::dismissCustomer(Customer* pCustomer)
{
    m_pCustomers->remove(pCustomer);
    const GridCell cell = pCustomer->m_pMover->m_cell;
    if (cell.x < STORE_GRID_SIZE && cell.y < STORE_GRID_SIZE)
        m_abOccupancy[cell.x + STORE_GRID_SIZE * cell.y] = 0xFF;
    if (g_pCustomerPool)
        g_pCustomerPool->giveBack(pCustomer);
}

void Store::dismissAllCustomers()
{
    // Each call unlinks the head, so the loop ends when the list is empty.
    while (ListNode* p = m_pCustomers->getHead())
        dismissCustomer(static_cast<Customer*>(p));
}

// The larger r is, the likelier the visitor shops. It chooses goods when a draw modulo 15 is at
// most r, and otherwise only passes by.
void Store::admitGroupVisitor(std::int32_t nKind, std::int32_t r)
{
    Customer* pCustomer = admitCustomer(nKind);
    if (!pCustomer)
        return;
    if (gameRandom() % 15 <= r)
        chooseWantedGoods(pCustomer);
    else
        sendPasserBy(pCustomer);
}

bool Store::admitCustomers()
{
    // Missing customer info is a failure. A missing floor plan only means there is nothing to do.
    if (!m_pCustomerInfo)
        return false;
    if (!m_pFloorPlan)
        return true;
    ISimulationHost* pHost = getHost();
    const std::uint32_t nWeather = pHost ? pHost->getWeatherState() : 0;
    const std::uint32_t nHour = pHost ? pHost->getGameHour() % 24 : 12;
    float f = getWeatherArrivalFactor(nWeather) + getHourArrivalFactor(nHour);
    // The two factors can sum past 1; weather 3 at hour 2 gives 0.75 + 0.95. Then f becomes 0.99,
    // so 1 - f stays above zero. A sum of exactly 1.0 is kept.
    if (f > 1.0f)
        f = 0.99f;
    // The cast of f adds 0 unless f is exactly 1.0. The limit is effect B's value plus capacity,
    // floored at 0, and once more customers than that are counted nobody new comes this step.
    const std::int64_t nLimit = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(m_effectB.m_nValue) + m_nCapacity + static_cast<std::int64_t>(f));
    if (m_nCustomersInStore > nLimit)
        return true;
    // g runs up to 10 and sets the shopping chance below, a draw modulo 20 at most g. So g = 10
    // shops 11 times in 20.
    const std::int64_t g =
        std::min<std::int64_t>((static_cast<std::int64_t>(m_effectA.m_nValue) + m_nOverall) / 100, 10);
    // r is a draw below 100 scaled down by 1 - f. At f = 0.99 it is 0, and no group can pass the
    // tests below.
    const std::int32_t r = static_cast<std::int32_t>(static_cast<float>(gameRandom() % 100) * (1.0f - f));

    // The group shares compare unsigned: a share above 100 brings nobody.
    const std::array<std::uint32_t, 5>& info = m_pCustomerInfo->m_anValues;
    const std::uint32_t ur = static_cast<std::uint32_t>(r);
    // A share of 30 lets its group in when r exceeds 70. Each of the four groups is tested on its
    // own, so one step can bring several.
    if (ur > 100u - info[2]) {
        // The first group's kind is 39, 40 or 41, each for one value of the draw modulo 3.
        const std::int32_t a = gameRandom() % 3;
        admitGroupVisitor(a == 2 ? 39 : a == 1 ? 40 : 41, r);
    }
    if (ur > 100u - info[4])
        admitGroupVisitor(43, r);
    if (ur > 100u - info[3])
        admitGroupVisitor(42, r);
    if (ur > 100u - info[1])
        admitGroupVisitor(44, r);

    // e is the base rate info[0] reduced by 1 - f. A result of zero or less falls back to 100.
    float e = static_cast<float>(info[0]) * (1.0f - f);
    if (e <= 0.0f)
        e = 100.0f;
    // The fraction carries over in a global accumulator. With e = 100 and 60-minute steps it grows
    // by about 0.0069 a step, about one newcomer per 144 steps.
    g_fArrivalAccumulator += 0.5f * e / 120.0f / 3600.0f * static_cast<float>(m_nStepMinutes);
    std::uint32_t n = 0;
    // Only a value above 1.0 yields arrivals. The whole part, capped by MAX_ARRIVALS_PER_STEP,
    // becomes n, and the fraction stays for later steps.
    if (g_fArrivalAccumulator > 1.0f) {
        const float fWhole = std::floor(g_fArrivalAccumulator);
        n = fWhole < static_cast<float>(MAX_ARRIVALS_PER_STEP) ? static_cast<std::uint32_t>(fWhole)
                                                               : MAX_ARRIVALS_PER_STEP;
        g_fArrivalAccumulator -= fWhole;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        Customer* pCustomer = admitCustomer(KINDS_BY_HOUR[nHour][gameRandom() % 20]);
        if (!pCustomer)
            break;
        // A newcomer shops only while the customers inside are within the shopping limit; the rest
        // pass by.
        if (gameRandom() % 20 <= g && m_nCustomersInside <= m_nShoppingLimit) {
            chooseWantedGoods(pCustomer);
            // Opinions start from the store's ratings. Staff attitude 700 adds (7 - 5) * 5 = 10,
            // and cleanliness 300 adds (3 - 5) * 10 = -20.
            pCustomer->addOpinion(TOPIC_STAFF_ATTITUDE, (static_cast<std::int32_t>(m_nStaffAttitude) / 100 - 5) * 5);
            pCustomer->addOpinion(TOPIC_CLEANLINESS, (static_cast<std::int32_t>(m_nCleanliness) / 100 - 5) * 10);
        } else {
            sendPasserBy(pCustomer);
        }
    }
    return true;
}

Shelf* Store::findShelfOfKind(std::int32_t nKind)
{
    // Clamping to STORE_SHELF_ROOM keeps apMatches in bounds. Index 0 is never chosen, so a store
    // with only the placeholder has nothing to give.
    const std::uint32_t nCount = std::min(m_nShelfCount, STORE_SHELF_ROOM);
    if (nCount <= 1)
        return nullptr;
    // Without a fixture table every shelf counts as kind 0.
    const FixtureTable* pTable = getHost() ? getHost()->getFixtureTable() : nullptr;
    auto kindOf = [&](const Shelf* pShelf) -> std::int32_t {
        return pTable ? pTable->getKind(pShelf->m_wFixtureIndex) : 0;
    };
    if (nKind == ANY) {
        // Drawn again while it is a plant, once there is a fixture that is not.
        const bool bAny = std::any_of(m_ppShelves + 1, m_ppShelves + nCount, [&](const Shelf* p) {
            return p && kindOf(p) != FIXTURE_KIND_PLANT;
        });
        if (!bAny)
            return nullptr;
        // The any_of check above ensures a non-plant shelf exists, so every draw has a chance to
        // end the loop.
        for (;;) {
            Shelf* pShelf = m_ppShelves[gameRandom() % (nCount - 1) + 1];
            if (pShelf && kindOf(pShelf) != FIXTURE_KIND_PLANT)
                return pShelf;
        }
    }
    Shelf* apMatches[STORE_SHELF_ROOM];
    std::uint32_t nMatches = 0;
    for (std::uint32_t i = 1; i < nCount; ++i)
        if (m_ppShelves[i] && kindOf(m_ppShelves[i]) == nKind)
            apMatches[nMatches++] = m_ppShelves[i];
    // Returns one matching shelf at random, or nullptr when none matches.
    return nMatches ? apMatches[gameRandom() % nMatches] : nullptr;
}

void Store::judgePrice(Customer* pCustomer, std::uint32_t nGoods, bool& bTaken)
{
    // b = working overall times 0.0005 widens the upper tiers. At an overall of 400, b = 0.2, so a
    // ratio of 1.35 lands below b + 1.2 and costs only (-1, -10).
    const double q = getPriceRatio(m_pCompany, nGoods);
    const double b = m_nWorkingOverall * 0.0005;
    auto judge = [&](std::int32_t nSatisfaction, std::int32_t nOpinion) {
        addPriceSatisfaction(nSatisfaction);
        pCustomer->addOpinion(TOPIC_PRICES, nOpinion);
    };
    // The goods are taken unless the ratio passes b + 1.8.
    bTaken = true;
    // The first two tests stand apart from the chain below. A ratio of 1.02 is judged twice, (5,
    // 15) then (2, 10), and one below 1.0 is judged three times.
    if (q < 1.0)
        judge(10, 20);
    if (q < 1.03)
        judge(5, 15);
    if (q < 1.05)
        judge(2, 10);
    else if (q < 1.1)
        judge(1, 5);
    else if (q < b + 1.2)
        judge(-1, -10);
    else if (q < b + 1.3)
        judge(-2, -15);
    else if (q < b + 1.4)
        judge(-4, -20);
    else if (q < b + 1.5)
        judge(-5, -25);
    else if (q < b + 1.6)
        judge(-8, -30);
    else if (q < b + 1.7)
        judge(-10, -35);
    else if (q > b + 1.8) {
        judge(-15, -40);
        bTaken = false;
    }
}

bool Store::chooseWantedGoods(Customer* pCustomer)
{
    // The wanted lists are reset, so a customer that gets no picks only looks around and leaves.
    pCustomer->m_apWantedShelf.fill(nullptr);
    pCustomer->m_apWantedSlot.fill(nullptr);
    pCustomer->m_nPickIndex = 0;
    pCustomer->m_nWantedCount = 0;
    PersonMover& mover = *pCustomer->m_pMover;
    // n is 0, 1 or 2 picks; at 0 the customer wants nothing.
    const std::int32_t n = gameRandom() % 3;
    const ISimulationHost* pHost = getHost();
    const GoodsCatalogue* pCatalogue = pHost ? pHost->getGoodsCatalogue() : nullptr;
    const std::uint32_t nWeather = pHost ? pHost->getWeatherState() : 0;
    // Types above CUSTOMER_TYPE_COUNT use the table's last row.
    const std::int32_t* pKinds = KINDS_BY_TYPE[std::min<std::uint32_t>(pCustomer->m_nType, CUSTOMER_TYPE_COUNT)];
    // A suspended store, or one with only the placeholder shelf, sells nothing.
    if (m_nShelfCount > 1 && !m_bSuspended) {
        std::int32_t nKind = ANY;
        std::int32_t nMisses = 0;
        // j counts picks, not tries. A kind with no shelf uses up a pick, while a shelf without a
        // slot is tried again and counted in nMisses instead.
        for (std::int32_t j = 0; j < n;) {
            if (j == 0) {
                // The first pick is kind 24 two times in thirty, and otherwise comes from the
                // type's row.
                nKind = gameRandom() % 30 < 2 ? 24 : pKinds[gameRandom() % 20];
            } else if (nWeather == 3 || nWeather == 4) {
                if (gameRandom() % 5 == 0)
                    nKind = 19;
            } else if (nWeather == 2) {
                if (gameRandom() % 10 == 0)
                    nKind = 19;
            } else {
                nKind = pKinds[gameRandom() % 20];
            }
            Shelf* pShelf = findShelfOfKind(nKind);
            if (!pShelf) {
                ++j;
                continue;
            }
            ShelfSlot* pSlot = pShelf->pickSlot(pCatalogue);
            if (!pSlot) {
                if (++nMisses >= GOODS_MISSING_ATTEMPTS)
                    break;
                continue;
            }
            bool bTaken = false;
            judgePrice(pCustomer, pSlot->m_nGoodsId, bTaken);
            // A taken item beyond MAX_WANTED_ITEMS still uses up its pick but is not stored.
            if (bTaken && pCustomer->m_nWantedCount < MAX_WANTED_ITEMS) {
                pCustomer->queueTakeAction(pShelf->m_wX, pShelf->m_wY, pShelf->m_nRotation);
                pCustomer->m_apWantedShelf[pCustomer->m_nWantedCount] = pShelf;
                pCustomer->m_apWantedSlot[pCustomer->m_nWantedCount] = pSlot;
                ++pCustomer->m_nWantedCount;
            }
            ++j;
        }
        // Whoever carries goods queues at the counter and pays.
        if (pCustomer->m_nWantedCount > 0 && m_pCounter && m_pFloorPlan) {
            // The queue is joined at the last wanted shelf's cell, then the wait cell lies two
            // cells from the counter by its rotation. Rotation 2 gives y - 2 with facing 3, 1
            // gives x - 2 with facing 1, 3 gives x + 2 with facing 2, and any other gives y + 2
            // with facing 0.
            const Shelf* pLast = pCustomer->m_apWantedShelf[pCustomer->m_nWantedCount - 1];
            mover.pushBack(pLast->m_wX, pLast->m_wY, ACTION_JOIN_QUEUE);
            const GridCell counter{m_pFloorPlan->m_counterCell.x, m_pFloorPlan->m_counterCell.y};
            switch (m_pCounter->m_nRotation) {
            case 2:
                mover.pushBackFacing(counter.x, static_cast<std::uint16_t>(counter.y - 2), ACTION_WAIT_AT_COUNTER, 3);
                break;
            case 1:
                mover.pushBackFacing(static_cast<std::uint16_t>(counter.x - 2), counter.y, ACTION_WAIT_AT_COUNTER, 1);
                break;
            case 3:
                mover.pushBackFacing(static_cast<std::uint16_t>(counter.x + 2), counter.y, ACTION_WAIT_AT_COUNTER, 2);
                break;
            default:
                mover.pushBackFacing(counter.x, static_cast<std::uint16_t>(counter.y + 2), ACTION_WAIT_AT_COUNTER, 0);
                break;
            }
        }
    }
    // Shoppers and those who found nothing both end by leaving, here with bByDoorColumn false.
    queueExit(&mover, ACTION_LOOK_AROUND, false);
    return true;
}

// Queues the way out: a door-front cell with the given action, then an exit on the last row or
// column, reached with ACTION_LEAVE.
void Store::queueExit(PersonMover* pMover, std::uint32_t nFrontAction, bool bByDoorColumn)
{
    const GridCell front = getDoorFront(static_cast<std::uint32_t>(gameRandom() % 2), bByDoorColumn);
    pMover->pushBack(front.x, front.y, nFrontAction);
    const GridCell door = getDoorCell();
    const std::uint32_t nWidth = getWidth();
    const std::uint32_t nHeight = getHeight();
    const std::uint16_t r6 = static_cast<std::uint16_t>(gameRandom() % 6);
    GridCell exit;
    // Draws 0 to 2 leave by the last row at column r6; draws 3 to 5 leave by the last column at
    // row r6 - 3. With r6 = 4 and width 20, the exit is (19, 1).
    if (r6 <= 2) {
        exit = GridCell{r6, static_cast<std::uint16_t>(nHeight > 0 ? nHeight - 1 : 0)};
        // With the door on row 3, or on column 3 below, a diagonal waypoint (r6, r6) comes before
        // the exit.
        if (door.y == 3)
            pMover->pushBack(r6, r6, ACTION_WALK);
    } else {
        const std::uint16_t c = static_cast<std::uint16_t>(r6 - 3);
        exit = GridCell{static_cast<std::uint16_t>(nWidth > 0 ? nWidth - 1 : 0), c};
        if (door.x == 3)
            pMover->pushBack(c, c, ACTION_WALK);
    }
    pMover->pushBack(exit.x, exit.y, ACTION_LEAVE);
}

// Routes the customer along the front without entering. It goes from its current cell to a
// diagonal corner and past a door-front cell where it looks around, then leaves at the opposite
// corner.
bool Store::sendPasserBy(Customer* pCustomer)
{
    PersonMover& mover = *pCustomer->m_pMover;
    const std::uint32_t r = static_cast<std::uint32_t>(gameRandom() % 2);
    const GridCell door = getDoorCell();
    const GridCell start = mover.m_cell;
    const std::uint16_t nWidth = static_cast<std::uint16_t>(getWidth());
    const std::uint16_t nHeight = static_cast<std::uint16_t>(getHeight());
    // r picks one of two neighbouring door cells. rowFront lies in row 2 at the door's x plus r,
    // and columnFront in column 2 at the door's y plus r.
    const GridCell rowFront{static_cast<std::uint16_t>(door.x + r), 2};
    const GridCell columnFront{2, static_cast<std::uint16_t>(door.y + r)};
    // A customer starting on the last column passes (y, y) and leaves at (0, height - 1). Anyone
    // else passes (x, x) and leaves at (width - 1, 0).
    if (nWidth > 0 && start.x == nWidth - 1) {
        const GridCell corner{start.y, start.y};
        // A door on row 3 uses the row front, and any other door the column front. The order of
        // corner and front flips between the two branches.
        if (door.y == 3) {
            mover.pushBack(rowFront.x, rowFront.y, ACTION_LOOK_AROUND);
            mover.pushBack(corner.x, corner.y, ACTION_WALK);
        } else {
            mover.pushBack(corner.x, corner.y, ACTION_WALK);
            mover.pushBack(columnFront.x, columnFront.y, ACTION_LOOK_AROUND);
        }
        mover.pushBack(0, static_cast<std::uint16_t>(nHeight > 0 ? nHeight - 1 : 0), ACTION_LEAVE);
    } else {
        const GridCell corner{start.x, start.x};
        if (door.y == 3) {
            mover.pushBack(corner.x, corner.y, ACTION_WALK);
            mover.pushBack(rowFront.x, rowFront.y, ACTION_LOOK_AROUND);
        } else {
            mover.pushBack(columnFront.x, columnFront.y, ACTION_LOOK_AROUND);
            mover.pushBack(corner.x, corner.y, ACTION_WALK);
        }
        mover.pushBack(static_cast<std::uint16_t>(nWidth > 0 ? nWidth - 1 : 0), 0, ACTION_LEAVE);
    }
    return true;
}

// pWaiting ends as the last customer in list order that waits at the counter this step. It keeps
// its old value when none does.
void Store::stepCustomers(Customer*& pWaiting)
{
    // Both counts are rebuilt by stepCustomer during the loop below.
    m_nCustomersInStore = 0;
    m_nCustomersInside = 0;
    CustomerStepShared shared;
    shared.pHost = getHost();
    // No plants and an overall below 10 make the divisor 0: no litter then.
    const std::uint64_t nDivisor = (std::uint64_t{m_nPlantCount} * 7 + m_nOverall / 10) * 3;
    shared.nLitterDivisor = static_cast<std::uint32_t>(std::min<std::uint64_t>(nDivisor, UINT32_MAX));
    if (shared.nLitterDivisor != 0)
        shared.nLitterMultiplier = UINT64_MAX / shared.nLitterDivisor + 1;
    for (ListNode* p = m_pCustomers->getHead(); p;) {
        // The next node is read before stepping because stepCustomer may dismiss and unlink the
        // current one.
        ListNode* pNext = p->getNext();
        if (pNext)
            prefetchCustomer(static_cast<const Customer*>(pNext));
        stepCustomer(static_cast<Customer*>(p), pWaiting, shared);
        p = pNext;
    }
}

// Inlined into the loop: every customer runs it every store step.
[[gnu::always_inline]] inline bool Store::stepCustomer(Customer* pCustomer, Customer*& pWaiting,
                                                      const CustomerStepShared& shared)
{
    // Returns false when the customer left and was dismissed, true otherwise; the loop in
    // stepCustomers does not use the value.
    ISimulationHost* pHost = shared.pHost;
    ++m_nCustomersInStore;
    PersonMover& mover = *pCustomer->m_pMover;
    // The mover rewrites the record only when it reports MOVER_BUSY.
    ScreenRecord& record = pCustomer->m_ScreenRecord;
    // Action and cell are read before the step so that changes can be seen after it.
    const std::uint32_t nPreviousAction = record.m_nState;
    const std::uint32_t nOldCell = record.m_nCellX + STORE_GRID_SIZE * record.m_nCellY;
    const std::int32_t nReport = mover.step(record, pHost, &m_pathMemo);
    // A customer with nothing left to do (its way out was blocked) leaves
    // too, or it would hold its place in the store for good.
    if (nReport == MOVER_GONE || nReport == MOVER_NOTHING_TO_DO) {
        dismissCustomer(pCustomer);
        return false;
    }
    if (mover.m_nState == ACTION_WAIT_AT_COUNTER) {
        pWaiting = pCustomer;
        m_bCustomerWaiting = 1;
    }
    if (mover.m_bInQueue)
        stepQueuingCustomer(pCustomer, nOldCell);
    // The action's start effect runs once, on the step the state changes.
    if (record.m_nState != nPreviousAction)
        beginCustomerAction(pCustomer, pHost);
    pCustomer->updateMoodBand();
    record.m_nBubblePicture = getMoodBubblePicture(pCustomer->m_nMoodBand);
    // Customers go in and out all the time, in no pattern a processor
    // could learn: the inside part selects by a mask, without a branch.
    const bool bInside = pCustomer->isInside();
    const std::uint32_t nStage = pCustomer->m_nBubbleStage;
    // The mask is all ones inside and zero outside. Inside, stage 1 becomes 2 and stage 3 stays 3;
    // outside, the stage keeps its value.
    const std::uint32_t nInsideMask = 0u - static_cast<std::uint32_t>(bInside);
    pCustomer->m_nBubbleStage = (std::min<std::uint32_t>(nStage + 1, 3) & nInsideMask) | (nStage & ~nInsideMask);
    record.m_nBubbleStage = pCustomer->m_nBubbleStage;
    dropLitter(pCustomer, shared, bInside);
    // The bool adds 1 or 0, again without a branch.
    m_nCustomersInside += bInside;
    return true;
}

void Store::stepQueuingCustomer(Customer* pCustomer, std::uint32_t nOldCell)
{
    // Being in the queue keeps the waiting flag raised.
    m_bCustomerWaiting = 1;
    // Waited minutes stop at 255 instead of wrapping in the byte.
    pCustomer->m_nMinutesWaited =
        static_cast<std::uint8_t>(std::min<std::uint32_t>(pCustomer->m_nMinutesWaited + m_nStepMinutes, 255));
    // After 120 minutes, each step complains with a chance that falls as cleanliness rises. At
    // cleanliness 800 a draw below 1000 must exceed 800, 199 times in 1000. At 600 or below the
    // losses double.
    if (pCustomer->m_nMinutesWaited >= 120 && static_cast<std::uint32_t>(gameRandom() % 1000) > m_nCleanliness) {
        const bool bDirty = m_nCleanliness <= 600;
        m_nCheckoutSpeed = clampRating(static_cast<std::int64_t>(m_nCheckoutSpeed) - (bDirty ? 2 : 1));
        pCustomer->changeMood(bDirty ? -2 : -1);
        pCustomer->addOpinion(TOPIC_CHECKOUT_WAITING, bDirty ? -4 : -2);
    }
    const ScreenRecord& record = pCustomer->m_ScreenRecord;
    // Only frames 0 to 23 have a direction in updateOccupancy; other frames leave the occupancy
    // map as it is.
    if (record.m_nFrame >= 0 && record.m_nFrame <= 23)
        updateOccupancy(pCustomer, record, nOldCell);
}

// Runs once per change of action. Taking goods spends the next wanted item, and paying plays the
// sound when there is a host.
void Store::beginCustomerAction(Customer* pCustomer, ISimulationHost* pHost)
{
    const std::uint32_t nAction = pCustomer->m_ScreenRecord.m_nState;
    if (nAction == ACTION_TAKE_GOODS)
        takeWantedGoods(pCustomer);
    else if (nAction == ACTION_PAY && pHost)
        pHost->playStoreSoundEffect6(this);
}

void Store::updateOccupancy(Customer* pCustomer, const ScreenRecord& record, std::uint32_t nOldCell)
{
    const PersonMover& mover = *pCustomer->m_pMover;
    const std::int32_t nFrame = record.m_nFrame;
    // Direction of the walk by the sprite frame, with its code and the
    // facing byte of someone standing there face to face.
    std::int32_t dx = 0, dy = 1, nCode = 3, nOccupant = 0;
    // Frames not listed below, such as 3 to 5, take the defaults: dy = 1, code 3 and occupant 0.
    if ((nFrame >= 9 && nFrame <= 11) || nFrame == 18 || nFrame == 19 || nFrame == 23) {
        dx = 0, dy = -1, nCode = 0, nOccupant = 3;
    } else if (nFrame <= 2 || nFrame == 12 || nFrame == 13 || nFrame == 20) {
        dx = 1, dy = 0, nCode = 1, nOccupant = 2;
    } else if ((nFrame >= 6 && nFrame <= 8) || nFrame == 16 || nFrame == 17 || nFrame == 22) {
        dx = -1, dy = 0, nCode = 2, nOccupant = 1;
    }
    std::int32_t nCounterCode = -1;
    if (m_pCounter) {
        const std::uint8_t o = m_pCounter->m_nRotation;
        // The counter's rotation maps to a walk code: 2 to 0, 1 to 2, 3 to 1, and any other to 3.
        nCounterCode = o == 2 ? 0 : o == 1 ? 2 : o == 3 ? 1 : 3;
    }
    const GridCell cell = mover.m_cell;
    if (cell.x >= STORE_GRID_SIZE || cell.y >= STORE_GRID_SIZE)
        return;
    const std::uint32_t nCell = cell.x + STORE_GRID_SIZE * cell.y;
    const std::int32_t nx = cell.x + dx;
    const std::int32_t ny = cell.y + dy;
    // The queue cell under the customer is cleared when its walk code matches the counter's code,
    // or when the cell ahead holds the facing in nOccupant. For example, a customer walking right
    // (code 1) toward a neighbour with facing 2.
    if (nx >= 0 && ny >= 0 && nx < static_cast<std::int32_t>(STORE_GRID_SIZE) &&
        ny < static_cast<std::int32_t>(STORE_GRID_SIZE) && m_pFloorPlan &&
        (nCounterCode == nCode || m_abOccupancy[nx + STORE_GRID_SIZE * ny] == nOccupant))
        m_pFloorPlan->m_pQueueGrid[nCell] = 0;
    // The old cell is freed before the new one is marked, so a customer that did not move still
    // ends marked with its facing.
    if (nOldCell < m_abOccupancy.size())
        m_abOccupancy[nOldCell] = 0xFF;
    m_abOccupancy[nCell] = mover.m_nFacing;
}

void Store::takeWantedGoods(Customer* pCustomer)
{
    // m_nPickIndex walks the wanted lists in the order chooseWantedGoods filled them, one entry
    // per take action.
    const std::uint32_t i = pCustomer->m_nPickIndex;
    if (i >= MAX_WANTED_ITEMS || i >= pCustomer->m_nWantedCount)
        return;
    ShelfSlot* pSlot = pCustomer->m_apWantedSlot[i];
    Shelf* pShelf = pCustomer->m_apWantedShelf[i];
    if (!pSlot)
        return;
    // Each take needs 2 units. A slot with fewer is dropped, and the customer looks around where
    // it stands, losing mood and opinion while the store's goods availability falls by 50.
    if (pSlot->m_nQuantity < 2) {
        pCustomer->m_apWantedSlot[i] = nullptr;
        const GridCell cell = pCustomer->m_pMover->m_cell;
        pCustomer->m_pMover->pushFront(cell.x, cell.y, ACTION_LOOK_AROUND);
        pCustomer->changeMood(-20);
        pCustomer->addOpinion(TOPIC_GOODS_FOUND, -50);
        m_nGoodsAvailability = clampRating(static_cast<std::int64_t>(m_nGoodsAvailability) - 50);
    } else {
        pSlot->m_nQuantity = static_cast<std::uint16_t>(pSlot->m_nQuantity - 2);
        // The shelf total falls by the same 2 units but never below 0.
        if (pShelf)
            pShelf->m_wTotalStock = static_cast<std::uint16_t>(pShelf->m_wTotalStock >= 2 ? pShelf->m_wTotalStock - 2 : 0);
        pCustomer->changeMood(15);
        pCustomer->addOpinion(TOPIC_GOODS_FOUND, 10);
        m_nGoodsAvailability = clampRating(static_cast<std::int64_t>(m_nGoodsAvailability) + 10);
    }
    // The index advances even when the slot was short, so the next take uses the next item.
    ++pCustomer->m_nPickIndex;
}

// Inlined: every customer's step asks it; the spot itself is rare.
[[gnu::always_inline]] inline void Store::dropLitter(Customer* pCustomer, const CustomerStepShared& shared,
                                                    bool bInside)
{
    // Bitwise & on bools evaluates both sides without a branch. Customers outside, or a zero
    // divisor, never add a spot.
    const bool bDraw = bInside & (shared.nLitterDivisor != 0);
    const std::uint32_t r = static_cast<std::uint32_t>(gameRandomIf(bDraw));
    // r is a multiple of the divisor exactly when r times the multiplier
    // wraps to below the multiplier (r and the divisor fit 32 bits).
    const bool bMultiple = r * shared.nLitterMultiplier <= shared.nLitterMultiplier - 1;
    if (bDraw & bMultiple)
        addDirtSpot(pCustomer->m_pMover->m_cell);
}

void Store::addDirtSpot(GridCell cell)
{
    // The kind is drawn either way, so that a full floor draws as any other.
    const auto nKind = static_cast<std::uint32_t>(gameRandom() % 3);
    // Spots past STORE_MOST_DIRT_SPOTS are dropped.
    if (m_vDirtSpots.size() < STORE_MOST_DIRT_SPOTS)
        m_vDirtSpots.push_back(DirtSpot{cell.x, cell.y, nKind});
}
