#pragma once
// The shoppers of a store: reusable objects of the people pool that walk in
// from the street, choose fixtures, take goods, queue at the counter, judge
// the store on five topics and leave.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/linked_list.h"
#include "simulation/person_mover.h"

class GoodsCatalogue;
class ISimulationHost;
class Shelf;
class Store;
struct ShelfSlot;

// Kinds 0-44 are ordinary customers; special visitors are 68 and up; a free
// pool object has kind -1.
constexpr std::int32_t CUSTOMER_KIND_COUNT = 45;
constexpr std::int32_t FREE_CUSTOMER_KIND = -1;
constexpr std::int32_t FIRST_SPECIAL_VISITOR_KIND = 68;
constexpr std::uint32_t CUSTOMER_TYPE_COUNT = 15;
constexpr std::uint32_t CUSTOMER_POOL_SIZE = 500;
constexpr std::uint32_t MAX_WANTED_ITEMS = 3;

// Comment topics: odd ones are the five opinions, the even one above each
// is its praise; 0 means nothing to say.
enum CommentTopic : std::uint32_t
{
    TOPIC_NOTHING = 0,
    TOPIC_STAFF_ATTITUDE = 1,
    TOPIC_CLEANLINESS = 3,
    TOPIC_CHECKOUT_WAITING = 5,
    TOPIC_PRICES = 7,
    TOPIC_GOODS_FOUND = 9,
};

// Mood bands, also the staff mood.
enum MoodBand : std::uint8_t
{
    MOOD_NORMAL = 0,
    MOOD_HAPPY = 1,
    MOOD_UNHAPPY = 2,
};

// Mood thresholds {unhappy at or below, happy above} by mood level; the
// level is 0 in every game.
constexpr std::uint32_t MOOD_THRESHOLDS[3][2] = {{30, 80}, {40, 85}, {50, 90}};
constexpr std::uint32_t MOOD_LEVEL = 0;

// The mood-bubble picture of each band. Inline: every person needs it
// every store step.
inline std::uint32_t getMoodBubblePicture(std::uint8_t nBand)
{
    static constexpr std::uint32_t PICTURES[3] = {6, 3, 0};
    static_assert(MOOD_NORMAL == 0 && MOOD_HAPPY == 1 && MOOD_UNHAPPY == 2, "pictures by band");
    return nBand < 3 ? PICTURES[nBand] : 6;
}

// Band of a mood or a staff motivation.
// Arithmetic, not branches: every person's step asks it, moods at random.
inline std::uint8_t getMoodBand(std::uint32_t nMood)
{
    static_assert(MOOD_THRESHOLDS[MOOD_LEVEL][0] < MOOD_THRESHOLDS[MOOD_LEVEL][1], "the bands exclude each other");
    static_assert(MOOD_NORMAL == 0, "a mood in neither band is normal");
    const std::uint32_t nUnhappy = nMood <= MOOD_THRESHOLDS[MOOD_LEVEL][0];
    const std::uint32_t nHappy = nMood > MOOD_THRESHOLDS[MOOD_LEVEL][1];
    return static_cast<std::uint8_t>(nUnhappy * MOOD_UNHAPPY + nHappy * MOOD_HAPPY);
}

// CustomerType 1-15 of a kind 0-44; 0 for any other kind.
std::uint8_t getCustomerType(std::int32_t nKind);
// Big5 name of a type 1-15; an empty text for any other.
const char* getCustomerTypeName(std::uint32_t nType);
// Walking speed of a type; 0 for type 0 and unknown types.
std::uint32_t getCustomerTypeSpeed(std::uint32_t nType);

class Customer : public ListNode
{
public:
    explicit Customer(const PersonInitRecord& init);
    ~Customer() override;

    // Mood seed := a random byte.
    virtual bool rerollMoodSeed();
    virtual void recomputeMood(std::int32_t a, std::int32_t b);
    virtual bool isSpecial() const { return false; }

    // New visit: mood, type and speed from the kind, empty wants, and a start
    // cell on one of the two street strips.
    void reset(const PersonInitRecord& init);
    // Topics 1, 3, 5, 7, 9; others change nothing.
    void addOpinion(std::uint32_t nTopic, std::int32_t nDelta);
    std::uint32_t pickCommentTopic() const;
    void updateMoodBand()
    {
        const std::uint8_t nBand = getMoodBand(m_nMood);
        if (nBand != m_nMoodBand) {
            m_nMoodBand = nBand;
            m_nBubbleStage = 1;
        }
    }
    bool isInside() const { return m_pMover->isInside(); }
    // The mover inside the customer, found without reading m_pMover.
    const PersonMover& getOwnMover() const { return m_mover; }
    // Appends taking goods from a shelf of the given orientation at (x, y).
    void queueTakeAction(std::uint16_t nX, std::uint16_t nY, std::uint8_t nOrientation);
    // Mood changed by a delta and held in 0-100.
    void changeMood(std::int32_t nDelta);

