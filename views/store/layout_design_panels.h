#pragma once
// The layout editor's save confirmation and load panels, and what a click on
// them does: save the store's interior as a new design, or replace it with a
// saved one (asking first when the design's floor size differs).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pictures/picsource.h"
#include "ui/control.h"
#include "ui/tree_list.h"

class GameKernel;
class SavedLayouts;
class Store;

// Both panels stand here on the screen.
constexpr std::int32_t DESIGN_PANEL_X = 232;
constexpr std::int32_t DESIGN_PANEL_Y = 152;

class DesignPanelBase : public Panel
{
protected:
    Picture* picture(GameKernel& kernel, std::int32_t nId);
    void addFlagButton(GameKernel& kernel, std::int32_t nId, std::int32_t nNormal, std::int32_t nPressed,
                       std::uint8_t* pFlag);

    std::vector<std::unique_ptr<Picture>> m_pictures;
};

class SaveLayoutPanel : public DesignPanelBase
{
public:
    bool build(GameKernel& kernel);
    // Clears the flags, then one frame of input.
    void dispatch(std::uint8_t nButtons, std::int32_t x, std::int32_t y);
    void draw(GameKernel& kernel);

    std::uint8_t m_bYes = 0;
    std::uint8_t m_bNo = 0;

private:
    Picture m_question;
};

// The load panel's list: the arrow keys step through the designs.
class DesignList : public TreeList
{
public:
    void onKeys(Panel* pPanel, Control*, const std::uint8_t* pKeyState) override
    {
        stepSelectionByArrows(pPanel, pKeyState);
    }
};

class LoadLayoutPanel : public DesignPanelBase
{
public:
    bool build(GameKernel& kernel);
    // Items "裝潢配置 i" for every listed design, the first selected.
    void refreshList(std::uint32_t nCount);
    void dispatch(std::uint8_t nButtons, std::int32_t x, std::int32_t y, std::int16_t nWheel = 0);
    void draw(GameKernel& kernel);
    std::uint32_t getItemCount() const;

    std::uint8_t m_bOpen = 0;
    std::uint8_t m_bClose = 0;
    std::uint32_t m_nSelected = 0;
    std::uint8_t m_bItemSelected = 0;
    TreeList* m_pList = nullptr;
};

enum class DesignPanelResult
{
    Stay,     // the sub-state goes on
    Done,     // the sub-state ends
    Damaged,  // the chosen design cannot be read; the sub-state goes on
};
// A click on the save panel. On yes, a store lacking a door, counter or stock
// point keeps the panel up and names it by nClip.
DesignPanelResult handleSavePanelClick(SaveLayoutPanel& panel, SavedLayouts& designs, Store& store,
                                       std::int32_t& nClip);
// A click on the load panel. askSizeChange is asked when the design's floor
// differs; nClip is 227 when the cash cannot pay for the design. A design
// that cannot be read or is damaged changes nothing. Open with no listed
// design chosen stays, as if not pressed.
DesignPanelResult handleLoadPanelClick(LoadLayoutPanel& panel, const SavedLayouts& designs, Store& store,
                                       const std::function<bool()>& askSizeChange, std::int32_t& nClip);
