/*
 * Translates between three names for a key: its DirectInput scan code, its DirectInput key name,
 * and its USB HID keyboard usage id, all taken from one fixed table. Each lookup walks the table
 * in order and returns the first matching row, or 0 (a null name) when nothing matches. Name
 * lookups ignore case and an optional "DIK_" prefix.
 */
#include <cstring>
#include <strings.h>

#include "platform/input.h"

namespace {

struct ScanCodeRow
{
    std::uint8_t nScanCode; // DirectInput
    const char* pszName;    // DirectInput key name without its prefix
    int nUsbUsage;          // USB HID keyboard usage id
};

// Codes between rows, such as 0x54 to 0x56, are not listed, so every lookup on them returns 0 or
// null. No row uses 0 as a scan code or usage, which lets 0 serve as the not-found answer.
constexpr ScanCodeRow kScanCodes[] = {
    {0x01, "ESCAPE", 41},    {0x02, "1", 30},          {0x03, "2", 31},           {0x04, "3", 32},
    {0x05, "4", 33},         {0x06, "5", 34},          {0x07, "6", 35},           {0x08, "7", 36},
    {0x09, "8", 37},         {0x0A, "9", 38},          {0x0B, "0", 39},           {0x0C, "MINUS", 45},
    {0x0D, "EQUALS", 46},    {0x0E, "BACK", 42},       {0x0F, "TAB", 43},         {0x10, "Q", 20},
    {0x11, "W", 26},         {0x12, "E", 8},           {0x13, "R", 21},           {0x14, "T", 23},
    {0x15, "Y", 28},         {0x16, "U", 24},          {0x17, "I", 12},           {0x18, "O", 18},
    {0x19, "P", 19},         {0x1A, "LBRACKET", 47},   {0x1B, "RBRACKET", 48},    {0x1C, "RETURN", 40},
    {0x1D, "LCONTROL", 224}, {0x1E, "A", 4},           {0x1F, "S", 22},           {0x20, "D", 7},
    {0x21, "F", 9},          {0x22, "G", 10},          {0x23, "H", 11},           {0x24, "J", 13},
    {0x25, "K", 14},         {0x26, "L", 15},          {0x27, "SEMICOLON", 51},   {0x28, "APOSTROPHE", 52},
    {0x29, "GRAVE", 53},     {0x2A, "LSHIFT", 225},    {0x2B, "BACKSLASH", 49},   {0x2C, "Z", 29},
    {0x2D, "X", 27},         {0x2E, "C", 6},           {0x2F, "V", 25},           {0x30, "B", 5},
    {0x31, "N", 17},         {0x32, "M", 16},          {0x33, "COMMA", 54},       {0x34, "PERIOD", 55},
    {0x35, "SLASH", 56},     {0x36, "RSHIFT", 229},    {0x37, "MULTIPLY", 85},    {0x38, "LMENU", 226},
    {0x39, "SPACE", 44},     {0x3A, "CAPITAL", 57},    {0x3B, "F1", 58},          {0x3C, "F2", 59},
    {0x3D, "F3", 60},        {0x3E, "F4", 61},         {0x3F, "F5", 62},          {0x40, "F6", 63},
    {0x41, "F7", 64},        {0x42, "F8", 65},         {0x43, "F9", 66},          {0x44, "F10", 67},
    {0x45, "NUMLOCK", 83},   {0x46, "SCROLL", 71},     {0x47, "NUMPAD7", 95},     {0x48, "NUMPAD8", 96},
    {0x49, "NUMPAD9", 97},   {0x4A, "SUBTRACT", 86},   {0x4B, "NUMPAD4", 92},     {0x4C, "NUMPAD5", 93},
    {0x4D, "NUMPAD6", 94},   {0x4E, "ADD", 87},        {0x4F, "NUMPAD1", 89},     {0x50, "NUMPAD2", 90},
    {0x51, "NUMPAD3", 91},   {0x52, "NUMPAD0", 98},    {0x53, "DECIMAL", 99},     {0x57, "F11", 68},
    {0x58, "F12", 69},       {0x9C, "NUMPADENTER", 88}, {0x9D, "RCONTROL", 228},  {0xB5, "DIVIDE", 84},
    {0xB7, "SYSRQ", 70},     {0xB8, "RMENU", 230},     {0xC5, "PAUSE", 72},       {0xC7, "HOME", 74},
    {0xC8, "UP", 82},        {0xC9, "PRIOR", 75},      {0xCB, "LEFT", 80},        {0xCD, "RIGHT", 79},
    {0xCF, "END", 77},       {0xD0, "DOWN", 81},       {0xD1, "NEXT", 78},        {0xD2, "INSERT", 73},
    {0xD3, "DELETE", 76},    {0xDB, "LWIN", 227},      {0xDC, "RWIN", 231},       {0xDD, "APPS", 101},
};

} // namespace

std::uint8_t platformScanCodeFromName(const char* pszName)
{
    // A null name finds nothing, the same as an unknown name.
    if (pszName == nullptr) {
        return 0;
    }
    // "DIK_ESCAPE" and "escape" both name the key.
    if (::strncasecmp(pszName, "DIK_", 4) == 0) {
        // Only one prefix is stripped, so "DIK_DIK_ESCAPE" matches no row.
        pszName += 4;
    }
    for (const ScanCodeRow& row : kScanCodes) {
        // strcasecmp compares whole strings, so "ESC" does not match "ESCAPE".
        if (::strcasecmp(row.pszName, pszName) == 0) {
            return row.nScanCode;
        }
    }
    return 0;
}

std::uint8_t platformScanCodeFromUsbUsage(int nUsage)
{
    // Example: usage 41 gives 0x01 (ESCAPE); usage 0 and ids missing from the table give 0.
    for (const ScanCodeRow& row : kScanCodes) {
        if (row.nUsbUsage == nUsage) {
            return row.nScanCode;
        }
    }
    return 0;
}

int platformUsbUsageFromScanCode(std::uint8_t nScanCode)
{
    // The inverse of platformScanCodeFromUsbUsage; a scan code not listed gives 0.
    for (const ScanCodeRow& row : kScanCodes) {
        if (row.nScanCode == nScanCode) {
            return row.nUsbUsage;
        }
    }
    return 0;
}

const char* platformScanCodeName(std::uint8_t nScanCode)
{
    // The returned name is a static string without the prefix, such as "ESCAPE" for 0x01; the
    // caller must not free it.
    for (const ScanCodeRow& row : kScanCodes) {
        if (row.nScanCode == nScanCode) {
            return row.pszName;
        }
    }
    return nullptr;
}
