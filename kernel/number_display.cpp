/*
 * Loads three sets of ten digit pictures (cash, debt, loan) from consecutive picture numbers and
 * draws a company's figures as right-aligned rows in the top-right corner. draw picks the rows,
 * and drawNumber splits a value into decimal digits and draws each one as its picture.
 */
#include "kernel/number_display.h"

#include "ICanvas.h"
#include "simulation/company.h"
#include "kernel/game_kernel.h"

namespace {

// Digit d of each set is picture FIRST_..._DIGIT + d, so 1495 is the cash 0 and 1504 the cash 9.
constexpr std::int32_t FIRST_CASH_DIGIT = 1495;
constexpr std::int32_t FIRST_DEBT_DIGIT = 1505;
constexpr std::int32_t FIRST_LOAN_DIGIT = 1516;

} // namespace

NumberDisplay::NumberDisplay(GameKernel* pKernel) : m_pKernel(pKernel)
{
    for (std::int32_t i = 0; i < NUMBER_DIGIT_COUNT; ++i) {
        pKernel->loadPicture(0, FIRST_CASH_DIGIT + i, &m_cashDigits[i]);
        pKernel->loadPicture(0, FIRST_DEBT_DIGIT + i, &m_debtDigits[i]);
        pKernel->loadPicture(0, FIRST_LOAN_DIGIT + i, &m_loanDigits[i]);
    }
}

void NumberDisplay::adaptToScreen()
{
    for (Picture* pDigits : {m_cashDigits, m_debtDigits, m_loanDigits}) {
        for (std::int32_t i = 0; i < NUMBER_DIGIT_COUNT; ++i) {
            pDigits[i].adaptToScreen();
        }
    }
}

void NumberDisplay::draw(const Company* pCompany)
{
    if (pCompany == nullptr) {
        return;
    }
    drawNumber(pCompany->m_qwCash, m_cashDigits, 0);
    drawNumber(pCompany->m_qwDebt, m_debtDigits, 1);
    // The loan row is drawn only while the loan is positive.
    if (pCompany->m_nLoan > 0) {
        drawNumber(static_cast<std::uint64_t>(pCompany->m_nLoan), m_loanDigits, 2);
    }
}

std::int32_t NumberDisplay::drawNumber(std::uint64_t nValue, const Picture* pDigits, std::int32_t nRow)
{
    // Twenty places fit any uint64, whose largest value has 20 digits. Digits are stored least
    // significant first, and zero still yields one digit.
    std::uint8_t digits[20];
    std::int32_t nCount = 0;
    do {
        digits[nCount++] = static_cast<std::uint8_t>(nValue % 10);
        nValue /= 10;
    } while (nValue != 0);
    const std::int32_t w = pDigits[0].m_nWidth;
    // Row 1 sits one debt-digit height down, and row 2 two loan-digit heights down.
    const std::int32_t y = nRow == 0 ? 0 : nRow == 1 ? m_debtDigits[0].m_nHeight : 2 * m_loanDigits[0].m_nHeight;
    // One digit width is left free at the right edge: a screen 800 wide, digits 10 wide and 3
    // digits give x0 = 800 - 40 = 760.
    const std::int32_t x0 = m_pKernel->m_nScreenWidth - (nCount + 1) * w;
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    for (std::int32_t i = 0; i < nCount && pCanvas != nullptr; ++i) {
        pCanvas->Draw(x0 + i * w, y, &pDigits[digits[nCount - 1 - i]], m_bColorKey == 1 ? &m_effect : nullptr);
    }
    return x0;
}
