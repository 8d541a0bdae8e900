/*
 * Builds and runs the modal dialog that describes one city map cell and offers to buy it. The
 * constructor loads the dialog's texts and pictures and places its controls: drag bars, OK and
 * Cancel, a no-money note, title, score label and icon, and a one-column list with a scroll thumb
 * and arrows. run() checks whether the player can pay, captures a dimmed copy of the screen, and
 * hands per-frame steps to runModalLoop. Each frame's background step calls showCell, which
 * refills the rows through fillRows only when the cell has changed. The buttons report back by
 * setting the dialog's m_bOk and m_bCancel, which the loop's finish test reads.
 */
#include "views/city/site_info_dialog.h"

#include <cstdio>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "simulation/city/site_rules.h"
#include "simulation/store_sites.h"
#include "ui/dialog_ids.h"
#include "ui/modal_loop.h"
#include "views/city/city_map_view.h"
#include "views/city/city_view_ids.h"

namespace {
// Delay passed to setCaption for the buttons' hover captions.
constexpr std::uint32_t CAPTION_DELAY_MS = 500;
constexpr std::int32_t NO_MONEY_X = 20;
constexpr std::int32_t NO_MONEY_Y = 340;
constexpr std::int32_t TITLE_X = 25;
constexpr std::int32_t TITLE_Y = 30;
constexpr std::int32_t SCORE_LABEL_X = 25;
constexpr std::int32_t SCORE_ICON_X = 105;
constexpr std::int32_t SCORE_Y = 50;
constexpr std::int32_t LIST_X = 25;
constexpr std::int32_t LIST_Y = 70;
constexpr std::int32_t LIST_WIDTH = 250;
constexpr std::int32_t LIST_HEIGHT = 260;
constexpr std::int32_t LIST_COLUMN_WIDTH = 40;
// Track length given to the list's scroll thumb.
constexpr std::int16_t THUMB_TRACK = 255;
// Alpha passed to captureDarkened for the backdrop behind the dialog.
constexpr std::uint8_t DIM_ALPHA = 128;
// Pixels below the dialog's centre where the site's building picture is drawn.
constexpr std::int32_t BUILDING_BELOW_CENTRE = 70;

// Where a picture's first span starts, for the hover caption.
void firstSpanPoint(const Picture& picture, std::int16_t& x, std::int16_t& y)
{
    x = 0;
    y = 0;
    // An empty picture or one with no data leaves the point at (0,0) rather than reading a span
    // header.
    if (picture.m_nSpanCount > 0 && picture.m_pData != nullptr) {
        // The first span's header sits at the start of the picture's data.
        const auto* pSpan = reinterpret_cast<const SpanHeader*>(picture.m_pData);
        x = static_cast<std::int16_t>(pSpan->x);
        y = static_cast<std::int16_t>(pSpan->y);
    }
}

// True once per press: a key held when the dialog opened does not count.
class KeyPress
{
public:
    bool pressed(bool bDown)
    {
        // Example: a key held when the dialog opens gives down=true with armed=false, so no press
        // is reported and armed stays false while the key is held. Releasing the key arms it. The
        // next down frame returns true once and disarms again, so holding a key never repeats.
        const bool bPress = bDown && m_bArmed;
        m_bArmed = !bDown;
        return bPress;
    }

private:
    bool m_bArmed = false;
};
} // namespace

SiteDialogButton::SiteDialogButton(SiteInfoDialog& dialog, GameKernel& kernel, std::int32_t nPicture,
                                   std::int32_t nPressed, std::int32_t nCaption)
    : m_dialog(dialog)
{
    kernel.loadPicture(CITY_VIEW_GROUP, nPicture, &m_normal);
    kernel.loadPicture(CITY_VIEW_GROUP, nPressed, &m_pressed);
    kernel.loadString(CITY_VIEW_GROUP, nCaption, m_sCaption);
    // The base Button keeps a pointer to this object's own m_pressed, so the button must live
    // where it was built.
    m_pPressedPicture = &m_pressed;
    std::int16_t x = 0;
    std::int16_t y = 0;
    // The hover caption is anchored where the normal picture's first span begins.
    firstSpanPoint(m_normal, x, y);
    setCaption(m_sCaption.c_str(), CAPTION_DELAY_MS, x, y);
}

