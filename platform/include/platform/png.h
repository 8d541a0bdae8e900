#pragma once
// PNG pictures of 16-bit frames, for screenshots and tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

// Writes the frame as an 8-bit RGB PNG. The file is written beside its final
// name first and renamed, so a failed write leaves an older file intact.
bool platformWritePng(const char* pszPath, const PlatformFrame& frame);

// The same from a raw 16-bit buffer (rows nPitch bytes apart).
bool platformWritePng16(const char* pszPath, const void* pPixels, int nPitch, int nWidth, int nHeight,
                        PlatformPixelFormat eFormat);

// Reads a PNG back as 8-bit RGB triples, rows top to bottom (for tests and
// tools). False, with a message, on a missing or damaged file.
struct PlatformRgbImage
{
    std::vector<std::uint8_t> rgb; // nWidth * nHeight * 3
    int nWidth = 0;
    int nHeight = 0;
};
bool platformReadPng(const char* pszPath, PlatformRgbImage& image);

// One 16-bit pixel as 8-bit red, green and blue (the low bits repeat the high
// ones, so white stays 255).
void platformPixelToRgb(std::uint16_t nPixel, PlatformPixelFormat eFormat, std::uint8_t* pRgb);
