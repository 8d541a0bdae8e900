/*
 * Builds, converts, reads and writes span pictures: packed buffers of spans, each an 8-byte header
 * (16-bit x and y, 32-bit count) followed by its pixels, with a row index kept beside them.
 * Pictures come from bank-file entries and save blocks, which are measured and checked against the
 * picture's size before they are copied in. They are also made from pixel arrays, span lists,
 * solid colours, canvases and text. Each stored buffer passes through holdSpans, which frees the
 * old one, takes ownership and rebuilds the row index. Most paths then turn 565 pixels into 555
 * for a 555 screen, and 16-bit pixels are always written out as RGB565.
 */
#include "pictures/picsource.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "ICanvas.h"
#include "IKFont.h"
#include "canvas/pixel_convert.h"
#include "canvas/span_row_index.h"
#include "loader_client.h"
#include "pictures/mapped_file.h"
#include "pictures/screen_pixel_format.h"
#include "win32/gdi.h"
#include "win32/text.h"

// readU16, readU32 and the SpanHeader copies take file bytes as native words, which gives
// little-endian values only on a little-endian host.
static_assert(std::endian::native == std::endian::little, "files are read in place as little-endian words");

namespace {

// Six u32 words of a save block: type, width, height, pixel type, span count and data size.
constexpr std::uint32_t kBlockHeaderSize = 24;
// Span positions are 16-bit: no picture is wider or taller than that.
constexpr std::uint32_t kMaxSide = 0x10000;

// Every type other than PF_DEPTH8, unknown ones included, counts as two bytes.
std::uint32_t bytesPerPixel(std::uint32_t nPixelType)
{
    return nPixelType == PF_DEPTH8 ? 1 : 2;
}

// memcpy reads at any address; spans are packed, so 8-bit spans can leave later fields unaligned.
std::uint16_t readU16(const std::uint8_t* p)
{
    std::uint16_t n;
    std::memcpy(&n, p, sizeof n);
    return n;
}

std::uint32_t readU32(const std::uint8_t* p)
{
    std::uint32_t n;
    std::memcpy(&n, p, sizeof n);
    return n;
}

void appendU16(std::vector<std::uint8_t>& out, std::uint16_t n)
{
    // Low byte first, so the output is little-endian on any host.
    out.insert(out.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)});
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t n)
{
    appendU16(out, static_cast<std::uint16_t>(n));
    appendU16(out, static_cast<std::uint16_t>(n >> 16));
}

// Writes spans one after another into a buffer made for them.
class SpanWriter
{
public:
    explicit SpanWriter(std::uint8_t* pOut) : m_pOut(pOut) {}

    // The caller must have left room for the header plus nBytes; with nBytes 0 the pixels are not
    // touched and may be null.
    void put(std::uint16_t x, std::uint16_t y, std::uint32_t n, const void* pPixels, std::size_t nBytes)
    {
        const SpanHeader header{x, y, n};
        std::memcpy(m_pOut, &header, sizeof header);
        if (nBytes > 0) {
            std::memcpy(m_pOut + sizeof header, pPixels, nBytes);
        }
        m_pOut += sizeof header + nBytes;
    }

private:
    std::uint8_t* m_pOut;
};

// A 0x00BBGGRR colour (red in the low byte) as a pixel of the screen's format.
std::uint16_t colourToScreen(std::uint32_t nColour)
{
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(nColour), static_cast<std::uint8_t>(nColour >> 8),
                                 static_cast<std::uint8_t>(nColour >> 16)};
    std::uint16_t nPixel = 0;
    screenColourConverter()(&nPixel, rgb, 1);
    return nPixel;
}

using PixelConverter = std::int32_t (*)(std::uint16_t*, const std::uint16_t*, std::int32_t);

// Converts the 16-bit pixels of a span buffer in place, a piece at a time
// (the spans' pixels need not be aligned for 16-bit access).
void convertSpanBuffer(std::uint8_t* pData, std::uint32_t nCount, PixelConverter pfnConvert)
{
    // A span of 600 pixels is converted as 256, 256 and 88 pixels through this 512-byte piece.
    std::uint16_t piece[256];
    std::uint8_t* p = pData;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        // The walk trusts each span's own count to find the next span, so nCount must match what
        // the buffer holds; every span is taken as 2 bytes per pixel.
        const std::uint32_t n = readU32(p + 4);
        std::uint8_t* pPixels = p + 8;
        for (std::uint32_t nDone = 0; nDone < n;) {
            const std::uint32_t nPiece = std::min<std::uint32_t>(n - nDone, 256);
            std::memcpy(piece, pPixels + nDone * 2u, nPiece * 2u);
            pfnConvert(piece, piece, static_cast<std::int32_t>(nPiece));
            std::memcpy(pPixels + nDone * 2u, piece, nPiece * 2u);
            nDone += nPiece;
        }
        p += 8 + static_cast<std::size_t>(n) * 2;
    }
}

} // namespace

std::unique_ptr<std::uint8_t[]> allocateBytes(std::size_t nSize)
{
    // Yields null instead of throwing when memory runs out; every caller checks for null.
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[nSize]);
}

// A null m_pPixels marks a failed allocation, which createFromNodes leaves out.
SpanNode::SpanNode(std::uint16_t x, std::uint16_t y, std::uint32_t n, std::uint32_t nBytesPerPixel)
    : m_nX(x), m_nY(y), m_nCount(n),
      m_pPixels(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(n) * nBytesPerPixel])
{
}

