// RIFF file reading. Every chunk header is checked against the bounds of its
// parent and of the file before it is entered, so a corrupt or truncated
// file is refused rather than read past its end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

#include "platform/failure.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "win32/mmsystem.h"

// Read state behind an HMMIO handle, backed either by an open descriptor or by a caller's memory
// block. nSize bounds every read. nPosition is the cursor that mmioRead advances and that
// mmioDescend and mmioAscend move.
struct KPlatformMmioFile
{
    // Stays -1 for a memory handle, so mmioClose closes nothing for it.
    int nFd = -1;                      // a file, or
    // Points into the caller's block without copying it, so the block must outlive the handle.
    const BYTE* pMemory = nullptr;     // a caller's memory block
    DWORD nSize = 0;
    DWORD nPosition = 0;

    // Copies up to nBytes at nOffset; returns the count copied or -1.
    LONG readAt(DWORD nOffset, void* pOut, DWORD nBytes) const
    {
        // An offset at or past the end reads nothing rather than failing.
        if (nOffset >= nSize) {
            return 0;
        }
        // Clamped to what remains: with nSize 100, offset 90 and 20 bytes asked, 10 are copied.
        if (nBytes > nSize - nOffset) {
            nBytes = nSize - nOffset;
        }
        if (pMemory != nullptr) {
            std::memcpy(pOut, pMemory + nOffset, nBytes);
            return static_cast<LONG>(nBytes);
        }
        DWORD nDone = 0;
        // pread may return fewer bytes than asked, so it loops. An end of file returns the partial
        // count, and an error returns -1 even after some bytes arrived.
        while (nDone < nBytes) {
            const ssize_t nGot = ::pread(nFd, static_cast<BYTE*>(pOut) + nDone, nBytes - nDone, nOffset + nDone);
            if (nGot <= 0) {
                return nGot < 0 ? -1 : static_cast<LONG>(nDone);
            }
            nDone += static_cast<DWORD>(nGot);
        }
        return static_cast<LONG>(nDone);
    }
};

