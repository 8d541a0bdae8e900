// The ground and building cache readers on arbitrary bytes.
#include <utility>
#include <vector>

#include "views/city/city_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0) {
        return 0;
    }
    // A buffer of the file's own size, so that a read past its end is caught.
    CityFileBuffer file;
    if (!file.assign(pData + 1, nSize - 1)) {
        return 0;
    }
    if (pData[0] % 2 == 0) {
        PicturePair ground;
        CityPictures::parseGroundCache(std::move(file), ground);
    } else {
        std::vector<BuildingSlices> slices;
        CityPictures::parseBuildingCache(file.m_pBytes.get(), file.m_nSize, 1 + pData[0] % 8, slices);
    }
    return 0;
}
