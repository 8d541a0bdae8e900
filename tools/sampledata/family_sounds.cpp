// The game's sounds as short generated PCM RIFF WAVE files (".xfx"): the
// twelve sound effects, the music tracks 16 to 33 and the credits' 39, and
// the voice clips.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sample_data_set.h"

namespace {

constexpr std::uint32_t kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

void putU16(std::vector<std::uint8_t>& out, std::uint32_t n)
{
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t n)
{
    putU16(out, n & 0xFFFF);
    putU16(out, n >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* pszTag)
{
    out.insert(out.end(), pszTag, pszTag + 4);
}

// A mono 16-bit file of the samples.
std::vector<std::uint8_t> makeWave(const std::vector<std::int16_t>& samples)
{
    const auto nDataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    putU32(out, 4 + 8 + 16 + 8 + nDataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);         // PCM
    putU16(out, 1);         // mono
    putU32(out, kRate);
    putU32(out, kRate * 2); // bytes per second
    putU16(out, 2);         // block align
    putU16(out, 16);        // bits per sample
    putTag(out, "data");
    putU32(out, nDataBytes);
    for (std::int16_t n : samples) {
        putU16(out, static_cast<std::uint16_t>(n));
    }
    return out;
}

// Notes of the given frequencies one after another, each faded in and out.
std::vector<std::int16_t> makeNotes(const std::vector<double>& frequencies, double dNoteSeconds, double dLoudness)
{
    std::vector<std::int16_t> samples;
    const auto nNote = static_cast<std::uint32_t>(dNoteSeconds * kRate);
    for (double dFrequency : frequencies) {
        for (std::uint32_t i = 0; i < nNote; ++i) {
            const double dEnvelope = std::sin(kPi * i / nNote);
            const double dValue = std::sin(2 * kPi * dFrequency * i / kRate) * dEnvelope * dLoudness;
            samples.push_back(static_cast<std::int16_t>(dValue * 32767));
        }
    }
    return samples;
}

double noteFrequency(int nSemitone)
{
    return 220.0 * std::pow(2.0, nSemitone / 12.0);
}

std::string numbered(const char* pszFormat, int n)
{
    char szPath[64];
    std::snprintf(szPath, sizeof szPath, pszFormat, n);
    return szPath;
}

} // namespace

bool buildSoundsFamily(SampleDataSet& data)
{
    bool bAll = true;
    // Effects: one short blip each, higher for higher numbers.
    for (int nEffect : {1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 14, 40}) {
        const auto samples = makeNotes({noteFrequency(12 + nEffect % 24), noteFrequency(19 + nEffect % 24)}, 0.06, 0.5);
        bAll = data.writeFile(numbered("Data\\Music\\%d.xfx", nEffect), makeWave(samples)) && bAll;
    }
    // Music: an arpeggio of its own per track, a few seconds long.
    std::vector<int> tracks;
    for (int nTrack = 16; nTrack <= 33; ++nTrack) {
        tracks.push_back(nTrack);
    }
    tracks.push_back(39);
    for (int nTrack : tracks) {
        const int nRoot = (nTrack - 16) % 12;
        std::vector<double> notes;
        for (int nBar = 0; nBar < 4; ++nBar) {
            for (int nStep : {0, 4, 7, 12}) {
                notes.push_back(noteFrequency(nRoot + nStep + (nBar % 2) * 5));
            }
        }
        bAll = data.writeFile(numbered("Data\\Music\\%d.xfx", nTrack), makeWave(makeNotes(notes, 0.2, 0.3))) && bAll;
    }
    // Voice clips: a "spoken" murmur of two tones per clip id.
    std::vector<int> clips;
    for (int nClip = 100; nClip <= 320; ++nClip) {
        clips.push_back(nClip);
    }
    for (int nClip : {450, 451, 452, 580, 600, 998, 999, 5123}) {
        clips.push_back(nClip);
    }
    for (int nClip : clips) {
        const auto samples = makeNotes({noteFrequency(nClip % 12), noteFrequency(nClip % 12 + 3),
                                        noteFrequency(nClip % 12 + 1)},
                                       0.12, 0.4);
        bAll = data.writeFile(numbered("Data\\OS\\%d.xfx", nClip), makeWave(samples)) && bAll;
    }
    return bAll;
}
