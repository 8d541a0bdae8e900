/*
 * Writes diagnostic lines to stderr, each with a fixed prefix and a closing newline. It can also
 * report a message just once per key for the life of the process.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

void writeLine(const char* pszFormat, std::va_list args)
{
    std::fputs("rq5: ", stderr);
    std::vfprintf(stderr, pszFormat, args);
    std::fputc('\n', stderr);
}

} // namespace

void platformLog(const char* pszFormat, ...)
{
    std::va_list args;
    va_start(args, pszFormat);
    writeLine(pszFormat, args);
    va_end(args);
}

bool platformLogOnce(const char* pszKey, const char* pszFormat, ...)
{
    static std::mutex s_mutex;
    // Keys already reported; none is ever removed.
    static std::set<std::string, std::less<>> s_reported;
    {
        std::lock_guard lock(s_mutex);
        // A null key counts as the empty key, so all null-keyed messages share one report. The
        // lock covers only the set; the write happens after it is released.
        if (!s_reported.emplace(pszKey != nullptr ? pszKey : "").second) {
            return false;
        }
    }
    std::va_list args;
    va_start(args, pszFormat);
    writeLine(pszFormat, args);
    va_end(args);
    return true;
}

bool platformLogDamagedFile(const char* pszPath, const char* pszWhy)
{
    // Keyed by path alone, so a later report on the same file with another reason is dropped.
    const std::string sKey = std::string("damaged file ") + (pszPath != nullptr ? pszPath : "");
    return platformLogOnce(sKey.c_str(), "data file %s is missing or damaged: %s", pszPath != nullptr ? pszPath : "",
                           pszWhy != nullptr ? pszWhy : "cannot be read");
}

int platformUnsupported(const char* pszCall)
{
    platformLog("%s is not provided by this platform layer", pszCall);
    return -1;
}
