// The DataHandle library: one file of a data bank or a small data file, open
// for reading and writing, over the Win32 file calls.
#include <string>

#include "IDataHandle.h"
#include "KComponent.h"
#include "platform/paths.h"
#include "win32/files.h"

namespace {

// True when the path has no folder part, or when its folder, separator included, resolves through
// platformResolvePath. Open uses it to decide whether a missing file can be created later.
bool folderExists(const std::string& sPath)
{
    const auto nSlash = sPath.find_last_of("\\/");
    if (nSlash == std::string::npos) {
        return true;
    }
    std::string sFolder;
    return platformResolvePath(sPath.substr(0, nSlash + 1).c_str(), sFolder);
}

class DataHandle final : public KComponent<IDataHandle, IID_IDataHandle>
{
public:
    ~DataHandle() override { Close(); }

    // An existing file opens for reading and writing, or for reading only
    // when it cannot be written. A missing file in an existing folder opens
    // empty; the first Write creates it.
    KSTATUS Open(const DataHandleOpenParams* pParams) override
    {
        // Any file already open is closed first, so a failed Open leaves the object closed.
        Close();
        if (pParams == nullptr || pParams->nMode != DATAHANDLE_MODE_READ_WRITE || pParams->pszPath == nullptr) {
            return K_FAIL;
        }
        const std::string sPath = pParams->pszPath;
        // Tries read-write access first and falls back to read-only.
        m_hFile = openFile(sPath, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
        if (m_hFile == INVALID_HANDLE_VALUE) {
            m_hFile = openFile(sPath, GENERIC_READ, OPEN_EXISTING);
        }
        if (m_hFile == INVALID_HANDLE_VALUE) {
            std::string sResolved;
            // Open succeeds without a handle only when the file itself does not resolve but its
            // folder does. Until Write creates the file, Seek and GetSize work on a position and a
            // size of 0.
            if (platformResolvePath(sPath.c_str(), sResolved) || !folderExists(sPath)) {
                return K_FAIL; // there but unreadable, or nowhere to create it
            }
            m_bCreateOnWrite = true;
        }
        m_sPath = sPath;
        m_nPosition = 0;
        m_bOpen = true;
        return K_OK;
    }

    KSTATUS Close() override
    {
        if (m_hFile != INVALID_HANDLE_VALUE) {
            CloseHandle(m_hFile);
            m_hFile = INVALID_HANDLE_VALUE;
        }
        // Close returns K_FAIL when nothing was open, which includes the Close that Open starts
        // with; Open ignores that result.
        const bool bWasOpen = m_bOpen;
        m_bOpen = false;
        m_bCreateOnWrite = false;
        return bWasOpen ? K_OK : K_FAIL;
    }

    KSTATUS Seek(std::int32_t nPosition) override
    {
        if (!m_bOpen || nPosition < 0) {
            return K_FAIL;
        }
        // With no handle yet only the stored position moves, and createIfPending applies it once
        // the file exists.
        if (m_hFile != INVALID_HANDLE_VALUE && SetFilePointer(m_hFile, nPosition, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
            return K_FAIL;
        }
        m_nPosition = nPosition;
        return K_OK;
    }

    // All nLength bytes from the position, or K_FAIL without reading.
    KSTATUS Read(void* pBuffer, std::int32_t nLength) override
    {
        std::int32_t nSize = 0;
        // The whole request is checked against size minus position, so a short file fails without
        // reading. GetSize fails when nothing is open, and while creation is pending the size is
        // 0, so only a zero-length read succeeds.
        if (nLength < 0 || (pBuffer == nullptr && nLength > 0) || KFailed(GetSize(&nSize)) || nSize - m_nPosition < nLength) {
            return K_FAIL;
        }
        if (nLength == 0) {
            return K_OK;
        }
        DWORD nRead = 0;
        if (!ReadFile(m_hFile, pBuffer, static_cast<DWORD>(nLength), &nRead, nullptr) ||
            nRead != static_cast<DWORD>(nLength)) {
            // After a failed or short read, the file pointer goes back to m_nPosition so the
            // handle and the stored position stay in step; Write does the same.
            SetFilePointer(m_hFile, m_nPosition, nullptr, FILE_BEGIN);
            return K_FAIL;
        }
        m_nPosition += nLength;
        return K_OK;
    }

    KSTATUS Write(const void* pData, std::int32_t nLength) override
    {
        if (!m_bOpen || nLength < 0 || (pData == nullptr && nLength > 0) || !createIfPending()) {
            return K_FAIL;
        }
        DWORD nWritten = 0;
        if (!WriteFile(m_hFile, pData, static_cast<DWORD>(nLength), &nWritten, nullptr) ||
            nWritten != static_cast<DWORD>(nLength)) {
            SetFilePointer(m_hFile, m_nPosition, nullptr, FILE_BEGIN);
            return K_FAIL;
        }
        m_nPosition += nLength;
        return K_OK;
    }

    KSTATUS GetSize(std::int32_t* pnSize) override
    {
        if (!m_bOpen || pnSize == nullptr) {
            return K_FAIL;
        }
        if (m_hFile == INVALID_HANDLE_VALUE) {
            *pnSize = 0;
            return K_OK;
        }
        DWORD nHigh = 0;
        const DWORD nLow = GetFileSize(m_hFile, &nHigh);
        // A size that does not fit a non-negative int32 is rejected, not truncated; e.g.
        // 0x80000000 bytes fails.
        if (nLow == INVALID_FILE_SIZE || nHigh != 0 || nLow > 0x7FFFFFFFu) {
            return K_FAIL;
        }
        *pnSize = static_cast<std::int32_t>(nLow);
        return K_OK;
    }

private:
    static HANDLE openFile(const std::string& sPath, DWORD dwAccess, DWORD dwDisposition)
    {
        // FILE_SHARE_READ lets other handles read the file while this one is open, but not write
        // to it.
        return CreateFileA(sPath.c_str(), dwAccess, FILE_SHARE_READ, nullptr, dwDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    bool createIfPending()
    {
        if (!m_bCreateOnWrite) {
            return m_hFile != INVALID_HANDLE_VALUE;
        }
        // OPEN_ALWAYS creates the file, or opens one made since Open. The pointer then moves to
        // the position set by earlier Seeks.
        m_hFile = openFile(m_sPath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
        if (m_hFile == INVALID_HANDLE_VALUE) {
            return false;
        }
        m_bCreateOnWrite = false;
        return SetFilePointer(m_hFile, m_nPosition, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
    }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    std::string m_sPath;
    std::int32_t m_nPosition = 0;
    bool m_bOpen = false;
    // Set by Open for a missing file in an existing folder; cleared once Write creates the file,
    // and on Close.
    bool m_bCreateOnWrite = false;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<DataHandle>();
}
