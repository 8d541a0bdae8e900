#pragma once
// Multimedia streaming as the video component uses it: a multimedia stream
// made by CoCreateInstance opens a video file, its primary video stream
// makes a DirectDraw stream sample, and each Update of the sample decodes the
// next frame into the sample's surface. The primary audio stream, when added
// with a DirectSound object, plays the file's sound track while the stream
// runs. Files are read by our FFmpeg (platform/video_file.h). Our own
// declarations; the ids and values are ours.
#include "win32/com.h"
#include "win32/ddraw.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

using STREAM_TIME = std::int64_t; // 100-ns units
using LPCWSTR = const wchar_t*;

constexpr CLSID CLSID_AMMultiMediaStream = {0x52513601, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x01}};
constexpr IID IID_IAMMultiMediaStream = {0x52513602, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x02}};
constexpr IID IID_IMediaStream = {0x52513603, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x03}};
constexpr IID IID_IDirectDrawMediaStream = {0x52513604, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x04}};
constexpr IID IID_IDirectDrawStreamSample = {0x52513605, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x05}};
// Purpose ids of the two streams.
constexpr GUID MSPID_PrimaryVideo = {0x52513610, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x10}};
constexpr GUID MSPID_PrimaryAudio = {0x52513611, 0x0D0D, 0x4B51, {0x80, 0x02, 0x52, 0x51, 0x36, 0x00, 0x00, 0x11}};

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

enum STREAM_TYPE
{
    STREAMTYPE_READ = 0,
    STREAMTYPE_WRITE = 1,
    STREAMTYPE_TRANSFORM = 2,
};

enum STREAM_STATE
{
    STREAMSTATE_STOP = 0,
    STREAMSTATE_RUN = 1,
};

// IAMMultiMediaStream::Initialize, AddMediaStream and OpenFile flags.
constexpr DWORD AMMSF_NOGRAPHTHREAD = 0x1;
constexpr DWORD AMMSF_ADDDEFAULTRENDERER = 0x2;
constexpr DWORD AMMSF_NOCLOCK = 0x4;
// IDirectDrawMediaStream::CreateSample
constexpr DWORD DDSFF_PROGRESSIVERENDER = 0x1;
// IStreamSample::CompletionStatus
constexpr DWORD COMPSTAT_NOUPDATEOK = 0x1;
constexpr DWORD COMPSTAT_WAIT = 0x2;
constexpr DWORD COMPSTAT_ABORT = 0x4;

// Update results: the end of the stream is a success code.
constexpr HRESULT MS_S_ENDOFSTREAM = 0x000A0001;
constexpr HRESULT MS_E_NOTRUNNING = static_cast<HRESULT>(0x80DB0001u);
constexpr HRESULT MS_E_NOSTREAM = static_cast<HRESULT>(0x80DB0002u);
constexpr HRESULT MS_E_NOTINIT = static_cast<HRESULT>(0x80DB0003u);
constexpr HRESULT MS_E_BADFILE = static_cast<HRESULT>(0x80DB0004u);

class IMediaStream : public IUnknown
{
};

class IStreamSample : public IUnknown
{
public:
    // Synchronous only (no event and no callback): decodes the next frame.
    // S_OK, MS_S_ENDOFSTREAM after the last frame, MS_E_NOTRUNNING while the
    // stream is stopped.
    virtual HRESULT Update(DWORD dwFlags, HANDLE hEvent, void* pfnApc, DWORD_PTR dwApcData) = 0;
    // No update is ever left pending, so this returns S_OK at once.
    virtual HRESULT CompletionStatus(DWORD dwFlags, DWORD nMilliseconds) = 0;
};

class IDirectDrawStreamSample : public IStreamSample
{
public:
    // The surface (a reference is added) and the frame's rectangle in it.
    virtual HRESULT GetSurface(IDirectDrawSurface7** ppSurface, RECT* pRect) = 0;
};

class IDirectDrawMediaStream : public IMediaStream
{
public:
    // With no surface, makes one of the video's size on the stream's
    // DirectDraw object in the display's pixel format.
    virtual HRESULT CreateSample(IDirectDrawSurface7* pSurface, const RECT* pRect, DWORD dwFlags,
                                 IDirectDrawStreamSample** ppSample) = 0;
    virtual HRESULT GetTimePerFrame(STREAM_TIME* pnTime) = 0;
};

class IMultiMediaStream : public IUnknown
{
public:
    virtual HRESULT GetMediaStream(REFGUID purposeId, IMediaStream** ppStream) = 0;
    virtual HRESULT SetState(STREAM_STATE eState) = 0;
    // Only time 0 (the start) is offered.
    virtual HRESULT Seek(STREAM_TIME nTime) = 0;
};

class IAMMultiMediaStream : public IMultiMediaStream
{
public:
    // Reading only.
    virtual HRESULT Initialize(STREAM_TYPE eType, DWORD dwFlags, void* pFilterGraph) = 0;
    // The primary video stream on an IDirectDraw7 object, or the primary
    // audio stream on an IDirectSound object (or null: no sound).
    virtual HRESULT AddMediaStream(IUnknown* pStreamObject, const GUID* pPurposeId, DWORD dwFlags,
                                   IMediaStream** ppNewStream) = 0;
    // The name is taken character by character as the bytes of a Windows
    // path (each wide character one byte).
    virtual HRESULT OpenFile(LPCWSTR pszFileName, DWORD dwFlags) = 0;
};

// Only CLSID_AMMultiMediaStream is offered, in process.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pOuter, DWORD dwContext, REFIID riid, void** ppv);
