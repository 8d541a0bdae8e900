// BCB_DrawPie: a filled pie, slices clockwise from twelve o'clock in the
// order given, each as large as its share of the sum, on black.
#include <cmath>
#include <cstring>

#include "KUnknown.h"
#include "PieView.h"

namespace {

constexpr double kTurn = 6.283185307179586;
// Buffers past this side are refused: width x height x 3 must stay small.
constexpr std::uint32_t kMaxSide = 4096;

void putPixel(std::uint8_t* p, std::uint32_t nColour)
{
    p[0] = static_cast<std::uint8_t>(nColour);
    p[1] = static_cast<std::uint8_t>(nColour >> 8);
    p[2] = static_cast<std::uint8_t>(nColour >> 16);
}

// The slice that holds the angle (0 at twelve o'clock, clockwise), by the
// running sums of the values.
std::uint32_t sliceAt(const PieParams& params, double dAngle, double dTotal)
{
    const double dShare = dAngle / kTurn * dTotal;
    double dSum = 0.0;
    for (std::uint32_t i = 0; i < params.nCount; ++i) {
        dSum += params.pValues[i];
        if (dShare < dSum) {
            return i;
        }
    }
    return params.nCount - 1;
}

} // namespace

K_EXPORT std::int32_t BCB_DrawPie(PieParams* pParams)
{
    if (pParams == nullptr || pParams->pPixels == nullptr || pParams->nWidth == 0 || pParams->nHeight == 0 ||
        pParams->nWidth > kMaxSide || pParams->nHeight > kMaxSide) {
        return -1;
    }
    const PieParams& params = *pParams;
    std::memset(params.pPixels, 0, static_cast<std::size_t>(params.nWidth) * params.nHeight * 3);
    if (params.nCount == 0 || params.pValues == nullptr || params.pColours == nullptr) {
        return 0;
    }
    double dTotal = 0.0;
    for (std::uint32_t i = 0; i < params.nCount; ++i) {
        dTotal += params.pValues[i];
    }
    if (dTotal <= 0.0) {
        return 0;
    }
    // The largest circle that fits, centred; pixels are tested at their middles.
    const double dCenterX = params.nWidth / 2.0;
    const double dCenterY = params.nHeight / 2.0;
    const double dRadius = std::fmin(dCenterX, dCenterY) - 0.5;
    for (std::uint32_t y = 0; y < params.nHeight; ++y) {
        for (std::uint32_t x = 0; x < params.nWidth; ++x) {
            const double dx = x + 0.5 - dCenterX;
            const double dy = y + 0.5 - dCenterY;
            if (dx * dx + dy * dy > dRadius * dRadius) {
                continue;
            }
            double dAngle = std::atan2(dx, -dy);
            if (dAngle < 0.0) {
                dAngle += kTurn;
            }
            const std::uint32_t nSlice = sliceAt(params, dAngle, dTotal);
            putPixel(params.pPixels + (static_cast<std::size_t>(y) * params.nWidth + x) * 3,
                     params.pColours[nSlice]);
        }
    }
    return 0;
}
