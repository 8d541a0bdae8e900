#pragma once
// The dispatch screen: two rows of ten staff cards, each the staffing of one
// store of the chain (card 0 the manager, three cards per shift), with a
// store list beside each row. Dragging a portrait from one row onto a card
// of the other moves or swaps the two people in a working roster; OK
// commits the roster to the stores, Cancel drops it.
#include <cstdint>
#include <vector>

#include "canvas/linked_list.h"
#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "screens/store_setup/staff_cards.h"
#include "simulation/staff_roster.h"
#include "ui/charts.h"
#include "ui/tree_list.h"

class Company;
class GameKernel;
class DispatchScreen;

constexpr std::int32_t DISPATCH_UPPER = 0;
constexpr std::int32_t DISPATCH_LOWER = 1;
constexpr std::int32_t DISPATCH_CARDS = 10;
// Lift sources: upper card i, lower card 1000 + i.
constexpr std::int32_t DISPATCH_LOWER_SOURCE = 1000;

// The store list: a chosen row shows that store in the row the list was
// opened for.
class DispatchStoreList : public TreeList
{
public:
    explicit DispatchStoreList(DispatchScreen& screen) : m_screen(screen) {}
    void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode) override;

    DispatchScreen& m_screen;
};

class DispatchScreen
{
public:
    // One row of cards and its info card.
    struct Row
    {
        RosterEntry* pEntry = nullptr;
        Panel board;
        Panel info;
        Picture boardPicture;
        PortraitStrip* pStrip = nullptr;
        Control* pHighlight = nullptr;
        // One pair per member of the entry, manager's place first.
        std::vector<Picture> largePortraits;
        std::vector<Picture> smallPortraits;
        // The portrait pair of each card's person, -1 for an empty card.
        std::int32_t aSlotOfCard[DISPATCH_CARDS] = {};
        StaffInfoCard card;
        // The card last hovered, picked from or dropped on.
        std::int32_t nCardIndex = 0;
        std::int32_t nCardY = 0;
    };

    explicit DispatchScreen(GameKernel& kernel);
    ~DispatchScreen();
    DispatchScreen(const DispatchScreen&) = delete;
    DispatchScreen& operator=(const DispatchScreen&) = delete;

    // False when the company has no store or a picture cannot be read: the
    // screen is then not run.
    bool create(Company& company);
    // The loop; on OK or Enter the roster goes to the stores. True when confirmed.
    bool run();

    // The move between upper card u and lower card l of the rows' stores;
    // true when the roster changed (the rows are then rebuilt).
    bool moveStaff(std::int32_t nUpperCard, std::int32_t nLowerCard);
    // False when a portrait could not be read (its card then shows none).
    bool refreshRows();
    // The member on the row's card on its info card; an empty card blanks it.
    void showMember(std::int32_t nRow, std::int32_t nCard);
    void returnLifted();
    std::int32_t chooseCursor(std::uint8_t nButtons) const;
    bool isOverCard(std::int32_t x, std::int32_t y, std::int32_t nRow, std::int32_t i) const;
    PortraitEntry* entry(std::int32_t nRow, std::int32_t i) const;
    // The row's store becomes the roster's entry at the index.
    void chooseStore(std::int32_t nRow, std::uint32_t nIndex);
    void openStoreList(std::int32_t nRow);
    void closeStoreList();

    void onHover(std::int32_t nRow);
    void onPickUp(std::int32_t nRow);
    void onDrop(std::int32_t nRow);

    GameKernel& m_kernel;
    Company* m_pCompany = nullptr;
    StaffRoster m_roster;
    Row m_rows[2];
    Panel m_listPanel;
    Panel m_buttons;
    // Decides nothing: the loop's own panel, so that every panel below takes
    // its input in the screen's order.
    Panel m_frame;
    ItemList m_cursorControls;
    std::uint8_t m_bListShown = 0;
    std::int32_t m_nListRow = DISPATCH_UPPER;
    DispatchStoreList* m_pStoreList = nullptr;
    std::uint8_t m_bConfirmed = 0;
    std::uint8_t m_bRunning = 0;
    std::int16_t m_nMouseX = 0;
    std::int16_t m_nMouseY = 0;
    Picture* m_pLiftedPicture = nullptr;
    std::int8_t m_nLiftedTag = -1;
    std::int16_t m_nGripX = 0;
    std::int16_t m_nGripY = 0;
    std::int32_t m_nLiftSource = 0;
    std::uint8_t m_bLifting = 0;

    Picture m_highlightPicture;
    Picture m_listButtonPictures[2];
    Picture m_cardPicture;
    Picture m_listPictures[8];
    Picture m_buttonPictures[6];
    TextLabel m_titles[2];
    LeaveKeys m_keys;
};
