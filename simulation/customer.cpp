// Customer records, the people pool and the screens' customer list.
#include "simulation/customer.h"
#include "simulation/customer_comments.h"

#include <algorithm>
#include <cmath>

#include "platform/big5.h"
#include "simulation/game_random.h"
#include "simulation/goods_catalogue.h"
#include "simulation/store_fixtures.h"

namespace {

// Maps each kind index to a type from 1 to 15; several kinds share a type.
constexpr std::uint8_t KIND_TYPES[CUSTOMER_KIND_COUNT] = {
    1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9,
    10, 10, 10, 10, 11, 11, 12, 12, 12, 13, 14, 15};

// Indexed by type, so entry 0 serves the type-0 result of an unknown kind and gives speed 0.
constexpr std::uint32_t TYPE_SPEEDS[CUSTOMER_TYPE_COUNT + 1] = {0,  50, 80, 60, 70, 80, 80, 80,
                                                                 80, 80, 80, 90, 100, 100, 100, 100};

// Opinion slots of topics 9, 7, 5, 3, 1 and their comment weights.
constexpr std::uint32_t OPINION_TOPICS[5] = {TOPIC_GOODS_FOUND, TOPIC_PRICES, TOPIC_CHECKOUT_WAITING,
                                             TOPIC_CLEANLINESS, TOPIC_STAFF_ATTITUDE};
constexpr double OPINION_WEIGHTS[5] = {2.5, 2.0, 1.7, 1.5, 1.3};

} // namespace

// A kind outside 0 to CUSTOMER_KIND_COUNT - 1 gives type 0, which has speed 0 and an empty name.
std::uint8_t getCustomerType(std::int32_t nKind)
{
    return nKind >= 0 && nKind < CUSTOMER_KIND_COUNT ? KIND_TYPES[nKind] : 0;
}

const char* getCustomerTypeName(std::uint32_t nType)
{
    static constexpr const char* NAMES[CUSTOMER_TYPE_COUNT] = {
        "老人", "家庭主婦", "小童", "小學生", "中學生", "高中生", "大學生", "青年人",
        "大人", "上班族", "工人", "運動員", "警察", "消防員", "軍人"};
    // Types 1-15 index NAMES at type - 1, and the text is passed through big5Text. Type 0 and
    // anything above 15 give an empty string.
    if (nType < 1 || nType > CUSTOMER_TYPE_COUNT)
        return "";
    return big5Text(NAMES[nType - 1]);
}

std::uint32_t getCustomerTypeSpeed(std::uint32_t nType)
{
    return nType <= CUSTOMER_TYPE_COUNT ? TYPE_SPEEDS[nType] : 0;
}

// m_pMover must point at the member mover before reset, because reset calls through it.
Customer::Customer(const PersonInitRecord& init) : m_mover(init)
{
    m_pMover = &m_mover;
    reset(init);
}

Customer::~Customer() = default;

bool Customer::rerollMoodSeed()
{
    m_nMoodSeed = static_cast<std::uint8_t>(gameRandom());
    return true;
}

// Weights the seed 3, a 2 and b 5, out of 10. Example: seed 50, a 60, b 80 give (150 + 120 + 400)
// / 10 = 67.
void Customer::recomputeMood(std::int32_t a, std::int32_t b)
{
    m_nMood = static_cast<std::uint8_t>((3 * m_nMoodSeed + 2 * a + 5 * b) / 10);
}

void Customer::reset(const PersonInitRecord& init)
{
    // A new visit starts with a mood of 40-80.
    m_nMood = static_cast<std::uint8_t>(40 + gameRandom() % 41);
    m_nMoodSeed = 0;
    m_nMinutesWaited = 0;
    m_nKind = init.m_nKind;
    m_nType = getCustomerType(init.m_nKind);
    m_nSpare = 0;
    m_nExtra = 0;
    m_nSpeed = getCustomerTypeSpeed(m_nType);
    m_nMoodBand = MOOD_NORMAL;
    m_anOpinion.fill(0);
    m_apWantedShelf.fill(nullptr);
    m_apWantedSlot.fill(nullptr);
    m_nPickIndex = 0;
    m_nWantedCount = 0;
    m_nBubbleStage = 0;

    // Every visit starts on one of the two street strips.
    PersonInitRecord start = init;
    GridCell cell;
    pickStreetEdgeCell(init.m_nWidth, init.m_nHeight, cell, start.m_nFacing);
    start.m_nX = cell.x;
    start.m_nY = cell.y;
    start.m_nSpeed = static_cast<std::uint8_t>(m_nSpeed);
    m_pMover->reset(start);

    static constexpr std::int32_t STAND_FRAME[4] = {9, 0, 6, 3};
    const std::int32_t x = start.m_nX;
    const std::int32_t y = start.m_nY;
    m_ScreenRecord = ScreenRecord{};
    m_ScreenRecord.m_nLook = static_cast<std::uint32_t>(m_nKind);
    // Example: cell (2, 1) gives screen x (22 - 11) * 2 + 378 = 400, screen y 22 + 11 + 17 = 50
    // and depth -1 - 3 = -4, stored as 252.
    m_ScreenRecord.m_nScreenX = (11 * x - 11 * y) * 2 + 378;
    m_ScreenRecord.m_nScreenY = 11 * x + 11 * y + 17;
    m_ScreenRecord.m_nDepth = static_cast<std::uint8_t>(-1 - y - x);
    // Only the low two bits of the facing pick the standing frame.
    m_ScreenRecord.m_nFrame = STAND_FRAME[start.m_nFacing & 3];
    m_ScreenRecord.m_nCellX = static_cast<std::uint8_t>(x);
    m_ScreenRecord.m_nCellY = static_cast<std::uint8_t>(y);
    m_ScreenRecord.m_nBubblePicture = getMoodBubblePicture(MOOD_NORMAL);
}