SiteDialogOkButton::SiteDialogOkButton(SiteInfoDialog& dialog, GameKernel& kernel)
    : SiteDialogButton(dialog, kernel, PIC_SITE_OK, PIC_SITE_OK_PRESSED, TEXT_SITE_OK_CAPTION)
{
}

void SiteDialogOkButton::onClick(Panel*, Control*)
{
    // Read by the isFinished step in run(), which ends the modal loop.
    m_dialog.m_bOk = 1;
}

SiteDialogCancelButton::SiteDialogCancelButton(SiteInfoDialog& dialog, GameKernel& kernel)
    : SiteDialogButton(dialog, kernel, PIC_SITE_CANCEL, PIC_SITE_CANCEL_PRESSED, TEXT_SITE_CANCEL_CAPTION)
{
}

void SiteDialogCancelButton::onClick(Panel*, Control*)
{
    m_dialog.m_bCancel = 1;
}

SiteInfoDialog::SiteInfoDialog(GameKernel& kernel, CityMapView& view, const CityMap& map, std::int32_t nSurveyRadius)
    : m_kernel(kernel), m_nSurveyRadius(nSurveyRadius), m_view(view), m_map(map)
{
    // Fills m_texts[0..19] with ids 1816 to 1835, which is the table text() indexes as id minus
    // 1816.
    for (std::int32_t i = 0; i < SITE_DIALOG_TEXT_COUNT; ++i) {
        kernel.loadString(CITY_VIEW_GROUP, TEXT_CELL_TITLE + i, m_texts[i]);
    }
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_DIALOG_BACK, &m_background);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_DIALOG_OVERLAY, &m_overlay);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_UP, &m_upPictures[0]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_UP_PRESSED, &m_upPictures[1]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_DOWN, &m_downPictures[0]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_DOWN_PRESSED, &m_downPictures[1]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_THUMB, &m_thumbPictures[0]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SITE_THUMB_PRESSED, &m_thumbPictures[1]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SCORE_LOW, &m_scoreIcons[0]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SCORE_HIGH, &m_scoreIcons[1]);
    // These texts must be loaded before this line, because text() reads m_texts.
    m_title.createText(kernel.m_pFont, text(TEXT_SITE_DIALOG_TITLE).c_str(), CITY_TITLE_INK, CITY_TITLE_INK);
    m_scoreLabel.createText(kernel.m_pFont, text(TEXT_SITE_SCORE).c_str(), CITY_NAME_INK, CITY_NAME_INK);
    m_noMoney.createText(kernel.m_pFont, text(TEXT_NO_MONEY).c_str(), CITY_NAME_INK, CITY_NAME_INK);
    // getWidth and getHeight read m_background, so centring must come after it is loaded.
    m_nX = (kernel.m_nScreenWidth - getWidth()) / 2;
    m_nY = (kernel.m_nScreenHeight - getHeight()) / 2;

    // Control ids: 0 for the drag bars, 1 OK, 2 Cancel, 3 list, 4 thumb, 5 and 6 the arrows, and
    // -1 for static items. run's cursorShape shows the active cursor only for ids above 0.
    placeControl(*this, new DragBar, 0, 0, 0, &m_background);
    placeControl(*this, new DragBar, 0, 0, 0, &m_overlay);
    m_pOk = new SiteDialogOkButton(*this, kernel);
    placeControl(*this, m_pOk, 1, 0, 0, &m_pOk->m_normal);
    m_pCancel = new SiteDialogCancelButton(*this, kernel);
    placeControl(*this, m_pCancel, 2, 0, 0, &m_pCancel->m_normal);
    m_pNoMoney = new Control;
    // The note starts with no picture. run() gives it m_noMoney when the site is buildable but not
    // affordable.
    placeControl(*this, m_pNoMoney, -1, NO_MONEY_X, NO_MONEY_Y, nullptr);
    placeControl(*this, new Control, -1, TITLE_X, TITLE_Y, &m_title);
    placeControl(*this, new Control, -1, SCORE_LABEL_X, SCORE_Y, &m_scoreLabel);
    m_pScoreIcon = new Control;
    placeControl(*this, m_pScoreIcon, -1, SCORE_ICON_X, SCORE_Y, &m_scoreIcons[0]);
    // The icon stays hidden until fillRows picks low or high.
    m_pScoreIcon->m_bVisible = 0;

    m_pList = new TreeList;
    m_pList->m_pFont = kernel.m_pFont;
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    const std::int32_t nWidths[] = {LIST_COLUMN_WIDTH};
    m_pList->m_model.setColumns(1, nWidths);
    m_pList->setBackgroundColor(255, 255, 255);
    placeControl(*this, m_pList, 3, LIST_X, LIST_Y, nullptr);
    auto* pThumb = new ScrollThumb;
    pThumb->m_pPressedPicture = &m_thumbPictures[1];
    pThumb->m_nTrackLength = THUMB_TRACK;
    placeControl(*this, pThumb, 4, 0, 0, &m_thumbPictures[0]);
    // List and thumb point at each other so scrolling one moves the other.
    pThumb->m_pList = m_pList;
    m_pList->m_pThumb = pThumb;
    auto* pUp = new ScrollUpButton;
    // The arrow buttons act on the thumb, not on the list directly.
    pUp->m_pTarget = pThumb;
    pUp->m_pPressedPicture = &m_upPictures[1];
    placeControl(*this, pUp, 5, 0, 0, &m_upPictures[0]);
    auto* pDown = new ScrollDownButton;
    pDown->m_pTarget = pThumb;
    pDown->m_pPressedPicture = &m_downPictures[1];
    placeControl(*this, pDown, 6, 0, 0, &m_downPictures[0]);
}

