// The cache files of the time-of-day sets: pictures as their spans, in the
// pixel format of the running program.
#include <cstring>

#include "CanvasPicture.h"
#include "platform/big5.h"
#include "pictures/screen_pixel_format.h"
#include "views/city/city_pictures.h"

namespace {

// Writes the span count, the data size and then the raw span bytes, which is the order that
// parseGroundCache and readSpans read back.
void writeSpans(CityByteWriter& writer, const Picture& picture)
{
    writer.u32(picture.m_nSpanCount);
    writer.u32(picture.m_nDataSize);
    writer.bytes(picture.m_pData, picture.m_nDataSize);
}

// True when a picture of nWidth x nHeight and the pixel type can hold spans
// of nSize bytes that the reader still has.
bool spanBlockFits(const CityByteReader& reader, std::uint32_t nWidth, std::uint32_t nHeight,
                   std::uint32_t nPixelType, std::uint32_t nSize)
{
    // Only the two 16-bit screen types pass, both sides must fit in 16 bits, and nSize must not
    // run past the reader's end; the span contents are left to adoptSpans.
    return (nPixelType == PF_RGB565 || nPixelType == PF_RGB555) && nWidth <= 0xFFFF && nHeight <= 0xFFFF &&
           nSize <= reader.remaining();
}

// Reads a picture of nWidth x nHeight from nCount spans in nSize bytes,
// refusing spans that leave the picture or the data. No spans, no picture.
bool readSpans(const std::uint8_t* pFile, CityByteReader& reader, std::uint32_t nWidth, std::uint32_t nHeight,
               std::uint32_t nPixelType, std::uint32_t nCount, std::uint32_t nSize, std::unique_ptr<Picture>& pPicture)
{
    if (!spanBlockFits(reader, nWidth, nHeight, nPixelType, nSize)) {
        return false;
    }
    // The span pointer is taken before the skip. The skip comes before the empty check, so a block
    // with zero spans still moves the reader past its bytes.
    const std::uint8_t* pSpans = pFile + reader.position();
    reader.skip(nSize);
    if (nCount == 0) {
        return nSize == 0;
    }
    // The spans are copied because pFile stays with the caller.
    std::unique_ptr<std::uint8_t[]> pBuffer = allocateBytes(nSize);
    if (pBuffer == nullptr) {
        return false;
    }
    std::memcpy(pBuffer.get(), pSpans, nSize);
    pPicture = std::make_unique<Picture>();
    return pPicture->adoptSpans(std::move(pBuffer), 0, nCount, nSize, nWidth, nHeight, nPixelType);
}

} // namespace

std::vector<std::uint8_t> CityPictures::writeGroundCache(const PicturePair& ground)
{
    CityByteWriter writer;
    // Ground cache layout: the count 1, the hot spot as two 16-bit values, width, height, span
    // count, data size and spans. A missing picture writes the empty Picture's fields.
    writer.u32(1);
    writer.i16(static_cast<std::int16_t>(ground.m_nOx));
    writer.i16(static_cast<std::int16_t>(ground.m_nOy));
    const Picture empty;
    const Picture& picture = ground.m_pPicture ? *ground.m_pPicture : empty;
    writer.u32(static_cast<std::uint32_t>(picture.m_nWidth));
    writer.u32(static_cast<std::uint32_t>(picture.m_nHeight));
    writeSpans(writer, picture);
    return writer.m_bytes;
}

bool CityPictures::parseGroundCache(CityFileBuffer file, PicturePair& ground)
{
    CityByteReader reader(file.m_pBytes.get(), file.m_nSize);
    std::uint32_t nCount = 0;
    std::int16_t ox = 0;
    std::int16_t oy = 0;
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    std::uint32_t nSpans = 0;
    std::uint32_t nSize = 0;
    // Every field must read, and the type checked is the running screen's because the file stores
    // none. The spans must fill the file exactly to its end, and zero spans must come with zero
    // bytes.
    if (!reader.u32(nCount) || nCount != 1 || !reader.i16(ox) || !reader.i16(oy) || !reader.u32(nWidth) ||
        !reader.u32(nHeight) || !reader.u32(nSpans) || !reader.u32(nSize) ||
        !spanBlockFits(reader, nWidth, nHeight, screenPixelType(), nSize) || reader.remaining() != nSize ||
        (nSpans == 0 && nSize != 0)) {
        return false;
    }
    // The pair is built aside and moved in at the end, so a failed parse leaves ground unchanged.
    PicturePair read;
    read.m_nOx = ox;
    read.m_nOy = oy;
    if (nSpans > 0) {
        // The picture keeps the spans where the read put them, behind the header.
        read.m_pPicture = std::make_unique<Picture>();
        // No copy is made: the picture takes the whole file buffer and reads its spans from where
        // the header ends.
        if (!read.m_pPicture->adoptSpans(std::move(file.m_pBytes), reader.position(), nSpans, nSize, nWidth, nHeight,
                                         screenPixelType())) {
            return false;
        }
    }
    ground = std::move(read);
    return true;
}

