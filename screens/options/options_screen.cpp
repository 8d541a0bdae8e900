/*
 * Runs the options dialog. OptionsScreen builds a panel of labels, radio pairs, action buttons and
 * three sliders from pictures cached by id, shows the current SystemSettings, then runs a modal
 * loop. Each frame step redraws the captured screen and passes input to the panel. Controls change
 * the live settings at once; OK saves them, while Leave, the kEscape key and a right click bring
 * back the copy taken when the screen opened. runOptionsScreen returns whether OK ended it.
 */
#include "screens/options/options_screen.h"

#include <map>

#include "IKDirectInput.h"
#include "IKMixer.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/system_settings.h"
#include "platform/big5.h"
#include "screens/home_page.h"
#include "screens/options/options_ids.h"
#include "simulation/city/city_map.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/modal_loop.h"

namespace {

constexpr std::int32_t kPanelX = 250;
constexpr std::int32_t kPanelY = 100;
constexpr std::uint8_t kEscape = 1;

class OptionsScreen;

// One on/off setting: its label and its two radio buttons.
struct OptionRow
{
    // nLabelOn is the label's picture when the setting is on; the picture after it is shown when
    // off. Each button's pressed look is its picture id + 1.
    std::int32_t nLabelId;
    std::int32_t nLabelOn;
    const char* pszCaption;
    std::int16_t nCaptionX;
    std::int16_t nCaptionY;
    std::int32_t nOnId;
    std::int32_t nOnPicture;
    std::int32_t nOffId;
    std::int32_t nOffPicture;
    SettingsOption eOption;
};

// In the order the labels and then the buttons are added.
constexpr OptionRow kRows[] = {
    {5, 1434, "ＯＳ", 33, 228, 12, 1471, 13, 1455, OPT_VOICE},
    {6, 1436, "音效", 33, 278, 17, 1473, 18, 1457, OPT_SOUND_EFFECTS},
    {7, 1438, "日夜景切換", 154, 78, 19, 1475, 20, 1459, OPT_DAY_NIGHT},
    {8, 1440, "天氣變化", 154, 128, 21, 1477, 22, 1461, OPT_WEATHER},
    {9, 1442, "建築物的影子", 154, 178, 23, 1479, 24, 1463, OPT_BUILDING_SHADOWS},
    {10, 1444, "事件", 154, 228, 25, 1481, 26, 1465, OPT_EVENTS},
    {11, 1446, "心情泡泡", 154, 278, 27, 1483, 28, 1467, OPT_MOOD_BUBBLES},
    {16, 1448, "音樂開關", 33, 328, 29, 1485, 15, 1469, OPT_MUSIC},
};

enum class SliderRole
{
    Speed,
    Mouse,
    Volume,
};

class OptionSlider : public Slider
{
public:
    OptionSlider(OptionsScreen& screen, SliderRole eRole) : m_screen(screen), m_eRole(eRole) {}
    void onValueChanged(Panel* pPanel, Control* pControl, std::uint32_t nValue) override;

    OptionsScreen& m_screen;
    SliderRole m_eRole;
};

class OptionButton : public CheckButton
{
public:
    OptionButton(OptionsScreen& screen, std::size_t nRow, bool bOn) : m_screen(screen), m_nRow(nRow), m_bOn(bOn) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    OptionsScreen& m_screen;
    std::size_t m_nRow;
    bool m_bOn;
};

enum class Action
{
    Leave,
    Confirm,
    HomePage,
};

class ActionButton : public Button
{
public:
    ActionButton(OptionsScreen& screen, Action eAction) : m_screen(screen), m_eAction(eAction) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    OptionsScreen& m_screen;
    Action m_eAction;
};

class OptionsScreen
{
public:
    // m_opening copies the settings and m_nOpeningVolume records the mixer volume before any
    // control can change them.
    explicit OptionsScreen(GameKernel& kernel)
        : m_kernel(kernel), m_settings(*kernel.m_pSettings), m_opening(*kernel.m_pSettings),
          m_nOpeningVolume(m_settings.getMixerVolume())
    {
    }
    ~OptionsScreen()
    {
        m_cursorList.deleteAll();
        m_panel.m_controls.deleteAll();
    }
    OptionsScreen(const OptionsScreen&) = delete;
    OptionsScreen& operator=(const OptionsScreen&) = delete;

