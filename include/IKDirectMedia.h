#pragma once
// The video playback component: plays a video file into a DirectDraw frame
// surface on a playback thread of its own, one frame per frame time; the
// caller blits the current frame into its own surface each frame.
#include "KUnknown.h"
#include "win32/ddraw.h"
#include "win32/dsound.h"

class IKDirectMedia : public IKUnknown
{
public:
    // The DirectDraw object the frames are made on, and the sound object
    // that plays the sound track (or null: silent). Returns the object.
    virtual IKDirectMedia* SetDevices(IDirectDraw7* pDirectDraw, IDirectSound* pAudioDevice) = 0;
    // Opens a video file (stopping and releasing any earlier one).
    virtual bool Open(const char* pszFileName) = 0;
    // Blits the frame into the destination at the frame's own rectangle.
    virtual void DrawTo(IDirectDrawSurface7* pDest) = 0;
    // Blits the frame unscaled with its top-left corner at (x, y).
    virtual void DrawAt(int x, int y, IDirectDrawSurface7* pDest) = 0;
    // Blits the frame stretched into the rectangle.
    virtual void DrawRect(RECT* pDestRect, IDirectDrawSurface7* pDest) = 0;
    virtual void Pause() = 0;
    // Opens the file and starts playing it, looping when bLoop is 1.
    virtual bool Play(const char* pszFileName, BYTE bLoop) = 0;
    // Restores the frame surface when it was lost.
    virtual void RestoreSurface() = 0;
    // Stops the playback thread and waits for it: no frame is updated after.
    virtual void KillThread() = 0;
    virtual bool IsPlaying() = 0;
    // Plays on after Pause; false once the video has ended.
    virtual bool Resume() = 0;
};
