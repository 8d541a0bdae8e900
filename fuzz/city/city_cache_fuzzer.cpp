// The ground and building cache readers on arbitrary bytes.
#include <vector>

#include "views/city/city_pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0) {
        return 0;
    }
    const std::vector<std::uint8_t> file(pData + 1, pData + nSize);
    if (pData[0] % 2 == 0) {
        PicturePair ground;
        CityPictures::parseGroundCache(file, ground);
    } else {
        std::vector<BuildingSlices> slices;
        CityPictures::parseBuildingCache(file, 1 + pData[0] % 8, slices);
    }
    return 0;
}
