#pragma once
// The picture library: span pictures made from files, data-bank entries,
// save blocks, texts, pixels, spans, one colour or a canvas. Pictures are
// held in the screen's pixel format; files and save blocks hold RGB565.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CanvasPicture.h"
#include "KStatus.h"
#include "canvas/linked_list.h"

class ICanvas;
class IKFont;

// One span for Picture::createFromSpanList: position, count and its own
// pixels (two bytes each, or one byte for PF_DEPTH8).
class SpanNode : public ListNode
{
public:
    SpanNode(std::uint16_t x, std::uint16_t y, std::uint32_t n, std::uint32_t nBytesPerPixel);
    ~SpanNode() override;

    std::uint16_t m_nX;
    std::uint16_t m_nY;
    std::uint32_t m_nCount;
    std::uint8_t* m_pPixels; // null when it could not be allocated
};

// Walks the span block at pBlock (a 32-bit span count, then the spans)
// without reading at or past pEnd. Returns the position behind the block and
// sets the count and the size of the spans (without the count), or returns
// null when the block runs past pEnd or its sizes overflow.
const std::uint8_t* measureSpanBlock(const std::uint8_t* pBlock, const std::uint8_t* pEnd, std::uint32_t& nCount,
                                     std::uint32_t& nSize, std::uint32_t nPixelType);

// True when the nSize bytes at pSpans hold exactly nCount spans of the pixel
// type, each inside a picture of nWidth x nHeight. Reads nothing past them.
bool spansFillPicture(const std::uint8_t* pSpans, std::size_t nSize, std::uint32_t nCount, std::uint32_t nWidth,
                      std::uint32_t nHeight, std::uint32_t nPixelType);

// A new buffer, left uncleared for whoever fills it; null when it cannot be had.
std::unique_ptr<std::uint8_t[]> allocateBytes(std::size_t nSize);

class Picture : public SpanPicture
{
public:
    Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    ~Picture() override;

    std::int32_t clear();

    void convertToRGB555();
    void convertToRGB565();
    void adaptToScreen();

    // Files (.tyf): the first entry's main picture. False, with the picture
    // as it was, when the file cannot be opened, mapped or is malformed.
    bool loadFile(const char* pszPath);
    bool saveFile(const char* pszPath);
    // A .tyf image or data-bank entry of nSize bytes. A count of 0 or less
    // gives an empty picture; a malformed image gives false and an empty
    // picture.
    bool parse(const std::uint8_t* pData, std::size_t nSize);
    // The one-entry .tyf image of this picture, pixels in RGB565; false for
    // a depth picture, which a .tyf file cannot hold.
    bool buildFileImage(std::vector<std::uint8_t>& image) const;
    // Appends one .tyf entry: the two values, main's size, main's spans and
    // the second picture's spans (none when pSecond is null), pixels in
    // RGB565. False for a depth picture.
    static bool appendFileEntry(std::vector<std::uint8_t>& image, std::uint16_t nFirst, std::uint16_t nSecond,
                                const Picture& main, const Picture* pSecond);
    // Reads one .tyf entry at p, never at or past pEnd: its two 16-bit
    // values, its main picture and (when pSecond is not null) its second
    // picture, both adapted to the screen. Returns the position behind the
    // entry, or null (pictures empty) when the entry is malformed.
    static const std::uint8_t* parseEntry(const std::uint8_t* p, const std::uint8_t* pEnd, std::uint16_t& nFirst,
                                          std::uint16_t& nSecond, Picture& main, Picture* pSecond);

    // Save blocks: a 24-byte header (type, width, height, pixel type, span
    // count, data size) and the spans, pixels in RGB565. The block is new[]
    // and the caller delete[]s it.
    void saveToBlock(std::uint8_t*& pBlock, std::uint32_t& nSize) const;
    // False, with an empty picture, when the block is malformed.
    bool loadFromBlock(const std::uint8_t* pBlock, std::size_t nSize);

