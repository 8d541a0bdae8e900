/*
 * Builds ticker messages from a fixed table of kinds and scrolls them along the bottom line.
 * queueMessage appends kinds, replacing unknown ones with a random idle kind, and replaces the
 * single slot text that serves whichever kind is composed next. update composes the front kind, or
 * shows the front custom text, only when the matching pending flag is set, then advances the
 * scroll by time. When the line has scrolled off, update drops the finished message and sets the
 * flag for the next one. draw makes the background and text pictures lazily, on the first frame
 * that is seen, and draws the line clipped to its strip.
 */
#include "screens/game/ticker.h"

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/game/game_ids.h"
#include "simulation/game_random.h"
#include "win32/time.h"

namespace {

constexpr std::uint32_t TEXT_COLOUR = 0xC7775E;
constexpr std::uint32_t BACK_COLOUR = 0xE9D19B;
constexpr std::int32_t SCREEN_RIGHT = 800;
constexpr std::int32_t TEXT_Y = 574;
constexpr std::uint32_t SCROLL_INTERVAL_MS = 10;
constexpr std::int32_t SCROLL_PIXELS = 6;
constexpr RECT LINE_CLIP = {13, 573, 787, 592};

// A kind's text: whole, or a prefix and suffix around the slot with the
// placeholder shown when there is no slot text.
struct TickerKindText
{
    const char* pszText;
    const char* pszSuffix;
    const char* pszPlaceholder;
};

// Indexed by kind minus one, so kind 1 is the first entry and kind 31 the last. Entries with a
// suffix put the slot text between text and suffix.
const TickerKindText KIND_TEXTS[TICKER_LAST_KIND] = {
    {"您的總收入比總支出還要少耶，要加油囉！", nullptr, nullptr},
    {"您上個月已經虧損了喔！現在的總資金還是負的耶～再不轉虧為盈，就ＧＡＭＥ　ＯＶＥＲ囉～", nullptr, nullptr},
    {"嗯～照這個情況下去，這個月應該會賺～", nullptr, nullptr},
    {"哇勒～要加油了啦～再這樣下去會虧錢的啦～", nullptr, nullptr},
    {"要注意您的顧客滿意度喔～現在很多顧客都不喜歡您的店哩～", nullptr, nullptr},
    {"加油～顧客都粉喜歡您經營的店店喔～", nullptr, nullptr},
    {"嘿嘿～您使用密技會影響您的商譽喔～少用一點吧～", nullptr, nullptr},
    {"您目前店內有", "人", "Ｘ"},
    {"您目前的排名是第", "名～ＧＯ！ＧＯ！ＧＯ！", "Ｘ"},
    {"您的這家店是座落於", "區", "ＸＸ"},
    {"您目前有", "家店店，加油～", "Ｘ"},
    {"現在是新年商品狂賣期間喔～元旦禮盒進了沒？", nullptr, nullptr},
    {"快過年囉～年節禮盒進了沒？快喔～", nullptr, nullptr},
    {"端午節快到了喔～別進錯商品勒～", nullptr, nullptr},
    {"情人節快到了喔～趕快趁機撈一筆吧～", nullptr, nullptr},
    {"月到中秋，分外圓～賣月餅囉～", nullptr, nullptr},
    {"耶誕節快到囉～應景商品擺了沒？", nullptr, nullptr},
    {"目前", "賣的最好勒～", "ＸＸＸ"},
    {"記得去還貸款喔～", nullptr, nullptr},
    {"ＴＲＥＬＶＩＫ～Ｈａｖｅ　ａ　ｇｏｏｄ　ｇａｍｅ！", nullptr, nullptr},
    {"我愛霧狐～霧狐愛我～", nullptr, nullptr},
    {"我愛栗舟～栗舟愛我～", nullptr, nullptr},
    {"鋪王２遊戲中隱藏了一些不為人知的密技喔～", nullptr, nullptr},
    {"沒事～出來晃晃！誰叫我是跑馬燈嘛．．．", nullptr, nullptr},
    {"記得上網補貨喔～", nullptr, nullptr},
    {"據可靠消息指出，霧狐小組已經在製作鋪王２的資料片了．．．", nullptr, nullptr},
    // Our own promotional lines: the web site, a magazine, a television show.
    {"有空到我們的網站逛逛，看看最新消息喔～", nullptr, nullptr},
    {"遊戲雜誌上有經營小秘訣，記得去翻翻喔～", nullptr, nullptr},
    {"電視上的遊戲節目正在介紹連鎖商店經營喔～", nullptr, nullptr},
    {"網站上還有其他地方的新地圖喔～快去下載吧！", nullptr, nullptr},
    {"趕快成為連鎖大便（利商店）王吧～ＧＯ！ＧＯ！ＧＯ！", nullptr, nullptr},
};

bool isKnownKind(std::uint32_t nKind)
{
    // Keeps every lookup in KIND_TEXTS (index nKind - 1) inside the table's 31 entries.
    return nKind >= TICKER_FIRST_KIND && nKind <= TICKER_LAST_KIND;
}

std::uint32_t randomIdleKind()
{
    // Picks one of TICKER_IDLE_KIND_COUNT kinds starting at TICKER_FIRST_IDLE_KIND: 12 kinds from
    // 20 give 20..31, ending at the table's last entry.
    return static_cast<std::uint32_t>(gameRandom()) % TICKER_IDLE_KIND_COUNT + TICKER_FIRST_IDLE_KIND;
}

} // namespace

