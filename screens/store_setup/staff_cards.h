#pragma once
// The card layout the staff screens share: rows of ten 64 x 72 portrait
// cards 65 pixels apart on a board that hands its mouse to its screen, and
// the info card of the member shown (small portrait, name, level,
// experience, salary and the three-ability chart).
#include <cstdint>
#include <functional>
#include <string>

#include "pictures/picsource.h"
#include "ui/charts.h"
#include "ui/control.h"

class Button;
class PortraitStrip;
class LinkedList;
struct TextLabel;

class GameKernel;
class StaffMember;

constexpr std::int32_t STAFF_CARD_STEP = 65;
// The two-row screens' first cards: the top row's and the bottom row's.
constexpr std::int32_t STAFF_TOP_ROW_X = 75;
constexpr std::int32_t STAFF_TOP_ROW_Y = 27;
constexpr std::int32_t STAFF_BOTTOM_ROW_X = 61;
constexpr std::int32_t STAFF_BOTTOM_ROW_Y = 147;
constexpr std::int32_t STAFF_CARD_WIDTH = 64;
constexpr std::int32_t STAFF_CARD_HEIGHT = 72;

// Whether the point lies on the card whose top left corner is given.
bool isOverStaffCard(std::int32_t x, std::int32_t y, std::int32_t nCardX, std::int32_t nCardY);
// A comma before every group of three digits: 15,100.
std::string formatSalary(std::int64_t nValue);

// A full-board control whose hover, press and release are its screen's rules.
class StaffCardBoard : public Control
{
public:
    void onMouseMove(Panel*, Control*) override { call(m_onHover); }
    void onMouseDown(Panel*, Control*) override { call(m_onPickUp); }
    void onMouseUp(Panel*, Control*) override { call(m_onDrop); }

    std::function<void()> m_onHover;
    std::function<void()> m_onPickUp;
    std::function<void()> m_onDrop;

private:
    static void call(const std::function<void()>& f)
    {
        if (f) {
            f();
        }
    }
};

class StaffInfoCard
{
public:
    // Adds the chart at (116, 213), the four texts at x 30 and the portrait
    // at the panel's origin, with the ids given.
    void build(Panel& panel, GameKernel& kernel, std::int32_t nChartId, const std::int32_t (&textIds)[4],
               std::int32_t nPortraitId);
    // Shows the member with its small portrait.
    void show(const StaffMember& member, Picture* pSmallPortrait);
    // No portrait; texts and chart hidden.
    void blank();

    GameKernel* m_pKernel = nullptr;
    Picture m_texts[4];
    Control* m_apTextControls[4] = {};
    Control* m_pPortraitControl = nullptr;
    SkillChart* m_pSkillChart = nullptr;
    const StaffMember* m_pShown = nullptr;
};

// The OK / Cancel panel the staff screens share: background (id 700), drag
// bar (701), the given OK button (702), Cancel (703; sound, then onCancel)
// and the title's two lines. Pictures: background, drag bar, OK and Cancel
// pairs (normal, pressed). The caller places the panel.
void buildStaffButtonPanel(Panel& buttons, GameKernel& kernel, Picture (&pictures)[6], LinkedList& cursorControls,
                           TextLabel (&titles)[2], const std::string& sTitle, Button* pOk,
                           std::function<void()> onCancel);

// The board of the two-row staff screens (staffing, hire): the board
// control (id 0), the top row's scroll pair (1, 2; pictures 1-4 after the
// board's 0) and the two portrait strips (6, 7) with their ten card places.
void buildTwoRowStaffBoard(Panel& board, GameKernel& kernel, Picture* pPictures, LinkedList& cursorControls,
                           StaffCardBoard* pBoard, PortraitStrip*& pTopStrip, PortraitStrip*& pBottomStrip);

// The portrait being dragged, half see-through, at the mouse plus the grip.
void drawLiftedPortrait(GameKernel& kernel, Picture* pPicture, std::int32_t x, std::int32_t y);

// The frame's input for the two panels over a card board, the info card
// first, then the buttons: the mouse goes into x and y; returns the buttons.
std::uint8_t dispatchCardPanels(GameKernel& kernel, Panel& info, Panel& buttons, std::int16_t& x, std::int16_t& y);
