#pragma once
// The object behind a file handle.
#include <unistd.h>

#include "platform/handle.h"

struct FileHandle final : KPlatformHandle
{
    explicit FileHandle(int nFd) : nFd(nFd) {}
    ~FileHandle() override { ::close(nFd); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int nFd;
};

// The file handle behind h, or null when h is not an open file.
FileHandle* asFileHandle(HANDLE h);
