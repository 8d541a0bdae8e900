/*
 * Helpers shared by the staff screens: a hit test for a portrait card, salary text with thousands
 * separators, the info card showing one StaffMember, the OK/Cancel button panel, the two-row card
 * board and the lifted portrait's drawing. The builders create controls with new and place them on
 * the panel passed in; each clickable control also goes into the caller's cursorControls list,
 * which the staffing screen searches to choose the cursor shape. dispatchCardPanels reads the
 * mouse once per frame and hands the same position and buttons to the info panel and then to the
 * button panel.
 */
#include "screens/store_setup/staff_cards.h"

#include <cstring>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "screens/screen_controls.h"
#include "ui/buttons.h"
#include "platform/big5.h"
#include "simulation/staff_member.h"

namespace {
constexpr std::uint32_t INFO_TEXT_COLOUR = 0xFFFFFF;
} // namespace

bool isOverStaffCard(std::int32_t x, std::int32_t y, std::int32_t nCardX, std::int32_t nCardY)
{
    // The ranges are half-open: a 64-pixel card at x 75 covers 75 to 138, and with cards 65 apart,
    // x 139 is over neither card 0 nor card 1.
    return x >= nCardX && x < nCardX + STAFF_CARD_WIDTH && y >= nCardY && y < nCardY + STAFF_CARD_HEIGHT;
}

std::string formatSalary(std::int64_t nValue)
{
    // The digits are grouped without the sign, which is added back in front: -1500 gives "-1,500".
    std::string sDigits = std::to_string(nValue < 0 ? -nValue : nValue);
    // Commas go in from the right so earlier indices stay valid: for "1234567" (size 7) a comma
    // goes in at 4, giving "1234,567", then at 1, giving "1,234,567"; three digits or fewer get
    // none.
    for (std::int32_t i = static_cast<std::int32_t>(sDigits.size()) - 3; i > 0; i -= 3) {
        sDigits.insert(static_cast<std::size_t>(i), ",");
    }
    return nValue < 0 ? "-" + sDigits : sDigits;
}

void StaffInfoCard::build(Panel& panel, GameKernel& kernel, std::int32_t nChartId, const std::int32_t (&textIds)[4],
                          std::int32_t nPortraitId)
{
    m_pKernel = &kernel;
    m_pSkillChart = new SkillChart;
    // The chart draws its own picture, so its control shows the chart's m_picture.
    placeControl(panel, m_pSkillChart, nChartId, 116, 213, &m_pSkillChart->m_picture);
    const std::int32_t textY[4] = {206, 228, 249, 271};
    for (int i = 0; i < 4; ++i) {
        // The texts' pictures stay empty until show renders them.
        m_apTextControls[i] = new Control;
        placeControl(panel, m_apTextControls[i], textIds[i], 30, textY[i], &m_texts[i]);
    }
    m_pPortraitControl = new Control;
    // The portrait control has no picture until show gives it the small portrait.
    placeControl(panel, m_pPortraitControl, nPortraitId, 0, 0, nullptr);
}

void StaffInfoCard::show(const StaffMember& member, Picture* pSmallPortrait)
{
    m_pShown = &member;
    m_pPortraitControl->m_pPicture = pSmallPortrait;
    m_pPortraitControl->m_bVisible = 1;
    const std::string texts[4] = {
        std::string(member.m_szName, strnlen(member.m_szName, sizeof member.m_szName)),
        std::string(big5Text("等級:")) + std::to_string(member.m_nLevel),
        std::string(big5Text("經驗:")) + std::to_string(member.m_nWorkCount),
        formatSalary(member.m_nSalary),
    };
    for (int i = 0; i < 4; ++i) {
        // Each call renders the text again into the same picture, so the controls placed by build
        // show the new member.
        m_texts[i].createText(m_pKernel->m_pFont, texts[i].c_str(), INFO_TEXT_COLOUR, INFO_TEXT_COLOUR);
        m_apTextControls[i]->m_bVisible = 1;
    }
    // The chart's slots take the abilities in reverse order: slot 0 gets ability 3.
    m_pSkillChart->m_nValues[0] = member.m_nAbility3;
    m_pSkillChart->m_nValues[1] = member.m_nAbility2;
    m_pSkillChart->m_nValues[2] = member.m_nAbility1;
    // The chart is rendered only after all three values are set.
    m_pSkillChart->render();
    m_pSkillChart->m_bVisible = 1;
}

void StaffInfoCard::blank()
{
    m_pShown = nullptr;
    // The portrait control stays visible but draws nothing; the texts and the chart are hidden.
    m_pPortraitControl->m_pPicture = nullptr;
    for (Control* p : m_apTextControls) {
        p->m_bVisible = 0;
    }
    m_pSkillChart->m_bVisible = 0;
}

