// The contents of the codec sample bank, shared with the tests.
#include "codec_samples.h"

#include "sample_bytes.h"

// Returns the eight entries that should decode, 0 to 7, each with the codec it is stored under and
// the bytes a reader must get back.
std::vector<CodecSample> codecSamples()
{
    const std::string sText = "codec 0: stored as it is";
    // Entry 5 checks an empty payload, entry 6 a larger 320 x 240 picture, and entry 7 a long run
    // of one repeated byte.
    return {
        {0, ENTRYCODEC_NONE, std::vector<std::uint8_t>(sText.begin(), sText.end())},
        {1, ENTRYCODEC_RLE, makePicture565(64, 48, 1)},
        {2, ENTRYCODEC_RLE4, makePicture565(64, 48, 2)},
        {3, ENTRYCODEC_RLE8, makePicture565(64, 48, 3)},
        {4, ENTRYCODEC_HUFFMAN, makePicture565(64, 48, 4)},
        {5, ENTRYCODEC_NONE, {}},
        {6, ENTRYCODEC_HUFFMAN, makePicture565(320, 240, 6)},
        {7, ENTRYCODEC_HUFFMAN, std::vector<std::uint8_t>(500, 0x20)},
    };
}
