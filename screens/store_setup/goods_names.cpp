/*
 * Cuts goods names to a byte budget by whole Big5 characters, stopping at a NUL byte, and pads a
 * restock row's name with spaces to its fixed width.
 */
#include "screens/store_setup/goods_names.h"

#include "platform/big5.h"

std::string cutGoodsName(const std::string& sName, std::size_t nMaxBytes)
{
    std::size_t nCut = 0;
    while (nCut < sName.size() && sName[nCut] != '\0') {
        // A character that would end past nMaxBytes is left out entirely, so a two-byte character
        // is never split.
        const int nStep = big5CharLength(sName.c_str() + nCut);
        if (nCut + static_cast<std::size_t>(nStep) > nMaxBytes) {
            break;
        }
        nCut += static_cast<std::size_t>(nStep);
    }
    return sName.substr(0, nCut);
}

std::string fillRowName(const std::string& sName)
{
    std::string sText = cutGoodsName(sName, RESTOCK_ROW_TEXT_BYTES);
    sText.resize(RESTOCK_ROW_TEXT_BYTES, ' ');
    return sText;
}
