/*
 * Builds and runs the purchase screen. It shows a tree list of the company's goods by category,
 * with four figures: order quantity, sale price, price percentage and auto-restock share. Each
 * figure has a slider and a typed field, and buttons order, return, select, expand, toggle
 * auto-restock and close. create must succeed before run. Edits go to the PurchaseWorkingCopy that
 * create builds, and run writes it to the company with applyPurchase only when the player
 * confirms. m_values holds the four figures that the sliders, fields and labels share; showValue
 * pushes a figure to its label and, unless told otherwise, to its slider.
 */
#include "screens/store_setup/purchase_screen.h"

#include <algorithm>
#include <string>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/store_setup/store_setup_ids.h"
#include "simulation/company.h"
#include "simulation/goods_catalogue.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"

namespace {

using namespace store_setup_ids;

constexpr std::int32_t LIST_X = 167;
constexpr std::int32_t LIST_Y = 49;
constexpr std::int32_t LIST_WIDTH = 523;
constexpr std::int32_t LIST_HEIGHT = 526;
// onHover draws a row's full name over the list only when its first cell is longer than this.
constexpr std::uint32_t NAME_CAPTION_LENGTH = 25;
constexpr std::uint32_t BLACK = 0;
// Colour of the order count when it exceeds the free warehouse space.
constexpr std::uint32_t RED = 255;
constexpr std::uint32_t HEADER_COLOUR = 0xCE7963;
constexpr std::uint32_t NAME_BACK = 65535;
// Upper bound of each figure, for sliders and typed input alike. For example, typing 6 into the
// share field holding 5 gives min(56, 10) = 10.
constexpr std::uint32_t SLIDER_MAX[PURCHASE_VALUES] = {500, 500, 200, 10};
constexpr std::int32_t VALUE_RIGHT[PURCHASE_VALUES] = {158, 158, 149, 149};
constexpr std::int32_t VALUE_Y[PURCHASE_VALUES] = {294, 318, 342, 484};
// Cursor returned while over a number field (ids 16-19).
constexpr std::int32_t CURSOR_TYPING = 9;

// Indices into the keyboard state array that m_pKeyState points to.
enum Scan : std::uint8_t
{
    KEY_1 = 0x02,
    KEY_9 = 0x0A,
    KEY_0 = 0x0B,
    KEY_BACK = 0x0E,
    KEY_ENTER = 0x1C,
    KEY_LCTRL = 0x1D,
    KEY_LSHIFT = 0x2A,
    KEY_RSHIFT = 0x36,
    KEY_LALT = 0x38,
    KEY_PAD7 = 0x47,
    KEY_PAD9 = 0x49,
    KEY_PAD4 = 0x4B,
    KEY_PAD6 = 0x4D,
    KEY_PAD1 = 0x4F,
    KEY_PAD3 = 0x51,
    KEY_PAD0 = 0x52,
    KEY_PADDEL = 0x53,
    KEY_PADENTER = 0x9C,
    KEY_RCTRL = 0x9D,
    KEY_RALT = 0xB8,
    KEY_DELETE = 0xD3,
};

Picture& pic(Picture* pPictures, std::int32_t nId)
{
    // Picture ids are offsets from PURCHASE_FIRST, so nId must lie in the loaded range.
    return pPictures[nId - PURCHASE_FIRST];
}

bool held(const std::uint8_t* pKeys, std::uint8_t nKey)
{
    return pKeys != nullptr && (pKeys[nKey] & 0x80) != 0;
}

// The digit a key types, or -1.
std::int32_t digitOf(std::uint8_t nKey)
{
    // Row digits 1-9 run in order. Row 0 comes after 9 and is handled apart in onKeys, so this
    // function never returns 0.
    if (nKey >= KEY_1 && nKey <= KEY_9) {
        return nKey - KEY_1 + 1;
    }
    // The keypad codes run 7-8-9, 4-5-6, 1-2-3 as three separate groups, so each group is offset
    // on its own. For example, KEY_PAD4 + 1 gives 5.
    if (nKey >= KEY_PAD1 && nKey <= KEY_PAD3) {
        return nKey - KEY_PAD1 + 1;
    }
    if (nKey >= KEY_PAD4 && nKey <= KEY_PAD6) {
        return nKey - KEY_PAD4 + 4;
    }
    if (nKey >= KEY_PAD7 && nKey <= KEY_PAD9) {
        return nKey - KEY_PAD7 + 7;
    }
    return -1;
}

// Keeps the restock-ratio controls in step with the button's state. Disabling hides them, and
// enabling shows them only when the anchor row has auto-restock on.
class AutoRestockButton : public ActionButton
{
public:
    AutoRestockButton(PurchaseScreen& screen, std::function<void()> action)
        : ActionButton(std::move(action)), m_screen(screen)
    {
    }
    void onDisabled(Panel*, Control*) override { m_screen.setRatioGroupVisible(false); }
    void onEnabled(Panel*, Control*) override
    {
        PurchaseSelectionRow row;
        m_screen.setRatioGroupVisible(m_screen.anchorRow(row) && anchorRestocks(*m_screen.m_pCopy, row));
    }
    PurchaseScreen& m_screen;
};

} // namespace

// ---- controls

