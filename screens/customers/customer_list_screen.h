#pragma once
// The customer comments screen: up to 40 customers of the store on view as a
// grid of figures; pointing at one shows its mood beside the store's own
// satisfaction, and the detail button opens its sheet.
#include <array>
#include <cstdint>
#include <string>

#include "pictures/picsource.h"
#include "ui/control.h"

class GameKernel;

constexpr std::int32_t CUSTOMER_CELLS = 40;

// What the grid's cell k tells about its customer.
struct CustomerRow
{
    const char* m_pszTypeName = "";
    // The wanted goods' names joined by "，".
    std::string m_szWantedGoods;
    std::string m_comment;
};

class CustomerListScreen : public Panel
{
public:
    CustomerListScreen();
    CustomerListScreen(const CustomerListScreen&) = delete;
    CustomerListScreen& operator=(const CustomerListScreen&) = delete;

    bool create(GameKernel* pKernel);
    bool run();
    // The selection follows the mouse over the grid.
    void handleInput(std::int32_t x, std::int32_t y);
    void draw();
    // Satisfaction band of a 0-1000 rating: 1 happy from 666, 0 from 333,
    // 2 from 200, 3 below.
    static std::uint8_t getStoreBand(std::uint32_t nOverall);

    std::array<Picture, 6> m_pictures;
    std::array<Picture, 16> m_facePictures;
    Picture* m_pCompanyLogo = nullptr;
    std::array<std::array<Picture*, 4>, 4> m_apMoodFace{};
    std::array<std::uint8_t, CUSTOMER_CELLS> m_abMoodBand{};
    std::uint8_t m_nStoreBand = 0;
    std::array<std::int32_t, CUSTOMER_CELLS> m_anDollIndex{};
    std::array<CustomerRow, CUSTOMER_CELLS> m_rows;
    std::uint8_t m_bDetailRequested = 0;
    std::uint8_t m_bDone = 0;
    GameKernel* m_pKernel = nullptr;
    std::int32_t m_nSelected = 0;
    std::int32_t m_nCellCount = 0;
    std::int32_t m_nCursorShape = 0;
    std::uint8_t m_bNoHotControl = 1;
};
