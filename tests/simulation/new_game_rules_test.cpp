// The new game's set-up rules without a kernel: the start bonus and the
// rivals a player may choose.
#include <gtest/gtest.h>

#include <vector>

#include "simulation/company.h"
#include "simulation/rival_choice.h"
#include "simulation/start_bonus.h"

TEST(StartBonus, ReplacesOneFactorAndNeverCompounds)
{
    Company company;
    company.m_fPurchaseFactor = 0.9f; // a chain type's own value is replaced
    ASSERT_TRUE(applyStartBonus(company, START_BONUS_PURCHASE_COST));
    ASSERT_TRUE(applyStartBonus(company, START_BONUS_PURCHASE_COST));
    EXPECT_EQ(company.m_fPurchaseFactor, 0.8f);
    EXPECT_EQ(company.m_fStorageFactor, 1.0f);
    EXPECT_EQ(company.m_fAdvertisingFactor, 1.0f);
    EXPECT_EQ(company.m_fReturnFactor, 0.6f);

    Company other;
    EXPECT_FALSE(applyStartBonus(other, START_BONUS_COUNT));
    EXPECT_FALSE(applyStartBonus(other, -1));
    EXPECT_EQ(other.m_fPurchaseFactor, 1.0f);
    EXPECT_EQ(other.m_fReturnFactor, 0.6f);
}

TEST(RivalChoice, OnlyOtherBuiltInChainsBecomeRivalsInTypeOrder)
{
    struct Case
    {
        std::uint32_t nPlayerType;
        std::vector<std::uint32_t> choosable;
    };
    for (const Case& c : {Case{2, {0, 1, 3}}, Case{0, {1, 2, 3}}, Case{4, {0, 1, 2, 3}}, Case{5, {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.nPlayerType);
        RivalChoice choice{};
        // Choose every type in reverse: what can be chosen is chosen, the
        // player's own type, 4 and 5 stay clear.
        for (std::uint32_t k = CHAIN_TYPE_COUNT; k-- > 0;) {
            setRivalChosen(choice, c.nPlayerType, k, true);
        }
        EXPECT_TRUE(isAnyRivalChosen(choice));
        LinkedList rivals;
        EXPECT_EQ(addChosenRivals(rivals, choice, nullptr), c.choosable.size());
        std::vector<std::uint32_t> types;

        for (ListNode* p = rivals.getHead(); p != nullptr; p = p->getNext()) {
            types.push_back(static_cast<Company*>(p)->m_nCompanyType);
            EXPECT_NE(static_cast<Company*>(p)->m_pHirePool, nullptr);
        }
        EXPECT_EQ(types, c.choosable);
        rivals.deleteAll();
    }
    RivalChoice none{};
    EXPECT_FALSE(isAnyRivalChosen(none));
    RivalChoice choice{};
    ASSERT_TRUE(setRivalChosen(choice, 4, 1, true));
    ASSERT_TRUE(setRivalChosen(choice, 4, 1, false));
    EXPECT_FALSE(isAnyRivalChosen(choice));
}
