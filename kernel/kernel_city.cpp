// What the kernel keeps for the city: its host services, its pictures and
// the news boxes of the rivals and events.
#include "kernel/city_kernel_host.h"
#include "kernel/game_kernel.h"

CityKernelHost* GameKernel::getCityHost()
{
    if (m_pCityHost == nullptr) {
        m_pCityHost = new CityKernelHost(*this);
    }
    return m_pCityHost;
}

ICityPictures* GameKernel::getCityPictures()
{
    if (m_pCityPictures == nullptr && m_sceneEntries.makeCityPictures) {
        m_pCityPictures = m_sceneEntries.makeCityPictures(*this);
    }
    return m_pCityPictures;
}

void GameKernel::showEventMessage(std::int32_t nEvent, const std::string& sText, std::uint32_t nMilliseconds,
                                  std::int32_t nStyle)
{
    if (m_sceneEntries.showEventMessage) {
        m_sceneEntries.showEventMessage(*this, nEvent, sText, nMilliseconds, nStyle);
    }
}