// A topic that matches none of the five slots changes nothing.
void Customer::addOpinion(std::uint32_t nTopic, std::int32_t nDelta)
{
    for (std::size_t i = 0; i < m_anOpinion.size(); ++i)
        if (OPINION_TOPICS[i] == nTopic)
            m_anOpinion[i] += nDelta;
}

std::uint32_t Customer::pickCommentTopic() const
{
    // One call in twenty yields no comment at all.
    if (gameRandom() % 20 == 0)
        return TOPIC_NOTHING;
    // Largest weighted opinion; ties go to the larger topic.
    std::int64_t nBestScore = -1;
    std::size_t nBest = 0;
    for (std::size_t i = 0; i < m_anOpinion.size(); ++i) {
        const std::int64_t nScore =
            std::llabs(static_cast<std::int64_t>(static_cast<double>(m_anOpinion[i]) * OPINION_WEIGHTS[i]));
        if (nScore > nBestScore || (nScore == nBestScore && OPINION_TOPICS[i] > OPINION_TOPICS[nBest])) {
            nBestScore = nScore;
            nBest = i;
        }
    }
    // A negative opinion returns the slot's topic, and a zero or positive one returns topic + 1.
    // Example: slots [2, -3, 0, 0, 0] score 5 and 6, so the second slot wins and, being negative,
    // returns its own topic.
    return m_anOpinion[nBest] < 0 ? OPINION_TOPICS[nBest] : OPINION_TOPICS[nBest] + 1;
}

void Customer::queueTakeAction(std::uint16_t nX, std::uint16_t nY, std::uint8_t nOrientation)
{
    // Orientation 2 faces 0, 1 faces 2, 3 faces 1, and anything else faces 3.
    const std::uint8_t nFacing = nOrientation == 2 ? 0 : nOrientation == 1 ? 2 : nOrientation == 3 ? 1 : 3;
    m_pMover->pushBackFacing(nX, nY, ACTION_TAKE_GOODS, nFacing);
}

void Customer::changeMood(std::int32_t nDelta)
{
    // Example: a mood of 95 with +10 stays at 100, and 5 with -10 stays at 0.
    m_nMood = static_cast<std::uint8_t>(std::clamp<std::int32_t>(m_nMood + nDelta, 0, 100));
}

// Fills the pool with CUSTOMER_POOL_SIZE free customers. Each stores its index so giveBack can
// check that it is this pool's entry.
CustomerPool::CustomerPool()
{
    m_ppCustomers.reserve(CUSTOMER_POOL_SIZE);
    PersonInitRecord init;
    init.m_nKind = FREE_CUSTOMER_KIND;
    for (std::uint32_t i = 0; i < CUSTOMER_POOL_SIZE; ++i) {
        Customer* pCustomer = new Customer(init);
        pCustomer->m_nKind = FREE_CUSTOMER_KIND;
        pCustomer->m_nPoolIndex = m_ppCustomers.size();
        m_ppCustomers.push_back(pCustomer);
    }
}

CustomerPool::~CustomerPool()
{
    // A store list that still links a customer must not be left pointing at it.
    for (Customer* pCustomer : m_ppCustomers)
        delete pCustomer;
}

