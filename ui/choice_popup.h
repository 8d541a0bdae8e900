#pragma once
// A small modal list of five text choices that opens at a toolbar button and
// closes when the player picks a row, presses Enter or moves off it.
#include <cstdint>

#include "ui/tree_list.h"
#include "pictures/picsource.h"

class GameKernel;
class ChoicePopup;

constexpr std::int32_t CHOICE_COUNT = 5;

class ChoiceList : public TreeList
{
public:
    explicit ChoiceList(ChoicePopup* pPopup) : m_pPopup(pPopup) {}
    void onKeys(Panel* pPanel, Control* pControl, const std::uint8_t* pKeyState) override;
    // The list's selection, then a click on a row chooses it.
    void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode) override;

    ChoicePopup* m_pPopup;

private:
    void moveSelection(Panel* pPanel, bool bDown);
};

class ChoicePopup : public Panel
{
public:
    ChoicePopup() = default;
    ~ChoicePopup();

    bool create(GameKernel* pKernel, const char* const pszChoices[CHOICE_COUNT]);
    // The chosen row 0..4, or -1 when the mouse left the popup.
    std::int32_t run();

    Picture m_framePicture;
    Picture m_selectionPicture;
    GameKernel* m_pKernel = nullptr;
    ChoiceList* m_pList = nullptr;
    std::int32_t m_nResult = 0;
    std::uint8_t m_bListReady = 0;
    std::uint8_t m_bChosen = 0;
};