namespace {

DWORD readLe32(const BYTE* p)
{
    // Little-endian order: bytes 01 02 03 04 give 0x04030201.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

// RIFF and LIST chunks carry a four-byte form type at the start of their data.
bool hasForm(FOURCC nId) { return nId == FOURCC_RIFF || nId == FOURCC_LIST; }

// Reads the chunk header at nOffset, within [.., nLimit). False when the
// header or the chunk's data would reach past nLimit.
bool readChunkHeader(const KPlatformMmioFile& file, DWORD nOffset, DWORD nLimit, MMCKINFO& chunk)
{
    BYTE header[12];
    // The first test keeps nLimit - nOffset from wrapping below zero.
    if (nOffset > nLimit || nLimit - nOffset < 8 || file.readAt(nOffset, header, 8) != 8) {
        return false;
    }
    chunk.ckid = readLe32(header);
    chunk.cksize = readLe32(header + 4);
    chunk.dwDataOffset = nOffset + 8;
    chunk.fccType = 0;
    chunk.dwFlags = 0;
    // dwDataOffset is at most nLimit here, so the subtraction cannot wrap. With nLimit 100 and a
    // header at 80, the data starts at 88 and cksize may be at most 12.
    if (chunk.cksize > nLimit - chunk.dwDataOffset) {
        return false;
    }
    if (hasForm(chunk.ckid)) {
        // A form chunk too small to hold its form type is refused.
        if (chunk.cksize < 4 || file.readAt(chunk.dwDataOffset, header + 8, 4) != 4) {
            return false;
        }
        chunk.fccType = readLe32(header + 8);
    }
    return true;
}

// The first flag present decides: RIFF, then LIST, then a plain chunk id. With no find flag, any
// chunk matches.
bool chunkMatches(const MMCKINFO& found, const MMCKINFO& wanted, UINT nFlags)
{
    if (nFlags & MMIO_FINDRIFF) {
        return found.ckid == FOURCC_RIFF && found.fccType == wanted.fccType;
    }
    if (nFlags & MMIO_FINDLIST) {
        return found.ckid == FOURCC_LIST && found.fccType == wanted.fccType;
    }
    if (nFlags & MMIO_FINDCHUNK) {
        return found.ckid == wanted.ckid;
    }
    return true;
}

// The end of a chunk with its pad byte, kept within the file.
DWORD chunkEnd(const MMCKINFO& chunk, DWORD nFileSize)
{
    // Summed in 64 bits so a large cksize cannot wrap. An odd size adds the pad byte, so data at 8
    // with size 5 ends at 14.
    const std::uint64_t nEnd =
        static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize + (chunk.cksize & 1u);
    return nEnd > nFileSize ? nFileSize : static_cast<DWORD>(nEnd);
}

HMMIO openMemory(const MMIOINFO& info)
{
    // A null buffer is allowed only with a zero length, which gives an empty file.
    if ((info.pchBuffer == nullptr && info.cchBuffer != 0) || info.cchBuffer < 0) {
        return nullptr;
    }
    auto* pFile = new (std::nothrow) KPlatformMmioFile;
    if (pFile != nullptr) {
        pFile->pMemory = reinterpret_cast<const BYTE*>(info.pchBuffer);
        pFile->nSize = static_cast<DWORD>(info.cchBuffer);
    }
    return pFile;
}

HMMIO openFile(const char* pszFileName, MMRESULT& nError)
{
    std::string sPath;
    if (pszFileName == nullptr || !platformResolvePath(pszFileName, sPath)) {
        nError = MMIOERR_FILENOTFOUND;
        return nullptr;
    }
    const int nFd = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // Only regular files are accepted. The size must stay below 0xFFFFFFFF so it fits nSize and
    // every offset stays a DWORD. The descriptor is closed on every failure after open.
    if (nFd < 0 || ::fstat(nFd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size >= 0xFFFFFFFFll) {
        if (nFd >= 0) {
            ::close(nFd);
        }
        nError = MMIOERR_CANNOTOPEN;
        return nullptr;
    }
    auto* pFile = new (std::nothrow) KPlatformMmioFile;
    if (pFile == nullptr) {
        ::close(nFd);
        nError = MMIOERR_CANNOTOPEN;
        return nullptr;
    }
    pFile->nFd = nFd;
    pFile->nSize = static_cast<DWORD>(st.st_size);
    return pFile;
}

} // namespace

HMMIO mmioOpenA(LPSTR pszFileName, LPMMIOINFO pInfo, DWORD dwOpenFlags)
{
    // Only reading is provided; any write mode fails at once.
    if ((dwOpenFlags & (MMIO_WRITE | MMIO_READWRITE)) != 0) {
        platformUnsupported("mmioOpenA for writing");
        return nullptr;
    }
    if (platformShouldFail("mmioOpenA", pszFileName)) {
        if (pInfo != nullptr) {
            pInfo->wErrorRet = MMIOERR_CANNOTOPEN;
        }
        return nullptr;
    }
    MMRESULT nError = MMSYSERR_NOERROR;
    HMMIO hFile = nullptr;
    // FOURCC_MEM selects the caller's block in pchBuffer and cchBuffer, and the file name is then
    // not used.
    if (pInfo != nullptr && pInfo->fccIOProc == FOURCC_MEM) {
        hFile = openMemory(*pInfo);
        nError = hFile ? MMSYSERR_NOERROR : MMIOERR_CANNOTOPEN;
    } else {
        hFile = openFile(pszFileName, nError);
    }
    if (pInfo != nullptr) {
        pInfo->wErrorRet = nError;
    }
    return hFile;
}

MMRESULT mmioClose(HMMIO hFile, UINT)
{
    if (hFile == nullptr) {
        return MMIOERR_INVALIDFILE;
    }
    if (hFile->nFd >= 0) {
        ::close(hFile->nFd);
    }
    delete hFile;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO hFile, char* pBuffer, LONG nBytes)
{
    if (hFile == nullptr || pBuffer == nullptr || nBytes < 0) {
        return -1;
    }
    // Reads from the cursor and moves it by the count read. At the end 0 is returned and the
    // cursor stays where it is.
    const LONG nRead = hFile->readAt(hFile->nPosition, pBuffer, static_cast<DWORD>(nBytes));
    if (nRead > 0) {
        hFile->nPosition += static_cast<DWORD>(nRead);
    }
    return nRead;
}

MMRESULT mmioDescend(HMMIO hFile, LPMMCKINFO pChunk, const MMCKINFO* pParent, UINT nFlags)
{
    if (hFile == nullptr || pChunk == nullptr) {
        return MMIOERR_INVALIDFILE;
    }
    // The search is bounded by the file and, when a parent is given, by the end of its data. That
    // end is computed in 64 bits and excludes the parent's pad byte.
    DWORD nLimit = hFile->nSize;
    if (pParent != nullptr) {
        const std::uint64_t nParentEnd = static_cast<std::uint64_t>(pParent->dwDataOffset) + pParent->cksize;
        if (nParentEnd < nLimit) {
            nLimit = static_cast<DWORD>(nParentEnd);
        }
    }
    const bool bSearch = (nFlags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    // The scan starts at the cursor, normally left there by a previous descend or ascend.
    DWORD nOffset = hFile->nPosition;
    MMCKINFO found{};
    for (;;) {
        if (!readChunkHeader(*hFile, nOffset, nLimit, found)) {
            return MMIOERR_CHUNKNOTFOUND;
        }
        if (chunkMatches(found, *pChunk, nFlags)) {
            break;
        }
        if (!bSearch) {
            return MMIOERR_CHUNKNOTFOUND;
        }
        // Each step moves to the next sibling past its pad byte: a chunk at 12 with size 5 leads
        // to 26. The offset grows by at least 8 each time, so the loop ends once a header no
        // longer fits within nLimit.
        nOffset = chunkEnd(found, hFile->nSize);
    }
    *pChunk = found;
    // On success the cursor goes past the form type of a RIFF or LIST chunk, so the next descend
    // sees its sub-chunks. On failure, pChunk and the cursor are left unchanged.
    hFile->nPosition = found.dwDataOffset + (hasForm(found.ckid) ? 4u : 0u);
    return MMSYSERR_NOERROR;
}

MMRESULT mmioAscend(HMMIO hFile, LPMMCKINFO pChunk, UINT)
{
    if (hFile == nullptr || pChunk == nullptr) {
        return MMIOERR_INVALIDFILE;
    }
    // Moves to the chunk's end, including its pad byte, whatever the cursor was, clamped to the
    // file. pChunk must hold the values mmioDescend filled in.
    hFile->nPosition = chunkEnd(*pChunk, hFile->nSize);
    return MMSYSERR_NOERROR;
}