SpanNode::~SpanNode()
{
    delete[] m_pPixels;
}

// A block is a u32 span count and then the spans. Returns the address just past the last span, or
// null when any header or pixel run passes pEnd or the total exceeds u32, with both outputs 0. For
// spans of 3 and 5 16-bit pixels, nSize = (8+6)+(8+10) = 32 and the result is pBlock + 36.
const std::uint8_t* measureSpanBlock(const std::uint8_t* pBlock, const std::uint8_t* pEnd, std::uint32_t& nCount,
                                     std::uint32_t& nSize, std::uint32_t nPixelType)
{
    nCount = 0;
    nSize = 0;
    if (pBlock == nullptr || pEnd < pBlock || pEnd - pBlock < 4) {
        return nullptr;
    }
    const std::uint32_t nSpans = readU32(pBlock);
    const std::uint8_t* p = pBlock + 4;
    std::uint64_t nTotal = 0;
    for (std::uint32_t i = 0; i < nSpans; ++i) {
        if (pEnd - p < 8) {
            return nullptr;
        }
        // Computed in 64 bits, so a huge count cannot wrap before it is compared with the bytes
        // left.
        const std::uint64_t nBytes = 8 + static_cast<std::uint64_t>(readU32(p + 4)) * bytesPerPixel(nPixelType);
        if (nBytes > static_cast<std::uint64_t>(pEnd - p)) {
            return nullptr;
        }
        p += nBytes;
        nTotal += nBytes;
    }
    // The total leaves out the leading count word.
    if (nTotal > std::numeric_limits<std::uint32_t>::max()) {
        return nullptr;
    }
    nCount = nSpans;
    nSize = static_cast<std::uint32_t>(nTotal);
    return p;
}

// True only when exactly nSize bytes hold nCount spans that all lie inside width × height; a null
// buffer passes only when it is empty.
bool spansFillPicture(const std::uint8_t* pSpans, std::size_t nSize, std::uint32_t nCount, std::uint32_t nWidth,
                      std::uint32_t nHeight, std::uint32_t nPixelType)
{
    if (pSpans == nullptr) {
        return nSize == 0 && nCount == 0;
    }
    const std::uint32_t nBytesPerPixel = bytesPerPixel(nPixelType);
    std::size_t nAt = 0;
    for (std::uint32_t i = 0; i < nCount; ++i) {
        // nAt never passes nSize, so the subtractions cannot wrap.
        if (nSize - nAt < sizeof(SpanHeader)) {
            return false;
        }
        SpanHeader header{};
        std::memcpy(&header, pSpans + nAt, sizeof header);
        nAt += sizeof header;
        // The division avoids overflowing n times bytes per pixel; a span may end exactly at the
        // width, as x 10 with n 5 does in a width of 15.
        if ((nSize - nAt) / nBytesPerPixel < header.n || header.y >= nHeight ||
            static_cast<std::uint64_t>(header.x) + header.n > nWidth) {
            return false;
        }
        nAt += static_cast<std::size_t>(header.n) * nBytesPerPixel;
    }
    // Bytes left over after the last span fail the check.
    return nAt == nSize;
}

// ---- construction and copying

Picture::Picture() = default;

// The copy gets its own buffer; if allocation fails it keeps the other picture's type and size but
// holds no spans.
Picture::Picture(const Picture& other) : SpanPicture(other)
{
    m_pData = nullptr;
    m_nSpanCount = 0;
    m_nDataSize = 0;
    takeSpans(other.m_pData, other.m_nSpanCount, other.m_nDataSize);
}

Picture& Picture::operator=(const Picture& other)
{
    // Without this guard, clear() would free the spans before they were copied.
    if (this == &other) {
        return *this;
    }
    clear();
    m_nType = other.m_nType;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nPixelType = other.m_nPixelType;
    takeSpans(other.m_pData, other.m_nSpanCount, other.m_nDataSize);
    return *this;
}

Picture::~Picture()
{
    clear();
}

// Resets to an empty 0×0 RGB565 picture, but m_nType is kept; the result is always 0.
std::int32_t Picture::clear()
{
    freeSpans();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nPixelType = PF_RGB565;
    return 0;
}

// Keeps size and pixel type, so callers can drop spans without losing the picture's shape.
void Picture::freeSpans()
{
    m_pBuffer.reset();
    m_pData = nullptr;
    m_pRowIndex.reset();
    m_nSpanCount = 0;
    m_nDataSize = 0;
}

// Copies the spans without checking or converting them; callers then run spansFit and
// adaptToScreen. A null buffer with a non-zero size fails, and an empty one succeeds.
bool Picture::takeSpans(const std::uint8_t* pSpans, std::uint32_t nCount, std::uint32_t nSize)
{
    freeSpans();
    if (nSize == 0 || pSpans == nullptr) {
        return nSize == 0;
    }
    std::unique_ptr<std::uint8_t[]> pBuffer = allocateBytes(nSize);
    if (pBuffer == nullptr) {
        return false;
    }
    std::memcpy(pBuffer.get(), pSpans, nSize);
    holdSpans(std::move(pBuffer), 0, nCount, nSize);
    return true;
}

