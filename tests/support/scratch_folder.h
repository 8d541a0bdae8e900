#pragma once
// The tests' scratch folders and files in the temporary folder. Each name
// holds the id of the process that made it, "rq5_test_<pid>_<tag>", so that
// what a killed test left behind is found and removed by the next test that
// makes a folder of its own. The sample data cache is named apart
// (sampleCacheFolder) and lives as long as the builder that made it.
#include <filesystem>
#include <stdexcept>
#include <string>

// The temporary folder cannot be found or written.
class ScratchError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// TMPDIR/rq5_test_<pid>_<tag> for this process; nothing is made.
std::filesystem::path scratchPath(const std::string& sTag);

// Removes every scratch entry whose process is gone, and every sample data
// cache whose builder is gone or has been built anew. The temporary folder
// may be shared by every user of the machine: only entries of the user
// running the tests are touched, and a cache's builder note is read only
// when it is a small file of that user's, never through a link or a pipe.
void sweepScratchFolders();

// The cache of the sample set that builder makes as it is now:
// TMPDIR/rq5_sample_cache_<key>, the set in set/ and the builder's path in
// the file builder.
std::filesystem::path sampleCacheFolder(const std::filesystem::path& builder);
constexpr const char* kSampleCacheSet = "set";
constexpr const char* kSampleCacheBuilder = "builder";

// True when cache is a folder of the user running the tests whose builder
// note, read as the sweep reads it, names builder: only such a cache is used.
bool isOwnSampleCache(const std::filesystem::path& cache, const std::filesystem::path& builder);

// A fresh folder scratchPath(sTag), made new after a sweep and removed by
// the destructor. A folder of this user's already at that name (not a link)
// is a left-over and is removed first; anything else there is left as it is
// and fails with a ScratchError naming the path. Throws ScratchError, naming
// the temporary folder, when the folder cannot be made: the test fails with
// that line.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& sTag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