void PurchaseList::selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t)
{
    // Held modifiers become the mode passed to the base class: Ctrl adds 1, Shift 2 and Alt 4, so
    // Ctrl+Shift gives 3. The mode given by the caller is ignored.
    const std::uint8_t* pKeys = m_screen.m_pKeyState;
    std::uint32_t nMode = 0;
    nMode += held(pKeys, KEY_LCTRL) || held(pKeys, KEY_RCTRL) ? 1 : 0;
    nMode += held(pKeys, KEY_LSHIFT) || held(pKeys, KEY_RSHIFT) ? 2 : 0;
    nMode += held(pKeys, KEY_LALT) || held(pKeys, KEY_RALT) ? 4 : 0;
    TreeList::selectItem(pPanel, pControl, pItem, nMode);
    // Runs after the base selection so that the figures are read from the new anchor and
    // selection.
    m_screen.onRowClicked(pItem);
}

void PurchaseList::onHover(Panel* pPanel, Control*, std::int32_t, std::int32_t y)
{
    // Converts the mouse y into a content row by adding the scroll offset and removing the panel
    // and list tops, then dividing by the row height.
    const std::int32_t nRow = (y + m_nScrollOffset - pPanel->m_nY - m_nY) / TREE_ROW_HEIGHT;
    const TreeListItem* pItem = nRow >= 0 && nRow < m_model.countShownRows() ? m_model.itemAtRow(nRow) : nullptr;
    // A long name is flagged for the next draw. Otherwise the panel's hover control is cleared.
    if (pItem != nullptr && pItem->m_pCells != nullptr && pItem->m_pCells[0].length > NAME_CAPTION_LENGTH) {
        m_bFullName = 1;
        m_nFullNameRow = nRow;
    } else {
        pPanel->m_pHoverControl = nullptr;
    }
}

void PurchaseList::draw(Panel* pPanel, Control* pControl, ICanvas* pCanvas, std::int32_t nPanelX,
                        std::int32_t nPanelY, const DrawEffect* pEffect)
{
    TreeList::draw(pPanel, pControl, pCanvas, nPanelX, nPanelY, pEffect);
    // The flag is cleared on each draw, so the full name shows only while onHover keeps setting
    // it.
    if (m_bFullName == 0) {
        return;
    }
    m_bFullName = 0;
    // The row is checked again because the list may have shrunk since the hover, for example after
    // a collapse.
    const TreeListItem* pItem =
        m_nFullNameRow < m_model.countShownRows() ? m_model.itemAtRow(m_nFullNameRow) : nullptr;
    if (pItem == nullptr || pItem->m_pCells == nullptr) {
        return;
    }
    Picture name;
    name.createText(m_pFont, pItem->m_pCells[0].text, BLACK, NAME_BACK);
    // Indented by the width of the collapse picture so the name lines up with the caption in the
    // row.
    const std::int32_t nIndent = m_model.m_pCollapsedPicture != nullptr ? m_model.m_pCollapsedPicture->m_nWidth : 0;
    pCanvas->Draw(m_nX + nIndent + nPanelX, m_nFullNameRow * TREE_ROW_HEIGHT - m_nScrollOffset + m_nY + nPanelY, &name,
                  nullptr);
}

void PurchaseSlider::onMouseUp(Panel* pPanel, Control* pControl)
{
    Slider::onMouseUp(pPanel, pControl);
    // Releasing the price or percentage slider applies the figure to the selection. The quantity
    // slider does its work while moving, in onValueChanged.
    if (m_nIndex == 1) {
        m_screen.applyPriceToSelection();
        m_screen.m_pList->redraw();
    } else if (m_nIndex == 2) {
        m_screen.applyPercentToSelection();
        m_screen.m_pList->redraw();
    } else if (m_nIndex == 3) {
        m_screen.onRatioReleased();
    }
}

void PurchaseSlider::onValueChanged(Panel*, Control*, std::uint32_t nValue)
{
    // While dragging, only the label follows (bLabelOnly), so the slider is not set back to a
    // value it is already reporting.
    m_screen.m_values[m_nIndex] = static_cast<std::int32_t>(nValue);
    m_screen.showValue(m_nIndex, true);
    if (m_nIndex == 0) {
        m_screen.updateOrderTotals();
    } else if (m_nIndex == 3) {
        // The share is applied live without redrawing the list; Enter in the field does the
        // redraw.
        m_screen.applyRatioToSelection(false);
    }
}

