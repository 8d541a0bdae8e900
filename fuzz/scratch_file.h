#pragma once
// A fuzz target's input written to a file of its own, for readers that take
// a path; the file is removed when the fuzzer ends. Its name is a test's
// scratch name, rq5_test_<pid>_<stem><extension> (tests/support/
// scratch_folder.h): a replay killed in the tests leaves nothing that the
// next test's sweep does not remove.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

class ScratchFile
{
public:
    // pszStem and pszExtension name the file in the temporary folder.
    ScratchFile(const char* pszStem, const char* pszExtension)
        : m_sPath((std::filesystem::temp_directory_path() /
                   ("rq5_test_" + std::to_string(::getpid()) + "_" + pszStem + pszExtension))
                      .string())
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
    std::string m_sPath;
};
