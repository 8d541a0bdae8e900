/*
 * Read-only file mappings. CreateFileMappingA duplicates an open file's descriptor and records the
 * file's size in a MappingHandle. MapViewOfFile maps the file from offset 0 and enters the view's
 * size in a process-wide table. UnmapViewOfFile looks that size up, then unmaps and forgets the
 * view.
 */
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "file_handle.h"
#include "platform/failure.h"
#include "win32/files.h"

namespace {

struct MappingHandle final : KPlatformHandle
{
    MappingHandle(int nFd, std::size_t nSize) : nFd(nFd), nSize(nSize) {}
    ~MappingHandle() override { ::close(nFd); }
    MappingHandle(const MappingHandle&) = delete;
    MappingHandle& operator=(const MappingHandle&) = delete;

    int nFd;
    std::size_t nSize;
};

// Views outlive their mapping handle, as on Windows; the sizes they need for
// unmapping are kept here.
struct ViewTable
{
    std::mutex mutex;
    std::map<const void*, std::size_t> sizes;
};

ViewTable& views()
{
    static ViewTable s_views;
    return s_views;
}

} // namespace

HANDLE CreateFileMappingA(HANDLE hFile, LPVOID, DWORD dwProtect, DWORD, DWORD, LPCSTR)
{
    FileHandle* pFile = asFileHandle(hFile);
    // Only PAGE_READONLY is accepted, and an empty file is refused because mmap cannot map zero
    // bytes.
    if (pFile == nullptr || dwProtect != PAGE_READONLY || platformShouldFail("CreateFileMappingA")) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(pFile->nFd, &st) != 0 || st.st_size <= 0) {
        return nullptr;
    }
    // Its own descriptor lets the mapping live on after the file handle is closed.
    const int nFd = ::dup(pFile->nFd);
    if (nFd < 0) {
        return nullptr;
    }
    return new MappingHandle(nFd, static_cast<std::size_t>(st.st_size));
}

LPVOID MapViewOfFile(HANDLE hMapping, DWORD dwAccess, DWORD nOffsetHigh, DWORD nOffsetLow, DWORD nBytes)
{
    auto* pMapping = isUsableHandle(hMapping) ? dynamic_cast<MappingHandle*>(hMapping) : nullptr;
    if (pMapping == nullptr || dwAccess != FILE_MAP_READ || nOffsetHigh != 0 || nOffsetLow != 0 ||
        platformShouldFail("MapViewOfFile")) {
        return nullptr;
    }
    // nBytes of 0 means the whole file, and a size larger than the file is refused.
    const std::size_t nSize = nBytes == 0 ? pMapping->nSize : nBytes;
    if (nSize > pMapping->nSize) {
        return nullptr;
    }
    void* pView = ::mmap(nullptr, nSize, PROT_READ, MAP_PRIVATE, pMapping->nFd, 0);
    if (pView == MAP_FAILED) {
        return nullptr;
    }
    ViewTable& table = views();
    std::lock_guard lock(table.mutex);
    table.sizes[pView] = nSize;
    return pView;
}

BOOL UnmapViewOfFile(LPCVOID pView)
{
    ViewTable& table = views();
    std::lock_guard lock(table.mutex);
    auto it = table.sizes.find(pView);
    // A pointer that MapViewOfFile never returned, or one already unmapped, gives FALSE.
    if (it == table.sizes.end()) {
        return FALSE;
    }
    ::munmap(const_cast<void*>(pView), it->second);
    table.sizes.erase(it);
    return TRUE;
}
