/*
 * Shows the list of further cities as a modal panel at 350,200. The panel holds a body picture, a
 * tree list, a scroll thumb, and down and up buttons. build creates these controls with new and
 * fills the list with each map-bank record from m_nFirst on whose name can be read. The loop ends
 * when CityListView::selectItem writes a row's record index into the game world and sets the
 * m_bPicked it shares with the screen, or when the right button sets m_bClosed and the city-menu
 * run state. run then waits for the buttons to be released and returns whether a row was picked.
 */
#include "screens/front_end/city_list_screen.h"

#include <array>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "screens/front_end/front_end_ids.h"
#include "screens/front_end/menu_backdrop.h"
#include "simulation/city/city_map.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/modal_loop.h"
#include "ui/tree_list.h"
#include "kernel/city_kernel_host.h"

namespace {

constexpr std::int32_t kDialogX = 350;
constexpr std::int32_t kDialogY = 200;
constexpr std::int32_t kNameBufferSize = 256;
// The city menu's still picture behind the dialog.
constexpr std::int32_t kBackdropIds[] = {front_end_ids::BACKGROUND, 1760, 1762, 1764, 1766, 1768};

class CityListView : public TreeList
{
public:
    // Holds a reference to the screen's m_bPicked, which is how a selection ends the screen's
    // loop. The list must not outlive the screen.
    explicit CityListView(GameKernel& kernel, std::uint8_t& bPicked) : m_kernel(kernel), m_bPicked(bPicked) {}

    void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode) override
    {
        m_kernel.playSoundEffect3();
        // The base selection runs first. A non-null item's m_nValue, which is the map-bank index
        // given to addItem, then becomes the city index. A null item leaves the flag unset, so the
        // loop continues.
        TreeList::selectItem(pPanel, pControl, pItem, nMode);
        if (pItem != nullptr && m_kernel.m_pGameWorld != nullptr) {
            m_kernel.m_pGameWorld->m_nCityIndex = pItem->m_nValue;
            m_bPicked = 1;
        }
    }

private:
    GameKernel& m_kernel;
    std::uint8_t& m_bPicked;
};

class CityListScreen
{
public:
    CityListScreen(GameKernel& kernel, std::int32_t nFirst) : m_kernel(kernel), m_nFirst(nFirst) {}

    bool run()
    {
        build();
        ModalLoopSteps steps;
        steps.afterInput = [this] {
            if (m_kernel.m_pInput->IsButtonDown(2) != 0) {
                m_kernel.playSoundEffect4();
                m_kernel.m_nRunState = RUNSTATE_CITY_SELECT;
                m_bClosed = 1;
            }
        };
        steps.drawBackground = [this] {
            // Each frame clears the screen and redraws all the city menu stills behind the panel.
            fillScreenBlack(m_kernel);
            for (const Picture& picture : m_backdrop) {
                drawPicture(m_kernel, picture, 0, 0);
            }
        };
        steps.cursorShape = [this](std::uint8_t nButtons) {
            const Control* pHot = m_panel.m_pHotControl;
            // Ids 1 to 4 are the list, the thumb, and the down and up buttons. The body, with id
            // 0, and empty space show the arrow.
            if (pHot == nullptr || pHot->m_nId < 1 || pHot->m_nId > 4) {
                return CURSOR_ARROW;
            }
            // The held shape shows while either of the two low button bits is set.
            return (nButtons & 3) != 0 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE;
        };
        steps.isFinished = [this] { return m_bPicked != 0 || m_bClosed != 0; };
        runModalLoop(m_kernel, m_panel, steps);
        waitForRelease();
        return m_bPicked != 0;
    }