// nOffset lets the spans start inside the buffer after a prefix. An empty or null buffer is
// dropped here, freed when the parameter goes out of scope.
void Picture::holdSpans(std::unique_ptr<std::uint8_t[]> pBuffer, std::size_t nOffset, std::uint32_t nCount,
                        std::uint32_t nSize)
{
    freeSpans();
    if (nSize == 0 || pBuffer == nullptr) {
        return; // an empty picture holds no buffer
    }
    m_pBuffer = std::move(pBuffer);
    m_pData = m_pBuffer.get() + nOffset;
    m_nSpanCount = nCount;
    m_nDataSize = nSize;
    // Built from *this, so it must come after the span fields are set.
    m_pRowIndex = buildSpanRowIndex(*this);
}

// Takes ownership without a copy and accepts only 565 or 555 spans that exactly fill the given
// size; on failure the picture is cleared and the buffer is freed on return.
bool Picture::adoptSpans(std::unique_ptr<std::uint8_t[]> pBuffer, std::size_t nOffset, std::uint32_t nCount,
                         std::uint32_t nSize, std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nPixelType)
{
    clear();
    const std::uint8_t* pSpans = pBuffer != nullptr ? pBuffer.get() + nOffset : nullptr;
    if ((nPixelType != PF_RGB565 && nPixelType != PF_RGB555) || nWidth > kMaxSide || nHeight > kMaxSide ||
        !spansFillPicture(pSpans, nSize, nCount, nWidth, nHeight, nPixelType)) {
        return false;
    }
    m_nWidth = static_cast<std::int32_t>(nWidth);
    m_nHeight = static_cast<std::int32_t>(nHeight);
    m_nPixelType = nPixelType;
    holdSpans(std::move(pBuffer), nOffset, nCount, nSize);
    adaptToScreen();
    return true;
}

bool Picture::spansFit() const
{
    bool bFit = true;
    // Checks bounds only, not buffer size, so it follows measured data; every span is visited even
    // after a miss.
    forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t*) {
        bFit = bFit && y < static_cast<std::uint32_t>(m_nHeight) &&
               static_cast<std::uint64_t>(x) + n <= static_cast<std::uint64_t>(m_nWidth);
    });
    return bFit;
}

// The buffer, data pointer and row index are swapped together, so each index stays paired with its
// spans.
void Picture::swapWith(Picture& other)
{
    std::swap(m_nType, other.m_nType);
    std::swap(m_nWidth, other.m_nWidth);
    std::swap(m_nHeight, other.m_nHeight);
    std::swap(m_nPixelType, other.m_nPixelType);
    std::swap(m_nSpanCount, other.m_nSpanCount);
    std::swap(m_nDataSize, other.m_nDataSize);
    std::swap(m_pData, other.m_pData);
    std::swap(m_pRowIndex, other.m_pRowIndex);
    std::swap(m_pBuffer, other.m_pBuffer);
}

// ---- pixel format

void Picture::convertToRGB555()
{
    // In place, and nothing happens for 8-bit or already-555 pictures.
    if (m_nPixelType == PF_RGB565) {
        convertSpanBuffer(m_pData, m_nSpanCount, RGB565_RGB555);
        m_nPixelType = PF_RGB555;
    }
}

void Picture::convertToRGB565()
{
    if (m_nPixelType == PF_RGB555) {
        convertSpanBuffer(m_pData, m_nSpanCount, RGB555_RGB565);
        m_nPixelType = PF_RGB565;
    }
}

void Picture::adaptToScreen()
{
    // Only 565 becomes 555; a 555 picture on a 565 screen is left as it is.
    if (isScreenRGB555() && m_nPixelType == PF_RGB565) {
        convertToRGB555();
    }
}

std::vector<std::uint8_t> Picture::spansAsRGB565() const
{
    // A copy, so this picture keeps its format; 565 and 8-bit spans are returned unchanged.
    std::vector<std::uint8_t> spans(m_pData, m_pData + m_nDataSize);
    if (m_nPixelType == PF_RGB555) {
        convertSpanBuffer(spans.data(), m_nSpanCount, RGB555_RGB565);
    }
    return spans;
}

// ---- files and bank entries

const std::uint8_t* Picture::parseEntry(const std::uint8_t* p, const std::uint8_t* pEnd, std::uint16_t& nFirst,
                                        std::uint16_t& nSecond, Picture& main, Picture* pSecond)
{
    // An entry is u16 nFirst, u16 nSecond, u32 width, u32 height, then a main and a second span
    // block that share that size. Both pictures are cleared first, so a failure leaves them empty.
    // With no pSecond, the second block is still measured and skipped, and the result points past
    // it.
    main.clear();
    if (pSecond != nullptr) {
        pSecond->clear();
    }
    if (p == nullptr || pEnd < p || pEnd - p < 12) {
        return nullptr;
    }
    nFirst = readU16(p);
    nSecond = readU16(p + 2);
    const std::uint32_t nWidth = readU32(p + 4);
    const std::uint32_t nHeight = readU32(p + 8);
    if (nWidth > kMaxSide || nHeight > kMaxSide) {
        return nullptr;
    }
    const std::uint8_t* pBlock = p + 12;
    for (Picture* pPicture : {&main, pSecond}) {
        std::uint32_t nCount = 0;
        std::uint32_t nSize = 0;
        const std::uint8_t* pNext = measureSpanBlock(pBlock, pEnd, nCount, nSize, PF_RGB565);
        if (pNext == nullptr) {
            // The second picture is still empty here, whichever block failed.
            main.clear();
            return nullptr;
        }
        if (pPicture != nullptr) {
            pPicture->m_nPixelType = PF_RGB565;
            pPicture->m_nWidth = static_cast<std::int32_t>(nWidth);
            pPicture->m_nHeight = static_cast<std::int32_t>(nHeight);
            // pBlock + 4 skips the block's span count word.
            if (!pPicture->takeSpans(pBlock + 4, nCount, nSize) || !pPicture->spansFit()) {
                main.clear();
                if (pSecond != nullptr) {
                    pSecond->clear();
                }
                return nullptr;
            }
            pPicture->adaptToScreen();
        }
        pBlock = pNext;
    }
    return pBlock;
}

