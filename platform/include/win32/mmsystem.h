#pragma once
// The multimedia calls the game makes: the wave format record, buffered RIFF
// file reading (mmio*) and the media control interface for CD audio (mci*).
// Our own declarations; the values are ours, except the notification message
// and its success code, which the game itself tests.
#include <cstddef>
#include <cstdint>

#include "win32/time.h"
#include "win32/types.h"

using DWORD_PTR = std::uintptr_t;
using FOURCC = DWORD;
using MMRESULT = UINT;
using MCIERROR = DWORD;
using MCIDEVICEID = UINT;

constexpr MMRESULT MMSYSERR_NOERROR = 0;

// ---------------------------------------------------------------------------
// Wave format: the 18-byte record of a RIFF WAVE "fmt " chunk.
struct __attribute__((packed)) WAVEFORMATEX
{
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
static_assert(sizeof(WAVEFORMATEX) == 18);
using LPWAVEFORMATEX = WAVEFORMATEX*;

constexpr WORD WAVE_FORMAT_PCM = 1;

// ---------------------------------------------------------------------------
// RIFF file reading.
constexpr FOURCC mmioFOURCC(char c0, char c1, char c2, char c3)
{
    return static_cast<DWORD>(static_cast<BYTE>(c0)) | (static_cast<DWORD>(static_cast<BYTE>(c1)) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(c2)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(c3)) << 24);
}

constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
// An MMIOINFO whose fccIOProc is FOURCC_MEM reads the memory at pchBuffer.
constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');

struct KPlatformMmioFile;
using HMMIO = KPlatformMmioFile*;

// Open options (only reading is offered).
constexpr DWORD MMIO_READ = 0x0000;
constexpr DWORD MMIO_WRITE = 0x0001;
constexpr DWORD MMIO_READWRITE = 0x0002;
constexpr DWORD MMIO_ALLOCBUF = 0x0100;

// Chunk search options of mmioDescend.
constexpr UINT MMIO_FINDCHUNK = 0x0001;
constexpr UINT MMIO_FINDRIFF = 0x0002;
constexpr UINT MMIO_FINDLIST = 0x0004;

// Errors.
constexpr MMRESULT MMIOERR_FILENOTFOUND = 1;
constexpr MMRESULT MMIOERR_CANNOTOPEN = 2;
constexpr MMRESULT MMIOERR_CANNOTREAD = 3;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 5;
constexpr MMRESULT MMIOERR_INVALIDFILE = 6;

// Open parameters; only the memory-file fields and the error are used here.
struct MMIOINFO
{
    DWORD dwFlags;
    FOURCC fccIOProc;
    UINT wErrorRet;
    LONG cchBuffer;
    char* pchBuffer;
};
using LPMMIOINFO = MMIOINFO*;

// A chunk: its id, the size of its data, the form or list type of a RIFF or
// LIST chunk, and where its data starts in the file.
struct MMCKINFO
{
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;
    DWORD dwDataOffset;
    DWORD dwFlags;
};
using LPMMCKINFO = MMCKINFO*;

// A name of a file (resolved as a Windows path) or, with FOURCC_MEM, null.
HMMIO mmioOpenA(LPSTR pszFileName, LPMMIOINFO pInfo, DWORD dwOpenFlags);
MMRESULT mmioClose(HMMIO hFile, UINT nFlags);
// Reads up to nBytes from the current position; never past the end of the
// file. Returns the bytes read, 0 at the end, -1 on error.
LONG mmioRead(HMMIO hFile, char* pBuffer, LONG nBytes);
// Moves into a chunk. Without a search option: the chunk at the current
// position. With one: the first chunk (inside pParent, when given) whose id
// (FINDCHUNK) or RIFF/LIST form type (FINDRIFF, FINDLIST) matches pChunk's.
// A chunk whose size runs past its parent or the file is refused.
MMRESULT mmioDescend(HMMIO hFile, LPMMCKINFO pChunk, const MMCKINFO* pParent, UINT nFlags);
// Moves past the end of a chunk entered by mmioDescend (and its pad byte).
MMRESULT mmioAscend(HMMIO hFile, LPMMCKINFO pChunk, UINT nFlags);

// ---------------------------------------------------------------------------
// Media control interface: the "cdaudio" device.
constexpr UINT MCI_OPEN = 1;
constexpr UINT MCI_CLOSE = 2;
constexpr UINT MCI_PLAY = 3;
constexpr UINT MCI_SEEK = 4;
constexpr UINT MCI_STOP = 5;
constexpr UINT MCI_PAUSE = 6;
constexpr UINT MCI_SET = 7;
constexpr UINT MCI_STATUS = 8;
constexpr UINT MCI_RESUME = 9;

