#pragma once
// The drawing kit's pictures stored where the game reads them: as one-entry
// picture sets in a data-bank entry or in a .tyf file.
#include <cstdint>
#include <string>

#include "art/art_kit.h"

class SampleDataSet;

bool addArtPicture(SampleDataSet& data, std::int32_t nGroup, std::int32_t nId, const Picture& picture);
bool writeArtPictureFile(SampleDataSet& data, const std::string& sRelativePath, const Picture& picture);
