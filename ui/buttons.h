#pragma once
// Push buttons, two-state buttons with radio groups, drag bars that move
// their panel, and the horizontal slider.
#include <cstdint>

#include "ui/control.h"

class Button : public Control
{
public:
    Button();

    void onMouseDown(Panel* pPanel, Control* pControl) override;
    // A release is a click wherever the mouse is: the panel sends it to the
    // captured button.
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    virtual void onDisabled(Panel* pPanel, Control* pControl);
    virtual void onEnabled(Panel* pPanel, Control* pControl);

    void disable();
    void enable();
    void swapPictures();

    Picture* m_pPressedPicture = nullptr; // not owned
    std::uint8_t m_bDisabled = 0;
    std::uint8_t m_bPressed = 0;
};

class CheckButton : public Control
{
public:
    CheckButton();
    ~CheckButton() override;

    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseUp(Panel* pPanel, Control* pControl) override;

    void setChecked(std::uint8_t bChecked);
    void uncheckGroup();
    // Puts each button into the other's group (once).
    void linkRadio(CheckButton* pOther);
    bool isLinkedTo(const CheckButton* pOther) const;

    Picture* m_pAltPicture = nullptr; // not owned
    std::uint8_t m_bChecked = 0;
    LinkedList m_group; // ControlRef nodes
    std::uint8_t m_bPressed = 0;

private:
    void swapPictures();
};

class DragBar : public Control
{
public:
    DragBar();

    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;

    std::uint8_t m_bDragging = 0;
    std::int16_t m_nLastMouseX = 0;
    std::int16_t m_nLastMouseY = 0;
};

// The control is the thumb; its track starts at the thumb's first x.
class Slider : public Control
{
public:
    Slider();

    void onMouseDown(Panel* pPanel, Control* pControl) override;
    void onMouseUp(Panel* pPanel, Control* pControl) override;
    void onMouseMove(Panel* pPanel, Control* pCaptured) override;
    virtual void onValueChanged(Panel* pPanel, Control* pControl, std::uint32_t nValue);

    bool dragTo(std::int16_t nNewX, std::int16_t nOldX);
    bool setValue(std::uint32_t nValue);
    void initValue(std::uint32_t nValue);

    std::uint32_t m_nMax = 100;
    std::uint32_t m_nMin = 0;
    std::uint32_t m_nValue = 0;
    std::uint16_t m_nTrackLength = 60;
    std::uint16_t m_nExtent = 0;
    std::uint16_t m_nSyncX = 0;
    std::uint16_t m_nThumbOffset = 0;
    std::uint8_t m_bDragging = 0;
    std::int16_t m_nLastMouseX = 0;
    std::int16_t m_nLastMouseY = 0;

private:
    std::uint32_t clampValue(std::uint32_t nValue) const;
    std::uint16_t offsetFor(std::uint32_t nValue) const;
};

// One step of a thumb along its track: the slider's drag rule, shared with
// the scroll thumb. Returns the applied delta, or false when the thumb waits
// at an end.
bool dragThumb(std::int16_t nNewPos, std::int16_t nOldPos, std::uint16_t nTrackLength, std::uint16_t& nOffset,
               std::uint16_t& nSync, std::int16_t& nApplied);
