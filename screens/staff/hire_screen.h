#pragma once
// The hire-candidates screen: the ready candidates of the company's hire
// pool in a top row of cards, the store's staffing below (card 0 the
// manager, three cards per shift). Candidates dragged onto empty cards of
// shifts not at work are hired on OK (simulation/candidate_hiring.h).
#include <cstdint>
#include <vector>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "screens/store_setup/staff_cards.h"
#include "ui/charts.h"

class Company;
class GameKernel;
class StaffMember;
class Store;

constexpr std::int32_t HIRE_CARDS = 10;
// The top row shows at most this many candidates: a card's tag is a byte.
constexpr std::size_t HIRE_MAX_CANDIDATES = 127;
// showCandidate: a bottom card c is 1000 + c; -1 and 999 blank the card.
constexpr std::int32_t HIRE_BOTTOM_CARD = 1000;

class HireScreen
{
public:
    explicit HireScreen(GameKernel& kernel);
    ~HireScreen();
    HireScreen(const HireScreen&) = delete;
    HireScreen& operator=(const HireScreen&) = delete;

    // Takes the ready candidates and builds the screen. False, and nothing
    // built, without a store or game world; false too when a picture
    // cannot be read. The screen is then not run.
    bool create(Company& company, Store* pStore);
    bool build();
    // The loop; on OK or Enter the placed candidates are hired. True when confirmed.
    bool run();

    void showCandidate(std::int32_t nIndex);
    bool isOverCard(std::int32_t x, std::int32_t y, std::int32_t nRow, std::int32_t i) const;
    // Top card i counts from the strip's first shown entry, wrapping.
    PortraitEntry* topEntry(std::int32_t i) const;
    PortraitEntry* bottomEntry(std::int32_t i) const;
    // Whether a candidate may be placed on bottom card i.
    bool canPlaceOn(std::int32_t i) const;
    void onHover();
    void onPickUp();
    void onDrop();
    void returnLifted();
    std::int32_t chooseCursor(std::uint8_t nButtons) const;

    GameKernel& m_kernel;
    Company* m_pCompany = nullptr;
    Store* m_pStore = nullptr;
    std::vector<StaffMember*> m_candidates;
    const StaffMember* m_pShownCandidate = nullptr;
    // Per bottom card: the store's member there, or the candidate placed.
    const StaffMember* m_apStaffOfCard[HIRE_CARDS] = {};
    std::int32_t m_aStaffSlot[HIRE_CARDS] = {};
    std::int32_t m_aPlaced[HIRE_CARDS] = {};
    Panel m_board;
    Panel m_infoPanel;
    Panel m_buttons;
    LinkedList m_cursorControls;
    PortraitStrip* m_pTopStrip = nullptr;
    PortraitStrip* m_pBottomStrip = nullptr;
    Control* m_pTopHighlight = nullptr;
    Control* m_pBottomHighlight = nullptr;
    StaffInfoCard m_info;
    std::uint8_t m_bRunning = 0;
    std::uint8_t m_bConfirmed = 0;
    std::int16_t m_nMouseX = 0;
    std::int16_t m_nMouseY = 0;
    Picture* m_pLiftedPicture = nullptr;
    std::int8_t m_nLiftedIndex = -1;
    PortraitEntry* m_pLiftSource = nullptr;
    std::int16_t m_nGripX = 0;
    std::int16_t m_nGripY = 0;
    std::uint8_t m_bLifting = 0;

    Picture m_boardPictures[7];
    Picture m_cardPicture;
    Picture m_buttonPictures[6];
    std::vector<Picture> m_candidatePortraits;
    std::vector<Picture> m_candidateSmallPortraits;
    std::vector<Picture> m_staffPortraits;
    std::vector<Picture> m_staffSmallPortraits;
    TextLabel m_titles[2];
    LeaveKeys m_keys;
};
