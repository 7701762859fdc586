/*
 * Draws a worker slot from an id: Refresh looks the worker up afresh, picks the empty or the
 * filled panel and writes portrait, name and work state from what it finds, so a caller has to
 * call it again when the worker or his state changes.
 */
#include "windows/buildings/worker_button.h"

#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "player/avatar/avatar_system.h"
#include "ui/ui_view.h"
#include "ui/widgets/avatar.h"

void CUIWorkerButton::Describe(engine::Schema<CUIWorkerButton>& schema) {
    schema.Field("m_pPanel_Empty", &CUIWorkerButton::m_pPanel_Empty);
    schema.Field("m_pPanel_NotEmpty", &CUIWorkerButton::m_pPanel_NotEmpty);
    schema.Field("m_pLb_Name", &CUIWorkerButton::m_pLb_Name);
    schema.Field("m_pPanel_WorkerState", &CUIWorkerButton::m_pPanel_WorkerState);
    schema.Field("m_pLb_WorkerState", &CUIWorkerButton::m_pLb_WorkerState);
    schema.Field("m_pUIAvatar", &CUIWorkerButton::m_pUIAvatar);
}

void CUIWorkerButton::Refresh(int nWorkerID) const {
    const CWorker* pWorker = WorkerOf(nWorkerID);
    if (!pWorker) {
        SetActive(m_pPanel_Empty, true);
        SetActive(m_pPanel_NotEmpty, false);
        return;
    }
    SetActive(m_pPanel_Empty, false);
    SetActive(m_pPanel_NotEmpty, true);
    const IAvatarSystem* pAvatars = Systems().avatarSystem.Get();
    if (CUIAvatar* pAvatar = m_pUIAvatar.Get(); pAvatar && pAvatars)
        pAvatar->UpdateView(pAvatars->GetAvatarRes_Unit(nWorkerID));
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pWorker->szName());

    engine::Node* pStatePanel = m_pPanel_WorkerState.Get();
    if (!pStatePanel) return;
    // Empty is the one state without a notice: the panel goes dark and the label is not rewritten.
    // When the state changes later, the next Refresh lights the panel and writes the new text
    // together.
    const bool bPlain = pWorker->GetWorkState() == eWorkerWorkState::Empty;
    pStatePanel->SetActive(!bPlain);
    if (engine::Text* pState = m_pLb_WorkerState.Get(); pState && !bPlain) pState->SetText(pWorker->GetWorkStateDesc());
}