void PurchaseNumberField::onKeys(Panel*, Control*, const std::uint8_t* pKeys)
{
    // Each press acts once: until the acting key is released, further calls return here. Releasing
    // a key in the quantity field refreshes the order totals.
    if (m_bKeyHeld != 0) {
        // Delete and Enter are stored under their main codes, so their keypad twins must count as
        // still held.
        const bool bStillHeld = held(pKeys, m_nHeldKey) ||
                                (m_nHeldKey == KEY_DELETE && held(pKeys, KEY_PADDEL)) ||
                                (m_nHeldKey == KEY_ENTER && held(pKeys, KEY_PADENTER));
        if (!bStillHeld) {
            m_bKeyHeld = 0;
            if (m_nIndex == 0) {
                m_screen.updateOrderTotals();
            }
        }
        return;
    }
    // Kept in 64 bits so that nValue * 10 cannot overflow before the cap. For example, price 480
    // with 5 typed gives min(4805, 500) = 500.
    const std::int64_t nMax = SLIDER_MAX[m_nIndex];
    std::int64_t nValue = m_screen.m_values[m_nIndex];
    std::uint8_t nKey = 0;
    if (held(pKeys, KEY_0) || held(pKeys, KEY_PAD0)) {
        nKey = held(pKeys, KEY_0) ? KEY_0 : KEY_PAD0;
        nValue = std::min(nValue * 10, nMax);
    } else if (held(pKeys, KEY_DELETE) || held(pKeys, KEY_PADDEL)) {
        nKey = KEY_DELETE;
        nValue = 0;
    } else if (held(pKeys, KEY_ENTER) || held(pKeys, KEY_PADENTER)) {
        nKey = KEY_ENTER;
        if (m_nIndex == 1) {
            m_screen.applyPriceToSelection();
            m_screen.m_pList->redraw();
        } else if (m_nIndex == 2) {
            m_screen.applyPercentToSelection();
            m_screen.m_pList->redraw();
        } else if (m_nIndex == 3) {
            m_screen.applyRatioToSelection(true);
        }
        nValue = m_screen.m_values[m_nIndex];
    } else if (held(pKeys, KEY_BACK)) {
        nKey = KEY_BACK;
        // Backspace drops the last digit, so 123 becomes 12.
        nValue /= 10;
    } else {
        // Scans every key code; the first held digit wins, and the loop stops once nKey is set.
        for (std::uint32_t k = 0; k < 256 && nKey == 0; ++k) {
            const std::int32_t nDigit = digitOf(static_cast<std::uint8_t>(k));
            if (nDigit > 0 && held(pKeys, static_cast<std::uint8_t>(k))) {
                nKey = static_cast<std::uint8_t>(k);
                nValue = std::min(nValue * 10 + nDigit, nMax);
            }
        }
    }
    if (nKey == 0) {
        return;
    }
    m_bKeyHeld = 1;
    m_nHeldKey = nKey;
    m_screen.m_values[m_nIndex] = static_cast<std::int32_t>(nValue);
    // Unlike a drag, typing also moves the slider to the new value.
    m_screen.showValue(m_nIndex, false);
}

// ---- the screen

PurchaseScreen::PurchaseScreen(GameKernel& kernel) : m_kernel(kernel) {}

PurchaseScreen::~PurchaseScreen()
{
    // The cursor list, filled by addControlRef, is emptied before the controls are deleted.
    m_cursorControls.deleteAll();
    m_controls.deleteAll();
}

bool PurchaseScreen::hasSeveralStores() const
{
    return m_pCompany->getStoreCount() > 1;
}

