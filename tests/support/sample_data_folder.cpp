#include "sample_data_folder.h"

#include <unistd.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;

bool copySampleData(const fs::path& folder)
{
    // One cache per build folder, made anew when the builder changes; older
    // caches of the same build are removed so they do not pile up.
    const auto nStamp = fs::last_write_time(RQ5_SAMPLEDATA).time_since_epoch().count();
    const std::string sPrefix = "rq5_sample_cache_" + std::to_string(std::hash<std::string>{}(RQ5_SAMPLEDATA)) + "_";
    const fs::path cache = fs::temp_directory_path() / (sPrefix + std::to_string(nStamp));
    if (!fs::exists(cache / "Data")) {
        std::error_code listError;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), listError)) {
            const std::string sName = entry.path().filename().string();
            if (sName.rfind(sPrefix, 0) == 0 && entry.path() != cache && sName.find(".building.") == std::string::npos) {
                std::error_code removeError;
                fs::remove_all(entry.path(), removeError);
            }
        }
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
    fs::copy(cache, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}
