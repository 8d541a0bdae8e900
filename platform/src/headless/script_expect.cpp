/*
 * Parses and checks the conditions that expect, until, if and keep lines carry. parseExpectation
 * splits a line's words into three parts: a query with its arguments, an optional comparison
 * operator, and a final value. That value is a number, a Y/M/D date folded into one integer, a
 * word, or a $NAME that points at a kept answer. checkExpectation compares the program's answer
 * with the parsed value and writes the failure text. The describe functions turn both back into
 * text for log lines. One table, kComparisons, maps operator text to comparisons and back.
 */
#include "headless/script_expect.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

// "=" and "==" both map to Equal. comparisonText returns the first match, so Equal is always
// printed as "=".
constexpr std::array<std::pair<const char*, ExpectComparison>, 7> kComparisons = {{
    {"=", ExpectComparison::Equal},
    {"==", ExpectComparison::Equal},
    {"!=", ExpectComparison::NotEqual},
    {"<", ExpectComparison::Less},
    {">", ExpectComparison::Greater},
    {"<=", ExpectComparison::LessOrEqual},
    {">=", ExpectComparison::GreaterOrEqual},
}};

bool findComparison(const std::string& sWord, ExpectComparison& eComparison)
{
    for (const auto& [pszText, eValue] : kComparisons) {
        if (sWord == pszText) {
            eComparison = eValue;
            return true;
        }
    }
    return false;
}

const char* comparisonText(ExpectComparison eComparison)
{
    for (const auto& [pszText, eValue] : kComparisons) {
        if (eValue == eComparison) {
            return pszText;
        }
    }
    return "?";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A query word or a word value: a letter, then letters, digits and '_';
// a query's argument may also be a number.
bool isWord(const std::string& sWord)
{
    if (sWord.empty() || !isLetter(sWord[0])) {
        return false;
    }
    for (const char c : sWord) {
        if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    return true;
}

// Succeeds only when from_chars reads the whole text without error. So "12x", "+5" and values
// beyond the int64 range all fail, and the explicit empty check rejects "".
bool readInteger(const std::string& sText, std::int64_t& nValue)
{
    const char* pBegin = sText.data();
    const char* pEnd = pBegin + sText.size();
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, nValue);
    return error == std::errc() && pStop == pEnd && !sText.empty();
}

bool isArgument(const std::string& sWord)
{
    std::int64_t nIgnored = 0;
    return isWord(sWord) || readInteger(sWord, nIgnored);
}

// Y/M/D with a month 1-12 and a day 1-31: yyyymmdd.
bool readDate(const std::string& sText, std::int64_t& nValue)
{
    // Needs two slashes. A third slash lands in the day part and makes readInteger fail there.
    const std::size_t nFirst = sText.find('/');
    const std::size_t nSecond = nFirst == std::string::npos ? nFirst : sText.find('/', nFirst + 1);
    if (nSecond == std::string::npos) {
        return false;
    }
    std::int64_t nYear = 0;
    std::int64_t nMonth = 0;
    std::int64_t nDay = 0;
    if (!readInteger(sText.substr(0, nFirst), nYear) ||
        !readInteger(sText.substr(nFirst + 1, nSecond - nFirst - 1), nMonth) ||
        !readInteger(sText.substr(nSecond + 1), nDay)) {
        return false;
    }
    if (nYear < 0 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31) {
        return false;
    }
    // Example: "12/3/5" gives 120305. With a year of at most four digits, the numbers order the
    // same way the dates do.
    nValue = nYear * 10000 + nMonth * 100 + nDay;
    return true;
}

bool readValue(const std::string& sText, ScriptStateValue& value)
{
    value = ScriptStateValue{};
    // A plain integer is tried first. A date keeps its text so that valueText can print it as
    // written, while comparisons use only nNumber.
    if (readInteger(sText, value.nNumber)) {
        return true;
    }
    if (readDate(sText, value.nNumber)) {
        value.sText = sText;
        return true;
    }
    if (isWord(sText)) {
        value.bWord = true;
        value.sText = sText;
        return true;
    }
    return false;
}

std::string valueText(const ScriptStateValue& value)
{
    // A word or a date shows its stored text; a plain number has no text and shows its digits.
    return value.bWord || !value.sText.empty() ? value.sText : std::to_string(value.nNumber);
}

bool compareNumbers(std::int64_t nFound, ExpectComparison eComparison, std::int64_t nWanted)
{
    switch (eComparison) {
    case ExpectComparison::Equal:
        return nFound == nWanted;
    case ExpectComparison::NotEqual:
        return nFound != nWanted;
    case ExpectComparison::Less:
        return nFound < nWanted;
    case ExpectComparison::Greater:
        return nFound > nWanted;
    case ExpectComparison::LessOrEqual:
        return nFound <= nWanted;
    case ExpectComparison::GreaterOrEqual:
        return nFound >= nWanted;
    }
    return false;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string sText;
    for (const std::string& sWord : words) {
        sText += (sText.empty() ? "" : " ") + sWord;
    }
    return sText;
}

} // namespace

