// PictureSet::parse on arbitrary bytes, and region masks of what it reads.
#include <vector>

#include "pictures/pictures.h"
#include "pictures/screen_pixel_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::vector<std::uint8_t> bytes(pData, pData + nSize);
    // An odd size sets RGB555, an even one does not, so one corpus covers both screen pixel
    // formats.
    setScreenRGB555(nSize % 2 != 0);
    PictureSet set;
    if (set.parse(bytes.data(), bytes.size()) == nullptr) {
        return 0;
    }
    // At most the first four entries get a mask, whatever m_nCount claims.
    for (std::uint32_t i = 0; i < set.m_nCount && i < 4; ++i) {
        const PictureSetEntry& entry = set.m_pPictures[i];
        // With m_nFirstValue 7 and m_nSecondValue 5 the request gets 1 + 7 % 3 = 2, 1 + 5 % 3 = 3
        // and 7 % 64 = 7; the result starts null and the mask built into m_pResult is deleted
        // after each entry.
        RegionMaskRequest maskRequest{44, 1 + entry.m_nFirstValue % 3, 1 + entry.m_nSecondValue % 3, entry.m_nFirstValue % 64,
                            entry.m_pPicture, nullptr};
        buildRegionMask(maskRequest);
        delete maskRequest.m_pResult;
    }
    return 0;
}
