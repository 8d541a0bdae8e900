#pragma once
// The kernel services the store simulation calls: data it reads, pictures it
// keeps for companies, voice clips, and the errors that the step reports.
// The kernel implements it; tests record it. The simulation includes no
// kernel header: this is its only way to the kernel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GoodsCatalogue;
class FixtureTable;
class Picture;
class Store;
class CustomerPool;

class ISimulationHost
{
public:
    virtual ~ISimulationHost() = default;

    // The program's goods table and fixture table; null before start-up made them.
    virtual const GoodsCatalogue* getGoodsCatalogue() const = 0;
    virtual const FixtureTable* getFixtureTable() const = 0;

    // Face pictures per kind of person and the number of special faces
    // (game settings FaceCount and CheatFaceCount).
    virtual std::int32_t getFaceCount() const = 0;
    virtual std::int32_t getCheatFaceCount() const = 0;
    // Whether a city effect has already made the special candidates available.
    virtual bool areSpecialFacesUnlocked() const = 0;

    // Milliseconds of the platform clock (virtual in headless runs).
    virtual std::uint32_t getTickCount() = 0;
    // Appends an advisor voice clip to the kernel's queue.
    virtual void pushVoiceClip(std::int32_t nClip) = 0;
    // A fault the step met and went on past; never a blocking box.
    virtual void logError(const char* pszText) = 0;

    // What the store step reads of the game world: WeatherState 0-4 (other
    // values are faults the step logs) and the game hour 0-23.
    virtual std::uint32_t getWeatherState() const = 0;
    virtual std::uint32_t getGameHour() const = 0;
    // The kernel's people pool, which every store's customers come from.
    virtual CustomerPool* getPeoplePool() = 0;
    // Store sound effect 6 (a customer pays); plays only for the shown store.
    virtual void playStoreSoundEffect6(const Store* pStore) = 0;
    // Entry of sub-bank 40 of the main data bank (the preset store layouts);
    // false when it cannot be read.
    virtual bool readPresetLayout(std::uint32_t nItem, std::vector<std::uint8_t>& bytes) = 0;

    // A text of the main data bank (Big5 bytes); false when it cannot be read.
    virtual bool loadString(std::int32_t nGroup, std::int32_t nId, std::string& sOut) = 0;

    // A whole data file by its game path; false when it cannot be read.
    virtual bool readDataFile(const char* pszPath, std::vector<std::uint8_t>& bytes) = 0;

    // A picture of the main data bank (staff portraits); false, the picture
    // as it was, when the entry cannot be read.
    virtual bool loadPicture(std::int32_t nGroup, std::int32_t nId, Picture* pPicture) = 0;

    // Company logos: the simulation holds them but never draws them.
    virtual Picture* createPicture() = 0;
    virtual void destroyPicture(Picture* pPicture) = 0;
    // The picture save block; false when the picture cannot be written.
    virtual bool writePictureBlock(const Picture* pPicture, std::vector<std::uint8_t>& block) = 0;
    // Fills the picture from a picture save block; false on a damaged block.
    virtual bool readPictureBlock(Picture* pPicture, const std::uint8_t* pData, std::size_t nSize) = 0;
};
