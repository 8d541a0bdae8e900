#pragma once
// The store view as the running game reaches it: show a store, draw it in
// the running state, give it a click, redraw it after a modal screen and
// set the backdrop behind it (views/store/store_view_services.h).
#include <cstdint>

class GameKernel;
class Picture;
class Store;

void linkShowStore(GameKernel& kernel, Store* pStore);
void linkDrawStoreInRunningState(GameKernel& kernel);
// True when the store view took the mouse; a frame nobody sees frames no cell.
bool linkClickStoreView(GameKernel& kernel, std::int32_t x, std::int32_t y, std::uint8_t nButtons, bool bFrameSeen);
void linkRedrawStoreView(GameKernel& kernel);
// A store animation of a kind on a store (a city effect on a rival's store).
void linkPlayStoreAnimation(GameKernel& kernel, std::uint32_t nKind, Store* pStore);
// The darkened city behind the store view; null clears it.
void linkSetStoreViewBackground(GameKernel& kernel, Picture* pBackground);