    // False when a picture could not be read: the controls made so far stay.
    bool build();
    void showSettings();
    void run();

    void sliderChanged(SliderRole eRole, std::uint32_t nValue);
    void optionClicked(std::size_t nRow, bool bOn);
    void act(Action eAction);

    std::uint8_t m_bConfirmed = 0;

private:
    Picture* picture(std::int32_t nId);
    bool place(Control* pControl, std::int32_t nId, std::int32_t nPicture, bool bCursor);
    void setLabel(Control* pLabel, std::int32_t nPicture);
    void frame();
    void restoreOpeningSettings();

    GameKernel& m_kernel;
    SystemSettings& m_settings;
    // The settings as the screen opened, for every way out but OK.
    const SystemSettings m_opening;
    const std::int32_t m_nOpeningVolume;
    Panel m_panel;
    Panel m_loopPanel;
    LinkedList m_cursorList;
    // std::map keeps each Picture at a fixed address, so controls can point into it while more
    // pictures are added.
    std::map<std::int32_t, Picture> m_pictures;
    std::uint8_t m_bRunning = 1;
    // Set by a right press; the dialog then ignores input until every button is released.
    std::uint8_t m_bRightPressed = 0;
    Control* m_pSpeedLabel = nullptr;
    Control* m_pMouseLabel = nullptr;
    Control* m_pVolumeLabel = nullptr;
    Control* m_apRowLabels[std::size(kRows)] = {};
    OptionButton* m_apOn[std::size(kRows)] = {};
    OptionButton* m_apOff[std::size(kRows)] = {};
    OptionSlider* m_pSpeed = nullptr;
    OptionSlider* m_pMouse = nullptr;
    OptionSlider* m_pVolume = nullptr;
};

void OptionSlider::onValueChanged(Panel*, Control*, std::uint32_t nValue)
{
    m_screen.sliderChanged(m_eRole, nValue);
}

void OptionButton::onClick(Panel*, Control*)
{
    m_screen.optionClicked(m_nRow, m_bOn);
}

void ActionButton::onClick(Panel*, Control*)
{
    m_screen.act(m_eAction);
}

Picture* OptionsScreen::picture(std::int32_t nId)
{
    // operator[] inserts an empty Picture for a new id, and later calls try loading again while
    // its m_pData is null.
    Picture& picture = m_pictures[nId];
    if (picture.m_pData == nullptr && !m_kernel.loadPicture(0, nId, &picture)) {
        return nullptr;
    }
    return &picture;
}

bool OptionsScreen::place(Control* pControl, std::int32_t nId, std::int32_t nPicture, bool bCursor)
{
    Picture* pPicture = picture(nPicture);
    if (pPicture == nullptr) {
        // The control is deleted here, so after false the caller must not use it.
        delete pControl;
        return false;
    }
    placeControl(m_panel, pControl, nId, 0, 0, pPicture);
    if (bCursor) {
        // Only controls in m_cursorList are looked at by chooseCursorShape.
        addControlRef(&m_cursorList, pControl);
    }
    return true;
}

bool OptionsScreen::build()
{
    using namespace options_ids;
    m_panel.m_nX = kPanelX;
    m_panel.m_nY = kPanelY;
    // The background takes id 0 and the drag bar id 1; a missing picture for either ends the build
    // at once.
    if (!place(new Control, 0, BACKGROUND, false) || !place(new DragBar, 1, DRAG_BAR, true)) {
        return false;
    }
    struct Label
    {
        Control** ppLabel;
        std::int32_t nId;
        std::int32_t nPicture;
        const char* pszCaption;
        std::int16_t x;
        std::int16_t y;
    };
    // The labels start on the high or normal pictures; showSettings then picks the variant that
    // matches each value.
    const Label labels[] = {{&m_pSpeedLabel, 2, SPEED_HIGH, "遊戲速度", 33, 78},
                            {&m_pMouseLabel, 3, MOUSE_HIGH, "滑鼠靈敏度", 33, 128},
                            {&m_pVolumeLabel, 4, VOLUME_NORMAL, "音樂", 33, 178}};
    for (const Label& label : labels) {
        *label.ppLabel = new Control;
        (*label.ppLabel)->setCaption(big5Text(label.pszCaption), 100, label.x, label.y);
        if (!place(*label.ppLabel, label.nId, label.nPicture, false)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        auto* pLabel = new Control;
        pLabel->setCaption(big5Text(kRows[i].pszCaption), 100, kRows[i].nCaptionX, kRows[i].nCaptionY);
        m_apRowLabels[i] = pLabel;
        if (!place(pLabel, kRows[i].nLabelId, kRows[i].nLabelOn, false)) {
            return false;
        }
    }
    // Each pair is a radio pair; the leave button follows the voice pair.
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        m_apOn[i] = new OptionButton(*this, i, true);
        m_apOff[i] = new OptionButton(*this, i, false);
        // The pressed look is the next picture id and may be null if that picture is missing.
        m_apOn[i]->m_pAltPicture = picture(kRows[i].nOnPicture + 1);
        m_apOff[i]->m_pAltPicture = picture(kRows[i].nOffPicture + 1);
        if (!place(m_apOn[i], kRows[i].nOnId, kRows[i].nOnPicture, true) ||
            !place(m_apOff[i], kRows[i].nOffId, kRows[i].nOffPicture, true)) {
            return false;
        }
        m_apOn[i]->linkRadio(m_apOff[i]);
        // The leave button (id 14) is placed right after the first pair.
        if (i == 0) {
            auto* pLeave = new ActionButton(*this, Action::Leave);
            pLeave->m_pPressedPicture = picture(LEAVE_PRESSED);
            pLeave->setCaption(big5Text("離開"), 500, 244, 337);
            if (!place(pLeave, 14, LEAVE, true)) {
                return false;
            }
        }
    }
    const struct
    {
        Action eAction;
        std::int32_t nId;
        std::int32_t nPicture;
        const char* pszCaption;
        std::int16_t x;
    } actions[] = {{Action::Confirm, 29, OK, "確定", 204}, {Action::HomePage, 30, HOME_PAGE, "上網補貨", 155}};
    for (const auto& action : actions) {
        auto* pButton = new ActionButton(*this, action.eAction);
        pButton->m_pPressedPicture = picture(action.nPicture + 1);
        pButton->setCaption(big5Text(action.pszCaption), 500, action.x, 337);
        if (!place(pButton, action.nId, action.nPicture, true)) {
            return false;
        }
    }
    const struct
    {
        OptionSlider** ppSlider;
        SliderRole eRole;
        std::int32_t nId;
        std::int32_t nPicture;
        std::uint32_t nMin;
        std::uint32_t nMax;
    } sliders[] = {{&m_pSpeed, SliderRole::Speed, 31, SPEED_THUMB, 0, 100},
                   {&m_pMouse, SliderRole::Mouse, 32, MOUSE_THUMB, INPUT_SPEED_LOWEST, INPUT_SPEED_HIGHEST},
                   {&m_pVolume, SliderRole::Volume, 33, VOLUME_THUMB, 0, 200}};
    for (const auto& slider : sliders) {
        *slider.ppSlider = new OptionSlider(*this, slider.eRole);
        (*slider.ppSlider)->m_nMin = slider.nMin;
        (*slider.ppSlider)->m_nMax = slider.nMax;
        (*slider.ppSlider)->m_nTrackLength = 60;
        if (!place(*slider.ppSlider, slider.nId, slider.nPicture, true)) {
            return false;
        }
    }
    return true;
}

void OptionsScreen::showSettings()
{
    // The slider shows 100 minus the game speed, clamped at 0; for example, speed 30 shows 70 and
    // speed 120 shows 0.
    const std::int32_t nSpeed = 100 - m_settings.m_nGameSpeed;
    m_pSpeed->setValue(static_cast<std::uint32_t>(nSpeed < 0 ? 0 : nSpeed));
    m_pMouse->setValue(static_cast<std::uint32_t>(m_settings.m_nInputSpeed));
    m_pVolume->setValue(static_cast<std::uint32_t>(m_settings.getMixerVolume()));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const bool bOn = m_settings.m_bOption[kRows[i].eOption] != 0;
        (bOn ? m_apOn[i] : m_apOff[i])->setChecked(1);
        // An off setting shows the label picture after nLabelOn; for example, the voice row shows
        // 1435 when off.
        setLabel(m_apRowLabels[i], kRows[i].nLabelOn + (bOn ? 0 : 1));
    }
    // Speed below 50 and mouse below 5 get the low pictures; volume up to 100 counts as normal,
    // and above that as loud.
    setLabel(m_pSpeedLabel, m_pSpeed->m_nValue < 50 ? options_ids::SPEED_LOW : options_ids::SPEED_HIGH);
    setLabel(m_pMouseLabel, m_pMouse->m_nValue < 5 ? options_ids::MOUSE_LOW : options_ids::MOUSE_HIGH);
    setLabel(m_pVolumeLabel, m_pVolume->m_nValue <= 100 ? options_ids::VOLUME_NORMAL : options_ids::VOLUME_LOUD);
}

