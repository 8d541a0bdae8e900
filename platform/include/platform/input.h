#pragma once
// The one input state of the process: window events and scripted input
// update it (and post the matching window messages); the input component
// polls it once per frame.
#include <cstdint>

struct PlatformInputPoll
{
    // Bit 0x80 while the key is down or was pressed since the last poll, by
    // DirectInput scan code.
    std::uint8_t keys[256];
    // Bit 0 left, bit 1 right, bit 2 middle: down now or pressed since the
    // last poll (a press and release between two polls counts once). A
    // button let go and pressed again between two polls shows up in this
    // poll and down again in the next, never as one long hold.
    std::uint8_t nButtons;
    int x; // 0..799
    int y; // 0..599
    int nWheel; // 120 per notch away from the player, since the last poll
};

// Takes a poll: the pressed-since marks and the wheel start again from zero.
void platformPollInput(PlatformInputPoll& poll);

// Events, from the window or a script. Positions are in the 800x600 frame.
void platformInputKey(std::uint8_t nScanCode, bool bDown);
void platformInputButton(int nButton, bool bDown); // 0 left, 1 right, 2 middle
void platformInputMouseTo(int x, int y);
void platformInputMouseBy(int dx, int dy); // scaled by the sensitivity
void platformInputWheel(int nNotches);
// Forgets every held key and button (the window lost the focus).
void platformInputReleaseAll();

// Places the game's cursor (and the system pointer, when shown).
void platformSetMousePosition(int x, int y);
// Mouse speed for relative motion: 5 is one to one, 1 slowest, 10 fastest.
void platformSetMouseSensitivity(int nSensitivity);

// DirectInput scan codes by their names ("ESCAPE", "RETURN", "A", "F1",
// "UP", ...) and by USB HID keyboard usage ids; 0 when unknown.
std::uint8_t platformScanCodeFromName(const char* pszName);
std::uint8_t platformScanCodeFromUsbUsage(int nUsage);
int platformUsbUsageFromScanCode(std::uint8_t nScanCode);
const char* platformScanCodeName(std::uint8_t nScanCode);