std::vector<std::uint8_t> CityPictures::writeBuildingCache(const std::vector<BuildingSlices>& slices)
{
    CityByteWriter writer;
    // Building cache layout: the kind count; for each kind a hot spot and part count; for each
    // part a hot spot, width, height, type and spans, then the shadow's span count and, when that
    // is nonzero, the shadow's size, bytes, width, height and type.
    writer.u32(static_cast<std::uint32_t>(slices.size()));
    const Picture empty;
    for (const BuildingSlices& kind : slices) {
        writer.i32(kind.m_nOx);
        writer.i32(kind.m_nOy);
        writer.u32(static_cast<std::uint32_t>(kind.m_parts.size()));
        for (const PicturePair& part : kind.m_parts) {
            const Picture& picture = part.m_pPicture ? *part.m_pPicture : empty;
            writer.i32(part.m_nOx);
            writer.i32(part.m_nOy);
            writer.u32(static_cast<std::uint32_t>(picture.m_nWidth));
            writer.u32(static_cast<std::uint32_t>(picture.m_nHeight));
            // A part with no picture writes the screen's type, so the type check in readSpans
            // passes on its zero counts.
            writer.u32(part.m_pPicture ? picture.m_nPixelType : screenPixelType());
            writeSpans(writer, picture);
            if (!part.m_pShadow || part.m_pShadow->m_nSpanCount == 0) {
                writer.u32(0);
                continue;
            }
            writer.u32(part.m_pShadow->m_nSpanCount);
            writer.u32(part.m_pShadow->m_nDataSize);
            writer.bytes(part.m_pShadow->m_pData, part.m_pShadow->m_nDataSize);
            writer.u32(static_cast<std::uint32_t>(part.m_pShadow->m_nWidth));
            writer.u32(static_cast<std::uint32_t>(part.m_pShadow->m_nHeight));
            writer.u32(part.m_pShadow->m_nPixelType);
        }
    }
    return writer.m_bytes;
}

bool CityPictures::parseBuildingCache(const std::uint8_t* pFile, std::size_t nFileSize, std::int32_t nKindCount,
                                      std::vector<BuildingSlices>& slices)
{
    CityByteReader reader(pFile, nFileSize);
    std::uint32_t nKinds = 0;
    // The kind count must equal the map's. Each kind needs at least 12 bytes (hot spot and part
    // count), so a 100-byte remainder allows at most 8 kinds; this bounds the vector before it is
    // allocated.
    if (!reader.u32(nKinds) || nKinds != static_cast<std::uint32_t>(nKindCount) || nKinds > reader.remaining() / 12) {
        return false;
    }
    std::vector<BuildingSlices> read(nKinds);
    for (BuildingSlices& kind : read) {
        std::uint32_t nParts = 0;
        if (!reader.i32(kind.m_nOx) || !reader.i32(kind.m_nOy) || !reader.u32(nParts) ||
            nParts > reader.remaining() / 32) {
            return false;
        }
        kind.m_parts.resize(nParts);
        for (PicturePair& part : kind.m_parts) {
            std::uint32_t nWidth = 0, nHeight = 0, nType = 0, nSpans = 0, nSize = 0, nShadowSpans = 0;
            if (!reader.i32(part.m_nOx) || !reader.i32(part.m_nOy) || !reader.u32(nWidth) || !reader.u32(nHeight) ||
                !reader.u32(nType) || !reader.u32(nSpans) || !reader.u32(nSize) ||
                !readSpans(pFile, reader, nWidth, nHeight, nType, nSpans, nSize, part.m_pPicture) ||
                !reader.u32(nShadowSpans)) {
                return false;
            }
            if (nShadowSpans == 0) {
                continue;
            }
            // The shadow's size and type follow its spans: read them first.
            std::uint32_t nShadowSize = 0;
            // The shadow's spans must fit and still leave room for the 12-byte trailer of width,
            // height and type.
            if (!reader.u32(nShadowSize) || nShadowSize > reader.remaining() ||
                reader.remaining() - nShadowSize < 12) {
                return false;
            }
            // A second reader peeks at the trailer past the spans; its three reads cannot fail,
            // because 12 bytes were checked to remain.
            CityByteReader tail(pFile + reader.position() + nShadowSize, 12);
            std::uint32_t nShadowWidth = 0, nShadowHeight = 0, nShadowType = 0;
            tail.u32(nShadowWidth);
            tail.u32(nShadowHeight);
            tail.u32(nShadowType);
            // The spans are then read in order, and the trailer is skipped after them.
            if (!readSpans(pFile, reader, nShadowWidth, nShadowHeight, nShadowType, nShadowSpans, nShadowSize,
                           part.m_pShadow) ||
                !reader.skip(12)) {
                return false;
            }
        }
    }
    // Leftover bytes reject the whole file; slices changes only when every part was read.
    if (reader.remaining() != 0) {
        return false;
    }
    slices = std::move(read);
    return true;
}

bool CityPictures::readGroundCache(std::int32_t nSet)
{
    CityFileBuffer file;
    // The generation moves before the read, whether or not the read succeeds.
    ++m_nSetGeneration;
    if (!m_pHost->readFileBuffer(GROUND_CACHE_NAMES[nSet], file) || !parseGroundCache(std::move(file), m_ground)) {
        // A failed read or parse shows the message with the file's name and returns false, and
        // applyTimeOfDay then rebuilds the set.
        m_pHost->showMessage(big5Text("檔案無法開啟!"), GROUND_CACHE_NAMES[nSet]);
        return false;
    }
    return true;
}

bool CityPictures::readBuildingCache(std::int32_t nSet, std::int32_t nKindCount)
{
    CityFileBuffer file;
    ++m_nSetGeneration;
    if (!m_pHost->readFileBuffer(BUILDING_CACHE_NAMES[nSet], file) ||
        !parseBuildingCache(file.m_pBytes.get(), file.m_nSize, nKindCount, m_slices)) {
        // The building message shows only the file's name.
        m_pHost->showMessage(BUILDING_CACHE_NAMES[nSet], "");
        return false;
    }
    return true;
}
