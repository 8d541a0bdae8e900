#pragma once
// The money display of the present step: the player company's cash, debt
// and loan as rows of digit pictures in the top-right corner.
#include <cstdint>

#include "CanvasPicture.h"
#include "pictures/picsource.h"

class Company;
class GameKernel;

constexpr std::int32_t NUMBER_DIGIT_COUNT = 10;

class NumberDisplay
{
public:
    // Loads the three digit sets from the main data bank.
    explicit NumberDisplay(GameKernel* pKernel);

    // Converts the digits to the screen's pixel format: they are loaded at
    // start-up before the display set-up has chosen it.
    void adaptToScreen();

    void draw(const Company* pCompany);
    // 1 draws the digits translucent (over darkened dialogs).
    void setColorKey(std::uint8_t bColorKey) { m_bColorKey = bColorKey; }
    std::uint8_t isColorKey() const { return m_bColorKey; }

    // Draws the value right-aligned in row nRow with the digit set; returns
    // the x of its first digit.
    std::int32_t drawNumber(std::uint64_t nValue, const Picture* pDigits, std::int32_t nRow);

    GameKernel* m_pKernel;
    Picture m_cashDigits[NUMBER_DIGIT_COUNT];
    Picture m_debtDigits[NUMBER_DIGIT_COUNT];
    Picture m_loanDigits[NUMBER_DIGIT_COUNT];
    DrawEffect m_effect{DRAWEFFECT_ALPHA, 0, 128, nullptr};
    std::uint8_t m_bColorKey = 0;
};
