/*
 * Shows the store's customers as a grid of figure cells with two mood faces, and opens a detail
 * sheet for the selected customer. create loads the pictures and places the logo, the buttons and
 * one cell control per customer from the kernel's two customer lists. It also records each cell's
 * doll index, mood band and texts in parallel arrays. run drives a modal loop: afterInput selects
 * the cell under the mouse, and the cursor callback draws the faces and selection frame, runs
 * CustomerDetailScreen when the detail button was clicked, and picks the cursor. The OK button
 * ends the loop, after which both customer lists are cleared.
 */
#include "screens/customers/customer_list_screen.h"

#include <memory>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/customers/customer_ids.h"
#include "screens/management_screens.h"
#include "simulation/company.h"
#include "simulation/customer.h"
#include "simulation/game_random.h"
#include "simulation/store.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "views/store/store_view_sprites.h"

using namespace customer_ids;

namespace {

// Slots in m_pictures, in the same order as the ids loaded in create.
enum PictureSlot
{
    BACKGROUND,
    SELECTION_FRAME,
    LOGO_COVER,
    DETAIL_BUTTON,
    OK,
    OK_PRESSED,
};

constexpr std::int32_t ID_PLAIN = 0;
constexpr std::int32_t ID_DETAIL = 1;
constexpr std::int32_t ID_OK = 2;
constexpr std::int32_t ID_CELL = -1;
constexpr std::int32_t CELL_COLUMNS = 8;
constexpr std::int32_t CELL_WIDTH = 46;
constexpr std::int32_t CELL_HEIGHT = 69;
constexpr std::int32_t GRID_X = 215;
constexpr std::int32_t GRID_Y = 142;

// Cells fill rows of eight: cell 9 is at column 1, row 1, so x is 261 and y is 211.
std::int32_t cellX(std::int32_t k)
{
    return GRID_X + CELL_WIDTH * (k % CELL_COLUMNS);
}

std::int32_t cellY(std::int32_t k)
{
    return GRID_Y + CELL_HEIGHT * (k / CELL_COLUMNS);
}

class ListButton : public Button
{
public:
    void onMouseMove(Panel* pPanel, Control* pCaptured) override
    {
        Button::onMouseMove(pPanel, pCaptured);
        static_cast<CustomerListScreen*>(pPanel)->m_nCursorShape = CURSOR_ACTIVE_HELD;
    }
};

class DetailButton : public ListButton
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        auto* pScreen = static_cast<CustomerListScreen*>(pPanel);
        // Only a request; the cursor callback in run opens the sheet for the selected cell.
        pScreen->m_bDetailRequested = 1;
        pScreen->m_nCursorShape = CURSOR_ACTIVE;
    }
};

class ListOkButton : public ListButton
{
public:
    void onClick(Panel* pPanel, Control*) override
    {
        auto* pScreen = static_cast<CustomerListScreen*>(pPanel);
        pScreen->m_bDone = 1;
        pScreen->m_nCursorShape = CURSOR_ACTIVE;
        pScreen->m_pKernel->playSoundEffect3();
    }
};

std::string joinWantedGoods(const CustomerList& list, std::uint32_t i, const GameKernel& kernel)
{
    std::string sText;
    for (std::uint32_t j = 0; j < list.getWantedCount(i); ++j) {
        const std::string sName = list.getWantedGoodsName(i, j, kernel.m_pGoodsCatalogue);
        // A separator goes only between two nonempty names, so names A, empty, B give A, the
        // separator, then B.
        if (!sText.empty() && !sName.empty()) {
            sText += big5Text("，");
        }
        sText += sName;
    }
    return sText;
}

} // namespace

CustomerListScreen::CustomerListScreen()
{
    m_bVisible = 1;
}

std::uint8_t CustomerListScreen::getStoreBand(std::uint32_t nOverall)
{
    // Bands index m_apMoodFace in FACE_FIRST order: 666 and up gives 1, 333 to 665 gives 0, 200 to
    // 332 gives 2, and below 200 gives 3. An overall of 500 gives 0.
    if (nOverall >= 666) {
        return 1;
    }
    if (nOverall >= 333) {
        return 0;
    }
    return nOverall >= 200 ? 2 : 3;
}

