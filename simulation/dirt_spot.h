#pragma once
// Dirt on a store's floor: left by customers, cleaned by staff.
#include <cstdint>

struct DirtSpot
{
    std::uint16_t m_nX = 0;
    std::uint16_t m_nY = 0;
    std::uint32_t m_nKind = 0;  // 0-2, which picture
};
