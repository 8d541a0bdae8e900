#pragma once
// The picture records the canvas draws, and the effect and depth records a
// draw may carry.
#include <cstdint>
#include <memory>
#include <vector>

// Picture type words: the canvas draws only types with PICTYPE_DRAWABLE set.
constexpr std::uint32_t PICTYPE_DRAWABLE = 0x10000000u;
constexpr std::uint32_t PICTYPE_SPAN = 0x10000002u;
constexpr std::uint32_t PICTYPE_RAW = 0x10000004u;

// Pixel types of a picture.
constexpr std::uint32_t PF_RGB565 = 1;
constexpr std::uint32_t PF_RGB555 = 3;
constexpr std::uint32_t PF_DEPTH8 = 32;

// The head every picture starts with.
class PictureBase
{
public:
    PictureBase() = default;
    PictureBase(const PictureBase&) = default;
    PictureBase& operator=(const PictureBase&) = default;
    virtual ~PictureBase() = default;

    std::uint32_t m_nType = PICTYPE_SPAN;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::uint32_t m_nPixelType = PF_RGB565;
};

// Where each row's spans begin in a span picture's data, so that drawing part
// of a tall picture skips the rows above and below that part without walking
// their spans. It describes the spans it was built from (data, size, count
// and pixel size) and is used only while they are the picture's.
struct SpanRowIndex
{
    const std::uint8_t* pData = nullptr;
    std::uint32_t nDataSize = 0;
    std::uint32_t nSpanCount = 0;
    std::uint32_t nBytesPerPixel = 0;
    // rowStarts[r]: the offset of the first span at row r or below; the last
    // entry is where the spans end.
    std::vector<std::uint32_t> rowStarts;
};

// A span picture: m_pData holds m_nSpanCount spans one after another, each
// {uint16 x; uint16 y; uint32 n; n pixels}, x and y within the picture. The
// pixels are 16-bit in the canvas's format, or one byte each for PF_DEPTH8.
// Pixels no span covers are transparent. The canvas reads no further than
// m_nDataSize bytes. The picture library's Picture derives from this.
class SpanPicture : public PictureBase
{
public:
    std::uint32_t m_nSpanCount = 0;
    std::uint32_t m_nDataSize = 0;
    std::uint8_t* m_pData = nullptr;
    // Optional, for spans in row order (buildSpanRowIndex, canvas/span_row_index.h);
    // without it the canvas walks every span.
    std::shared_ptr<const SpanRowIndex> m_pRowIndex;
};

// The header of one span in SpanPicture::m_pData.
struct SpanHeader
{
    std::uint16_t x;
    std::uint16_t y;
    std::uint32_t n;
};
static_assert(sizeof(SpanHeader) == 8);

// A raw picture (type PICTYPE_RAW): m_nWidth x m_nHeight 16-bit pixels, rows
// top-down; every pixel is drawn. Rows start m_nPitch pixels apart (0: the
// width), so a rectangle of a larger buffer can be drawn in place.
class RawPicture : public PictureBase
{
public:
    std::uint16_t* m_pPixels = nullptr;
    std::int32_t m_nPitch = 0;
};

// DrawEffect::mode
constexpr std::uint32_t DRAWEFFECT_ALPHA = 8;
constexpr std::uint32_t DRAWEFFECT_HALF = 16;
constexpr std::uint32_t DRAWEFFECT_DEPTH = 4096;
constexpr std::uint32_t DRAWEFFECT_DEPTH_ALPHA = 8192;
// Drawn as without an effect, but a canvas may leave out the parts it was
// not drawn on since it last drew the same picture so, at the same place and
// through its whole clip: a layer cached whole and put back every frame. The
// picture's pixels must not change in place while it is used so, unless it is
// then drawn once without the effect: the next put-back copies it whole.
constexpr std::uint32_t DRAWEFFECT_BACKDROP = 16384;

// DepthDesc::flags
constexpr std::uint32_t DEPTH_WRITE = 0x1;
constexpr std::uint32_t DEPTH_CLEAR = 0x10000;
// With DEPTH_CLEAR: clear to the low byte of the flags instead of 255.
constexpr std::uint32_t DEPTH_CLEAR_VALUE = 0x20000;

struct DepthDesc
{
    std::uint32_t flags;
    // Added to every depth pixel; only the low byte counts.
    std::int32_t base;
    // A PF_DEPTH8 picture whose spans have the colour picture's x, y and n.
    const SpanPicture* picture;
};

struct DrawEffect
{
    std::uint32_t mode;
    std::uint16_t reserved;
    // 0..256 for the blending modes; 256 and above draw opaque.
    std::uint16_t alpha;
    const DepthDesc* depth;
};
