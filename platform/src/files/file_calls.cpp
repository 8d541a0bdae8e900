/*
 * Implements Win32 file calls over POSIX descriptors. CreateFileA resolves the path and opens a
 * regular file into a FileHandle. ReadFile, WriteFile, GetFileSize and SetFilePointer reach that
 * handle through asFileHandle. The path calls create directories, delete files and rename them.
 * Each call first asks platformShouldFail, keyed by the call's name and, for path calls, the path
 * given.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "file_handle.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "win32/files.h"

namespace {

// The access bits pick the open mode, and neither read nor write gives O_RDONLY. The disposition
// adds the create, exclusive and truncate flags. An unknown disposition gives -1, which
// CreateFileA turns into INVALID_HANDLE_VALUE.
int openFlags(DWORD dwAccess, DWORD dwDisposition)
{
    const bool bRead = (dwAccess & GENERIC_READ) != 0;
    const bool bWrite = (dwAccess & GENERIC_WRITE) != 0;
    int nFlags = bRead && bWrite ? O_RDWR : bWrite ? O_WRONLY : O_RDONLY;
    switch (dwDisposition) {
    case CREATE_NEW: return nFlags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return nFlags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return nFlags;
    case OPEN_ALWAYS: return nFlags | O_CREAT;
    case TRUNCATE_EXISTING: return nFlags | O_TRUNC;
    default: return -1;
    }
}

} // namespace

// The dynamic_cast yields null for handles of other kinds, such as mappings and searches, so file
// calls refuse them.
FileHandle* asFileHandle(HANDLE h)
{
    return isUsableHandle(h) ? dynamic_cast<FileHandle*>(h) : nullptr;
}

HANDLE CreateFileA(LPCSTR pszPath, DWORD dwAccess, DWORD, LPVOID, DWORD dwDisposition, DWORD, HANDLE)
{
    if (pszPath == nullptr || platformShouldFail("CreateFileA", pszPath)) {
        return INVALID_HANDLE_VALUE;
    }
    const int nFlags = openFlags(dwAccess, dwDisposition);
    if (nFlags < 0) {
        return INVALID_HANDLE_VALUE;
    }
    std::string sPath;
    // sPath is used even when the resolve reports false, as MoveFileExA also does for a target
    // that does not exist yet.
    platformResolvePath(pszPath, sPath);
    // Opened without waiting: a named pipe in a file's place would block the
    // open until a writer came. Only regular files are files here.
    const int nFd = ::open(sPath.c_str(), nFlags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (nFd < 0) {
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    // Directories, devices and pipes are closed and refused. For a regular file, O_NONBLOCK is
    // cleared so that later reads and writes wait as usual.
    const int nStatus = ::fcntl(nFd, F_GETFL);
    if (::fstat(nFd, &st) != 0 || !S_ISREG(st.st_mode) || nStatus < 0 ||
        ::fcntl(nFd, F_SETFL, nStatus & ~O_NONBLOCK) != 0) {
        ::close(nFd);
        return INVALID_HANDLE_VALUE;
    }
    return new FileHandle(nFd);
}

// Reads until nLength bytes have arrived or the file ends. TRUE with a smaller count means end of
// file. *pnRead starts at 0, so a failure reports nothing read.
BOOL ReadFile(HANDLE hFile, LPVOID pBuffer, DWORD nLength, DWORD* pnRead, LPVOID)
{
    if (pnRead != nullptr) {
        *pnRead = 0;
    }
    FileHandle* pFile = asFileHandle(hFile);
    if (pFile == nullptr || (pBuffer == nullptr && nLength > 0) || platformShouldFail("ReadFile")) {
        return FALSE;
    }
    auto* pOut = static_cast<char*>(pBuffer);
    DWORD nDone = 0;
    while (nDone < nLength) {
        const ssize_t n = ::read(pFile->nFd, pOut + nDone, nLength - nDone);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return FALSE;
        }
        if (n == 0) {
            break;
        }
        nDone += static_cast<DWORD>(n);
    }
    if (pnRead != nullptr) {
        *pnRead = nDone;
    }
    return TRUE;
}

// Stops at the first error other than EINTR, or at a zero-byte write. It returns TRUE only when
// every byte was written, and *pnWritten still gives the count reached.
BOOL WriteFile(HANDLE hFile, LPCVOID pData, DWORD nLength, DWORD* pnWritten, LPVOID)
{
    if (pnWritten != nullptr) {
        *pnWritten = 0;
    }
    FileHandle* pFile = asFileHandle(hFile);
    if (pFile == nullptr || (pData == nullptr && nLength > 0) || platformShouldFail("WriteFile")) {
        return FALSE;
    }
    const auto* pIn = static_cast<const char*>(pData);
    DWORD nDone = 0;
    while (nDone < nLength) {
        const ssize_t n = ::write(pFile->nFd, pIn + nDone, nLength - nDone);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        nDone += static_cast<DWORD>(n);
    }
    if (pnWritten != nullptr) {
        *pnWritten = nDone;
    }
    return nDone == nLength ? TRUE : FALSE;
}

// A 5 GiB file (0x140000000 bytes) returns 0x40000000 and stores 1 in *pnSizeHigh.
DWORD GetFileSize(HANDLE hFile, DWORD* pnSizeHigh)
{
    FileHandle* pFile = asFileHandle(hFile);
    struct stat st {};
    if (pFile == nullptr || ::fstat(pFile->nFd, &st) != 0) {
        return INVALID_FILE_SIZE;
    }
    const auto nSize = static_cast<std::uint64_t>(st.st_size);
    if (pnSizeHigh != nullptr) {
        *pnSizeHigh = static_cast<DWORD>(nSize >> 32);
    }
    return static_cast<DWORD>(nSize);
}

DWORD SetFilePointer(HANDLE hFile, LONG nDistance, LONG* pnDistanceHigh, DWORD dwMethod)
{
    FileHandle* pFile = asFileHandle(hFile);
    // Indexed by dwMethod, since Win32 numbers FILE_BEGIN, FILE_CURRENT and FILE_END as 0, 1 and
    // 2.
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (pFile == nullptr || dwMethod > FILE_END) {
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value; with one,
    // the two form a signed 64-bit value.
    std::int64_t nMove = nDistance;
    if (pnDistanceHigh != nullptr) {
        // High 0xFFFFFFFF with low 0xFFFFFFF6 gives -10. Without a high part, -10 is simply
        // sign-extended.
        nMove = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*pnDistanceHigh)) << 32) |
                                          static_cast<std::uint32_t>(nDistance));
    }
    const off_t nPosition = ::lseek(pFile->nFd, static_cast<off_t>(nMove), kWhence[dwMethod]);
    if (nPosition < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    // The new position is split the same way: the low 32 bits are returned and the high 32 bits go
    // back through pnDistanceHigh.
    if (pnDistanceHigh != nullptr) {
        *pnDistanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(nPosition) >> 32);
    }
    return static_cast<DWORD>(nPosition);
}

BOOL CreateDirectoryA(LPCSTR pszPath, LPVOID)
{
    if (pszPath == nullptr || platformShouldFail("CreateDirectoryA", pszPath)) {
        return FALSE;
    }
    std::string sPath;
    platformResolvePath(pszPath, sPath);
    return ::mkdir(sPath.c_str(), 0755) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR pszPath)
{
    if (pszPath == nullptr || platformShouldFail("DeleteFileA", pszPath)) {
        return FALSE;
    }
    std::string sPath;
    if (!platformResolvePath(pszPath, sPath)) {
        return FALSE;
    }
    return ::unlink(sPath.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags)
{
    // The failure switch is keyed on the destination path.
    if (pszFrom == nullptr || pszTo == nullptr || platformShouldFail("MoveFileExA", pszTo)) {
        return FALSE;
    }
    std::string sFrom;
    std::string sTo;
    if (!platformResolvePath(pszFrom, sFrom)) {
        return FALSE;
    }
    // A false result means no target is there, which lets the rename go ahead even without
    // MOVEFILE_REPLACE_EXISTING.
    const bool bTargetExists = platformResolvePath(pszTo, sTo);
    if (bTargetExists && (dwFlags & MOVEFILE_REPLACE_EXISTING) == 0) {
        return FALSE;
    }
    // A file written anew to replace another (settings, save games) keeps
    // the permissions the replaced one had.
    struct stat target{};
    // The mode is copied before the rename, because afterwards the replaced file is gone.
    if (bTargetExists && ::stat(sTo.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
        ::chmod(sFrom.c_str(), target.st_mode & 07777);
    }
    return ::rename(sFrom.c_str(), sTo.c_str()) == 0 ? TRUE : FALSE;
}
