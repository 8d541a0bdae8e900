// Picture::loadFromBlock on arbitrary bytes: a picture block of a save game.
#include <vector>

#include "pictures/picsource.h"
#include "pictures/screen_pixel_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::vector<std::uint8_t> bytes(pData, pData + nSize);
    setScreenRGB555(nSize % 2 != 0);
    Picture picture;
    if (picture.loadFromBlock(bytes.data(), bytes.size())) {
        std::uint8_t* pBlock = nullptr;
        std::uint32_t nBlockSize = 0;
        picture.saveToBlock(pBlock, nBlockSize);
        Picture again;
        if (pBlock == nullptr || !again.loadFromBlock(pBlock, nBlockSize)) {
            __builtin_trap(); // what was written must read back
        }
        delete[] pBlock;
    }
    return 0;
}
