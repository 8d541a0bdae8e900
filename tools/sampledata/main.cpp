// rq5-sampledata OUTPUT_FOLDER [--texts FILE]: builds the sample data set
// family by family; with --texts it also lists every text the set shows (the
// stored texts and the labels drawn into its pictures and videos), one a
// line in UTF-8, for the tests.
#include <cstdio>
#include <fstream>
#include <string>

#include "art/art_canvas.h"
#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_families.h"

namespace {

bool writeTextList(const SampleDataSet& data, const char* pszFile)
{
    std::ofstream out(pszFile, std::ios::binary);
    auto line = [&](std::string sText) {
        for (char& c : sText) {
            c = c == '\n' || c == '\r' ? ' ' : c;
        }
        out << sText << '\n';
    };
    for (const std::string& sText : artDrawnTexts()) {
        line(sText);
    }
    for (const std::string& sBig5 : data.storedTexts()) {
        std::string sUtf8;
        if (platformBig5ToUtf8(sBig5, sUtf8)) {
            line(sUtf8);
        }
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    const bool bTexts = argc == 4 && std::string(argv[2]) == "--texts";
    if (argc != 2 && !bTexts) {
        std::fprintf(stderr, "usage: rq5-sampledata OUTPUT_FOLDER [--texts FILE]\n");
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
    if (bTexts && !writeTextList(data, argv[3])) {
        std::fprintf(stderr, "rq5-sampledata: the text list %s could not be written\n", argv[3]);
        return 1;
    }
    return 0;
}
