#pragma once
// The city model's host in the running program: files through the file
// component, message boxes through the kernel, keys through its input.
#include <cstdint>

#include "simulation/city/city_host.h"

class GameKernel;

class CityKernelHost : public ICityHost
{
public:
    explicit CityKernelHost(GameKernel& kernel) : m_kernel(kernel) {}

    bool readFile(const char* pszPath, std::vector<std::uint8_t>& bytes) override;
    bool readFileBuffer(const char* pszPath, CityFileBuffer& file) override;
    bool writeFile(const char* pszPath, const std::vector<std::uint8_t>& bytes) override;
    bool fileExists(const char* pszPath) override;
    void deleteFile(const char* pszPath) override;
    void showMessage(const char* pszText, const char* pszCaption) override;
    void noteDamagedFile(const char* pszPath, const char* pszWhy) override;
    void advanceLoading(std::int32_t) override {}
    // Stands in for the program-wide generator until the game world owns
    // one: the same formula, seeded with 1.
    std::int32_t nextRandom() override;
    bool isKeyDown(std::uint32_t nCode) override;

private:
    GameKernel& m_kernel;
};