void OptionsScreen::setLabel(Control* pLabel, std::int32_t nPicture)
{
    // A picture that fails to load leaves the label's current picture in place.
    if (Picture* pPicture = picture(nPicture); pPicture != nullptr) {
        pLabel->m_pPicture = pPicture;
    }
}

void OptionsScreen::sliderChanged(SliderRole eRole, std::uint32_t nValue)
{
    switch (eRole) {
    case SliderRole::Speed:
        // The reverse of showSettings: slider 70 stores game speed 30.
        m_settings.m_nGameSpeed = 100 - static_cast<std::int32_t>(nValue);
        setLabel(m_pSpeedLabel, nValue < 50 ? options_ids::SPEED_LOW : options_ids::SPEED_HIGH);
        break;
    case SliderRole::Mouse:
        if (m_kernel.m_pInput != nullptr) {
            // The sensitivity reaches the input device at once, narrowed to 8 bits.
            m_kernel.m_pInput->SetSensitivity(static_cast<std::uint8_t>(nValue));
        }
        m_settings.m_nInputSpeed = static_cast<std::int32_t>(nValue);
        setLabel(m_pMouseLabel, nValue < 5 ? options_ids::MOUSE_LOW : options_ids::MOUSE_HIGH);
        break;
    case SliderRole::Volume:
        if (m_kernel.m_pMixer != nullptr) {
            // The volume goes straight to the mixer; no m_settings field is written here.
            m_kernel.m_pMixer->SetVolume(static_cast<std::int32_t>(nValue));
        }
        setLabel(m_pVolumeLabel, nValue <= 100 ? options_ids::VOLUME_NORMAL : options_ids::VOLUME_LOUD);
        break;
    }
}

