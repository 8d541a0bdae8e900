/*
 * Matches a caller's list of scan codes typed while a Ctrl key is held. init stores the list, and
 * poll, called once a frame, follows one table key from press to release and compares it with the
 * next expected element. Progress starts over when Ctrl is let go or a wrong key is released, and
 * poll answers true once the last element matches.
 */
#include "ui/key_sequence.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"

const std::uint32_t g_aSequenceKeyCodes[27] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31,
    0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x39,
};

namespace {

constexpr std::uint8_t kLeftControl = 0x1D;
constexpr std::uint8_t kRightControl = 0x9D;

} // namespace

bool KeySequence::init(GameKernel* pKernel, const std::uint32_t* pSequence, std::int32_t nLength)
{
    m_pKernel = pKernel;
    m_pSequence = pSequence;
    // A sequence without keys never completes.
    m_nLength = pSequence != nullptr && nLength > 0 ? nLength : 0;
    return true;
}

bool KeySequence::poll()
{
    if (m_pKernel == nullptr || m_pKernel->m_pInput == nullptr) {
        return false;
    }
    IKDirectInput& input = *m_pKernel->m_pInput;
    if (input.IsKeyDown(kLeftControl) == 0 && input.IsKeyDown(kRightControl) == 0) {
        m_nPosition = 0;
        return false;
    }
    m_bAdvanceAllowed = 1;
    if (m_bKeyHeld == 0) {
        // Several keys down at once: the last of them in table order counts.
        for (const std::uint32_t nCode : g_aSequenceKeyCodes) {
            if (input.IsKeyDown(static_cast<std::uint8_t>(nCode)) != 0) {
                m_bKeyHeld = 1;
                m_nHeldKey = nCode;
            }
        }
        return false;
    }
    if (input.IsKeyDown(static_cast<std::uint8_t>(m_nHeldKey)) != 0) {
        return false;
    }
    // The held key went up: it is matched against the expected element.
    for (m_nScanIndex = 0; m_nScanIndex < m_nLength; ++m_nScanIndex) {
        if (m_nScanIndex != m_nPosition || m_bAdvanceAllowed == 0) {
            continue;
        }
        if (m_nHeldKey == m_pSequence[m_nScanIndex]) {
            if (m_nPosition == m_nLength - 1) {
                m_bKeyHeld = 0;
                m_nHeldKey = 0;
                m_nPosition = 0;
                return true;
            }
            ++m_nPosition;
            m_bAdvanceAllowed = 0;
        } else {
            m_nPosition = 0;
        }
    }
    m_bKeyHeld = 0;
    m_nHeldKey = 0;
    return false;
}
