// Job candidates of a company.
#include "simulation/hire_pool.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "simulation/block_io.h"
#include "simulation/game_random.h"
#include "simulation/simulation_host.h"
#include "simulation/staff_member.h"

namespace {
// Each record of EffectFaceName.tyf is a fixed 8-byte name field.
constexpr std::uint32_t FACE_NAME_SIZE = 8;
// Given to all three abilities of every special candidate.
constexpr std::uint8_t SPECIAL_ABILITY = 100;
} // namespace

HirePool::~HirePool()
{
    // clear deletes the members as well, so destroying the pool frees each candidate's
    // StaffMember.
    clear();
}

HireCandidate* HirePool::append(StaffMember* pMember, std::uint64_t nTime)
{
    auto* p = new HireCandidate(pMember, nTime);
    m_candidates.append(p);
    return p;
}

void HirePool::removeCandidate(HireCandidate* pCandidate, bool bDeleteMember)
{
    // A candidate that remove cannot find is not in this pool, and nothing is deleted.
    if (pCandidate == nullptr || !m_candidates.remove(pCandidate)) {
        return;
    }
    if (bDeleteMember) {
        // With bDeleteMember false the member outlives its candidate and the caller becomes its
        // owner.
        delete pCandidate->m_pMember;
    }
    delete pCandidate;
}

void HirePool::clear()
{
    // Each pass removes the head, so the loop ends once the list is empty.
    while (HireCandidate* p = getHead()) {
        removeCandidate(p, true);
    }
}

void HirePool::addCandidates(std::uint64_t nNow, ISimulationHost* pHost)
{
    // Without a host there are no faces, and every candidate gets face 0.
    const std::int32_t nFaceCount = pHost != nullptr ? pHost->getFaceCount() : 0;
    // Three candidates per call; the used set is rebuilt on each pass, so the second and third see
    // the faces of those appended before them.
    for (int k = 0; k < 3; ++k) {
        auto* pMember = new StaffMember;
        std::set<std::uint32_t> used;
        for (HireCandidate* p = getHead(); p != nullptr; p = static_cast<HireCandidate*>(p->getNext())) {
            // Only faces the draw can give count: a face out of range (a
            // lowered face count, a damaged save) must not hide that every
            // drawable face is taken.
            if (p->m_pMember != nullptr && p->m_pMember->m_nFace < static_cast<std::uint32_t>(std::max(nFaceCount, 0))) {
                used.insert(p->m_pMember->m_nFace);
            }
        }
        // With every face in use a repeat is taken, rather than drawing forever.
        std::uint32_t nFace = 0;
        if (nFaceCount > 0) {
            do {
                // Redraws while the face is in use and some drawable face is still free: with 5
                // faces all in use, the first draw is kept.
                nFace = static_cast<std::uint32_t>(gameRandom() % nFaceCount);
            } while (used.count(nFace) != 0 && used.size() < static_cast<std::size_t>(nFaceCount));
        }
        pMember->m_nFace = static_cast<std::uint8_t>(nFace);
        // Each candidate expires HIRE_CANDIDATE_MINUTES after nNow.
        append(pMember, nNow + HIRE_CANDIDATE_MINUTES);
    }
}

bool HirePool::startRecruitmentAdvert(std::uint64_t nNow, ISimulationHost* pHost)
{
    const std::int32_t nFaceCount = pHost != nullptr ? pHost->getFaceCount() : 0;
    std::set<std::uint32_t> used;
    for (HireCandidate* p = getHead(); p != nullptr; p = static_cast<HireCandidate*>(p->getNext())) {
        if (p->m_pMember != nullptr && p->m_pMember->m_nFace < static_cast<std::uint32_t>(std::max(nFaceCount, 0))) {
            used.insert(p->m_pMember->m_nFace);
        }
    }
    // Refuses unless three drawable faces are free, so addCandidates can give three distinct ones:
    // 20 faces with 18 used gives 21 > 20 and false; with no host the face count is 0 and every
    // advert is refused.
    if (static_cast<std::int64_t>(used.size()) + 3 > nFaceCount) {
        return false;
    }
    // Set only on success; a refused advert leaves the previous end in place.
    m_qwAdvertEnd = nNow + RECRUITMENT_ADVERT_MINUTES;
    addCandidates(nNow, pHost);
    return true;
}

