#pragma once
// The 2D software canvas: a 16-bit frame buffer with a clip rectangle and an
// optional 8-bit depth plane. KoraCanvas works in RGB565 (ICanvas),
// KoraCanvas15 in RGB555 (ICanvas15); each answers only its own id.
#include <cstdint>

#include "CanvasPicture.h"
#include "KUnknown.h"

struct RECT;
class IDirectDrawSurface7;

// CanvasDesc::flags: also make the depth plane, filled with 255 (farthest).
constexpr std::uint32_t CANVAS_DEPTH_PLANE = 0x10;

struct CanvasDesc
{
    std::uint32_t flags;
    std::int32_t width;
    std::int32_t height;
};

struct FillRectDesc
{
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t pad;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

class ICanvas : public IKUnknown
{
public:
    // (Re)makes the pixel buffer (contents undefined) and, with
    // CANVAS_DEPTH_PLANE, the depth plane; the clip becomes the whole canvas.
    // K_FAIL for a null or negative size or when memory runs out.
    virtual KSTATUS Create(const CanvasDesc* pDesc) = 0;
    // Fills the part of the rectangle that lies on the canvas; the clip
    // rectangle does not apply.
    virtual KSTATUS FillRect(const FillRectDesc* pDesc) = 0;
    // Later draws clip to this rectangle (right and bottom exclusive), cut
    // to the canvas.
    virtual KSTATUS SetClipRect(const RECT* pRect) = 0;
    // Draws a span picture (optionally with an effect) or a raw picture
    // (without one) with its top-left corner at (x, y). A null picture with a
    // depth descriptor flagged DEPTH_CLEAR clears the depth plane.
    virtual KSTATUS Draw(std::int32_t x, std::int32_t y, const PictureBase* pPicture, const DrawEffect* pEffect) = 0;
    // The pixel buffer: width x height words, rows top-down, no padding.
    // The whole canvas counts as changed from this call on: write through
    // the pointer only until the next CopyToSurface, then ask again.
    virtual KSTATUS GetBuffer(std::uint16_t** ppPixels) = 0;
    // Copies the canvas into the top-left of a 16-bit surface at least as
    // large as the canvas. Memory that holds an earlier copy and was not
    // written since gets only the parts of the canvas changed since.
    virtual KSTATUS CopyToSurface(IDirectDrawSurface7* pSurface) = 0;
    virtual std::int32_t GetWidth() = 0;
    virtual std::int32_t GetHeight() = 0;
};

// The RGB555 build's interface: the same slots under its own id.
class ICanvas15 : public ICanvas
{
};
