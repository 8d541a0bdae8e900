/*
 * Gives the home page address. readHomePageAddress loads the file through readWholeFile and has
 * parseHomePageAddress check its first line. A missing file or a rejected line gives
 * DEFAULT_HOME_PAGE, and only a rejected line is logged.
 */
#include "kernel/home_page_setting.h"

#include <vector>

#include "kernel/goods_catalogue.h"
#include "platform/log.h"

namespace {

bool startsWith(const std::string& s, const char* pszPrefix)
{
    // rfind from position 0 can match only at the start, so this tests the prefix without scanning
    // the rest of the string.
    return s.rfind(pszPrefix, 0) == 0;
}

} // namespace

bool parseHomePageAddress(const std::uint8_t* pData, std::size_t nSize, std::string& sAddress)
{
    std::string sLine;
    // The line ends at the first CR, LF or the end of the data.
    for (std::size_t i = 0; i < nSize && pData[i] != '\r' && pData[i] != '\n'; ++i) {
        // Nothing the opener could read as more than one address.
        if (pData[i] <= 0x20 || pData[i] >= 0x7F || sLine.size() >= HOME_PAGE_MAX_BYTES) {
            return false;
        }
        sLine.push_back(static_cast<char>(pData[i]));
    }
    const bool bWeb = (startsWith(sLine, "http://") && sLine.size() > 7) ||
                      (startsWith(sLine, "https://") && sLine.size() > 8);
    if (!bWeb) {
        return false;
    }
    sAddress = sLine;
    return true;
}

std::string readHomePageAddress()
{
    std::vector<std::uint8_t> bytes;
    std::string sAddress;
    if (!readWholeFile(HOME_PAGE_FILE, bytes)) {
        return DEFAULT_HOME_PAGE;
    }
    if (!parseHomePageAddress(bytes.data(), bytes.size(), sAddress)) {
        platformLog("%s holds no web address; the built-in home page stands\n", HOME_PAGE_FILE);
        return DEFAULT_HOME_PAGE;
    }
    return sAddress;
}
