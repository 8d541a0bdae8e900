// Save-game files: written beside the slot and moved over it when complete,
// read back through a read-only mapping.
#include "kernel/save_game.h"

#include <cstdio>

#include "kernel/game_world.h"
#include "win32/files.h"
#include "win32/module.h"

namespace {
// Names the file written next to the slot; it replaces the slot only after a complete write, so a
// failed save leaves the old slot as it was.
constexpr const char* TEMP_SUFFIX = ".new";

// A short write counts as failure, and so does a failed CloseHandle, so a true result means the
// whole buffer was written and the handle closed.
bool writeWhole(const char* pszPath, const std::uint8_t* pData, std::uint32_t nSize)
{
    // CREATE_ALWAYS truncates any file already at the temporary path.
    HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD nWritten = 0;
    const bool bWritten = WriteFile(hFile, pData, nSize, &nWritten, nullptr) && nWritten == nSize;
    const bool bClosed = CloseHandle(hFile);
    return bWritten && bClosed;
}
} // namespace

std::string getProgramFolder()
{
    char szProgram[2048] = {};
    const DWORD nLength = GetModuleFileNameA(nullptr, szProgram, sizeof(szProgram));
    // When the name fills the whole buffer it may be cut short, so an empty string is used and the
    // folder comes back empty. Example: "D:\RQ5\RQ5.exe" gives "D:\RQ5\".
    const std::string sProgram(szProgram, nLength < sizeof(szProgram) ? nLength : 0);
    const std::size_t nSplit = sProgram.find_last_of("/\\");
    return nSplit == std::string::npos ? std::string() : sProgram.substr(0, nSplit + 1);
}

std::string getSaveSlotPath(const std::string& sProgramFolder, std::int32_t nSlot)
{
    // Slot 2 under "D:\RQ5\" gives "D:\RQ5\GameProgress/Progress2.sav"; the Windows file calls
    // accept both separators.
    return sProgramFolder + SAVE_FOLDER + "/Progress" + std::to_string(nSlot) + ".sav";
}

void formatSlotTime(const SYSTEMTIME& time, std::string& sDate, std::string& sTime)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%02u/%02u/%02u", time.wYear, time.wMonth, time.wDay);
    sDate = sz;
    std::snprintf(sz, sizeof(sz), "%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    sTime = sz;
}

bool writeSaveGameFile(GameWorld& world, const char* pszPath)
{
    std::uint8_t* pBuffer = nullptr;
    std::uint32_t nSize = 0;
    // world.save hands back a buffer made with new[], freed below with delete[] once it is
    // written.
    if (!world.save(pBuffer, nSize)) {
        return false;
    }
    const std::string sTemp = std::string(pszPath) + TEMP_SUFFIX;
    // A save killed part way left its new file: it is no longer wanted.
    DeleteFileA(sTemp.c_str());
    bool bSaved = writeWhole(sTemp.c_str(), pBuffer, nSize);
    delete[] pBuffer;
    // The short-circuit runs the move only after a full write; MOVEFILE_REPLACE_EXISTING lets it
    // replace the old slot.
    bSaved = bSaved && MoveFileExA(sTemp.c_str(), pszPath, MOVEFILE_REPLACE_EXISTING);
    if (!bSaved) {
        // Any failure removes the temporary file, so only the previous slot file remains.
        DeleteFileA(sTemp.c_str());
    }
    return bSaved;
}

bool readSaveGameFile(GameWorld& world, const char* pszPath)
{
    HANDLE hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD nHigh = 0;
    const DWORD nSize = GetFileSize(hFile, &nHigh);
    // A size error or a file of 4 GiB or more (nHigh nonzero) is never mapped; a zero-length file
    // cannot be mapped either and takes the empty branch.
    HANDLE hMapping = nSize != INVALID_FILE_SIZE && nHigh == 0
                          ? CreateFileMappingA(hFile, nullptr, PAGE_READONLY, 0, 0, nullptr)
                          : nullptr;
    const void* pView = hMapping != nullptr ? MapViewOfFile(hMapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    bool bLoaded = false;
    if (pView != nullptr) {
        // The view is unmapped right after, so world.load must not keep pointers into it.
        bLoaded = world.load(static_cast<const std::uint8_t*>(pView), nSize);
        UnmapViewOfFile(pView);
    } else {
        // An empty or unmappable file is a damaged save.
        bLoaded = world.load(nullptr, 0);
    }
    if (hMapping != nullptr) {
        CloseHandle(hMapping);
    }
    CloseHandle(hFile);
    return bLoaded;
}

void listSaveSlots(std::vector<SaveSlotInfo>& out)
{
    listSaveSlots(getProgramFolder(), out);
}

void listSaveSlots(const std::string& sProgramFolder, std::vector<SaveSlotInfo>& out)
{
    // Failure because the folder already exists is ignored.
    CreateDirectoryA((sProgramFolder + SAVE_FOLDER).c_str(), nullptr);
    for (std::int32_t n = 0; n < SAVE_SLOT_COUNT; ++n) {
        SaveSlotInfo info;
        info.sPath = getSaveSlotPath(sProgramFolder, n);
        WIN32_FIND_DATAA data{};
        // With no wildcard in the name, only that exact file matches.
        HANDLE hFind = FindFirstFileA(info.sPath.c_str(), &data);
        // A folder or a pipe under a slot's name is no save: the slot is empty.
        const DWORD nNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
        if (hFind != INVALID_HANDLE_VALUE && (data.dwFileAttributes & nNotAFile) == 0) {
            info.bExists = 1;
            FILETIME local{};
            FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
            FileTimeToSystemTime(&local, &info.lastWriteTime);
            formatSlotTime(info.lastWriteTime, info.sDateText, info.sTimeText);
        }
        // The find handle is closed even when the match was a folder or device.
        if (hFind != INVALID_HANDLE_VALUE) {
            FindClose(hFind);
        }
        // One entry per slot in slot order; out is not cleared, so a caller that passes an empty
        // vector can index it by slot number.
        out.push_back(info);
    }
}