bool PurchaseScreen::create(Company* pCompany, std::int32_t nGoodsId)
{
    m_pCompany = pCompany;
    // Any false return here or below leaves run unused (see runPurchaseScreen).
    if (m_pCompany == nullptr || m_kernel.m_pGoodsCatalogue == nullptr) {
        return false;
    }
    const GoodsCatalogue& catalogue = *m_kernel.m_pGoodsCatalogue;
    // The working copy and the opening capacity and free space come first, because the labels and
    // rows below read them.
    m_pCopy = std::make_unique<PurchaseWorkingCopy>(*m_pCompany, catalogue);
    m_nCapacity = openingCapacity(*m_pCompany);
    m_nFreeSpace = openingFreeSpace(*m_pCompany);
    for (std::int32_t nId = PURCHASE_FIRST; nId <= PURCHASE_LAST; ++nId) {
        if (nId == 91) {
            continue; // not a picture of this screen
        }
        if (!loadScreenPicture(m_kernel, nId, pic(m_pictures, nId))) {
            return false;
        }
    }
    // May stay null without input; held() then reports no key, and list selection gets mode 0.
    m_pKeyState = m_kernel.m_pInput != nullptr ? m_kernel.m_pInput->GetKeyboardState() : nullptr;

    placeControl(*this, new Control, 0, 0, 0, &pic(m_pictures, PURCHASE_BACKGROUND));
    // One caption control per figure, with its id, picture and caption offset. Id 30 belongs to
    // the restock-ratio group.
    struct Hint
    {
        std::int32_t nId;
        std::int32_t nPicture;
        const char* pszCaption;
        std::int16_t x;
        std::int16_t y;
    };
    const Hint hints[] = {{23, 93, "總金額", 27, 163},      {24, 94, "剩餘倉庫容量", 27, 243},
                          {25, 95, "進貨數量", 27, 264},    {26, 96, "進貨費用", 27, 285},
                          {27, 97, "進貨量", 27, 307},      {28, 98, "商品售價", 27, 331},
                          {29, 99, "商品百分比", 27, 355},  {30, 100, "自動進貨比", 27, 500},
                          {31, 92, "倉庫容量", 27, 219}};
    for (const Hint& h : hints) {
        auto* pHint = new Control;
        placeControl(*this, pHint, h.nId, 0, 0, &pic(m_pictures, h.nPicture));
        pHint->setCaption(big5Text(h.pszCaption), 0, h.x, h.y);
        addControlRef(&m_cursorControls, pHint);
        if (h.nId == 30) {
            m_ratioGroup.push_back(pHint);
        }
    }
    // A button's pressed picture is the picture id after its normal one, so button pictures come
    // in pairs.
    auto button = [&](Button* p, std::int32_t nId, std::int32_t nPicture, const char* pszCaption, std::int16_t x,
                      std::int16_t y) {
        p->m_pPressedPicture = &pic(m_pictures, nPicture + 1);
        placeControl(*this, p, nId, 0, 0, &pic(m_pictures, nPicture));
        p->setCaption(big5Text(pszCaption), 100, x, y);
        addControlRef(&m_cursorControls, p);
        return p;
    };
    button(new ActionButton([this] { selectAll(); }), 1, SELECT_ALL, "全選", 72, 215);
    m_pAutoButton = button(new AutoRestockButton(*this, [this] { toggleAutoRestock(); }), 2, AUTO_RESTOCK,
                           "自動進貨", 119, 470);
    // Cancel leaves m_bConfirmed at 0, so run returns 0 and nothing is applied.
    button(new ActionButton([this] {
               m_kernel.playSoundEffect4();
               m_bConfirmed = 0;
               m_bRunning = 0;
           }),
           3, CANCEL, "放棄", 123, 579);
    button(new ActionButton([this] { orderSelection(); }), 4, ORDER, "進貨", 118, 414);
    button(new ActionButton([this] { returnSelection(); }), 6, RETURN_GOODS, "退貨", 71, 414);
    button(new ActionButton([this] { confirm(); }), 8, OK, "確定", 83, 579);
    button(new ActionButton([this] { expandAll(); }), 9, EXPAND_ALL, "全部展開", 118, 215);

    m_pList = new PurchaseList(*this);
    m_pList->m_nWidth = LIST_WIDTH;
    m_pList->m_nVisibleHeight = LIST_HEIGHT;
    m_pList->m_pFont = m_kernel.m_pFont;
    m_pList->m_bClickBelowSelectsNothing = 1;
    // The list works as a tree of categories and goods with five columns: the name and the four
    // numbers set in setCellNumber below.
    m_pList->m_bRangeByRows = 1;
    m_pList->m_model.m_bTreeMode = 1;
    m_pList->m_model.m_pCollapsedPicture = &pic(m_pictures, TREE_COLLAPSED);
    m_pList->m_model.m_pExpandedPicture = &pic(m_pictures, TREE_EXPANDED);
    m_pList->m_model.m_pSelectionPicture = &pic(m_pictures, TREE_SELECTION);
    m_pList->setBackgroundColor(181, 223, 239);
    const std::int32_t widths[5] = {25, -8, -8, -12, -12};
    m_pList->m_model.setColumns(5, widths);
    placeControl(*this, m_pList, 9, LIST_X, LIST_Y, nullptr);
    // Only its delay counts: the list's own caption is never drawn.
    m_pList->setCaption("a", 100, -1, -1);

    // The thumb and the list point at each other, and the up and down buttons step the thumb.
    auto* pThumb = new ScrollThumb;
    pThumb->m_pPressedPicture = &pic(m_pictures, LIST_THUMB + 1);
    pThumb->m_nTrackLength = 498;
    placeControl(*this, pThumb, 12, LIST_X, LIST_Y, &pic(m_pictures, LIST_THUMB));
    pThumb->m_pList = m_pList;
    m_pList->m_pThumb = pThumb;
    addControlRef(&m_cursorControls, pThumb);
    auto* pDown = new ScrollDownButton;
    pDown->m_pPressedPicture = &pic(m_pictures, SCROLL_DOWN + 1);
    pDown->m_pTarget = pThumb;
    placeControl(*this, pDown, 10, LIST_X, LIST_Y, &pic(m_pictures, SCROLL_DOWN));
    addControlRef(&m_cursorControls, pDown);
    auto* pUp = new ScrollUpButton;
    pUp->m_pPressedPicture = &pic(m_pictures, SCROLL_UP + 1);
    pUp->m_pTarget = pThumb;
    placeControl(*this, pUp, 11, LIST_X, LIST_Y, &pic(m_pictures, SCROLL_UP));
    addControlRef(&m_cursorControls, pUp);

    for (std::int32_t v = 0; v < 3; ++v) {
        auto* pSlider = new PurchaseSlider(*this, v);
        pSlider->initValue(0);
        placeControl(*this, pSlider, 13 + v, LIST_X, LIST_Y, &pic(m_pictures, VALUE_THUMB + v));
        pSlider->setValue(0);
        pSlider->m_nMax = SLIDER_MAX[v];
        pSlider->m_nMin = 0;
        addControlRef(&m_cursorControls, pSlider);
        m_apSliders[v] = pSlider;
    }
    // Fields take ids 16-19, the range cursorShape treats as typing.
    for (std::int32_t v = 0; v < PURCHASE_VALUES; ++v) {
        m_apFields[v] = new PurchaseNumberField(*this, v);
        placeControl(*this, m_apFields[v], 16 + v, LIST_X, LIST_Y, &pic(m_pictures, VALUE_FIELD + v));
    }
    // The share field, its background, slider, percent sign, value label and caption form
    // m_ratioGroup, which setRatioGroupVisible shows or hides as one.
    m_ratioGroup.push_back(m_apFields[3]);
    auto* pRatioBack = new Control;
    placeControl(*this, pRatioBack, 20, 0, 0, &pic(m_pictures, RATIO_BACKGROUND));
    m_ratioGroup.push_back(pRatioBack);
    auto* pRatio = new PurchaseSlider(*this, 3);
    pRatio->initValue(0);
    placeControl(*this, pRatio, 21, 0, 0, &pic(m_pictures, VALUE_THUMB + 3));
    pRatio->setValue(0);
    pRatio->m_nMax = SLIDER_MAX[3];
    pRatio->m_nMin = 0;
    addControlRef(&m_cursorControls, pRatio);
    m_apSliders[3] = pRatio;
    m_ratioGroup.push_back(pRatio);

    // Labels on top of everything.
    for (std::int32_t v = 0; v < PURCHASE_VALUES; ++v) {
        addTextLabel(*this, m_kernel, m_valueLabels[v], 0, VALUE_Y[v], VALUE_RIGHT[v], "0", BLACK);
    }
    addTextLabel(*this, m_kernel, m_percentSigns[0], 150, 342, -1, "%", BLACK);
    addTextLabel(*this, m_kernel, m_percentSigns[1], 150, 484, -1, "%", BLACK);
    m_ratioGroup.push_back(m_percentSigns[1].pControl);
    m_ratioGroup.push_back(m_valueLabels[3].pControl);
    addTextLabel(*this, m_kernel, m_header, 168, 21, -1,
                 big5Text("　　商　　品　　名　　稱　　｜售價｜成本｜庫　存｜容　量"), HEADER_COLOUR);
    addTextLabel(*this, m_kernel, m_cashLabel, 0, 126, 160,
                 std::to_string(static_cast<std::int64_t>(m_pCompany->m_qwCash)), BLACK);
    addTextLabel(*this, m_kernel, m_capacityLabel, 0, 206, 160, std::to_string(m_nCapacity), BLACK);
    addTextLabel(*this, m_kernel, m_freeLabel, 0, 230, 160, std::to_string(m_nFreeSpace), BLACK);
    addTextLabel(*this, m_kernel, m_countLabel, 0, 250, 160, "0", BLACK);
    addTextLabel(*this, m_kernel, m_costLabel, 0, 270, 160, "0", BLACK);
    addTextLabel(*this, m_kernel, m_remainingLabel, 0, 510, 160, "", BLACK);
    showRemainingShare();

    // The rows: categories in ledger order, their goods below them.
    TreeListItem* pFound = nullptr;
    // For each ledger category present in the copy, a category item is added, then every ledger
    // goods of that category that the copy holds. A category with no theme name gets an empty
    // caption.
    if (m_pCompany->m_pLedger != nullptr) {
        for (ListNode* pc = m_pCompany->m_pLedger->m_categoryLines.m_lines.getHead(); pc; pc = pc->getNext()) {
            const std::uint32_t nCategory = static_cast<CategoryLine*>(pc)->m_nCategory;
            if (!m_pCopy->hasCategory(nCategory)) {
                continue;
            }
            const std::string sName =
                nCategory < catalogue.m_ppThemeNames.size() ? catalogue.m_ppThemeNames[nCategory] : std::string();
            TreeListItem* pCategory = m_pList->m_model.addItem(nullptr, sName.c_str(), nCategory);
            if (pCategory == nullptr) {
                continue;
            }
            for (ListNode* pg = m_pCompany->m_pLedger->m_goodsLines.m_lines.getHead(); pg; pg = pg->getNext()) {
                const std::uint32_t nGoods = static_cast<GoodsLine*>(pg)->m_nGoodsId;
                if (!m_pCopy->hasGoods(nGoods) || catalogue.getCategory(nGoods) != nCategory) {
                    continue;
                }
                TreeListItem* pRow = m_pList->m_model.addItem(pCategory, catalogue.getName(nGoods).c_str(), nGoods);
                if (pRow == nullptr) {
                    continue;
                }
                const GoodsLine& line = *m_pCopy->goods(nGoods);
                pRow->setCellNumber(static_cast<std::int32_t>(line.m_nPrice), 1);
                pRow->setCellNumber(static_cast<std::int32_t>(m_pCopy->cost(nGoods)), 2);
                pRow->setCellNumber(static_cast<std::int32_t>(line.m_nWarehouseStock), 3);
                pRow->setCellNumber(static_cast<std::int32_t>(line.m_nShelfQuantity), 4);
                // Lets refreshGoodsCells find a goods row by id.
                m_goodsRows[nGoods] = pRow;
                // A negative nGoodsId matches nothing; otherwise the first matching row is kept.
                if (pFound == nullptr && nGoodsId >= 0 && nGoods == static_cast<std::uint32_t>(nGoodsId)) {
                    pFound = pRow;
                }
            }
        }
    }
    if (pFound != nullptr) {
        // The category is expanded so that the requested row is among the shown rows before its
        // row is passed to rebuild.
        pFound->m_pParent->expandAll();
        m_pList->rebuild(m_pList->m_model.rowOfItem(pFound));
    } else {
        m_pList->rebuild(-1);
    }

    // The figures of the selected goods row.
    if (TreeListItem* pRow = selectedGoodsRow()) {
        // Quantity stays 0; price and its percentage of cost come from the selected goods row.
        const std::uint32_t nCost = m_pCopy->cost(pRow->m_nValue);
        m_values[1] = static_cast<std::int32_t>(m_pCopy->goods(pRow->m_nValue)->m_nPrice);
        m_values[2] = static_cast<std::int32_t>(pricePercentage(static_cast<std::uint32_t>(m_values[1]), nCost));
    }
    showValue(1, false);
    showValue(2, false);
    showValue(0, false);
    // The selected goods row's own line decides, also below a category anchor.
    const TreeListItem* pShown = selectedGoodsRow();
    const GoodsLine* pShownLine = pShown != nullptr ? m_pCopy->goods(pShown->m_nValue) : nullptr;
    const bool bRestocks = pShownLine != nullptr && pShownLine->m_bAutoRestock != 0;
    if (bRestocks) {
        m_values[3] = static_cast<std::int32_t>(pShownLine->m_wRestockShare);
        showValue(3, false);
    }
    setRatioGroupVisible(bRestocks);
    // With a single store, auto-restock is disabled and the remaining-share label hidden.
    if (!hasSeveralStores()) {
        m_pAutoButton->disable();
        m_remainingLabel.pControl->m_bVisible = 0;
    }
    updateOrderTotals();
    return true;
}

