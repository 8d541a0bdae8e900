/*
 * Wraps one drawing-kit picture as a one-entry .tyf image and hands it to a SampleDataSet, either
 * as an RLE-coded bank entry or as a plain file.
 */
#include "sample_art.h"

#include <vector>

#include "sample_data_set.h"
#include "sample_pictures.h"

bool addArtPicture(SampleDataSet& data, std::int32_t nGroup, std::int32_t nId, const Picture& picture)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = picture;
    return data.addEntry(nGroup, nId, ENTRYCODEC_RLE, buildTyfImage(entries));
}

bool writeArtPictureFile(SampleDataSet& data, const std::string& sRelativePath, const Picture& picture)
{
    std::vector<TyfEntry> entries(1);
    entries[0].main = picture;
    return data.writeFile(sRelativePath, buildTyfImage(entries));
}
