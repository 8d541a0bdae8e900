#pragma once
// Scripted input (RQ5_SCRIPT): one command a line, stepped by shown frames.
//   wait N       let N frames be shown
//   move X Y     put the mouse at (X, Y)
//   click X Y    move there and click the left button
//   rclick X Y   the same with the right button
//   press X Y    move there and hold the left button down (a drag's start)
//   release X Y  move there and let the left button go (a drag's end)
//   key NAME     press and release a key by DirectInput name (ESCAPE, RETURN)
//   answer N     the next message box answers N (1 OK, 2 Cancel, 6 Yes, 7 No)
//   shot NAME    save the newest frame as NAME.png where the script was read
//   expect QUERY [ARGS] [OP] VALUE  the program's answer must compare so
//                (headless/script_expect.h), else the run fails
// Blank lines and lines starting with '#' are skipped. After the last
// command the program is asked to quit.
#include <string>

// Reads the script; false, with a message naming the line, when it cannot.
bool scriptLoad(const char* pszPath);
// Parses a script given as text (for tests); the same rules.
bool scriptLoadText(const std::string& sText, const char* pszSource);
bool scriptIsActive();

// The frame being made now falls inside a wait: the script only counts it.
bool scriptOnlyCountsNextFrame();
// A frame was shown: runs the commands due now.
void scriptFrameShown();
// The answer for the message box shown now, when the script gives one.
bool scriptTakeAnswer(int& nAnswer);
// True once an expect line failed: the run then ends with
// kScriptExpectFailedStatus.
bool scriptFailed();
