#pragma once
// A script's `expect` lines read the program's state by name (docs/headless.md).
// The platform knows no names: the program registers the object that answers
// them, and the script compares the answers.
#include <cstdint>
#include <string>
#include <vector>

// An answer: a number (money, a count, a date as yyyymmdd) or a word (a
// screen's name). sText, when set for a number, is how messages show it.
struct ScriptStateValue
{
    bool bWord = false;
    std::int64_t nNumber = 0;
    std::string sText;
};

class IScriptStateQueries
{
public:
    virtual ~IScriptStateQueries() = default;
    // Whether the words (a query's name, then its arguments) name a query
    // this program answers; sError says why not. Called for every expect line
    // when the object is registered, so that a misspelt line fails at once.
    virtual bool checkQuery(const std::vector<std::string>& words, std::string& sError) const = 0;
    // The answer now; false with sError when there is none (no such store).
    // Called on the registering thread between two of its frames, with the
    // script held: it must not call back into the script.
    virtual bool answerQuery(const std::vector<std::string>& words, ScriptStateValue& value,
                             std::string& sError) const = 0;
};

// Registers the answering object (null withdraws it; the caller keeps
// ownership and withdraws it before it goes). The expect lines run on the
// frames the registering thread shows, and wait while other threads show
// theirs.
void platformSetScriptStateQueries(const IScriptStateQueries* pQueries);

// The status a run ends with when an expect line found the state wrong.
constexpr int kScriptExpectFailedStatus = 4;
