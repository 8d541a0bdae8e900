#pragma once
// The window that announces game events: an optional sliding animation, then
// the event's framed picture and title with a text (or a question) under it,
// and the event's spoken clips queued for the advisor. It holds the 34
// built-in events and the extended events found as picture files in
// Data/ExtendedEventImage beside the program, sorted into nine categories by
// id for the random events to pick from.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pictures/picsource.h"
#include "ui/control.h"

class GameKernel;
class MessageDialog;
class TextPanel;

// Data-bank pictures and texts (group 0) of the event box.
constexpr std::int32_t EVENT_FIRST_PICTURE = 1162;
constexpr std::int32_t EVENT_FIRST_TITLE = 1199;
constexpr std::int32_t EVENT_OVERLAY_PICTURE = 1196;
constexpr std::int32_t EVENT_FRAME_PICTURE = 1197;
constexpr std::int32_t EVENT_ANIMATION_A_PICTURE = 1959;
constexpr std::int32_t EVENT_ANIMATION_B_PICTURE = 1965;
constexpr std::int32_t EVENT_ANIMATION_FRAMES = 6;
constexpr std::int32_t BUILT_IN_EVENT_COUNT = 34;
constexpr std::int32_t EVENT_CATEGORY_COUNT = 9;
constexpr const char* EXTENDED_EVENT_FOLDER = "Data/ExtendedEventImage";
// The voice list's pause between two clips.
constexpr std::int32_t VOICE_PAUSE_CLIP = 998;

struct EventEntry
{
    std::int32_t m_nId = 0;
    Picture m_picture;
    std::string m_sTitle; // Big5
    std::vector<std::int32_t> m_voiceClips;
};

// The category of an event id: 0-33 are 0, thousands 1000-8999 their
// thousand, anything else 1.
std::int32_t eventCategoryOf(std::int32_t nId);
// The event id a file name gives ("5123.tyf" is 5123); -1 when the name does
// not start with a decimal number of at least 34.
std::int32_t extendedEventIdOf(const char* pszFileName);

class EventMessageBox : public Panel
{
public:
    explicit EventMessageBox(GameKernel* pKernel);
    ~EventMessageBox();
    EventMessageBox(const EventMessageBox&) = delete;
    EventMessageBox& operator=(const EventMessageBox&) = delete;

    const EventEntry* findEvent(std::int32_t nId) const;
    // Ascending ids; empty for a category outside 0-8.
    const std::vector<std::int32_t>& getCategoryIds(std::int32_t nCategory) const;
    void queueVoiceClips(const std::vector<std::int32_t>& clips);
    // Shows the event until the player clicks or presses Escape, or the
    // timeout has passed and the advisor is silent; with an answer pointer
    // the question's OK (true) or Cancel (false) closes it. False, showing
    // nothing, for an unknown id.
    bool show(std::int32_t nId, std::uint32_t nTimeout, std::int32_t nStyle, const char* pszText,
              std::uint8_t* pAnswer);

    GameKernel* m_pKernel;
    std::map<std::int32_t, EventEntry> m_events;
    std::array<std::vector<std::int32_t>, EVENT_CATEGORY_COUNT> m_categories;
    Picture m_framePicture;
    Picture m_overlayPicture;
    std::array<Picture, EVENT_ANIMATION_FRAMES> m_animationA;
    std::array<Picture, EVENT_ANIMATION_FRAMES> m_animationB;
    Picture m_titlePicture;
    Control* m_pPictureControl = nullptr;
    Control* m_pTitleControl = nullptr;
    TextPanel* m_pTextPanel = nullptr;
    MessageDialog* m_pMessageDialog = nullptr;

private:
    void loadBuiltInEvents();
    void loadExtendedEvents();
    void sortCategories();
    // Waits, presenting frames, until no mouse button and then no Escape is held.
    void awaitRelease();
};
