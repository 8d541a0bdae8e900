#pragma once
// The player chain's ten best-selling goods of the month: names, the place
// each held last month, a rise or fall mark and a pie of their shares.
#include <array>
#include <cstdint>
#include <string>

#include "pictures/picsource.h"
#include "simulation/chain_ranking.h"
#include "ui/control.h"

class GameKernel;

class SalesRankingDialog : public Panel
{
public:
    SalesRankingDialog() = default;
    SalesRankingDialog(const SalesRankingDialog&) = delete;
    SalesRankingDialog& operator=(const SalesRankingDialog&) = delete;

    std::int32_t create(GameKernel* pKernel);
    std::int32_t run();

    GameKernel* m_pKernel = nullptr;
    Picture m_dialogPicture;
    Picture m_risePicture;
    Picture m_fallPicture;
    std::array<Picture, SALES_RANKING_ROWS> m_rowPictures;
    Picture m_okPicture;
    Picture m_okPressedPicture;
    std::array<std::string, SALES_RANKING_ROWS> m_lastMonthTexts;
    std::array<std::string, SALES_RANKING_ROWS> m_shortNames;
    std::array<std::string, SALES_RANKING_ROWS> m_thisMonthTexts;
    std::uint8_t m_bDone = 0;
};

// The name as a row shows it: whole up to 8 bytes, else its first 6 bytes
// (never half a two-byte character) and "...".
std::string shortenGoodsName(const std::string& sName);
