/*
 * Turns the city's data files into structures and back, all through CityByteReader and
 * CityByteWriter, which read and write little-endian integers over a byte buffer. Each parser
 * checks a count against the bytes still left before sizing a vector from it, and checks each
 * per-cell file or save block against its exact expected size, so the reads that follow can leave
 * their results unchecked. A bad file is reported through sError and a false return. Lists from
 * counted files are built in a local vector and moved into the output only after every entry has
 * been read. Each writer emits the same layout its parser reads.
 */
#include "simulation/city/city_files.h"

#include <cstring>

#include "platform/log.h"

namespace {

// Error text for a per-cell file of the wrong size, e.g. "map file holds 80 bytes, the map needs
// 84" for a 3 x 2 map.
std::string cellError(const char* pszFile, std::size_t nSize, std::size_t nExpected)
{
    return std::string(pszFile) + " holds " + std::to_string(nSize) + " bytes, the map needs " +
           std::to_string(nExpected);
}

// Both sides must lie in 1..CITY_MAX_SIDE, so a map has at most 400 x 400 = 160000 cells, and the
// byte counts the callers multiply out stay small.
bool validSize(std::int32_t nWidth, std::int32_t nHeight)
{
    return nWidth > 0 && nHeight > 0 && nWidth <= CITY_MAX_SIDE && nHeight <= CITY_MAX_SIDE;
}

// A path block: its bytes up to the first zero.
std::string blockText(const std::vector<std::uint8_t>& block)
{
    // A block with no zero in it is taken whole.
    std::size_t n = 0;
    while (n < block.size() && block[n] != 0) {
        ++n;
    }
    return std::string(reinterpret_cast<const char*>(block.data()), n);
}

bool readKindList(CityByteReader& reader, std::vector<std::int32_t>& list)
{
    std::uint32_t n = 0;
    // A count that could not fit four bytes per kind in what is left is refused. This keeps resize
    // from asking for a huge list on a corrupt count, guarantees the i32 reads below succeed, and
    // leaves list untouched on failure.
    if (!reader.u32(n) || n > reader.remaining() / 4) {
        return false;
    }
    list.resize(n);
    for (auto& nKind : list) {
        reader.i32(nKind);
    }
    return true;
}

void writeKindList(CityByteWriter& writer, const std::vector<std::int32_t>& list)
{
    writer.u32(static_cast<std::uint32_t>(list.size()));
    for (std::int32_t nKind : list) {
        writer.i32(nKind);
    }
}

} // namespace

bool CityByteReader::u8(std::uint8_t& n)
{
    // Each read fails without moving the position when too few bytes remain, so callers can chain
    // reads with && and stop at the first short one.
    if (remaining() < 1) {
        return false;
    }
    n = m_pData[m_nPos++];
    return true;
}

bool CityByteReader::u16(std::uint16_t& n)
{
    if (remaining() < 2) {
        return false;
    }
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    n = static_cast<std::uint16_t>(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8));
    m_nPos += 2;
    return true;
}

bool CityByteReader::i16(std::int16_t& n)
{
    std::uint16_t u = 0;
    if (!u16(u)) {
        return false;
    }
    // The bits are kept as they are, so 0xFFFF reads back as -1, the value a -1 written through
    // CityByteWriter::i16 comes back as.
    n = static_cast<std::int16_t>(u);
    return true;
}

bool CityByteReader::u32(std::uint32_t& n)
{
    if (remaining() < 4) {
        return false;
    }
    // Each byte is widened to 32 bits before it is shifted, so shifting a byte of 0x80 or more up
    // by 24 stays in unsigned arithmetic.
    n = static_cast<std::uint32_t>(m_pData[m_nPos]) | (static_cast<std::uint32_t>(m_pData[m_nPos + 1]) << 8) |
        (static_cast<std::uint32_t>(m_pData[m_nPos + 2]) << 16) |
        (static_cast<std::uint32_t>(m_pData[m_nPos + 3]) << 24);
    m_nPos += 4;
    return true;
}

