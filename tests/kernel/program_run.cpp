/*
 * Fills a test folder with the sample data set, building it once per builder into a temporary
 * cache and copying from there.
 */
#include "program_run.h"

#include <unistd.h>

namespace fs = std::filesystem;

bool copySampleData(const fs::path& folder)
{
    const fs::path programs = fs::path(RQ5_SAMPLEDATA).parent_path();
    // The builder is run in its own folder only when that folder has no main data bank yet.
    if (!fs::exists(programs / "Data" / "DB" / "MainDB.dbt") &&
        runProgram(RQ5_SAMPLEDATA, {programs.string()}, programs, {}).nStatus != 0) {
        return false;
    }
    // The cache name carries the builder's write time, so a rebuilt builder gets a fresh cache.
    const auto nStamp = fs::last_write_time(RQ5_SAMPLEDATA).time_since_epoch().count();
    const fs::path cache = fs::temp_directory_path() / ("rq5_sample_cache_" + std::to_string(nStamp));
    if (!fs::exists(cache / "Data")) {
        // Built aside and renamed into place, so parallel tests never see half a set.
        const fs::path building = cache.string() + ".building." + std::to_string(::getpid());
        fs::create_directories(building);
        if (runProgram(RQ5_SAMPLEDATA, {building.string()}, building, {}).nStatus != 0) {
            return false;
        }
        std::error_code error;
        fs::rename(building, cache, error);
        if (error) {
            fs::remove_all(building, error); // another test was first
        }
    }
    std::error_code error;
    // Returns true only when the recursive copy succeeded.
    fs::copy(cache, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}