bool CustomerListScreen::create(GameKernel* pKernel)
{
    m_pKernel = pKernel;
    GameKernel& k = *pKernel;
    constexpr std::int32_t IDS[] = {LIST_BACKGROUND, LIST_SELECTION_FRAME, LIST_LOGO_COVER,
                                    LIST_DETAIL_BUTTON, LIST_OK, LIST_OK_PRESSED};
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        k.loadPicture(0, IDS[i], &m_pictures[i]);
    }
    // Sixteen faces in four bands of four variants, each band starting at its FACE_FIRST id.
    for (std::size_t nBand = 0; nBand < 4; ++nBand) {
        for (std::size_t nVariant = 0; nVariant < 4; ++nVariant) {
            Picture& face = m_facePictures[nBand * 4 + nVariant];
            k.loadPicture(0, FACE_FIRST[nBand] + static_cast<std::int32_t>(nVariant), &face);
            m_apMoodFace[nBand][nVariant] = &face;
        }
    }
    const Company* pPlayer = k.m_pGameWorld != nullptr ? k.m_pGameWorld->m_pPlayerCompany : nullptr;
    // Null when there is no world or no player company.
    m_pCompanyLogo = pPlayer != nullptr ? pPlayer->m_pLogo : nullptr;

    placeControl(*this, new Control, ID_PLAIN, 0, 0, &m_pictures[BACKGROUND]);
    // The logo is placed twice, and the second copy sits under the cover picture placed next.
    placeControl(*this, new Control, ID_PLAIN, 396, 100, m_pCompanyLogo);
    placeControl(*this, new Control, ID_PLAIN, 476, 100, m_pCompanyLogo);
    placeControl(*this, new Control, ID_PLAIN, 476, 100, &m_pictures[LOGO_COVER]);
    placeControl(*this, new DetailButton, ID_DETAIL, 0, 0, &m_pictures[DETAIL_BUTTON]);
    auto* pOk = new ListOkButton;
    pOk->m_pPressedPicture = &m_pictures[OK_PRESSED];
    const SpanHeader corner = firstSpanOf(m_pictures[OK]);
    pOk->setCaption(big5Text("確定"), CAPTION_DELAY_MS, static_cast<std::int16_t>(corner.x),
                    static_cast<std::int16_t>(corner.y));
    placeControl(*this, pOk, ID_OK, 0, 0, &m_pictures[OK]);

    // The customers on the clicked cell first, then the store's others.
    const CustomerList* lists[] = {k.m_pCustomerListA, k.m_pCustomerListB};
    m_nCellCount = 0;
    for (const CustomerList* pList : lists) {
        // List A fills cells before list B, up to CUSTOMER_CELLS in all. A null list or null
        // customer takes no cell, so cell numbers need not match list indexes.
        for (std::uint32_t i = 0; pList != nullptr && i < pList->getCount() && m_nCellCount < CUSTOMER_CELLS; ++i) {
            const Customer* pCustomer = pList->getAt(i);
            if (pCustomer == nullptr) {
                continue;
            }
            // c indexes the grid and every per-cell array filled below.
            const std::int32_t c = m_nCellCount++;
            auto* pCell = new Control;
            // The figure as the store view draws it now.
            placeControl(*this, pCell, ID_CELL, cellX(c), cellY(c),
                         const_cast<Picture*>(getCustomerListSprite(k.m_pStoreViewSprites, *pList, i)));
            m_anDollIndex[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(pList->getScreenValue(i));
            m_abMoodBand[static_cast<std::size_t>(c)] = pList->getMoodBand(i);
            CustomerRow& row = m_rows[static_cast<std::size_t>(c)];
            row.m_pszTypeName = pList->getTypeName(i);
            row.m_szWantedGoods = joinWantedGoods(*pList, i, k);
            row.m_comment = pList->getCommentText(i, k);
        }
    }
    return true;
}

void CustomerListScreen::handleInput(std::int32_t x, std::int32_t y)
{
    for (std::int32_t c = 0; c < CUSTOMER_CELLS; ++c) {
        // The bounds are strict, so a pointer on a cell's edge selects nothing. Every cell is
        // tested, filled or not, and outside all cells the previous selection stays.
        if (cellX(c) < x && x < cellX(c) + CELL_WIDTH && cellY(c) < y && y < cellY(c) + CELL_HEIGHT) {
            m_nSelected = c;
        }
    }
}

