/*
 * Opens files as loader-made data handles and combines a data file and an index file into a bank.
 * Each function hands back one reference or null, and releases what it made when a later step
 * fails.
 */
#include "bank_files.h"

#include "loader_client.h"

IDataHandle* openDataHandle(const std::string& sPath)
{
    std::int32_t nMode = DATAHANDLE_MODE_READ_WRITE;
    auto* pHandle = makeInterfaceThroughLoader<IDataHandle>(IID_IDataHandle, &nMode);
    const DataHandleOpenParams params{DATAHANDLE_MODE_READ_WRITE, sPath.c_str()};
    // The handle is released when Open fails, so the caller gets null instead of a handle that is
    // not open.
    if (pHandle != nullptr && KFailed(pHandle->Open(&params))) {
        KSafeRelease(pHandle);
    }
    return pHandle;
}

IDBBank* openBankFiles(const std::string& sData, const std::string& sIndex)
{
    IDataHandle* pData = openDataHandle(sData);
    IDataHandle* pIndex = openDataHandle(sIndex);
    IDBBank* pBank = nullptr;
    if (pData != nullptr && pIndex != nullptr) {
        pBank = makeInterfaceThroughLoader<IDBBank>(IID_IDBBank);
        if (pBank != nullptr && KFailed(pBank->Open(pData, pIndex, -1))) {
            KSafeRelease(pBank);
        }
    }
    // Both handles are released on every path, including when only one of the two opened.
    KSafeRelease(pData);
    KSafeRelease(pIndex);
    return pBank;
}
