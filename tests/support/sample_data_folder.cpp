#include "sample_data_folder.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds the set aside in a scratch folder of this process and renames it
// into place, so parallel tests never see half a set, and a build that fails
// or is killed leaves nothing that the next sweep does not remove.
bool buildSampleCache(const fs::path& cache)
{
    ScratchFolder building("sample_cache");
    const fs::path set = building.path() / kSampleCacheSet;
    std::error_code error;
    fs::create_directories(set, error);
    if (error || runProgram(RQ5_SAMPLEDATA, {set.string()}, building.path(), {}).nStatus != 0) {
        return false;
    }
    std::ofstream(building.path() / kSampleCacheBuilder) << RQ5_SAMPLEDATA << '\n';
    fs::rename(building.path(), cache, error);
    return !error || fs::exists(cache / kSampleCacheSet / "Data"); // else another test was first
}

fs::path sampleCacheSet()
{
    const fs::path cache = sampleDataCache();
    return cache.empty() ? cache : cache / kSampleCacheSet;
}

bool copySet(const fs::path& set, const fs::path& folder)
{
    std::error_code error;
    fs::copy(set, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}

} // namespace

fs::path sampleDataCache()
{
    const fs::path cache = sampleCacheFolder(RQ5_SAMPLEDATA);
    if (cache.empty() || (!fs::exists(cache / kSampleCacheSet / "Data") && !buildSampleCache(cache))) {
        return {};
    }
    // Anyone may have put a folder by that name in a shared temporary folder.
    if (!isOwnSampleCache(cache, RQ5_SAMPLEDATA)) {
        std::fprintf(stderr, "%s is not a sample cache made here by %s: remove it, and it is built anew\n",
                     cache.c_str(), RQ5_SAMPLEDATA);
        return {};
    }
    return cache;
}

bool copySampleData(const fs::path& folder)
{
    const fs::path set = sampleCacheSet();
    return !set.empty() && copySet(set, folder);
}

bool refreshSampleData(const fs::path& folder)
{
    const fs::path set = sampleCacheSet();
    std::error_code error;
    for (fs::directory_iterator it(set, error), end; !set.empty() && !error && it != end; it.increment(error)) {
        fs::remove_all(folder / it->path().filename(), error);
    }
    return !set.empty() && !error && copySet(set, folder);
}
