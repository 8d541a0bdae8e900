/*
 * Builds the ranking menu as a panel of a face picture, a drag bar and two buttons, then runs it
 * in the shared report loop over the captured game screen. Each button reaches the kernel through
 * the menu it sits on and opens its report as a nested dialog, which is created, run and destroyed
 * before the click returns. The first time the menu runs in a game world, it sets the intro voice
 * clip and counts the visit in that world.
 */
#include "screens/reports/ranking_screen.h"

#include <memory>

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/reports/report_ids.h"
#include "screens/reports/sales_ranking_screen.h"
#include "screens/reports/store_evaluation_screen.h"
#include "ui/buttons.h"
#include "screens/reports/report_loop.h"

using namespace report_ids;

namespace {

// Ids the menu's controls are placed under; run() looks for ID_TITLE_BAR to give the title bar the
// drag cursor and the other controls the active one.
constexpr std::int32_t ID_FACE = 0;
constexpr std::int32_t ID_TITLE_BAR = 1;
constexpr std::int32_t ID_GOODS_RANKING = 2;
constexpr std::int32_t ID_COMPARISON = 3;

// Both reports are made, run and freed inside the click and return to the menu.
template <class Report>
void openReport(GameKernel& kernel)
{
    // The click sound plays even when the report cannot be built. A report whose create() returns
    // 0 is freed without running.
    kernel.playSoundEffect3();
    auto pReport = std::make_unique<Report>();
    if (pReport->create(&kernel) != 0) {
        pReport->run();
    }
}

class GoodsRankingButton : public Button
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        // The static_cast holds because these buttons are only placed on a RankingDialog, and
        // create() set its m_pKernel before placing them.
        openReport<SalesRankingDialog>(*static_cast<RankingDialog*>(pPanel)->m_pKernel);
    }
};

class ComparisonButton : public Button
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        openReport<StoreEvaluationDialog>(*static_cast<RankingDialog*>(pPanel)->m_pKernel);
    }
};

} // namespace

std::int32_t RankingDialog::create(GameKernel* pKernel, std::int32_t x, std::int32_t y)
{
    m_pKernel = pKernel;
    GameKernel& k = *pKernel;
    k.loadPicture(0, MENU_FACE, &m_menuFace);
    k.loadPicture(0, MENU_TITLE_BAR, &m_titleBar);
    k.loadPicture(0, GOODS_RANKING_BUTTON, &m_goodsButton);
    k.loadPicture(0, GOODS_RANKING_BUTTON_PRESSED, &m_goodsButtonPressed);
    k.loadPicture(0, COMPARISON_BUTTON, &m_comparisonButton);
    k.loadPicture(0, COMPARISON_BUTTON_PRESSED, &m_comparisonButtonPressed);
    m_nRequestedX = x;
    m_nRequestedY = y;
    m_nX = x;
    m_nY = y;
    // All controls sit at the panel origin, so each one shows where its picture's own pixels lie
    // within the menu.
    placeControl(*this, new Control, ID_FACE, 0, 0, &m_menuFace);
    placeControl(*this, new DragBar, ID_TITLE_BAR, 0, 0, &m_titleBar);
    auto* pGoods = new GoodsRankingButton;
    pGoods->m_pPressedPicture = &m_goodsButtonPressed;
    // The caption appears after CAPTION_DELAY_MS at 20,74; the comparison button's caption appears
    // at 67,74.
    pGoods->setCaption(big5Text("商品排行"), CAPTION_DELAY_MS, 20, 74);
    placeControl(*this, pGoods, ID_GOODS_RANKING, 0, 0, &m_goodsButton);
    auto* pComparison = new ComparisonButton;
    pComparison->m_pPressedPicture = &m_comparisonButtonPressed;
    pComparison->setCaption(big5Text("競爭排行"), CAPTION_DELAY_MS, 67, 74);
    placeControl(*this, pComparison, ID_COMPARISON, 0, 0, &m_comparisonButton);
    return 1;
}

std::int32_t RankingDialog::run()
{
    GameKernel& k = *m_pKernel;
    // The check against 1 and the increment make the clip play once per game world: after the
    // first visit the count is 1 and the test fails. Without a game world there is neither a clip
    // nor a count.
    if (k.m_pGameWorld != nullptr && k.m_pGameWorld->m_nRankingVisits < 1) {
        k.m_nVoiceClip = RANKING_INTRO_CLIP;
        ++k.m_pGameWorld->m_nRankingVisits;
    }
    // The menu closes once the mouse is on none of its controls.
    runReportLoop(
        k, *this, m_bDone, [](const Control& hot) { return hot.m_nId == ID_TITLE_BAR ? CURSOR_DRAG : CURSOR_ACTIVE; },
        [this] { return m_pHotControl == nullptr && m_pCapturedControl == nullptr; });
    return 1;
}

// Creates the menu at x, y and runs it only if create() succeeds; the unique_ptr frees the dialog
// on return either way.
void runRankingDialog(GameKernel& kernel, std::int32_t x, std::int32_t y)
{
    auto pDialog = std::make_unique<RankingDialog>();
    if (pDialog->create(&kernel, x, y) != 0) {
        pDialog->run();
    }
}
