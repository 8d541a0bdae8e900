#pragma once
// A convenience-store chain, the player's or a rival's. The game world owns
// its companies and deletes them through the list node's virtual destructor.
// Only what the kernel reads so far; the store simulation adds the rest.
#include <cstdint>

#include "canvas/linked_list.h"

class Company : public ListNode
{
public:
    // Chain type 0-5: 0-3 the built-in chains, 4 the player's own logo.
    std::uint32_t m_nCompanyType = 0;
    // The money display's three rows.
    std::uint64_t m_nCash = 0;
    std::uint64_t m_nDebt = 0;
    std::int32_t m_nLoan = 0;
};
