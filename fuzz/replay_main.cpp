// The entry point of a fuzz target in the ordinary build: runs the target
// over its seed files (each whole and cut short) and over a few built-in
// inputs, so that every build compiles the targets and every test run
// feeds them. A fault shows as a crash, or as a report of the sanitizers in
// a sanitized build. Arguments: seed folders or files; none means the
// built-in inputs only.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace {

// Each input in a buffer of its own exact size, so that a read past its end
// is one past the allocation.
void runOne(const std::uint8_t* pData, std::size_t nSize)
{
    const auto pCopy = std::make_unique<std::uint8_t[]>(nSize);
    std::copy(pData, pData + nSize, pCopy.get());
    LLVMFuzzerTestOneInput(pCopy.get(), nSize);
}

// A file whole, then cut in half and cut by its last byte: the short files
// a reader meets most. Returns the number of runs.
std::size_t runSeed(const std::vector<std::uint8_t>& bytes)
{
    runOne(bytes.data(), bytes.size());
    runOne(bytes.data(), bytes.size() / 2);
    if (bytes.empty()) {
        return 2;
    }
    runOne(bytes.data(), bytes.size() - 1);
    return 3;
}

// Empty, single bytes and a few sizes of fixed pseudo-random bytes.
std::size_t runBuiltIns()
{
    std::size_t nRuns = 0;
    runOne(nullptr, 0);
    ++nRuns;
    for (std::uint32_t b = 0; b < 256; b += 17) {
        const auto nByte = static_cast<std::uint8_t>(b);
        runOne(&nByte, 1);
        ++nRuns;
    }
    std::uint32_t nState = 12345;
    for (const std::size_t nSize : {2u, 7u, 16u, 64u, 300u, 4096u}) {
        std::vector<std::uint8_t> bytes(nSize);
        for (std::uint8_t& b : bytes) {
            nState = nState * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(nState >> 16);
        }
        runOne(bytes.data(), bytes.size());
        ++nRuns;
    }
    return nRuns;
}

bool readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            files.push_back(path);
            continue;
        }
        if (!std::filesystem::is_directory(path, error)) {
            std::fprintf(stderr, "no seed file or folder: %s\n", argv[i]);
            return 1;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::size_t nRuns = runBuiltIns();
    for (const auto& path : files) {
        std::vector<std::uint8_t> bytes;
        if (!readFile(path, bytes)) {
            std::fprintf(stderr, "cannot read seed %s\n", path.string().c_str());
            return 1;
        }
        nRuns += runSeed(bytes);
    }
    std::printf("%zu inputs from %zu seed files and the built-in inputs\n", nRuns, files.size());
    return 0;
}