bool CityByteReader::i32(std::int32_t& n)
{
    std::uint32_t u = 0;
    if (!u32(u)) {
        return false;
    }
    n = static_cast<std::int32_t>(u);
    return true;
}

bool CityByteReader::bytes(std::size_t nCount, std::vector<std::uint8_t>& out)
{
    // On a short buffer, out keeps its old contents.
    if (remaining() < nCount) {
        return false;
    }
    out.assign(m_pData + m_nPos, m_pData + m_nPos + nCount);
    m_nPos += nCount;
    return true;
}

bool CityByteReader::skip(std::size_t nCount)
{
    if (remaining() < nCount) {
        return false;
    }
    m_nPos += nCount;
    return true;
}

void CityByteWriter::u16(std::uint16_t n)
{
    // Low byte first, matching CityByteReader::u16.
    m_bytes.push_back(static_cast<std::uint8_t>(n));
    m_bytes.push_back(static_cast<std::uint8_t>(n >> 8));
}

void CityByteWriter::u32(std::uint32_t n)
{
    for (int i = 0; i < 4; ++i) {
        m_bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    }
}

void CityByteWriter::bytes(const void* p, std::size_t n)
{
    const auto* pBytes = static_cast<const std::uint8_t*>(p);
    m_bytes.insert(m_bytes.end(), pBytes, pBytes + n);
}

bool parseMapBank(const std::vector<std::uint8_t>& file, std::vector<MapBankRecord>& records, std::string& sError)
{
    // The output is emptied first, so a false return leaves no records at all.
    records.clear();
    CityByteReader reader(file.data(), file.size());
    std::uint32_t nCount = 0;
    if (!reader.u32(nCount)) {
        sError = "MapBank.stv is shorter than its count";
        return false;
    }
    // A stored count of 0x00000105 gives 5 records.
    nCount &= 0xFF;
    std::vector<MapBankRecord> read(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        MapBankRecord& record = read[i];
        std::vector<std::uint8_t> blocks[5];
        // The chained && stops at the first read that falls short, so no further bytes are taken
        // once bOk is false.
        bool bOk = reader.u8(record.m_nLevel);
        for (auto& block : blocks) {
            std::uint32_t nLength = 0;
            bOk = bOk && reader.u32(nLength) && reader.bytes(nLength, block);
        }
        // A short record fails the whole file and drops every record read before it.
        if (!bOk) {
            sError = "MapBank.stv record " + std::to_string(i) + " runs past the end of the file";
            return false;
        }
        // The name goes into the city lists' 256-byte buffers with its zero.
        if (blocks[0].empty() || blocks[0].size() > 256 || blocks[0].back() != 0) {
            sError = "MapBank.stv record " + std::to_string(i) + " has a name without its end or over 256 bytes";
            // A refused record stays in the list with its level but with an empty name and empty
            // paths, so the records after it keep their indexes. Only the last refused record's
            // message is left in sError, and the parse still returns true.
            record.m_bRefused = true;
            continue;
        }
        // The name keeps its raw bytes, final zero included, while the four paths are cut at their
        // first zero.
        record.m_name = std::move(blocks[0]);
        record.m_sGroundFile = blockText(blocks[1]);
        record.m_sMapFile = blockText(blocks[2]);
        record.m_sZoneFile = blockText(blocks[3]);
        record.m_sBuildingFile = blockText(blocks[4]);
    }
    records = std::move(read);
    return true;
}