    ~CityListScreen()
    {
        // The controls that build allocated with new live in m_panel.m_controls and are released
        // through it here.
        m_panel.m_controls.deleteAll();
    }
    CityListScreen(const CityListScreen&) = delete;
    CityListScreen& operator=(const CityListScreen&) = delete;

private:
    void build()
    {
        using namespace front_end_ids;
        m_kernel.loadPicture(0, CITY_LIST_BODY, &m_pictures[0]);
        placeControl(m_panel, new Control, 0, 0, 0, &m_pictures[0]);
        m_kernel.loadPicture(0, CITY_LIST_SELECTED_ROW, &m_pictures[1]);
        m_pList = new CityListView(m_kernel, m_bPicked);
        m_pList->m_nKind = KIND_TREE_LIST;
        m_pList->m_nWidth = 163;
        m_pList->m_nVisibleHeight = 105;
        m_pList->setBackgroundColor(155, 209, 233);
        m_pList->m_pFont = m_kernel.m_pFont;
        m_pList->m_bClickBelowSelectsNothing = 1;
        m_pList->m_model.m_pSelectionPicture = &m_pictures[1];
        const std::int32_t anWidths[] = {14};
        m_pList->m_model.setColumns(1, anWidths);
        // The list sits 15,19 inside the panel, over the body picture, with id 1.
        placeControl(m_panel, m_pList, 1, 15, 19, nullptr);
        m_kernel.loadPicture(0, CITY_LIST_THUMB, &m_pictures[2]);
        m_kernel.loadPicture(0, CITY_LIST_THUMB_PRESSED, &m_pictures[3]);
        auto* pThumb = new ScrollThumb;
        pThumb->m_nTrackLength = 55;
        pThumb->m_pList = m_pList;
        // The thumb and the list point at each other, and both scroll buttons target the thumb.
        m_pList->m_pThumb = pThumb;
        // Id 2, using m_pictures[2] as the normal picture and m_pictures[3] as the pressed one.
        placeButton(pThumb, 2, 2, 3);
        m_kernel.loadPicture(0, CITY_LIST_DOWN, &m_pictures[4]);
        m_kernel.loadPicture(0, CITY_LIST_DOWN_PRESSED, &m_pictures[5]);
        auto* pDown = new ScrollDownButton;
        pDown->m_pTarget = pThumb;
        placeButton(pDown, 3, 4, 5);
        m_kernel.loadPicture(0, CITY_LIST_UP, &m_pictures[6]);
        m_kernel.loadPicture(0, CITY_LIST_UP_PRESSED, &m_pictures[7]);
        auto* pUp = new ScrollUpButton;
        pUp->m_pTarget = pThumb;
        placeButton(pUp, 4, 6, 7);

        CityKernelHost host(m_kernel);
        const std::int32_t nCount = CityMap::getMapBankCount(&host);
        char szName[kNameBufferSize];
        for (std::int32_t i = m_nFirst; i < nCount; ++i) {
            // Records whose name cannot be read are skipped, so a row's value is its record index
            // and not its row number. Example: from 3, with record 5 unreadable, rows 0, 1 and 2
            // hold 3, 4 and 6.
            if (CityMap::getMapBankName(&host, i, szName, sizeof szName)) {
                m_pList->m_model.addItem(nullptr, szName, static_cast<std::uint32_t>(i));
            }
        }
        // The list is rebuilt once, after all the items have been added.
        m_pList->rebuild(0);
        for (std::size_t i = 0; i < std::size(kBackdropIds); ++i) {
            m_kernel.loadPicture(0, kBackdropIds[i], &m_backdrop[i]);
        }
        m_panel.m_nX = kDialogX;
        m_panel.m_nY = kDialogY;
    }

    void placeButton(Button* pButton, std::int32_t nId, std::int32_t nNormal, std::int32_t nPressed)
    {
        pButton->m_pPressedPicture = &m_pictures[nPressed];
        placeControl(m_panel, pButton, nId, 0, 0, &m_pictures[nNormal]);
    }

    // The closing click must not reach the city menu.
    void waitForRelease()
    {
        IKDirectInput& input = *m_kernel.m_pInput;
        // Frames keep being presented while either low button bit is still down. A quit request
        // ends the wait early.
        while (!m_kernel.isQuitRequested() && (input.GetButtons() & 3) != 0) {
            m_kernel.presentFrame();
            input.Update();
        }
        m_kernel.presentFrame();
    }

    GameKernel& m_kernel;
    std::int32_t m_nFirst;
    Panel m_panel;
    CityListView* m_pList = nullptr;
    std::array<Picture, 8> m_pictures;
    std::array<Picture, std::size(kBackdropIds)> m_backdrop;
    std::uint8_t m_bPicked = 0;
    std::uint8_t m_bClosed = 0;
};

} // namespace

bool runCityListScreen(GameKernel& kernel, std::int32_t nFirst)
{
    // Without input or a canvas, the list is not shown, false is returned, and the run state is
    // left unchanged.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr) {
        return false;
    }
    CityListScreen screen(kernel, nFirst);
    return screen.run();
}
