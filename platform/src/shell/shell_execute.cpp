/*
 * Implements ShellExecuteA's "open" verb by spawning xdg-open on the file and waiting for it to
 * end. Any other verb, or any parameters, is reported as unsupported. Headless runs only log the
 * request.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/failure.h"
#include "platform/log.h"
#include "text_util.h"
#include "win32/shell.h"

extern char** environ;

namespace {

// ShellExecuteA returns its status as an HINSTANCE, where values above 32 mean success.
HINSTANCE shellResult(std::uintptr_t nCode)
{
    return reinterpret_cast<HINSTANCE>(nCode);
}

constexpr std::uintptr_t kShellOk = 33;
constexpr std::uintptr_t kShellNotFound = 2;

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR pszOperation, LPCSTR pszFile, LPCSTR pszParameters, LPCSTR, int)
{
    if (pszOperation == nullptr || lowercase(pszOperation) != "open" ||
        (pszParameters != nullptr && pszParameters[0] != '\0')) {
        platformUnsupported("ShellExecuteA other than \"open\" without parameters");
        return shellResult(kShellNotFound);
    }
    // A leading '-' would read as an option of the opener.
    if (pszFile == nullptr || pszFile[0] == '\0' || pszFile[0] == '-' || platformShouldFail("ShellExecuteA")) {
        return shellResult(kShellNotFound);
    }
    if (platformIsHeadless()) {
        platformLog("would open %s", pszFile);
        return shellResult(kShellOk);
    }
    char szOpener[] = "xdg-open";
    std::string sFile(pszFile);
    char* argv[] = {szOpener, sFile.data(), nullptr};
    pid_t nChild = 0;
    // posix_spawnp searches PATH for the opener; a nonzero result means it could not be started.
    if (::posix_spawnp(&nChild, szOpener, nullptr, nullptr, argv, environ) != 0) {
        platformLog("cannot open %s: xdg-open is not available", pszFile);
        return shellResult(kShellNotFound);
    }
    // xdg-open hands the work on and ends at once; reap it so no zombie stays.
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    // Succeeds only if xdg-open exited normally with status 0; a signal or a nonzero exit counts
    // as not found.
    return shellResult(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0 ? kShellOk : kShellNotFound);
}
