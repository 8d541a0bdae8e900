#include "headless/script.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "display/window_display.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/png.h"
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
};

struct Step
{
    Command eCommand;
    int a = 0;
    int b = 0;
    std::string sName;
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

// Runs the commands due now. Each input command takes one frame, so that
// the program polls between two of them; answers and shots take none.
void runDueLocked(Script& s)
{
    while (s.nNext < s.steps.size()) {
        if (s.nWaitLeft > 0) {
            --s.nWaitLeft;
            return;
        }
        const Step& step = s.steps[s.nNext];
        ++s.nNext;
        switch (step.eCommand) {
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
            platformInputMouseTo(step.a, step.b);
            return;
        case Command::Click:
        case Command::RightClick: {
            const int nButton = step.eCommand == Command::Click ? 0 : 1;
            platformInputMouseTo(step.a, step.b);
            platformInputButton(nButton, true);
            platformInputButton(nButton, false);
            return;
        }
        // A drag: the left button held from one command to a later one.
        case Command::Press:
        case Command::Release:
            platformInputMouseTo(step.a, step.b);
            platformInputButton(0, step.eCommand == Command::Press);
            return;
        case Command::Key:
            platformInputKey(static_cast<std::uint8_t>(step.a), true);
            platformInputKey(static_cast<std::uint8_t>(step.a), false);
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

} // namespace

bool scriptLoadText(const std::string& sText, const char* pszSource)
{
    std::vector<Step> steps;
    std::istringstream in(sText);
    std::string sLine;
    for (int nLine = 1; std::getline(in, sLine); ++nLine) {
        sLine = trimmed(sLine);
        if (sLine.empty() || sLine[0] == '#') {
            continue;
        }
        Step step{};
        std::string sError;
        if (!parseLine(sLine, step, sError)) {
            platformLog("%s:%d: %s", pszSource, nLine, sError.c_str());
            return false;
        }
        steps.push_back(step);
    }
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.steps = std::move(steps);
    s.nNext = 0;
    s.nWaitLeft = 0;
    s.bQuitAsked = false;
    s.answers.clear();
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
