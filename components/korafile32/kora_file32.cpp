// The KoraFile32 library: ten numbered file slots over the Win32 file calls.
#include <array>

#include "IKFile32.h"
#include "KComponent.h"
#include "win32/files.h"

namespace {

// Each slot pairs a handle with the mode it was opened in. FILEMODE_FREE marks a slot with no
// handle, and only bind and Close change the pair.
class KoraFile32 final : public KComponent<IKFile32, IID_IKFile32>
{
public:
    KoraFile32()
    {
        m_hFiles.fill(nullptr);
        m_nModes.fill(FILEMODE_FREE);
    }

    ~KoraFile32() override
    {
        // Only slots still open are closed, so a destroyed component leaves no handle behind.
        for (std::uint16_t nSlot = 0; nSlot < KFILE32_SLOT_COUNT; ++nSlot) {
            if (m_nModes[nSlot] != FILEMODE_FREE) {
                Close(nSlot);
            }
        }
    }

    KSTATUS Open(std::uint16_t nMode, const char* pszPath, std::uint16_t nSlot) override
    {
        switch (nMode) {
        case FILEMODE_WRITE:
            // Write first creates or truncates the file with CREATE_ALWAYS, and falls back to
            // CREATE_NEW only if that fails.
            return bind(nSlot, nMode, pszPath, GENERIC_WRITE, CREATE_ALWAYS, CREATE_NEW);
        case FILEMODE_READ:
            // Both dispositions are the same, so bind tries only once.
            return bind(nSlot, nMode, pszPath, GENERIC_READ, OPEN_EXISTING, OPEN_EXISTING);
        case FILEMODE_WRITE_EXISTING:
            // Opens an existing file without truncating it, and creates an empty file when it is
            // missing.
            return bind(nSlot, nMode, pszPath, GENERIC_WRITE, OPEN_EXISTING, CREATE_ALWAYS);
        case FILEMODE_TEST: {
            // The test opens and closes at once and takes no slot, so nSlot plays no part.
            HANDLE h = openFile(pszPath, GENERIC_READ, OPEN_EXISTING);
            if (h == INVALID_HANDLE_VALUE) {
                return K_FAIL;
            }
            CloseHandle(h);
            return K_OK;
        }
        default:
            return K_OK;
        }
    }

    KSTATUS Write(std::uint16_t nSlot, const void* pData, std::uint32_t nLength) override
    {
        if (!isOpenIn(nSlot, FILEMODE_WRITE) && !isOpenIn(nSlot, FILEMODE_WRITE_EXISTING)) {
            return K_FAIL;
        }
        DWORD nWritten = 0;
        const BOOL bOk = WriteFile(m_hFiles[nSlot], pData, nLength, &nWritten, nullptr);
        // A short write counts as failure even when WriteFile itself succeeds.
        return bOk && nWritten == nLength ? K_OK : K_FAIL;
    }

    // A block that the rest of the file cannot fill is refused before
    // anything is read, so the caller's buffer keeps its values.
    KSTATUS Read(std::uint16_t nSlot, void* pBuffer, std::uint32_t nLength) override
    {
        if (!isOpenIn(nSlot, FILEMODE_READ)) {
            return K_FAIL;
        }
        HANDLE h = m_hFiles[nSlot];
        LONG nHigh = 0;
        const DWORD nLow = SetFilePointer(h, 0, &nHigh, FILE_CURRENT);
        DWORD nSizeHigh = 0;
        const DWORD nSizeLow = GetFileSize(h, &nSizeHigh);
        // Position and size are joined from their high and low halves, so files over 4 GB compare
        // correctly.
        const std::int64_t nPosition = (static_cast<std::int64_t>(nHigh) << 32) | nLow;
        const std::int64_t nSize = (static_cast<std::int64_t>(nSizeHigh) << 32) | nSizeLow;
        // Example: with size 100, position 90 and nLength 20, 10 bytes are left, under 20, so
        // nothing is read and K_FAIL comes back.
        if (nLow == INVALID_SET_FILE_POINTER || nSizeLow == INVALID_FILE_SIZE || nSize - nPosition < nLength) {
            return K_FAIL;
        }
        DWORD nRead = 0;
        const BOOL bOk = ReadFile(h, pBuffer, nLength, &nRead, nullptr);
        return bOk && nRead == nLength ? K_OK : K_FAIL;
    }

