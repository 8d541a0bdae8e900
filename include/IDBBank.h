#pragma once
// A data bank: numbered entries stored in a data file (.dbt) and an index
// file (.db), both reached through data handles.
#include <cstdint>

#include "IDataHandle.h"
#include "KUnknown.h"

struct DBBuffer
{
    std::uint8_t* pData;
    std::int32_t nLength;
};

class IDBBank : public IKUnknown
{
public:
    // Binds the bank to its two files; the bank keeps a reference to each.
    // Fails when the files are missing or not a valid bank.
    virtual KSTATUS Open(IDataHandle* pData, IDataHandle* pIndex, std::int32_t nPass) = 0;      // slot 3
    // The stored bytes of an entry in a new buffer (given back through Free).
    virtual KSTATUS Read(std::int32_t nEntry, DBBuffer* pOut, std::int32_t nPass) = 0;           // slot 4
    // Stores a copy of the buffer as the next entry; its id goes to *pnEntry when not null.
    virtual KSTATUS AddEntry(const DBBuffer* pEntry, std::int32_t* pnEntry, std::int32_t nPass) = 0; // slot 5
    // The number of entry ids (the highest id + 1).
    virtual KSTATUS GetEntryCount(std::int32_t* pnCount) = 0;                                     // slot 6
    virtual KSTATUS Free(DBBuffer* pBuffer) = 0;                                                  // slot 7
    // Drops the bank's data handles; later reads fail.
    virtual KSTATUS Close() = 0;                                                                  // slot 8
    virtual KSTATUS GetSize(std::int32_t nEntry, std::int32_t* pnSize, std::int32_t nPass) = 0;   // slot 9
    // Copies the stored bytes into pDestination, which holds GetSize bytes.
    virtual KSTATUS ReadInto(std::int32_t nEntry, void* pDestination, std::int32_t nPass) = 0;   // slot 10
};
