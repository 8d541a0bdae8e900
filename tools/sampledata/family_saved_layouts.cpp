// The saved store layouts: sub-bank 30 starts empty and the count file says
// 0. Both outlive rebuilds of the data: the layout editor adds the player's
// designs to them.
#include "sample_data_set.h"

bool buildSavedLayoutsFamily(SampleDataSet& data)
{
    constexpr std::int32_t kSavedLayoutBank = 30;
    data.keepBank(kSavedLayoutBank);
    return data.writeFileIfMissing("Data\\DB\\RQ5_DATA_TMP_SIZE.stm", {0, 0, 0, 0});
}
