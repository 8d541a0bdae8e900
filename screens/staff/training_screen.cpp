/*
 * Builds and runs the modal dialog that picks one of three training courses for a staff member
 * and, on a confirmed OK, applies the course at the game clock. create loads the pictures, centres
 * the panel, and adds the OK and cancel buttons, a radio group of course buttons and each course's
 * name and price text. It then captures the backdrop. run hands the panel, cursor controls and
 * backdrop to the shared staff dialog loop, then reads the checked course.
 */
#include "screens/staff/training_screen.h"

#include <string>

#include "ICanvas.h"
#include "kernel/game_kernel.h"
#include "kernel/game_world.h"
#include "kernel/text_format.h"
#include "platform/big5.h"
#include "screens/staff/staff_dialog.h"
#include "screens/staff/staff_ids.h"
#include "simulation/staff_training.h"
#include "ui/dialog_ids.h"
#include "ui/modal_loop.h"

namespace {

constexpr std::int32_t kTextX = 104;
// Each course's name line; its price line 18 below, its blank line 36 below.
constexpr std::int32_t kCourseTextY[TRAINING_COURSE_COUNT] = {43, 113, 184};

} // namespace

// Ends the loop with result 1 only when the player answers yes to the confirm question; a no
// leaves the picker open.
void TrainingOkButton::onClick(Panel*, Control*)
{
    m_pPicker->m_pKernel->playSoundEffect3();
    if (m_pPicker->confirm()) {
        m_pPicker->m_bRunning = 0;
        m_pPicker->m_bResult = 1;
    }
}

void CourseRadioButton::onClick(Panel*, Control*)
{
    m_pKernel->playSoundEffect3();
}

// Frees the controls create added to the panel, the cursor list's entries and the backdrop
// picture.
TrainingPicker::~TrainingPicker()
{
    m_panel.m_controls.deleteAll();
    m_cursorControls.deleteAll();
    delete m_pBackdrop;
}

