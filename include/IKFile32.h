#pragma once
// A small file component with ten numbered handle slots.
#include <cstdint>

#include "KUnknown.h"
#include "win32/types.h"

enum FileMode : std::uint16_t
{
    FILEMODE_WRITE = 10,          // create or replace
    FILEMODE_READ = 11,           // existing file
    FILEMODE_WRITE_EXISTING = 12, // overwrite from the start; created when missing
    FILEMODE_TEST = 13,           // does the file exist
    FILEMODE_FREE = 14,           // slot not in use
};

constexpr std::uint16_t KFILE32_SLOT_COUNT = 10;
constexpr std::uint16_t KFILE32_NO_SLOT = 0xFFFF;

enum KFileSeek : std::uint16_t
{
    KFILESEEK_BEGIN = 0,
    KFILESEEK_CURRENT = 1,
    KFILESEEK_END = 2,
};

class IKFile32 : public IKUnknown
{
public:
    virtual KSTATUS Open(std::uint16_t nMode, const char* pszPath, std::uint16_t nSlot) = 0;        // slot 3
    virtual KSTATUS Write(std::uint16_t nSlot, const void* pData, std::uint32_t nLength) = 0;      // slot 4
    // All nLength bytes or K_FAIL (then nothing is read).
    virtual KSTATUS Read(std::uint16_t nSlot, void* pBuffer, std::uint32_t nLength) = 0;           // slot 5
    virtual std::int32_t GetMode(std::uint16_t nSlot) = 0;                                         // slot 6
    virtual KSTATUS Seek(std::uint16_t nSlot, std::int16_t nDistance, std::uint16_t nMethod,
                         std::uint32_t* pnPosition) = 0;                                           // slot 7
    virtual HANDLE GetHandle(std::uint16_t nSlot) = 0;                                             // slot 8
    virtual BOOL Close(std::uint16_t nSlot) = 0;                                                   // slot 9
    virtual std::uint16_t FindFreeSlot() = 0;                                                      // slot 10
};
