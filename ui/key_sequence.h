#pragma once
// A hidden sequence of letter and space keys typed while a Ctrl key is held:
// a screen polls it once a frame, after the input update, and unlocks
// something when a poll answers true.
#include <cstdint>

class GameKernel;

// The keys a sequence is made of: A to Z, then Space (DirectInput scan codes).
extern const std::uint32_t g_aSequenceKeyCodes[27];

struct KeySequence
{
    // The sequence is the caller's and must outlive the matcher.
    bool init(GameKernel* pKernel, const std::uint32_t* pSequence, std::int32_t nLength);
    // True exactly on the poll in which the last key of the sequence is
    // released with Ctrl still held.
    bool poll();

    GameKernel* m_pKernel = nullptr;
    std::uint8_t m_bKeyHeld = 0;
    std::uint32_t m_nHeldKey = 0;
    std::int32_t m_nPosition = 0;
    std::uint8_t m_bAdvanceAllowed = 0;
    std::int32_t m_nScanIndex = 0;
    const std::uint32_t* m_pSequence = nullptr;
    std::int32_t m_nLength = 0;
};
