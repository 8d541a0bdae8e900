// Random events shown in the kernel's event message box.
#include "screens/game/event_box_link.h"

#include "kernel/game_kernel.h"
#include "ui/event_message_box.h"

// Returns false without showing anything when the kernel has no event box; otherwise it returns
// the box's own result.
bool EventBoxLink::showEvent(std::int32_t nEvent, std::uint32_t nTimeoutMs, std::int32_t nStyle, const char* pszText,
                             std::uint8_t* pbAnswer)
{
    EventMessageBox* pBox = m_kernel.m_pEventMessageBox;
    return pBox != nullptr && pBox->show(nEvent, nTimeoutMs, nStyle, pszText, pbAnswer);
}

// With no box the list is empty. The category is passed on as a signed number.
std::vector<std::int32_t> EventBoxLink::getCategoryIds(std::uint32_t nCategory)
{
    const EventMessageBox* pBox = m_kernel.m_pEventMessageBox;
    if (pBox == nullptr) {
        return {};
    }
    return pBox->getCategoryIds(static_cast<std::int32_t>(nCategory));
}