void HirePool::addSpecialCandidates(ISimulationHost* pHost)
{
    // Adds nothing without a host or once the special faces are unlocked.
    if (pHost == nullptr || pHost->areSpecialFacesUnlocked()) {
        return;
    }
    std::vector<std::string> names;
    std::vector<std::uint8_t> bytes;
    // A missing file leaves names empty; a file shorter than its count discards the names read so
    // far, and the special staff keep their default names.
    if (pHost->readDataFile(EFFECT_FACE_NAME_FILE, bytes) && !parseEffectFaceNames(bytes.data(), bytes.size(), names)) {
        pHost->logError("EffectFaceName.tyf is shorter than its count: the special staff keep their own names");
        names.clear();
    }
    const std::int32_t nCount = pHost->getCheatFaceCount();
    for (std::int32_t i = 0; i < nCount; ++i) {
        auto* pMember = new StaffMember;
        pMember->m_nKind = STAFF_KIND_SPECIAL;
        pMember->m_nMood = 0;
        // The face is the candidate's index, 0 up to the cheat face count minus one, stored as a
        // byte.
        pMember->m_nFace = static_cast<std::uint8_t>(i);
        pMember->m_nAbility1 = SPECIAL_ABILITY;
        pMember->m_nAbility2 = SPECIAL_ABILITY;
        pMember->m_nAbility3 = SPECIAL_ABILITY;
        // Names are copied only for indices the file covered; the copy stops one byte short of the
        // field, so the name stays zero-ended.
        if (static_cast<std::size_t>(i) < names.size()) {
            std::memset(pMember->m_szName, 0, sizeof(pMember->m_szName));
            std::memcpy(pMember->m_szName, names[static_cast<std::size_t>(i)].data(),
                        std::min(names[static_cast<std::size_t>(i)].size(), sizeof(pMember->m_szName) - 1));
        }
        // Time 0 lies before any later now, so countExpiringBefore counts these candidates for
        // every nNow above 0.
        append(pMember, 0);
    }
}

bool HirePool::hasExpiredCandidate(std::uint64_t nNow) const
{
    // True when any candidate's time is before nNow.
    return countExpiringBefore(nNow) > 0;
}

std::uint32_t HirePool::countExpiringBefore(std::uint64_t nNow) const
{
    std::uint32_t n = 0;
    for (HireCandidate* p = getHead(); p != nullptr; p = static_cast<HireCandidate*>(p->getNext())) {
        // Strictly before: a candidate whose time equals nNow is not counted yet.
        n += p->m_nTime < nNow ? 1 : 0;
    }
    return n;
}

bool parseEffectFaceNames(const std::uint8_t* pData, std::size_t nSize, std::vector<std::string>& names)
{
    names.clear();
    BlockReader r(pData, nSize);
    const std::uint32_t n = r.count(FACE_NAME_SIZE);
    // The loop also stops once the reader reports a failure, so a file shorter than its count ends
    // with false.
    for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
        const std::uint8_t* p = r.take(FACE_NAME_SIZE);
        // A name ends at its first zero byte, or fills all 8 bytes when it has none.
        const void* pEnd = std::memchr(p, 0, FACE_NAME_SIZE);
        const std::size_t nLength =
            pEnd != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(pEnd) - p) : FACE_NAME_SIZE;
        names.emplace_back(reinterpret_cast<const char*>(p), nLength);
    }
    // Names read before a failure stay in names; the one caller shown clears them on false.
    return r.ok();
}
