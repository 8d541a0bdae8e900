/*
 * Shows a text box of up to three wrapped lines with no loop of its own. The box and overlay
 * pictures are placed as drag bars, and three controls show the line pictures that setText fills
 * through layoutMessageLines.
 */
#include "ui/text_panel.h"

#include "kernel/game_kernel.h"
#include "ui/buttons.h"
#include "ui/dialog_ids.h"
#include "ui/message_dialog.h"

TextPanel::TextPanel(GameKernel* pKernel) : m_pKernel(pKernel)
{
    pKernel->loadPicture(DIALOG_BANK_GROUP, TEXT_PANEL_BOX_PICTURE, &m_boxPicture);
    pKernel->loadPicture(DIALOG_BANK_GROUP, TEXT_PANEL_OVERLAY_PICTURE, &m_overlayPicture);
    placeControl(*this, new DragBar, 0, 0, 0, &m_boxPicture);
    placeControl(*this, new DragBar, 0, 0, 0, &m_overlayPicture);
    for (std::int32_t i = 0; i < 3; ++i) {
        placeControl(*this, new Control, 0, MESSAGE_LINE_X, MESSAGE_FIRST_LINE_Y + MESSAGE_LINE_STEP * i,
                     &m_linePictures[i]);
    }
}

TextPanel::~TextPanel()
{
    m_controls.deleteAll();
}

void TextPanel::setText(const char* pszText)
{
    // The text is kept in m_sText, so the pointer passed on stays valid for as long as the panel
    // keeps it.
    m_sText = pszText != nullptr ? pszText : "";
    layoutMessageLines(*m_pKernel, m_boxPicture, m_sText.c_str(), m_linePictures, 3);
}