bool TrainingPicker::create(GameKernel* pKernel, Company* pCompany, StaffMember* pMember)
{
    m_pKernel = pKernel;
    m_pCompany = pCompany;
    m_pMember = pMember;
    GameKernel& kernel = *pKernel;
    // Keeps the canvas as it was in m_pBackdrop, then prepares the kernel's screen copy. Both the
    // success path and the failed-load path call it, so run always gets a backdrop.
    const auto captureBackdrop = [&] {
        m_pBackdrop = new Picture;
        m_pBackdrop->captureCanvas(kernel.m_pCanvas);
        kernel.captureScreen();
        kernel.drawCapturedScreen(1, 128);
        kernel.captureScreen();
    };
    const std::int32_t kIds[12] = {PIC_TRAINING_DIALOG,         PIC_TRAINING_TITLE_BAR,  PIC_TRAINING_OK,
                                   PIC_TRAINING_OK_PRESSED,     PIC_TRAINING_CANCEL,     PIC_TRAINING_CANCEL_PRESSED,
                                   PIC_TRAINING_COURSE_FIRST,   PIC_TRAINING_COURSE_FIRST + 1,
                                   PIC_TRAINING_COURSE_FIRST + 2, PIC_TRAINING_COURSE_FIRST + 3,
                                   PIC_TRAINING_COURSE_FIRST + 4, PIC_TRAINING_COURSE_FIRST + 5};
    bool bLoaded = true;
    for (std::int32_t i = 0; i < 12 && bLoaded; ++i) {
        bLoaded = kernel.loadPicture(0, kIds[i], &m_pictures[i]);
    }
    // Centres on the dialog picture: a 640-wide screen and a 300-wide picture give x = 320 - 150 =
    // 170.
    m_panel.m_nX = kernel.m_nScreenWidth / 2 - static_cast<std::int32_t>(m_pictures[0].m_nWidth) / 2;
    m_panel.m_nY = kernel.m_nScreenHeight / 2 - static_cast<std::int32_t>(m_pictures[0].m_nHeight) / 2;
    if (!bLoaded) {
        captureBackdrop();
        return false;
    }
    placeControl(m_panel, new Control, 500, 0, 0, &m_pictures[0]);
    auto* pDragBar = new DragBar;
    placeControl(m_panel, pDragBar, 501, 0, 0, &m_pictures[1]);
    auto* pOk = new TrainingOkButton(this);
    pOk->m_pPressedPicture = &m_pictures[3];
    pOk->setCaption(big5Text("確定"), 100, 159, 299);
    placeControl(m_panel, pOk, 502, 0, 0, &m_pictures[2]);
    auto* pCancel = new DialogCancelButton(pKernel, &m_bRunning, &m_bResult);
    pCancel->m_pPressedPicture = &m_pictures[5];
    pCancel->setCaption(big5Text("取消"), 100, 199, 299);
    placeControl(m_panel, pCancel, 503, 0, 0, &m_pictures[4]);
    for (std::int32_t c = 0; c < TRAINING_COURSE_COUNT; ++c) {
        auto* pCourse = new CourseRadioButton(pKernel);
        pCourse->m_pAltPicture = &m_pictures[7 + 2 * c];
        placeControl(m_panel, pCourse, 504 + c, 0, 0, &m_pictures[6 + 2 * c]);
        m_apCourses[c] = pCourse;
    }
    // Each course is linked to every course, itself included, so the three form one group; course
    // 0 starts checked, so an untouched choice is course 1.
    for (std::int32_t c = 0; c < TRAINING_COURSE_COUNT; ++c) {
        for (std::int32_t d = 0; d < TRAINING_COURSE_COUNT; ++d) {
            m_apCourses[c]->linkRadio(m_apCourses[d]);
        }
    }
    m_apCourses[0]->setChecked(1);
    for (std::int32_t c = 0; c < TRAINING_COURSE_COUNT; ++c) {
        char szPrice[FORMATTED_NUMBER_SIZE];
        formatNumberWithCommas(static_cast<std::int32_t>(getTrainingCoursePrice(c + 1)), szPrice);
        const std::string sName = big5Text(("課程" + std::to_string(c + 1)).c_str());
        const std::string sPrice = std::string(big5Text("所需花費 ")) + szPrice;
        const std::string lines[3] = {sName, sPrice, " "};
        // Text for course c goes into slots 12 + 3c + k; for course 0 the name, price and blank
        // lines land at y 43, 61 and 79.
        for (std::int32_t k = 0; k < 3; ++k) {
            Picture& text = m_pictures[12 + 3 * c + k];
            text.createText(kernel.m_pFont, lines[k].c_str(), 0, 0);
            placeControl(m_panel, new Control, 507 + k, kTextX, kCourseTextY[c] + 18 * k, &text);
        }
    }
    // The controls handed to the dialog loop as its cursor controls; the background and text
    // controls are left out.
    for (Control* pControl : {static_cast<Control*>(pDragBar), static_cast<Control*>(pOk),
                              static_cast<Control*>(pCancel), static_cast<Control*>(m_apCourses[0]),
                              static_cast<Control*>(m_apCourses[1]), static_cast<Control*>(m_apCourses[2])}) {
        addControlRef(&m_cursorControls, pControl);
    }
    captureBackdrop();
    return true;
}

// Returns the 1-based number of the first checked course, the numbering getTrainingCoursePrice and
// applyTrainingCourse use, or 0 when none is checked.
std::int32_t TrainingPicker::getChosenCourse() const
{
    for (std::int32_t c = 0; c < TRAINING_COURSE_COUNT; ++c) {
        if (m_apCourses[c] != nullptr && m_apCourses[c]->m_bChecked != 0) {
            return c + 1;
        }
    }
    return 0;
}

bool TrainingPicker::confirm()
{
    return askStaffDialogQuestion(*m_pKernel, m_panel, m_keys, big5Text("要訓練嗎?"));
}

std::int32_t TrainingPicker::run()
{
    GameKernel& kernel = *m_pKernel;
    // The loop also receives confirm, the same question the OK button asks.
    const bool bYes = runStaffDialogLoop(kernel, m_panel, m_cursorControls, m_pBackdrop, m_keys, m_bRunning, m_bResult,
                                         [this] { return confirm(); });
    if (!bYes || m_pCompany == nullptr || m_pMember == nullptr) {
        return 0;
    }
    // Without a game world the course is applied at clock 0; 1 comes back only when the dialog
    // ended with yes and applyTrainingCourse accepted the course.
    const std::uint64_t nNow = kernel.m_pGameWorld != nullptr ? kernel.m_pGameWorld->m_nClock : 0;
    return applyTrainingCourse(*m_pCompany, *m_pMember, getChosenCourse(), nNow) ? 1 : 0;
}

// A null company or member returns false before anything is built; create's result is not checked,
// so after a failed picture load the picker still runs with what was built.
bool runTrainingPicker(GameKernel& kernel, Company* pCompany, StaffMember* pMember)
{
    if (pCompany == nullptr || pMember == nullptr) {
        return false;
    }
    TrainingPicker picker;
    picker.create(&kernel, pCompany, pMember);
    return picker.run() == 1;
}