void OptionsScreen::optionClicked(std::size_t nRow, bool bOn)
{
    const OptionRow& row = kRows[nRow];
    m_settings.m_bOption[row.eOption] = bOn ? 1 : 0;
    setLabel(m_apRowLabels[nRow], row.nLabelOn + (bOn ? 0 : 1));
    // The shadows option also shows or hides city-map layer 0 at once, when a map exists.
    if (row.eOption == OPT_BUILDING_SHADOWS && m_kernel.m_pGameWorld != nullptr &&
        m_kernel.m_pGameWorld->m_pCityMap != nullptr) {
        m_kernel.m_pGameWorld->m_pCityMap->setLayerVisible(0, bOn);
    }
}

void OptionsScreen::act(Action eAction)
{
    switch (eAction) {
    case Action::Leave:
        m_kernel.playSoundEffect4();
        m_bRunning = 0;
        break;
    case Action::Confirm:
        m_kernel.playSoundEffect3();
        m_bConfirmed = 1;
        m_bRunning = 0;
        break;
    case Action::HomePage:
        m_kernel.playSoundEffect3();
        // Opening the home page leaves the dialog running.
        openHomePage();
        break;
    }
}

void OptionsScreen::run()
{
    // A click still held from the toolbar is no press here.
    m_panel.ignoreHeldButtons();
    ModalLoopSteps steps;
    steps.afterInput = [this] { frame(); };
    steps.cursorShape = [this](std::uint8_t nButtons) { return chooseCursorShape(m_panel, &m_cursorList, nButtons); };
    steps.isFinished = [this] { return m_bRunning == 0; };
    // The loop runs on the empty m_loopPanel; frame feeds m_panel itself.
    runModalLoop(m_kernel, m_loopPanel, steps);
    if (m_bConfirmed != 0) {
        // Only OK saves; every other way out restores the opening copy.
        m_settings.save();
    } else {
        restoreOpeningSettings();
    }
}

