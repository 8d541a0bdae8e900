#pragma once
// Small pieces the management screens share: buttons and toggles whose click
// runs a screen's function, right-aligned text labels, and the edge latches
// of the keys that leave a screen, which a nested dialog can quiet.
#include <cstdint>
#include <functional>
#include <string>

#include "pictures/picsource.h"
#include "ui/buttons.h"

class GameKernel;

class ActionButton : public Button
{
public:
    explicit ActionButton(std::function<void()> action) : m_action(std::move(action)) {}
    void onClick(Panel*, Control*) override
    {
        if (m_action) {
            m_action();
        }
    }

    std::function<void()> m_action;
};

class ActionCheckButton : public CheckButton
{
public:
    explicit ActionCheckButton(std::function<void()> action) : m_action(std::move(action)) {}
    void onClick(Panel*, Control*) override
    {
        if (m_action) {
            m_action();
        }
    }
    // The checked state with the pictures to match, without a click.
    void showChecked(std::uint8_t bChecked) { setChecked(bChecked); }

    std::function<void()> m_action;
};

// A text picture shown by a plain control, kept right-aligned at an edge.
struct TextLabel
{
    Control* pControl = nullptr;
    Picture picture;
    std::int32_t nRightEdge = 0;

    // Makes the picture anew and moves the control so that it ends at the edge.
    void set(GameKernel& kernel, const std::string& sText, std::uint32_t nColour);
};

// Adds a plain control showing a new label; nRightEdge < 0 places it at x.
Control* addTextLabel(Panel& panel, GameKernel& kernel, TextLabel& label, std::int32_t x, std::int32_t y,
                      std::int32_t nRightEdge, const std::string& sText, std::uint32_t nColour);

// Released-edge latches of Escape, Enter and the right button. After a
// nested dialog, quiet() makes a key or button still held from it count
// only once it has been let go and pressed anew, so that answering the
// dialog does not also act on the screen below.
class LeaveKeys
{
public:
    bool escapeReleased(GameKernel& kernel);
    bool enterReleased(GameKernel& kernel);
    bool rightButtonReleased(GameKernel& kernel);
    void quiet(GameKernel& kernel);

private:
    std::uint8_t m_nEscape = 0;
    std::uint8_t m_nEnter = 0;
    std::uint8_t m_nRight = 0;
};

// Loads a picture of data-bank group 0; false when it cannot be read.
bool loadScreenPicture(GameKernel& kernel, std::int32_t nId, Picture& picture);

// A caption shown after nDelay ms at the first span of the picture, where a
// button's picture placed at a panel's origin starts.
void setCaptionAtFirstSpan(Control& control, const char* pszCaption, std::uint32_t nDelay, const Picture& picture);

// Behind a panel opened over a store: the store view's cached static layer,
// which the opener left darkened; the screen capture without a store view.
void restoreStoreBackdrop(GameKernel& kernel);
