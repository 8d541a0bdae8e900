// rq5-sampledata OUTPUT_FOLDER: builds the sample data set family by family.
#include <cstdio>

#include "sample_data_set.h"
#include "sample_families.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rq5-sampledata OUTPUT_FOLDER\n");
        return 2;
    }
    SampleDataSet data(argv[1]);
    if (!data.ready()) {
        std::fprintf(stderr, "rq5-sampledata: the codec libraries could not be loaded\n");
        return 1;
    }
    for (std::size_t i = 0; i < kSampleFamilyCount; ++i) {
        if (!kSampleFamilies[i].pfnBuild(data)) {
            std::fprintf(stderr, "rq5-sampledata: family %s failed\n", kSampleFamilies[i].pszName);
            return 1;
        }
    }
    if (!data.finish()) {
        std::fprintf(stderr, "rq5-sampledata: the banks could not be written under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
