#pragma once
// The canvas's 8-bit depth plane: one byte per pixel, rows as the canvas's;
// smaller values are nearer, 255 the farthest.
#include <cstdint>
#include <memory>

class DepthPlane
{
public:
    DepthPlane() = default;
    virtual ~DepthPlane() = default;
    DepthPlane(const DepthPlane&) = delete;
    DepthPlane& operator=(const DepthPlane&) = delete;

    // Makes width x height bytes filled with 255; K_FAIL when out of memory.
    std::int32_t init(std::int32_t nWidth, std::int32_t nHeight);
    // Sets every byte to the low byte of nValue; K_FAIL without memory.
    std::int32_t fill(std::uint32_t nValue);
    void destroy();

    std::uint8_t* getData() const { return m_pData.get(); }

private:
    std::unique_ptr<std::uint8_t[]> m_pData;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
};