// A file is a u32 entry count and then entries, and only the first entry's main picture is read.
// Counts of 2^31 or more read as negative and, like 0, give an empty picture and true.
bool Picture::parse(const std::uint8_t* pData, std::size_t nSize)
{
    clear();
    if (pData == nullptr || nSize < 4) {
        return false;
    }
    const auto nEntries = static_cast<std::int32_t>(readU32(pData));
    if (nEntries <= 0) {
        return true;
    }
    std::uint16_t nFirst = 0;
    std::uint16_t nSecond = 0;
    return parseEntry(pData + 4, pData + nSize, nFirst, nSecond, *this, nullptr) != nullptr;
}

bool Picture::loadFile(const char* pszPath)
{
    // Parsed into a local and swapped in only on success, so a failing load leaves this picture as
    // it was.
    const MappedFile file(pszPath);
    if (file.data() == nullptr) {
        return false;
    }
    Picture loaded;
    if (!loaded.parse(file.data(), file.size())) {
        return false;
    }
    swapWith(loaded);
    return true;
}

bool Picture::appendFileEntry(std::vector<std::uint8_t>& image, std::uint16_t nFirst, std::uint16_t nSecond,
                              const Picture& main, const Picture* pSecond)
{
    // Refused before anything is appended, because parseEntry reads every block as 16-bit.
    if (main.m_nPixelType == PF_DEPTH8 || (pSecond != nullptr && pSecond->m_nPixelType == PF_DEPTH8)) {
        return false;
    }
    appendU16(image, nFirst);
    appendU16(image, nSecond);
    appendU32(image, static_cast<std::uint32_t>(main.m_nWidth));
    appendU32(image, static_cast<std::uint32_t>(main.m_nHeight));
    for (const Picture* pPicture : {&main, pSecond}) {
        if (pPicture == nullptr) {
            // A missing second picture is written as an empty block, a count of 0.
            appendU32(image, 0);
            continue;
        }
        appendU32(image, pPicture->m_nSpanCount);
        const std::vector<std::uint8_t> spans = pPicture->spansAsRGB565();
        image.insert(image.end(), spans.begin(), spans.end());
    }
    return true;
}

bool Picture::buildFileImage(std::vector<std::uint8_t>& image) const
{
    image.clear();
    // One entry with no second picture takes exactly 24 bytes plus its spans: 4 for the count, 12
    // for the entry header and 4 for each block's count.
    image.reserve(kBlockHeaderSize + m_nDataSize);
    appendU32(image, 1);
    if (!appendFileEntry(image, 0, 0, *this, nullptr)) {
        image.clear();
        return false;
    }
    return true;
}

