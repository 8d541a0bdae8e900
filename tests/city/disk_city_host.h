/*
 * Lets tests run against the game's real data files. It keeps MemoryCityHost's messages, random
 * numbers and keys, but sends file reads, writes, existence checks and deletes to disk after
 * resolving each path. Only the two read calls add to m_nReads.
 */
#pragma once
// A host over real files: Windows paths resolved from the working folder,
// as the game finds its data, and counts of what it read.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "city_test_support.h"
#include "platform/paths.h"

class DiskCityHost : public MemoryCityHost
{
public:
    bool readFile(const char* pszPath, std::vector<std::uint8_t>& bytes) override
    {
        ++m_nReads;
        std::ifstream in(resolve(pszPath), std::ios::binary);
        if (!in) {
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    bool readFileBuffer(const char* pszPath, CityFileBuffer& file) override
    {
        ++m_nReads;
        // Opening at the end lets tellg report the size; the seek back to 0 must come before the
        // read.
        std::ifstream in(resolve(pszPath), std::ios::binary | std::ios::ate);
        if (!in) {
            return false;
        }
        const std::streamsize nSize = in.tellg();
        in.seekg(0);
        // A negative size from tellg, a failed allocation or a short read all return false.
        return nSize >= 0 && file.allocate(static_cast<std::size_t>(nSize)) &&
               in.read(reinterpret_cast<char*>(file.m_pBytes.get()), nSize);
    }
    bool writeFile(const char* pszPath, const std::vector<std::uint8_t>& bytes) override
    {
        std::ofstream out(resolve(pszPath), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }
    bool fileExists(const char* pszPath) override { return std::filesystem::exists(resolve(pszPath)); }
    void deleteFile(const char* pszPath) override { std::filesystem::remove(resolve(pszPath)); }

    static std::string resolve(const char* pszPath)
    {
        std::string sResolved;
        // Falls back to the path as given when it cannot be resolved.
        return platformResolvePath(pszPath, sResolved) ? sResolved : std::string(pszPath);
    }

    std::int32_t m_nReads = 0;
};
