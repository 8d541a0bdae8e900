#pragma once
// A data handle: one open file of a data bank or a small data file.
#include <cstdint>

#include "KUnknown.h"

// Mode 1: read and write. An existing file opens for reading and writing (or
// for reading only when it cannot be written); a missing file in an existing
// folder opens empty and is created by the first Write.
constexpr std::int32_t DATAHANDLE_MODE_READ_WRITE = 1;

struct DataHandleOpenParams
{
    std::int32_t nMode;
    const char* pszPath;
};

class IDataHandle : public IKUnknown
{
public:
    virtual KSTATUS Open(const DataHandleOpenParams* pParams) = 0;   // slot 3
    virtual KSTATUS Close() = 0;                                      // slot 4
    virtual KSTATUS Seek(std::int32_t nPosition) = 0;                 // slot 5: from the start
    virtual KSTATUS Read(void* pBuffer, std::int32_t nLength) = 0;    // slot 6: all or K_FAIL
    virtual KSTATUS Write(const void* pData, std::int32_t nLength) = 0; // slot 7: all or K_FAIL
    virtual KSTATUS GetSize(std::int32_t* pnSize) = 0;                // slot 8
};
