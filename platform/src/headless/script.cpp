#include "headless/script.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/window_display.h"
#include "headless/script_expect.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/png.h"
#include "platform/script_state.h"
#include "text_util.h"

namespace {

enum class Command
{
    Wait,
    Move,
    Click,
    RightClick,
    Press,
    Release,
    Key,
    Answer,
    Shot,
    Expect,
    Keep,
    Repeat,
    Until,
    If,
    End,
};

struct Step
{
    Command eCommand;
    int a = 0;
    int b = 0;
    std::string sName;
    Expectation expectation;
    // Repeat: the rounds run so far. Until: the index of its repeat. If:
    // the index of its end line.
    int nRound = 0;
    std::size_t nLoopStart = 0;
    std::size_t nBlockEnd = 0;
    // Where the step stands, for messages: its line and the comment above it.
    int nLine = 0;
    std::string sComment;
};

struct Script
{
    std::mutex mutex;
    bool bActive = false;
    std::vector<Step> steps;
    std::size_t nNext = 0;
    int nWaitLeft = 0;
    bool bQuitAsked = false;
    std::deque<int> answers; // for the next message boxes, in order
    // The working directory when the script was read: shots go there even
    // when the program then works in its own folder.
    std::string sShotFolder;
    std::string sSource;
    // What answers the expect lines, and the thread whose frames run them.
    const IScriptStateQueries* pQueries = nullptr;
    std::thread::id queryThread;
    bool bFailed = false;
    // The answers keep lines stored, by name.
    std::map<std::string, ScriptStateValue> kept;
    // In a window: the last input step is queued and not yet seen by a poll.
    bool bInputQueued = false;
};

Script& script()
{
    static Script s_script;
    return s_script;
}

bool parseInt(std::istringstream& in, int& nValue, int nMin, int nMax)
{
    long long nRead = 0;
    if (!(in >> nRead) || nRead < nMin || nRead > nMax) {
        return false;
    }
    nValue = static_cast<int>(nRead);
    return true;
}

// A shot's name is a plain file name: it cannot reach outside the folder.
bool isPlainName(const std::string& sName)
{
    if (sName.empty() || sName == "." || sName == "..") {
        return false;
    }
    for (const char c : sName) {
        const bool bOk = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
        if (!bOk) {
            return false;
        }
    }
    return true;
}

bool parseLine(const std::string& sLine, Step& step, std::string& sError)
{
    std::istringstream in(sLine);
    std::string sWord;
    in >> sWord;
    sWord = lowercase(sWord);
    bool bOk = true;
    if (sWord == "wait") {
        step.eCommand = Command::Wait;
        bOk = parseInt(in, step.a, 0, 10000000);
    } else if (sWord == "move" || sWord == "click" || sWord == "rclick" || sWord == "press" || sWord == "release") {
        step.eCommand = sWord == "move"     ? Command::Move
                        : sWord == "click"  ? Command::Click
                        : sWord == "rclick" ? Command::RightClick
                        : sWord == "press"  ? Command::Press
                                            : Command::Release;
        bOk = parseInt(in, step.a, 0, 799) && parseInt(in, step.b, 0, 599);
    } else if (sWord == "key") {
        step.eCommand = Command::Key;
        in >> step.sName;
        step.a = platformScanCodeFromName(step.sName.c_str());
        if (step.a == 0) {
            sError = "unknown key \"" + step.sName + "\"";
            return false;
        }
    } else if (sWord == "answer") {
        step.eCommand = Command::Answer;
        bOk = parseInt(in, step.a, 1, 7);
    } else if (sWord == "repeat") {
        step.eCommand = Command::Repeat;
        bOk = parseInt(in, step.a, 1, 10000000);
    } else if (sWord == "end") {
        step.eCommand = Command::End;
    } else if (sWord == "expect" || sWord == "until" || sWord == "if") {
        step.eCommand = sWord == "expect" ? Command::Expect : sWord == "until" ? Command::Until : Command::If;
        std::vector<std::string> words;
        for (std::string sArgument; in >> sArgument;) {
            words.push_back(sArgument);
        }
        return parseExpectation(words, step.expectation, sError);
    } else if (sWord == "keep") {
        // keep NAME QUERY [ARGS]: read as an expect line's query, with a
        // stand-in value after it.
        step.eCommand = Command::Keep;
        std::vector<std::string> words;
        in >> step.sName;
        for (std::string sArgument; in >> sArgument;) {
            words.push_back(sArgument);
        }
        words.emplace_back("0");
        if (!isKeptName(step.sName) || !parseExpectation(words, step.expectation, sError) ||
            step.expectation.eComparison != ExpectComparison::Equal || words.size() - 1 != step.expectation.words.size()) {
            sError = "a keep line is: keep NAME QUERY [ARGUMENTS]";
            return false;
        }
        return true;
    } else if (sWord == "shot") {
        step.eCommand = Command::Shot;
        in >> step.sName;
        if (!isPlainName(step.sName)) {
            sError = "a shot needs a plain file name (letters, digits, '_', '-', '.')";
            return false;
        }
    } else {
        sError = "unknown command \"" + sWord + "\"";
        return false;
    }
    std::string sExtra;
    if (!bOk || (in >> sExtra)) {
        sError = "wrong arguments for \"" + sWord + "\"";
        return false;
    }
    return true;
}

// In a window scripted input goes through the window's own event queue, the
// way the player's does, every step behind the one before; headless it goes
// straight to the input state.
void scriptMouseTo(int x, int y)
{
    if (!displayPushMouseMotion(x, y)) {
        platformInputMouseTo(x, y);
    }
}

// Where a button step points: in a window its button events carry the
// position, so that it lands in the queue's order.
void scriptPointAt(int x, int y)
{
    if (!displayIsActive()) {
        platformInputMouseTo(x, y);
    }
}

void scriptButton(int nButton, bool bDown, int x, int y)
{
    if (!displayPushMouseButton(nButton, bDown, x, y)) {
        platformInputButton(nButton, bDown);
    }
}

void scriptKey(std::uint8_t nScanCode, bool bDown)
{
    if (!displayPushKey(nScanCode, bDown)) {
        platformInputKey(nScanCode, bDown);
    }
}

// An input step queued in a window holds the script until the window has
// taken it and one more frame has polled it, so that the next step cannot
// reach the same poll.
bool isQueuedInputPending(Script& s)
{
    if (!s.bInputQueued) {
        return false;
    }
    if (displayPushedInputTaken()) {
        s.bInputQueued = false;
    }
    return true;
}

void saveShot(const std::string& sFolder, const std::string& sName)
{
    PlatformFrame frame;
    if (!platformGetLastFrame(frame)) {
        platformLog("script: no frame to save as %s.png", sName.c_str());
        return;
    }
    const std::string sPath = (sFolder.empty() ? "" : sFolder + "/") + sName + ".png";
    if (platformWritePng(sPath.c_str(), frame)) {
        platformLog("script: saved %s.png", sName.c_str());
    }
}

std::string stepPlace(const Script& s, const Step& step)
{
    std::string sPlace = s.sSource + ":" + std::to_string(step.nLine);
    if (!step.sComment.empty()) {
        sPlace += " (" + step.sComment + ")";
    }
    return sPlace;
}

// The run ends at once, through the program's own quit, with a non-zero
// status; no later command runs.
void failRunLocked(Script& s, const std::string& sMessage)
{
    platformLog("script: FAILED at %s", sMessage.c_str());
    s.bFailed = true;
    s.nNext = s.steps.size();
    s.nWaitLeft = 0;
    s.bQuitAsked = true;
    displayPushClose();
}

enum class Asked
{
    Later,    // only a frame of the answering thread may ask
    Failed,   // the run has failed
    Answered,
};

// The program's answer to the line's query, sLine naming the line in messages.
Asked askLocked(Script& s, const Step& step, const std::string& sLine, ScriptStateValue& answer)
{
    if (s.pQueries == nullptr) {
        failRunLocked(s, stepPlace(s, step) + ": " + sLine + ": the program answers no queries");
        return Asked::Failed;
    }
    if (std::this_thread::get_id() != s.queryThread) {
        return Asked::Later;
    }
    std::string sError;
    if (!s.pQueries->answerQuery(step.expectation.words, answer, sError)) {
        failRunLocked(s, stepPlace(s, step) + ": " + sLine + " failed: " + sError);
        return Asked::Failed;
    }
    return Asked::Answered;
}

// Whether the line's query holds, once the program has answered it. A
// `$NAME` value is the answer the last keep line of that name stored.
Asked askWhetherHoldsLocked(Script& s, const Step& step, const std::string& sLine, bool& bHolds, std::string& sError)
{
    Expectation expectation = step.expectation;
    if (!expectation.sKeptName.empty()) {
        const auto kept = s.kept.find(expectation.sKeptName);
        if (kept == s.kept.end()) {
            failRunLocked(s, stepPlace(s, step) + ": " + sLine + ": nothing was kept as " + expectation.sKeptName);
            return Asked::Failed;
        }
        expectation.value = kept->second;
    }
    ScriptStateValue answer;
    const Asked eAsked = askLocked(s, step, sLine, answer);
    bHolds = eAsked == Asked::Answered && checkExpectation(expectation, answer, sError);
    return eAsked;
}

// A keep line stores the query's answer under its name. False when it must
// wait for a frame of the answering thread.
bool runKeepLocked(Script& s, const Step& step)
{
    std::string sQuery;
    for (const std::string& sWord : step.expectation.words) {
        sQuery += " " + sWord;
    }
    ScriptStateValue answer;
    const Asked eAsked = askLocked(s, step, "keep " + step.sName + sQuery, answer);
    if (eAsked != Asked::Answered) {
        return eAsked == Asked::Failed;
    }
    s.kept[step.sName] = answer;
    platformLog("script: keep %s =%s: %s", step.sName.c_str(), sQuery.c_str(), describeValue(answer).c_str());
    return true;
}

// False when the expect line must wait for a frame of the answering thread.
bool runExpectLocked(Script& s, const Step& step)
{
    const std::string sExpected = "expect " + describeExpectation(step.expectation);
    bool bHolds = false;
    std::string sError;
    const Asked eAsked = askWhetherHoldsLocked(s, step, sExpected, bHolds, sError);
    if (eAsked != Asked::Answered) {
        return eAsked == Asked::Failed;
    }
    if (!bHolds) {
        failRunLocked(s, stepPlace(s, step) + ": " + sExpected + " failed: " + sError);
        return true;
    }
    platformLog("script: %s holds", sExpected.c_str());
    return true;
}

// An until line: on to the next step when its query holds, else the
// commands after its repeat once more, and a failed run once the rounds
// are used up. False when it must wait for a frame of the answering thread.
bool runUntilLocked(Script& s, const Step& step)
{
    const std::string sExpected = "until " + describeExpectation(step.expectation);
    bool bHolds = false;
    std::string sError;
    const Asked eAsked = askWhetherHoldsLocked(s, step, sExpected, bHolds, sError);
    if (eAsked != Asked::Answered) {
        return eAsked == Asked::Failed;
    }
    Step& loop = s.steps[step.nLoopStart];
    ++loop.nRound;
    if (bHolds) {
        platformLog("script: %s holds after %d rounds", sExpected.c_str(), loop.nRound);
        ++s.nNext;
    } else if (loop.nRound >= loop.a) {
        failRunLocked(s, stepPlace(s, step) + ": " + sExpected + " failed after " + std::to_string(loop.nRound) +
                             " rounds: " + sError);
    } else {
        s.nNext = step.nLoopStart + 1;
    }
    return true;
}

// An if line: into its block when its query holds, else past its end line.
// False when it must wait for a frame of the answering thread.
bool runIfLocked(Script& s, const Step& step)
{
    bool bHolds = false;
    std::string sError;
    const Asked eAsked = askWhetherHoldsLocked(s, step, "if " + describeExpectation(step.expectation), bHolds, sError);
    if (eAsked != Asked::Answered) {
        return eAsked == Asked::Failed;
    }
    s.nNext = bHolds ? s.nNext + 1 : step.nBlockEnd + 1;
    return true;
}

void runInputStep(const Step& step)
{
    switch (step.eCommand) {
    case Command::Move:
        scriptMouseTo(step.a, step.b);
        break;
    case Command::Click:
    case Command::RightClick: {
        const int nButton = step.eCommand == Command::Click ? 0 : 1;
        scriptPointAt(step.a, step.b);
        scriptButton(nButton, true, step.a, step.b);
        scriptButton(nButton, false, step.a, step.b);
        break;
    }
    // A drag: the left button held from one command to a later one.
    case Command::Press:
    case Command::Release:
        scriptPointAt(step.a, step.b);
        scriptButton(0, step.eCommand == Command::Press, step.a, step.b);
        break;
    case Command::Key:
        scriptKey(static_cast<std::uint8_t>(step.a), true);
        scriptKey(static_cast<std::uint8_t>(step.a), false);
        break;
    default:
        break;
    }
}

// Runs the commands due now. Each input command takes one frame (in a
// window, until a poll has seen it), so that the program polls between two
// of them; answers, shots and expect lines take none.
void runDueLocked(Script& s)
{
    if (isQueuedInputPending(s)) {
        return;
    }
    while (s.nNext < s.steps.size()) {
        if (s.nWaitLeft > 0) {
            --s.nWaitLeft;
            return;
        }
        Step& step = s.steps[s.nNext];
        if (step.eCommand == Command::Until || step.eCommand == Command::If) {
            if (!(step.eCommand == Command::Until ? runUntilLocked(s, step) : runIfLocked(s, step))) {
                return;
            }
            continue;
        }
        if (step.eCommand == Command::Expect && !runExpectLocked(s, step)) {
            return;
        }
        if (step.eCommand == Command::Keep && !runKeepLocked(s, step)) {
            return;
        }
        if (s.bFailed) {
            return;
        }
        ++s.nNext;
        switch (step.eCommand) {
        case Command::Expect:
        case Command::Keep:
        case Command::Until:
        case Command::If:
        case Command::End:
            break;
        case Command::Repeat:
            step.nRound = 0;
            break;
        case Command::Wait:
            s.nWaitLeft = step.a;
            break;
        case Command::Answer:
            s.answers.push_back(step.a);
            break;
        case Command::Shot:
            saveShot(s.sShotFolder, step.sName);
            break;
        case Command::Move:
        case Command::Click:
        case Command::RightClick:
        case Command::Press:
        case Command::Release:
        case Command::Key:
            runInputStep(step);
            s.bInputQueued = displayIsActive();
            return;
        }
    }
    if (s.nWaitLeft == 0 && !s.bQuitAsked) {
        s.bQuitAsked = true;
        platformLog("script: done, asking the program to quit");
        displayPushClose();
    } else if (s.nWaitLeft > 0) {
        --s.nWaitLeft;
    }
}

bool isOpenRepeat(const std::vector<Step>& steps, const std::vector<std::size_t>& open)
{
    for (const std::size_t i : open) {
        if (steps[i].eCommand == Command::Repeat) {
            return true;
        }
    }
    return false;
}

// Opens or closes the block a line begins or ends (step is the next one of
// steps). Blocks close innermost first; a repeat holds no other repeat.
bool matchBlock(std::vector<Step>& steps, std::vector<std::size_t>& open, Step& step, std::string& sError)
{
    const std::size_t nHere = steps.size();
    const Command eInner = open.empty() ? Command::End : steps[open.back()].eCommand;
    switch (step.eCommand) {
    case Command::Repeat:
        if (isOpenRepeat(steps, open)) {
            sError = "a repeat inside a repeat";
            return false;
        }
        open.push_back(nHere);
        return true;
    case Command::If:
        open.push_back(nHere);
        return true;
    case Command::Until:
        if (eInner != Command::Repeat) {
            sError = isOpenRepeat(steps, open) ? "an until line before the end of an if inside its repeat"
                                               : "an until line with no repeat before it";
            return false;
        }
        step.nLoopStart = open.back();
        open.pop_back();
        return true;
    case Command::End:
        if (eInner != Command::If) {
            sError = eInner == Command::Repeat ? "an end line before the until of a repeat inside its if"
                                               : "an end line with no if before it";
            return false;
        }
        steps[open.back()].nBlockEnd = nHere;
        open.pop_back();
        return true;
    default:
        return true;
    }
}

} // namespace