bool Picture::saveFile(const char* pszPath)
{
    std::vector<std::uint8_t> image;
    if (pszPath == nullptr || !buildFileImage(image)) {
        return false;
    }
    // Written beside the target and then moved over it, so that a failed
    // save leaves the previous file whole.
    const std::string sTemporary = std::string(pszPath) + ".saving";
    HANDLE hFile = CreateFileA(sTemporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD nWritten = 0;
    // A partial write counts as a failure.
    const bool bWritten = WriteFile(hFile, image.data(), static_cast<DWORD>(image.size()), &nWritten, nullptr) &&
                          nWritten == image.size();
    const bool bClosed = CloseHandle(hFile);
    // On any failure the temporary file is deleted and the previous file is left alone.
    if (!bWritten || !bClosed || !MoveFileExA(sTemporary.c_str(), pszPath, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(sTemporary.c_str());
        return false;
    }
    return true;
}

// ---- save blocks

void Picture::saveToBlock(std::uint8_t*& pBlock, std::uint32_t& nSize) const
{
    // The block is the 24-byte header and then the spans, with 16-bit pictures written as 565
    // whatever their current type. The caller owns the new[] buffer; when allocation fails it gets
    // null and a size of 0.
    const bool bSixteen = m_nPixelType != PF_DEPTH8;
    std::vector<std::uint8_t> block;
    block.reserve(kBlockHeaderSize + m_nDataSize);
    appendU32(block, m_nType);
    appendU32(block, static_cast<std::uint32_t>(m_nWidth));
    appendU32(block, static_cast<std::uint32_t>(m_nHeight));
    appendU32(block, bSixteen ? PF_RGB565 : PF_DEPTH8);
    appendU32(block, m_nSpanCount);
    appendU32(block, m_nDataSize);
    const std::vector<std::uint8_t> spans = bSixteen ? spansAsRGB565()
                                                     : std::vector<std::uint8_t>(m_pData, m_pData + m_nDataSize);
    block.insert(block.end(), spans.begin(), spans.end());
    pBlock = new (std::nothrow) std::uint8_t[block.size()];
    nSize = pBlock != nullptr ? static_cast<std::uint32_t>(block.size()) : 0;
    if (pBlock != nullptr) {
        std::memcpy(pBlock, block.data(), block.size());
    }
}

bool Picture::loadFromBlock(const std::uint8_t* pBlock, std::size_t nSize)
{
    clear();
    if (pBlock == nullptr || nSize < kBlockHeaderSize) {
        return false;
    }
    const std::uint32_t nWidth = readU32(pBlock + 4);
    const std::uint32_t nHeight = readU32(pBlock + 8);
    const std::uint32_t nPixelType = readU32(pBlock + 12);
    const std::uint32_t nSpans = readU32(pBlock + 16);
    const std::uint32_t nDataSize = readU32(pBlock + 20);
    // nSize is at least 24 here, so the subtraction cannot wrap; bytes after the data are allowed.
    if (nWidth > kMaxSide || nHeight > kMaxSide ||
        (nPixelType != PF_RGB565 && nPixelType != PF_RGB555 && nPixelType != PF_DEPTH8) ||
        nDataSize > nSize - kBlockHeaderSize) {
        return false;
    }
    // The header's span count and data size must agree with the spans.
    std::vector<std::uint8_t> counted(4);
    std::memcpy(counted.data(), &nSpans, 4);
    counted.insert(counted.end(), pBlock + kBlockHeaderSize, pBlock + kBlockHeaderSize + nDataSize);
    std::uint32_t nCount = 0;
    std::uint32_t nMeasured = 0;
    const std::uint8_t* pEnd = counted.data() + counted.size();
    if (measureSpanBlock(counted.data(), pEnd, nCount, nMeasured, nPixelType) != pEnd) {
        return false;
    }
    // Read only once the checks pass; clear() does not reset the type, so a failed load keeps the
    // previous one.
    m_nType = readU32(pBlock);
    m_nWidth = static_cast<std::int32_t>(nWidth);
    m_nHeight = static_cast<std::int32_t>(nHeight);
    m_nPixelType = nPixelType;
    if (!takeSpans(pBlock + kBlockHeaderSize, nSpans, nDataSize) || !spansFit()) {
        clear();
        return false;
    }
    adaptToScreen();
    return true;
}

// ---- making pictures

void Picture::createFromPixels(const std::uint16_t* pPixels, std::uint32_t nWidth, std::uint32_t nHeight,
                               std::uint16_t nTransparentKey)
{
    // Each row of nWidth pixels is split into runs of non-key pixels, one span per run, and key
    // pixels become transparent. The pixels are taken as already being in the screen's format.
    clear();
    if (pPixels == nullptr || nWidth > kMaxSide || nHeight > kMaxSide) {
        return;
    }
    m_nWidth = static_cast<std::int32_t>(nWidth);
    m_nHeight = static_cast<std::int32_t>(nHeight);
    m_nPixelType = screenPixelType();
    // The runs first, so that the spans are written once into a buffer of their size.
    std::vector<SpanHeader> runs;
    std::size_t nSize = 0;
    for (std::uint32_t y = 0; y < nHeight; ++y) {
        const std::uint16_t* pRow = pPixels + static_cast<std::size_t>(y) * nWidth;
        std::uint32_t x = 0;
        while (x < nWidth) {
            // For the row [K,a,b,K,c] with key K and width 5: x 0 is skipped, the span (1,y,2)
            // covers a and b, x 3 is skipped, and the span (4,y,1) covers c.
            const std::uint32_t nEnd = findPixel(pRow, x, nWidth, nTransparentKey);
            if (nEnd > x) {
                runs.push_back(SpanHeader{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), nEnd - x});
                nSize += sizeof(SpanHeader) + (nEnd - x) * 2u;
                x = nEnd;
            } else {
                ++x; // the key pixel is skipped
            }
        }
    }
    // An image made only of the key gives a picture with its size but no spans.
    std::unique_ptr<std::uint8_t[]> pSpans = nSize > 0 ? allocateBytes(nSize) : nullptr;
    if (pSpans == nullptr) {
        return;
    }
    SpanWriter writer(pSpans.get());
    for (const SpanHeader& run : runs) {
        writer.put(run.x, run.y, run.n, pPixels + static_cast<std::size_t>(run.y) * nWidth + run.x, run.n * 2u);
    }
    holdSpans(std::move(pSpans), 0, static_cast<std::uint32_t>(runs.size()), static_cast<std::uint32_t>(nSize));
    adaptToScreen();
}

// Every node of the list must be a SpanNode. The pixel type is stored as given, and the spans are
// not checked against the size.
void Picture::createFromNodes(const LinkedList& list, std::uint32_t nWidth, std::uint32_t nHeight,
                              std::uint32_t nPixelType, std::uint32_t nBytesPerPixel)
{
    clear();
    m_nWidth = static_cast<std::int32_t>(nWidth);
    m_nHeight = static_cast<std::int32_t>(nHeight);
    m_nPixelType = nPixelType;
    // A node whose pixels could not be allocated is left out.
    auto usable = [](const SpanNode& span) { return span.m_pPixels != nullptr || span.m_nCount == 0; };
    std::size_t nSize = 0;
    std::uint32_t nCount = 0;
    for (ListNode* pNode = list.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        const auto& span = static_cast<const SpanNode&>(*pNode);
        if (usable(span)) {
            nSize += sizeof(SpanHeader) + static_cast<std::size_t>(span.m_nCount) * nBytesPerPixel;
            ++nCount;
        }
    }
    // Sizes over u32 leave the picture empty, but with the given size and type.
    if (nSize > std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    std::unique_ptr<std::uint8_t[]> pSpans = nSize > 0 ? allocateBytes(nSize) : nullptr;
    if (pSpans == nullptr) {
        return;
    }
    SpanWriter writer(pSpans.get());
    for (ListNode* pNode = list.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        const auto& span = static_cast<const SpanNode&>(*pNode);
        if (usable(span)) {
            writer.put(span.m_nX, span.m_nY, span.m_nCount, span.m_pPixels,
                       static_cast<std::size_t>(span.m_nCount) * nBytesPerPixel);
        }
    }
    holdSpans(std::move(pSpans), 0, nCount, static_cast<std::uint32_t>(nSize));
    adaptToScreen();
}

void Picture::createFromSpanList(const LinkedList& list, std::uint32_t nWidth, std::uint32_t nHeight,
                                 std::uint32_t nPixelType)
{
    createFromNodes(list, nWidth, nHeight, nPixelType, bytesPerPixel(nPixelType));
}

void Picture::createFromSpanList16(const LinkedList& list, std::uint32_t nWidth, std::uint32_t nHeight,
                                   std::uint32_t nPixelType)
{
    // Two bytes per pixel whatever the pixel type says.
    createFromNodes(list, nWidth, nHeight, nPixelType, 2);
}

// One full-width span per row: 3×2 gives 2 spans and 2 × (8 + 6) = 28 bytes. A zero width still
// gives one empty span per row. No conversion follows, because the colour is already in the
// screen's format.
void Picture::createSolid(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nColour)
{
    clear();
    if (nWidth > kMaxSide || nHeight > kMaxSide) {
        return;
    }
    m_nWidth = static_cast<std::int32_t>(nWidth);
    m_nHeight = static_cast<std::int32_t>(nHeight);
    m_nPixelType = screenPixelType();
    const std::vector<std::uint16_t> row(nWidth, colourToScreen(nColour));
    const std::size_t nSize = static_cast<std::size_t>(nHeight) * (sizeof(SpanHeader) + nWidth * std::size_t{2});
    std::unique_ptr<std::uint8_t[]> pSpans = nSize > 0 && nSize <= std::numeric_limits<std::uint32_t>::max()
                                                 ? allocateBytes(nSize)
                                                 : nullptr;
    if (pSpans == nullptr) {
        return;
    }
    SpanWriter writer(pSpans.get());
    for (std::uint32_t y = 0; y < nHeight; ++y) {
        writer.put(0, static_cast<std::uint16_t>(y), nWidth, row.data(), nWidth * std::size_t{2});
    }
    holdSpans(std::move(pSpans), 0, nHeight, static_cast<std::uint32_t>(nSize));
}

KSTATUS Picture::captureCanvas(ICanvas* pCanvas)
{
    clear();
    std::uint16_t* pPixels = nullptr;
    if (pCanvas == nullptr || KFailed(pCanvas->GetBuffer(&pPixels)) || pPixels == nullptr) {
        return K_FAIL;
    }
    const std::int32_t nWidth = pCanvas->GetWidth();
    const std::int32_t nHeight = pCanvas->GetHeight();
    if (nWidth < 0 || nHeight < 0 || static_cast<std::uint32_t>(nWidth) > kMaxSide ||
        static_cast<std::uint32_t>(nHeight) > kMaxSide) {
        return K_FAIL;
    }
    void* pCanvas15 = nullptr;
    // Queried only to learn the canvas's format, and released at once.
    const bool bRGB555 = KSucceeded(pCanvas->QueryInterface(IID_ICanvas15, &pCanvas15));
    if (bRGB555) {
        static_cast<ICanvas15*>(pCanvas15)->Release();
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nPixelType = bRGB555 ? PF_RGB555 : PF_RGB565;
    // Rows are read as nWidth pixels apart, one span each.
    const std::size_t nRowBytes = static_cast<std::size_t>(nWidth) * 2;
    const std::size_t nSize = static_cast<std::size_t>(nHeight) * (sizeof(SpanHeader) + nRowBytes);
    std::unique_ptr<std::uint8_t[]> pSpans = nSize > 0 && nSize <= std::numeric_limits<std::uint32_t>::max()
                                                 ? allocateBytes(nSize)
                                                 : nullptr;
    if (pSpans == nullptr) {
        return K_OK;
    }
    SpanWriter writer(pSpans.get());
    for (std::int32_t y = 0; y < nHeight; ++y) {
        writer.put(0, static_cast<std::uint16_t>(y), static_cast<std::uint32_t>(nWidth),
                   pPixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth), nRowBytes);
    }
    holdSpans(std::move(pSpans), 0, static_cast<std::uint32_t>(nHeight), static_cast<std::uint32_t>(nSize));
    return K_OK;
}

KSTATUS Picture::captureDarkened(ICanvas* pCanvas, std::uint8_t nAlpha)
{
    if (KFailed(captureCanvas(pCanvas))) {
        return K_FAIL;
    }
    // From here on a failure keeps the plain capture, so a caller that goes
    // on still has a backdrop, but it is reported: the backdrop is not dark.
    ICanvas* pScratch = initLoader() ? makeInterfaceThroughLoader<ICanvas>(screenCanvasInterfaceId()) : nullptr;
    if (pScratch == nullptr) {
        return K_FAIL;
    }
    const CanvasDesc desc{CANVAS_DEPTH_PLANE, m_nWidth, m_nHeight};
    const FillRectDesc black{0, 0, 0, 0, 0, 0, m_nWidth, m_nHeight};
    const DrawEffect effect{DRAWEFFECT_ALPHA, 0, nAlpha, nullptr};
    KSTATUS nResult = K_FAIL;
    if (KSucceeded(pScratch->Create(&desc)) && KSucceeded(pScratch->FillRect(&black)) &&
        KSucceeded(pScratch->Draw(0, 0, this, &effect))) {
        nResult = captureCanvas(pScratch);
    }
    // Released on every path once it exists.
    pScratch->Release();
    return nResult;
}

// A null font or text leaves the picture unchanged. With distinct colours the buffer starts as the
// background, so the background stays opaque; with equal colours it starts as the key and becomes
// transparent.
void Picture::createText(IKFont* pFont, const char* pszText, std::uint32_t nFontColour, std::uint32_t nBackColour)
{
    if (pFont == nullptr || pszText == nullptr) {
        return;
    }
    const std::uint16_t nFont = colourToScreen(nFontColour);
    const std::uint16_t nBack = colourToScreen(nBackColour);
    const std::int32_t nWidth = measureText(pFont, pszText);
    const std::int32_t nHeight = pFont->GetHeight();
    // A key that is neither colour: 8, else 4, else 2.
    std::uint16_t nKey = 8;
    // Font 8 and background 4 give key 2; equal colours of 8 give key 4.
    if (nFont == nBack) {
        if (nKey == nFont) {
            nKey /= 2;
        }
    } else {
        while (nKey == nBack || nKey == nFont) {
            nKey /= 2;
        }
    }
    // The width comes from measureText, which is at least 3 for a real font.
    std::vector<std::uint16_t> buffer(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight),
                                      nFont == nBack ? nKey : nBack);
    pFont->DrawText(buffer.data(), 0, 0, pszText, nWidth, nFont, 0);
    createFromPixels(buffer.data(), static_cast<std::uint32_t>(nWidth), static_cast<std::uint32_t>(nHeight), nKey);
}

// The width createText would make, or 0 when it is over kMaxSide; the unsigned cast also turns a
// negative width into 0.
std::int32_t Picture::measureCreatedText(IKFont* pFont, const char* pszText)
{
    if (pFont == nullptr || pszText == nullptr) {
        return 0;
    }
    // Only the width can be too large: every font height fits.
    static_assert(std::numeric_limits<decltype(pFont->GetHeight())>::max() <= kMaxSide);
    const std::int32_t nWidth = measureText(pFont, pszText);
    return static_cast<std::uint32_t>(nWidth) <= kMaxSide ? nWidth : 0;
}

// Draws text with a stock font, at the given height and weight, into a 16-bit DIB laid out in the
// screen's format. The DIB's pixels then become a picture with nTransparentKey transparent.
void Picture::createTextGdi(std::int32_t nWidth, std::int32_t nHeight, const char* pszText, std::uint32_t nFormat,
                            std::uint32_t nTextColour, std::uint32_t nBackColour, std::uint16_t nTransparentKey,
                            std::int32_t nStockFont, std::int32_t nFontHeight, std::int32_t nFontWeight)
{
    LOGFONTA logFont{};
    if (pszText == nullptr || GetObjectA(GetStockObject(nStockFont), sizeof logFont, &logFont) == 0) {
        return;
    }
    logFont.lfHeight = nFontHeight;
    logFont.lfWeight = nFontWeight;
    logFont.lfWidth = 0;
    HFONT hFont = CreateFontIndirectA(&logFont);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    // Inclusive bounds: a width of 100 gives right 99, and the picture width right - left + 1 is
    // 100 again; DT_CALCRECT lets DrawTextA fit the rectangle to the text.
    RECT rect{0, 0, std::max(nWidth - 1, 0), std::max(nHeight - 1, 0)};
    if (nFormat & DT_CALCRECT) {
        DrawTextA(hdc, pszText, -1, &rect, nFormat);
    }
    const std::int32_t nPictureWidth = rect.right - rect.left + 1;
    const std::int32_t nPictureHeight = rect.bottom - rect.top + 1;
    const bool bRGB555 = isScreenRGB555();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nPictureWidth;
    // A negative height makes the DIB top-down, so row 0 is the top, as createFromPixels expects.
    info.bmiHeader.biHeight = -nPictureHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_BITFIELDS;
    // The red, green and blue masks of 555 or 565, so the DIB's pixels already match the screen.
    info.bmiColors[0] = bRGB555 ? 0x7C00 : 0xF800;
    info.bmiColors[1] = bRGB555 ? 0x03E0 : 0x07E0;
    info.bmiColors[2] = 0x001F;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap != nullptr && pBits != nullptr) {
        HGDIOBJ hOldBitmap = SelectObject(hdc, hBitmap);
        HBRUSH hBrush = CreateSolidBrush(nBackColour);
        const RECT whole{0, 0, nPictureWidth, nPictureHeight};
        FillRect(hdc, &whole, hBrush);
        DeleteObject(hBrush);
        const COLORREF nOldText = SetTextColor(hdc, nTextColour);
        const COLORREF nOldBack = SetBkColor(hdc, nBackColour);
        const int nOldMode = SetBkMode(hdc, OPAQUE);
        DrawTextA(hdc, pszText, -1, &rect, nFormat & ~DT_CALCRECT);
        // The DIB's rows are padded to four bytes.
        const std::size_t nPitch = (static_cast<std::size_t>(nPictureWidth) * 2 + 3) & ~std::size_t{3};
        std::vector<std::uint16_t> pixels(static_cast<std::size_t>(nPictureWidth) * nPictureHeight);
        for (std::int32_t y = 0; y < nPictureHeight; ++y) {
            std::memcpy(&pixels[static_cast<std::size_t>(y) * nPictureWidth], static_cast<std::uint8_t*>(pBits) + y * nPitch,
                        static_cast<std::size_t>(nPictureWidth) * 2);
        }
        createFromPixels(pixels.data(), static_cast<std::uint32_t>(nPictureWidth),
                         static_cast<std::uint32_t>(nPictureHeight), nTransparentKey);
        SetTextColor(hdc, nOldText);
        SetBkColor(hdc, nOldBack);
        SetBkMode(hdc, nOldMode);
        SelectObject(hdc, hOldBitmap);
    }
    // The bitmap is deselected above before its DeleteObject, since GDI does not delete a bitmap
    // that is selected into a DC.
    SelectObject(hdc, hOldFont);
    DeleteObject(hBitmap);
    DeleteDC(hdc);
    DeleteObject(hFont);
}

