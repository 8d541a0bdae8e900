#pragma once
// Watches the stores of a running game for states that must never last:
// a shelf slot reserved for a refill, a queue place held, a walk towards one
// target, a person on the floor standing with nothing to do, a dirt spot a
// member took to clean and never reached, a dirty floor whose dirt does not
// fall while staff on duty wander with nothing to do. Sampled now and
// then (the long runs do it every game hour); each state is timed from the
// first sample that saw it and reported once when it outlasts its limit.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class StaffMember;
class Store;

// Limits in game minutes.
constexpr std::uint64_t WATCH_RESERVATION_LIMIT = 1440;
constexpr std::uint64_t WATCH_QUEUE_PLACE_LIMIT = 1440;
constexpr std::uint64_t WATCH_WALK_TARGET_LIMIT = 1440;
constexpr std::uint64_t WATCH_STANDING_LIMIT = 240;
constexpr std::uint64_t WATCH_CLEAN_TASK_LIMIT = 1440;
// A member with nothing else to do takes the nearest dirt spot; cleaning,
// the floor's dirt falls between two samples now and then.
constexpr std::uint64_t WATCH_UNCLEANED_LIMIT = 1440;
// Most customers one store holds.
constexpr std::uint32_t WATCH_MOST_CUSTOMERS = 400;

class StoreWatch
{
public:
    // Samples the stores at game minute nMinute; new problems are appended.
    void sample(const std::vector<const Store*>& stores, std::uint64_t nMinute, std::vector<std::string>& problems);

private:
    // A state seen on a thing (slot, mover): what it was and since when.
    struct Seen
    {
        std::uint64_t nState = 0;
        std::uint64_t nSince = 0;
        bool bReported = false;
        std::string sWhere;  // store, cells and state at the last sample
    };
    using Watched = std::map<std::pair<int, const void*>, Seen>;

    void see(Watched& now, int nKind, const void* pThing, std::uint64_t nState, std::uint64_t nMinute,
             std::string sWhere);
    void watchCleanTask(const StaffMember& member, std::size_t nIndex, Watched& now, std::uint64_t nMinute);
    void watchStore(const Store& store, std::size_t nIndex, Watched& now, std::uint64_t nMinute,
                    std::vector<std::string>& problems);
    void watchFloor(const Store& store, std::size_t nIndex, std::uint64_t nMinute, std::vector<std::string>& problems);

    // A store's dirt spots at the last sample; since when they have not
    // fallen, and at how many samples since then staff wandered.
    struct Floor
    {
        std::size_t nSpots = 0;
        std::uint64_t nSince = 0;
        std::uint32_t nFreeSamples = 0;
        bool bReported = false;
    };

    Watched m_seen;
    std::map<const Store*, Floor> m_floors;
};
