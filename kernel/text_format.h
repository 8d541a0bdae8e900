#pragma once
// Small text helpers of the kernel that every screen uses.
#include <cstddef>
#include <cstdint>
#include <string>

// Room formatNumberWithCommas needs at most: "-2,147,483,648" and its zero.
constexpr std::size_t FORMATTED_NUMBER_SIZE = 15;

// Writes the value in decimal with a comma before every further group of
// three digits from the right and a leading "-" when negative: 1234567 gives
// "1,234,567", -1000 "-1,000", 0 "0". pszOut must hold FORMATTED_NUMBER_SIZE bytes.
void formatNumberWithCommas(std::int32_t nValue, char* pszOut);

// The name up to its last "." (without it); the whole name when it has none.
std::string stripExtension(const std::string& sName);
