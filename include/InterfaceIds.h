/*
 * Packs a severity bit, a 7-bit facility, an 8-bit module and a 16-bit code into 32-bit ids at
 * compile time, and names the ids the components answer in QueryInterface. The static assertions
 * fix a few of the results, so a change to the packing fails to compile.
 */
#pragma once
// The 32-bit interface ids and the packing rule that makes them.
#include <cstdint>

// Packs (severity, facility, module, code). Severity 1 clears bit 31, 0 sets
// it, and any other value puts its own lowest bit there.
constexpr std::uint32_t KMakeId(std::uint32_t nSeverity, std::uint32_t nFacility,
                                std::uint32_t nModule, std::uint32_t nCode)
{
    // Severity 2 puts 0 in bit 31 and severity 3 puts 1, because only the lowest bit of other
    // values is kept.
    const std::uint32_t nSeverityBit = nSeverity == 1u ? 0u : nSeverity == 0u ? 1u : (nSeverity & 1u);
    // Each field is masked before it is shifted, so an oversized facility or module cannot spill
    // into a neighbouring field or the severity bit.
    return (nSeverityBit << 31) | ((nFacility & 0x7Fu) << 24) | ((nModule & 0xFFu) << 16) |
           (nCode & 0xFFFFu);
}

// Traced for IKUnknown: severity 0 gives 0x80000000, facility 8 gives 0x08000000, module 0x2c
// gives 0x002c0000 and the code adds 0x5413, together 0x882c5413.
constexpr std::uint32_t KInterfaceId(std::uint32_t nModule, std::uint32_t nCode)
{
    return KMakeId(0, 8, nModule, nCode);
}

constexpr std::uint32_t IID_IKUnknown = KInterfaceId(0x2c, 0x5413);
constexpr std::uint32_t IID_IRQ5Kernel = KInterfaceId(0x44, 0x1398);
constexpr std::uint32_t IID_ICanvas = KInterfaceId(0x41, 0x051a);
constexpr std::uint32_t IID_ICanvas15 = KInterfaceId(0x41, 0x051b);
constexpr std::uint32_t IID_IRQ5INI = KInterfaceId(0x58, 0xcf99);
constexpr std::uint32_t IID_IDBAccess = KInterfaceId(0x36, 0xd2d3);
constexpr std::uint32_t IID_IHuffman = KInterfaceId(0x45, 0x8512);
constexpr std::uint32_t IID_IRLE4 = KInterfaceId(0x45, 0x850a);
constexpr std::uint32_t IID_IRLE8 = KInterfaceId(0x44, 0x8ec5);
constexpr std::uint32_t IID_IKFile32 = KInterfaceId(0x42, 0xd0eb);
constexpr std::uint32_t IID_IKDirectSound = KInterfaceId(0x41, 0xce80);
constexpr std::uint32_t IID_IKDirectMedia = KInterfaceId(0x42, 0x5234);
constexpr std::uint32_t IID_IKCDRom = KInterfaceId(0x41, 0xd661);
constexpr std::uint32_t IID_IKDirectInput = KInterfaceId(0x41, 0xc87c);
constexpr std::uint32_t IID_IKMixer = KInterfaceId(0x41, 0xd543);
constexpr std::uint32_t IID_IKFont = KInterfaceId(0x4b, 0x5cb3);
constexpr std::uint32_t IID_IKEUIBuffer = KInterfaceId(0x44, 0x07da);
constexpr std::uint32_t IID_IDBBank = KInterfaceId(0x36, 0xd2d2);
constexpr std::uint32_t IID_IDataHandle = KInterfaceId(0x3a, 0x8c1d);
constexpr std::uint32_t IID_IRLE = KInterfaceId(0x45, 0x8699);

// Result codes of the same packing; named for completeness, returned by nothing.
constexpr std::uint32_t KRESULT_CODE_A = 0xFFFF0001u;
constexpr std::uint32_t KRESULT_CODE_B = 0x81030001u;
constexpr std::uint32_t KRESULT_CODE_C = 0x80000010u;
constexpr std::uint32_t KRESULT_CODE_D = 0x80000020u;

static_assert(IID_IKUnknown == 0x882c5413u);
static_assert(IID_IRQ5Kernel == 0x88441398u);
static_assert(IID_IKEUIBuffer == 0x884407dau);
static_assert(IID_IRLE == 0x88458699u);
