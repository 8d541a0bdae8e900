#pragma once
// One convenience store of a company: its place on the city map, six ratings
// on a 0-1000 scale, its fixtures and floor plan, its staff in three shifts
// plus a manager, its customers, dirt on the floor and two timed effects.
// Store::simulateStep advances it by a few game minutes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/linked_list.h"
#include "simulation/customer.h"
#include "simulation/dirt_spot.h"
#include "simulation/path_memo.h"
#include "simulation/person_mover.h"
#include "simulation/staff_member.h"

class Company;
class CustomerPool;
class FloorPlan;
class ISimulationHost;
class Shelf;
struct ShelfSlot;

// Arrival rate and the shares of the four visitor groups (athletes, police,
// firefighters and soldiers) of a store's surroundings.
struct CustomerInfo
{
    std::array<std::uint32_t, 5> m_anValues{};
};

enum WeatherEffect : std::uint32_t
{
    WEATHER_EFFECT_NONE = 0,
    WEATHER_EFFECT_LIGHTNING = 1,
    WEATHER_EFFECT_2 = 2,
    WEATHER_EFFECT_RAIN = 3,
    WEATHER_EFFECT_4 = 4,
};

constexpr std::uint32_t RATING_MAX = 1000;
constexpr std::uint32_t SHIFT_COUNT = 3;
// Dirt kept on a floor: every kind on every cell of the 20 x 20 grid. A
// hundred spots already make cleanliness 0; beyond this, litter in a store
// its staff never catch up with would grow the list (and the save) for good.
constexpr std::size_t STORE_MOST_DIRT_SPOTS = 3 * 400;
// Index of Store::m_abKeptBytes that is 0 while the store view hides the people.
constexpr std::size_t STORE_PEOPLE_SHOWN_BYTE = 0;
// The layout editor makes room for this many shelf entries.
constexpr std::uint32_t STORE_SHELF_ROOM = 75;
// Sub-bank of the main data bank that holds the preset layouts.
constexpr std::uint32_t PRESET_LAYOUT_BANK = 40;

// Held in 0-1000.
std::uint32_t clampRating(std::int64_t nValue);

// A timed effect of the store: on for a number of steps.
struct TimedEffect
{
    std::uint8_t m_bOn = 0;
    std::uint32_t m_nDuration = 0;
    std::uint32_t m_nElapsed = 0;
    std::int32_t m_nValue = 0;  // effect A: overall bonus; effect B: change of the arrival limit

    void start(std::uint32_t nDuration, std::int32_t nValue)
    {
        m_bOn = 1;
        m_nDuration = nDuration;
        m_nElapsed = 0;
        m_nValue = nValue;
    }
    void advance()
    {
        if (!m_bOn)
            return;
        if (m_nElapsed < m_nDuration)
            ++m_nElapsed;
        else
            *this = TimedEffect{};
    }
};

// Shared by every store's step: the people pool, steps of lightning left,
// and the fraction of general arrivals not yet admitted.
extern CustomerPool* g_pCustomerPool;
extern std::uint32_t g_nLightningCountdown;
extern float g_fArrivalAccumulator;

class Store : public ListNode
{
public:
    explicit Store(Company* pCompany);
    ~Store() override;

    // The host of the owning company; null for a store without one (tests).
    ISimulationHost* getHost() const;

    bool simulateStep(std::uint32_t nMinutes, const CustomerInfo& info);
    void recomputeOverall();
    bool suspendBusiness();
    bool resumeBusiness();
    // Counts the plants among the fixtures into m_nPlantCount.
    void recountPlants();
    bool setCurrentShift(std::uint32_t nShift);
    LinkedList* getShiftStaff(std::uint32_t nShift);
    void changeShift();
    void managerStartsWork();
    void managerEndsWork();
    std::uint32_t countStaff() const;
    std::uint32_t computePersonnelCost(const GameDate& date) const;

    void refreshShelfTotals();
    bool refreshShelfFillStates();
    bool findRefillSlot(Shelf*& pShelf, ShelfSlot*& pSlot);
    bool refillSlot(Shelf* pShelf, ShelfSlot* pSlot);
    void restockShelvesFromWarehouse();
    void addPriceSatisfaction(std::int32_t nDelta);
    void startSpecialVisit(std::uint32_t n, std::uint32_t m);