// ---- reading pictures

void Picture::decodeToPixels(std::uint16_t* pBuffer, std::uint32_t nWidth, std::uint32_t nHeight,
                             std::uint16_t nFill) const
{
    // Fills the whole buffer with nFill, then copies each span clipped to the buffer; 8-bit pixels
    // are widened as plain values.
    if (pBuffer == nullptr) {
        return;
    }
    std::fill_n(pBuffer, static_cast<std::size_t>(nWidth) * nHeight, nFill);
    const std::uint32_t nBytes = bytesPerPixel(m_nPixelType);
    forEachSpan([&](std::uint16_t x, std::uint16_t y, std::uint32_t n, const std::uint8_t* pPixels) {
        if (x >= nWidth || y >= nHeight) {
            return;
        }
        // x < nWidth here, so nWidth - x cannot wrap.
        const std::uint32_t nCopy = std::min(n, nWidth - x);
        std::uint16_t* pRow = pBuffer + static_cast<std::size_t>(y) * nWidth + x;
        for (std::uint32_t i = 0; i < nCopy; ++i) {
            pRow[i] = nBytes == 1 ? pPixels[i] : readU16(pPixels + 2 * i);
        }
    });
}

// True when the point lies on any span's pixels; points outside the picture fail before any span
// is read.
bool Picture::hitTest(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return false;
    }
    bool bHit = false;
    forEachSpan([&](std::uint16_t nX, std::uint16_t nY, std::uint32_t n, const std::uint8_t*) {
        bHit = bHit || (nY == y && nX <= x && static_cast<std::uint64_t>(x) < static_cast<std::uint64_t>(nX) + n);
    });
    return bHit;
}