std::vector<std::uint8_t> writeMapBank(const std::vector<MapBankRecord>& records)
{
    CityByteWriter writer;
    // The full 32-bit count is written. Each name goes out as its stored bytes, which already end
    // in a zero.
    writer.u32(static_cast<std::uint32_t>(records.size()));
    for (const MapBankRecord& record : records) {
        writer.u8(record.m_nLevel);
        writer.u32(static_cast<std::uint32_t>(record.m_name.size()));
        writer.bytes(record.m_name.data(), record.m_name.size());
        for (const std::string* pPath :
             {&record.m_sGroundFile, &record.m_sMapFile, &record.m_sZoneFile, &record.m_sBuildingFile}) {
            // The length counts the zero written after the text: "a.map" goes out with length 6.
            writer.u32(static_cast<std::uint32_t>(pPath->size() + 1));
            writer.bytes(pPath->c_str(), pPath->size() + 1);
        }
    }
    return writer.m_bytes;
}

bool parseMapFile(const std::vector<std::uint8_t>& file, std::int32_t nWidth, std::int32_t nHeight,
                  std::vector<CityMapFileCell>& cells, std::string& sError)
{
    if (!validSize(nWidth, nHeight)) {
        sError = "map size out of range";
        return false;
    }
    const std::size_t nCells = static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
    // The file carries no size of its own, so an exact size is the only test that it fits this
    // map: a 3 x 2 map needs 6 x 14 = 84 bytes.
    if (file.size() != nCells * MAP_CELL_BYTES) {
        sError = cellError("map file", file.size(), nCells * MAP_CELL_BYTES);
        return false;
    }
    CityByteReader reader(file.data(), file.size());
    cells.assign(nCells, CityMapFileCell{});
    // Every read below lands inside the checked size, so its result is not looked at. A cell is 2
    // picture bytes, 4 marker bytes and 4 lanes of 2 bytes each, the 14 of MAP_CELL_BYTES.
    for (CityMapFileCell& cell : cells) {
        reader.i16(cell.m_nPicture);
        for (auto& nMarker : cell.m_markers) {
            reader.u8(nMarker);
        }
        for (LanePair& lane : cell.m_lanes) {
            reader.u8(lane.m_nTurns);
            reader.u8(lane.m_nArrivals);
        }
    }
    return true;
}

std::vector<std::uint8_t> writeMapFile(const std::vector<CityMapFileCell>& cells)
{
    CityByteWriter writer;
    // No header is written, so the width and height passed to parseMapFile when reading it back
    // must match the cells' count and order.
    for (const CityMapFileCell& cell : cells) {
        writer.i16(cell.m_nPicture);
        writer.bytes(cell.m_markers, 4);
        for (const LanePair& lane : cell.m_lanes) {
            writer.u8(lane.m_nTurns);
            writer.u8(lane.m_nArrivals);
        }
    }
    return writer.m_bytes;
}

bool parseCellPairs(const std::vector<std::uint8_t>& file, std::int32_t nWidth, std::int32_t nHeight,
                    std::vector<std::int16_t>& firsts, std::vector<std::int16_t>& seconds, std::string& sError)
{
    if (!validSize(nWidth, nHeight)) {
        sError = "map size out of range";
        return false;
    }
    const std::size_t nCells = static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
    // Four bytes per cell, with each cell's first and second values side by side.
    if (file.size() != nCells * 4) {
        sError = cellError("cell file", file.size(), nCells * 4);
        return false;
    }
    CityByteReader reader(file.data(), file.size());
    // The -1 fill is always overwritten, because the size check guarantees that all 2 x nCells
    // values are present.
    firsts.assign(nCells, -1);
    seconds.assign(nCells, -1);
    for (std::size_t i = 0; i < nCells; ++i) {
        reader.i16(firsts[i]);
        reader.i16(seconds[i]);
    }
    return true;
}

std::vector<std::uint8_t> writeCellPairs(const std::vector<std::int16_t>& firsts, const std::vector<std::int16_t>& seconds)
{
    CityByteWriter writer;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        writer.i16(firsts[i]);
        // The cell count comes from firsts. A missing second is written as -1, and any seconds
        // past the length of firsts are dropped.
        writer.i16(i < seconds.size() ? seconds[i] : std::int16_t{-1});
    }
    return writer.m_bytes;
}