// Put back from what the screen opened with, not read from the file: before
// the first OK there is no file, and a short one would keep some edits.
void OptionsScreen::restoreOpeningSettings()
{
    // The device is reset only when the sensitivity actually changed.
    if (m_settings.m_nInputSpeed != m_opening.m_nInputSpeed && m_kernel.m_pInput != nullptr) {
        m_kernel.m_pInput->SetSensitivity(static_cast<std::uint8_t>(m_opening.m_nInputSpeed));
    }
    if (m_settings.getMixerVolume() != m_nOpeningVolume) {
        m_settings.setMixerVolume(m_nOpeningVolume);
    }
    // Copying back the whole snapshot also undoes option and speed edits.
    m_settings = m_opening;
}

// The loop's own panel is empty: this panel gets the input only while no
// right press holds the dialog frozen.
void OptionsScreen::frame()
{
    IKDirectInput& input = *m_kernel.m_pInput;
    const std::uint8_t nButtons = input.GetButtons();
    // kEscape ends the dialog at once. A right press alone (buttons == 2) freezes it, and the
    // dialog closes when every button is released; left and right held together (3) still go to
    // the panel.
    if (input.IsKeyDown(kEscape) != 0) {
        m_bRunning = 0;
    } else if (m_bRightPressed != 0) {
        if (nButtons == 0) {
            m_bRunning = 0;
        }
        return;
    } else if (nButtons == 2) {
        m_bRightPressed = 1;
        return;
    }
    const std::uint32_t nPosition = input.GetMousePosition();
    // The captured screen is redrawn under the panel every frame before the input and the
    // controls.
    m_kernel.drawCapturedScreen(0, 65535);
    m_panel.dispatchInput(nButtons, static_cast<std::int16_t>(nPosition & 0xFFFF),
                          static_cast<std::int16_t>(nPosition >> 16), 0);
    m_panel.drawControls(m_kernel.m_pCanvas, nullptr);
    m_panel.drawHoverCaption(m_kernel.m_pCanvas, m_kernel.m_pFont);
}

} // namespace

bool runOptionsScreen(GameKernel& kernel)
{
    // With no input, canvas or settings, nothing is shown and the result is false.
    if (kernel.m_pInput == nullptr || kernel.m_pCanvas == nullptr || kernel.m_pSettings == nullptr) {
        return false;
    }
    OptionsScreen screen(kernel);
    // showSettings uses the slider and label pointers, so it is skipped when the build stopped
    // early; the loop still runs with the controls made so far.
    if (screen.build()) {
        screen.showSettings();
    }
    screen.run();
    return screen.m_bConfirmed != 0;
}