// ---- text measuring and wrapping

std::int32_t measureText(IKFont* pFont, const char* pszText)
{
    if (pFont == nullptr || pszText == nullptr) {
        return 0;
    }
    // The width starts at 3; each character adds the single-byte width, the double-byte width for
    // two-byte characters, or the single width per byte for longer ones, so "ab" gives 3 + 2 ×
    // single.
    std::int32_t nWidth = 3;
    for (const char* p = pszText; *p != '\0';) {
        // CharNextA steps by character in the ANSI code page, so a double-byte character is
        // counted once.
        const char* pNext = CharNextA(p);
        const std::ptrdiff_t nStep = pNext - p;
        nWidth += nStep == 1   ? pFont->GetSingleByteWidth()
                  : nStep == 2 ? pFont->GetDoubleByteWidth()
                               : static_cast<std::int32_t>(nStep) * pFont->GetSingleByteWidth();
        p = pNext;
    }
    return nWidth;
}

// Greedy by character rather than by word: the prefix from the line start is measured again after
// each character is added.
void wrapText(IKFont* pFont, const char* pszText, std::int32_t nWidth, std::vector<std::string>& lines)
{
    lines.clear();
    if (pszText == nullptr) {
        return;
    }
    const char* pLineStart = pszText;
    const char* pLastFit = pszText;
    for (const char* p = pszText; *p != '\0';) {
        const char* pNext = CharNextA(p);
        if (measureText(pFont, std::string(pLineStart, pNext).c_str()) <= nWidth) {
            pLastFit = pNext;
            p = pNext;
            continue;
        }
        if (pLastFit == pLineStart) {
            // One character alone is wider than the line: it gets a line of
            // its own and the text goes on after it.
            lines.emplace_back(pLineStart, pNext);
            pLineStart = pNext;
            pLastFit = pNext;
            p = pNext;
            continue;
        }
        // p is not advanced, so the character that did not fit starts the next line; text "abcde"
        // with room for "abc" gives "abc" and "de".
        lines.emplace_back(pLineStart, pLastFit);
        pLineStart = pLastFit;
    }
    // Empty text still gives one empty line.
    if (pLastFit != pLineStart || lines.empty()) {
        lines.emplace_back(pLineStart, pLastFit);
    }
}

// The index of the first key pixel in [nFrom, nTo), or nTo when there is none.
std::uint32_t findPixel(const std::uint16_t* pPixels, std::uint32_t nFrom, std::uint32_t nTo, std::uint16_t nKey)
{
    for (std::uint32_t i = nFrom; i < nTo; ++i) {
        if (pPixels[i] == nKey) {
            return i;
        }
    }
    return nTo;
}
