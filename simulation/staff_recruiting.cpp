/*
 * Picks the recruit button's outcome from the pool's candidate count, its advert end and whether a
 * candidate is ready. The advert is charged only after the pool accepts it.
 */
#include "simulation/staff_recruiting.h"

#include "simulation/company.h"
#include "simulation/hire_pool.h"

RecruitStep chooseRecruitStep(const HirePool& pool, std::uint64_t nNow)
{
    if (pool.getCount() == 0) {
        return RECRUIT_OFFER_ADVERT;
    }
    // An advert that ends exactly at nNow still counts as running.
    const bool bRunning = pool.m_qwAdvertEnd != 0 && pool.m_qwAdvertEnd >= nNow;
    if (!bRunning) {
        return RECRUIT_OFFER_NEW_ADVERT;
    }
    return pool.hasExpiredCandidate(nNow) ? RECRUIT_HIRE_READY : RECRUIT_NOBODY_READY;
}

bool buyRecruitmentAdvert(Company& company, std::uint64_t nNow, ISimulationHost* pHost)
{
    if (company.m_pHirePool == nullptr || !company.m_pHirePool->startRecruitmentAdvert(nNow, pHost)) {
        return false;
    }
    company.m_qwDebt += RECRUITMENT_ADVERT_PRICE;
    company.addPersonnelCost(RECRUITMENT_ADVERT_PRICE);
    return true;
}
