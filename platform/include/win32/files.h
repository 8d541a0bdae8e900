#pragma once
// File calls in the shape the game uses, over POSIX files. Every path is a
// Windows-style path resolved by platformResolvePath (either slash, any case,
// relative to the working directory). Sharing modes are accepted and not
// enforced. Every call can be made to fail by the failure switch of its own
// name ("CreateFileA:<path as given>", "ReadFile", "WriteFile", ...).
#include "win32/types.h"

// Desired access (bits).
constexpr DWORD GENERIC_READ = 1u << 31;
constexpr DWORD GENERIC_WRITE = 1u << 30;

// Share mode (bits; not enforced).
constexpr DWORD FILE_SHARE_READ = 1u << 0;
constexpr DWORD FILE_SHARE_WRITE = 1u << 1;

// Creation disposition.
constexpr DWORD CREATE_NEW = 1;        // fails when the file exists
constexpr DWORD CREATE_ALWAYS = 2;     // creates or truncates
constexpr DWORD OPEN_EXISTING = 3;     // fails when the file is missing
constexpr DWORD OPEN_ALWAYS = 4;       // opens or creates
constexpr DWORD TRUNCATE_EXISTING = 5; // an existing file, emptied

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 1u << 4;
// Neither a file nor a folder: a pipe, a socket or a device node.
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 1u << 6;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 1u << 7;

// The handle value of a failed CreateFileA.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~static_cast<std::uintptr_t>(0));

// Move methods of SetFilePointer.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// File mappings (read-only views only).
constexpr DWORD PAGE_READONLY = 1u << 1;
constexpr DWORD FILE_MAP_READ = 1u << 2;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1u << 0;

struct WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[MAX_PATH];
};

HANDLE CreateFileA(LPCSTR pszPath, DWORD dwAccess, DWORD dwShareMode, LPVOID pSecurity, DWORD dwDisposition,
                   DWORD dwAttributes, HANDLE hTemplate);
// Reads up to nLength bytes; fewer at the end of the file is success.
BOOL ReadFile(HANDLE hFile, LPVOID pBuffer, DWORD nLength, DWORD* pnRead, LPVOID pOverlapped);
// Writes all nLength bytes or fails.
BOOL WriteFile(HANDLE hFile, LPCVOID pData, DWORD nLength, DWORD* pnWritten, LPVOID pOverlapped);
// Closes any handle the platform layer handed out.
BOOL CloseHandle(HANDLE hObject);
DWORD GetFileSize(HANDLE hFile, DWORD* pnSizeHigh);
DWORD SetFilePointer(HANDLE hFile, LONG nDistance, LONG* pnDistanceHigh, DWORD dwMethod);

// A read-only mapping of a whole, non-empty file.
HANDLE CreateFileMappingA(HANDLE hFile, LPVOID pSecurity, DWORD dwProtect, DWORD nSizeHigh, DWORD nSizeLow,
                          LPCSTR pszName);
LPVOID MapViewOfFile(HANDLE hMapping, DWORD dwAccess, DWORD nOffsetHigh, DWORD nOffsetLow, DWORD nBytes);
BOOL UnmapViewOfFile(LPCVOID pView);

// Succeeds only when it made the folder (an existing one gives FALSE).
BOOL CreateDirectoryA(LPCSTR pszPath, LPVOID pSecurity);
BOOL DeleteFileA(LPCSTR pszPath);
// Renames atomically; with MOVEFILE_REPLACE_EXISTING an existing target is replaced.
BOOL MoveFileExA(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags);

// The entries of a folder whose names match the last component ('*' and '?'
// wildcards, any case). INVALID_HANDLE_VALUE when nothing matches.
HANDLE FindFirstFileA(LPCSTR pszPattern, WIN32_FIND_DATAA* pData);
BOOL FindNextFileA(HANDLE hFind, WIN32_FIND_DATAA* pData);
BOOL FindClose(HANDLE hFind);

BOOL FileTimeToLocalFileTime(const FILETIME* pUtc, FILETIME* pLocal);
BOOL FileTimeToSystemTime(const FILETIME* pTime, SYSTEMTIME* pSystem);