void CustomerListScreen::draw()
{
    GameKernel& k = *m_pKernel;
    const Store* pStore = k.m_pVisibleStore;
    m_nStoreBand = getStoreBand(pStore != nullptr ? pStore->m_nOverall : 0);
    // The same variant, the selection mod 4, picks both faces.
    const std::size_t nVariant = static_cast<std::size_t>(m_nSelected % 4);
    // An empty cell has no mood, so only the store's face is drawn for it.
    if (m_nSelected < m_nCellCount) {
        // The band is taken mod 4 to keep the index inside the face table.
        const Picture* pFace = m_apMoodFace[m_abMoodBand[static_cast<std::size_t>(m_nSelected)] % 4][nVariant];
        k.m_pCanvas->Draw(433, 100, pFace, nullptr);
    }
    k.m_pCanvas->Draw(513, 100, m_apMoodFace[m_nStoreBand][nVariant], nullptr);
    // The frame marks the selected cell even when it is empty.
    k.m_pCanvas->Draw(cellX(m_nSelected), cellY(m_nSelected), &m_pictures[SELECTION_FRAME], nullptr);
    // The control under the mouse names itself at once, over the faces.
    if (m_pHotControl != nullptr) {
        m_pHotControl->drawCaption(k.m_pCanvas, k.m_pFont, -1, -1);
    }
}

bool CustomerListScreen::run()
{
    GameKernel& k = *m_pKernel;
    // One detail sheet serves every request; its create resets it each time.
    auto pDetail = std::make_unique<CustomerDetailScreen>();
    // Seeded on each run so the detail figure's pace varies.
    gameSeedRandom(k.getTickCount());
    m_bDone = 0;
    ModalLoopSteps steps;
    steps.drawBackground = [&k] { k.drawCapturedScreen(0, 65535); };
    steps.afterInput = [this, &k] {
        const std::uint32_t nPosition = k.m_pInput->GetMousePosition();
        // The position packs x in the low 16 bits and y in the high 16 bits, each read as signed.
        handleInput(static_cast<std::int16_t>(nPosition & 0xFFFF), static_cast<std::int16_t>(nPosition >> 16));
    };
    steps.cursorShape = [this, &k, &pDetail](std::uint8_t) {
        // The controls are drawn; the faces and the selection go over them.
        draw();
        // A request made while an empty cell is selected is dropped by the unconditional clear
        // below.
        if (m_bDetailRequested != 0 && m_nSelected < m_nCellCount) {
            m_bDetailRequested = 0;
            const CustomerRow& row = m_rows[static_cast<std::size_t>(m_nSelected)];
            // The sheet runs its own modal loop inside this callback, so this screen waits until
            // the sheet closes.
            pDetail->run(&k, m_anDollIndex[static_cast<std::size_t>(m_nSelected)], row.m_pszTypeName,
                         row.m_szWantedGoods.c_str(), row.m_comment.c_str());
            ignoreHeldButtons();
        }
        m_bDetailRequested = 0;
        m_bNoHotControl = m_pHotControl == nullptr ? 1 : 0;
        // The hand shape follows the mouse button; away from every control the arrow wins.
        if (m_nCursorShape == CURSOR_ACTIVE || m_nCursorShape == CURSOR_ACTIVE_HELD) {
            m_nCursorShape = k.m_pInput->IsButtonDown(1) != 0 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
        }
        if (m_bNoHotControl != 0) {
            m_nCursorShape = CURSOR_ARROW;
        }
        return m_nCursorShape;
    };
    steps.isFinished = [this] { return m_bDone != 0; };
    steps.showsHoverCaption = [] { return false; };
    if (runModalLoop(k, *this, steps) == ModalLoopEnd::Finished) {
        k.presentFrame();
    }
    // Both lists are emptied once the screen closes, however the loop ended.
    if (k.m_pCustomerListA != nullptr) {
        k.m_pCustomerListA->clear();
    }
    if (k.m_pCustomerListB != nullptr) {
        k.m_pCustomerListB->clear();
    }
    return true;
}

void runCustomerListScreen(GameKernel& kernel)
{
    auto pScreen = std::make_unique<CustomerListScreen>();
    // create always returns true, and the screen is freed when this function returns.
    if (pScreen->create(&kernel)) {
        pScreen->run();
    }
}
