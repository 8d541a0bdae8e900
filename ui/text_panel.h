#pragma once
// A movable text box without buttons or loop of its own: its owner
// dispatches input to it and draws it inside its own frame loop.
#include <string>

#include "ui/control.h"
#include "pictures/picsource.h"

class GameKernel;

class TextPanel : public Panel
{
public:
    explicit TextPanel(GameKernel* pKernel);
    ~TextPanel();

    // Up to three wrapped lines are shown; null shows nothing.
    void setText(const char* pszText);

    GameKernel* m_pKernel;
    Picture m_boxPicture;
    Picture m_overlayPicture;
    std::string m_sText;
    Picture m_linePictures[3];
};
