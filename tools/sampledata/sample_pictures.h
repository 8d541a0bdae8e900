#pragma once
// Sample pictures: a card naming a picture no family draws yet (its bank
// group and id, or its file name), goods pictures, and the .tyf picture
// files that hold them. Families draw their pictures with the kit in art/.
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picsource.h"

class SampleDataSet;

// A width x height card with the label (UTF-8) across its middle.
Picture makeSamplePicture(std::uint32_t nWidth, std::uint32_t nHeight, const std::string& sLabel);

// A goods picture nSide square: the goods icon nIcon and the goods' name.
Picture makeGoodsPicture(int nSide, int nIcon, const std::string& sName);

// One entry of a .tyf file: its two 16-bit values and two pictures of the
// same size (the second may be empty).
struct TyfEntry
{
    std::uint16_t nFirstValue = 0;
    std::uint16_t nSecondValue = 0;
    Picture main;
    Picture second;
};

// The bytes of a .tyf file (or picture-set bank entry) of the entries.
std::vector<std::uint8_t> buildTyfImage(const std::vector<TyfEntry>& entries);

// A labelled picture as data-bank entry (group, id), or as a one-entry file.
bool addSamplePicture(SampleDataSet& data, std::int32_t nGroup, std::int32_t nId, std::uint32_t nWidth,
                      std::uint32_t nHeight);
bool writeSamplePictureFile(SampleDataSet& data, const std::string& sRelativePath, std::uint32_t nWidth,
                            std::uint32_t nHeight);
