#pragma once
// SIGTERM and SIGHUP, the signals that ask the program to stop. The
// program's handler only records them; the program's watch then asks the
// game to quit (platformRunProgram). A child process forked inside the
// program (a message box is shown by one) ends on them as any program does.
#include <functional>

// Installs the handler for both signals. Idempotent.
void platformCatchStopSignals();

// The stop signal seen since the last call, 0 when none; clears it.
int platformTakeStopSignal();

// True once a stop signal came, taken or not.
bool platformStopSignalSeen();

// Runs a call that forks a child and waits for it while the user answers
// it. A stop signal while the call runs (or before it) ends that child, so
// the call returns and the program can quit.
void platformRunEndingChildOnStop(const std::function<void()>& fnCall);
