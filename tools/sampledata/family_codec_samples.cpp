// Sub-bank 99: samples of every codec byte, good and bad.
#include "codec_samples.h"
#include "sample_bytes.h"
#include "sample_data_set.h"

bool buildCodecSamplesFamily(SampleDataSet& data)
{
    // Stops at the first sample the data set refuses, so neither failing entry is written after
    // such a refusal.
    for (const CodecSample& sample : codecSamples()) {
        if (!data.addEntry(kCodecSampleBank, sample.nEntry, sample.eCodec, sample.data)) {
            return false;
        }
    }
    data.addStoredEntry(kCodecSampleBank, kCodecSampleUnknownCodec, {7, 1, 2, 3});
    std::vector<std::uint8_t> damaged;
    if (!data.encodeStored(ENTRYCODEC_HUFFMAN, makePicture565(32, 32, 9), damaged)) {
        return false;
    }
    // Keeps half the encoded stream plus 600 bytes: a 2000-byte stream becomes 1600 bytes, while a
    // stream under 1200 bytes grows instead, padded with zero bytes.
    damaged.resize(damaged.size() / 2 + 600);
    data.addStoredEntry(kCodecSampleBank, kCodecSampleDamaged, std::move(damaged));
    return true;
}
