#pragma once
// What a surface's memory holds, for a caller that copies the same picture
// into it again and again and wants to write only what changed since.
#include <cstdint>

class IDirectDrawSurface7;

// A number naming what the surface's memory holds now. It is renewed by
// every write to that memory (a lock for writing, a blit or fill into it, a
// restore) and moves with the memory when a flip exchanges it, and no two
// contents ever get the same number. 0 for a null surface or one this
// platform did not make (nothing is known of its memory).
std::uint64_t platformSurfaceContentStamp(IDirectDrawSurface7* pSurface);
