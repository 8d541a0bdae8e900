/*
 * Shows the player chain's best-selling goods of the month. create() copies the company's
 * this-month and last-month tallies into vectors sized to the goods catalogue, and rankGoodsSales
 * orders them into rows. Each row then becomes hover texts, a shortened name picture, a rise or
 * fall mark and a pie slice. The texts are kept in the dialog's member arrays. run() shows the
 * panel in the shared report loop until OK or the right button sets m_bDone.
 */
#include "screens/reports/sales_ranking_screen.h"

#include <cstdio>
#include <vector>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/reports/report_ids.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "simulation/goods_ledger.h"
#include "ui/buttons.h"
#include "ui/charts.h"
#include "screens/reports/report_loop.h"

using namespace report_ids;

namespace {

constexpr std::int32_t ID_BACKGROUND = 0;
constexpr std::int32_t ID_PIE = 1;
constexpr std::int32_t ID_FIRST_TREND = 2;
// Trend ids run from 2 and name ids from 12, one per row, which leaves room for ten rows before
// ID_OK at 22.
constexpr std::int32_t ID_FIRST_NAME = 12;
constexpr std::int32_t ID_OK = 22;
constexpr std::uint32_t PIE_SIZE = 300;
constexpr std::uint32_t ROW_NAME_BACK = 0xE9D19B;
// Names of up to 8 bytes are shown whole; longer names keep at most 6 bytes before the dots.
constexpr std::size_t SHORT_NAME_BYTES = 8;
constexpr std::size_t CUT_NAME_BYTES = 6;

// One colour per slice in rank order, matched to shares[] index by index.
constexpr std::uint32_t SLICE_COLOURS[SALES_RANKING_ROWS] = {
    0xFFF06E, 0xFFC76E, 0xFF6EA3, 0xFF7BA9, 0xFF88EE, 0x777AF8, 0x95CCFF, 0xB5FFAA, 0xC6C6C6, 0x939393,
};

class SalesOkButton : public Button
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        auto* pDialog = static_cast<SalesRankingDialog*>(pPanel);
        pDialog->m_bDone = 1;
        pDialog->m_pKernel->playSoundEffect3();
    }
};

// In Big5 a byte from 0x81 to 0xFE starts a two-byte character, so the byte after it must stay
// with it.
bool isBig5Lead(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

} // namespace

std::string shortenGoodsName(const std::string& sName)
{
    // For example, a name of four two-byte characters is 8 bytes and is returned unchanged.
    if (sName.size() <= SHORT_NAME_BYTES) {
        return sName;
    }
    std::size_t nCut = 0;
    // Steps one whole character at a time and stops before a step would pass 6 bytes. For "AB"
    // followed by two-byte characters the cut goes 1, 2, 4, 6 and stops there. For "A" followed by
    // two-byte characters it goes 1, 3, 5, the next step would reach 7, so only 5 bytes are kept.
    while (nCut < sName.size()) {
        const std::size_t nStep = isBig5Lead(static_cast<unsigned char>(sName[nCut])) ? 2 : 1;
        if (nCut + nStep > CUT_NAME_BYTES) {
            break;
        }
        nCut += nStep;
    }
    // The result is at most 9 bytes: up to 6 kept bytes plus the three dots.
    return sName.substr(0, nCut) + "...";
}

