// The chain a new game starts with: each type's cost factors, on a fresh
// company.
#include <gtest/gtest.h>

#include "simulation/chain_choice.h"
#include "simulation/company.h"

namespace {

// One expected outcome: the chain type to apply and the four cost factors the company must hold
// afterwards.
struct ChainCase
{
    std::uint32_t nType;
    float fPurchase;
    float fStorage;
    float fAdvertising;
    float fReturn;
};

TEST(ChainChoice, EachTypeBringsItsFactorsAndKeepsTheOthers)
{
    // The hidden chain combines the changed factor of each of types 0 to 3 (0.8 purchase, 1.2
    // storage, 0.8 advertising, 0.8 return), while CHAIN_OWN keeps the fresh company's factors.
    const ChainCase cases[] = {
        {0, 0.8f, 1.0f, 1.0f, 0.6f}, {1, 1.0f, 1.0f, 0.8f, 0.6f}, {2, 1.0f, 1.2f, 1.0f, 0.6f},
        {3, 1.0f, 1.0f, 1.0f, 0.8f}, {CHAIN_OWN, 1.0f, 1.0f, 1.0f, 0.6f}, {CHAIN_HIDDEN, 0.8f, 1.2f, 0.8f, 0.8f},
    };
    for (const ChainCase& c : cases) {
        // A new company for each case, so factors set by an earlier type cannot leak into the next
        // check.
        Company company;
        ASSERT_TRUE(applyChainChoice(company, c.nType));
        EXPECT_EQ(company.m_nCompanyType, c.nType);
        EXPECT_FLOAT_EQ(company.m_fPurchaseFactor, c.fPurchase) << c.nType;
        EXPECT_FLOAT_EQ(company.m_fStorageFactor, c.fStorage) << c.nType;
        EXPECT_FLOAT_EQ(company.m_fAdvertisingFactor, c.fAdvertising) << c.nType;
        EXPECT_FLOAT_EQ(company.m_fReturnFactor, c.fReturn) << c.nType;
    }
}

TEST(ChainChoice, ATypeBeyondTheHiddenChainChangesNothing)
{
    Company company;
    // Refused, and the type stays 0 with a purchase factor of 1.0, the fresh company's values.
    EXPECT_FALSE(applyChainChoice(company, 6));
    EXPECT_EQ(company.m_nCompanyType, 0u);
    EXPECT_FLOAT_EQ(company.m_fPurchaseFactor, 1.0f);
}

} // namespace