bool scriptLoadText(const std::string& sText, const char* pszSource)
{
    std::vector<Step> steps;
    std::istringstream in(sText);
    std::string sLine;
    // The first line of the comment block above a step names it in messages.
    std::string sComment;
    bool bInComment = false;
    // The repeat and if lines whose blocks are open, innermost last.
    std::vector<std::size_t> open;
    // The names keep lines above store under.
    std::set<std::string> keptNames;
    for (int nLine = 1; std::getline(in, sLine); ++nLine) {
        sLine = trimmed(sLine);
        const bool bComment = !sLine.empty() && sLine[0] == '#';
        if (bComment && !bInComment) {
            const std::size_t nText = sLine.find_first_not_of("#- ");
            sComment = nText == std::string::npos ? "" : sLine.substr(nText);
        }
        bInComment = bComment;
        if (sLine.empty() || bComment) {
            continue;
        }
        Step step{};
        step.nLine = nLine;
        step.sComment = sComment;
        std::string sError;
        if (!parseLine(sLine, step, sError)) {
            platformLog("%s:%d: %s", pszSource, nLine, sError.c_str());
            return false;
        }
        if (!matchBlock(steps, open, step, sError)) {
            platformLog("%s:%d: %s", pszSource, nLine, sError.c_str());
            return false;
        }
        const std::string sKept = step.eCommand == Command::Keep ? std::string() : step.expectation.sKeptName;
        if (!sKept.empty() && keptNames.count(sKept) == 0) {
            platformLog("%s:%d: no keep line above stores $%s", pszSource, nLine, sKept.c_str());
            return false;
        }
        if (step.eCommand == Command::Keep) {
            keptNames.insert(step.sName);
        }
        steps.push_back(step);
    }
    if (!open.empty()) {
        const Step& unclosed = steps[open.back()];
        platformLog("%s:%d: %s", pszSource, unclosed.nLine,
                    unclosed.eCommand == Command::Repeat ? "a repeat with no until line after it"
                                                         : "an if with no end line after it");
        return false;
    }
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.steps = std::move(steps);
    s.nNext = 0;
    s.nWaitLeft = 0;
    s.bQuitAsked = false;
    s.answers.clear();
    s.kept.clear();
    s.sSource = pszSource;
    s.bFailed = false;
    s.bInputQueued = false;
    std::error_code error;
    s.sShotFolder = std::filesystem::current_path(error).string();
    s.bActive = true;
    return true;
}

