#pragma once
// The sliding toolbar in the running game's top-left corner: a toggle and
// thirteen buttons in a grid of 8 rows and 2 columns. The toggle slides the
// buttons out of it (a fall with a fade-in) or folds them back at once;
// each button opens a screen or asks a question. What happened reaches the
// tick loop through five per-event flags.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "pictures/picsource.h"
#include "screens/game/toolbar_services.h"
#include "ui/buttons.h"

class GameKernel;
class RunningGameScreen;
class ToolbarPanel;

struct ToolbarVector
{
    float x = 0;
    float y = 0;
    float z = 0;
};

struct ToolbarMotion
{
    Control* pControl = nullptr;
    ToolbarVector start;
    ToolbarVector startVelocity;
    ToolbarVector acceleration;
    ToolbarVector position;
    ToolbarVector velocity;
};

enum class ToolbarAction
{
    Purchase,
    Renovation,
    Layout,
    Staff,
    Finance,
    Ranking,
    Advertising,
    Options,
    CloseStore,
    ReturnToTitle,
    Save,
    Load,
    Quit,
};

class ToolbarButton : public Button
{
public:
    ToolbarButton(ToolbarPanel* pToolbar, ToolbarAction eAction, std::int32_t nFirstPicture, std::int32_t nCaption);
    void onClick(Panel* pPanel, Control* pControl) override;
    void draw(Panel* pPanel, Control* pControl, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
              const DrawEffect* pEffect) override;

    ToolbarPanel* m_pToolbar;
    ToolbarAction m_eAction;
    std::uint8_t m_bEnabled = 1;
    std::uint8_t m_nAlpha = 255;
    std::array<Picture, 3> m_pictures;
    std::string m_sCaption;
};

class ToolbarToggle : public CheckButton
{
public:
    explicit ToolbarToggle(ToolbarPanel* pToolbar);
    void onClick(Panel* pPanel, Control* pControl) override;

    ToolbarPanel* m_pToolbar;
    Picture m_offPicture;
    Picture m_onPicture;
    std::string m_sCaption;
};

constexpr std::int32_t TOOLBAR_ROWS = 8;
constexpr std::int32_t TOOLBAR_COLUMNS = 2;

class ToolbarPanel : public Panel
{
public:
    explicit ToolbarPanel(RunningGameScreen* pScreen);
    ~ToolbarPanel();
    ToolbarPanel(const ToolbarPanel&) = delete;
    ToolbarPanel& operator=(const ToolbarPanel&) = delete;

    std::uint8_t handleInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y);
    void draw();
    bool wasReturnToTitle() const { return m_bReturnToTitle != 0; }
    bool wasQuit() const { return m_bQuit != 0; }
    bool wereStoresChanged() const { return m_bStoresChanged != 0; }
    bool wasGameLoaded() const { return m_bGameLoaded != 0; }
    bool getLoadResult() const { return m_bLoadResult != 0; }
    void setButtonsAlpha(std::uint8_t nAlpha);
    void placeCaptions();
    void pauseMusic();
    void restoreMusic();

    void startSlide();
    void foldIn();
    void stepSlide();
    bool isSliding() const { return m_bSliding != 0; }
    bool isOut() const;
    ToolbarToggle* getToggle() const { return m_pToggle; }
    ToolbarButton* getButton(ToolbarAction eAction) const;
    // The button's cell on the screen (its panel position plus the origin).
    void runAction(ToolbarButton& button);

    GameKernel* m_pKernel;
    RunningGameScreen* m_pScreen;
    std::uint8_t m_bActive = 1;
    // Clear from the start: a first frame whose mouse the bottom panel takes
    // never reaches the toolbar's dispatch that would clear them.
    std::uint8_t m_bReturnToTitle = 0;
    std::uint8_t m_bQuit = 0;
    std::uint8_t m_bStoresChanged = 0;
    std::uint8_t m_bGameLoaded = 0;
    std::uint8_t m_bLoadResult = 0;
    std::uint64_t m_qwFrameInterval = 1000000;
    float m_fFadeDuration = 0.8f;
    std::uint8_t m_bSliding = 0;
    std::uint64_t m_qwSlideStart = 0;
    std::uint64_t m_qwNextFrame = 0;
    ToolbarToggle* m_pToggle = nullptr;
    std::array<ToolbarButton*, 13> m_apButtons{};
    std::map<Control*, ToolbarMotion> m_animator;
    std::array<std::array<Control*, TOOLBAR_COLUMNS>, TOOLBAR_ROWS> m_apGrid{};
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::array<std::array<ToolbarVector, TOOLBAR_COLUMNS>, TOOLBAR_ROWS> m_layout{};
    std::array<std::array<ToolbarVector, TOOLBAR_COLUMNS>, TOOLBAR_ROWS> m_start{};
    std::array<std::array<ToolbarVector, TOOLBAR_COLUMNS>, TOOLBAR_ROWS> m_target{};

private:
    void settleButtons(bool& bAllArrived);
    // The shown store's index, else the one the store picker gives (-1 for
    // none).
    std::int32_t chooseStore(const ToolbarButton& button, PickerPlacement ePlacement);
    bool askQuestion(const ToolbarButton& button, std::int32_t nText, bool bDim, bool bCancelable = true);
    void openManagementScreen(ToolbarButton& button);
    void alterStore(ToolbarButton& button, bool bRenovate);
    void changeOptions();
    void closeStore(ToolbarButton& button);
    void confirmLeave(ToolbarButton& button, bool bQuit);
    void runSaveOrLoad(ToolbarButton& button, bool bSave);
};

// The current system time in 100-ns units.
std::uint64_t toolbarSystemTime();
