// The shots a headless script takes, shared by the whole-game tests.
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
