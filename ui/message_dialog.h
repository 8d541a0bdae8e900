#pragma once
// The modal message box: a movable box of two background pictures, up to two
// lines of text, OK and an optional Cancel. run() owns its frame loop until
// the player answers.
#include <cstdint>
#include <string>

#include "ui/buttons.h"
#include "pictures/picsource.h"

class GameKernel;
class MessageDialog;

// Makes the text's line pictures as the message box and the text panel show
// them: wrapped to three quarters of the box width, at most nLines lines.
void layoutMessageLines(GameKernel& kernel, const Picture& box, const char* pszText, Picture* pLines,
                        std::int32_t nLines);

// The box's own buttons: pictures and caption from the data bank.
class PictureButton : public Button
{
public:
    enum class Role
    {
        Ok,
        Cancel
    };
    PictureButton(MessageDialog* pDialog, Role eRole);
    void onClick(Panel* pPanel, Control* pControl) override;

    MessageDialog* m_pDialog;
    Picture m_normalPicture;
    Picture m_pressedPicture;
    std::string m_sCaption;
    Role m_eRole;
};

class MessageDialog : public Panel
{
public:
    explicit MessageDialog(GameKernel* pKernel);
    ~MessageDialog();

    void setText(const char* pszText);
    std::int32_t getWidth() const { return m_boxPicture.m_nWidth; }
    std::int32_t getHeight() const { return m_boxPicture.m_nHeight; }
    void centerOnScreen();
    void setCancelable(std::uint8_t bCancelable);
    void resetResult();
    bool wasOkPressed() const { return m_bOkPressed != 0; }
    bool wasCancelPressed() const { return m_bCancelPressed != 0; }
    // nullptr keeps the text; bDim 1 shows the box over the darkened screen.
    // True for OK or Enter, false for Cancel or Escape.
    bool run(const char* pszText, std::uint8_t bDim);
    std::int32_t cursorShape() const;

    GameKernel* m_pKernel;
    Picture m_boxPicture;
    Picture m_overlayPicture;
    std::uint8_t m_bCancelable = 1;
    std::string m_sText;
    Picture m_linePictures[2];
    PictureButton* m_pOkButton = nullptr;
    PictureButton* m_pCancelButton = nullptr;
    std::uint8_t m_bOkPressed = 0;
    std::uint8_t m_bCancelPressed = 0;
};
