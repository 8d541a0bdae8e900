#pragma once
// A small draggable sheet about one customer: its walking figure, its type,
// the goods it wants and its comment, each wrapped over fixed lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picsource.h"
#include "ui/control.h"

class GameKernel;

constexpr std::size_t DETAIL_TEXT_LINES = 8;

class CustomerDetailScreen : public Panel
{
public:
    CustomerDetailScreen();
    CustomerDetailScreen(const CustomerDetailScreen&) = delete;
    CustomerDetailScreen& operator=(const CustomerDetailScreen&) = delete;

    bool run(GameKernel* pKernel, std::int32_t nDollIndex, const char* pszTypeName, const char* pszWanted,
             const char* pszComment);
    void create(GameKernel* pKernel, const char* pszTypeName, const char* pszWanted, const char* pszComment);
    // Where a line of at most nLimit columns ends (a one-byte character is one
    // column, a two-byte Big5 character two): true with the cut when the text
    // goes on past the line, false with the text's width when it fits.
    static bool splitLine(const char* pszText, std::int32_t nLimit, std::size_t& nCut, std::int32_t& nWidth);
    void draw();

    Picture m_backgroundPicture;
    Picture m_dragPicture;
    Picture m_okPicture;
    Picture m_okPressedPicture;
    std::array<Picture, DETAIL_TEXT_LINES> m_textPictures;
    std::uint8_t m_bDone = 0;
    Control* m_pFigure = nullptr;
    GameKernel* m_pKernel = nullptr;
    std::int32_t m_nCursorShape = 0;
    std::int32_t m_nDollIndex = 0;
    std::uint8_t m_bNoHotControl = 1;
    std::int32_t m_nFrame = 0;
    std::int32_t m_nFrameTimer = 10;
    std::int32_t m_nFrameDelay = 0;
    std::int32_t m_nPace = 0;

private:
    Picture* dollFrame() const;
    void animateFigure();
};

// Where a picture's first span starts: the place its hover caption goes.
SpanHeader firstSpanOf(const Picture& picture);

// Wraps a text into lines: the first line of nFirstLimit columns, the others
// of nLimit, at most nLines; what does not fit is dropped.
std::vector<std::string> wrapDetailText(const char* pszText, std::int32_t nFirstLimit, std::int32_t nLimit,
                                        std::size_t nLines);
