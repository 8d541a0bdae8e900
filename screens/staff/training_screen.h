#pragma once
// The training course picker of the staff screen: three courses as radio
// toggles, OK (or Enter) asks once more, then the course is booked for the
// member shown.
#include <cstdint>

#include "pictures/picsource.h"
#include "screens/screen_controls.h"
#include "ui/buttons.h"
#include "ui/control.h"

class Company;
class GameKernel;
class StaffMember;
class TrainingPicker;

class TrainingOkButton : public Button
{
public:
    explicit TrainingOkButton(TrainingPicker* pPicker) : m_pPicker(pPicker) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    TrainingPicker* m_pPicker;
};

class CourseRadioButton : public CheckButton
{
public:
    explicit CourseRadioButton(GameKernel* pKernel) : m_pKernel(pKernel) {}
    void onClick(Panel* pPanel, Control* pControl) override;

    GameKernel* m_pKernel;
};

class TrainingPicker
{
public:
    TrainingPicker() = default;
    ~TrainingPicker();
    TrainingPicker(const TrainingPicker&) = delete;
    TrainingPicker& operator=(const TrainingPicker&) = delete;

    // Builds the controls (a picture that cannot be loaded ends the build)
    // and keeps the screen behind as the backdrop, darkened.
    bool create(GameKernel* pKernel, Company* pCompany, StaffMember* pMember);
    // 1 when a course was confirmed and booked.
    std::int32_t run();
    // The "要訓練嗎?" box over the dialog; true on OK.
    bool confirm();
    // 1-3: the first checked course; 0 when none is.
    std::int32_t getChosenCourse() const;

    GameKernel* m_pKernel = nullptr;
    Company* m_pCompany = nullptr;
    StaffMember* m_pMember = nullptr;
    LinkedList m_cursorControls;
    std::uint8_t m_bRunning = 0;
    std::uint8_t m_bResult = 0;
    // Escape, Enter and the right button of the loop; a question quiets them.
    LeaveKeys m_keys;
    Picture* m_pBackdrop = nullptr;
    CourseRadioButton* m_apCourses[3] = {};
    Panel m_panel;
    // 735, 730, 733, 734, 731, 732, 724-729, then the nine course texts.
    Picture m_pictures[21];
};

// Opens the picker for the member; true when a course was booked.
bool runTrainingPicker(GameKernel& kernel, Company* pCompany, StaffMember* pMember);
