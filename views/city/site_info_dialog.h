#pragma once
// The modal dialog a click on the city map opens: the site's name, zone,
// value, size, price and buildability, the rival stores and nuisances
// around it, and the OK that buys it.
#include <cstdint>
#include <string>

#include "pictures/picsource.h"
#include "simulation/city/city_map.h"
#include "ui/buttons.h"
#include "ui/tree_list.h"

class CityMapView;
class GameKernel;
class SiteInfoDialog;

// OK and Cancel of the site dialog: a button with a hover caption.
class SiteDialogButton : public Button
{
public:
    SiteDialogButton(SiteInfoDialog& dialog, GameKernel& kernel, std::int32_t nPicture, std::int32_t nPressed,
                     std::int32_t nCaption);

    SiteInfoDialog& m_dialog;
    Picture m_normal;
    Picture m_pressed;
    std::string m_sCaption;
};

class SiteDialogOkButton : public SiteDialogButton
{
public:
    SiteDialogOkButton(SiteInfoDialog& dialog, GameKernel& kernel);
    void onClick(Panel* pPanel, Control* pControl) override;
};

class SiteDialogCancelButton : public SiteDialogButton
{
public:
    SiteDialogCancelButton(SiteInfoDialog& dialog, GameKernel& kernel);
    void onClick(Panel* pPanel, Control* pControl) override;
};

constexpr std::int32_t SITE_DIALOG_TEXT_COUNT = 20;
constexpr std::int32_t SITE_DIALOG_FIXED_ROWS = 6;
constexpr std::int32_t SITE_DIALOG_MORE_ROWS = 17;

class SiteInfoDialog : public Panel
{
public:
    SiteInfoDialog(GameKernel& kernel, CityMapView& view, const CityMap& map, std::int32_t nSurveyRadius);
    ~SiteInfoDialog();
    SiteInfoDialog(const SiteInfoDialog&) = delete;
    SiteInfoDialog& operator=(const SiteInfoDialog&) = delete;

    // Refills the rows when the cell changed; draws the site's building.
    void showCell(CityPoint cell);
    // The modal dialog; true when the purchase is confirmed.
    bool run(CityPoint cell);
    std::int32_t getWidth() const { return static_cast<std::int32_t>(m_background.m_nWidth); }
    std::int32_t getHeight() const { return static_cast<std::int32_t>(m_background.m_nHeight); }
    // Row i's text (Big5); empty past the rows shown.
    std::string getRowText(std::int32_t nRow) const;
    bool isOkShown() const { return m_pOk->m_pPicture != nullptr; }
    bool isNoMoneyShown() const { return m_pNoMoney->m_pPicture != nullptr; }

    std::uint8_t m_bOk = 0;
    std::uint8_t m_bCancel = 0;

private:
    const std::string& text(std::int32_t nId) const { return m_texts[nId - 1816]; }
    void fillRows(CityPoint cell);
    void showOkButton(bool bShown);

    GameKernel& m_kernel;
    std::int32_t m_nSurveyRadius;
    CityMapView& m_view;
    const CityMap& m_map;
    CityPoint m_lastCell{-1, -1};
    std::string m_texts[SITE_DIALOG_TEXT_COUNT];
    Picture m_background;
    Picture m_overlay;
    Picture m_upPictures[2];
    Picture m_downPictures[2];
    Picture m_thumbPictures[2];
    Picture m_scoreIcons[2];
    Picture m_title;
    Picture m_scoreLabel;
    Picture m_noMoney;
    SiteDialogOkButton* m_pOk = nullptr;
    SiteDialogCancelButton* m_pCancel = nullptr;
    Control* m_pNoMoney = nullptr;
    Control* m_pScoreIcon = nullptr;
    TreeList* m_pList = nullptr;
    std::string m_rows[SITE_DIALOG_FIXED_ROWS + SITE_DIALOG_MORE_ROWS];
    std::int32_t m_nRowCount = 0;
    std::int32_t m_nBuildingKind = -1;
};
