/*
 * Builds the event announcement window and runs it. The constructor first loads the built-in
 * events from the data bank, then the extended events from picture and title file pairs in a
 * folder beside the program, then files every id into a category list, advancing the loading
 * screen between steps. findEvent and getCategoryIds answer lookups from the id-keyed map and
 * those lists. show() fills the frame with the event's picture and title and puts the text panel
 * (or the message dialog, when an answer is wanted) under it. It then drives a modal loop whose
 * input, drawing and finishing steps share local flags: the slide animation runs first, then the
 * content appears and the voice clips are queued, and only then can input close the box.
 */
#include "ui/event_message_box.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ICanvas.h"
#include "IKDirectInput.h"
#include "kernel/game_kernel.h"
#include "kernel/loading_screen.h"
#include "kernel/system_settings.h"
#include "platform/paths.h"
#include "ui/buttons.h"
#include "ui/dialog_ids.h"
#include "ui/message_dialog.h"
#include "ui/modal_loop.h"
#include "ui/text_panel.h"
#include "win32/files.h"
#include "win32/time.h"

namespace {

// Passed as both text and back colour to createText, the same way the message dialog uses its ink.
constexpr std::uint32_t TITLE_COLOUR = 0xCE7963;
constexpr std::int32_t TITLE_Y = 30;
constexpr std::int32_t TEXT_GAP = 10;
// One animation frame lasts this long, so the six frames take about 600 ms before the content
// shows.
constexpr DWORD ANIMATION_STEP_MS = 100;
// The largest 16-bit value, passed as the alpha of drawCapturedScreen.
constexpr std::uint16_t OPAQUE = 65535;
// A title file is read this far at most: its first line is the title.
constexpr DWORD TITLE_READ_LIMIT = 512;

// Voice clips of the built-in events, each list ended by -1.
constexpr std::int32_t BUILT_IN_CLIPS[BUILT_IN_EVENT_COUNT][6] = {
    {320, 998, 321, -1}, {330, -1}, {340, -1}, {350, -1}, {360, -1}, {370, 998, 371, -1}, {380, 998, 381, -1},
    {390, 998, 391, -1}, {400, -1}, {410, -1}, {420, 998, 421, -1}, {430, -1}, {440, 998, 441, -1},
    {450, 998, 451, 998, 452, -1}, {460, -1}, {470, -1}, {480, 998, 481, -1}, {490, 998, 491, -1},
    {500, 998, 501, -1}, {510, 998, 511, -1}, {520, 998, 521, -1}, {530, -1}, {540, -1}, {550, -1},
    {560, 998, 561, -1}, {560, 998, 561, -1}, {560, 998, 561, -1}, {560, 998, 561, -1}, {560, 998, 561, -1},
    {560, 998, 561, -1}, {610, -1}, {620, -1}, {630, -1}, {640, -1}};

// Skipped when the kernel has no loading screen, so the box can also be built outside the loading
// phase.
void advanceLoading(GameKernel& kernel, std::int32_t n)
{
    if (kernel.m_pLoadingScreen != nullptr) {
        kernel.m_pLoadingScreen->advance(n);
    }
}

// The first line of a small text file; false when it cannot be read.
bool readTitleLine(const std::string& sPath, std::string& sTitle)
{
    // OPEN_EXISTING only: a missing title file fails here instead of being created.
    HANDLE h = CreateFileA(sPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    char buffer[TITLE_READ_LIMIT];
    DWORD nRead = 0;
    // A single read of at most TITLE_READ_LIMIT bytes; a longer first line is cut at the buffer's
    // end rather than failing.
    const BOOL bRead = ReadFile(h, buffer, sizeof buffer, &nRead, nullptr);
    CloseHandle(h);
    if (!bRead) {
        return false;
    }
    std::size_t nLength = 0;
    // Stops at the first newline or NUL within the bytes read; an empty file gives an empty title
    // and still returns true.
    while (nLength < nRead && buffer[nLength] != '\n' && buffer[nLength] != '\0') {
        ++nLength;
    }
    // A line ended the Windows way would show its carriage return as a glyph.
    if (nLength > 0 && buffer[nLength - 1] == '\r') {
        --nLength;
    }
    sTitle.assign(buffer, nLength);
    return true;
}

} // namespace

// For example, 4321 gives 4 and 40 gives 1. Ids 34-999, negative ids and ids from 9000 up all fall
// into 1, so the result always lies in 0-8, which sortCategories relies on when it indexes
// m_categories.
std::int32_t eventCategoryOf(std::int32_t nId)
{
    if (nId >= 0 && nId < BUILT_IN_EVENT_COUNT) {
        return 0;
    }
    if (nId >= 1000 && nId <= 8999) {
        return nId / 1000;
    }
    return 1;
}

std::int32_t extendedEventIdOf(const char* pszFileName)
{
    std::int32_t nId = 0;
    std::size_t nDigits = 0;
    // Every character before the first '.' must be a digit: "5123.tyf" gives 5123, while "a5.tyf",
    // "12x.tyf" and ".tyf" give -1. A tenth digit is refused before nId could overflow 32 bits.
    for (const char* p = pszFileName; *p != '\0' && *p != '.'; ++p) {
        if (std::isdigit(static_cast<unsigned char>(*p)) == 0 || nDigits >= 9) {
            return -1;
        }
        nId = nId * 10 + (*p - '0');
        ++nDigits;
    }
    // Ids below BUILT_IN_EVENT_COUNT are refused, so a file can never replace a built-in event.
    return nDigits > 0 && nId >= BUILT_IN_EVENT_COUNT ? nId : -1;
}

EventMessageBox::EventMessageBox(GameKernel* pKernel) : m_pKernel(pKernel)
{
    // sortCategories must run after both loaders, because it files whatever m_events holds at that
    // moment. The four advances add up to 10 steps of the loading screen.
    loadBuiltInEvents();
    advanceLoading(*pKernel, 3);
    loadExtendedEvents();
    advanceLoading(*pKernel, 3);
    sortCategories();
    advanceLoading(*pKernel, 2);
    pKernel->loadPicture(DIALOG_BANK_GROUP, EVENT_FRAME_PICTURE, &m_framePicture);
    pKernel->loadPicture(DIALOG_BANK_GROUP, EVENT_OVERLAY_PICTURE, &m_overlayPicture);
    for (std::int32_t i = 0; i < EVENT_ANIMATION_FRAMES; ++i) {
        pKernel->loadPicture(DIALOG_BANK_GROUP, EVENT_ANIMATION_A_PICTURE + i, &m_animationA[static_cast<std::size_t>(i)]);
        pKernel->loadPicture(DIALOG_BANK_GROUP, EVENT_ANIMATION_B_PICTURE + i, &m_animationB[static_cast<std::size_t>(i)]);
    }
    advanceLoading(*pKernel, 2);
    // Centres the frame. For example, an 800-wide screen and a 300-wide frame give m_nX = 250.
    m_nX = pKernel->m_nScreenWidth / 2 - m_framePicture.m_nWidth / 2;
    m_nY = pKernel->m_nScreenHeight / 2 - m_framePicture.m_nHeight / 2;
    placeControl(*this, new DragBar, 0, 0, 0, &m_framePicture);
    placeControl(*this, new DragBar, 0, 0, 0, &m_overlayPicture);
    // Its picture is set by each show() and cleared again before show() returns.
    m_pPictureControl = new Control;
    placeControl(*this, m_pPictureControl, 0, 0, 0, nullptr);
    m_pTitleControl = new Control;
    placeControl(*this, m_pTitleControl, 0, 0, 0, &m_titlePicture);
    m_pTextPanel = new TextPanel(pKernel);
    m_pMessageDialog = new MessageDialog(pKernel);
}

EventMessageBox::~EventMessageBox()
{
    delete m_pMessageDialog;
    delete m_pTextPanel;
    // Deletes every control given to placeControl, including the drag bars and the picture and
    // title controls, after the two dialogs this box owns.
    m_controls.deleteAll();
}

void EventMessageBox::loadBuiltInEvents()
{
    // Cleared because the built-in events are loaded first and the map is keyed by id.
    m_events.clear();
    for (std::int32_t i = 0; i < BUILT_IN_EVENT_COUNT; ++i) {
        EventEntry entry;
        entry.m_nId = i;
        m_pKernel->loadPicture(DIALOG_BANK_GROUP, EVENT_FIRST_PICTURE + i, &entry.m_picture);
        m_pKernel->loadString(DIALOG_BANK_GROUP, EVENT_FIRST_TITLE + i, entry.m_sTitle);
        // Copies clips up to the -1 end mark: event 0 gets 320, 998, 321.
        for (const std::int32_t nClip : BUILT_IN_CLIPS[i]) {
            if (nClip < 0) {
                break;
            }
            entry.m_voiceClips.push_back(nClip);
        }
        m_events.emplace(i, std::move(entry));
    }
}

void EventMessageBox::loadExtendedEvents()
{
    const std::string sFolder = platformProgramDirectory() + "/" + EXTENDED_EVENT_FOLDER;
    // Makes the folder if it is absent; the failure when it already exists is ignored.
    CreateDirectoryA(sFolder.c_str(), nullptr);
    WIN32_FIND_DATAA found{};
    HANDLE hFind = FindFirstFileA((sFolder + "/*.tyf").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::int32_t nId = extendedEventIdOf(found.cFileName);
        // Skips names that give no id and ids already loaded. For example, "05123.tyf" parses to
        // 5123 and is skipped if 5123 came first.
        if (nId < 0 || m_events.count(nId) != 0) {
            continue;
        }
        // Paths are rebuilt from the parsed id, so a file named 05123.tyf is read as 5123.tyf and
        // 5123.title.
        const std::string sStem = sFolder + "/" + std::to_string(nId);
        EventEntry entry;
        entry.m_nId = nId;
        // An event is kept only when both its picture and its title load. Its one voice clip is
        // its own id.
        if (entry.m_picture.loadFile((sStem + ".tyf").c_str()) && readTitleLine(sStem + ".title", entry.m_sTitle)) {
            entry.m_voiceClips.push_back(nId);
            m_events.emplace(nId, std::move(entry));
        }
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
}

void EventMessageBox::sortCategories()
{
    for (auto& list : m_categories) {
        list.clear();
    }
    // The map iterates in ascending id order, so each category list comes out sorted, as
    // getCategoryIds promises.
    for (const auto& [nId, entry] : m_events) {
        m_categories[static_cast<std::size_t>(eventCategoryOf(nId))].push_back(nId);
    }
}

const EventEntry* EventMessageBox::findEvent(std::int32_t nId) const
{
    const auto it = m_events.find(nId);
    return it != m_events.end() ? &it->second : nullptr;
}

const std::vector<std::int32_t>& EventMessageBox::getCategoryIds(std::int32_t nCategory) const
{
    // A static empty list, so the returned reference stays valid for an out-of-range category.
    static const std::vector<std::int32_t> kNone;
    return nCategory >= 0 && nCategory < EVENT_CATEGORY_COUNT ? m_categories[static_cast<std::size_t>(nCategory)] : kNone;
}

void EventMessageBox::queueVoiceClips(const std::vector<std::int32_t>& clips)
{
    for (const std::int32_t nClip : clips) {
        m_pKernel->pushVoiceClip(nClip);
    }
}

void EventMessageBox::awaitRelease()
{
    GameKernel& k = *m_pKernel;
    IKDirectInput* pInput = k.m_pInput;
    // Each pass presents a frame and refreshes input; a quit request ends either wait.
    while (pInput != nullptr && (pInput->GetButtons() & 3) != 0 && !k.isQuitRequested()) {
        k.presentFrame();
        pInput->Update();
    }
    while (pInput != nullptr && pInput->IsKeyDown(SCAN_ESCAPE) != 0 && !k.isQuitRequested()) {
        k.presentFrame();
        pInput->Update();
    }
}

bool EventMessageBox::show(std::int32_t nId, std::uint32_t nTimeout, std::int32_t nStyle, const char* pszText,
                           std::uint8_t* pAnswer)
{
    const EventEntry* pEntry = findEvent(nId);
    if (pEntry == nullptr) {
        return false;
    }
    GameKernel& k = *m_pKernel;
    // The money display is hidden while the box is up and restored to this state at the end.
    const std::uint8_t bMoneyShown = k.isMoneyDisplayVisible();
    k.setMoneyDisplayVisible(0);
    k.redrawStoreViewBackdrop();

    m_pPictureControl->m_pPicture = const_cast<Picture*>(&pEntry->m_picture);
    m_titlePicture.clear();
    m_titlePicture.createText(k.m_pFont, pEntry->m_sTitle.c_str(), TITLE_COLOUR, TITLE_COLOUR);
    // Centres the title horizontally within the frame.
    m_pTitleControl->m_nX = (m_framePicture.m_nWidth - m_titlePicture.m_nWidth) / 2;
    m_pTitleControl->m_nY = TITLE_Y;
    // The text box under the frame, its middle at the frame's right edge;
    // moved back only where it would leave the screen.
    Panel& below = pAnswer != nullptr ? static_cast<Panel&>(*m_pMessageDialog) : static_cast<Panel&>(*m_pTextPanel);
    const Picture& box = pAnswer != nullptr ? m_pMessageDialog->m_boxPicture : m_pTextPanel->m_boxPicture;
    const std::int32_t nBoxWidth = static_cast<std::int32_t>(box.m_nWidth);
    const std::int32_t nBoxHeight = static_cast<std::int32_t>(box.m_nHeight);
    // Example: frame at 250, 300 wide, box 400 wide gives 250-200+300 = 350, inside 0..400 on an
    // 800 screen. The max with 0 keeps the upper bound no lower than the lower one when the box is
    // wider than the screen.
    below.m_nX = std::clamp(m_nX - nBoxWidth / 2 + static_cast<std::int32_t>(m_framePicture.m_nWidth), 0,
                            std::max(k.m_nScreenWidth - nBoxWidth, 0));
    below.m_nY = std::clamp(m_nY + static_cast<std::int32_t>(m_framePicture.m_nHeight) + TEXT_GAP, 0,
                            std::max(k.m_nScreenHeight - nBoxHeight, 0));
    if (pAnswer != nullptr) {
        m_pMessageDialog->setText(pszText);
    } else {
        m_pTextPanel->setText(pszText);
    }

    // Style 1 uses the second animation; every other style uses the first.
    const auto& animation = nStyle == 1 ? m_animationB : m_animationA;
    // With no settings, or with the events option on, the slide plays. Otherwise the content shows
    // on the first drawn frame, without the opening sound.
    const bool bAnimate = k.m_pSettings == nullptr || k.m_pSettings->m_bOption[OPT_EVENTS] != 0;
    bool bAnimationDone = !bAnimate;
    if (bAnimate) {
        k.playSoundEffect7();
    }
    // Every time comparison casts the difference to signed, so a wrap of timeGetTime does not end
    // the waits early.
    const DWORD t0 = timeGetTime();
    DWORD nDue = t0 + ANIMATION_STEP_MS;
    const DWORD nDeadline = t0 + nTimeout;
    std::int32_t nFrame = 0;
    std::int32_t nAnimationX = 0;
    // Example: an 800-wide screen gives 400/6 = 66, so the frames are drawn at x = 0, 66, ...,
    // 330, sliding toward the middle.
    const std::int32_t nStep = static_cast<std::int32_t>(static_cast<std::uint32_t>(k.m_nScreenWidth / 2) / 6);
    bool bContentShown = false;
    bool bClose = false;
    bool bAnswer = false;

    // The box opens after the frame the player last saw and shows itself
    // once its animation has run: a click or Escape already in its first
    // poll was aimed at the screen before it and must not close it unseen.
    // Each closes the box once it has been seen up. The first press that
    // comes before the box shows (the player cannot have seen it) is the
    // running game's: kept for it, never the box's.
    bool bButtonArmed = false;
    bool bEscapeArmed = false;
    bool bPressKept = false;
    // The last poll before the box's first is the screen's beneath.
    std::uint8_t nButtonsBefore = static_cast<std::uint8_t>(k.m_pInput->GetButtons() & 3);
    ModalLoopSteps steps;
    steps.afterInput = [&] {
        if (bClose) {
            return;
        }
        const auto nButtons = static_cast<std::uint8_t>(k.m_pInput->GetButtons() & 3);
        // Only buttons that went down since the last poll count: held 1, now 3 gives 3 & ~1 = 2, a
        // press.
        const bool bPressed = (nButtons & ~nButtonsBefore) != 0;
        nButtonsBefore = nButtons;
        if (bPressed && !bContentShown && !bPressKept) {
            k.keepPressForGame(KeptPress{nButtons, k.m_pInput->GetMousePosition()});
            bPressKept = true;
            // Held on, it is still not the box's.
            bButtonArmed = false;
        }
        // With an answer pointer, only the message dialog can close the box.
        if (pAnswer != nullptr) {
            return;
        }
        const bool bEscape = k.m_pInput->IsKeyDown(SCAN_ESCAPE) != 0;
        const bool bButton = nButtons != 0;
        // A button or Escape closes the box only once an earlier poll has seen it up.
        if ((bButton && bButtonArmed) || (bEscape && bEscapeArmed)) {
            // Sets the voice queue to be flushed, and waits for the release so it does not reach
            // the screen beneath.
            k.m_bFlushVoiceQueue = 1;
            awaitRelease();
            bClose = true;
        }
        bButtonArmed = bButtonArmed || !bButton;
        bEscapeArmed = bEscapeArmed || !bEscape;
    };
    steps.drawBackground = [&] {
        k.drawCapturedScreen(0, OPAQUE);
        const DWORD nNow = timeGetTime();
        // Frames advance on time, not per call; the flag turns on once the sixth frame has been
        // passed.
        if (!bAnimationDone && static_cast<std::int32_t>(nNow - nDue) >= 0) {
            ++nFrame;
            nAnimationX += nStep;
            nDue = nNow + ANIMATION_STEP_MS;
            bAnimationDone = nFrame >= EVENT_ANIMATION_FRAMES;
        }
        if (!bAnimationDone) {
            k.m_pCanvas->Draw(nAnimationX, k.m_nScreenHeight / 2, &animation[static_cast<std::size_t>(nFrame)], nullptr);
        } else if (!bContentShown) {
            bContentShown = true;
            k.playSoundEffect8();
            queueVoiceClips(pEntry->m_voiceClips);
        }
        if (bAnimationDone && pAnswer == nullptr && pszText != nullptr) {
            m_pTextPanel->drawControls(k.m_pCanvas, nullptr);
        }
        // The panel and its controls stay hidden while the animation draws.
        m_bVisible = bAnimationDone ? 1 : 0;
        forEachNode<Control>(m_controls, [&](Control* p) { p->m_bVisible = m_bVisible; });
    };
    steps.cursorShape = [](std::uint8_t) { return CURSOR_ARROW; };
    steps.isFinished = [&] {
        if (bClose) {
            return true;
        }
        if (!bAnimationDone) {
            return false;
        }
        if (pAnswer != nullptr) {
            // Runs the dialog's own modal loop nested in this one; nullptr keeps the text set
            // above, and 0 means no dimming.
            bAnswer = m_pMessageDialog->run(nullptr, 0);
            return true;
        }
        const DWORD nNow = timeGetTime();
        // A timeout of 0 closes the box as soon as the animation has ended and the advisor is
        // idle; the answer path ignores the deadline.
        return static_cast<std::int32_t>(nNow - nDeadline) > 0 && k.isAdvisorIdle();
    };
    runModalLoop(k, *this, steps);

    // Visibility is reset, so a later show starts from shown controls.
    forEachNode<Control>(m_controls, [](Control* p) { p->m_bVisible = 1; });
    m_bVisible = 1;
    k.setMoneyDisplayVisible(bMoneyShown);
    if (pAnswer != nullptr) {
        *pAnswer = bAnswer ? 1 : 0;
    }
    m_pPictureControl->m_pPicture = nullptr;
    // Called only when a store-view redraw is registered.
    if (k.m_sceneEntries.redrawStoreView) {
        k.m_sceneEntries.redrawStoreView(k);
    }
    return true;
}
