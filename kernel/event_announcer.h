#pragma once
// How the random events reach the event message box: the running game hands
// the box (or a stand-in) to the random-event record, and the rules stay
// testable without a screen.
#include <cstdint>
#include <vector>

class IEventAnnouncer
{
public:
    virtual ~IEventAnnouncer() = default;
    // Shows event nEvent for up to nTimeoutMs; a question passes its text and
    // receives the answer (1 yes). False when the event has no entry.
    virtual bool showEvent(std::int32_t nEvent, std::uint32_t nTimeoutMs, std::int32_t nStyle, const char* pszText,
                           std::uint8_t* pbAnswer) = 0;
    // The ids of category 0-8, ascending.
    virtual std::vector<std::int32_t> getCategoryIds(std::uint32_t nCategory) = 0;
};
