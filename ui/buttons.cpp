/*
 * Mouse handling for four control kinds. Button swaps its normal and pressed pictures on press and
 * on release, and the release is its click. disable leaves the pressed look and m_bPressed set, so
 * later presses do nothing. CheckButton toggles on release and unchecks every button in its group
 * list, giving radio behaviour. DragBar moves its panel with the pointer. Slider moves its thumb
 * through dragThumb and maps the thumb offset to a value between m_nMin and m_nMax.
 */
#include "ui/buttons.h"

#include <utility>

// ---- Button

Button::Button()
{
    m_nKind = KIND_BUTTON;
}

void Button::onMouseDown(Panel*, Control*)
{
    // The press only changes the look; onClick waits for the release.
    if (m_bPressed == 0 && m_bDisabled == 0) {
        swapPictures();
        m_bPressed = 1;
    }
}

void Button::onMouseUp(Panel* pPanel, Control* pControl)
{
    if (m_bPressed != 0 && m_bDisabled == 0) {
        swapPictures();
        m_bPressed = 0;
        onClick(pPanel, pControl);
    }
}

void Button::onDisabled(Panel*, Control*) {}

void Button::onEnabled(Panel*, Control*) {}

void Button::disable()
{
    if (m_bDisabled != 0) {
        return;
    }
    // A button held down already shows its second look.
    if (m_bPressed == 0) {
        swapPictures();
    }
    // With m_bPressed set, onMouseDown and onMouseUp both do nothing until enable.
    m_bPressed = 1;
    m_bDisabled = 1;
    onDisabled(m_pPanel, this);
}

void Button::enable()
{
    if (m_bDisabled == 0) {
        return;
    }
    // Swaps unconditionally, because disable always leaves the pressed look showing.
    swapPictures();
    m_bPressed = 0;
    m_bDisabled = 0;
    onEnabled(m_pPanel, this);
}

void Button::swapPictures()
{
    if (m_pPicture != nullptr && m_pPressedPicture != nullptr) {
        std::swap(m_pPicture, m_pPressedPicture);
    }
}

// ---- CheckButton

CheckButton::CheckButton()
{
    m_nKind = KIND_CHECK_BUTTON;
}

CheckButton::~CheckButton()
{
    m_group.deleteAll();
}

void CheckButton::swapPictures()
{
    if (m_pPicture != nullptr && m_pAltPicture != nullptr) {
        std::swap(m_pPicture, m_pAltPicture);
    }
}

void CheckButton::onMouseDown(Panel*, Control*)
{
    m_bPressed = 1;
}

void CheckButton::onMouseUp(Panel* pPanel, Control* pControl)
{
    if (m_bPressed == 0) {
        return;
    }
    // The checked member of a radio group stays checked.
    if (m_bChecked == 0 || m_group.getCount() == 0) {
        // A lone button toggles both ways. In a group, clicking an unchecked button checks it and
        // clicking the checked one leaves it checked.
        m_bChecked = m_bChecked != 0 ? 0 : 1;
        swapPictures();
    }
    m_bPressed = 0;
    // Only the other buttons in m_group are touched, so after a click in a group only this one is
    // checked, and onClick sees that final state.
    uncheckGroup();
    onClick(pPanel, pControl);
}

void CheckButton::setChecked(std::uint8_t bChecked)
{
    // Compares truth values, so any non-zero argument means checked. The group is left alone and
    // no onClick is sent.
    if ((bChecked != 0) != (m_bChecked != 0)) {
        m_bChecked = m_bChecked != 0 ? 0 : 1;
        swapPictures();
    }
}

void CheckButton::uncheckGroup()
{
    forEachNode<ControlRef>(m_group, [](ControlRef* pRef) {
        auto* pOther = static_cast<CheckButton*>(pRef->m_pControl);
        if (pOther->m_bChecked != 0) {
            pOther->swapPictures();
            pOther->m_bChecked = 0;
        }
    });
}

void CheckButton::linkRadio(CheckButton* pOther)
{
    if (pOther == nullptr || pOther == this) {
        return;
    }
    // Checking each side first means linking a pair twice, in either order, leaves one node per
    // list. Links do not chain: three radio buttons need every pair linked, because uncheckGroup
    // walks only this button's own list.
    if (!isLinkedTo(pOther)) {
        addControlRef(&m_group, pOther);
    }
    if (!pOther->isLinkedTo(this)) {
        addControlRef(&pOther->m_group, this);
    }
}

bool CheckButton::isLinkedTo(const CheckButton* pOther) const
{
    for (ListNode* p = m_group.getHead(); p != nullptr; p = p->getNext()) {
        if (static_cast<ControlRef*>(p)->m_pControl == pOther) {
            return true;
        }
    }
    return false;
}

// ---- DragBar

DragBar::DragBar()
{
    m_nKind = KIND_DRAG_BAR;
}

void DragBar::onMouseDown(Panel* pPanel, Control*)
{
    if (m_bDragging == 0) {
        m_nLastMouseX = pPanel->m_nMouseX;
        m_nLastMouseY = pPanel->m_nMouseY;
        m_bDragging = 1;
    }
}

void DragBar::onMouseUp(Panel*, Control*)
{
    m_bDragging = 0;
}

