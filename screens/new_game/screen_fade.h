#pragma once
// The front end's fades: a black cover drawn over each frame with an alpha
// that falls (fade-in) or rises (fade-out) by 6 a frame.
#include <functional>

class GameKernel;
class Picture;

// Alphas 249, 243, ..., 3: the screen appears.
void fadeInFromBlack(GameKernel& kernel, const Picture& black, const std::function<void()>& drawFrame);
// Alphas 0, 6, ..., 252: the screen goes dark.
void fadeOutToBlack(GameKernel& kernel, const Picture& black, const std::function<void()>& drawFrame);
