/*
 * Decides whether a platform call should be made to fail, for tests of error paths. The rules come
 * from a comma-separated list that is read once from the RQ5_FAIL environment variable and that
 * platformSetFailures can replace. A call fails when a trimmed, lowercased token equals its name,
 * or equals its name joined to its subject by a colon. One mutex guards the list.
 */
#include "platform/failure.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "text_util.h"

namespace {

struct FailureSwitches
{
    FailureSwitches();
    std::mutex mutex;
    std::vector<std::string> tokens;
};

// Empty and blank tokens are dropped, so " CreateFileA, ,b" gives {"createfilea", "b"}; a null
// list gives none.
std::vector<std::string> splitTokens(const char* pszList)
{
    std::vector<std::string> tokens;
    if (pszList == nullptr) {
        return tokens;
    }
    std::string sToken;
    for (const char* p = pszList;; ++p) {
        if (*p == ',' || *p == '\0') {
            sToken = trimmed(sToken);
            if (!sToken.empty()) {
                tokens.push_back(lowercase(sToken));
            }
            sToken.clear();
            if (*p == '\0') {
                break;
            }
        } else {
            sToken += *p;
        }
    }
    return tokens;
}

// The environment is read once, on the first call to switches(), and never again.
FailureSwitches::FailureSwitches() : tokens(splitTokens(std::getenv("RQ5_FAIL"))) {}

FailureSwitches& switches()
{
    static FailureSwitches s_switches;
    return s_switches;
}

} // namespace

bool platformShouldFail(const char* pszCall, const char* pszWhat)
{
    FailureSwitches& s = switches();
    std::lock_guard lock(s.mutex);
    if (s.tokens.empty()) {
        return false;
    }
    const std::string sCall = lowercase(pszCall ? pszCall : "");
    // Token "createfilea:save.dat" fails only CreateFileA("SAVE.DAT"), while "createfilea" fails
    // every path.
    const std::string sFull = pszWhat ? sCall + ":" + lowercase(pszWhat) : sCall;
    for (const std::string& sToken : s.tokens) {
        if (sToken == sCall || sToken == sFull) {
            return true;
        }
    }
    return false;
}

void platformSetFailures(const char* pszList)
{
    FailureSwitches& s = switches();
    std::lock_guard lock(s.mutex);
    s.tokens = splitTokens(pszList);
}
