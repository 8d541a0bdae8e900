#pragma once
// The ground picture drawn once onto a canvas of its own size. A strip the
// view uncovers then reads the ground's rows at a fixed pitch, which the
// processor fetches ahead, where the span picture's rows lie at uneven places
// and each costs a wait. Only where the ground's spans cover it does the
// canvas hold the ground's pixels.
#include <cstdint>

#include "CanvasPicture.h"

class ICanvas;
class Picture;

class CityFlatGround
{
public:
    CityFlatGround() = default;
    ~CityFlatGround();
    CityFlatGround(const CityFlatGround&) = delete;
    CityFlatGround& operator=(const CityFlatGround&) = delete;

    // The ground as a raw picture of the canvas interface nCanvasId, drawn
    // unless it is already: the same picture, pixel data, generation and
    // interface. Null when the canvas cannot be made.
    const RawPicture* flatten(const Picture* pGround, std::uint32_t nGeneration, std::uint32_t nCanvasId);

private:
    void release();

    ICanvas* m_pCanvas = nullptr;
    RawPicture m_picture;
    const Picture* m_pGround = nullptr;
    const std::uint8_t* m_pGroundData = nullptr;
    std::uint32_t m_nGeneration = 0;
    std::uint32_t m_nCanvasId = 0;
};
