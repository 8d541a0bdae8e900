#pragma once
// The money display of the present step. Only its colour-key flag so far:
// the digit pictures and the drawing come with the display.
#include <cstdint>

class GameKernel;

class NumberDisplay
{
public:
    explicit NumberDisplay(GameKernel* pKernel) : m_pKernel(pKernel) {}

    // 1 draws the digits translucent (over darkened dialogs).
    void setColorKey(std::uint8_t bColorKey) { m_bColorKey = bColorKey; }
    std::uint8_t isColorKey() const { return m_bColorKey; }

    GameKernel* m_pKernel;
    std::uint8_t m_bColorKey = 0;
};
