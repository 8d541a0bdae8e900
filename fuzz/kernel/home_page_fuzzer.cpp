// Any bytes as the home-page setting: an address comes out only as a plain
// web address of at most 255 printable bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/home_page_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::string sAddress;
    if (!parseHomePageAddress(pData, nSize, sAddress)) {
        return 0;
    }
    const bool bWeb = sAddress.rfind("http://", 0) == 0 || sAddress.rfind("https://", 0) == 0;
    if (!bWeb || sAddress.size() > HOME_PAGE_MAX_BYTES) {
        std::abort();
    }
    for (char c : sAddress) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            std::abort();
        }
    }
    return 0;
}
