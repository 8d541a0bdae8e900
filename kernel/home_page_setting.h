#pragma once
// The home page the options and restock screens open: a setting, the first
// line of "Data\HomePage.txt". Without that file, or when the line is not a
// plain web address, the built-in address stands.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* HOME_PAGE_FILE = "Data\\HomePage.txt";
constexpr const char* DEFAULT_HOME_PAGE = "https://example.com/";
constexpr std::size_t HOME_PAGE_MAX_BYTES = 255;

// The address on the data's first line: "http://" or "https://" and then
// printable characters without spaces, at most 255 bytes; false otherwise.
bool parseHomePageAddress(const std::uint8_t* pData, std::size_t nSize, std::string& sAddress);
// The setting's address, or the built-in one.
std::string readHomePageAddress();
