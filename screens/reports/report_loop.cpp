/*
 * Wraps runModalLoop with the steps that the ranking menu and its reports share. The lambdas
 * capture the caller's kernel, panel, done flag and callbacks by reference, so these must outlive
 * the call, and they do because the loop runs inside it.
 */
#include "screens/reports/report_loop.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "ui/control.h"
#include "ui/modal_loop.h"

void runReportLoop(GameKernel& kernel, Panel& panel, std::uint8_t& bDone,
                   const std::function<std::int32_t(const Control&)>& shapeOf,
                   const std::function<bool()>& isFinished)
{
    // Cleared first, so a flag left set by an earlier run of the same panel does not end this run
    // at once.
    bDone = 0;
    ModalLoopSteps steps;
    steps.drawBackground = [&kernel] { kernel.drawCapturedScreen(0, 65535); };
    steps.afterInput = [&kernel, &bDone] {
        if (kernel.m_pInput->IsButtonDown(2) != 0) {
            bDone = 1;
        }
    };
    steps.cursorShape = [&panel, &shapeOf](std::uint8_t nButtons) {
        if (panel.m_pHotControl == nullptr) {
            return CURSOR_ARROW;
        }
        const std::int32_t nShape = shapeOf(*panel.m_pHotControl);
        // While any button is held, the shape is one past the shape that shapeOf gives, e.g.
        // CURSOR_DRAG becomes CURSOR_DRAG + 1.
        return nButtons != 0 ? nShape + 1 : nShape;
    };
    // An empty isFinished is skipped, and then only bDone ends the loop.
    steps.isFinished = [&bDone, &isFinished] { return bDone != 0 || (isFinished && isFinished()); };
    runModalLoop(kernel, panel, steps);
}
