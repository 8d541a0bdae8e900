/*
 * Maps an interface id to the name of the library that makes it, through a fixed table searched in
 * order. The first matching row wins, and an unknown id gives null.
 */
#include "library_table.h"

#include "InterfaceIds.h"
#include "IKSelfTest.h"

namespace {

// One row: the interface id asked for and the library file name loaded for it.
struct LibraryRow
{
    std::uint32_t nInterfaceId;
    const char* pszLibrary;
};

// One row per interface id; every library exports CreateInstance.
constexpr LibraryRow kLibraryTable[] = {
    {IID_ICanvas, "KoraCanvas.dll"},
    {IID_ICanvas15, "KoraCanvas15.dll"},
    {IID_IRQ5INI, "rq5inidll.dll"},
    {IID_IDBAccess, "DBAccess.dll"},
    {IID_IHuffman, "Huffman.dll"},
    {IID_IRLE4, "Rle4.dll"},
    {IID_IRLE8, "rle8pack.dll"},
    {IID_IKFile32, "KoraFile32.dll"},
    {IID_IKDirectSound, "KoraDirectSound.dll"},
    {IID_IKDirectMedia, "KoraDirectMedia.dll"},
    {IID_IKCDRom, "KoraCDRom.dll"},
    // Stand-ins for the outside components.
    {IID_IKDirectInput, "KoraInput.dll"},
    {IID_IKMixer, "KoraMixer.dll"},
    {IID_IKFont, "KoraFont.dll"},
    {IID_IKEUIBuffer, "KoraUIBuffer.dll"},
    {IID_IDBBank, "DBBank.dll"},
    {IID_IDataHandle, "DataHandle.dll"},
    {IID_IRLE, "RLE.dll"},
    // The loader's own self-test component.
    {IID_IKSelfTest, "KoraSelfTest.dll"},
};

} // namespace

// A linear search over the table; the returned name is a string literal and lasts for the whole
// program.
const char* findComponentLibrary(std::uint32_t nInterfaceId)
{
    for (const LibraryRow& row : kLibraryTable) {
        if (row.nInterfaceId == nInterfaceId) {
            return row.pszLibrary;
        }
    }
    return nullptr;
}