bool parseBuildingDat(const std::vector<std::uint8_t>& file, std::vector<BuildingFootprint>& footprints,
                      std::string& sError)
{
    CityByteReader reader(file.data(), file.size());
    std::uint32_t nCount = 0;
    // The count must fit two bytes per kind in the rest of the file and stay at most 0x7FFF, the
    // largest int16_t. Bytes after the last kind are ignored.
    if (!reader.u32(nCount) || nCount > reader.remaining() / 2 || nCount > 0x7FFF) {
        sError = "Building.Dat is shorter than its kind count";
        return false;
    }
    // Built locally, so a refused file leaves footprints as it was.
    std::vector<BuildingFootprint> read(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        // These reads cannot fall short after the count check.
        reader.u8(read[i].m_nWidth);
        reader.u8(read[i].m_nDepth);
        // Slices and the building layer need a side of at least one cell.
        if (read[i].m_nWidth == 0 || read[i].m_nDepth == 0) {
            sError = "Building.Dat kind " + std::to_string(i) + " has an empty footprint";
            return false;
        }
    }
    footprints = std::move(read);
    return true;
}

std::vector<std::uint8_t> writeBuildingDat(const std::vector<BuildingFootprint>& footprints)
{
    CityByteWriter writer;
    writer.u32(static_cast<std::uint32_t>(footprints.size()));
    for (const BuildingFootprint& footprint : footprints) {
        writer.u8(footprint.m_nWidth);
        writer.u8(footprint.m_nDepth);
    }
    return writer.m_bytes;
}

bool parseBuildInfo(const std::vector<std::uint8_t>& file, std::vector<BuildInfo>& entries, std::string& sError)
{
    CityByteReader reader(file.data(), file.size());
    std::uint32_t nCount = 0;
    // An entry takes at least 45 bytes.
    if (!reader.u32(nCount) || nCount > reader.remaining() / 45) {
        sError = "BuildInfo.tyf is shorter than its entry count";
        return false;
    }
    // The per-entry minimum keeps this vector from being sized beyond what the file could
    // describe.
    std::vector<BuildInfo> read(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        BuildInfo& entry = read[i];
        std::uint32_t nNameLength = 0;
        std::vector<std::uint8_t> name;
        std::uint32_t nFurther = 0;
        // The fixed fields and the further count are read as one chain. nFurther is then bounded
        // by four bytes each of what remains, before the resize below.
        bool bOk = reader.i32(entry.m_nId) && reader.u32(nNameLength) && reader.bytes(nNameLength, name) &&
                   reader.i32(entry.m_nScore) && reader.i32(entry.m_nValue) && reader.u8(entry.m_nBuildable) &&
                   reader.u32(nFurther) && nFurther <= reader.remaining() / 4;
        if (bOk) {
            entry.m_further.resize(nFurther);
            for (auto& n : entry.m_further) {
                // These reads cannot fall short, because the bound above reserved four bytes for
                // each one.
                reader.u32(n);
            }
            // Each growth and decline list carries its own count, checked by readKindList, and the
            // first failing list stops the rest through &&.
            for (auto& list : entry.m_growth) {
                bOk = bOk && readKindList(reader, list);
            }
            for (auto& list : entry.m_decline) {
                bOk = bOk && readKindList(reader, list);
            }
        }
        // One short entry refuses the whole file and leaves entries unchanged.
        if (!bOk) {
            sError = "BuildInfo.tyf entry " + std::to_string(i) + " runs past the end of the file";
            return false;
        }
        // The name is its bytes up to the first zero, and the rest of the name block is dropped.
        entry.m_sName = blockText(name);
    }
    entries = std::move(read);
    return true;
}