std::int32_t SalesRankingDialog::create(GameKernel* pKernel)
{
    m_pKernel = pKernel;
    GameKernel& k = *pKernel;
    const GoodsCatalogue* pCatalogue = k.m_pGoodsCatalogue;
    // Without a game world, a player company or its tally, both vectors stay empty and
    // rankGoodsSales gets nothing to rank.
    const Company* pCompany = k.m_pGameWorld != nullptr ? k.m_pGameWorld->m_pPlayerCompany : nullptr;
    std::vector<std::uint32_t> thisMonth;
    std::vector<std::uint32_t> lastMonth;
    if (pCatalogue != nullptr && pCompany != nullptr && pCompany->m_pSalesTally != nullptr) {
        const GoodsSalesTally& tally = *pCompany->m_pSalesTally;
        thisMonth.assign(pCatalogue->m_nCount, 0);
        lastMonth.assign(pCatalogue->m_nCount, 0);
        // Copies only the goods that both the catalogue and the tally cover; goods past the
        // tally's count keep 0 sales.
        for (std::uint32_t i = 0; i < pCatalogue->m_nCount && i < tally.m_nCount; ++i) {
            thisMonth[i] = tally.m_pThisMonth[i];
            lastMonth[i] = tally.m_pLastMonth[i];
        }
    }
    const std::vector<SalesRankingRow> rows = rankGoodsSales(thisMonth, lastMonth);

    std::uint32_t shares[SALES_RANKING_ROWS] = {};
    for (std::uint32_t i = 0; i < SALES_RANKING_ROWS; ++i) {
        const SalesRankingRow& row = rows[i];
        shares[i] = row.nShare;
        // A row with a negative goods index is an empty place. It keeps its share for the pie but
        // gets no texts and no name picture.
        if (row.nGoods < 0) {
            continue;
        }
        const std::string& sName = pCatalogue->getName(static_cast<std::uint32_t>(row.nGoods));
        m_shortNames[i] = shortenGoodsName(sName);
        char szCount[64];
        std::snprintf(szCount, sizeof szCount, big5Text("(銷售量:%u)"), row.nThisMonth);
        m_thisMonthTexts[i] = sName + szCount;
        // A previous place of 0 means the goods held no place last month. Its last-month text
        // stays empty, and that empty string becomes the trend control's caption.
        if (row.nPreviousPlace != 0) {
            char szLast[96];
            std::snprintf(szLast, sizeof szLast, big5Text("前回(名次:%u 銷售量:%u)"), row.nPreviousPlace,
                          row.nLastMonth);
            m_lastMonthTexts[i] = szLast;
        }
        // Only goods sold this month get a name picture. For the others, the m_nWidth check below
        // places the name control with no picture.
        if (row.nThisMonth != 0) {
            m_rowPictures[i].createText(k.m_pFont, m_shortNames[i].c_str(), 0, ROW_NAME_BACK);
        }
    }

    k.loadPicture(0, SALES_BACKGROUND, &m_dialogPicture);
    k.loadPicture(0, SALES_RISE, &m_risePicture);
    k.loadPicture(0, SALES_FALL, &m_fallPicture);
    k.loadPicture(0, SALES_OK, &m_okPicture);
    k.loadPicture(0, SALES_OK_PRESSED, &m_okPressedPicture);
    // The report opens at the screen's top-left corner, whatever position the ranking menu was
    // opened at.
    m_nX = 0;
    m_nY = 0;

    placeControl(*this, new DragBar, ID_BACKGROUND, 0, 0, &m_dialogPicture);
    auto* pPie = new PieChart;
    // The pie is rendered once here, before placing, and the control shows its m_picture.
    pPie->setSlices(SALES_RANKING_ROWS, shares, SLICE_COLOURS);
    pPie->setSize(PIE_SIZE, PIE_SIZE);
    pPie->render();
    placeControl(*this, pPie, ID_PIE, 324, 132, &pPie->m_picture);
    for (std::uint32_t i = 0; i < SALES_RANKING_ROWS; ++i) {
        const auto nRow = static_cast<std::int32_t>(i);
        // Rows are 40 pixels apart starting at y 95: row 0 sits at 95 and row 9 at 455.
        const std::int32_t nY = 95 + 40 * nRow;
        // A positive trend picks the rise mark, a negative one the fall mark, and zero leaves the
        // trend control without a picture.
        const std::int32_t nTrend = salesTrend(rows[i], i);
        Picture* pTrend = nTrend > 0 ? &m_risePicture : nTrend < 0 ? &m_fallPicture : nullptr;
        auto* pTrendControl = new Control;
        pTrendControl->setCaption(m_lastMonthTexts[i].c_str(), CAPTION_DELAY_MS, 275, static_cast<std::int16_t>(nY));
        placeControl(*this, pTrendControl, ID_FIRST_TREND + nRow, 275, nY, pTrend);
        auto* pName = new Control;
        pName->setCaption(m_thisMonthTexts[i].c_str(), CAPTION_DELAY_MS, 190, static_cast<std::int16_t>(nY));
        placeControl(*this, pName, ID_FIRST_NAME + nRow, 190, nY,
                     m_rowPictures[i].m_nWidth > 0 ? &m_rowPictures[i] : nullptr);
    }
    auto* pOk = new SalesOkButton;
    pOk->m_pPressedPicture = &m_okPressedPicture;
    pOk->setCaption(big5Text("確定"), CAPTION_DELAY_MS, 630, 500);
    placeControl(*this, pOk, ID_OK, 0, 0, &m_okPicture);
    return 1;
}

std::int32_t SalesRankingDialog::run()
{
    runReportLoop(*m_pKernel, *this, m_bDone,
                  [](const Control& hot) { return hot.m_nId == ID_OK ? CURSOR_ACTIVE : CURSOR_DRAG; });
    return 1;
}
