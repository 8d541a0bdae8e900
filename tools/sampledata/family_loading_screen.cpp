// The loading screen's pictures (group 0, 2047-2066) and its two captions
// (2067, 2068): simple labelled stand-ins until the drawn ones replace them.
#include <string>

#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_pictures.h"

namespace {

bool addLabelled(SampleDataSet& data, std::int32_t nId, std::uint32_t nWidth, std::uint32_t nHeight,
                 const std::string& sLabel)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeSamplePicture(nWidth, nHeight, sLabel);
    return data.addEntry(0, nId, ENTRYCODEC_RLE, buildTyfImage(entries));
}

} // namespace

bool buildLoadingScreenFamily(SampleDataSet& data)
{
    bool bAll = true;
    // The two figures: six opening frames, then two blinking frames each.
    for (std::int32_t i = 0; i < 8; ++i) {
        bAll = addLabelled(data, 2047 + i, 120, 160, "loading figure A " + std::to_string(i)) && bAll;
        bAll = addLabelled(data, 2055 + i, 120, 160, "loading figure B " + std::to_string(i)) && bAll;
    }
    bAll = addLabelled(data, 2063, 800, 600, "loading screen") && bAll;
    bAll = addLabelled(data, 2064, 400, 40, "loading 2064") && bAll;
    bAll = addLabelled(data, 2065, 380, 40, "loading bar frame") && bAll;
    bAll = addLabelled(data, 2066, 300, 40, "loading title") && bAll;
    bAll = data.addText(0, 2067, big5Text("建立城市中…")) && bAll;
    bAll = data.addText(0, 2068, big5Text("載入商店畫面中…")) && bAll;
    return bAll;
}