std::vector<std::uint8_t> writeBuildInfo(const std::vector<BuildInfo>& entries)
{
    CityByteWriter writer;
    writer.u32(static_cast<std::uint32_t>(entries.size()));
    for (const BuildInfo& entry : entries) {
        writer.i32(entry.m_nId);
        // The name is written with a terminating zero, and its length counts that zero.
        writer.u32(static_cast<std::uint32_t>(entry.m_sName.size() + 1));
        writer.bytes(entry.m_sName.c_str(), entry.m_sName.size() + 1);
        writer.i32(entry.m_nScore);
        writer.i32(entry.m_nValue);
        writer.u8(entry.m_nBuildable);
        writer.u32(static_cast<std::uint32_t>(entry.m_further.size()));
        for (std::uint32_t n : entry.m_further) {
            writer.u32(n);
        }
        for (const auto& list : entry.m_growth) {
            writeKindList(writer, list);
        }
        for (const auto& list : entry.m_decline) {
            writeKindList(writer, list);
        }
    }
    return writer.m_bytes;
}

bool isPlainFileName(const std::string& sName)
{
    // So "fire.eff" passes, while "a/b", "C:x" and "..x" fail; no slash, backslash or colon can
    // appear in an accepted name.
    if (sName.empty() || sName.size() > 64 || sName.find("..") != std::string::npos) {
        return false;
    }
    for (char c : sName) {
        const bool bPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-' || c == '.';
        if (!bPlain) {
            return false;
        }
    }
    return true;
}

bool parseEffectTable(const std::vector<std::uint8_t>& file, std::vector<CityEffect>& effects, std::string& sError)
{
    CityByteReader reader(file.data(), file.size());
    std::uint32_t nCount = 0;
    // An effect takes at least 36 bytes.
    if (!reader.u32(nCount) || nCount > reader.remaining() / 36) {
        sError = "Effect.tyf is shorter than its effect count";
        return false;
    }
    std::vector<CityEffect> read(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        CityEffect& effect = read[i];
        std::uint32_t nNameLength = 0;
        std::vector<std::uint8_t> name;
        std::uint32_t nKeys = 0;
        bool bOk = reader.u32(nNameLength) && reader.bytes(nNameLength, name) && reader.i32(effect.m_nNumber) &&
                   reader.u32(nKeys) && nKeys <= reader.remaining() / 4;
        if (bOk) {
            std::vector<std::uint32_t> keys(nKeys);
            // Keys are read even for an effect that will be unusable, so the position moves on to
            // the next field and later effects are read in step.
            for (auto& nKey : keys) {
                reader.u32(nKey);
            }
            // An effect with more keys than EFFECT_KEY_SLOTS keeps an empty m_keys and m_bUsable
            // false, so pollTypedSequence passes over it.
            effect.m_bUsable = nKeys <= EFFECT_KEY_SLOTS;
            if (effect.m_bUsable) {
                effect.m_keys = std::move(keys);
            }
            // From here on reads can fall short, and the chained bOk catches that.
            bOk = reader.u32(effect.m_nType);
            for (auto& nParam : effect.m_nParams) {
                bOk = bOk && reader.i32(nParam);
            }
        }
        if (!bOk) {
            sError = "Effect.tyf effect " + std::to_string(i) + " runs past the end of the file";
            return false;
        }
        effect.m_sName = blockText(name);
        // The test runs on the text before the first zero of the name block. A refused name
        // neither fails the file nor sets sError.
        if (!isPlainFileName(effect.m_sName)) {
            // Only this effect goes: it keeps its number but can never be
            // typed, and its name is never opened.
            platformLog("Effect.tyf effect %u names no plain file; it is left out\n", static_cast<unsigned>(i));
            effect.m_sName.clear();
            effect.m_keys.clear();
            effect.m_bUsable = false;
        }
    }
    // Only a short file makes this parse false; overlong sequences and refused names still leave
    // it true.
    effects = std::move(read);
    return true;
}

