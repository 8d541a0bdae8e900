/*
 * Maps a whole file read-only for the picture readers, and on destruction unmaps the view and then
 * closes both handles. Any failed step leaves data() null and size() zero, while opened() reports
 * only that the file itself was opened.
 */
#pragma once
// A read-only view of a whole file for the picture readers.
#include <cstddef>
#include <cstdint>

#include "win32/files.h"

// A read-only view of a whole file, closed on destruction.
class MappedFile
{
public:
    explicit MappedFile(const char* pszPath)
    {
        m_hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
        if (m_hFile == INVALID_HANDLE_VALUE) {
            return;
        }
        // Only the low 32 bits of the size are asked for.
        m_nSize = GetFileSize(m_hFile, nullptr);
        // A size of 0 maps the whole file; an empty file cannot be mapped, so it too reads as no
        // data.
        m_hMapping = CreateFileMappingA(m_hFile, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (m_hMapping != nullptr && m_nSize != INVALID_FILE_SIZE) {
            m_pView = static_cast<const std::uint8_t*>(MapViewOfFile(m_hMapping, FILE_MAP_READ, 0, 0, 0));
        }
    }
    ~MappedFile()
    {
        if (m_pView != nullptr) {
            UnmapViewOfFile(m_pView);
        }
        if (m_hMapping != nullptr) {
            CloseHandle(m_hMapping);
        }
        if (m_hFile != INVALID_HANDLE_VALUE) {
            CloseHandle(m_hFile);
        }
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool opened() const { return m_hFile != INVALID_HANDLE_VALUE; }
    const std::uint8_t* data() const { return m_pView; }
    // Zero when there is no view, whatever GetFileSize returned.
    std::size_t size() const { return m_pView != nullptr ? m_nSize : 0; }

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    HANDLE m_hMapping = nullptr;
    const std::uint8_t* m_pView = nullptr;
    DWORD m_nSize = 0;
};
