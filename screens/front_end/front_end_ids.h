#pragma once
// Data-bank ids (group 0) and files of the front-end screens.
#include <cstdint>

namespace front_end_ids {

// The backdrop every front-end menu shares and its ten animation frames.
constexpr std::int32_t BACKGROUND = 219;
constexpr std::int32_t FIRST_ANIMATION_FRAME = 241;
constexpr std::int32_t ANIMATION_FRAME_COUNT = 10;

// One hot spot of a menu: normal picture (also its hit mask), hover
// picture, description panel.
struct SpotPictures
{
    std::int32_t nNormal;
    std::int32_t nHover;
    std::int32_t nPanel;
};

// Title menu: new game, load, start video, credits, quit.
constexpr SpotPictures TITLE_SPOTS[5] = {
    {237, 238, 223}, {229, 230, 222}, {225, 226, 220}, {239, 240, 224}, {227, 228, 221},
};
constexpr std::int32_t TITLE_GREETING[] = {100, 188, 101, 188, 102};
constexpr std::int32_t TITLE_FAREWELL_CLIP = 140;

// City menu: cities 0, 1, 2, the first list, the second list.
constexpr SpotPictures CITY_SPOTS[5] = {
    {1766, 1767, 1758}, {1768, 1769, 1759}, {1764, 1765, 1757}, {1762, 1763, 1756}, {1760, 1761, 1755},
};
constexpr std::int32_t CITY_GREETING[] = {110, 189, 111, 188, 112, 188, 113, 188, 114};
// Voice clips of a locked list's clicks by its counter (0-9), per list.
constexpr std::int32_t LOCKED_CLIPS_FIRST[10] = {115, 115, 116, 116, 117, 117, 119, 119, 121, 122};
constexpr std::int32_t LOCKED_CLIPS_SECOND[10] = {115, 115, 116, 116, 118, 118, 120, 120, 121, 122};
constexpr std::int32_t LOCKED_SCENE_FIRST = 1286;
constexpr std::int32_t LOCKED_SCENE_COUNT = 22;

// The city list dialog.
constexpr std::int32_t CITY_LIST_BODY = 2078;
constexpr std::int32_t CITY_LIST_SELECTED_ROW = 2080;
constexpr std::int32_t CITY_LIST_THUMB = 2072;
constexpr std::int32_t CITY_LIST_THUMB_PRESSED = 2073;
constexpr std::int32_t CITY_LIST_DOWN = 2074;
constexpr std::int32_t CITY_LIST_DOWN_PRESSED = 2075;
constexpr std::int32_t CITY_LIST_UP = 2076;
constexpr std::int32_t CITY_LIST_UP_PRESSED = 2077;

// Chain menu, in the screen's spot order; the sixth is the hidden chain.
constexpr SpotPictures CHAIN_SPOTS[6] = {
    {270, 271, 265}, {282, 283, 266}, {273, 274, 267}, {276, 277, 268}, {285, 286, 269}, {279, 280, 289},
};
constexpr std::int32_t CHAIN_HOVER_CLIPS[5] = {151, 153, 155, 152, 154};
constexpr std::int32_t CHAIN_GREETING_CLIP = 150;

// Load-game menu: slot k's normal, hover and panel pictures.
constexpr std::int32_t LOAD_SLOT_FIRST_NORMAL = 1329;
constexpr std::int32_t LOAD_SLOT_FIRST_PANEL = 1324;

// Credits.
constexpr std::int32_t CREDITS_PICTURE_SET = 2038;
constexpr std::int32_t CREDITS_TEXT = 2039;
constexpr const char* CREDITS_MUSIC = "Data/Music/39.xfx";

// Logo editor.
constexpr std::int32_t LOGO_FRAME = 1627;
constexpr std::int32_t LOGO_CLEAR = 1632;
constexpr std::int32_t LOGO_CLEAR_PRESSED = 1633;
constexpr std::int32_t LOGO_FIRST_PALETTE = 1634;
constexpr std::int32_t LOGO_BRUSHES[3][2] = {{1691, 1692}, {1689, 1690}, {1687, 1688}};
constexpr std::int32_t LOGO_TOOLS[3][2] = {{1685, 1686}, {1693, 1694}, {1683, 1684}};
constexpr std::int32_t LOGO_SAVE = 1746;
constexpr std::int32_t LOGO_SAVE_CHECKED = 1747;
constexpr std::int32_t LOGO_OK = 1749;
constexpr std::int32_t LOGO_OK_PRESSED = 1750;
constexpr std::int32_t LOGO_UNDO = 1751;
constexpr std::int32_t LOGO_UNDO_PRESSED = 1752;
constexpr std::int32_t LOGO_UNDO_DISABLED = 1753;
constexpr std::int32_t LOGO_GREETING[] = {160, 189, 161, 188, 162, 189, 163, 188};
constexpr const char* LOGO_FILE = "LogoEditor\\Logo.tyf";
constexpr const char* LOGO_SAMPLE_FORMAT = "LogoEditor\\Sample\\Sample%d.tyf";

} // namespace front_end_ids
