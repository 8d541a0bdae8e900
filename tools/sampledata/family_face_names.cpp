// Data\Effect\EffectFaceName.tyf: the names of the nine special hire
// candidates (u32 count, then 8-byte Big5 names, zero-padded).
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "sample_data_set.h"

bool buildFaceNamesFamily(SampleDataSet& data)
{
    const char* const names[] = {"特員甲", "特員乙", "特員丙", "特員丁", "特員戊",
                                 "特員己", "特員庚", "特員辛", "特員壬"};
    // The u32 count is written little-endian by hand: the low byte holds the name count (9, under
    // 256) and the upper three bytes are zero.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(std::size(names)), 0, 0, 0};
    for (const char* pszName : names) {
        const char* pszBig5 = big5Text(pszName);
        std::uint8_t name[8] = {};
        // At most 7 bytes are copied into the zeroed buffer, so the eighth byte is always zero; a
        // three-character name takes 6 Big5 bytes and leaves two zeros.
        std::memcpy(name, pszBig5, std::min<std::size_t>(std::strlen(pszBig5), 7));
        bytes.insert(bytes.end(), std::begin(name), std::end(name));
    }
    return data.writeFile("Data\\Effect\\EffectFaceName.tyf", bytes);
}
