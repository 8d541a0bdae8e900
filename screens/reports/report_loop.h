#pragma once
// The frame loop the ranking menu and its reports share: the captured game
// screen behind the panel, the right button closing it, a cursor by the hot
// control.
#include <cstdint>
#include <functional>

class Control;
class GameKernel;
class Panel;

// shapeOf gives the cursor over a control (one more while a button is
// held); isFinished may end the loop early besides bDone.
void runReportLoop(GameKernel& kernel, Panel& panel, std::uint8_t& bDone,
                   const std::function<std::int32_t(const Control&)>& shapeOf,
                   const std::function<bool()>& isFinished = {});
