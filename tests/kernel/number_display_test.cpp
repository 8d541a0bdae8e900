// The money display's layout: right-aligned rows of digit pictures.
#include <gtest/gtest.h>

#include "simulation/company.h"
#include "kernel/game_kernel.h"
#include "kernel/number_display.h"

namespace {

TEST(NumberDisplay, NumbersEndOneDigitWidthBeforeTheRightEdge)
{
    GameKernel kernel; // no data bank: the digits are made here
    NumberDisplay display(&kernel);
    for (Picture& digit : display.m_cashDigits) {
        digit.createSolid(12, 20, 0);
    }
    const struct {
        std::uint64_t nValue;
        std::int32_t nFirstX;
    } cases[] = {{0, 800 - 2 * 12}, {7, 800 - 2 * 12}, {1234567, 800 - 8 * 12}, {10, 800 - 3 * 12},
                 {18446744073709551615ull, 800 - 21 * 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(display.drawNumber(c.nValue, display.m_cashDigits, 0), c.nFirstX) << c.nValue;
    }
}

} // namespace
