#pragma once
// The watch on a quit once asked for: a program that has not ended a while
// after it was asked to quit (a window closed, a stop signal, a script's
// end) would keep a window or a test open forever, so it is ended.
#include <cstdint>

// The real clock the watch keeps its times by, in milliseconds; never 0.
std::int64_t quitWatchNowMs();

// Notes that a quit was asked now. Only the first ask counts.
void quitWatchNoteAsked();

// True once a quit was asked.
bool quitWatchAsked();

// The watcher's check at clock reading nNowMs (quitWatchNowMs): a quit asked
// more than 60 s before it ends the process with status 3 and a logged
// line, skipping every exit handler; otherwise it does nothing.
void quitWatchCheck(std::int64_t nNowMs);
