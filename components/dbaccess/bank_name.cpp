/*
 * Turns a bank name into a path. A name that starts with a slash or backslash, or has a colon at
 * index 1, is kept as it is. Any other name is placed after the folder of the running program's
 * executable.
 */
#include "bank_name.h"

#include "win32/module.h"

bool isAbsoluteBankName(const std::string& sName)
{
    return (!sName.empty() && (sName[0] == '\\' || sName[0] == '/')) || (sName.size() >= 2 && sName[1] == ':');
}

std::string programFolderOf(const std::string& sProgramPath)
{
    auto nSplit = sProgramPath.rfind('/');
    if (nSplit == std::string::npos) {
        nSplit = sProgramPath.rfind('\\');
    }
    if (nSplit == std::string::npos) {
        nSplit = sProgramPath.find(':');
    }
    return nSplit == std::string::npos ? std::string() : sProgramPath.substr(0, nSplit + 1);
}

std::string resolveBankName(const std::string& sName)
{
    if (isAbsoluteBankName(sName)) {
        return sName;
    }
    char szProgram[2048] = {};
    const DWORD nLength = GetModuleFileNameA(nullptr, szProgram, sizeof(szProgram));
    // A length that fills the whole buffer may be cut short, so it is treated like a failure
    // (length 0): no folder is added and the name is returned unchanged.
    return programFolderOf(std::string(szProgram, nLength < sizeof(szProgram) ? nLength : 0)) + sName;
}