std::string composeTickerText(std::uint32_t nKind, const std::optional<std::string>& slot)
{
    if (!isKnownKind(nKind)) {
        return {};
    }
    const TickerKindText& entry = KIND_TEXTS[nKind - 1];
    std::string sText = big5Text(entry.pszText);
    if (entry.pszSuffix != nullptr) {
        // Only kinds with a suffix use the slot. A kind without one ignores any slot text that is
        // held.
        sText += slot.has_value() ? *slot : std::string(big5Text(entry.pszPlaceholder));
        sText += big5Text(entry.pszSuffix);
    }
    return sText;
}

Ticker::Ticker(GameKernel* pKernel)
    : m_pKernel(pKernel), m_pBackground(new Picture), m_pTextPicture(new Picture)
{
    m_pKernel->loadPicture(GAME_BANK_GROUP, PIC_TICKER_BACKGROUND, m_pBackground);
    m_nLastScrollTime = timeGetTime();
}

Ticker::~Ticker()
{
    delete m_pTextPicture;
    delete m_pBackground;
}

std::int32_t Ticker::queueMessage(GameKernel* pKernel, std::uint32_t nKind, const char* pszText)
{
    m_pKernel = pKernel;
    if (pszText != nullptr) {
        m_slotText = std::string(pszText);
    } else {
        m_slotText.reset();
    }
    m_kinds.push_back(isKnownKind(nKind) ? nKind : randomIdleKind());
    // A kind was just pushed, so this sets m_bHasMessage to 1 whenever a compose is pending.
    if (m_bComposePending != 0) {
        m_bHasMessage = m_kinds.empty() ? 0 : 1;
    }
    // Makes draw reload the background picture on the next frame that is seen.
    m_bBackgroundLoaded = false;
    return 1;
}

std::int32_t Ticker::addCustomMessage(const char* pszText)
{
    m_customMessages.emplace_back(pszText != nullptr ? pszText : "");
    return 1;
}

void Ticker::render(const std::string& sText)
{
    m_sTextToRender = sText;
    // Only the width is measured here, because update needs it for its wrap test. The picture is
    // made in draw, so unseen frames never render text.
    m_nTextWidth = Picture::measureCreatedText(m_pKernel->m_pFont, sText.c_str());
    m_bTextRendered = false;
}

std::int32_t Ticker::update(std::uint32_t nStep)
{
    const std::uint32_t nNow = timeGetTime();
    // An empty queue gets a random idle kind, so there is always a front kind to compose.
    if (m_kinds.empty()) {
        queueMessage(m_pKernel, randomIdleKind(), nullptr);
    }
    // Composes only when the previous message has scrolled off, or on the first update, since
    // m_bComposePending starts at 1. Otherwise the current text keeps scrolling.
    m_bHasMessage = (m_bComposePending != 0 && !m_kinds.empty()) ? 1 : 0;
    if (m_bHasMessage != 0) {
        m_text = composeTickerText(m_kinds.front(), m_slotText);
        render(m_text);
    }
    m_bComposePending = 0;
    // A pending custom text is rendered after any composed kind, so the custom text is the one
    // drawn.
    if (m_bCustomPending != 0 && !m_customMessages.empty()) {
        render(m_customMessages.front());
        m_bCustomShowing = 1;
    }
    m_bCustomPending = 0;
    // The scroll moves nStep*6 pixels at most once per call, and only after more than 10 ms. The
    // unsigned subtraction stays correct across a timeGetTime wrap.
    if (nNow - m_nLastScrollTime > SCROLL_INTERVAL_MS) {
        m_nLastScrollTime = nNow;
        m_nScroll += static_cast<std::int32_t>(nStep) * SCROLL_PIXELS;
    }
    // Text is drawn at x = 800 - scroll. A 400-pixel text has fully left past x=0 once the scroll
    // exceeds 1200.
    if (m_nScroll > m_nTextWidth + SCREEN_RIGHT) {
        m_nScroll = 0;
        if (m_bCustomShowing != 0) {
            if (!m_customMessages.empty()) {
                m_customMessages.erase(m_customMessages.begin());
            }
            m_bCustomShowing = 0;
        } else if (!m_kinds.empty()) {
            m_kinds.erase(m_kinds.begin());
        }
        // Custom texts go ahead of kinds. The next kind is composed only when no custom text
        // remains.
        if (!m_customMessages.empty()) {
            m_bCustomPending = 1;
        } else {
            m_bComposePending = 1;
        }
    }
    return 1;
}

void Ticker::draw()
{
    ICanvas* pCanvas = m_pKernel->m_pCanvas;
    // Unseen, the line would be drawn onto a canvas that keeps nothing.
    if (pCanvas == nullptr || m_pKernel->m_bFrameUnseen != 0) {
        return;
    }
    if (!m_bBackgroundLoaded) {
        m_pKernel->loadPicture(GAME_BANK_GROUP, PIC_TICKER_BACKGROUND, m_pBackground);
        m_bBackgroundLoaded = true;
    }
    if (!m_bTextRendered) {
        m_pTextPicture->clear();
        m_pTextPicture->createText(m_pKernel->m_pFont, m_sTextToRender.c_str(), TEXT_COLOUR, BACK_COLOUR);
        m_bTextRendered = true;
    }
    // The background is drawn at the canvas origin. The clip then keeps the scrolling text inside
    // the line's strip.
    pCanvas->Draw(0, 0, m_pBackground, nullptr);
    pCanvas->SetClipRect(&LINE_CLIP);
    pCanvas->Draw(SCREEN_RIGHT - m_nScroll, TEXT_Y, m_pTextPicture, nullptr);
    // The clip's right and bottom lie outside it: the whole screen ends at
    // its width and height, so that the last column and row stay drawable.
    const RECT whole = {0, 0, m_pKernel->m_nScreenWidth, m_pKernel->m_nScreenHeight};
    pCanvas->SetClipRect(&whole);
}