void DragBar::onMouseMove(Panel* pPanel, Control*)
{
    if (m_bDragging == 0) {
        return;
    }
    // Pointer moving from 100 to 104 moves the panel 4 to the right.
    pPanel->m_nX += pPanel->m_nMouseX - m_nLastMouseX;
    pPanel->m_nY += pPanel->m_nMouseY - m_nLastMouseY;
    m_nLastMouseX = pPanel->m_nMouseX;
    m_nLastMouseY = pPanel->m_nMouseY;
}

// ---- Slider

bool dragThumb(std::int16_t nNewPos, std::int16_t nOldPos, std::uint16_t nTrackLength, std::uint16_t& nOffset,
               std::uint16_t& nSync, std::int16_t& nApplied)
{
    const auto nSyncPos = static_cast<std::int16_t>(nSync);
    // Beyond an end of the track the thumb waits there.
    if ((nOffset == 0 && nNewPos < nSyncPos) || (nOffset >= nTrackLength && nNewPos > nSyncPos)) {
        return false;
    }
    // Normal step: the pointer's movement since the last event, clamped so the offset stays within
    // 0..nTrackLength.
    std::int32_t nDelta = nNewPos - nOldPos;
    const std::int32_t nSum = nOffset + nDelta;
    if (nSum < 0) {
        nDelta = -nOffset;
        nOffset = 0;
    } else if (nSum > nTrackLength) {
        nDelta = nTrackLength - nOffset;
        nOffset = nTrackLength;
    } else {
        // Leaving an end only by the distance the pointer came back past it.
        if (nOffset == 0 || nOffset >= nTrackLength) {
            // Example: track 60, offset 0, sync 100. A pointer at 90 or 95 waits. Moving from 95
            // to 105 applies 105 - 100 = 5, not 10, so the offset becomes 5 and the sync becomes
            // 105.
            nDelta = nNewPos - nSyncPos;
        }
        const std::int32_t nMoved = nOffset + nDelta;
        nOffset = static_cast<std::uint16_t>(nMoved < 0 ? 0 : nMoved > nTrackLength ? nTrackLength : nMoved);
        nDelta = nMoved < 0 || nMoved > nTrackLength ? nOffset - (nMoved - nDelta) : nDelta;
    }
    // The sync moves with the thumb, so it stays the pointer x that matches the thumb, and the
    // wait test above compares against it.
    nSync = static_cast<std::uint16_t>(nSync + nDelta);
    nApplied = static_cast<std::int16_t>(nDelta);
    return true;
}

Slider::Slider()
{
    m_nKind = KIND_SLIDER;
}

void Slider::onMouseDown(Panel* pPanel, Control*)
{
    if (m_bDragging == 0) {
        m_nLastMouseX = pPanel->m_nMouseX;
        m_nLastMouseY = pPanel->m_nMouseY;
        m_nSyncX = static_cast<std::uint16_t>(pPanel->m_nMouseX);
        m_bDragging = 1;
    }
}

void Slider::onMouseUp(Panel*, Control*)
{
    m_bDragging = 0;
}

void Slider::onMouseMove(Panel* pPanel, Control* pControl)
{
    if (m_bDragging == 0) {
        return;
    }
    if (pPanel->m_nMouseX != static_cast<std::int16_t>(m_nSyncX)) {
        dragTo(pPanel->m_nMouseX, m_nLastMouseX);
        m_nLastMouseX = pPanel->m_nMouseX;
        m_nLastMouseY = pPanel->m_nMouseY;
    }
    // Sent on every move during a drag, even when the thumb waited and the value is unchanged.
    onValueChanged(pPanel, pControl != nullptr ? pControl : this, m_nValue);
}

void Slider::onValueChanged(Panel*, Control*, std::uint32_t) {}

bool Slider::dragTo(std::int16_t nNewX, std::int16_t nOldX)
{
    std::int16_t nApplied = 0;
    if (!dragThumb(nNewX, nOldX, m_nTrackLength, m_nThumbOffset, m_nSyncX, nApplied)) {
        return false;
    }
    // min + (max - min) × offset / length, truncated, computed in 64 bits. With 0-100 on a
    // 60-pixel track, offset 30 gives 50 and offset 59 gives 98.
    m_nValue = m_nTrackLength == 0 || m_nMax <= m_nMin
                   ? m_nMin
                   : static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_nMax - m_nMin) * m_nThumbOffset /
                                                m_nTrackLength) +
                         m_nMin;
    m_nX += nApplied;
    return true;
}

std::uint32_t Slider::clampValue(std::uint32_t nValue) const
{
    if (m_nMax <= m_nMin) {
        return m_nMin;
    }
    return nValue < m_nMin ? m_nMin : nValue > m_nMax ? m_nMax : nValue;
}

std::uint16_t Slider::offsetFor(std::uint32_t nValue) const
{
    if (m_nMax <= m_nMin || m_nTrackLength == 0) {
        return 0;
    }
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(nValue - m_nMin) * m_nTrackLength /
                                      (m_nMax - m_nMin));
}

bool Slider::setValue(std::uint32_t nValue)
{
    m_nValue = clampValue(nValue);
    // Removing the old offset and adding the new one keeps m_nX at track start plus offset, which
    // requires m_nX to include m_nThumbOffset already.
    m_nX -= m_nThumbOffset;
    m_nThumbOffset = offsetFor(m_nValue);
    m_nX += m_nThumbOffset;
    return true;
}

void Slider::initValue(std::uint32_t nValue)
{
    // Leaves m_nX as it is. setValue and dragTo later treat m_nX as track start plus this offset.
    m_nValue = clampValue(nValue);
    m_nThumbOffset = offsetFor(m_nValue);
}
