/*
 * Runs one frame per pass until a step reports it is finished or the kernel reports a quit
 * request. Each frame polls the input, hands it to the panel, runs the owner's steps, draws the
 * controls, caption and cursor, and presents. Each optional step runs only when it is set, and
 * their order decides what is drawn over what.
 */
#include "ui/modal_loop.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "ui/control.h"

ModalLoopEnd runModalLoop(GameKernel& kernel, Panel& panel, const ModalLoopSteps& steps)
{
    // Checked once before the loop, because the input and the canvas are used on every frame
    // without a further check.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr) {
        return ModalLoopEnd::NotRun;
    }
    // The quit request is sticky: a loop opened after it ends at once.
    while (!kernel.isQuitRequested()) {
        if (steps.bBackgroundFirst && steps.drawBackground) {
            steps.drawBackground();
        }
        if (steps.beforePoll && steps.beforePoll()) {
            return ModalLoopEnd::Finished;
        }
        IKDirectInput& input = *kernel.m_pInput;
        input.Update();
        const std::uint8_t nButtons = input.GetButtons();
        const std::uint32_t nPosition = input.GetMousePosition();
        // The wheel delta is read only when bWheel is set; otherwise the panel always sees 0.
        const auto nWheel = static_cast<std::int16_t>(steps.bWheel ? input.GetWheelDelta() : 0);
        if (steps.beforeInput && steps.beforeInput()) {
            return ModalLoopEnd::Finished;
        }
        // The mouse position comes packed: the low 16 bits are x and the high 16 bits are y, each
        // read as signed.
        panel.dispatchInput(nButtons, static_cast<std::int16_t>(nPosition & 0xFFFF),
                            static_cast<std::int16_t>(nPosition >> 16), nWheel);
        if (steps.afterInput) {
            steps.afterInput();
        }
        if (!steps.bBackgroundFirst && steps.drawBackground) {
            steps.drawBackground();
        }
        panel.drawControls(kernel.m_pCanvas, nullptr);
        if (steps.drawOverControls) {
            steps.drawOverControls();
        }
        if (!steps.showsHoverCaption || steps.showsHoverCaption()) {
            panel.drawHoverCaption(kernel.m_pCanvas, kernel.m_pFont);
        }
        if (steps.drawOverCaption) {
            steps.drawOverCaption();
        }
        // The owner's cursor step gets the frame's held buttons; without it, the panel and the
        // cursor list choose.
        const std::int32_t nCursor = steps.cursorShape ? steps.cursorShape(nButtons)
                                                       : chooseCursorShape(panel, steps.pCursorList, nButtons);
        const bool bTranslucent =
            steps.cursorTranslucent ? steps.cursorTranslucent() : panel.m_pHoverControl != nullptr;
        kernel.drawCursor(nCursor, bTranslucent ? 1 : 0);
        kernel.presentFrame();
        // Asked only after presentFrame, so the frame that ends the loop is still shown.
        if (steps.isFinished && steps.isFinished()) {
            return ModalLoopEnd::Finished;
        }
    }
    return ModalLoopEnd::QuitRequested;
}