// Flags of every command.
constexpr DWORD MCI_NOTIFY = 0x0000'0001;
constexpr DWORD MCI_WAIT = 0x0000'0002;
constexpr DWORD MCI_FROM = 0x0000'0004;
constexpr DWORD MCI_TO = 0x0000'0008;
// MCI_OPEN
constexpr DWORD MCI_OPEN_SHAREABLE = 0x0000'0010;
constexpr DWORD MCI_OPEN_TYPE = 0x0000'0020;
// MCI_STATUS
constexpr DWORD MCI_STATUS_ITEM = 0x0000'0040;
constexpr DWORD MCI_TRACK = 0x0000'0080;
// MCI_SET
constexpr DWORD MCI_SET_TIME_FORMAT = 0x0000'0100;

// Status items.
constexpr DWORD MCI_STATUS_LENGTH = 1;
constexpr DWORD MCI_STATUS_POSITION = 2;
constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 3;
constexpr DWORD MCI_STATUS_MODE = 4;
constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 5;
constexpr DWORD MCI_STATUS_CURRENT_TRACK = 6;

// Modes reported by MCI_STATUS_MODE.
constexpr DWORD MCI_MODE_NOT_READY = 1;
constexpr DWORD MCI_MODE_STOP = 2;
constexpr DWORD MCI_MODE_PLAY = 3;
constexpr DWORD MCI_MODE_SEEK = 4;
constexpr DWORD MCI_MODE_PAUSE = 5;
constexpr DWORD MCI_MODE_OPEN = 6;

// Time formats.
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_FORMAT_MSF = 1;
constexpr DWORD MCI_FORMAT_TMSF = 2;

// A track/minute/second/frame position: track in the low byte.
constexpr DWORD MCI_MAKE_TMSF(BYTE nTrack, BYTE nMinute, BYTE nSecond, BYTE nFrame)
{
    return static_cast<DWORD>(nTrack) | (static_cast<DWORD>(nMinute) << 8) | (static_cast<DWORD>(nSecond) << 16) |
           (static_cast<DWORD>(nFrame) << 24);
}
constexpr BYTE MCI_TMSF_TRACK(DWORD nTmsf) { return static_cast<BYTE>(nTmsf & 0xFF); }
constexpr BYTE MCI_TMSF_MINUTE(DWORD nTmsf) { return static_cast<BYTE>((nTmsf >> 8) & 0xFF); }
constexpr BYTE MCI_TMSF_SECOND(DWORD nTmsf) { return static_cast<BYTE>((nTmsf >> 16) & 0xFF); }
constexpr BYTE MCI_TMSF_FRAME(DWORD nTmsf) { return static_cast<BYTE>((nTmsf >> 24) & 0xFF); }

// The window message that reports a finished command sent with MCI_NOTIFY:
// wParam is one of the MCI_NOTIFY_ values, lParam the device id.
constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

// Errors (any non-zero result is a failure).
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 1;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 2;
constexpr MCIERROR MCIERR_HARDWARE = 3;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 4;
constexpr MCIERROR MCIERR_OUTOFRANGE = 5;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 6;
constexpr MCIERROR MCIERR_DEVICE_NOT_READY = 7;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 8;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 9;

// Parameter blocks; dwCallback is the window (as an integer) that gets
// MM_MCINOTIFY when MCI_NOTIFY is given.
struct MCI_GENERIC_PARMS
{
    DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMSA
{
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;
    LPCSTR lpstrDeviceType;
    LPCSTR lpstrElementName;
    LPCSTR lpstrAlias;
};

struct MCI_SET_PARMS
{
    DWORD_PTR dwCallback;
    DWORD dwTimeFormat;
    DWORD dwAudio;
};

struct MCI_PLAY_PARMS
{
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_STATUS_PARMS
{
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD dwItem;
    DWORD dwTrack;
};

struct MCI_SEEK_PARMS
{
    DWORD_PTR dwCallback;
    DWORD dwTo;
};

// Sends a command to an open device (MCI_OPEN: device id 0). Returns 0 on
// success, an MCIERR_ value otherwise.
MCIERROR mciSendCommandA(MCIDEVICEID nDevice, UINT nMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam);
