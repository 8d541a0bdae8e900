#pragma once
// The staffing screen of a new store: ten job candidates in a top row of
// cards are dragged into the store's plan below (card 0 the manager, three
// cards for each shift); OK hires the plan (simulation/staffing_rules.h).
#include <cstdint>
#include <vector>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "screens/store_setup/staff_cards.h"
#include "simulation/staffing_rules.h"
#include "ui/charts.h"

class GameKernel;
class StaffMember;
class Store;

class StaffingScreen
{
public:
    explicit StaffingScreen(GameKernel& kernel);
    ~StaffingScreen();
    StaffingScreen(const StaffingScreen&) = delete;
    StaffingScreen& operator=(const StaffingScreen&) = delete;

    // False when there is no store or a picture cannot be read: the screen
    // is then not run.
    bool create(Store* pStore);
    // True when the plan was confirmed and hired.
    bool run();

    // Card i of row 0 (top) or 1 (bottom) under the point.
    bool isOverCard(std::int32_t x, std::int32_t y, std::int32_t nRow, std::int32_t i) const;
    PortraitEntry* entry(std::int32_t nRow, std::int32_t i) const;
    std::int8_t planCard(std::int32_t i) const;
    bool isPlanComplete() const;
    void showCandidate(std::int8_t nIndex);
    void onHover();
    void onPickUp();
    void onDrop();
    void returnLifted();
    void syncMouse();
    void checkPlan();
    std::int32_t cursorShape(std::uint8_t nButtons) const;

    GameKernel& m_kernel;
    Store* m_pStore = nullptr;
    StaffMember* m_pShownCandidate = nullptr;
    Panel m_board;
    Panel m_infoCard;
    Panel m_buttons;
    LinkedList m_candidates;
    std::uint8_t m_bRunning = 0;
    std::uint8_t m_bConfirmed = 0;
    Button* m_pOkButton = nullptr;
    LinkedList m_cursorControls;
    PortraitStrip* m_pTopStrip = nullptr;
    PortraitStrip* m_pBottomStrip = nullptr;
    Control* m_pTopHighlight = nullptr;
    Control* m_pBottomHighlight = nullptr;
    Picture* m_pLiftedPicture = nullptr;
    std::int8_t m_nLiftedCandidate = STAFFING_EMPTY_CARD;
    std::int16_t m_nGripX = 0;
    std::int16_t m_nGripY = 0;
    std::int32_t m_nLiftSource = 0;
    std::uint8_t m_bLifting = 0;
    std::int16_t m_nMouseX = 0;
    std::int16_t m_nMouseY = 0;

    Picture m_boardPictures[7];
    Picture m_cardPicture;
    Picture m_buttonPictures[6];
    std::vector<Picture> m_largePortraits;
    std::vector<Picture> m_smallPortraits;
    StaffInfoCard m_info;
    TextLabel m_titles[2];
    LeaveKeys m_keys;
};