    // The store animation of the city effects.
    bool loadPresetLayout();
    void sendInCrowd(std::uint32_t a, std::uint32_t b);
    void updateWeatherEffect();
    void releaseLayout();

    // The save blocks of the store, its layout and its people are in
    // save_blocks.h.

    void clearTransientState();
    // Drops every reference that customers and staff hold to a fixture about
    // to be deleted (all fixtures for null).
    void forgetFixture(const Shelf* pShelf);
    // Drops the references to the shelf's slots at or past its slot count,
    // after the shelf was given fewer slots.
    void forgetSlotsPastCount(const Shelf& shelf);
    void setStreetGroundForDayPhase(std::uint32_t nPhase);
    void setStreetGroundForWeather(std::uint32_t nState);
    std::uint32_t getCompanyType() const;

    // Customers.
    bool admitCustomers();
    bool chooseWantedGoods(Customer* pCustomer);
    bool sendPasserBy(Customer* pCustomer);
    // A random fixture of the kind (-1: any but a plant); null when none.
    Shelf* findShelfOfKind(std::int32_t nKind);
    // Takes a customer of the kind from the pool, walks it to the door front
    // and appends it to the store's list.
    Customer* admitCustomer(std::int32_t nKind);
    // Gives the customer back to the pool, off the store's list.
    void dismissCustomer(Customer* pCustomer);
    void dismissAllCustomers();

    // Staff.
    void stepStaffMember(StaffMember* pMember, Customer*& pWaiting);
    void dispatchStaffMember(StaffMember* pMember);
    bool dispatchStaff();
    // A member leaving before its cleaning puts the dirt back on the floor
    // list: with spots still queued it would only ever wander again.
    void takeBackCleanTasks(StaffMember* pMember);
    // The counter's service: checkout speed by the minutes the customer
    // waited, the working overall by attitude and mood, the sales.
    void serveCustomer(StaffMember* pMember, Customer* pCustomer);
    // A customer's judgement of a goods price against the catalogue's;
    // bTaken false when it is far too dear to take.
    void judgePrice(Customer* pCustomer, std::uint32_t nGoods, bool& bTaken);

    // Cells the people walk to.
    GridCell getDoorFront(std::uint32_t r, bool bByDoorColumn) const;
    GridCell getStockPointCell() const;
    GridCell getDoorCell() const;
    bool hasFloorPlan() const { return m_pFloorPlan != nullptr; }
    // The floor plan's size, held in 0-20.
    std::uint32_t getWidth() const;
    std::uint32_t getHeight() const;
    PersonInitRecord makeInitRecord(std::int32_t nKind) const;
    // The exit leg of every visit: door front, the corner when needed, exit.
    void queueExit(PersonMover* pMover, std::uint32_t nFrontAction, bool bByDoorRow);
    // Look-around stops from a random start; at most 12 - m (one when m > 10).
    void queueLookAround(PersonMover* pMover, std::uint32_t m);
    // The first walkable cell of the scan from a random inside start.
    bool findScanCell(GridCell& cell);

