// Save and load panels of the layout editor.
#include "views/store/layout_design_panels.h"

#include <cstdio>

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "simulation/layout_editing.h"
#include "simulation/store.h"
#include "ui/buttons.h"
#include "views/store/saved_layouts.h"

namespace {

// Ink, as 0x00BBGGRR, for the save panel's question text.
constexpr std::uint32_t QUESTION_INK = 0x503020;

// A button whose click sets the flag it points at to 1. Each panel's dispatch clears its flags
// first, so a flag is set only in the frame of the click.
class FlagSetter : public Button
{
public:
    explicit FlagSetter(std::uint8_t* pFlag) : m_pFlag(pFlag) {}
    void onClick(Panel*, Control*) override { *m_pFlag = 1; }

private:
    std::uint8_t* m_pFlag;
};

} // namespace

Picture* DesignPanelBase::picture(GameKernel& kernel, std::int32_t nId)
{
    // Each Picture is a separate heap object owned by m_pictures, so the returned pointer stays
    // valid as the vector grows.
    m_pictures.push_back(std::make_unique<Picture>());
    kernel.loadPicture(0, nId, m_pictures.back().get());
    return m_pictures.back().get();
}

void DesignPanelBase::addFlagButton(GameKernel& kernel, std::int32_t nId, std::int32_t nNormal,
                                    std::int32_t nPressed, std::uint8_t* pFlag)
{
    // The button keeps a pointer to a flag inside this panel, so the panel must outlive the
    // button.
    auto* pButton = new FlagSetter(pFlag);
    pButton->m_pPressedPicture = picture(kernel, nPressed);
    placeControl(*this, pButton, nId, 0, 0, picture(kernel, nNormal));
}

bool SaveLayoutPanel::build(GameKernel& kernel)
{
    m_nX = DESIGN_PANEL_X;
    m_nY = DESIGN_PANEL_Y;
    // Ids: 0 background, 1 drag bar, 2 yes, 3 no, 4 question.
    placeControl(*this, new Control, 0, 0, 0, picture(kernel, 205));
    placeControl(*this, new DragBar, 1, 0, 0, picture(kernel, 200));
    addFlagButton(kernel, 2, 203, 204, &m_bYes);
    addFlagButton(kernel, 3, 201, 202, &m_bNo);
    m_question.createText(kernel.m_pFont, big5Text("你確定儲存嗎？"), QUESTION_INK, QUESTION_INK);
    placeControl(*this, new Control, 4, 23, 36, &m_question);
    return true;
}

void SaveLayoutPanel::dispatch(std::uint8_t nButtons, std::int32_t x, std::int32_t y)
{
    // Flags are reset so a caller reads only this frame's click.
    m_bYes = 0;
    m_bNo = 0;
    dispatchInput(nButtons, x, y, 0);
}

void SaveLayoutPanel::draw(GameKernel& kernel)
{
    drawControls(kernel.m_pCanvas, nullptr);
}

bool LoadLayoutPanel::build(GameKernel& kernel)
{
    m_nX = DESIGN_PANEL_X;
    m_nY = DESIGN_PANEL_Y;
    placeControl(*this, new Control, 0, 0, 0, picture(kernel, 206));
    placeControl(*this, new DragBar, 1, 0, 0, picture(kernel, 207));
    addFlagButton(kernel, 2, 208, 209, &m_bOpen);
    addFlagButton(kernel, 3, 210, 211, &m_bClose);
    m_pList = new DesignList;
    // Keyboard state is taken once at build time and is null when there is no input device.
    m_pKeyState = kernel.m_pInput != nullptr ? kernel.m_pInput->GetKeyboardState() : nullptr;
    m_pList->m_pFont = kernel.m_pFont;
    // The list width matches the single 257-pixel column set in refreshList.
    m_pList->m_nWidth = 257;
    m_pList->m_nVisibleHeight = 120;
    m_pList->m_model.m_pSelectionPicture = picture(kernel, 218);
    m_pList->setBackgroundColor(155, 209, 233);
    placeControl(*this, m_pList, 4, 23, 34, nullptr);
    auto* pThumb = new ScrollThumb;
    pThumb->m_pPressedPicture = picture(kernel, 213);
    // The track works out to 120 - 16 - 16 - 24 = 64 pixels.
    pThumb->m_nTrackLength = 120 - 16 - 16 - 24;
    placeControl(*this, pThumb, 7, 0, 0, picture(kernel, 212));
    pThumb->m_pList = m_pList;
    m_pList->m_pThumb = pThumb;
    auto* pDown = new ScrollDownButton;
    pDown->m_pTarget = pThumb;
    pDown->m_pPressedPicture = picture(kernel, 215);
    placeControl(*this, pDown, 5, 0, 0, picture(kernel, 214));
    auto* pUp = new ScrollUpButton;
    pUp->m_pTarget = pThumb;
    pUp->m_pPressedPicture = picture(kernel, 217);
    placeControl(*this, pUp, 6, 0, 0, picture(kernel, 216));
    return true;
}

