// The shots a headless script takes and how its run ended, shared by the
// whole-game tests.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_program.h"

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

// The run ended well: status 0, every step a built screen, the script done.
// A failed expect line names the step that drifted.
inline void expectRunToTheScriptsEnd(const ProgramRun& run)
{
    EXPECT_EQ(run.nStatus, 0) << describeRunEnd(run.sErr);
    EXPECT_EQ(run.sErr.find("not built yet"), std::string::npos) << run.sErr;
    EXPECT_NE(run.sErr.find("script: done"), std::string::npos) << run.sErr;
}

// The shots (PNG bytes, by name) of a run drawing only the frames a shot
// reads against those of a run drawing every frame: the same bytes.
inline void expectSameShotsBothWays(const std::vector<std::string>& names, const std::vector<std::string>& seenOnly,
                                    const std::vector<std::string>& everyFrame)
{
    ASSERT_EQ(seenOnly.size(), names.size());
    ASSERT_EQ(everyFrame.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_FALSE(seenOnly[i].empty()) << names[i];
        EXPECT_TRUE(seenOnly[i] == everyFrame[i])
            << names[i] << " differs between a run drawing every frame and one drawing the seen ones";
    }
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

// The script with each of its lines changed (each must occur exactly once),
// or empty when one no longer does.
inline std::string withLinesChanged(std::string s, const std::vector<std::pair<std::string, std::string>>& changes)
{
    for (const auto& [sFrom, sTo] : changes) {
        const std::size_t at = s.find(sFrom);
        if (at == std::string::npos || s.find(sFrom, at + 1) != std::string::npos) {
            return {};
        }
        s.replace(at, sFrom.size(), sTo);
    }
    return s;
}