void buildStaffButtonPanel(Panel& buttons, GameKernel& kernel, Picture (&pictures)[6], LinkedList& cursorControls,
                           TextLabel (&titles)[2], const std::string& sTitle, Button* pOk,
                           std::function<void()> onCancel)
{
    constexpr std::uint32_t kTitleColour = 0xCE7963;
    placeControl(buttons, new Control, 700, 0, 0, &pictures[0]);
    auto* pDrag = new DragBar;
    placeControl(buttons, pDrag, 701, 0, 0, &pictures[1]);
    // Only the drag bar, OK and Cancel go into the cursor list; the background and title labels do
    // not.
    addControlRef(&cursorControls, pDrag);
    pOk->m_pPressedPicture = &pictures[3];
    placeControl(buttons, pOk, 702, 0, 0, &pictures[2]);
    pOk->setCaption(big5Text("確定"), 100, 92, 117);
    addControlRef(&cursorControls, pOk);
    // The kernel is captured by reference, so it must outlive the button; onCancel is moved into
    // the lambda.
    auto* pCancel = new ActionButton([&kernel, onCancel = std::move(onCancel)] {
        kernel.playSoundEffect4();
        onCancel();
    });
    pCancel->m_pPressedPicture = &pictures[5];
    placeControl(buttons, pCancel, 703, 0, 0, &pictures[4]);
    pCancel->setCaption(big5Text("取消"), 100, 132, 117);
    addControlRef(&cursorControls, pCancel);
    addTextLabel(buttons, kernel, titles[0], 19, 37, -1, sTitle, kTitleColour);
    addTextLabel(buttons, kernel, titles[1], 19, 57, -1, "  ", kTitleColour);
}

void buildTwoRowStaffBoard(Panel& board, GameKernel& kernel, Picture* pPictures, LinkedList& cursorControls,
                           StaffCardBoard* pBoard, PortraitStrip*& pTopStrip, PortraitStrip*& pBottomStrip)
{
    placeControl(board, pBoard, 0, 0, 0, &pPictures[0]);
    PortraitStrip* pTop = new PortraitStrip;
    // Only the top strip gets scroll buttons; the lambdas hold the strip pointer, made before the
    // strip is placed.
    auto* pForward = new ActionButton([&kernel, pTop] {
        kernel.playSoundEffect3();
        pTop->scrollForward();
    });
    pForward->m_pPressedPicture = &pPictures[2];
    placeControl(board, pForward, 1, 0, 0, &pPictures[1]);
    addControlRef(&cursorControls, pForward);
    auto* pBack = new ActionButton([&kernel, pTop] {
        kernel.playSoundEffect3();
        pTop->scrollBack();
    });
    pBack->m_pPressedPicture = &pPictures[4];
    placeControl(board, pBack, 2, 0, 0, &pPictures[3]);
    addControlRef(&cursorControls, pBack);
    placeControl(board, pTop, 6, 0, 0, nullptr);
    auto* pBottom = new PortraitStrip;
    placeControl(board, pBottom, 7, 0, 0, nullptr);
    // Ten places per strip, each one pixel below its row's card top and one card step to the right
    // of the previous.
    for (std::int32_t i = 0; i < 10; ++i) {
        pTop->m_positions[i][0] = STAFF_TOP_ROW_X + STAFF_CARD_STEP * i;
        pTop->m_positions[i][1] = STAFF_TOP_ROW_Y + 1;
        pBottom->m_positions[i][0] = STAFF_BOTTOM_ROW_X + STAFF_CARD_STEP * i;
        pBottom->m_positions[i][1] = STAFF_BOTTOM_ROW_Y + 1;
    }
    pTopStrip = pTop;
    pBottomStrip = pBottom;
}

void drawLiftedPortrait(GameKernel& kernel, Picture* pPicture, std::int32_t x, std::int32_t y)
{
    constexpr std::uint16_t kLiftAlpha = 180;
    // The fixed alpha is what makes the lifted portrait see-through.
    const DrawEffect effect{8, 0, kLiftAlpha, nullptr};
    kernel.m_pCanvas->Draw(x, y, pPicture, &effect);
}

std::uint8_t dispatchCardPanels(GameKernel& kernel, Panel& info, Panel& buttons, std::int16_t& x, std::int16_t& y)
{
    IKDirectInput& input = *kernel.m_pInput;
    const std::uint32_t nPosition = input.GetMousePosition();
    // The position comes packed, x in the low 16 bits and y in the high 16, each read as signed.
    x = static_cast<std::int16_t>(nPosition & 0xFFFF);
    y = static_cast<std::int16_t>(nPosition >> 16);
    const std::uint8_t nButtons = input.GetButtons();
    // Both panels get the same buttons and position, the info card first.
    info.dispatchInput(nButtons, x, y, 0);
    buttons.dispatchInput(nButtons, x, y, 0);
    return nButtons;
}
