/*
 * Sets a chain's type and the cost factors it brings. Types 0-3 each lower or raise one factor,
 * the hidden type 5 brings all four, and type 4 changes only the type.
 */
#include "simulation/chain_choice.h"

#include "simulation/company.h"

namespace {

constexpr float kCheaperPurchases = 0.8f;
constexpr float kMoreStorage = 1.2f;
constexpr float kCheaperAdvertising = 0.8f;
constexpr float kSmallerReturnLoss = 0.8f;

} // namespace

bool applyChainChoice(Company& company, std::uint32_t nType)
{
    if (nType > CHAIN_HIDDEN) {
        return false;
    }
    company.m_nCompanyType = nType;
    const bool bHidden = nType == CHAIN_HIDDEN;
    // Each test also passes for the hidden chain. For example, type 2 sets only the storage factor
    // to 1.2, while type 5 sets all four factors.
    if (nType == 0 || bHidden) {
        company.m_fPurchaseFactor = kCheaperPurchases;
    }
    if (nType == 1 || bHidden) {
        company.m_fAdvertisingFactor = kCheaperAdvertising;
    }
    if (nType == 2 || bHidden) {
        company.m_fStorageFactor = kMoreStorage;
    }
    if (nType == 3 || bHidden) {
        company.m_fReturnFactor = kSmallerReturnLoss;
    }
    return true;
}