bool scriptLoad(const char* pszPath)
{
    std::ifstream file(pszPath);
    if (!file) {
        platformLog("cannot read the script %s", pszPath);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return scriptLoadText(text.str(), pszPath);
}

bool scriptIsActive()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return s.bActive;
}

bool scriptOnlyCountsNextFrame()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    // A frame shown while a wait has frames left runs no command, so no shot reads it.
    return s.bActive && s.nWaitLeft > 0;
}

void scriptFrameShown()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (s.bActive) {
        runDueLocked(s);
    }
}

bool scriptTakeAnswer(int& nAnswer)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (!s.bActive) {
        return false;
    }
    // Answers written before the box, with no frame between, count too.
    while (s.nWaitLeft == 0 && s.nNext < s.steps.size() && s.steps[s.nNext].eCommand == Command::Answer) {
        s.answers.push_back(s.steps[s.nNext].a);
        ++s.nNext;
    }
    if (s.answers.empty()) {
        return false;
    }
    nAnswer = s.answers.front();
    s.answers.pop_front();
    return true;
}

bool scriptFailed()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return s.bFailed;
}

void platformSetScriptStateQueries(const IScriptStateQueries* pQueries)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.pQueries = pQueries;
    s.queryThread = std::this_thread::get_id();
    if (pQueries == nullptr || !s.bActive) {
        return;
    }
    // A query the program does not know fails the run now, not when the
    // script reaches it.
    for (std::size_t i = s.nNext; i < s.steps.size() && !s.bFailed; ++i) {
        const Step& step = s.steps[i];
        std::string sError;
        const bool bAsks = step.eCommand == Command::Expect || step.eCommand == Command::Until ||
                           step.eCommand == Command::If || step.eCommand == Command::Keep;
        if (bAsks && !pQueries->checkQuery(step.expectation.words, sError)) {
            const char* pszWord = step.eCommand == Command::Expect  ? ": expect "
                                  : step.eCommand == Command::Until ? ": until "
                                                                   : ": if ";
            const std::string sLine = step.eCommand == Command::Keep ? ": keep " + step.sName + " " + step.expectation.words[0]
                                                                     : pszWord + describeExpectation(step.expectation);
            failRunLocked(s, stepPlace(s, step) + sLine + ": " + sError);
        }
    }
}
