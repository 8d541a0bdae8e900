#pragma once
// Where a picture that carries its own place starts: the x and y of its
// first span (0, 0 for an empty picture). Captions of the running game's
// controls stand there.
#include <cstdint>

#include "pictures/picsource.h"

struct PictureOrigin
{
    std::int16_t x = 0;
    std::int16_t y = 0;
};

inline PictureOrigin pictureOrigin(const Picture& picture)
{
    PictureOrigin origin;
    bool bFirst = true;
    picture.forEachSpan([&](std::uint16_t nX, std::uint16_t nY, std::uint32_t, const std::uint8_t*) {
        if (bFirst) {
            origin.x = static_cast<std::int16_t>(nX);
            origin.y = static_cast<std::int16_t>(nY);
            bFirst = false;
        }
    });
    return origin;
}
