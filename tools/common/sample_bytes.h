#pragma once
// Deterministic byte patterns: pictures as the game stores them and noise.
#include <cstddef>
#include <cstdint>
#include <vector>

// A 16-bit (5-6-5) picture of nWidth x nHeight: a flat backdrop, solid
// boxes, a soft gradient band and a few dithered pixels, little-endian.
std::vector<std::uint8_t> makePicture565(int nWidth, int nHeight, std::uint32_t nSeed);

// nBytes of picture-like data: one such picture 800 pixels wide, cut to length.
std::vector<std::uint8_t> makePictureBytes(std::size_t nBytes, std::uint32_t nSeed);

// nBytes of a shaded picture 800 pixels wide: lit round shapes over a lit
// floor with ordered dithering, as rendered sprites look.
std::vector<std::uint8_t> makeShadedPictureBytes(std::size_t nBytes, std::uint32_t nSeed);

// nBytes of uniform noise.
std::vector<std::uint8_t> makeRandomBytes(std::size_t nBytes, std::uint32_t nSeed);