    // Takes over the buffer whose nSize bytes from nOffset on hold nCount
    // spans of a picture of nWidth x nHeight and the pixel type (RGB565 or
    // RGB555), and keeps them where they lie, converted to the screen's
    // format. False, with an empty picture, when the spans do not fill those
    // bytes exactly or one leaves the picture.
    bool adoptSpans(std::unique_ptr<std::uint8_t[]> pBuffer, std::size_t nOffset, std::uint32_t nCount,
                    std::uint32_t nSize, std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nPixelType);

    void createFromPixels(const std::uint16_t* pPixels, std::uint32_t nWidth, std::uint32_t nHeight,
                          std::uint16_t nTransparentKey);
    void createFromSpanList(const LinkedList& list, std::uint32_t nWidth, std::uint32_t nHeight,
                            std::uint32_t nPixelType);
    void createFromSpanList16(const LinkedList& list, std::uint32_t nWidth, std::uint32_t nHeight,
                              std::uint32_t nPixelType);
    void createSolid(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nColour);
    KSTATUS captureCanvas(ICanvas* pCanvas);
    KSTATUS captureDarkened(ICanvas* pCanvas, std::uint8_t nAlpha);
    void createText(IKFont* pFont, const char* pszText, std::uint32_t nFontColour, std::uint32_t nBackColour);
    // The width createText gives a cleared picture, without rendering.
    static std::int32_t measureCreatedText(IKFont* pFont, const char* pszText);
    void createTextGdi(std::int32_t nWidth, std::int32_t nHeight, const char* pszText, std::uint32_t nFormat,
                       std::uint32_t nTextColour, std::uint32_t nBackColour, std::uint16_t nTransparentKey,
                       std::int32_t nStockFont, std::int32_t nFontHeight, std::int32_t nFontWeight);

    void decodeToPixels(std::uint16_t* pBuffer, std::uint32_t nWidth, std::uint32_t nHeight, std::uint16_t nFill) const;
    bool hitTest(std::int32_t x, std::int32_t y) const;

    // Calls fn(x, y, n, pixels) for every span; pixels points at the span's
    // first pixel byte.
    template <class Fn>
    void forEachSpan(Fn fn) const;

private:
    // Replaces the spans by a copy of nSize bytes holding nCount spans.
    bool takeSpans(const std::uint8_t* pSpans, std::uint32_t nCount, std::uint32_t nSize);
    // Replaces the spans by those at pBuffer + nOffset, which the picture then owns.
    void holdSpans(std::unique_ptr<std::uint8_t[]> pBuffer, std::size_t nOffset, std::uint32_t nCount,
                   std::uint32_t nSize);
    void freeSpans();
    // True when every span lies inside the picture.
    bool spansFit() const;
    void swapWith(Picture& other);
    // The spans' bytes with 16-bit pixels in RGB565, as files hold them.
    std::vector<std::uint8_t> spansAsRGB565() const;
    void createFromNodes(const LinkedList& list, std::uint32_t nWidth, std::uint32_t nHeight,
                         std::uint32_t nPixelType, std::uint32_t nBytesPerPixel);

    // The allocation m_pData points into (a file read whole keeps its header before the spans).
    std::unique_ptr<std::uint8_t[]> m_pBuffer;
};

template <class Fn>
void Picture::forEachSpan(Fn fn) const
{
    const std::uint32_t nBytesPerPixel = m_nPixelType == PF_DEPTH8 ? 1 : 2;
    const std::uint8_t* p = m_pData;
    for (std::uint32_t i = 0; i < m_nSpanCount; ++i) {
        SpanHeader header;
        std::memcpy(&header, p, sizeof header);
        fn(header.x, header.y, header.n, p + sizeof header);
        p += sizeof header + static_cast<std::size_t>(header.n) * nBytesPerPixel;
    }
}

// Picture width of a Big5 text in the font: 3 plus each character's width.
std::int32_t measureText(IKFont* pFont, const char* pszText);
// The text's lines, each at most nWidth wide by measureText.
void wrapText(IKFont* pFont, const char* pszText, std::int32_t nWidth, std::vector<std::string>& lines);
// The first index in [nFrom, nTo) whose pixel is the key, else nTo.
std::uint32_t findPixel(const std::uint16_t* pPixels, std::uint32_t nFrom, std::uint32_t nTo, std::uint16_t nKey);
