// The kernel's own pictures in group 0 of the main bank: the money display's
// three digit sets, the advisor's frames, the studio picture of the intro,
// and the built-in goods pictures of group 20.
#include <string>

#include "sample_data_set.h"
#include "sample_pictures.h"

namespace {

bool addLabelledPicture(SampleDataSet& data, std::int32_t nGroup, std::int32_t nId, std::uint32_t nWidth,
                        std::uint32_t nHeight, const std::string& sLabel)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = makeSamplePicture(nWidth, nHeight, sLabel);
    return data.addEntry(nGroup, nId, ENTRYCODEC_RLE, buildTyfImage(entries));
}

} // namespace

bool buildKernelPicturesFamily(SampleDataSet& data)
{
    bool bAll = true;
    // Digits 0-9 of cash, debt and loan, labelled with their digit.
    for (std::int32_t nFirst : {1495, 1505, 1516}) {
        for (std::int32_t nDigit = 0; nDigit < 10; ++nDigit) {
            bAll = addLabelledPicture(data, 0, nFirst + nDigit, 14, 20, std::to_string(nDigit)) && bAll;
        }
    }
    // The advisor: frame 0 slides in, all 47 move the mouth.
    for (std::int32_t nFrame = 0; nFrame < 47; ++nFrame) {
        bAll = addLabelledPicture(data, 0, 1991 + nFrame, 160, 200, "advisor " + std::to_string(nFrame)) && bAll;
    }
    bAll = addSamplePicture(data, 0, 2040, 800, 600) && bAll;
    return bAll;
}
