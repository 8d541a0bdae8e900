// Descriptions of the DirectDraw results, for messages and logs.
#include "canvas/kdx.h"

namespace {

// Pairs one result code with its text. As a literal aggregate, the whole table is constexpr and
// needs no start-up code.
struct ResultText
{
    // This is held as unsigned, so codes with the top bit set, such as 0x80004005, are written as
    // plain hex literals instead of negative numbers.
    DWORD nCode;
    // This points to a string literal with static storage, so callers may keep the pointer without
    // copying or freeing it.
    const char* pszText;
};

// ORs a small number into the low bits of a fixed high word: dd(5) is 0x88760005 and dd(699) is
// 0x887602BB. Every argument in the table is below 0x10000, so the OR never changes the high word
// and acts as addition.
constexpr DWORD dd(DWORD nCode)
{
    return 0x88760000u | nCode;
}

// The entries happen to run in ascending code order, but the lookup scans linearly and does not
// rely on that order. If a code were listed twice, the first entry would always win and the second
// would never be returned. Each text is returned exactly as written, including its leading or
// trailing space.
constexpr ResultText kResultTexts[] = {
    {0, " The request completed successfully."},
    {0x80004001u, "The operation is not supported. "},
    {0x80004005u, "An undefined error condition occurred. "},
    {0x800401F0u, "The object was used before it was initialised. "},
    {0x8007000Eu, "There is not enough memory to perform the operation. "},
    {0x80070057u, "One or more of the arguments passed to the method are incorrect. "},
    {dd(5), "The object has already been initialized. "},
    {dd(10), "The surface cannot be attached to the surface requested. "},
    {dd(20), "The surface cannot be detached from the surface requested. "},
    {dd(40), "No support is currently available for the operation. "},
    {dd(55), "An exception was encountered while performing the requested operation. "},
    {dd(90), "The height of the rectangle is not a multiple of the required alignment. "},
    {dd(95), "The primary surface requested does not match the primary surface that exists. "},
    {dd(100), "One or more of the capability bits passed are incorrect. "},
    {dd(110), "The clip list is not supported. "},
    {dd(120), "The display mode is not supported. "},
    {dd(130), "An invalid DirectDraw object was passed to the method. "},
    {dd(145), "The pixel format was invalid as specified. "},
    {dd(150), "The rectangle provided was invalid. "},
    {dd(160), "The operation cannot be performed because one or more surfaces are locked. "},
    {dd(170), "No 3D hardware or emulation is present. "},
    {dd(180), "No alpha acceleration hardware is present or available. "},
    {dd(205), "No clip list is available. "},
    {dd(210), "No colour-conversion hardware is present or available. "},
    {dd(212), "The method needs a cooperative level, and none has been set. "},
    {dd(215), "The surface does not have a colour key. "},
    {dd(220), "There is no hardware support for the destination colour key. "},
    {dd(222), "The display driver does not support DirectDraw. "},
    {dd(225), "The operation needs the application to hold exclusive mode. "},
    {dd(230), "Flipping visible surfaces is not supported. "},
    {dd(240), "No GDI is present. "},
    {dd(250), "No mirroring hardware is present or available. "},
    {dd(255), "The requested item was not found. "},
    {dd(260), "No overlay hardware is present or available. "},
    {dd(280), "No suitable raster-operation hardware is present or available. "},
    {dd(290), "No rotation hardware is present or available. "},
    {dd(310), "There is no hardware support for stretching. "},
    {dd(316), "The surface does not use a 4-bit colour palette. "},
    {dd(317), "The surface does not use a 4-bit colour index palette. "},
    {dd(320), "The surface does not use 8-bit colour. "},
    {dd(330), "No texture-mapping hardware is present or available. "},
    {dd(335), "There is no hardware support for operations synchronised with the vertical blank. "},
    {dd(340), "There is no hardware support for z-buffers. "},
    {dd(350), "The hardware cannot order overlay surfaces by depth. "},
    {dd(360), "The hardware the operation needs has already been allocated. "},
    {dd(380), "There is not enough display memory to perform the operation. "},
    {dd(382), "The hardware does not support clipped overlays. "},
    {dd(384), "Only one colour key can be active on an overlay at a time. "},
    {dd(387), "The palette is locked by another thread. "},
    {dd(400), "No source colour key was set for the operation. "},
    {dd(410), "The surface is already attached to the surface it is being attached to. "},
    {dd(420), "The surface already depends on the surface it is being made to depend on. "},
    {dd(430), "The surface is locked by another thread. "},
    {dd(435), "No driver can supply a pointer to the surface's memory. "},
    {dd(440), "The surface is obscured. "},
    {dd(450), "The surface's memory has gone and the surface must be restored. "},
    {dd(460), "The requested surface is not attached. "},
    {dd(470), "The height requested is too large. "},
    {dd(480), "The size requested is too large, although each dimension may be acceptable. "},
    {dd(490), "The width requested is too large. "},
    {dd(510), "The pixel format requested is not supported. "},
    {dd(520), "The bit mask of the pixel format requested is not supported. "},
    {dd(537), "A vertical blank is in progress. "},
    {dd(540), "The previous blit to or from this surface has not finished. "},
    {dd(560), "The rectangle is not aligned horizontally on a required boundary. "},
    {dd(561), "The GUID passed is not a valid DirectDraw driver identifier. "},
    {dd(562), "A DirectDraw object for this driver has already been created in this process. "},
    {dd(563), "The driver supports no hardware, so a hardware-only object cannot be created. "},
    {dd(564), "This process has already created a primary surface. "},
    {dd(565), "Software emulation is not available. "},
    {dd(566), "The region passed to the clipper is too small. "},
    {dd(567), "A clip list cannot be set because the clipper is watching a window. "},
    {dd(568), "No clipper is attached to the surface. "},
    {dd(569), "A window handle is needed, and none was given as the cooperative level window. "},
    {dd(570), "The state cannot be restored because the window has been subclassed. "},
    {dd(571), "The cooperative level window cannot change while surfaces or palettes exist. "},
    {dd(572), "No palette is attached to the surface. "},
    {dd(573), "There is no hardware support for 16- or 256-colour palettes. "},
    {dd(574), "A clipper is attached to the source surface of a fast blit. "},
    {dd(575), "No blitter hardware is present. "},
    {dd(576), "No DirectDraw raster-operation hardware is available. "},
    {dd(577), "The position of a hidden overlay was requested. "},
    {dd(578), "The position of an overlay was requested before it was given a destination. "},
    {dd(579), "The overlay's position on the destination is no longer valid. "},
    {dd(580), "An overlay operation was called for a surface that is not an overlay. "},
    {dd(581), "Another application already holds exclusive mode. "},
    {dd(582), "The surface cannot be flipped. "},
    {dd(583), "Primary, 3D and implicitly created surfaces cannot be duplicated. "},
    {dd(584), "The surface was not locked. "},
    {dd(585), "No more device contexts can be created. "},
    {dd(586), "No device context was ever created for this surface. "},
    {dd(587), "The surface was created in another display mode and cannot be restored. "},
    {dd(588), "The surface was created implicitly and cannot be restored. "},
    {dd(589), "The surface does not use a palette. "},
    {dd(590), "The display is in a mode that is not supported. "},
    {dd(591), "No texture-mapping hardware with mipmap support is present or available. "},
    {dd(592), "The surface is of the wrong type. "},
    {dd(600), "The device does not support optimised surfaces. "},
    {dd(601), "The optimised surface has not been given memory yet. "},
    {dd(620), "A device context has already been handed out for this surface. "},
    {dd(630), "The device does not support non-local display memory. "},
    {dd(640), "The surface could not be locked into physical memory. "},
    {dd(660), "The surface could not be released from physical memory. "},
    {dd(680), "The surface has no outstanding locks into physical memory. "},
    {dd(690), "There is more data than the buffer given can hold. "},
    {dd(695), "The video port is not active. "},
    {dd(699), "A surface made by one DirectDraw device cannot be used directly by another. "},
};
// This pins the entry count. Adding or deleting an entry breaks the build until the number is
// updated, so an accidental deletion while editing is caught.
static_assert(sizeof(kResultTexts) / sizeof(kResultTexts[0]) == 107);

} // namespace

// Each call makes at most 107 comparisons. It allocates nothing and touches no shared mutable
// state, so repeated calls with the same code give the same pointer.
const char* kdxDirectDrawErrorCode(HRESULT nResult)
{
    for (const ResultText& entry : kResultTexts) {
        // HRESULT is signed. Reading it as DWORD keeps the bit pattern, so -2147467259 becomes
        // 0x80004005 and matches its entry.
        if (entry.nCode == static_cast<DWORD>(nResult)) {
            return entry.pszText;
        }
    }
    // Unknown codes get the text "0" instead of null, so the result can go straight into a message
    // or log. DD_OK has its own entry, so success never yields "0".
    return "0";
}
