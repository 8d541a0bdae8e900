/*
 * Draws the bottom panel's weather and customer indicators: each constructor loads its pictures
 * and captions from group 0 of the data bank and takes the caption position from one picture's
 * origin, and the running game then passes the current figures to setWeather or setValue.
 */
#include "screens/game/indicators.h"

#include "kernel/game_kernel.h"
#include "screens/game/game_ids.h"
#include "screens/game/running_game_screen.h"
#include "simulation/tick_rules.h"

namespace {
constexpr std::uint32_t CAPTION_DELAY_MS = 500;
constexpr std::uint32_t WEATHER_RAIN = 2;
constexpr std::uint32_t WEATHER_SPECIAL_FIRST = 3;
// The weather picture whose place the caption takes: the night's.
constexpr std::uint32_t WEATHER_CAPTION_PICTURE = 1;

constexpr std::int32_t CUSTOMER_PICTURES[3] = {PIC_CUSTOMERS_LOW, PIC_CUSTOMERS_MIDDLE, PIC_CUSTOMERS_HIGH};
constexpr std::int32_t CUSTOMER_TEXTS[3] = {TEXT_CUSTOMERS_LOW, TEXT_CUSTOMERS_MIDDLE, TEXT_CUSTOMERS_HIGH};
constexpr std::int32_t CUSTOMER_CAPTION_PICTURE = 2;
} // namespace

WeatherIndicator::WeatherIndicator(RunningGameScreen* pScreen) : m_pScreen(pScreen)
{
    GameKernel& kernel = *pScreen->getKernel();
    for (std::uint32_t i = 0; i < WEATHER_STATE_COUNT; ++i) {
        kernel.loadPicture(GAME_BANK_GROUP, PIC_FIRST_WEATHER + static_cast<std::int32_t>(i), &m_pictures[i]);
        kernel.loadString(GAME_BANK_GROUP, TEXT_FIRST_WEATHER + static_cast<std::int32_t>(i), m_captions[i]);
    }
    // The caption sits at the weather 1 picture's origin, whichever weather is shown.
    m_captionOffset = pictureOrigin(m_pictures[WEATHER_CAPTION_PICTURE]);
    // Through weather 1 so that the change to 0 takes effect.
    m_nShownWeather = WEATHER_STATE_COUNT;
    // Neither weather 1 nor 0 plays a sound, so the start is silent.
    setWeather(1);
    setWeather(0);
}

void WeatherIndicator::setWeather(std::uint32_t nWeather)
{
    // Called every frame, so an unchanged weather returns here and its sounds are not repeated.
    if (nWeather == m_nShownWeather) {
        return;
    }
    // Recorded even for an unknown weather, so a later return to a known one still counts as a
    // change.
    m_nShownWeather = nWeather;
    // An unknown weather keeps the last picture rather than read past the set.
    if (nWeather < WEATHER_STATE_COUNT) {
        m_pPicture = &m_pictures[nWeather];
        setCaption(m_captions[nWeather].c_str(), CAPTION_DELAY_MS, m_captionOffset.x, m_captionOffset.y);
    }
    GameKernel& kernel = *m_pScreen->getKernel();
    // Rain, weather 2, plays both effects; weathers 3 and 4 play effect 14 only; 0, 1 and any
    // unknown weather play none.
    if (nWeather == WEATHER_RAIN) {
        kernel.playSoundEffect14();
        kernel.playSoundEffect13();
    } else if (nWeather >= WEATHER_SPECIAL_FIRST && nWeather < WEATHER_STATE_COUNT) {
        kernel.playSoundEffect14();
    }
}

CustomerIndicator::CustomerIndicator(RunningGameScreen* pScreen) : m_pScreen(pScreen)
{
    GameKernel& kernel = *pScreen->getKernel();
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        kernel.loadPicture(GAME_BANK_GROUP, CUSTOMER_PICTURES[i], &m_pictures[i]);
        kernel.loadString(GAME_BANK_GROUP, CUSTOMER_TEXTS[i], m_captions[i]);
    }
    // The caption sits at the high picture's origin for all three bands.
    m_captionOffset = pictureOrigin(m_pictures[CUSTOMER_CAPTION_PICTURE]);
    // m_nBand starts at -1, so this first call always sets a caption.
    setValue(50);
}

void CustomerIndicator::setValue(std::int32_t nValue)
{
    m_nValue = nValue;
    // The band for the value within m_nMin to m_nMax indexes the low, middle, high arrays; the
    // picture is set on every call.
    const std::int32_t nBand = customerBand(nValue, m_nMin, m_nMax);
    const auto i = static_cast<std::size_t>(nBand);
    m_pPicture = &m_pictures[i];
    // The caption is rebuilt only when the band changes: every frame sets it.
    if (nBand != m_nBand) {
        setCaption(m_captions[i].c_str(), CAPTION_DELAY_MS, m_captionOffset.x, m_captionOffset.y);
        m_nBand = nBand;
    }
}