std::vector<std::uint8_t> writeEffectTable(const std::vector<CityEffect>& effects)
{
    CityByteWriter writer;
    writer.u32(static_cast<std::uint32_t>(effects.size()));
    for (const CityEffect& effect : effects) {
        writer.u32(static_cast<std::uint32_t>(effect.m_sName.size() + 1));
        writer.bytes(effect.m_sName.c_str(), effect.m_sName.size() + 1);
        writer.i32(effect.m_nNumber);
        // An effect whose keys were dropped is written with a key count of 0, and a cleared name
        // as a lone zero byte.
        writer.u32(static_cast<std::uint32_t>(effect.m_keys.size()));
        for (std::uint32_t nKey : effect.m_keys) {
            writer.u32(nKey);
        }
        writer.u32(effect.m_nType);
        for (std::int32_t nParam : effect.m_nParams) {
            writer.i32(nParam);
        }
    }
    return writer.m_bytes;
}

bool parseCitySaveBlock(const std::uint8_t* pBlock, std::size_t nSize, CityRestoreRecord& record, std::string& sError)
{
    // A null block is read as empty, so it fails the header check below.
    CityByteReader reader(pBlock, pBlock ? nSize : 0);
    std::uint32_t nWidth = 0;
    std::uint32_t nHeight = 0;
    // The city index is stored before the size check, so a refused block may still have changed
    // record.m_nCityIndex.
    if (!reader.u32(nWidth) || !reader.u32(nHeight) || !reader.u32(record.m_nCityIndex)) {
        sError = "city save block is shorter than its header";
        return false;
    }
    // The casts to int32_t turn a stored value over 0x7FFFFFFF negative, so it is refused. The
    // header is 3 x 4 + 4 x 2 + 3 = 23 bytes, and a 10 x 8 map needs 23 + 80 x 8 = 663 bytes in
    // all.
    if (!validSize(static_cast<std::int32_t>(nWidth), static_cast<std::int32_t>(nHeight)) ||
        nSize != SAVE_HEADER_BYTES + static_cast<std::size_t>(nWidth) * nHeight * SAVE_CELL_BYTES) {
        sError = "city save block does not match its width and height";
        return false;
    }
    record.m_nWidth = static_cast<std::int32_t>(nWidth);
    record.m_nHeight = static_cast<std::int32_t>(nHeight);
    // The exact size check covers every read from here on, so their results are not looked at.
    reader.i16(record.m_nViewX);
    reader.i16(record.m_nViewY);
    reader.i16(record.m_nMinimapX);
    reader.i16(record.m_nMinimapY);
    for (auto& nByte : record.m_bLayer) {
        reader.u8(nByte);
    }
    record.m_buildings.assign(static_cast<std::size_t>(nWidth) * nHeight, CityBuildingCell{});
    for (CityBuildingCell& cell : record.m_buildings) {
        reader.i16(cell.m_nKind);
        reader.i16(cell.m_nPart);
        reader.i16(cell.m_nAnchorX);
        reader.i16(cell.m_nAnchorY);
    }
    return true;
}

std::vector<std::uint8_t> writeCitySaveBlock(const CityRestoreRecord& record)
{
    CityByteWriter writer;
    // The same layout parseCitySaveBlock reads. It parses back only when m_buildings holds width x
    // height cells.
    writer.u32(static_cast<std::uint32_t>(record.m_nWidth));
    writer.u32(static_cast<std::uint32_t>(record.m_nHeight));
    writer.u32(record.m_nCityIndex);
    writer.i16(record.m_nViewX);
    writer.i16(record.m_nViewY);
    writer.i16(record.m_nMinimapX);
    writer.i16(record.m_nMinimapY);
    writer.bytes(record.m_bLayer, 3);
    for (const CityBuildingCell& cell : record.m_buildings) {
        writer.i16(cell.m_nKind);
        writer.i16(cell.m_nPart);
        writer.i16(cell.m_nAnchorX);
        writer.i16(cell.m_nAnchorY);
    }
    return writer.m_bytes;
}
