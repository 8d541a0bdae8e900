#include "views/city/city_info_panel.h"

#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "simulation/city/site_rules.h"
#include "simulation/store_sites.h"
#include "ui/buttons.h"
#include "views/city/city_view_ids.h"

namespace {
constexpr std::int32_t PANEL_Y = 10;
constexpr std::int32_t ICON_X = 100;
constexpr std::int32_t ICON_Y = 55;
constexpr std::int32_t LINE_X = 20;
constexpr std::int32_t FIRST_LINE_Y = 35;
constexpr std::int32_t LINE_STEP = 20;
// m_texts slots.
enum InfoText
{
    INFO_TITLE,
    INFO_NAME,
    INFO_EMPTY_PLOT,
    INFO_ROAD,
    INFO_PRICE,
    INFO_SCORE,
};
// Indexed by InfoText, so the order must match the enum's.
constexpr std::int32_t INFO_TEXT_IDS[6] = {TEXT_CELL_TITLE, TEXT_SITE_NAME, TEXT_EMPTY_PLOT,
                                           TEXT_ROAD,       TEXT_SITE_PRICE, TEXT_SITE_SCORE};
} // namespace

SiteSurvey surveySite(GameKernel& kernel, const CityMap& map, CityPoint cell, std::int32_t nRadius)
{
    SiteSurvey survey;
    const GameWorld* pWorld = kernel.m_pGameWorld;
    const Company* pPlayer = pWorld != nullptr ? pWorld->m_pPlayerCompany : nullptr;
    SiteQuery query;
    query.m_nX = cell.x;
    query.m_nY = cell.y;
    query.m_nBudget = nRadius;
    // Without a player company the own kind is -1.
    query.m_nOwnKind = pPlayer != nullptr ? mapCompanyType(pPlayer->m_nCompanyType) : -1;
    map.evaluateSite(query);
    // Without a world the land price factor is 1.
    const float fLandPrice = pWorld != nullptr ? pWorld->getLandPriceFactor() : 1.0f;
    survey.nScore = query.m_nScore;
    // The value comes from the score, the cell and the land price, and the price from the value,
    // so all three rest on the one evaluation.
    survey.nValue = getSiteValueForScore(map, cell.x, cell.y, fLandPrice, query.m_nScore);
    survey.nPrice = getSitePriceOfValue(survey.nValue);
    if (const BuildInfo* pInfo = map.getBuildInfoAt(cell.x, cell.y)) {
        survey.sName = pInfo->m_sName;
    }
    // The rival and nuisance lists are moved out of the query, which is not used afterwards.
    survey.rivalStores = std::move(query.m_rivalStores);
    survey.nuisances = std::move(query.m_nuisances);
    return survey;
}

CityCellInfoPanel::CityCellInfoPanel(GameKernel& kernel, const CityMap& map, std::int32_t nSurveyRadius)
    : m_kernel(kernel), m_map(map), m_nSurveyRadius(nSurveyRadius)
{
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_CELL_PANEL_BACK, &m_background);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_CELL_PANEL_OVERLAY, &m_overlay);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SCORE_LOW, &m_scoreIcons[0]);
    kernel.loadPicture(CITY_VIEW_GROUP, PIC_SCORE_HIGH, &m_scoreIcons[1]);
    for (std::int32_t i = 0; i < 6; ++i) {
        kernel.loadString(CITY_VIEW_GROUP, INFO_TEXT_IDS[i], m_texts[i]);
    }
    m_lines[0].createText(kernel.m_pFont, m_texts[INFO_TITLE].c_str(), CITY_TITLE_INK, CITY_TITLE_INK);
    // Centred across the screen: a 640-pixel screen and a 300-pixel background give x 170.
    m_nX = (kernel.m_nScreenWidth - getWidth()) / 2;
    m_nY = PANEL_Y;
    placeControl(*this, new DragBar, 0, 0, 0, &m_background);
    placeControl(*this, new DragBar, 0, 0, 0, &m_overlay);
    m_pIcon = new Control;
    placeControl(*this, m_pIcon, -1, ICON_X, ICON_Y, &m_scoreIcons[0]);
    m_pIcon->m_bVisible = 0;
    for (std::int32_t i = 0; i < 4; ++i) {
        placeControl(*this, new Control, -1, LINE_X, FIRST_LINE_Y + LINE_STEP * i, &m_lines[i]);
    }
}

CityCellInfoPanel::~CityCellInfoPanel()
{
    m_controls.deleteAll();
}

void CityCellInfoPanel::showCell(CityPoint cell)
{
    // Only a change of cell surveys again, so m_nSurveys counts cells, not frames.
    if (cell == m_lastCell) {
        return;
    }
    m_lastCell = cell;
    if (!m_map.isInMap(cell.x, cell.y)) {
        for (std::int32_t i = 1; i < 4; ++i) {
            m_lines[i].clear();
        }
        m_pIcon->m_bVisible = 0;
        return;
    }
    ++m_nSurveys;
    SiteSurvey survey = surveySite(m_kernel, m_map, cell, m_nSurveyRadius);
    if (survey.sName.empty()) {
        // A cell with no building is named by its zone: the road text for a road, the empty-plot
        // text otherwise.
        survey.sName = m_texts[m_map.getZoneType(cell.x, cell.y) != ZONE_ROAD ? INFO_EMPTY_PLOT : INFO_ROAD];
    }
    IKFont* pFont = m_kernel.m_pFont;
    m_lines[1].createText(pFont, m_texts[INFO_SCORE].c_str(), CITY_PLAIN_INK, CITY_PLAIN_INK);
    // Scores below SITE_SCORE_HIGH take the low icon; all others take the high one.
    m_pIcon->m_pPicture = &m_scoreIcons[survey.nScore < SITE_SCORE_HIGH ? 0 : 1];
    m_pIcon->m_bVisible = 1;
    m_lines[2].createText(pFont, (m_texts[INFO_NAME] + survey.sName).c_str(), CITY_NAME_INK, CITY_NAME_INK);
    // The price text is the label, a dollar sign and the number, so a price of 12500 shows the
    // label followed by $12500.
    const std::string sPrice = m_texts[INFO_PRICE] + "$" + std::to_string(survey.nPrice);
    m_lines[3].createText(pFont, sPrice.c_str(), CITY_PLAIN_INK, CITY_PLAIN_INK);
}
