#pragma once
// The script's `expect` line: a query's words, a comparison and a value.
//   expect stores 2              (= when no comparison is written)
//   expect cash > 0
//   expect staff 1 >= 4
//   expect date 2000/11/01       (a date compares as yyyymmdd)
//   expect screen game           (a word: = and != only)
//   expect loan = $loan          (what an earlier `keep loan loan` read)
#include <cstdint>
#include <string>
#include <vector>

#include "platform/script_state.h"

enum class ExpectComparison
{
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
};

struct Expectation
{
    std::vector<std::string> words; // the query's name, then its arguments
    ExpectComparison eComparison = ExpectComparison::Equal;
    ScriptStateValue value;
    // Set when the value is `$NAME`: the answer a keep line stored under NAME,
    // taken when the line runs (value is then filled in).
    std::string sKeptName;
};

// A kept value's name: a word, as a query's.
bool isKeptName(const std::string& sName);

// The words after `expect`; false with sError when they do not make one.
bool parseExpectation(const std::vector<std::string>& words, Expectation& expectation, std::string& sError);

// True when the answer holds; otherwise sError says what was found.
bool checkExpectation(const Expectation& expectation, const ScriptStateValue& answer, std::string& sError);

// A value as a script line would write it, for messages.
std::string describeValue(const ScriptStateValue& value);

// The expectation as a script line would write it, for messages.
std::string describeExpectation(const Expectation& expectation);