    // What every store step reads comes first, next to the list links;
    // the mover follows on its own cache lines.
    std::uint8_t m_nMood = 0;
    // Saturates at 255: a long wait must not look short.
    std::uint8_t m_nMinutesWaited = 0;
    std::uint8_t m_nMoodBand = MOOD_NORMAL;
    std::uint8_t m_nType = 0;
    std::uint32_t m_nBubbleStage = 0;
    PersonMover* m_pMover = nullptr;
    ScreenRecord m_ScreenRecord;

private:
    // The customer's own mover, kept inside the customer: the step walks
    // both together.
    PersonMover m_mover;

public:
    std::uint8_t m_nMoodSeed = 0;
    std::uint32_t m_nSpare = 0;
    std::uint32_t m_nSpeed = 0;
    // Opinions of topics 9, 7, 5, 3, 1 in this order.
    std::array<std::int32_t, 5> m_anOpinion{};
    std::uint32_t m_nExtra = 0;
    std::int32_t m_nKind = FREE_CUSTOMER_KIND;
    std::array<Shelf*, MAX_WANTED_ITEMS> m_apWantedShelf{};
    // Null once the goods were found missing.
    std::array<ShelfSlot*, MAX_WANTED_ITEMS> m_apWantedSlot{};
    std::uint32_t m_nPickIndex = 0;
    std::uint32_t m_nWantedCount = 0;

private:
    friend class CustomerPool;
    // Its place in the pool that made it, so that giving it back finds it
    // at once.
    std::size_t m_nPoolIndex = SIZE_MAX;
};

// Every customer object of the program: 500 made at start-up, more added
// when all are taken. Customers in a store's list stay owned by the pool.
class CustomerPool
{
public:
    CustomerPool();
    ~CustomerPool();
    CustomerPool(const CustomerPool&) = delete;
    CustomerPool& operator=(const CustomerPool&) = delete;

    // The first free customer set up for a new visit; never fails.
    Customer* take(const PersonInitRecord& init);
    // Empties its queues and marks it free. The caller unlinks it first.
    void giveBack(Customer* pCustomer);
    std::uint32_t getAddedCount() const { return m_nAddedCount; }
    std::uint32_t countFree() const;

private:
    std::vector<Customer*> m_ppCustomers;
    std::uint32_t m_nAddedCount = 0;
    // Every customer before this index is taken: a take looks from here,
    // not through every customer of the pool.
    std::size_t m_nFirstMaybeFree = 0;
};

// The customers a screen lists (the comments screen), not owned.
class CustomerList
{
public:
    void reserve(std::uint32_t n);
    // Grows by ten when full.
    void add(Customer* pCustomer);
    // Zeroes the items; the capacity stays.
    void clear();
    std::uint32_t getCount() const { return m_nCount; }
    Customer* getAt(std::uint32_t i) const { return i < m_nCount ? m_ppItems[i] : nullptr; }

    // Per listed customer; 0 for an index beyond the list.
    std::uint8_t getMoodBand(std::uint32_t i) const;
    std::uint32_t getScreenValue(std::uint32_t i) const;
    std::uint32_t getWantedCount(std::uint32_t i) const;
    std::uint32_t getType(std::uint32_t i) const;
    // Goods id of wanted slot j; -1 for an empty or missing one.
    std::int32_t getWantedGoodsId(std::uint32_t i, std::uint32_t j) const;
    const char* getTypeName(std::uint32_t i) const;
    // The goods catalogue's name of wanted slot j; an empty text for an
    // empty slot or a goods the catalogue lacks.
    const char* getWantedGoodsName(std::uint32_t i, std::uint32_t j, const GoodsCatalogue* pCatalogue) const;
    // A comment in the customer's words on the topic it feels most about,
    // drawn anew each call; empty for an index beyond the list.
    std::string getCommentText(std::uint32_t i, ISimulationHost& host) const;

private:
    std::vector<Customer*> m_ppItems;
    std::uint32_t m_nCount = 0;
};
