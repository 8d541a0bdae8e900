#pragma once
// A fuzz target's input written to a file of its own, for readers that take
// a path; the file is removed when the fuzzer ends. It lives in a test's
// scratch folder, rq5_test_<pid>_<stem> (tests/support/scratch_folder.h),
// made new for it: never a file another user put at a name it could guess,
// and a replay killed in the tests leaves nothing that the next test's
// sweep does not remove.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "scratch_folder.h"

class ScratchFile
{
public:
    // pszStem names the scratch folder, pszExtension the file's ending.
    ScratchFile(const char* pszStem, const char* pszExtension)
        : m_folder(pszStem), m_sPath((m_folder.path() / (std::string("input") + pszExtension)).string())
    {
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(m_sPath.c_str()); }

    // Writes the input over the file; false when it cannot be opened.
    bool write(const std::uint8_t* pData, std::size_t nSize) const
    {
        std::FILE* pFile = std::fopen(m_sPath.c_str(), "wb");
        if (pFile == nullptr) {
            return false;
        }
        std::fwrite(pData, 1, nSize, pFile);
        std::fclose(pFile);
        return true;
    }
    const std::string& path() const { return m_sPath; }

private:
    ScratchFolder m_folder;
    std::string m_sPath;
};
