#pragma once
// The running message line at the bottom of the running game: queued kinds
// of fixed texts (some with a slot for a number or a name), free texts
// between them, and an idle message whenever nothing is queued. The current
// message is rendered once and scrolls from the right edge to the left.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pictures/picsource.h"

class GameKernel;

constexpr std::uint32_t TICKER_FIRST_KIND = 1;
constexpr std::uint32_t TICKER_LAST_KIND = 31;
constexpr std::uint32_t TICKER_FIRST_IDLE_KIND = 20;
constexpr std::uint32_t TICKER_IDLE_KIND_COUNT = 12;
// Kind 7: a matched city-effect key sequence.
constexpr std::uint32_t TICKER_KIND_CHEAT = 7;

// The text of a kind with the slot filled (the placeholder when none);
// empty for a kind outside 1..31.
std::string composeTickerText(std::uint32_t nKind, const std::optional<std::string>& slot);

class Ticker
{
public:
    explicit Ticker(GameKernel* pKernel);
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Kinds outside 1..31 become a random idle kind. Always 1.
    std::int32_t queueMessage(GameKernel* pKernel, std::uint32_t nKind, const char* pszText);
    std::int32_t addCustomMessage(const char* pszText);
    // After each simulation batch: nStep is the batch's elapsed time over the
    // game speed. Always 1.
    std::int32_t update(std::uint32_t nStep);
    void draw();

    // What the line shows now, for tests and the trace.
    const std::string& getText() const { return m_text; }
    bool isCustomShowing() const { return m_bCustomShowing != 0; }
    const std::vector<std::uint32_t>& getQueuedKinds() const { return m_kinds; }
    const std::vector<std::string>& getCustomMessages() const { return m_customMessages; }
    std::int32_t getScroll() const { return m_nScroll; }
    std::int32_t getTextWidth() const { return m_nTextWidth; }

private:
    // The line's text: its width now, its picture when it is next drawn, so
    // a frame nobody sees renders nothing.
    void render(const std::string& sText);


    GameKernel* m_pKernel;
    Picture* m_pBackground;
    Picture* m_pTextPicture;
    std::string m_sTextToRender;
    std::int32_t m_nTextWidth = 0;
    bool m_bTextRendered = true;
    // Reloaded with each queued message, when next drawn.
    bool m_bBackgroundLoaded = true;
    std::int32_t m_nScroll = 0;
    std::string m_text;
    std::vector<std::uint32_t> m_kinds;
    std::uint32_t m_nLastScrollTime = 0;
    std::uint8_t m_bComposePending = 1;
    std::uint8_t m_bHasMessage = 0;
    std::optional<std::string> m_slotText;
    std::vector<std::string> m_customMessages;
    std::uint8_t m_bCustomShowing = 0;
    std::uint8_t m_bCustomPending = 0;
};
