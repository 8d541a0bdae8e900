#pragma once
// A company's job candidates. A candidate node does not own its member: a
// hired member leaves the pool for a store and only the node is deleted.
// The pool deletes the members still in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/linked_list.h"

class ISimulationHost;
class StaffMember;

// Special staff (kind 2) never expire.
constexpr std::uint8_t STAFF_KIND_SPECIAL = 2;
// A candidate stays a week of game minutes.
constexpr std::uint64_t HIRE_CANDIDATE_MINUTES = 10080;
// A recruitment advert runs three days of game minutes; its confirmation
// quotes this price.
constexpr std::uint64_t RECRUITMENT_ADVERT_MINUTES = 4320;
constexpr std::uint32_t RECRUITMENT_ADVERT_PRICE = 10000;
constexpr const char* EFFECT_FACE_NAME_FILE = "Data\\Effect\\EffectFaceName.tyf";

class HireCandidate : public ListNode
{
public:
    HireCandidate(StaffMember* pMember, std::uint64_t nTime) : m_pMember(pMember), m_nTime(nTime) {}

    StaffMember* m_pMember;
    // Game minute the candidate expires (0 for special candidates).
    std::uint64_t m_nTime;
};

class HirePool
{
public:
    HirePool() = default;
    ~HirePool();
    HirePool(const HirePool&) = delete;
    HirePool& operator=(const HirePool&) = delete;

    HireCandidate* getHead() const { return static_cast<HireCandidate*>(m_candidates.getHead()); }
    std::uint32_t getCount() const { return m_candidates.getCount(); }
    // Takes the member; the pool deletes it unless it is hired away.
    HireCandidate* append(StaffMember* pMember, std::uint64_t nTime);
    // Unlinks and deletes the node, deleting its member too when asked.
    void removeCandidate(HireCandidate* pCandidate, bool bDeleteMember);
    // Deletes every candidate and its member.
    void clear();

    // Three new candidates with faces no other candidate has, expiring a week on.
    void addCandidates(std::uint64_t nNow, ISimulationHost* pHost);
    // The special candidates (faces 0 .. cheat count - 1), named from the
    // face-name file when it can be read; nothing once they were unlocked.
    void addSpecialCandidates(ISimulationHost* pHost);
    // Starts a recruitment advert now: it runs three days and brings three
    // candidates. Refused (false, nothing changed) while the pool has no
    // three faces left that no candidate shows, so repeated adverts never
    // fill it with look-alikes.
    bool startRecruitmentAdvert(std::uint64_t nNow, ISimulationHost* pHost);
    // Whether an advert started earlier is still running at nNow.
    bool isAdvertRunning(std::uint64_t nNow) const { return m_qwAdvertEnd >= nNow; }
    bool hasExpiredCandidate(std::uint64_t nNow) const;
    std::uint32_t countExpiringBefore(std::uint64_t nNow) const;

    LinkedList m_candidates;
    // End of the running recruitment advert (game minutes); saved.
    std::uint64_t m_qwAdvertEnd = 0;
};

// Reads the face-name file: u32 count n, then n names of 8 bytes each. False
// when the data is shorter than its count says; a name without its zero
// within its 8 bytes is taken as its 8 bytes.
bool parseEffectFaceNames(const std::uint8_t* pData, std::size_t nSize, std::vector<std::string>& names);
