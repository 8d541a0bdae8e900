/*
 * Builds and runs the advertising dialog over the player company's advertising state. create loads
 * the pictures, makes one tick box per medium from the company's current bits, and adds the OK and
 * Cancel buttons, the icons and the name and price labels. run then drives the shared modal loop
 * until a button, the right mouse button or the hidden key sequence ends or changes it. The ticks
 * live in m_ticks until OK hands them to buyAdvertising; Cancel leaves the company as it was.
 */
#include "screens/finance/advertising_screen.h"

#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "platform/big5.h"
#include "screens/finance/finance_ids.h"
#include "screens/management_screens.h"
#include "simulation/company.h"
#include "ui/key_sequence.h"
#include "ui/modal_loop.h"

AdvertisingDialog::AdvertisingDialog(GameKernel& kernel) : m_kernel(kernel) {}

AdvertisingDialog::~AdvertisingDialog()
{
    m_controls.deleteAll();
}

bool AdvertisingDialog::create()
{
    GameWorld* pWorld = m_kernel.m_pGameWorld;
    // Without a game world or a player company there is nothing to show, and create fails before
    // any picture is loaded.
    m_pCompany = pWorld != nullptr ? pWorld->m_pPlayerCompany : nullptr;
    if (m_pCompany == nullptr) {
        return false;
    }
    // Only the first nOffered media get a visible tick box; the world's unlock flag lets the count
    // include every medium.
    const std::uint32_t nOffered = countOfferedMedia(*m_pCompany, pWorld->m_bAllMediaUnlocked != 0);
    loadScreenPicture(m_kernel, finance_ids::ADVERTISING_BACKGROUND, m_background);
    loadScreenPicture(m_kernel, finance_ids::ADVERTISING_TITLE, m_title);
    for (std::uint32_t i = 0; i < ADVERTISING_MEDIA; ++i) {
        // Each medium has two toggle pictures in a row, unticked then ticked: medium 3 uses
        // MEDIUM_TOGGLE + 6 and + 7.
        loadScreenPicture(m_kernel, finance_ids::MEDIUM_TOGGLE + 2 * static_cast<std::int32_t>(i), m_toggles[i][0]);
        loadScreenPicture(m_kernel, finance_ids::MEDIUM_TOGGLE + 2 * static_cast<std::int32_t>(i) + 1,
                          m_toggles[i][1]);
        loadScreenPicture(m_kernel, finance_ids::MEDIUM_ICON + static_cast<std::int32_t>(i), m_icons[i]);
    }
    for (int i = 0; i < 2; ++i) {
        loadScreenPicture(m_kernel, finance_ids::ADVERTISING_OK + i, m_okPictures[i]);
        loadScreenPicture(m_kernel, finance_ids::ADVERTISING_CANCEL + i, m_cancelPictures[i]);
    }
    m_nX = 240;
    m_nY = 137;
    // The dialog starts from the bits the company already runs, so media in use show ticked and
    // stay bought unless unticked.
    m_ticks = startTicks(m_pCompany->m_dwAdvertisingBits);

    // Control ids: 0 background, 1 drag bar, 2 to 11 the tick boxes, 12 OK, 13 Cancel, 14 to 23
    // the icons, 24 to 33 the names and 34 to 43 the prices; the cursor lambda in run relies on
    // this numbering.
    placeControl(*this, new Control, 0, 0, 0, &m_background);
    placeControl(*this, new DragBar, 1, 0, 0, &m_title);
    for (std::uint32_t i = 0; i < ADVERTISING_MEDIA; ++i) {
        auto* pToggle = new ActionCheckButton([this, i] { onToggle(i); });
        pToggle->m_pAltPicture = &m_toggles[i][1];
        placeControl(*this, pToggle, 2 + static_cast<std::int32_t>(i), 0, 0, &m_toggles[i][0]);
        pToggle->m_bVisible = i < nOffered ? 1 : 0;
        pToggle->showChecked((m_ticks.nBits & (1u << i)) != 0 ? 1 : 0);
        m_apToggles[i] = pToggle;
    }
    auto* pOk = new ActionButton([this] { onBuy(); });
    pOk->m_pPressedPicture = &m_okPictures[1];
    placeControl(*this, pOk, 12, 0, 0, &m_okPictures[0]);
    pOk->setCaption(big5Text("確定"), 100, 240, 310);
    auto* pCancel = new ActionButton([this] { onCancel(); });
    pCancel->m_pPressedPicture = &m_cancelPictures[1];
    placeControl(*this, pCancel, 13, 0, 0, &m_cancelPictures[0]);
    pCancel->setCaption(big5Text("取消"), 100, 280, 310);
    for (std::int32_t i = 0; i < std::int32_t{ADVERTISING_MEDIA}; ++i) {
        auto* pIcon = new Control;
        placeControl(*this, pIcon, 14 + i, 0, 0, &m_icons[i]);
        const std::string sHover =
            std::string(big5Text("增加顧客人數上限")) + std::to_string(i + 1) + big5Text("人");
        // The icons sit in two columns of five: medium i goes to column i / 5 and row i % 5, so i
        // = 7 gets its caption at x 170, y 164, and the caption carries the number 8.
        pIcon->setCaption(sHover.c_str(), 100, static_cast<std::int16_t>(30 + 140 * (i / 5)),
                          static_cast<std::int16_t>(70 + 47 * (i % 5)));
    }
    for (std::int32_t i = 0; i < std::int32_t{ADVERTISING_MEDIA}; ++i) {
        // Names use the same column and row split as the icons, with a column step of 135 and a
        // row step of 49.
        addTextLabel(*this, m_kernel, m_names[i], 90 + 135 * (i / 5), 40 + 49 * (i % 5), -1,
                     getAdvertisingMediumName(static_cast<std::uint32_t>(i)), 0);
        m_names[i].pControl->m_nId = 24 + i;
    }
    for (std::int32_t i = 0; i < std::int32_t{ADVERTISING_MEDIA}; ++i) {
        // The price shown comes from getAdvertisingPrice for this company and medium, with the
        // per-month suffix added.
        const std::string sPrice = std::to_string(getAdvertisingPrice(*m_pCompany, static_cast<std::uint32_t>(i))) +
                                   big5Text("元/月");
        addTextLabel(*this, m_kernel, m_prices[i], 90 + 133 * (i / 5), 58 + 49 * (i % 5), -1, sPrice, 0);
        m_prices[i].pControl->m_nId = 34 + i;
    }
    return true;
}