bool isKeptName(const std::string& sName)
{
    return isWord(sName);
}

bool parseExpectation(const std::vector<std::string>& words, Expectation& expectation, std::string& sError)
{
    expectation = Expectation{};
    // The last word is always the value, and the words before it are the query. A comparison is
    // only recognised when at least two words precede the value. For example, "gold >= 5" drops
    // ">=" and leaves the query "gold". "gold 5" keeps the comparison of a fresh Expectation. "=
    // 5" fails because "=" is not a word.
    std::size_t nQueryWords = words.size() >= 2 ? words.size() - 1 : 0;
    if (nQueryWords >= 2 && findComparison(words[nQueryWords - 1], expectation.eComparison)) {
        --nQueryWords;
    }
    if (nQueryWords == 0 || !isWord(words[0])) {
        sError = "an expect line is: expect QUERY [ARGUMENTS] [= != < > <= >=] VALUE";
        return false;
    }
    for (std::size_t i = 1; i < nQueryWords; ++i) {
        if (!isArgument(words[i])) {
            sError = "bad argument \"" + words[i] + "\" for \"" + words[0] + "\"";
            return false;
        }
    }
    expectation.words.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(nQueryWords));
    // A $NAME value is filled in at run time from the kept answers. So no value is read here, and
    // the word-ordering check below does not apply.
    if (words.back().size() > 1 && words.back()[0] == '$') {
        expectation.sKeptName = words.back().substr(1);
        if (!isKeptName(expectation.sKeptName)) {
            sError = "bad kept name \"" + words.back() + "\"";
            return false;
        }
        return true;
    }
    if (!readValue(words.back(), expectation.value)) {
        sError = "bad value \"" + words.back() + "\" (a number, a date Y/M/D or a word)";
        return false;
    }
    const bool bOrdering = expectation.eComparison != ExpectComparison::Equal &&
                           expectation.eComparison != ExpectComparison::NotEqual;
    // Ordering a word value is rejected when the line is parsed. checkExpectation repeats the test
    // for the answer side.
    if (expectation.value.bWord && bOrdering) {
        sError = "a word compares only with = or !=";
        return false;
    }
    return true;
}

bool checkExpectation(const Expectation& expectation, const ScriptStateValue& answer, std::string& sError)
{
    const std::string sFound = joined(expectation.words) + " is " + valueText(answer);
    // A kind mismatch fails before any comparison. Dates and numbers are both non-words, so they
    // compare numerically.
    if (answer.bWord != expectation.value.bWord) {
        sError = sFound + (answer.bWord ? ", a word, not a number" : ", a number, not a word");
        return false;
    }
    const bool bOrdering = expectation.eComparison != ExpectComparison::Equal &&
                           expectation.eComparison != ExpectComparison::NotEqual;
    if (answer.bWord && bOrdering) {
        sError = sFound + ", a word, which compares only with = or !=";
        return false;
    }
    bool bHolds = false;
    if (answer.bWord) {
        const bool bSame = answer.sText == expectation.value.sText;
        bHolds = expectation.eComparison == ExpectComparison::Equal ? bSame : !bSame;
    } else {
        bHolds = compareNumbers(answer.nNumber, expectation.eComparison, expectation.value.nNumber);
    }
    if (!bHolds) {
        // For a $NAME value the message also names the kept value, e.g. "gold is 3, $before is 5".
        sError = sFound + (expectation.sKeptName.empty() ? "" : ", $" + expectation.sKeptName + " is " +
                                                                     valueText(expectation.value));
    }
    return bHolds;
}

std::string describeValue(const ScriptStateValue& value)
{
    return valueText(value);
}

std::string describeExpectation(const Expectation& expectation)
{
    // Gives text such as "gold >= 5" or "gold = $before", used after "expect", "until" or "if" in
    // log lines.
    return joined(expectation.words) + " " + comparisonText(expectation.eComparison) + " " +
           (expectation.sKeptName.empty() ? valueText(expectation.value) : "$" + expectation.sKeptName);
}
