#include "quit/quit_watch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>

#include "platform/log.h"

namespace {

constexpr std::int64_t kQuitGraceMs = 60 * 1000;
constexpr int kQuitIgnoredStatus = 3;

// The time the quit was asked, 0 while it was not: one value, so that a
// reader on another thread never sees the ask without its time.
std::atomic<std::int64_t>& askedAtMs()
{
    static std::atomic<std::int64_t> s_nAskedAtMs{0};
    return s_nAskedAtMs;
}

} // namespace

std::int64_t quitWatchNowMs()
{
    const std::int64_t nNow = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    return std::max<std::int64_t>(nNow, 1);
}

void quitWatchNoteAsked()
{
    std::int64_t nNotAsked = 0;
    askedAtMs().compare_exchange_strong(nNotAsked, quitWatchNowMs());
}

bool quitWatchAsked()
{
    return askedAtMs().load() != 0;
}

void quitWatchCheck(std::int64_t nNowMs)
{
    const std::int64_t nAskedAt = askedAtMs().load();
    if (nAskedAt != 0 && nNowMs - nAskedAt > kQuitGraceMs) {
        platformLog("the program did not end within 60 s after it was asked to quit");
        std::_Exit(kQuitIgnoredStatus);
    }
}
