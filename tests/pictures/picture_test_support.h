#pragma once
// Helpers of the picture library tests: hand-made .tyf bytes, the screen
// format of one test, a picture's pixels.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "pictures/picsource.h"
#include "pictures/screen_pixel_format.h"

struct TyfBytes
{
    std::vector<std::uint8_t> bytes;

    TyfBytes& u16(std::uint16_t n)
    {
        bytes.push_back(static_cast<std::uint8_t>(n));
        bytes.push_back(static_cast<std::uint8_t>(n >> 8));
        return *this;
    }
    TyfBytes& u32(std::uint32_t n) { return u16(static_cast<std::uint16_t>(n)).u16(static_cast<std::uint16_t>(n >> 16)); }
    TyfBytes& span(std::uint16_t x, std::uint16_t y, std::initializer_list<std::uint16_t> pixels)
    {
        u16(x).u16(y).u32(static_cast<std::uint32_t>(pixels.size()));
        for (std::uint16_t p : pixels) {
            u16(p);
        }
        return *this;
    }
    // An entry header: the two values, width and height.
    TyfBytes& entry(std::uint16_t nFirst, std::uint16_t nSecond, std::uint32_t nWidth, std::uint32_t nHeight)
    {
        return u16(nFirst).u16(nSecond).u32(nWidth).u32(nHeight);
    }
};

// Sets the screen's pixel format for one test and puts it back.
class ScreenFormat
{
public:
    explicit ScreenFormat(std::uint32_t nPixelType) : m_bSaved(isScreenRGB555()) { setScreenRGB555(nPixelType == PF_RGB555); }
    ~ScreenFormat() { setScreenRGB555(m_bSaved); }
    ScreenFormat(const ScreenFormat&) = delete;
    ScreenFormat& operator=(const ScreenFormat&) = delete;

private:
    bool m_bSaved;
};

// Every pixel of a picture, with nFill where no span is.
inline std::vector<std::uint16_t> decodedPixels(const Picture& picture, std::uint16_t nFill)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(picture.m_nWidth) * picture.m_nHeight);
    picture.decodeToPixels(pixels.data(), static_cast<std::uint32_t>(picture.m_nWidth),
                           static_cast<std::uint32_t>(picture.m_nHeight), nFill);
    return pixels;
}
