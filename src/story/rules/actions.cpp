/*
 * Implements the action rows: each handler reads its parameters from the row's strings, fetches
 * the system or window it needs and makes the call. Parameters and systems are checked before
 * anything is changed, so a row that fails these checks leaves no partial effect. The handlers
 * hold no state, and only CAction_ShowUI looks at the UID; the head talk and the material go to
 * the current character whoever the UID names.
 */
#include "story/rules/actions.h"

#include <optional>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/base/strings.h"
#include "engine/scene/node.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/tasks/task_system.h"
#include "ui/common_dialog.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

void CAction_PlayerHeadTalk::ExAction(engine::Uid, const sActionConfig& config) const {
    const std::optional<int> nTextID = engine::ParseInt(config.szParam_1);
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    if (!nTextID || !pCharacter || !pTips) return;
    pTips->ShowHeadTalk(&pCharacter->GetNode(), *nTextID);
}

void CAction_PlayerAddMaterial::ExAction(engine::Uid, const sActionConfig& config) const {
    const std::optional<int> nMaterialID = engine::ParseInt(config.szParam_1);
    const std::optional<int> nNum = engine::ParseInt(config.szParam_2);
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!nMaterialID || !nNum || !pContainers) return;
    // The items are added before the tip is shown, so a missing tips system costs only the
    // message, not the gift.
    pContainers->AddMaterialToContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag,
                                        *nMaterialID, *nNum, true);
    // A gift, such as Aunt Gui's welcome money, is told as anything else that comes into the bag is.
    if (ITipsSystem* pTips = Systems().tipsSystem.Get(); pTips && *nNum > 0) pTips->ShowDropTips(*nMaterialID, *nNum);
}

void CAction_ShowUI::ExAction(engine::Uid UID, const sActionConfig& config) const {
    // A row run for another entity must not touch this player's windows, hence the comparison with
    // the current character's UID.
    if (!CGameSceneMgr::Instance() || UID != CGameSceneMgr::GetCurrentCharacterUID()) return;
    // Only selector 1 names a window, and it is the null window, which no window bears.
    if (config.szParam_1 != "1" || !FindWnd(eUIWnd::Null)) return;
    // The parameter is compared as text, not parsed: "1" shows the window, and anything else, even
    // "01" or an empty string, hides it.
    if (config.szParam_2 == "1") {
        ShowWnd(eUIWnd::Null);
    } else {
        HideWnd(eUIWnd::Null);
    }
}

void CAction_AcceptTask::ExAction(engine::Uid, const sActionConfig& config) const {
    const std::optional<int> nTaskID = engine::ParseInt(config.szParam_1);
    ITaskSystem* pTasks = Systems().taskSystem.Get();
    // Whether the task may be accepted is left to the task system; the handler checks only that
    // the id is a number.
    if (nTaskID && pTasks) pTasks->AcceptTask(*nTaskID, false);
}

void CAction_ShowImportantTips_Event::ExAction(engine::Uid, const sActionConfig& config) const {
    const std::optional<int> nFinished = engine::ParseInt(config.szParam_1);
    const std::optional<int> nTextID = engine::ParseInt(config.szParam_2);
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    if (!nFinished || !nTextID || !pTips) return;
    // The flag is parsed before this choice, so text that is not a number announces nothing
    // instead of counting as 0.
    if (*nFinished != 0) {
        pTips->ShowImportantTips_EventFinish(Tr(*nTextID));
    } else {
        pTips->ShowImportantTips_EventShow(Tr(*nTextID));
    }
}

void CAction_ShowImportantTips_Reply::ExAction(engine::Uid, const sActionConfig& config) const {
    const std::optional<int> nReplyID = engine::ParseInt(config.szParam_1);
    // Without a reply id there is nothing to say, so the dialogue window is not opened at all.
    if (!nReplyID) return;
    // A dialogue that is already open goes on; the window shows only once.
    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = *nReplyID, .bFadeIn = true});
}
