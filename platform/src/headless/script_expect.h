#pragma once
// The script's `expect` line: a query's words, a comparison and a value.
//   expect stores 2              (= when no comparison is written)
//   expect cash > 0
//   expect staff 1 >= 4
//   expect date 2000/11/01       (a date compares as yyyymmdd)
//   expect screen game           (a word: = and != only)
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
};

// The words after `expect`; false with sError when they do not make one.
bool parseExpectation(const std::vector<std::string>& words, Expectation& expectation, std::string& sError);

// True when the answer holds; otherwise sError says what was found.
bool checkExpectation(const Expectation& expectation, const ScriptStateValue& answer, std::string& sError);

// The expectation as a script line would write it, for messages.
std::string describeExpectation(const Expectation& expectation);