SiteInfoDialog::~SiteInfoDialog()
{
    // The controls placed with new are released here. The pictures they draw are members of this
    // dialog.
    m_controls.deleteAll();
}

std::string SiteInfoDialog::getRowText(std::int32_t nRow) const
{
    // Negative or past-the-end rows give an empty string, so callers may probe any index.
    return nRow >= 0 && nRow < m_nRowCount ? m_rows[nRow] : std::string();
}

void SiteInfoDialog::fillRows(CityPoint cell)
{
    // Value, price, score, rival stores and nuisances within m_nSurveyRadius of the cell all come
    // from this one survey.
    const SiteSurvey survey = surveySite(m_kernel, m_map, cell, m_nSurveyRadius);
    const std::int32_t nZone = m_map.getZoneType(cell.x, cell.y);
    const BuildInfo* pInfo = m_map.getBuildInfoAt(cell.x, cell.y);
    m_nBuildingKind = m_map.getBuildingKind(cell.x, cell.y);
    // Name used when the cell has no build info: the road text on road zones, the empty-plot text
    // elsewhere.
    const std::string& sEmpty = text(nZone != ZONE_ROAD ? TEXT_EMPTY_PLOT : TEXT_ROAD);
    // Indexed by zone type. Any zone outside 0 to 3 falls back to index 0.
    const std::int32_t nZoneTexts[4] = {TEXT_ROAD, TEXT_ZONE_INDUSTRIAL, TEXT_ZONE_RESIDENTIAL, TEXT_ZONE_COMMERCIAL};
    // Without build info, any zone other than ZONE_ROAD counts as buildable.
    const bool bBuildable = pInfo != nullptr ? pInfo->m_nBuildable != 0 : nZone != ZONE_ROAD;
    // A cell without build info is reported as 1x1.
    const std::int32_t nWidth = pInfo != nullptr ? pInfo->m_nWidth : 1;
    const std::int32_t nDepth = pInfo != nullptr ? pInfo->m_nDepth : 1;

    m_rows[0] = text(TEXT_SITE_NAME) + (pInfo != nullptr ? pInfo->m_sName : sEmpty);
    m_rows[1] = text(TEXT_SITE_ZONE) + text(nZoneTexts[nZone >= 0 && nZone <= 3 ? nZone : 0]);
    m_rows[2] = text(TEXT_SITE_VALUE) + "$" + std::to_string(survey.nValue);
    m_rows[3] = text(TEXT_SITE_SIZE) + std::to_string(nWidth) + "x" + std::to_string(nDepth);
    m_rows[4] = text(TEXT_SITE_PRICE) + "$" + std::to_string(survey.nPrice);
    m_rows[5] = text(TEXT_SITE_BUILDABLE) + text(bBuildable ? TEXT_BUILDABLE_YES : TEXT_BUILDABLE_NO);
    m_nRowCount = SITE_DIALOG_FIXED_ROWS;
    // nLast is 6 + 17 = 23, the size of m_rows. addRow silently drops anything past it. Example:
    // two headings and 16 items make 18 extra rows, so the last item is cut.
    const std::int32_t nLast = SITE_DIALOG_FIXED_ROWS + SITE_DIALOG_MORE_ROWS;
    auto addRow = [&](const std::string& sRow) {
        if (m_nRowCount < nLast) {
            m_rows[m_nRowCount++] = sRow;
        }
    };
    // The heading is added even when the group has no items.
    auto addItems = [&](std::int32_t nHeading, const std::vector<SiteCount>& items) {
        addRow(text(nHeading));
        for (const SiteCount& item : items) {
            const BuildInfo* pKind = m_map.findBuildInfo(item.m_nKind);
            char szRow[TREE_CELL_MAX];
            // Each item becomes three spaces, the kind's name left-aligned in 20 columns, the
            // count right-aligned in 5, then the unit. snprintf truncates to TREE_CELL_MAX, and an
            // unknown kind gets a blank name.
            std::snprintf(szRow, sizeof szRow, "   %-20s%5d%s", pKind != nullptr ? pKind->m_sName.c_str() : "",
                          item.m_nCount, text(TEXT_COUNT_UNIT).c_str());
            addRow(szRow);
        }
    };
    addItems(TEXT_RIVALS_HEADING, survey.rivalStores);
    addItems(TEXT_NUISANCES_HEADING, survey.nuisances);

    // Clearing the model forgets its columns too, so the single column is set again before adding
    // items.
    m_pList->m_model.clear();
    const std::int32_t nWidths[] = {LIST_COLUMN_WIDTH};
    m_pList->m_model.setColumns(1, nWidths);
    for (std::int32_t i = 0; i < m_nRowCount; ++i) {
        // Each item's value is its row index.
        m_pList->m_model.addItem(nullptr, m_rows[i].c_str(), static_cast<std::uint32_t>(i));
    }
    m_pList->rebuild(-1);
    // The threshold is strict: a score of 9999 picks the low icon and 10000 picks the high one.
    m_pScoreIcon->m_pPicture = &m_scoreIcons[survey.nScore < SITE_SCORE_HIGH ? 0 : 1];
    m_pScoreIcon->m_bVisible = 1;

    // Unbuildable takes priority over nearby rivals. Because fillRows runs only when the cell
    // changes, the clip is set once per cell.
    if (!isSiteBuildable(m_map, cell.x, cell.y)) {
        m_kernel.m_nVoiceClip = CLIP_SITE_UNBUILDABLE;
    } else if (!survey.rivalStores.empty()) {
        m_kernel.m_nVoiceClip = CLIP_SITE_NEAR_RIVALS;
    }
}

