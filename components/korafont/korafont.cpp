// The font component: the platform's Big5 rasteriser at the game's one size.
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

#include "IKFont.h"
#include "KComponent.h"
#include "platform/font.h"

namespace {

class KoraFont : public KComponent<IKFont, IID_IKFont>
{
public:
    KSTATUS Init(std::int32_t, std::int32_t) override { return font() != nullptr ? K_OK : K_FAIL; }

    // The metrics are fixed, so they hold even when the font file is missing.
    std::uint16_t GetHeight() override { return PlatformFont::kDefaultCellHeight; }
    std::uint16_t GetDoubleByteWidth() override { return PlatformFont::kDefaultCellHeight; }
    std::uint16_t GetSingleByteWidth() override { return PlatformFont::kDefaultCellHeight / 2; }

    KSTATUS DrawText(std::uint16_t* pBuffer, std::int32_t x, std::int32_t y, const char* pszText,
                     std::int32_t nBufferWidth, std::uint16_t nColour, std::uint32_t) override
    {
        if (pBuffer == nullptr || pszText == nullptr || nBufferWidth <= 0 || font() == nullptr) {
            return K_FAIL;
        }
        if (y > INT_MAX - PlatformFont::kDefaultCellHeight) {
            return K_FAIL;
        }
        // The buffer's height is the caller's: rows below y + cell height
        // are never reached.
        PlatformPixels16 target{pBuffer, nBufferWidth, y + PlatformFont::kDefaultCellHeight, nBufferWidth};
        m_pFont->draw(target, x, y, std::string_view(pszText, std::strlen(pszText)), nColour);
        return K_OK;
    }

private:
    PlatformFont* font()
    {
        std::lock_guard lock(m_mutex);
        if (m_pFont == nullptr) {
            m_pFont = PlatformFont::open(PlatformFont::kDefaultCellHeight);
        }
        return m_pFont.get();
    }

    std::mutex m_mutex;
    std::unique_ptr<PlatformFont> m_pFont;
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<KoraFont>();
}