void LoadLayoutPanel::refreshList(std::uint32_t nCount)
{
    // Clearing the model forgets its columns too.
    m_pList->m_model.clear();
    const std::int32_t nWidths[] = {257};
    m_pList->m_model.setColumns(1, nWidths);
    // The items these pointed at were removed by clear(), so both pointers are dropped.
    m_pList->m_pCurrentItem = nullptr;
    m_pList->m_pClickedItem = nullptr;
    for (std::uint32_t i = 0; i < nCount; ++i)
        m_pList->m_model.addItem(nullptr, SavedLayouts::designName(i).c_str(), i);
    m_pList->rebuild(-1);
    // Design 0 is selected by default, even before any row is clicked.
    m_nSelected = 0;
}

std::uint32_t LoadLayoutPanel::getItemCount() const
{
    return static_cast<std::uint32_t>(m_pList->m_model.countShownRows());
}

void LoadLayoutPanel::dispatch(std::uint8_t nButtons, std::int32_t x, std::int32_t y, std::int16_t nWheel)
{
    m_bOpen = 0;
    m_bClose = 0;
    dispatchInput(nButtons, x, y, nWheel);
    // m_nSelected follows the list's current item. m_bItemSelected is set here and never cleared
    // by this panel.
    if (m_pList->m_pCurrentItem != nullptr) {
        m_nSelected = m_pList->m_pCurrentItem->m_nValue;
        m_bItemSelected = 1;
    }
}

void LoadLayoutPanel::draw(GameKernel& kernel)
{
    drawControls(kernel.m_pCanvas, nullptr);
}

DesignPanelResult handleSavePanelClick(SaveLayoutPanel& panel, SavedLayouts& designs, Store& store,
                                       std::int32_t& nClip)
{
    nClip = 0;
    // No is checked first, so it wins when both flags are set.
    if (panel.m_bNo)
        return DesignPanelResult::Done;
    if (!panel.m_bYes)
        return DesignPanelResult::Stay;
    // A store that cannot open keeps the panel up; a failed write has been logged.
    return designs.saveDesign(store, nClip) == LayoutSaveStatus::MissingPart ? DesignPanelResult::Stay
                                                                              : DesignPanelResult::Done;
}

DesignPanelResult handleLoadPanelClick(LoadLayoutPanel& panel, const SavedLayouts& designs, Store& store,
                                       const std::function<bool()>& askSizeChange, std::int32_t& nClip)
{
    nClip = 0;
    if (panel.m_bClose)
        return DesignPanelResult::Done;
    if (!panel.m_bOpen)
        return DesignPanelResult::Stay;
    // No design chosen (the list is empty): nothing to open, nothing damaged.
    if (panel.m_nSelected >= designs.countDesigns())
        return DesignPanelResult::Stay;
    std::vector<std::uint8_t> bytes;
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    // A failed read or an unreadable size header counts as damaged before the store is touched.
    if (!designs.readDesign(panel.m_nSelected, bytes) || !readDesignSize(bytes.data(), bytes.size(), nWidth, nHeight))
        return DesignPanelResult::Damaged;
    // A declined size change keeps the store as it was, and the panel stays open.
    if ((nWidth != store.getWidth() || nHeight != store.getHeight()) && !askSizeChange())
        return DesignPanelResult::Stay;
    // Damaged and any status not handled here fall through to Damaged.
    switch (applySavedDesign(store, bytes.data(), bytes.size())) {
    case DesignStatus::Applied:
        return DesignPanelResult::Done;
    case DesignStatus::NoCash:
        nClip = VOICE_NOT_ENOUGH_CASH;
        return DesignPanelResult::Stay;
    case DesignStatus::Damaged:
        break;
    }
    return DesignPanelResult::Damaged;
}