// m_nFirstMaybeFree marks where the search for a free customer begins. The first free customer
// from there is reset from init. If init's kind is itself the free kind, the customer still counts
// as free and the mark stays on it. When none is free the pool grows by one, and m_nAddedCount
// counts such growth.
Customer* CustomerPool::take(const PersonInitRecord& init)
{
    for (std::size_t i = m_nFirstMaybeFree; i < m_ppCustomers.size(); ++i) {
        Customer* pCustomer = m_ppCustomers[i];
        if (pCustomer->m_nKind == FREE_CUSTOMER_KIND) {
            pCustomer->reset(init);
            m_nFirstMaybeFree = pCustomer->m_nKind == FREE_CUSTOMER_KIND ? i : i + 1;
            return pCustomer;
        }
    }
    Customer* pCustomer = new Customer(init);
    pCustomer->m_nPoolIndex = m_ppCustomers.size();
    m_ppCustomers.push_back(pCustomer);
    ++m_nAddedCount;
    m_nFirstMaybeFree = m_ppCustomers.size() - (pCustomer->m_nKind == FREE_CUSTOMER_KIND ? 1 : 0);
    return pCustomer;
}

void CustomerPool::giveBack(Customer* pCustomer)
{
    if (!pCustomer)
        return;
    // Clears the mover's queue, so a customer taken again starts with no old actions.
    pCustomer->m_pMover->clearAll();
    pCustomer->m_nKind = FREE_CUSTOMER_KIND;
    const std::size_t i = pCustomer->m_nPoolIndex;
    // Lowers the search start only when the customer is this pool's entry at its stored index;
    // another pointer is marked free but not searched from there.
    if (i < m_ppCustomers.size() && m_ppCustomers[i] == pCustomer)
        m_nFirstMaybeFree = std::min(m_nFirstMaybeFree, i);
}

std::uint32_t CustomerPool::countFree() const
{
    return static_cast<std::uint32_t>(std::count_if(m_ppCustomers.begin(), m_ppCustomers.end(), [](const Customer* p) {
        return p->m_nKind == FREE_CUSTOMER_KIND;
    }));
}

void CustomerList::reserve(std::uint32_t n)
{
    if (n > m_ppItems.size())
        m_ppItems.resize(n, nullptr);
}

void CustomerList::add(Customer* pCustomer)
{
    // Grows by 10 slots at a time. m_nCount, not the vector size, is the number of customers
    // listed.
    if (m_nCount >= m_ppItems.size())
        m_ppItems.resize(m_ppItems.size() + 10, nullptr);
    m_ppItems[m_nCount++] = pCustomer;
}

void CustomerList::clear()
{
    // Nulls every slot but keeps the size, so later adds reuse the room.
    std::fill(m_ppItems.begin(), m_ppItems.end(), nullptr);
    m_nCount = 0;
}

std::uint8_t CustomerList::getMoodBand(std::uint32_t i) const
{
    const Customer* p = getAt(i);
    return p ? p->m_nMoodBand : 0;
}

std::uint32_t CustomerList::getScreenValue(std::uint32_t i) const
{
    const Customer* p = getAt(i);
    return p ? p->m_ScreenRecord.m_nLook : 0;
}

std::uint32_t CustomerList::getWantedCount(std::uint32_t i) const
{
    const Customer* p = getAt(i);
    // Reports at most MAX_WANTED_ITEMS, whatever the customer's count says.
    return p ? std::min(p->m_nWantedCount, MAX_WANTED_ITEMS) : 0;
}

std::uint32_t CustomerList::getType(std::uint32_t i) const
{
    const Customer* p = getAt(i);
    return p ? p->m_nType : 0;
}

std::int32_t CustomerList::getWantedGoodsId(std::uint32_t i, std::uint32_t j) const
{
    const Customer* p = getAt(i);
    // -1 for a missing customer, an index past the wanted slots, or an empty slot.
    if (!p || j >= MAX_WANTED_ITEMS || !p->m_apWantedSlot[j])
        return -1;
    return p->m_apWantedSlot[j]->m_nGoodsId;
}

const char* CustomerList::getTypeName(std::uint32_t i) const
{
    return getCustomerTypeName(getType(i));
}

const char* CustomerList::getWantedGoodsName(std::uint32_t i, std::uint32_t j, const GoodsCatalogue* pCatalogue) const
{
    const std::int32_t nGoods = getWantedGoodsId(i, j);
    // Empty text unless the id is goods in the given catalogue.
    if (nGoods < 0 || !pCatalogue || !pCatalogue->isGoods(static_cast<std::uint32_t>(nGoods)))
        return "";
    return pCatalogue->getName(static_cast<std::uint32_t>(nGoods)).c_str();
}

std::string CustomerList::getCommentText(std::uint32_t i, ISimulationHost& host) const
{
    const Customer* pCustomer = getAt(i);
    if (pCustomer == nullptr) {
        return {};
    }
    // The topic is drawn with gameRandom, so two calls for one customer may give different text.
    const std::uint32_t nTopic = pCustomer->pickCommentTopic();
    return pickCustomerComment(host, getType(i), nTopic);
}
