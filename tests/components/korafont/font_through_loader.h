#pragma once
// The font component as the kernel gets it: by id through the loader.
#include "IKFont.h"
#include "component_maker.h"

class FontThroughLoader
{
public:
    FontThroughLoader() : m_pFont(makeComponent<IKFont>(IID_IKFont)) {}
    ~FontThroughLoader() { KSafeRelease(m_pFont); }
    FontThroughLoader(const FontThroughLoader&) = delete;
    FontThroughLoader& operator=(const FontThroughLoader&) = delete;

    // Null when the loader or the component could not be had.
    IKFont* font() const { return m_pFont; }

private:
    IKFont* m_pFont = nullptr;
};
