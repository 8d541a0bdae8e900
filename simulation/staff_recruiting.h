#pragma once
// The staff screen's recruit button: what a click leads to, given the hire
// pool and the game minute, and the paid recruitment advert.
#include <cstdint>

class Company;
class HirePool;
class ISimulationHost;

enum RecruitStep : std::int32_t
{
    // No candidate at all: offer an advert.
    RECRUIT_OFFER_ADVERT = 0,
    // Candidates, no advert running: offer a new one (declining leads to
    // the ready candidates, if any).
    RECRUIT_OFFER_NEW_ADVERT = 1,
    // An advert runs and candidates are ready: straight to hiring.
    RECRUIT_HIRE_READY = 2,
    // An advert runs and nobody is ready yet.
    RECRUIT_NOBODY_READY = 3,
};

// A 0 advert end counts as passed, so a pool that never had an advert
// offers one also at game minute 0.
RecruitStep chooseRecruitStep(const HirePool& pool, std::uint64_t nNow);
// Starts the advert (three days, three candidates) and books its quoted
// price as debt and the month's personnel cost, as training is booked.
// False when the pool refuses it (no three unused faces left): nothing is
// booked then.
bool buyRecruitmentAdvert(Company& company, std::uint64_t nNow, ISimulationHost* pHost);
