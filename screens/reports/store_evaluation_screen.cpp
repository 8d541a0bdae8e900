/*
 * Builds the chain comparison. The player's company comes first, followed by rivals from the
 * world's list, up to EVALUATION_COLUMNS in all, and each one gets a column of four five-segment
 * bars. create() evaluates each chain, scores wealth across all the chains together, and places
 * the background, logos, OK button and bar segments. addBar places one bar and lights its first
 * nLit segments. run() shows the panel in the shared report loop until OK or the right button ends
 * it.
 */
#include "screens/reports/store_evaluation_screen.h"

#include <string>
#include <vector>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/reports/report_ids.h"
#include "simulation/chain_ranking.h"
#include "simulation/company.h"
#include "ui/buttons.h"
#include "screens/reports/report_loop.h"

using namespace report_ids;

namespace {

constexpr std::int32_t ID_BACKGROUND = 0;
constexpr std::int32_t ID_FIRST_LOGO = 1;
// Each bar takes five ids per column from its first id: image uses 9–38, cleanliness 39–68, wealth
// 69–98 and satisfaction 99–128.
constexpr std::int32_t ID_OK = 8;
constexpr std::int32_t ID_IMAGE = 9;
constexpr std::int32_t ID_CLEANLINESS = 39;
constexpr std::int32_t ID_WEALTH = 69;
constexpr std::int32_t ID_SATISFACTION = 99;
constexpr std::int32_t SEGMENTS = 5;

class EvaluationOkButton : public Button
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        auto* pDialog = static_cast<StoreEvaluationDialog*>(pPanel);
        pDialog->m_bDone = 1;
        pDialog->m_pKernel->playSoundEffect3();
    }
};

// The player's company, when there is one, takes column 0. Rivals are cast from list nodes, so
// every node of m_rivals must be a Company, and the walk stops once EVALUATION_COLUMNS chains are
// listed.
std::vector<const Company*> listChains(const GameWorld& world)
{
    std::vector<const Company*> chains;
    if (world.m_pPlayerCompany != nullptr) {
        chains.push_back(world.m_pPlayerCompany);
    }
    for (ListNode* p = world.m_rivals.getHead(); p != nullptr && chains.size() < EVALUATION_COLUMNS;
         p = p->getNext()) {
        chains.push_back(static_cast<const Company*>(p));
    }
    return chains;
}

} // namespace

