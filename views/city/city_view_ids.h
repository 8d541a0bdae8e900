/*
 * Data-bank ids, all in group CITY_VIEW_GROUP, for the pictures, texts, voice clips and text
 * colours used by the city map view's site dialog and cell panel. SiteInfoDialog loads the texts
 * from TEXT_CELL_TITLE through TEXT_NO_MONEY in one loop and looks each one up as id minus 1816.
 * Those ids must therefore stay a gapless run of SITE_DIALOG_TEXT_COUNT values.
 */
#pragma once
// Data-bank ids (group 0) of the city map view's panels.
#include <cstdint>

// The group argument that every loadPicture and loadString call in the dialog passes with these
// ids.
constexpr std::int32_t CITY_VIEW_GROUP = 0;

// Pictures.
constexpr std::int32_t PIC_SITE_THUMB = 1799;
constexpr std::int32_t PIC_SITE_THUMB_PRESSED = 1800;
constexpr std::int32_t PIC_SITE_DOWN = 1801;
constexpr std::int32_t PIC_SITE_DOWN_PRESSED = 1802;
constexpr std::int32_t PIC_SITE_UP = 1803;
constexpr std::int32_t PIC_SITE_UP_PRESSED = 1804;
constexpr std::int32_t PIC_SITE_DIALOG_OVERLAY = 1805;
constexpr std::int32_t PIC_SITE_CANCEL = 1806;
constexpr std::int32_t PIC_SITE_CANCEL_PRESSED = 1807;
constexpr std::int32_t PIC_CELL_PANEL_OVERLAY = 1808;
constexpr std::int32_t PIC_SITE_OK = 1809;
constexpr std::int32_t PIC_SITE_OK_PRESSED = 1810;
constexpr std::int32_t PIC_SITE_DIALOG_BACK = 1811;
constexpr std::int32_t PIC_CELL_PANEL_BACK = 1812;
constexpr std::int32_t PIC_SCORE_LOW = 1813;
constexpr std::int32_t PIC_SCORE_HIGH = 1814;
constexpr std::int32_t PIC_MINIMAP_BACK = 1815;

// Texts.
constexpr std::int32_t TEXT_CELL_TITLE = 1816;
// From TEXT_CELL_TITLE (1816) to TEXT_NO_MONEY (1835) there are exactly 20 ids. Changing one value
// or leaving a gap shifts every lookup in SiteInfoDialog::text().
constexpr std::int32_t TEXT_SITE_NAME = 1817;
constexpr std::int32_t TEXT_SITE_ZONE = 1818;
constexpr std::int32_t TEXT_SITE_VALUE = 1819;
constexpr std::int32_t TEXT_SITE_SIZE = 1820;
constexpr std::int32_t TEXT_SITE_PRICE = 1821;
constexpr std::int32_t TEXT_RIVALS_HEADING = 1822;
constexpr std::int32_t TEXT_NUISANCES_HEADING = 1823;
// Appended after the padded count in each rival or nuisance row.
constexpr std::int32_t TEXT_COUNT_UNIT = 1824;
constexpr std::int32_t TEXT_EMPTY_PLOT = 1825;
constexpr std::int32_t TEXT_ROAD = 1826;
// fillRows indexes zone types 1 to 3 into these three ids, and puts TEXT_ROAD at index 0.
constexpr std::int32_t TEXT_ZONE_INDUSTRIAL = 1827;
constexpr std::int32_t TEXT_ZONE_RESIDENTIAL = 1828;
constexpr std::int32_t TEXT_ZONE_COMMERCIAL = 1829;
constexpr std::int32_t TEXT_SITE_SCORE = 1830;
constexpr std::int32_t TEXT_SITE_BUILDABLE = 1831;
constexpr std::int32_t TEXT_BUILDABLE_YES = 1832;
constexpr std::int32_t TEXT_BUILDABLE_NO = 1833;
constexpr std::int32_t TEXT_SITE_DIALOG_TITLE = 1834;
constexpr std::int32_t TEXT_NO_MONEY = 1835;
// These two captions lie outside the loaded run of 20, so each dialog button loads its own.
constexpr std::int32_t TEXT_SITE_OK_CAPTION = 1989;
constexpr std::int32_t TEXT_SITE_CANCEL_CAPTION = 1990;

// A score below this shows the low-score icon.
constexpr std::int32_t SITE_SCORE_HIGH = 10000;

// Voice clips of the site dialog.
constexpr std::int32_t CLIP_SITE_UNBUILDABLE = 195;
constexpr std::int32_t CLIP_SITE_NEAR_RIVALS = 196;
// Played when the player's cash is below the site price.
constexpr std::int32_t CLIP_NO_MONEY = 227;

// Text colours (0x00BBGGRR).
constexpr std::uint32_t CITY_TITLE_INK = 0x00008080;
constexpr std::uint32_t CITY_NAME_INK = 0x00CE7963;
constexpr std::uint32_t CITY_PLAIN_INK = 0x00000000;
