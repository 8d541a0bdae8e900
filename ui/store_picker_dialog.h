#pragma once
// A small movable window that asks for one of the company's stores: a list
// of the stores as two-digit numbers with a scroll thumb and two scroll
// buttons, over the darkened screen. Picking a row answers; Escape or moving
// off the window answers none.
#include <cstdint>

#include "pictures/picsource.h"
#include "ui/tree_list.h"

class Company;
class GameKernel;
class StorePickerDialog;

// Data-bank pictures (group 0) of the store picker.
constexpr std::int32_t STORE_PICKER_THUMB_PICTURE = 1950;
constexpr std::int32_t STORE_PICKER_THUMB_PRESSED_PICTURE = 1951;
constexpr std::int32_t STORE_PICKER_DOWN_PICTURE = 1952;
constexpr std::int32_t STORE_PICKER_DOWN_PRESSED_PICTURE = 1953;
constexpr std::int32_t STORE_PICKER_UP_PICTURE = 1954;
constexpr std::int32_t STORE_PICKER_UP_PRESSED_PICTURE = 1955;
constexpr std::int32_t STORE_PICKER_BACKGROUND_PICTURE = 1956;
constexpr std::int32_t STORE_PICKER_SELECTION_PICTURE = 1957;

// Any click on a row chooses it; the selection itself does not change.
class StorePickerList : public TreeList
{
public:
    explicit StorePickerList(StorePickerDialog* pDialog) : m_pDialog(pDialog) {}
    void selectItem(Panel* pPanel, Control* pControl, TreeListItem* pItem, std::uint32_t nMode) override;

    StorePickerDialog* m_pDialog;
};

class StorePickerDialog : public Panel
{
public:
    explicit StorePickerDialog(GameKernel* pKernel);
    ~StorePickerDialog();
    StorePickerDialog(const StorePickerDialog&) = delete;
    StorePickerDialog& operator=(const StorePickerDialog&) = delete;

    std::int32_t getWidth() const { return m_background.m_nWidth; }
    std::int32_t getHeight() const { return m_background.m_nHeight; }
    // The chosen store's index in the company's list, or -1 (Escape, the
    // mouse off the window, no company).
    std::int32_t run(Company* pCompany, std::int32_t nSelectRow);

    GameKernel* m_pKernel;
    Picture m_background;
    Picture m_thumb;
    Picture m_thumbPressed;
    Picture m_up;
    Picture m_upPressed;
    Picture m_down;
    Picture m_downPressed;
    Picture m_selection;
    StorePickerList* m_pList = nullptr;
    ScrollThumb* m_pThumb = nullptr;
    ScrollUpButton* m_pUpButton = nullptr;
    ScrollDownButton* m_pDownButton = nullptr;
    TreeListItem* m_pChosenItem = nullptr;
};