std::int32_t StoreEvaluationDialog::create(GameKernel* pKernel)
{
    m_pKernel = pKernel;
    GameKernel& k = *pKernel;
    k.loadPicture(0, COMPARISON_BACKGROUND, &m_background);
    // Without a game world there are no chains, and every column stays empty.
    const std::vector<const Company*> chains =
        k.m_pGameWorld != nullptr ? listChains(*k.m_pGameWorld) : std::vector<const Company*>{};
    for (std::size_t i = 0; i < chains.size(); ++i) {
        m_apLogos[i] = chains[i]->m_pLogo;
    }
    k.loadPicture(0, SEGMENT_CLEANLINESS, &m_cleanlinessSegment);
    k.loadPicture(0, SEGMENT_SATISFACTION, &m_satisfactionSegment);
    k.loadPicture(0, SEGMENT_WEALTH, &m_wealthSegment);
    k.loadPicture(0, SEGMENT_IMAGE, &m_imageSegment);
    k.loadPicture(0, COMPARISON_OK, &m_okPicture);
    k.loadPicture(0, COMPARISON_OK_PRESSED, &m_okPressedPicture);

    // Sized to every column, so columns past the chains read a value-initialized ChainEvaluation.
    std::vector<ChainEvaluation> values(EVALUATION_COLUMNS);
    std::vector<std::int64_t> wealth;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        values[i] = evaluateChain(*chains[i]);
        wealth.push_back(values[i].nWealth);
    }
    // Wealth is scored over all the chains at once, so one column's wealth bar depends on the
    // others. wealthScores is indexed by chain, and only columns that have a chain read it.
    const std::vector<std::uint32_t> wealthScores = scoreWealth(wealth);

    placeControl(*this, new DragBar, ID_BACKGROUND, 0, 0, &m_background);
    for (std::int32_t i = 0; i < EVALUATION_COLUMNS; ++i) {
        // Logos are 95 pixels apart from x 149. Columns without a chain get a null logo picture.
        placeControl(*this, new Control, ID_FIRST_LOGO + i, 149 + 95 * i, 93, m_apLogos[static_cast<std::size_t>(i)]);
    }
    auto* pOk = new EvaluationOkButton;
    pOk->m_pPressedPicture = &m_okPressedPicture;
    pOk->setCaption(big5Text("確定"), CAPTION_DELAY_MS, 660, 513);
    placeControl(*this, pOk, ID_OK, 0, 0, &m_okPicture);

    for (std::int32_t c = 0; c < EVALUATION_COLUMNS; ++c) {
        const ChainEvaluation& v = values[static_cast<std::size_t>(c)];
        const bool bChain = static_cast<std::size_t>(c) < chains.size();
        // An existing chain always shows its first segment.
        const auto lit = [bChain](std::uint32_t n) { return bChain && n == 0 ? 1u : n; };
        // The wealth score bypasses lit(), so a chain that scores 0 shows no wealth segment.
        const std::uint32_t nWealthScore = bChain ? wealthScores[static_cast<std::size_t>(c)] : 0;
        const std::string sImage = std::string(big5Text("商店形象:")) + std::to_string(v.nImage);
        const std::string sClean = std::string(big5Text("清潔度:")) + std::to_string(v.nCleanliness);
        const std::string sWealth = std::string(big5Text("財產排行榜:")) + std::to_string(v.nWealth);
        const std::string sSatisfied = std::string(big5Text("顧客滿意度:")) + std::to_string(v.nSatisfaction);
        addBar(ID_IMAGE, 132, 141, c, &m_imageSegment, lit(countImageSegments(v.nImage)), sImage.c_str());
        addBar(ID_CLEANLINESS, 132, 296, c, &m_cleanlinessSegment, lit(countLitSegments(v.nCleanliness)),
               sClean.c_str());
        addBar(ID_WEALTH, 170, 141, c, &m_wealthSegment, nWealthScore, sWealth.c_str());
        addBar(ID_SATISFACTION, 170, 296, c, &m_satisfactionSegment, lit(countLitSegments(v.nSatisfaction)),
               sSatisfied.c_str());
    }
    return 1;
}

void StoreEvaluationDialog::addBar(std::int32_t nFirstId, std::int32_t x, std::int32_t y, std::int32_t nColumn,
                                   Picture* pSegment, std::uint32_t nLit, const char* pszCaption)
{
    // Segments stack 31 pixels apart downward and columns sit 94 apart. Segment r of column c is
    // at x + 94c, y + 31r, so segment 2 of column 1 on the image bar is at 226, 203.
    for (std::int32_t r = 0; r < SEGMENTS; ++r) {
        auto* pControl = new Control;
        const std::int32_t nX = x + 94 * nColumn;
        const std::int32_t nY = y + 31 * r;
        pControl->setCaption(pszCaption, CAPTION_DELAY_MS, static_cast<std::int16_t>(nX),
                             static_cast<std::int16_t>(nY));
        // Every segment of a bar carries the same caption. Segments with r at or above nLit are
        // placed without a picture, so they stay unlit.
        placeControl(*this, pControl, nFirstId + r + 5 * nColumn, nX, nY,
                     static_cast<std::uint32_t>(r) < nLit ? pSegment : nullptr);
    }
}

std::int32_t StoreEvaluationDialog::run()
{
    runReportLoop(*m_pKernel, *this, m_bDone,
                  [](const Control& hot) { return hot.m_nId == ID_OK ? CURSOR_ACTIVE : CURSOR_DRAG; });
    return 1;
}
