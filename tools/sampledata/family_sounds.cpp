// The game's sounds as short generated PCM RIFF WAVE files (".xfx"): music
// tracks, sound effects and voice clips.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sample_data_set.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSoundRate = 22050;
// Voice clips are many and short: a lower rate keeps them small.
constexpr std::uint32_t kVoiceRate = 11025;

void appendLe(Bytes& out, std::uint32_t nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(nValue >> (8 * i)));
    }
}

void appendTag(Bytes& out, const char* pszTag)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(pszTag[i]));
    }
}

// A mono 16-bit PCM wave file with the common 16-byte "fmt " chunk.
Bytes waveFile(const std::vector<std::int16_t>& samples, std::uint32_t nRate = kSoundRate)
{
    const auto nDataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    appendTag(out, "RIFF");
    appendLe(out, 4 + 8 + 16 + 8 + nDataBytes, 4);
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    appendLe(out, 16, 4);
    appendLe(out, 1, 2); // PCM
    appendLe(out, 1, 2); // mono
    appendLe(out, nRate, 4);
    appendLe(out, nRate * 2, 4);
    appendLe(out, 2, 2);
    appendLe(out, 16, 2);
    appendTag(out, "data");
    appendLe(out, nDataBytes, 4);
    for (const std::int16_t nSample : samples) {
        appendLe(out, static_cast<std::uint16_t>(nSample), 2);
    }
    return out;
}

// Notes of equal length (frequencies in Hz), each faded in and out so that
// no click sounds between them.
std::vector<std::int16_t> notes(const std::vector<double>& frequencies, double dNoteSeconds, double dAmplitude,
                                std::uint32_t nRate = kSoundRate)
{
    const auto nNote = static_cast<std::size_t>(dNoteSeconds * nRate);
    const std::size_t nFade = nNote / 10 + 1;
    std::vector<std::int16_t> samples;
    samples.reserve(nNote * frequencies.size());
    for (const double dFrequency : frequencies) {
        for (std::size_t i = 0; i < nNote; ++i) {
            const double dEnvelope = std::min({1.0, static_cast<double>(i) / nFade, static_cast<double>(nNote - i) / nFade});
            const double dValue = std::sin(2.0 * M_PI * dFrequency * static_cast<double>(i) / nRate);
            samples.push_back(static_cast<std::int16_t>(dAmplitude * dEnvelope * dValue));
        }
    }
    return samples;
}

double semitone(double dBase, int nSteps)
{
    return dBase * std::pow(2.0, nSteps / 12.0);
}

// Music "Data\Music\16.xfx" to "33.xfx" and the credits' "39.xfx": a short phrase per track, its key
// rising with the track number, festival tracks (28 and up) faster.
bool writeMusic(SampleDataSet& data)
{
    std::vector<int> tracks;
    for (int nTrack = 16; nTrack <= 33; ++nTrack) {
        tracks.push_back(nTrack);
    }
    tracks.push_back(39); // the credits' music
    for (const int nTrack : tracks) {
        const double dRoot = semitone(196.0, (nTrack - 16) % 18);
        const double dNote = nTrack >= 28 ? 0.2 : 0.4;
        std::vector<double> phrase;
        for (const int nStep : {0, 4, 7, 12, 7, 4, 0, 7}) {
            phrase.push_back(semitone(dRoot, nStep));
        }
        if (!data.writeFile("Data\\Music\\" + std::to_string(nTrack) + ".xfx", waveFile(notes(phrase, dNote, 6000)))) {
            return false;
        }
    }
    return true;
}

// The twelve sound effects: short blips, one pitch each.
bool writeEffects(SampleDataSet& data)
{
    const int anEffects[] = {1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 14, 40};
    for (const int nEffect : anEffects) {
        const double dPitch = semitone(440.0, nEffect % 24);
        if (!data.writeFile("Data\\Music\\" + std::to_string(nEffect) + ".xfx",
                            waveFile(notes({dPitch, semitone(dPitch, 5)}, 0.08, 9000)))) {
            return false;
        }
    }
    return true;
}

// Voice clips "Data\OS\%d.xfx" for every id from 100 to 999: two syllables
// whose pitches tell the id's hundreds and its last two digits.
bool writeVoiceClips(SampleDataSet& data)
{
    for (int nClip = 100; nClip <= 999; ++nClip) {
        const std::vector<double> syllables = {semitone(150.0, nClip / 100), semitone(150.0, 10 + nClip % 100 / 5)};
        if (!data.writeFile("Data\\OS\\" + std::to_string(nClip) + ".xfx", waveFile(notes(syllables, 0.15, 7000, kVoiceRate), kVoiceRate))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool buildSoundsFamily(SampleDataSet& data)
{
    return writeMusic(data) && writeEffects(data) && writeVoiceClips(data);
}
