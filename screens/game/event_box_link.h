#pragma once
// The random events' way to the kernel's event message box.
#include "kernel/event_announcer.h"

class GameKernel;

class EventBoxLink : public IEventAnnouncer
{
public:
    explicit EventBoxLink(GameKernel& kernel) : m_kernel(kernel) {}

    // False, showing nothing, while the kernel has no box or the id no entry.
    bool showEvent(std::int32_t nEvent, std::uint32_t nTimeoutMs, std::int32_t nStyle, const char* pszText,
                   std::uint8_t* pbAnswer) override;
    std::vector<std::int32_t> getCategoryIds(std::uint32_t nCategory) override;

private:
    GameKernel& m_kernel;
};