    std::int32_t GetMode(std::uint16_t nSlot) override
    {
        // -1 marks an out-of-range slot.
        return nSlot < KFILE32_SLOT_COUNT ? m_nModes[nSlot] : -1;
    }

    KSTATUS Seek(std::uint16_t nSlot, std::int16_t nDistance, std::uint16_t nMethod, std::uint32_t* pnPosition) override
    {
        if (nSlot >= KFILE32_SLOT_COUNT || m_nModes[nSlot] == FILEMODE_FREE) {
            return K_FAIL;
        }
        // A null high part makes this a 32-bit seek: nDistance is a signed 16-bit offset, and the
        // result is the new position's low 32 bits.
        const DWORD nPosition = SetFilePointer(m_hFiles[nSlot], nDistance, nullptr, nMethod);
        if (nPosition == INVALID_SET_FILE_POINTER) {
            return K_FAIL;
        }
        if (pnPosition != nullptr) {
            *pnPosition = nPosition;
        }
        return K_OK;
    }

    HANDLE GetHandle(std::uint16_t nSlot) override
    {
        return nSlot < KFILE32_SLOT_COUNT ? m_hFiles[nSlot] : nullptr;
    }

    BOOL Close(std::uint16_t nSlot) override
    {
        if (nSlot >= KFILE32_SLOT_COUNT || m_nModes[nSlot] == FILEMODE_FREE) {
            return FALSE;
        }
        // The slot is freed even when CloseHandle fails, so it can be reused; the failure is only
        // reported.
        const BOOL bClosed = CloseHandle(m_hFiles[nSlot]);
        m_hFiles[nSlot] = nullptr;
        m_nModes[nSlot] = FILEMODE_FREE;
        return bClosed;
    }

    std::uint16_t FindFreeSlot() override
    {
        for (std::uint16_t nSlot = 0; nSlot < KFILE32_SLOT_COUNT; ++nSlot) {
            if (m_nModes[nSlot] == FILEMODE_FREE) {
                return nSlot;
            }
        }
        // Returned when every slot is in use, so callers must check it before opening.
        return KFILE32_NO_SLOT;
    }

private:
    static HANDLE openFile(const char* pszPath, DWORD dwAccess, DWORD dwDisposition)
    {
        // With share mode 0, no other open of the file succeeds while a slot holds it,
        // FILEMODE_TEST included.
        return CreateFileA(pszPath, dwAccess, 0, nullptr, dwDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    // Opens into a free slot with the first disposition, else the second.
    KSTATUS bind(std::uint16_t nSlot, std::uint16_t nMode, const char* pszPath, DWORD dwAccess, DWORD dwFirst,
                 DWORD dwSecond)
    {
        // A slot already holding a file is refused rather than replaced, so its handle is never
        // lost.
        if (nSlot >= KFILE32_SLOT_COUNT || m_nModes[nSlot] != FILEMODE_FREE || pszPath == nullptr) {
            return K_FAIL;
        }
        HANDLE h = openFile(pszPath, dwAccess, dwFirst);
        if (h == INVALID_HANDLE_VALUE && dwSecond != dwFirst) {
            h = openFile(pszPath, dwAccess, dwSecond);
        }
        if (h == INVALID_HANDLE_VALUE) {
            return K_FAIL;
        }
        m_hFiles[nSlot] = h;
        m_nModes[nSlot] = nMode;
        return K_OK;
    }

    bool isOpenIn(std::uint16_t nSlot, std::uint16_t nMode) const
    {
        return nSlot < KFILE32_SLOT_COUNT && m_nModes[nSlot] == nMode;
    }

    std::array<HANDLE, KFILE32_SLOT_COUNT> m_hFiles;
    std::array<std::uint16_t, KFILE32_SLOT_COUNT> m_nModes;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<KoraFile32>();
}