void PurchaseScreen::showValue(std::int32_t nIndex, bool bLabelOnly)
{
    // Negative figures reach the slider as 0.
    m_valueLabels[nIndex].set(m_kernel, std::to_string(m_values[nIndex]), BLACK);
    if (!bLabelOnly && m_apSliders[nIndex] != nullptr) {
        m_apSliders[nIndex]->setValue(static_cast<std::uint32_t>(std::max(m_values[nIndex], 0)));
    }
}

void PurchaseScreen::setRatioGroupVisible(bool bVisible)
{
    for (Control* p : m_ratioGroup) {
        p->m_bVisible = bVisible ? 1 : 0;
    }
}

void PurchaseScreen::showFreeSpace()
{
    m_freeLabel.set(m_kernel, std::to_string(m_nFreeSpace), BLACK);
}

void PurchaseScreen::showRemainingShare()
{
    // Shows how much of RESTOCK_SHARE_TOTAL the goods' restock shares leave over.
    const std::int32_t nLeft = static_cast<std::int32_t>(RESTOCK_SHARE_TOTAL) - m_pCopy->sumRestockShares();
    m_remainingLabel.set(m_kernel, std::string(big5Text("剩餘分配值 ")) + std::to_string(nLeft), BLACK);
}

// One entry per selected item. A depth-0 item is a category and also lists the goods ids of its
// children.
std::vector<PurchaseSelectionRow> PurchaseScreen::selectionRows() const
{
    std::vector<PurchaseSelectionRow> rows;
    for (ListNode* p = m_pList->m_model.m_selection.getHead(); p != nullptr; p = p->getNext()) {
        const TreeListItem* pItem = static_cast<TreeItemRef*>(p)->m_pItem;
        PurchaseSelectionRow row{pItem->m_nDepth == 0, pItem->m_nValue, {}};
        if (row.bCategory) {
            for (ListNode* c = pItem->m_children.getHead(); c != nullptr; c = c->getNext()) {
                row.goods.push_back(static_cast<TreeListItem*>(c)->m_nValue);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Same shape as selectionRows, for the anchor only; false without a list or an anchor.
bool PurchaseScreen::anchorRow(PurchaseSelectionRow& row) const
{
    const TreeListItem* pAnchor = m_pList != nullptr ? m_pList->m_model.m_pAnchor : nullptr;
    if (pAnchor == nullptr) {
        return false;
    }
    row = {pAnchor->m_nDepth == 0, pAnchor->m_nValue, {}};
    if (row.bCategory) {
        for (ListNode* c = pAnchor->m_children.getHead(); c != nullptr; c = c->getNext()) {
            row.goods.push_back(static_cast<TreeListItem*>(c)->m_nValue);
        }
    }
    return true;
}

// The goods whose figures are shown: a goods anchor itself, or the first child of a category
// anchor (null for an empty category).
TreeListItem* PurchaseScreen::selectedGoodsRow() const
{
    TreeListItem* pAnchor = m_pList->m_model.m_pAnchor;
    if (pAnchor == nullptr) {
        return nullptr;
    }
    if (pAnchor->m_nDepth != 0) {
        return pAnchor;
    }
    return static_cast<TreeListItem*>(pAnchor->m_children.getHead());
}

// Only the price and warehouse-stock cells change; ids without a row or a line in the copy are
// skipped.
void PurchaseScreen::refreshGoodsCells(const std::vector<std::uint32_t>& goods)
{
    for (std::uint32_t nGoods : goods) {
        auto it = m_goodsRows.find(nGoods);
        const GoodsLine* pLine = m_pCopy->goods(nGoods);
        if (it != m_goodsRows.end() && pLine != nullptr) {
            it->second->setCellNumber(static_cast<std::int32_t>(pLine->m_nPrice), 1);
            it->second->setCellNumber(static_cast<std::int32_t>(pLine->m_nWarehouseStock), 3);
        }
    }
}

void PurchaseScreen::updateOrderTotals()
{
    const OrderTotals totals = computeOrderTotals(*m_pCopy, selectedGoods(selectionRows()),
                                                  static_cast<std::uint32_t>(m_values[0]), m_pCompany->m_fPurchaseFactor);
    m_nOrderCost = totals.nCost;
    m_nOrderCount = totals.nCount;
    m_costLabel.set(m_kernel, std::to_string(m_nOrderCost), BLACK);
    // The count turns red when the order would not fit in the free space.
    m_countLabel.set(m_kernel, std::to_string(m_nOrderCount), m_nOrderCount > m_nFreeSpace ? RED : BLACK);
}

void PurchaseScreen::orderSelection()
{
    m_kernel.playSoundEffect3();
    // With no free space, the click only plays its sound.
    if (m_nFreeSpace == 0) {
        return;
    }
    const std::vector<std::uint32_t> goods = selectedGoods(selectionRows());
    const OrderOutcome outcome =
        orderGoods(*m_pCopy, *m_pCompany, goods, static_cast<std::uint32_t>(m_values[0]), m_nFreeSpace);
    if (outcome.nClip != 0) {
        // A zero clip leaves the kernel's voice clip as it was.
        m_kernel.m_nVoiceClip = outcome.nClip;
    }
    refreshGoodsCells(goods);
    m_pList->redraw();
    // After an order, the quantity returns to 0 and the totals and free space are refreshed.
    m_values[0] = 0;
    showValue(0, false);
    updateOrderTotals();
    showFreeSpace();
}

void PurchaseScreen::returnSelection()
{
    m_kernel.playSoundEffect3();
    const std::vector<std::uint32_t> goods = selectedGoods(selectionRows());
    // Unlike ordering, a return is not stopped by zero free space.
    returnGoods(*m_pCopy, goods, static_cast<std::uint32_t>(m_values[0]), m_nFreeSpace);
    refreshGoodsCells(goods);
    m_pList->redraw();
    m_values[0] = 0;
    showValue(0, false);
    updateOrderTotals();
    showFreeSpace();
}

void PurchaseScreen::applyPriceToSelection()
{
    const std::vector<std::uint32_t> goods = selectedGoods(selectionRows());
    applySalePrice(*m_pCopy, goods, m_values[1]);
    refreshGoodsCells(goods);
    if (TreeListItem* pRow = selectedGoodsRow()) {
        const std::uint32_t nCost = m_pCopy->cost(pRow->m_nValue);
        // The shown price is clamped against the shown goods' cost and its percentage recomputed,
        // so the figures match that row.
        m_values[1] = static_cast<std::int32_t>(clampSalePrice(m_values[1], nCost));
        m_values[2] = static_cast<std::int32_t>(pricePercentage(static_cast<std::uint32_t>(m_values[1]), nCost));
        showValue(1, false);
        showValue(2, false);
    }
}

void PurchaseScreen::applyPercentToSelection()
{
    const std::vector<std::uint32_t> goods = selectedGoods(selectionRows());
    applyPricePercentage(*m_pCopy, goods, static_cast<std::uint32_t>(m_values[2]));
    refreshGoodsCells(goods);
    if (TreeListItem* pRow = selectedGoodsRow()) {
        const std::uint32_t nCost = m_pCopy->cost(pRow->m_nValue);
        // Going from percentage to price and back shows the percentage of the price actually
        // reached.
        m_values[1] = static_cast<std::int32_t>(priceForPercentage(nCost, static_cast<std::uint32_t>(m_values[2])));
        m_values[2] = static_cast<std::int32_t>(pricePercentage(static_cast<std::uint32_t>(m_values[1]), nCost));
        showValue(1, false);
        showValue(2, false);
    }
}

void PurchaseScreen::toggleAutoRestock()
{
    m_kernel.playSoundEffect3();
    PurchaseSelectionRow anchor;
    // Without an anchor nothing changes beyond the sound.
    if (!anchorRow(anchor)) {
        return;
    }
    const bool bWasOn = anchorRestocks(*m_pCopy, anchor);
    const bool bOn = ::toggleAutoRestock(*m_pCopy, selectionRows(), anchor);
    // Turning off hides the share controls and frees its share in the label; turning on shows the
    // anchor's current share.
    if (bWasOn) {
        setRatioGroupVisible(false);
        showRemainingShare();
    } else if (bOn) {
        m_values[3] = anchorShare(*m_pCopy, anchor);
        showValue(3, false);
        setRatioGroupVisible(true);
    }
}

void PurchaseScreen::applyRatioToSelection(bool bFromField)
{
    const RatioOutcome outcome =
        applyRestockRatio(*m_pCopy, selectionRows(), static_cast<std::uint32_t>(std::max(m_values[3], 0)));
    showRemainingShare();
    // From the field, a share cut down by the remaining total is written back and the list
    // redrawn; a slider drag only updates the remaining label.
    if (bFromField) {
        if (outcome.bCapped) {
            m_values[3] = outcome.nCappedShare;
            showValue(3, false);
        }
        m_pList->redraw();
    }
}

void PurchaseScreen::onRatioReleased()
{
    PurchaseSelectionRow anchor;
    // Once the shares use up the whole total, releasing the slider snaps it back to the anchor's
    // actual share.
    if (m_pCopy->sumRestockShares() >= RESTOCK_SHARE_TOTAL && anchorRow(anchor)) {
        m_values[3] = anchorShare(*m_pCopy, anchor);
        showValue(3, false);
    }
}

void PurchaseScreen::selectAll()
{
    m_kernel.playSoundEffect3();
    m_pList->m_model.selectAll();
    m_pList->redraw();
    // Selecting all resets the order quantity before the totals are recomputed.
    m_values[0] = 0;
    showValue(0, false);
    updateOrderTotals();
    showFreeSpace();
}

void PurchaseScreen::expandAll()
{
    m_kernel.playSoundEffect3();
    // Alternates between expanding and collapsing every category on each press.
    if (m_bExpanded != 0) {
        m_pList->m_model.collapseAll();
    } else {
        m_pList->m_model.expandAll();
    }
    m_bExpanded = m_bExpanded != 0 ? 0 : 1;
    m_pList->redraw();
}

void PurchaseScreen::onRowClicked(TreeListItem* pItem)
{
    if (pItem != nullptr) {
        // A category stands for its first goods. Quantity resets to 0; price and percentage change
        // only when that goods is in the copy.
        TreeListItem* pGoods = pItem->m_nDepth == 0 ? static_cast<TreeListItem*>(pItem->m_children.getHead()) : pItem;
        m_values[0] = 0;
        if (pGoods != nullptr && m_pCopy->goods(pGoods->m_nValue) != nullptr) {
            const std::uint32_t nCost = m_pCopy->cost(pGoods->m_nValue);
            m_values[1] = static_cast<std::int32_t>(m_pCopy->goods(pGoods->m_nValue)->m_nPrice);
            m_values[2] = static_cast<std::int32_t>(pricePercentage(static_cast<std::uint32_t>(m_values[1]), nCost));
        }
        for (std::int32_t v = 0; v < 3; ++v) {
            showValue(v, false);
        }
        PurchaseSelectionRow anchor;
        // The share controls follow the anchor only when the company has several stores.
        if (hasSeveralStores() && anchorRow(anchor)) {
            const bool bOn = anchorRestocks(*m_pCopy, anchor);
            if (bOn) {
                m_values[3] = anchorShare(*m_pCopy, anchor);
                showValue(3, false);
            }
            setRatioGroupVisible(bOn);
        }
    }
    // Runs even for a null item, so the totals always match the current selection.
    showValue(0, false);
    updateOrderTotals();
    showFreeSpace();
}

void PurchaseScreen::confirm()
{
    m_kernel.playSoundEffect3();
    // With changes, or without a ledger, OK closes at once; without changes the player is asked
    // first.
    if (m_pCompany->m_pLedger == nullptr || hasPurchaseChanges(*m_pCopy, *m_pCompany)) {
        m_bConfirmed = 1;
        m_bRunning = 0;
        return;
    }
    // Draws the screen first so the box appears over the current state.
    drawControls(m_kernel.m_pCanvas, nullptr);
    MessageDialog box(&m_kernel);
    box.m_nX = m_kernel.m_nScreenWidth / 2 - box.getWidth() / 2;
    box.m_nY = m_kernel.m_nScreenHeight / 2 - box.getHeight() / 2;
    if (box.run(big5Text("您仲未修改設定喎！你確定未咖？"), 1)) {
        m_bConfirmed = 1;
        m_bRunning = 0;
    }
    // Quiets the leave keys after the box, whatever its answer.
    m_keys.quiet(m_kernel);
}

std::int32_t PurchaseScreen::cursorShape(std::uint8_t nButtons) const
{
    if (m_pHotControl == nullptr) {
        return CURSOR_ARROW;
    }
    const std::int32_t nId = m_pHotControl->m_nId;
    // Number fields are found by id alone; other controls must be active in the cursor list.
    if (nId >= 16 && nId <= 19) {
        return CURSOR_TYPING;
    }
    const Control* p = findActiveControlById(&m_cursorControls, nId);
    if (p == nullptr) {
        return CURSOR_ARROW;
    }
    if (p->m_nKind == KIND_DRAG_BAR) {
        // A button state of 1 selects the held variant of the drag or active cursor.
        return nButtons == 1 ? CURSOR_DRAGGING : CURSOR_DRAG;
    }
    return nButtons == 1 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
}

std::int32_t PurchaseScreen::run()
{
    for (std::int32_t nClip : {220, 998, 221, 999, 222, 999, 223, 999, 224, 998, 225}) {
        m_kernel.pushVoiceClip(nClip);
    }
    // The loop runs until m_bRunning drops, through OK, Cancel, Escape or a right-button release.
    m_bRunning = 1;
    ModalLoopSteps steps;
    steps.bWheel = true;
    steps.drawBackground = [this] { m_kernel.drawCapturedScreen(0, 65535); };
    steps.beforeInput = [this] {
        // Escape or the right button closes the screen without confirming.
        if (m_keys.escapeReleased(m_kernel) || m_keys.rightButtonReleased(m_kernel)) {
            m_bConfirmed = 0;
            m_bRunning = 0;
        }
        return m_bRunning == 0;
    };
    steps.drawOverControls = [this] {
        const TreeListItem* pRow = selectedGoodsRow();
        const GoodsCatalogue* pCatalogue = m_kernel.m_pGoodsCatalogue;
        // Draws the shown goods' catalogue picture when one exists for its id.
        if (pRow != nullptr && pRow->m_nValue < pCatalogue->m_ppPictures.size() &&
            pCatalogue->m_ppPictures[pRow->m_nValue] != nullptr) {
            m_kernel.m_pCanvas->Draw(48, 30, pCatalogue->m_ppPictures[pRow->m_nValue].get(), nullptr);
        }
    };
    steps.cursorShape = [this](std::uint8_t nButtons) { return cursorShape(nButtons); };
    // No hover caption over the list, which draws long names itself.
    steps.showsHoverCaption = [this] { return m_pHoverControl != m_pList; };
    steps.isFinished = [this] { return m_bRunning == 0; };
    runModalLoop(m_kernel, *this, steps);
    // Set after the loop, whatever the outcome.
    m_kernel.m_bFlushVoiceQueue = 1;
    if (m_bConfirmed != 0) {
        applyPurchase(*m_pCopy, *m_pCompany);
        return 1;
    }
    return 0;
}

bool runPurchaseScreen(GameKernel& kernel, std::int32_t nGoodsId)
{
    // Without a game world the company is null and create fails.
    Company* pCompany = kernel.m_pGameWorld != nullptr ? kernel.m_pGameWorld->m_pPlayerCompany : nullptr;
    PurchaseScreen screen(kernel);
    if (!screen.create(pCompany, nGoodsId)) {
        // Never a loop on a half-built screen: as if the player backed out.
        return false;
    }
    return screen.run() == 1;
}