    Company* m_pCompany;
    std::uint16_t m_wMapX = 0;
    std::uint16_t m_wMapY = 0;
    std::uint32_t m_nShift = 0;
    std::uint32_t m_nCellPrice = 100;
    std::uint32_t m_nCleanliness = 800;
    std::uint32_t m_nStaffAttitude = 50;
    std::uint32_t m_nWorkingOverall = 500;
    std::uint32_t m_nAuxRating2 = 50;
    std::uint32_t m_nOverall = 500;
    std::uint32_t m_nPriceSatisfaction = 500;
    std::uint32_t m_nCheckoutSpeed = 500;
    std::uint32_t m_nGoodsAvailability = 1000;
    // The first two kept and saved (the first: whether the store view shows
    // its people); the third is m_bCustomerWaiting.
    std::uint8_t m_abKeptBytes[2] = {1, 0};
    std::uint8_t m_bCustomerWaiting = 0;
    std::uint32_t m_anKeptWords[2] = {0, 0};
    std::uint8_t m_abKeptFlags[2] = {0, 0};
    std::uint8_t m_bSuspended = 0;
    std::uint32_t m_nWeatherEffect = WEATHER_EFFECT_NONE;
    std::uint32_t m_nWeatherPhase = 0;
    // Cleared when the manager comes on / goes off duty; set while suspended.
    std::uint8_t m_bManagerStartPending = 0;
    std::uint8_t m_bManagerEndPending = 0;
    std::uint8_t m_bSuspendedMarker = 0;
    std::uint32_t m_nStepMinutes = 0;
    CustomerInfo* m_pCustomerInfo;
    std::uint32_t m_nCustomersInside = 0;
    std::uint32_t m_nCustomersInStore = 0;
    std::uint32_t m_nShoppingLimit = 18;
    std::uint32_t m_nCapacity = 50;
    std::vector<DirtSpot> m_vDirtSpots;
    // Element 0 is an empty placeholder; the fixtures are 1 to count - 1.
    Shelf** m_ppShelves = nullptr;
    std::uint32_t m_nShelfCapacity = 0;
    std::uint32_t m_nShelfCount = 0;
    FloorPlan* m_pFloorPlan = nullptr;
    Shelf* m_pCounter = nullptr;
    Shelf* m_pStockPoint = nullptr;
    // Read with the layout block and written back with it.
    std::uint32_t m_anLayoutWords[3] = {0, 0, 0};
    std::array<LinkedList*, SHIFT_COUNT> m_apShiftStaff{};
    StaffMember* m_pManager = nullptr;
    // Customers of the pool; the list never deletes them.
    LinkedList* m_pCustomers;
    Shelf* m_pPickedFixture = nullptr;
    std::array<std::uint8_t, STORE_GRID_SIZE * STORE_GRID_SIZE> m_abOccupancy{};
    // Plants among the fixtures; a new rival store holds its preset here.
    std::uint32_t m_nPlantCount = 0;
    TimedEffect m_effectA;  // special visit: overall bonus
    TimedEffect m_effectB;  // random events: change of the arrival limit
    // The entrance door of the store view: 0 closed to 3 open; not saved.
    std::uint8_t m_nDoorState = 0;

private:
    // The ways its people found on the floor, for the next walker.
    PathMemo m_pathMemo;

    void stepWeatherEffect();
    void stepCustomers(Customer*& pWaiting);
    // What every customer's step reads of the store and its host, taken
    // once per store step: neither changes while the customers step.
    struct CustomerStepShared
    {
        ISimulationHost* pHost = nullptr;
        // 0: nobody drops litter.
        std::uint32_t nLitterDivisor = 0;
        // 2^64 / nLitterDivisor rounded up (0 for no divisor): tells a
        // multiple of the divisor without a division in every step.
        std::uint64_t nLitterMultiplier = 0;
    };
    // The customer step; false when the customer left the store.
    bool stepCustomer(Customer* pCustomer, Customer*& pWaiting, const CustomerStepShared& shared);
    // The parts of a customer's step for the few in the queue or starting
    // an action, kept out of the step's loop.
    void stepQueuingCustomer(Customer* pCustomer, std::uint32_t nOldCell);
    void beginCustomerAction(Customer* pCustomer, ISimulationHost* pHost);
    void updateOccupancy(Customer* pCustomer, const ScreenRecord& record, std::uint32_t nOldCell);
    void takeWantedGoods(Customer* pCustomer);
    void dropLitter(Customer* pCustomer, const CustomerStepShared& shared, bool bInside);
    void addDirtSpot(GridCell cell);
    void sellImpulseGoods(StaffMember* pMember);
    void admitGroupVisitor(std::int32_t nKind, std::int32_t r);
    bool isCashierPresent(const StaffMember* pExcept) const;
    GridCell getCounterStaffCell(bool& bValid) const;
    void deleteShelves();
    // Drops refills whose shelves are about to go.
    void clearStaffTasks();
};
