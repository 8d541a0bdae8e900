// The staff screen's recruit / dismiss button: the advert questions, the
// hire screen, and dismissal with its refusals and stamp.
#include <string>

#include "kernel/game_kernel.h"
#include "platform/big5.h"
#include "screens/management_screens.h"
#include "screens/staff/staff_ids.h"
#include "screens/staff/staff_screen.h"
#include "simulation/company.h"
#include "simulation/hire_pool.h"
#include "simulation/staff_dismissal.h"
#include "simulation/staff_recruiting.h"

namespace {

// Shifts 0 and 1 have their own names; every other value, -1 included, gets the third name.
const char* shiftName(std::int32_t nShift)
{
    switch (nShift) {
    case 0:
        return big5Text("上午班");
    case 1:
        return big5Text("晚班");
    default:
        return big5Text("夜班");
    }
}

} // namespace

void StaffScreen::startAdvert(std::uint64_t nNow)
{
    // Only a false return from buyRecruitmentAdvert shows a message.
    if (!buyRecruitmentAdvert(*m_pCompany, nNow, m_pKernel)) {
        // Every face is already among the candidates: no new ones can come.
        showMessage(big5Text("備用人材庫冇晒人啦喎!"), false);
    }
}

void StaffScreen::recruit()
{
    GameKernel& kernel = *m_pKernel;
    drawPanels();
    // The panels are drawn before this check, so an early return still leaves the screen redrawn.
    if (m_pCompany == nullptr || m_pCompany->m_pHirePool == nullptr) {
        return;
    }
    HirePool& pool = *m_pCompany->m_pHirePool;
    const std::uint64_t nNow = getClock();
    switch (chooseRecruitStep(pool, nNow)) {
    case RECRUIT_OFFER_ADVERT: {
        // The three hint clips are queued only on the first advert offer of this screen.
        if (m_bRecruitHintDone == 0) {
            m_bRecruitHintDone = 1;
            for (std::int32_t nClip : {250, CLIP_STAFF_PAUSE, 251}) {
                kernel.pushVoiceClip(nClip);
            }
        }
        const std::string sText = std::string(big5Text("三天時間裡面，總共須要使 ")) +
                                  std::to_string(RECRUITMENT_ADVERT_PRICE) + big5Text("蚊！");
        // On a yes the question is cleared and the panels are redrawn before buying, so a refusal
        // from startAdvert stands over the screen and not over the question.
        if (showMessage(sText.c_str(), true)) {
            afterDialog();
            drawPanels();
            startAdvert(nNow);
        }
        afterDialog();
        return;
    }
    case RECRUIT_OFFER_NEW_ADVERT: {
        kernel.m_nVoiceClip = CLIP_STAFF_NEW_ADVERT;
        const std::string sText = std::string(big5Text("要廣告招聘嗎? 備:")) +
                                  std::to_string(pool.countExpiringBefore(nNow)) + big5Text("人");
        if (showMessage(sText.c_str(), true)) {
            afterDialog();
            drawPanels();
            startAdvert(nNow);
        } else if (pool.hasExpiredCandidate(nNow)) {
            afterDialog();
            drawPanels();
            runHireScreen(kernel, *m_pCompany, m_pStore);
        }
        afterDialog();
        // refresh rebuilds the cards, which the hire screen may have filled.
        refresh();
        return;
    }
    case RECRUIT_HIRE_READY:
        runHireScreen(kernel, *m_pCompany, m_pStore);
        afterDialog();
        refresh();
        return;
    case RECRUIT_NOBODY_READY:
        showMessage(big5Text("備用人材庫冇晒人啦喎!"), false);
        afterDialog();
        return;
    }
}

void StaffScreen::dismissSelected()
{
    drawPanels();
    if (m_pStore == nullptr || m_pSelectedStaff == nullptr) {
        return;
    }
    switch (checkDismissal(*m_pStore, m_pSelectedStaff)) {
    case DISMISSAL_ON_DUTY:
        showMessage(big5Text("當值中員工係唔可以被解僱架喎！"), false);
        afterDialog();
        return;
    case DISMISSAL_LAST_OF_SHIFT: {
        const std::string sText = std::string(shiftName(findStaffShift(*m_pStore, m_pSelectedStaff))) +
                                  big5Text("剩番最後一個人咋！");
        showMessage(sText.c_str(), false);
        afterDialog();
        return;
    }
    case DISMISSAL_NOT_IN_SHIFT:
        // The manager: not dismissed here.
        return;
    case DISMISSAL_DONE:
        break;
    }
    const bool bSure = showMessage(big5Text("肯定未？"), true);
    afterDialog();
    if (!bSure) {
        return;
    }
    // The stamp plays while the member's card is still shown; the member is removed only
    // afterwards.
    playDismissalStamp();
    dismissStaffMember(*m_pStore, m_pSelectedStaff);
    // Cleared so that no later action reaches the dismissed member before refresh picks the card's
    // new occupant.
    m_pSelectedStaff = nullptr;
    refresh();
}
