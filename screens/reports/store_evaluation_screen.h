#pragma once
// The chain comparison: the player's chain beside the rivals on image,
// cleanliness, customer satisfaction and wealth, five segments a bar with the
// exact value as each segment's hover text.
#include <array>
#include <cstdint>

#include "pictures/picsource.h"
#include "ui/control.h"

class GameKernel;

constexpr std::int32_t EVALUATION_COLUMNS = 6;

class StoreEvaluationDialog : public Panel
{
public:
    StoreEvaluationDialog() = default;
    StoreEvaluationDialog(const StoreEvaluationDialog&) = delete;
    StoreEvaluationDialog& operator=(const StoreEvaluationDialog&) = delete;

    std::int32_t create(GameKernel* pKernel);
    std::int32_t run();

    GameKernel* m_pKernel = nullptr;
    Picture m_background;
    // Borrowed from the companies: the player's, then each rival's.
    std::array<Picture*, EVALUATION_COLUMNS> m_apLogos{};
    Picture m_cleanlinessSegment;
    Picture m_satisfactionSegment;
    Picture m_wealthSegment;
    Picture m_imageSegment;
    Picture m_okPicture;
    Picture m_okPressedPicture;
    std::uint8_t m_bDone = 0;

private:
    void addBar(std::int32_t nFirstId, std::int32_t x, std::int32_t y, std::int32_t nColumn, Picture* pSegment,
                std::uint32_t nLit, const char* pszCaption);
};
