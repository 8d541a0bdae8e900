#pragma once
// What the city map needs of the program around it. The kernel implements
// ICityHost (files through the file component, message boxes, the loading
// bar, the program-wide random generator, keys); the city views implement
// ICityPictures (picture banks, ground and building slices, their caches).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

class CityMap;

// A whole file in a buffer of its own, which a reader may hand on whole.
struct CityFileBuffer
{
    std::unique_ptr<std::uint8_t[]> m_pBytes;
    std::size_t m_nSize = 0;

    // A new buffer of nSize bytes, left uncleared; false when it cannot be had.
    bool allocate(std::size_t nSize)
    {
        m_pBytes.reset(new (std::nothrow) std::uint8_t[nSize > 0 ? nSize : 1]);
        m_nSize = m_pBytes != nullptr ? nSize : 0;
        return m_pBytes != nullptr;
    }
    // A copy of nSize bytes; false when the buffer cannot be had.
    bool assign(const std::uint8_t* pBytes, std::size_t nSize)
    {
        if (!allocate(nSize)) {
            return false;
        }
        if (nSize > 0) {
            std::memcpy(m_pBytes.get(), pBytes, nSize);
        }
        return true;
    }
};

class ICityHost
{
public:
    virtual ~ICityHost() = default;
    // The whole file at a Windows path; false when it cannot be opened.
    virtual bool readFile(const char* pszPath, std::vector<std::uint8_t>& bytes) = 0;
    // The whole file in a new buffer that the read fills with no pass
    // before it, for files large enough to matter; false when it cannot be
    // opened or read whole.
    virtual bool readFileBuffer(const char* pszPath, CityFileBuffer& file) = 0;
    // Creates or replaces the file; false when it cannot be written.
    virtual bool writeFile(const char* pszPath, const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool fileExists(const char* pszPath) = 0;
    // Clears the file's attributes and deletes it.
    virtual void deleteFile(const char* pszPath) = 0;
    // A message box owned by the city map's window.
    virtual void showMessage(const char* pszText, const char* pszCaption) = 0;
    // A data file the city goes on without (or with part of): named in the
    // program's log. Hosts without a log ignore it.
    virtual void noteDamagedFile(const char* /*pszPath*/, const char* /*pszWhy*/) {}
    // Advances the loading bar when one is up.
    virtual void advanceLoading(std::int32_t nStep) = 0;
    // The program-wide generator: 0..32767.
    virtual std::int32_t nextRandom() = 0;
    // True while the key (a DirectInput code) is down.
    virtual bool isKeyDown(std::uint32_t nCode) = 0;
};

class ICityPictures
{
public:
    virtual ~ICityPictures() = default;
    // Draws set nSet's ground with its roads and writes its cache; keeps the
    // picture when bCurrent. Road indexes: one per cell, x outer, y inner.
    virtual void buildGroundSet(const CityMap& map, std::int32_t nSet, bool bCurrent,
                                const std::vector<std::int16_t>& roadIndexes, const std::string& sGroundFile) = 0;
    // Cuts set nSet's building bank into slices and writes its cache; keeps
    // them when bCurrent.
    virtual void buildBuildingSlices(const CityMap& map, std::int32_t nSet, bool bCurrent) = 0;
    // Switches the shown pictures to nSet, from the caches or rebuilt.
    virtual void applyTimeOfDay(CityMap& map, std::int32_t nSet) = 0;
    // Loads the car, placement-frame and building-frame banks.
    virtual void loadGraphics() = 0;
    // Entries of the car bank (8 per car kind).
    virtual std::int32_t getCarBankSize() const = 0;
    // True when the current slice nPart of kind nKind carries a shadow.
    virtual bool sliceHasShadow(std::int32_t nKind, std::int32_t nPart) const = 0;
    // Makes or remakes the minimap after the buildings changed.
    virtual void buildMinimap(const CityMap& map) = 0;
};

// Deletes the six picture cache files that exist; the kernel calls it at
// shutdown.
void deleteCityTempFiles(ICityHost& host);
