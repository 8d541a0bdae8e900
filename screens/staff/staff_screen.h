#pragma once
// The staff management screen: the staff of one store of the player's chain
// as ten cards (manager, three per shift), a detail card of the selected
// member with dispatch, recruit or dismiss, pay and training buttons, a
// store list to show another store, and OK. The screen changes nothing
// itself; its buttons open the dialogs and rules that do.
#include <cstdint>
#include <vector>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "ui/buttons.h"
#include "ui/charts.h"
#include "ui/control.h"
#include "ui/tree_list.h"

class Company;
class GameKernel;
class StaffMember;
class StaffScreen;
class Store;

// The card row's background: a click selects the card under the mouse.
class StaffScreenBoard : public Control
{
public:
    explicit StaffScreenBoard(StaffScreen* pScreen) : m_pScreen(pScreen) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    StaffScreen* m_pScreen;
};

// Recruits while the manager's card is selected, dismisses otherwise.
class RecruitFireButton : public Button
{
public:
    explicit RecruitFireButton(StaffScreen* pScreen) : m_pScreen(pScreen) {}
    void onClick(Panel* pPanel, Control* pControl) override;
    // Takes the dismiss or the recruit pictures and caption; a disabled
    // button keeps showing the pressed picture of its new pair.
    void setDismissLook(bool bDismiss);
    bool isDismissLook() const { return m_bDismissLook != 0; }

    StaffScreen* m_pScreen;
    std::uint8_t m_bDismissLook = 0;
};

// The store list: choosing a row shows that store's staff.
class StoreListView : public TreeList
{
public:
    explicit StoreListView(StaffScreen* pScreen) : m_pScreen(pScreen) {}
    void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode) override;

    StaffScreen* m_pScreen;
};

class StaffScreen
{
public:
    StaffScreen();
    ~StaffScreen();
    StaffScreen(const StaffScreen&) = delete;
    StaffScreen& operator=(const StaffScreen&) = delete;

    // The shown store is the given one when the company owns it, else the
    // company's first (none for a company without stores: every card is
    // empty and the action buttons stay disabled). A picture that cannot be
    // read ends the build; the screen still runs with what was made.
    void create(GameKernel* pKernel, Company* pCompany, Store* pStore, StaffMember* pMember);
    // 1 when left by OK or Enter.
    std::int32_t run();
    // Portraits and cards of the shown store anew, and the selected card's detail.
    void refresh();
    // The member of portrait nIndex on the detail card; -1 empties it.
    void showStaffDetail(std::int32_t nIndex);
    // Card selection at a point of the screen; false when no card is there.
    bool selectCardAt(std::int32_t x, std::int32_t y);
    void selectCard(std::int32_t nCard);
    // The dismissal stamp over the detail card for a second, input ignored.
    void playDismissalStamp();
    // Shows the store at row nRow of the company's list (the first when
    // the list is shorter); refreshes when that is another store.
    void chooseStoreRow(std::int32_t nRow);
    void openStoreList();
    void closeStoreList() { m_bStoreListOpen = 0; }

    // The action buttons' work.
    void onDispatch();
    void onRaisePay();
    void onTrain();
    void recruit();
    void dismissSelected();

    // Draws the screen into the canvas, so that a dialog keeps it as its backdrop.
    void drawPanels();
    // After a nested dialog: the screen's own backdrop back and keys or
    // buttons still held from the dialog ignored.
    void afterDialog();
    // A centred message box; true on OK. Not cancelable: OK only.
    bool showMessage(const char* pszText, bool bCancelable);
    std::int32_t chooseCursor(std::uint8_t nButtons) const;
    bool isOverCard(std::int32_t x, std::int32_t y, std::int32_t nCard) const;

    // The build, panel by panel; false when a picture cannot be read.
    bool buildMainPanel();
    bool buildDetailPanel();
    bool buildStoreListPanel();
    bool buildButtonPanel();
    // One frame's keys and input, by the screen's rules.
    void handleFrameInput();
    // Starts a paid advert; tells the player when the pool refuses it.
    void startAdvert(std::uint64_t nNow);
    std::uint64_t getClock() const;

    GameKernel* m_pKernel = nullptr;
    Company* m_pCompany = nullptr;
    StaffMember* m_pSelectedStaff = nullptr;
    Button* m_apActionButtons[4] = {};
    RecruitFireButton* m_pRecruitFireButton = nullptr;
    Control* m_pPortraitControl = nullptr;
    std::uint8_t m_bDone = 0;
    std::uint8_t m_bRunning = 0;
    Control* m_pStampControl = nullptr;
    Store* m_pStore = nullptr;
    LinkedList m_cursorControls;
    std::int16_t m_nMouseX = 0;
    std::int16_t m_nMouseY = 0;
    std::int32_t m_nSelectedCard = 0;
    std::uint8_t m_bStoreListOpen = 0;

    Panel m_mainPanel;
    Picture m_mainPictures[4];
    // Slot 0 the manager, then one per member of the three shift lists.
    std::vector<Picture> m_moodPortraits;
    std::vector<Picture> m_facePortraits;
    // The members of the portraits, in the same slots.
    std::vector<StaffMember*> m_portraitMembers;
    Button* m_pStoreListButton = nullptr;
    PortraitStrip* m_pStrip = nullptr;
    Control* m_pSelectionFrame = nullptr;

    Panel m_detailPanel;
    Picture m_detailPictures[12];
    Picture m_detailTexts[4];
    Control* m_apDetailTextControls[4] = {};
    SkillChart* m_pSkillChart = nullptr;

    Panel m_listPanel;
    Picture m_listPictures[8];
    StoreListView* m_pStoreList = nullptr;

    Panel m_buttonPanel;
    Picture m_buttonPictures[4];
    TextLabel m_titles[2];

    std::uint8_t m_bRecruitHintDone = 0;
    std::uint8_t m_bPayHintDone = 0;
    std::uint8_t m_bTrainHintDone = 0;
    std::uint8_t m_bDispatchHintDone = 0;

    // The screen behind, as the caller prepared it; dialogs darken the
    // kernel's copy, this one puts it back.
    Picture m_backdrop;
    // The panel the frame loop runs on: empty, the screen's own panels
    // take their input by the screen's rules.
    Panel m_loopPanel;
    LeaveKeys m_keys;
};
