#pragma once
// The game's answers to a script's `expect` lines (docs/headless.md): the
// screen and run state, the date, the player's money, stores, staff and
// stock, the month records, the month ends and the save slots.
#include "platform/script_state.h"

class GameKernel;

class KernelStateAnswers : public IScriptStateQueries
{
public:
    explicit KernelStateAnswers(const GameKernel& kernel) : m_kernel(kernel) {}

    bool checkQuery(const std::vector<std::string>& words, std::string& sError) const override;
    bool answerQuery(const std::vector<std::string>& words, ScriptStateValue& value,
                     std::string& sError) const override;

private:
    const GameKernel& m_kernel;
};

// The name a script uses for a run state ("title", "staffing", "game");
// "unknown" for a value the machine never stores.
const char* getRunStateName(std::int32_t nRunState);
