// Any bytes as NewGoods.ini: records are read within the data and only
// plain bank names within the count bounds come out.
#include <cstdint>
#include <cstdlib>

#include "kernel/goods_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::vector<NewGoodsBankRecord> records;
    parseNewGoodsList(pData, nSize, records);
    for (const NewGoodsBankRecord& record : records) {
        if (record.sName.empty() || record.sName.size() >= NEW_GOODS_NAME_SIZE ||
            record.sName.find_first_of("/\\:") != std::string::npos || record.sName.find("..") != std::string::npos ||
            record.nGoodsCount > static_cast<std::uint32_t>(MAX_GOODS)) {
            std::abort();
        }
    }
    return 0;
}
