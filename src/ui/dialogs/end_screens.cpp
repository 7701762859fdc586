/*
 * Drives the end-of-game screens and the two short flash windows. An end screen's confirmation
 * leads back to the launch scene, by way of the scene system when the game system is complete and
 * directly otherwise. A flash window fills in its record, calls Play, and is closed by its
 * animation's end callback through OnFinish.
 */
#include "ui/dialogs/end_screens.h"

#include "core/asset_mgr.h"
#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "presentation/animation_triggers.h"
#include "presentation/audio_mgr.h"
#include "world/scene_system.h"

bool CEndScreenBase::OnLoadWidget() {
    // The template's own animation brings the content in.
    if (auto* pGroup = GetPart<engine::CanvasGroup>("Panel_Content")) pGroup->alpha = 0;
    BindSilentButton("Bt_Confirm", {this, &CEndScreenBase::OnConfirm});
    return true;
}

// The game runs again before the scene change begins.
void CEndScreenBase::OnConfirm() {
    ReturnPause();
    // The button is bound as a silent one, so its click is sounded here.
    PlaySound2D(kSoundClick);
    // A world that was never set up has no scene system to lead the way back, nor a loading screen to cover it.
    if (!CGameSystem::Instance().IsComplete()) {
        CClientGlobal::Instance().ExitGameWorld();
        CAssetMgr::Instance().LoadSceneAsync(CSceneSystem::kLaunchSceneName, engine::LoadMode::Single, nullptr);
        return;
    }
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get()) pScenes->BackToLaunchScene();
}

// The panel stays off until Play switches it on. The relay's end callback is what leads to
// OnFinish, and nothing else here hides the window.
bool CFlashWindowBase::OnLoadWidget() {
    engine::Node* pPanel = GetNode("Panel_Tips");
    if (!pPanel) return true;
    if (auto* pRelay = pPanel->Get<CAnimationEventTrigger>())
        pRelay->SetOnEndCallback({this, &CFlashWindowBase::OnFinish}, true);
    pPanel->SetActive(false);
    return true;
}

void CFlashWindowBase::Play(std::string_view szState) const {
    engine::Node* pPanel = GetNode("Panel_Tips");
    if (!pPanel) return;
    pPanel->SetActive(true);
    if (auto* pAnimator = pPanel->Get<engine::Animator>()) pAnimator->PlayFrom(szState);
}

void CFlashWindowBase::OnFinish() {
    engine::Node* pPanel = GetNode("Panel_Tips");
    if (!pPanel) return;
    // Switched off again so that the next showing starts blank until Play.
    pPanel->SetActive(false);
    Hide();
}

void CUI_Common_GetChallege::OnShowEnd(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Common_GetChallege>();
    if (!pRecord) return;
    SetNodeSprite("Img_BG", pRecord->szIcon);
    SetNodeText("Lb_Name", pRecord->szName);
    Play("ui_common_getchallege");
}

void CUI_Common_GetChallegeText::OnShowEnd(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Common_GetChallegeText>();
    if (!pRecord) return;
    SetNodeText("Lb_Text", pRecord->text);
    // The place is worked out once, before the animation starts, so the text does not follow a
    // camera that moves later. Without a camera the panel keeps its position and the text still
    // plays.
    engine::Node* pPanel = GetNode("Panel_Tips");
    const engine::Camera* pCamera = engine::Camera::Main();
    if (pPanel && pCamera) {
        // Below the outermost canvas a position is in pixels.
        const engine::Vec2 vScreen = pCamera->WorldToScreen({pRecord->pos.x, pRecord->pos.y});
        pPanel->SetPosition({vScreen.x, vScreen.y, 0});
    }
    Play("ui_common_getchallegetext");
}
