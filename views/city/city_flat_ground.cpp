/*
 * Draws the ground picture once onto a canvas of its own size and hands back a raw picture over
 * that canvas's pixels. flatten redraws only when the ground, its pixel data, the generation or
 * the canvas interface changes. It keeps a canvas of matching interface and size, and otherwise
 * releases it and makes a new one.
 */
#include "views/city/city_flat_ground.h"

#include "ICanvas.h"
#include "kernel/component_factory.h"
#include "pictures/picsource.h"

CityFlatGround::~CityFlatGround()
{
    release();
}

void CityFlatGround::release()
{
    KSafeRelease(m_pCanvas);
    m_picture = RawPicture{};
    m_pGround = nullptr;
    m_pGroundData = nullptr;
}

const RawPicture* CityFlatGround::flatten(const Picture* pGround, std::uint32_t nGeneration, std::uint32_t nCanvasId)
{
    if (m_pCanvas != nullptr && pGround == m_pGround && pGround->m_pData == m_pGroundData &&
        nGeneration == m_nGeneration && nCanvasId == m_nCanvasId) {
        // Nothing changed since the last draw, so the pixels already there stand.
        return &m_picture;
    }
    // A canvas of the same kind and size is kept (a new time of day keeps the
    // map's size) and drawn over: only the pixels the ground covers are read.
    const bool bKeep = m_pCanvas != nullptr && nCanvasId == m_nCanvasId && m_pCanvas->GetWidth() == pGround->m_nWidth &&
                       m_pCanvas->GetHeight() == pGround->m_nHeight;
    if (!bKeep) {
        release();
        m_pCanvas = createComponent<ICanvas>(nCanvasId);
    }
    const CanvasDesc desc{0, pGround->m_nWidth, pGround->m_nHeight};
    std::uint16_t* pPixels = nullptr;
    // Create runs only on a new canvas. Any failure releases everything, so the next call starts
    // from nothing.
    if (m_pCanvas == nullptr || (!bKeep && KFailed(m_pCanvas->Create(&desc))) ||
        KFailed(m_pCanvas->Draw(0, 0, pGround, nullptr)) || KFailed(m_pCanvas->GetBuffer(&pPixels)) ||
        pPixels == nullptr) {
        release();
        return nullptr;
    }
    m_picture.m_nType = PICTYPE_RAW;
    m_picture.m_nWidth = pGround->m_nWidth;
    m_picture.m_nHeight = pGround->m_nHeight;
    m_picture.m_pPixels = pPixels;
    // The pitch is the ground's width because the canvas was made, or kept, at exactly that width.
    m_picture.m_nPitch = pGround->m_nWidth;
    m_pGround = pGround;
    // The data pointer is remembered as well, so a picture whose pixels are replaced in place
    // reads as changed.
    m_pGroundData = pGround->m_pData;
    m_nGeneration = nGeneration;
    m_nCanvasId = nCanvasId;
    return &m_picture;
}
