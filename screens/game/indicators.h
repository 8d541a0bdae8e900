#pragma once
// The two indicators of the running game's bottom panel: the weather (a
// picture, a caption and the sounds of rain and storms) and the customers'
// mood (one of three pictures by where a value lies in its range).
#include <array>
#include <cstdint>
#include <string>

#include "pictures/picsource.h"
#include "screens/game/picture_origin.h"
#include "ui/control.h"

class RunningGameScreen;

constexpr std::uint32_t WEATHER_STATE_COUNT = 5;

class WeatherIndicator : public Control
{
public:
    explicit WeatherIndicator(RunningGameScreen* pScreen);

    // Every frame with the game world's weather; a change shows its picture
    // and caption and plays its sounds.
    void setWeather(std::uint32_t nWeather);
    Picture* getPicture() { return m_pPicture; }
    std::uint32_t getShownWeather() const { return m_nShownWeather; }

private:
    RunningGameScreen* m_pScreen;
    std::array<Picture, WEATHER_STATE_COUNT> m_pictures;
    std::array<std::string, WEATHER_STATE_COUNT> m_captions;
    std::uint32_t m_nShownWeather = 0;
    PictureOrigin m_captionOffset;
};

class CustomerIndicator : public Control
{
public:
    explicit CustomerIndicator(RunningGameScreen* pScreen);

    void setValue(std::int32_t nValue);
    Picture* getPicture() { return m_pPicture; }
    // 0 low, 1 middle, 2 high.
    std::int32_t getBand() const { return m_nBand; }

    std::int32_t m_nMax = 100;
    std::int32_t m_nMin = 0;
    std::int32_t m_nValue = 50;

private:
    RunningGameScreen* m_pScreen;
    // Low, middle, high.
    std::array<Picture, 3> m_pictures;
    std::array<std::string, 3> m_captions;
    std::int32_t m_nBand = -1;
    PictureOrigin m_captionOffset;
};
