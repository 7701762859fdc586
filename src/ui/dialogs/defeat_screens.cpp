/*
 * Runs the screens after a lost fight. A click on home or load leads to ConfirmHome or
 * ConfirmLoad, after a question on the death screen and at once on the defeat screen. Those two
 * return the pause and ask the scene system for the shelter or the last save. The screen itself
 * hides only when Scene_Init_Finish arrives, which it listens for while shown.
 */
#include "ui/dialogs/defeat_screens.h"

#include <fmt/format.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr int kTextLoadTitle = 2526;
constexpr int kTextLoadAsk = 2527;
constexpr int kTextHomeTitle = 2528;
constexpr int kTextHomeAsk = 2529;
constexpr int kHomeSpawnPoint = 0;

}  // namespace

bool CDefeatScreenBase::OnLoadWidget() {
    BindButton("Bt_Home", {this, &CDefeatScreenBase::OnClickHome});
    BindButton("Bt_Load", {this, &CDefeatScreenBase::OnClickLoad});
    return true;
}

void CDefeatScreenBase::OnShowPre(const engine::Any& /*pData*/) {
    Events::Sub(this, eMSG::Scene_Init_Finish);
    TakePause();
}

void CDefeatScreenBase::OnHideEnd() {
    Events::UnSub(this, eMSG::Scene_Init_Finish);
    ReturnPause();
}

// The base listens to Scene_Init_Finish alone, so the event is not examined. A further
// subscription would need a check here, or it would close the screen too.
void CDefeatScreenBase::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    Hide();
}

void CDefeatScreenBase::OnClickHome() {
    if (!AsksFirst()) return ConfirmHome();
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextHomeTitle), Tr(kTextHomeAsk),
                           {this, [this](const engine::Any&) { ConfirmHome(); }});
}

void CDefeatScreenBase::OnClickLoad() {
    if (!AsksFirst()) return ConfirmLoad();
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextLoadTitle), Tr(kTextLoadAsk),
                           {this, [this](const engine::Any&) { ConfirmLoad(); }});
}

void ReturnHomeRestored() {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    IFightObj* pFightObj = pCharacter ? pCharacter->fightObj.Get() : nullptr;
    if (!pFightObj) return;
    pFightObj->SetHPToMax();
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get())
        pScenes->LoadScene(pScenes->GetCurrentShelterSceneID(), kHomeSpawnPoint, true, true, eLoadingColor::White);
}

void ReloadLastSave() {
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get()) pScenes->ReloadGameWorld();
}

// Without a character the game runs on behind the screen, whose buttons still work.
void CDefeatScreenBase::ConfirmHome() {
    // OnHideEnd comes only after the new scene is ready, so the pause has to be returned here for
    // the load to begin with the game running.
    ReturnPause();
    ReturnHomeRestored();
}

void CDefeatScreenBase::ConfirmLoad() {
    ReturnPause();
    ReloadLastSave();
}

void CUI_Game_Dead::OnShowPre(const engine::Any& pData) {
    CDefeatScreenBase::OnShowPre(pData);
    // CanShow refuses opening data without this record, so the pointer is used unchecked.
    const auto& record = *pData.Get<sUI_Game_Dead>();
    SetNodeActive("Bt_Home", record.bShowHome);
    SetNodeActive("Bt_Load", record.bShowLoad);
    CountDeath();
}

// Counts only where the template has the label. A missing entry reads as 0, so the first death
// stores 1 and shows "x1". The new count is stored before DeadCountLabel reads it back.
void CUI_Game_Dead::CountDeath() const {
    if (!GetNode("Lb_DeadCount")) return;
    auto& preferences = engine::Preferences::Shared();
    preferences.SetInt(DPlayerPrefs::DEAD_COUNT, preferences.GetInt(DPlayerPrefs::DEAD_COUNT, 0) + 1);
    preferences.Flush();
    SetNodeText("Lb_DeadCount", DeadCountLabel());
}

std::string DeadCountLabel() {
    return fmt::format("x{}", engine::Preferences::Shared().GetInt(DPlayerPrefs::DEAD_COUNT, 0));
}
