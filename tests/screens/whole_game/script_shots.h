// The shots a headless script takes and how its run ended, shared by the
// whole-game tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// The names of the script's `shot` lines, in its order.
inline std::vector<std::string> shotNames(const std::string& sScript)
{
    std::vector<std::string> names;
    std::istringstream in(sScript);
    for (std::string sLine; std::getline(in, sLine);) {
        std::istringstream words(sLine);
        std::string sCommand;
        std::string sName;
        std::string sRest;
        if (words >> sCommand >> sName && sCommand == "shot" && !(words >> sRest)) {
            names.push_back(sName);
        }
    }
    return names;
}

// The end of a run's log: the line of a failed expect (which names the step
// that drifted) first, then the last lines before the end.
inline std::string describeRunEnd(const std::string& sErr)
{
    const std::size_t nFailed = sErr.find("script: FAILED at ");
    std::string sText = nFailed == std::string::npos ? "no expect line failed"
                                                     : sErr.substr(nFailed, sErr.find('\n', nFailed) - nFailed);
    std::size_t nStart = sErr.size();
    for (int nLines = 0; nLines < 30 && nStart > 0; ++nLines) {
        nStart = sErr.rfind('\n', nStart - 1);
        if (nStart == std::string::npos) {
            nStart = 0;
        }
    }
    return sText + "\n--- the log's end:\n" + sErr.substr(nStart);
}

// How many times sStart occurs in a run's log.
inline std::size_t countLines(const std::string& sText, const std::string& sStart)
{
    std::size_t n = 0;
    for (std::size_t at = sText.find(sStart); at != std::string::npos; at = sText.find(sStart, at + 1)) {
        ++n;
    }
    return n;
}
