#pragma once
// The renovation screen: the player drags the far corner of a store's floor
// to make it 16, 18 or 20 cells each way; the area is paid through the debt,
// and what no longer fits is removed when the player confirms.
#include <cstdint>

#include "pictures/picsource.h"
#include "simulation/layout_editing.h"
#include "ui/message_dialog.h"

class GameKernel;
class Store;

class RenovationScreen
{
public:
    RenovationScreen(GameKernel& kernel, Store& store);
    RenovationScreen(const RenovationScreen&) = delete;
    RenovationScreen& operator=(const RenovationScreen&) = delete;

    bool open();
    // One frame after the input was polled; true when the player confirmed.
    bool runFrame();
    std::int32_t cursorShape() const;
    void close();

    MessageDialog m_box;
    RenovationState m_state;

private:
    void redrawStore();
    void drawMarker();

    GameKernel& m_kernel;
    Store& m_store;
    Picture m_marker;
    std::int32_t m_nPulse = 128;
    std::int32_t m_nPulseStep = 8;
    bool m_bHeld = false;
    bool m_bDragging = false;
    std::uint8_t m_bMoneyWasVisible = 0;
};

// The scene entry; the screen always ends confirmed. False when it could not
// open (no store or no store view).
bool runRenovationScreen(GameKernel& kernel, Store* pStore);
