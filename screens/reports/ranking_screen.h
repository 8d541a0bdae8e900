#pragma once
// The ranking menu that pops up at the toolbar's button: the goods sales
// ranking and the chain comparison. It closes when the mouse leaves it.
#include <cstdint>

#include "pictures/picsource.h"
#include "ui/control.h"

class GameKernel;

class RankingDialog : public Panel
{
public:
    RankingDialog() = default;
    RankingDialog(const RankingDialog&) = delete;
    RankingDialog& operator=(const RankingDialog&) = delete;

    std::int32_t create(GameKernel* pKernel, std::int32_t x, std::int32_t y);
    std::int32_t run();

    GameKernel* m_pKernel = nullptr;
    Picture m_menuFace;
    Picture m_titleBar;
    Picture m_goodsButton;
    Picture m_goodsButtonPressed;
    Picture m_comparisonButton;
    Picture m_comparisonButtonPressed;
    std::uint8_t m_bDone = 0;
    std::int32_t m_nRequestedX = 0;
    std::int32_t m_nRequestedY = 0;
};
