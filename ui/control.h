#pragma once
// The widget model every screen builds on: controls held in a panel's list,
// one frame of mouse and keyboard dispatch, drawing and hover captions.
#include <cstdint>

#include "canvas/linked_list.h"

class ICanvas;
class IKFont;
class Panel;
class Picture;
struct DrawEffect;

// Control::m_nKind; screens test it.
enum ControlKind : std::uint32_t
{
    KIND_PLAIN = 0,
    KIND_DRAG_BAR = 1,
    KIND_SLIDER = 2,
    KIND_BUTTON = 4,
    KIND_CHECK_BUTTON = 8,
    KIND_SCROLL_THUMB = 16,
    KIND_SCROLL_THUMB_HORIZONTAL = 32,
    KIND_SCROLL_UP = 64,
    KIND_SCROLL_DOWN = 128,
    KIND_TREE_LIST = 256,
    KIND_CHART = 512,
};

// Cursor indices of GameKernel::drawCursor.
constexpr std::int32_t CURSOR_ARROW = 0;
constexpr std::int32_t CURSOR_ACTIVE = 1;
constexpr std::int32_t CURSOR_ACTIVE_HELD = 2;
constexpr std::int32_t CURSOR_DRAG = 6;
constexpr std::int32_t CURSOR_DRAGGING = 7;

class Control : public ListNode
{
public:
    Control();
    ~Control() override;

    virtual void onMouseDown(Panel* pPanel, Control* pControl);
    // By default a release is a click.
    virtual void onMouseUp(Panel* pPanel, Control* pControl);
    // pCaptured is the captured control, or null when the hot control is told.
    virtual void onMouseMove(Panel* pPanel, Control* pCaptured);
    virtual void onHover(Panel* pPanel, Control* pControl, std::int32_t x, std::int32_t y);
    virtual void onClick(Panel* pPanel, Control* pControl);
    virtual void draw(Panel* pPanel, Control* pControl, ICanvas* pCanvas, std::int32_t nPanelX, std::int32_t nPanelY,
                      const DrawEffect* pEffect);
    // 256 bytes by DirectInput scan code.
    virtual void onKeys(Panel* pPanel, Control* pControl, const std::uint8_t* pKeyState);

    // x, y relative to the panel origin: m_nId on a hit, else -1.
    std::int32_t hitTest(std::int16_t x, std::int16_t y) const;
    // dx, dy relative to the control: by default its picture's opaque pixels.
    virtual bool containsPoint(std::int16_t dx, std::int16_t dy) const;
    // Wheel notches (120 a notch, positive away from the player) while the
    // control is under the mouse; by default nothing scrolls.
    virtual void onWheel(Panel* pPanel, std::int16_t nWheel);
    void setCaption(const char* pszText, std::uint32_t nDelay, std::int16_t x, std::int16_t y);
    void setCaptionText(const char* pszText);
    // x = y = -1: at the stored caption position.
    void drawCaption(ICanvas* pCanvas, IKFont* pFont, std::int32_t x, std::int32_t y) const;

    std::uint32_t m_nKind = KIND_PLAIN;
    std::int32_t m_nId = 0;
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    Panel* m_pPanel = nullptr;
    std::uint8_t m_bVisible = 1;
    Picture* m_pPicture = nullptr; // not owned
    std::int16_t m_nCaptionX = 0;
    std::int16_t m_nCaptionY = 0;
    char* m_pszCaption = nullptr; // owned
    std::uint32_t m_nCaptionDelay = 0;

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
};

// The one argument record of Panel::addControl.
struct ControlPlacement
{
    Control* pControl;
    std::int32_t nId;
    std::int32_t nX;
    std::int32_t nY;
    Picture* pPicture;
};

class Panel
{
public:
    Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The panel's list owns the control from now on; a null control is ignored.
    void addControl(const ControlPlacement* pPlacement);
    // Screen coordinates; the last-added visible control that is hit wins.
    Control* findControlAt(std::int16_t x, std::int16_t y);
    // One frame of input; false when no control is under the mouse and none
    // is captured.
    bool dispatchInput(std::uint8_t nButtons, std::int32_t x, std::int32_t y, std::int16_t nWheel);
    void drawControls(ICanvas* pCanvas, const DrawEffect* pEffect);
    void drawHoverCaption(ICanvas* pCanvas, IKFont* pFont);
    // The next dispatch takes the buttons then held as already held, so that
    // a button still down from the screen before is not a new press.
    void ignoreHeldButtons() { m_bIgnoreHeld = 1; }

    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    LinkedList m_controls;
    std::int16_t m_nMouseX = 0;
    std::int16_t m_nMouseY = 0;
    std::uint8_t m_nButtons = 0;
    Control* m_pHotControl = nullptr;
    Control* m_pCapturedControl = nullptr;
    Control* m_pHoverControl = nullptr;
    const std::uint8_t* m_pKeyState = nullptr;
    std::uint8_t m_nPrevButtons = 0;
    std::int16_t m_nPrevMouseX = 0;
    std::int16_t m_nPrevMouseY = 0;
    std::uint32_t m_nHoverDeadline = 0;
    std::uint8_t m_bVisible = 1;
    std::uint8_t m_bIgnoreHeld = 1;

private:
    void rememberFrame();
    void pressAndRelease(std::uint8_t nButtons);
    void updateCaption(std::int32_t x, std::int32_t y, bool bMoved);
    void scrollByWheel(std::int16_t nWheel);
};

// A node of a screen's cursor list; deleting it leaves the control alone.
class ControlRef : public ListNode
{
public:
    explicit ControlRef(Control* pControl) : m_pControl(pControl) {}
    Control* m_pControl;
};

// Panel::addControl with a placement record filled from the arguments.
void placeControl(Panel& panel, Control* pControl, std::int32_t nId, std::int32_t x, std::int32_t y,
                  Picture* pPicture);

void addControlRef(LinkedList* pList, Control* pControl);
// The first referenced control with that id; null when none or when it is a
// disabled button.
Control* findActiveControlById(const LinkedList* pList, std::int32_t nId);
// The cursor index for the panel's hot control: the rule every screen applies.
std::int32_t chooseCursorShape(const Panel& panel, const LinkedList* pCursorList, std::uint8_t nButtons);

// Walks a list's nodes as the given node type.
template <class T, class Fn>
void forEachNode(const LinkedList& list, Fn fn)
{
    for (ListNode* p = list.getHead(); p != nullptr;) {
        ListNode* pNext = p->getNext();
        fn(static_cast<T*>(p));
        p = pNext;
    }
}
