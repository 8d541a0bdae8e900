#pragma once
// The frame loop every modal panel runs in (dialogs, popups, screens): poll
// the input, dispatch it to the panel, let the owner act on it, draw, show
// the cursor, present; until the owner is finished or the player asked the
// game to quit.
#include <cstdint>
#include <functional>

class GameKernel;
class LinkedList;
class Panel;

struct ModalLoopSteps
{
    // At the top of the frame, before the poll: keys read on the poll the
    // panel had in the frame before, so that a click released on the same
    // poll as the key acts first. True ends the loop at once. May be empty.
    std::function<bool()> beforePoll;
    // Right after the poll, before the panel sees the frame: the keys and
    // buttons that leave a screen. True ends the loop at once; nothing more
    // is drawn or shown. May be empty.
    std::function<bool()> beforeInput;
    // After the panel had the frame's input: keys, answers. May be empty.
    std::function<void()> afterInput;
    // Under the controls. May be empty (the canvas keeps the last frame).
    std::function<void()> drawBackground;
    // The background drawn at the top of the frame rather than after the
    // input: a question that the keys or the panel bring up then stands over
    // this frame's background, not over the last frame and its cursor.
    bool bBackgroundFirst = false;
    // Over the controls, under the hover caption and the cursor (a message
    // the owner shows, a sliding picture). May be empty.
    std::function<void()> drawOverControls;
    // Over the hover caption, under the cursor (a tooltip of the owner's own
    // that stands over the captions). May be empty.
    std::function<void()> drawOverCaption;
    // The cursor index for the frame's held buttons; empty: the panel's hot
    // control by the cursor list (chooseCursorShape).
    std::function<std::int32_t(std::uint8_t nButtons)> cursorShape;
    // Asked after each shown frame; true ends the loop.
    std::function<bool()> isFinished;
    // False leaves out the hover caption this frame (a control that shows its own).
    std::function<bool()> showsHoverCaption;
    // Whether the cursor is drawn translucent; empty: while the panel shows
    // a hover caption (an owner whose captions are on another panel asks it).
    std::function<bool()> cursorTranslucent;
    const LinkedList* pCursorList = nullptr;
    // Whether the wheel reaches the panel (lists scroll by it).
    bool bWheel = false;
};

enum class ModalLoopEnd
{
    Finished,
    // The kernel has seen the quit request (the window closed, a signal):
    // the owner gives up its answer so the game reaches its exit.
    QuitRequested,
    // No input or canvas to run on.
    NotRun,
};

ModalLoopEnd runModalLoop(GameKernel& kernel, Panel& panel, const ModalLoopSteps& steps);
