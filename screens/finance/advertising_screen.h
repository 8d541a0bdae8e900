#pragma once
// The advertising dialog: ten media with their monthly prices, at most two
// running at a time; OK buys the newly ticked media and stops the unticked
// ones, Cancel and the right button leave the company untouched.
#include <cstdint>
#include <string>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "simulation/advertising_rules.h"

class Company;
class GameKernel;

class AdvertisingDialog : public Panel
{
public:
    explicit AdvertisingDialog(GameKernel& kernel);
    ~AdvertisingDialog();
    AdvertisingDialog(const AdvertisingDialog&) = delete;
    AdvertisingDialog& operator=(const AdvertisingDialog&) = delete;

    // A picture that cannot be read stays empty and the dialog goes on.
    bool create();
    bool run();
    void showAllMedia(std::uint8_t bVisible);
    // What the hidden key sequence does: every medium offered for the rest
    // of the game.
    void unlockAllMedia();
    void onToggle(std::uint32_t nMedium);
    void onBuy();
    void onCancel();

    GameKernel& m_kernel;
    Company* m_pCompany = nullptr;
    Picture m_background;
    Picture m_title;
    Picture m_icons[ADVERTISING_MEDIA];
    Picture m_toggles[ADVERTISING_MEDIA][2];
    Picture m_okPictures[2];
    Picture m_cancelPictures[2];
    TextLabel m_names[ADVERTISING_MEDIA];
    TextLabel m_prices[ADVERTISING_MEDIA];
    ActionCheckButton* m_apToggles[ADVERTISING_MEDIA] = {};
    std::uint8_t m_bDone = 0;
    AdvertisingTicks m_ticks;
    std::int32_t m_nCursor = 0;
};
