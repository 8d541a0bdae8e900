#pragma once
// The data bank front end: every picture, text and value of the main data
// bank by {bank id, entry id}, decoded by the entry's leading codec byte.
#include <cstdint>

#include "IDBBank.h"
#include "KUnknown.h"

struct DBKey
{
    std::int32_t nBank;
    std::int32_t nEntry;
};

// The first byte of every stored entry.
enum EntryCodec : std::uint8_t
{
    ENTRYCODEC_NONE = 0,
    ENTRYCODEC_RLE = 1,
    ENTRYCODEC_RLE4 = 2,
    ENTRYCODEC_RLE8 = 3,
    ENTRYCODEC_HUFFMAN = 4,
};

class IDBAccess : public IKUnknown
{
public:
    virtual KSTATUS Open(const char* pszBankName) = 0;                                         // slot 3
    virtual KSTATUS ReadEntry(const DBKey* pKey, DBBuffer* pOut, std::int32_t nPass) = 0;       // slot 4
    virtual KSTATUS FreeBuffer(DBBuffer* pBuffer) = 0;                                          // slot 5
    virtual KSTATUS GetBank(std::int32_t nBank, IDBBank** ppBank, std::int32_t nPass) = 0;      // slot 6
    virtual KSTATUS GetDecodedSize(const DBKey* pKey, std::int32_t* pnSize, std::int32_t nPass) = 0; // slot 7
    virtual KSTATUS ReadEntryInto(const DBKey* pKey, void* pDestination, std::int32_t nPass) = 0; // slot 8
    virtual KSTATUS GetBankAgain(std::int32_t nBank, IDBBank** ppBank, std::int32_t nPass) = 0; // slot 9
    virtual KSTATUS GetName(char** ppszName) = 0;                                               // slot 10
    virtual KSTATUS GetPath(std::int32_t nBank, char** ppszPath, std::int32_t nPass) = 0;       // slot 11
    virtual KSTATUS FreeString(char** ppszString) = 0;                                          // slot 12
};