void AdvertisingDialog::showAllMedia(std::uint8_t bVisible)
{
    // The shown code only ever passes 1, from unlockAllMedia, so media hidden by create appear at
    // once.
    for (ActionCheckButton* p : m_apToggles) {
        p->m_bVisible = bVisible;
    }
}

void AdvertisingDialog::unlockAllMedia()
{
    m_kernel.m_pGameWorld->m_bAllMediaUnlocked = 1;
    showAllMedia(1);
    m_kernel.playSoundEffect12();
}

void AdvertisingDialog::onToggle(std::uint32_t nMedium)
{
    ActionCheckButton* pToggle = m_apToggles[nMedium];
    // The click has already changed the box, so m_bChecked is the state the player asked for;
    // tickMedium decides whether m_ticks takes it.
    if (!tickMedium(m_ticks, nMedium, pToggle->m_bChecked != 0)) {
        // A third medium springs back unticked.
        pToggle->showChecked(0);
    }
}

void AdvertisingDialog::onBuy()
{
    m_bDone = 1;
    m_kernel.playSoundEffect3();
    // buyAdvertising compares the ticked bits with the company's and uses the world clock; a
    // non-zero result is a voice clip for the kernel to play.
    const std::int32_t nClip = buyAdvertising(*m_pCompany, m_ticks.nBits, m_kernel.m_pGameWorld->m_nClock);
    if (nClip != 0) {
        m_kernel.m_nVoiceClip = nClip;
    }
}

void AdvertisingDialog::onCancel()
{
    m_bDone = 1;
    m_kernel.playSoundEffect4();
}

bool AdvertisingDialog::run()
{
    // The visit counter is kept in the game world; a non-zero result from countAdvertisingVisit is
    // a voice clip for the kernel to play.
    const std::int32_t nClip = countAdvertisingVisit(m_kernel.m_pGameWorld->m_nAdvertisingVisits);
    if (nClip != 0) {
        m_kernel.m_nVoiceClip = nClip;
    }
    // The hidden sequence "ALL MEDIA", typed with a Ctrl key held, offers
    // every medium for the rest of the game.
    constexpr char HIDDEN_SEQUENCE[] = "ALL MEDIA";
    std::uint32_t anSequence[sizeof HIDDEN_SEQUENCE - 1];
    for (std::size_t i = 0; i < sizeof anSequence / sizeof anSequence[0]; ++i) {
        const char c = HIDDEN_SEQUENCE[i];
        // Letters map to g_aSequenceKeyCodes[c - 'A'] and the space to entry 26, so "ALL MEDIA"
        // becomes nine key codes.
        anSequence[i] = c == ' ' ? g_aSequenceKeyCodes[26] : g_aSequenceKeyCodes[c - 'A'];
    }
    KeySequence sequence;
    sequence.init(&m_kernel, anSequence, static_cast<std::int32_t>(sizeof anSequence / sizeof anSequence[0]));
    ModalLoopSteps steps;
    // Each frame starts from the screen captured before the dialog opened, so the dialog is drawn
    // over the screen beneath it.
    steps.drawBackground = [this] { m_kernel.drawCapturedScreen(0, 65535); };
    steps.afterInput = [this, &sequence] {
        // The right button closes like Cancel, without a sound.
        if (m_kernel.m_pInput->IsButtonDown(2) != 0) {
            m_bDone = 1;
        }
        if (sequence.poll()) {
            unlockAllMedia();
        }
    };
    steps.cursorShape = [this](std::uint8_t nButtons) {
        if (m_pHotControl != nullptr) {
            const std::int32_t nId = m_pHotControl->m_nId;
            // Id 1 is the drag bar and ids 2 to 13 are the tick boxes, OK and Cancel; icons and
            // labels get the arrow. With no hot control, m_nCursor keeps last frame's shape.
            m_nCursor = nId == 1                 ? (nButtons != 0 ? CURSOR_DRAGGING : CURSOR_DRAG)
                        : nId >= 2 && nId <= 13 ? (nButtons != 0 ? CURSOR_ACTIVE_HELD : CURSOR_ACTIVE)
                                                : CURSOR_ARROW;
        }
        return m_nCursor;
    };
    steps.isFinished = [this] { return m_bDone != 0; };
    runModalLoop(m_kernel, *this, steps);
    return true;
}

void runAdvertisingDialog(GameKernel& kernel)
{
    AdvertisingDialog dialog(kernel);
    // create fails only without a player company, and then no loop runs.
    if (!dialog.create()) {
        return;
    }
    dialog.run();
}
