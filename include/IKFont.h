#pragma once
// The font component: fixed-size character cells and Big5 texts drawn into
// 16-bit pixel buffers.
#include <cstdint>

#include "KUnknown.h"

class IKFont : public IKUnknown
{
public:
    // Prepares the font for a screen of that size.
    virtual KSTATUS Init(std::int32_t nScreenWidth, std::int32_t nScreenHeight) = 0;
    // Height in pixels of a line of text.
    virtual std::uint16_t GetHeight() = 0;
    // Width in pixels of a two-byte (Big5) character.
    virtual std::uint16_t GetDoubleByteWidth() = 0;
    // Width in pixels of a one-byte character.
    virtual std::uint16_t GetSingleByteWidth() = 0;
    // Draws a Big5 text in one colour (a pixel of the buffer's format) with
    // the top left of its first cell at (x, y) of a buffer nBufferWidth
    // pixels wide; only ink pixels are written, the rest stays. Rows are
    // written from y to at most y + GetHeight() - 1: the caller's buffer must
    // hold them. nReserved is 0.
    virtual KSTATUS DrawText(std::uint16_t* pBuffer, std::int32_t x, std::int32_t y, const char* pszText,
                             std::int32_t nBufferWidth, std::uint16_t nColour, std::uint32_t nReserved) = 0;
};
