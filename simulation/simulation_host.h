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

    // A whole data file by its game path; false when it cannot be read.
    virtual bool readDataFile(const char* pszPath, std::vector<std::uint8_t>& bytes) = 0;

    // Company logos: the simulation holds them but never draws them.
    virtual Picture* createPicture() = 0;
    virtual void destroyPicture(Picture* pPicture) = 0;
    // The picture save block; false when the picture cannot be written.
    virtual bool writePictureBlock(const Picture* pPicture, std::vector<std::uint8_t>& block) = 0;
    // Fills the picture from a picture save block; false on a damaged block.
    virtual bool readPictureBlock(Picture* pPicture, const std::uint8_t* pData, std::size_t nSize) = 0;
};