void SiteInfoDialog::showCell(CityPoint cell)
{
    // The comparison uses only ==. m_lastCell starts at {-1,-1}, so the first call always fills
    // unless that same point is passed.
    if (!(cell == m_lastCell)) {
        m_lastCell = cell;
        if (m_map.isInMap(cell.x, cell.y)) {
            fillRows(cell);
        } else {
            // An off-map cell empties the list and hides the score. m_nBuildingKind -1 is what the
            // building draw step receives.
            m_scoreLabel.clear();
            m_pScoreIcon->m_bVisible = 0;
            m_nRowCount = 0;
            m_nBuildingKind = -1;
            m_pList->m_model.clear();
            m_pList->rebuild(-1);
        }
    }
}

void SiteInfoDialog::showOkButton(bool bShown)
{
    // Hiding OK means clearing its pictures; isOkShown tests exactly this. The pressed state is
    // reset so a stale press does not show.
    m_pOk->m_pPicture = bShown ? &m_pOk->m_normal : nullptr;
    m_pOk->m_pPressedPicture = bShown ? &m_pOk->m_pressed : nullptr;
    m_pOk->m_bPressed = 0;
}

bool SiteInfoDialog::run(CityPoint cell)
{
    GameKernel& k = m_kernel;
    // Without input or a canvas there is no dialog, and false means nothing is bought.
    if (k.m_pInput == nullptr || k.m_pCanvas == nullptr) {
        return false;
    }
    // The money display is forced on for the dialog and restored after the loop.
    const std::uint8_t bMoney = k.isMoneyDisplayVisible();
    k.setMoneyDisplayVisible(1);
    k.fillScreen(0);
    m_view.trackCursorCell(&cell, false);
    Picture backdrop;
    // The darkened snapshot of the current screen is redrawn behind the dialog every frame.
    backdrop.captureDarkened(k.m_pCanvas, DIM_ALPHA);

    bool bOkShown = false;
    // The affordability check and the no-money note apply only to buildable sites. An unbuildable
    // site simply gets no OK.
    if (isSiteBuildable(m_map, cell.x, cell.y)) {
        const Company* pPlayer = k.m_pGameWorld != nullptr ? k.m_pGameWorld->m_pPlayerCompany : nullptr;
        // Without a game world the price uses a land factor of 1.0 and a company type of -1.
        const float fLandPrice = k.m_pGameWorld != nullptr ? k.m_pGameWorld->getLandPriceFactor() : 1.0f;
        const std::int64_t nPrice = getSitePrice(m_map, cell.x, cell.y, fLandPrice,
                                                 pPlayer != nullptr ? mapCompanyType(pPlayer->m_nCompanyType) : -1);
        // Without a player company, the cash comes from the view's m_nCash.
        const std::int64_t nCash = pPlayer != nullptr ? static_cast<std::int64_t>(pPlayer->m_qwCash) : m_view.m_nCash;
        // The check is inclusive: cash 5000 against price 5000 shows OK, while 4999 hides it and
        // queues CLIP_NO_MONEY.
        bOkShown = nCash >= nPrice;
        if (!bOkShown) {
            k.m_nVoiceClip = CLIP_NO_MONEY;
        }
        m_pNoMoney->m_pPicture = bOkShown ? nullptr : &m_noMoney;
    } else {
        m_pNoMoney->m_pPicture = nullptr;
    }
    showOkButton(bOkShown);
    // Cancel is always offered and reset, since the same dialog object can run again.
    m_pCancel->m_bPressed = 0;
    m_pCancel->m_pPicture = &m_pCancel->m_normal;
    m_pCancel->m_pPressedPicture = &m_pCancel->m_pressed;

    ignoreHeldButtons();
    KeyPress escape;
    KeyPress enter;
    bool bEscape = false;
    bool bEnter = false;
    // Both flags are cleared because a previous run may have left one set.
    m_bOk = 0;
    m_bCancel = 0;
    ModalLoopSteps steps;
    // Keys are sampled once per frame after input, through KeyPress, so only fresh presses count.
    steps.afterInput = [&] {
        bEscape = escape.pressed(k.m_pInput->IsKeyDown(SCAN_ESCAPE) != 0);
        bEnter = enter.pressed(k.m_pInput->IsKeyDown(SCAN_RETURN) != 0);
    };
    steps.drawBackground = [&] {
        k.m_pCanvas->Draw(0, 0, &backdrop, nullptr);
        // Calling showCell every frame costs little, because it refills only when the cell
        // changes.
        showCell(cell);
    };
    steps.drawOverControls = [&] {
        // The building picture is drawn at the dialog's centre, shifted BUILDING_BELOW_CENTRE
        // pixels down.
        m_view.drawBuildingPicture(m_nBuildingKind, m_nX + getWidth() / 2,
                                   m_nY + getHeight() / 2 + BUILDING_BELOW_CENTRE);
    };
    steps.cursorShape = [&](std::uint8_t nButtons) {
        // Drag bars get the drag cursors. Controls with id above 0 get the active cursor, held
        // while the left button is down. Everything else gets the arrow.
        const Control* pHot = m_pHotControl;
        if (pHot != nullptr && pHot->m_nKind == KIND_DRAG_BAR) {
            return nButtons != 0 ? CURSOR_DRAGGING : CURSOR_DRAG;
        }
        if (pHot != nullptr && pHot->m_nId > 0) {
            return (nButtons & 1) != 0 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
        }
        return CURSOR_ARROW;
    };
    steps.isFinished = [&] { return m_bOk != 0 || m_bCancel != 0 || bEscape || bEnter; };
    // Any loop end other than Finished is treated like Cancel below.
    const bool bAnswered = runModalLoop(k, *this, steps) == ModalLoopEnd::Finished;
    k.setMoneyDisplayVisible(bMoney);
    k.m_bFlushVoiceQueue = 1;
    // Cancel and Escape win even when OK was also pressed in the same frame.
    if (!bAnswered || m_bCancel != 0 || bEscape) {
        k.playSoundEffect4();
        return false;
    }
    // Enter confirms only when OK is shown. Enter on an unaffordable or unbuildable site returns
    // false with no sound.
    if (m_bOk != 0 || (bEnter && bOkShown)) {
        k.playSoundEffect3();
        return true;
    }
    return false;
}
