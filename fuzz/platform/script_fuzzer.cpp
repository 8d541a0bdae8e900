// Scripts are read from a file the tester names: any bytes must give a clear
// error or a script that runs, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless/script.h"
#include "platform/script_state.h"

namespace {

// Knows every query with fewer than three words, answers a word for
// "screen" and the number of words otherwise: both kinds of comparison run.
class AnyQueries : public IScriptStateQueries
{
public:
    bool checkQuery(const std::vector<std::string>& words, std::string& sError) const override
    {
        sError = "too many words";
        return words.size() < 3;
    }
    bool answerQuery(const std::vector<std::string>& words, ScriptStateValue& value,
                     std::string& sError) const override
    {
        value.bWord = words[0] == "screen";
        value.sText = value.bWord ? "game" : "";
        value.nNumber = static_cast<std::int64_t>(words.size());
        return checkQuery(words, sError);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const AnyQueries s_queries;
    const std::string sText(reinterpret_cast<const char*>(pData), nSize);
    if (scriptLoadText(sText, "fuzz")) {
        platformSetScriptStateQueries(&s_queries);
        // No frame exists, so shots save nothing; a few steps run the rest.
        for (int i = 0; i < 16; ++i) {
            scriptFrameShown();
            int nAnswer = 0;
            scriptTakeAnswer(nAnswer);
        }
        platformSetScriptStateQueries(nullptr);
    }
    return 0;
}
