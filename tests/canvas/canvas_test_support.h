#pragma once
// Shared by the canvas tests and benchmarks: making canvases through the
// loader, and building span pictures from plain lists of spans.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CanvasPicture.h"
#include "ICanvas.h"
#include "ObjHub.h"
#include "win32/module.h"

// A canvas made by the loader from its interface id, held by the caller;
// null when the loader or the library is missing.
inline ICanvas* makeCanvasThroughLoader(std::uint32_t nInterfaceId)
{
    HMODULE hLoader = LoadLibraryA(OBJHUB_LIBRARY);
    if (hLoader == nullptr) {
        return nullptr;
    }
    auto pfnInit = reinterpret_cast<PFN_COMInit>(GetProcAddress(hLoader, "COMInit"));
    auto pfnCreate = reinterpret_cast<PFN_COMCreateInstance>(GetProcAddress(hLoader, "COMCreateInstance"));
    if (pfnInit == nullptr || pfnCreate == nullptr) {
        return nullptr;
    }
    pfnInit(0);
    IKUnknown* pObject = pfnCreate(nInterfaceId, nullptr);
    if (pObject == nullptr) {
        return nullptr;
    }
    ICanvas* pCanvas = nullptr;
    pObject->QueryInterface(nInterfaceId, reinterpret_cast<void**>(&pCanvas));
    pObject->Release();
    return pCanvas;
}

template <class TPixel>
struct TestSpan
{
    std::uint16_t x;
    std::uint16_t y;
    std::vector<TPixel> pixels;
};

// A span picture that owns its span data.
template <class TPixel>
struct OwnedSpanPicture
{
    OwnedSpanPicture(std::int32_t nWidth, std::int32_t nHeight, const std::vector<TestSpan<TPixel>>& spans)
    {
        picture.m_nType = PICTYPE_SPAN;
        picture.m_nWidth = nWidth;
        picture.m_nHeight = nHeight;
        picture.m_nPixelType = sizeof(TPixel) == 1 ? PF_DEPTH8 : PF_RGB565;
        for (const TestSpan<TPixel>& span : spans) {
            const SpanHeader header{span.x, span.y, static_cast<std::uint32_t>(span.pixels.size())};
            const auto* pHeader = reinterpret_cast<const std::uint8_t*>(&header);
            data.insert(data.end(), pHeader, pHeader + sizeof(header));
            const auto* pPixels = reinterpret_cast<const std::uint8_t*>(span.pixels.data());
            data.insert(data.end(), pPixels, pPixels + span.pixels.size() * sizeof(TPixel));
        }
        picture.m_nSpanCount = static_cast<std::uint32_t>(spans.size());
        picture.m_nDataSize = static_cast<std::uint32_t>(data.size());
        picture.m_pData = data.empty() ? nullptr : data.data();
    }
    OwnedSpanPicture(const OwnedSpanPicture&) = delete;
    OwnedSpanPicture& operator=(const OwnedSpanPicture&) = delete;

    SpanPicture picture;
    std::vector<std::uint8_t> data;
};

using ColourPicture = OwnedSpanPicture<std::uint16_t>;
using DepthPicture = OwnedSpanPicture<std::uint8_t>;
