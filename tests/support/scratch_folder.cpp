#include "scratch_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "child_program.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScratchPrefix = "rq5_test_";
constexpr std::string_view kCachePrefix = "rq5_sample_cache_";

// The folder the message names when the temporary folder is unusable.
std::string namedTemporaryFolder()
{
    const char* pszFolder = std::getenv("TMPDIR");
    return pszFolder != nullptr && *pszFolder != '\0' ? pszFolder : "/tmp";
}

fs::path temporaryFolder()
{
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error) {
        throw ScratchError("cannot make a scratch folder in " + namedTemporaryFolder() + ": " + error.message());
    }
    return folder;
}

// "rq5_test_<pid>_..." of a process that has ended.
bool isLeftBehind(const std::string& sName)
{
    if (sName.rfind(kScratchPrefix, 0) != 0) {
        return false;
    }
    const std::size_t nStart = kScratchPrefix.size();
    const std::size_t nEnd = sName.find('_', nStart);
    const std::string sPid = sName.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    if (sPid.empty() || sPid.size() > 9 || sPid.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const pid_t nProcess = static_cast<pid_t>(std::stol(sPid));
    return nProcess > 0 && nProcess != ::getpid() && processHasEnded(nProcess);
}

// An entry of the temporary folder, itself rather than what a link names,
// that belongs to the user running the tests: the sweep touches no other.
bool isOwnEntry(const fs::path& entry, bool bFolder)
{
    struct stat info {};
    return ::lstat(entry.c_str(), &info) == 0 && info.st_uid == ::geteuid() && (!bFolder || S_ISDIR(info.st_mode));
}

// The longest builder note read: a path and its line end.
constexpr std::size_t kMaxNoteBytes = 4096;

enum class BuilderNote
{
    Read,
    Missing,
    Unreadable, // not a small file of this user's: nobody's builder wrote it
};

// Up to nMost bytes of an open file; false on a read error.
bool readAtMost(int nFile, std::size_t nMost, std::string& sText)
{
    sText.assign(nMost, '\0');
    std::size_t nRead = 0;
    while (nRead < nMost) {
        const ssize_t nChunk = ::read(nFile, sText.data() + nRead, nMost - nRead);
        if (nChunk == 0) {
            break;
        }
        if (nChunk < 0 && errno != EINTR) {
            return false;
        }
        nRead += nChunk > 0 ? static_cast<std::size_t>(nChunk) : 0;
    }
    sText.resize(nRead);
    return true;
}

// A cache's builder note, read without following a link or waiting on a
// pipe, and no further than a note can reach.
BuilderNote readBuilderNote(const fs::path& cache, std::string& sBuilder)
{
    const int nFile = ::open((cache / kSampleCacheBuilder).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (nFile < 0) {
        return errno == ENOENT ? BuilderNote::Missing : BuilderNote::Unreadable;
    }
    struct stat info {};
    std::string sNote;
    const bool bRead = ::fstat(nFile, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                       info.st_size <= static_cast<off_t>(kMaxNoteBytes) &&
                       readAtMost(nFile, kMaxNoteBytes + 1, sNote) && sNote.size() <= kMaxNoteBytes;
    ::close(nFile);
    if (!bRead) {
        return BuilderNote::Unreadable;
    }
    sBuilder = sNote.substr(0, sNote.find('\n'));
    return BuilderNote::Read;
}

// A cache whose builder is gone or rebuilt no longer matches its own name;
// one without a builder note is of an older layout. One whose note cannot
// be read is left alone, and never used.
bool isStaleCache(const fs::path& entry)
{
    if (entry.filename().string().rfind(kCachePrefix, 0) != 0 || !isOwnEntry(entry, true)) {
        return false;
    }
    std::string sBuilder;
    switch (readBuilderNote(entry, sBuilder)) {
    case BuilderNote::Missing:
        return true;
    case BuilderNote::Unreadable:
        return false;
    case BuilderNote::Read:
        break;
    }
    return sBuilder.empty() || sampleCacheFolder(sBuilder).filename() != entry.filename();
}

} // namespace

fs::path scratchPath(const std::string& sTag)
{
    return temporaryFolder() / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "_" + sTag);
}

void sweepScratchFolders()
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    std::vector<fs::path> gone;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isOwnEntry(it->path(), false) &&
            (isLeftBehind(it->path().filename().string()) || isStaleCache(it->path()))) {
            gone.push_back(it->path());
        }
    }
    for (const fs::path& path : gone) {
        std::error_code removeError;
        fs::remove_all(path, removeError); // a sweep beside this one may be first
    }
}

fs::path sampleCacheFolder(const fs::path& builder)
{
    std::error_code stampError;
    std::error_code folderError;
    const auto stamp = fs::last_write_time(builder, stampError);
    const fs::path folder = fs::temp_directory_path(folderError);
    if (stampError || folderError) {
        return {};
    }
    // One cache per builder; a rebuilt builder makes a new one.
    const std::size_t nKey = std::hash<std::string>{}(builder.string());
    return folder / (std::string(kCachePrefix) + std::to_string(nKey) + "_" +
                     std::to_string(stamp.time_since_epoch().count()));
}

bool isOwnSampleCache(const fs::path& cache, const fs::path& builder)
{
    std::string sBuilder;
    return isOwnEntry(cache, true) && readBuilderNote(cache, sBuilder) == BuilderNote::Read &&
           sBuilder == builder.string();
}

ScratchFolder::ScratchFolder(const std::string& sTag) : m_path(scratchPath(sTag))
{
    sweepScratchFolders();
    // Anyone may have made an entry by that name in a shared temporary
    // folder: only a folder of this user's is taken for one left over.
    std::error_code error;
    if (isOwnEntry(m_path, true)) {
        fs::remove_all(m_path, error);
    }
    if (!error && ::mkdir(m_path.c_str(), 0777) == 0) {
        return;
    }
    const int nError = error ? error.value() : errno;
    if (nError == EEXIST) {
        throw ScratchError("cannot make the scratch folder " + m_path.string() +
                           ": it is there and is not a folder of this user's");
    }
    throw ScratchError("cannot make a scratch folder in " + m_path.parent_path().string() + ": " +
                       std::strerror(nError));
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    fs::remove_all(m_path, error);
}
