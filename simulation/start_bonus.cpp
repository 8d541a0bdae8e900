/*
 * Sets one of the company's four cost factors from the chosen start-bonus kind: 0.8 for purchase,
 * advertising and return loss, 1.2 for storage.
 */
#include "simulation/start_bonus.h"

#include "simulation/company.h"

bool applyStartBonus(Company& company, std::int32_t nBonus)
{
    switch (nBonus) {
    case START_BONUS_PURCHASE_COST:
        company.m_fPurchaseFactor = 0.8f;
        return true;
    case START_BONUS_STORAGE_SPACE:
        company.m_fStorageFactor = 1.2f;
        return true;
    case START_BONUS_ADVERTISING_COST:
        company.m_fAdvertisingFactor = 0.8f;
        return true;
    case START_BONUS_RETURN_LOSS:
        company.m_fReturnFactor = 0.8f;
        return true;
    default:
        return false;
    }
}
