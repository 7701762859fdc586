/*
 * Drives the plate over a fighting entity from three sources: the mono launch, the fight object's
 * events and language changes. The launch settles the side first, because the side picks the root
 * under which the label and the bar are looked up. The name is kept in `m_szName` without hit
 * points, and the label is rebuilt from it whenever they change. `CheckVisible` then decides
 * between the whole plate and the name alone.
 */
#include "hud/fight/monster_info.h"

#include <algorithm>
#include <string>
#include <vector>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/base/globals.h"
#include "engine/canvas/text.h"
#include "hud/slider_follow.h"
#include "world/game_scene_mgr.h"

using eFightObjState = IFightObj::eFightObjState;

namespace {

// Null when the root, its name node or the label is missing, so callers need only the one check.
engine::WorldText* NameLabel(engine::Node* pRoot) {
    engine::Node* pName = pRoot ? pRoot->Find("Lb_Name") : nullptr;
    return pName ? pName->Get<engine::WorldText>() : nullptr;
}

}  // namespace

void CUIMonsterInfo::OnCreated() {
    m_pFightObj = GetNode().GetInParents<CFightObj>();
    // Without a fight object above it the plate hides itself and never joins the launch;
    // `m_bSubscribed` then keeps `OnDestroyed` from leaving what was never joined.
    if (!m_pFightObj) return GetNode().SetActive(false);
    SubMonoLaunch(this, eMonoLaunchPriority::Default);
    m_bSubscribed = true;
}

void CUIMonsterInfo::OnDestroyed() {
    if (m_bSubscribed) UnSubMonoLaunch(this);
}

void CUIMonsterInfo::OnMonoLaunchCreate() {
    if (CFightObj* pFightObj = m_pFightObj.Get()) {
        m_subscriptions.Add(*pFightObj, &CFightObj::onHPChange, this, &CUIMonsterInfo::OnHPChange);
        m_subscriptions.Add(*pFightObj, &CFightObj::onStateEnter, this, &CUIMonsterInfo::OnStateEnter);
    }
}

void CUIMonsterInfo::OnMonoLaunchRelease() {
    m_subscriptions.Clear();
}

void CUIMonsterInfo::OnMonoLaunchActive() {
    m_bInitialize = true;
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    const IFightObj* pCharacterFight = pCharacter ? pCharacter->fightObj.Get() : nullptr;
    if (pCharacterFight && m_pFightObj) {
        // With no player character to compare camps with, the side stays as it was, at first
        // `Enemy`. This must come before the first `GetRoot`, which reads it.
        m_eType = pCharacterFight->CampID() == m_pFightObj->CampID() ? eUnitType::Teamate : eUnitType::Enemy;
    }
    // Only a teammate's plate changes width from frame to frame.
    SetHookResting(Hook::LateFrame, m_eType != eUnitType::Teamate);
    if (engine::Node* pEnemy = GetNode().Find("Root_Enemy")) {
        pEnemy->SetActive(m_eType == eUnitType::Enemy);
    }
    if (engine::Node* pTeamate = GetNode().Find("Root_Teamate")) {
        pTeamate->SetActive(m_eType == eUnitType::Teamate);
    }
    engine::Node* pRoot = GetRoot();
    engine::Node* pSlider = pRoot ? pRoot->Find("Slider_HP") : nullptr;
    m_pHPSlider = pSlider ? pSlider->Get<CUISliderFollow>() : nullptr;
    RefreshHP();
    // Must run before `RefreshNameWithHP`, which builds the label from the `m_szName` filled here.
    RefreshName();
    RefreshNameWithHP();
    if (!CheckVisible()) ShowOnlyName();
}

void CUIMonsterInfo::OnEnabled() {
    CLanguageMgr::Instance().SubHandler(this);
    // Before the launch the side and the name are not settled, so there is nothing to refresh yet.
    if (m_bInitialize) {
        RefreshNameWithHP();
        if (!CheckVisible()) {
            ShowOnlyName();
            return;
        }
        RefreshHP();
    }
    StartRoutine(RefreshNameCoroutine());
}

void CUIMonsterInfo::OnDisabled() {
    // The manager is looked up, not demanded: where it is not found, there is nothing to leave.
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

void CUIMonsterInfo::OnLanguageChange(LanguageEnum /*eLanguage*/) {
    if (!m_bInitialize) return;
    RefreshName();
    RefreshNameWithHP();
    FitPlate();
}

// The name with its hit points changes width with every blow that a teammate takes.
void CUIMonsterInfo::OnLateFrame() {
    if (m_eType == eUnitType::Teamate) FitPlate();
}

engine::Routine CUIMonsterInfo::RefreshNameCoroutine() {
    co_await engine::EndOfFrame{};
    FitPlate();
}

void CUIMonsterInfo::FitPlate() const {
    if (const engine::WorldText* pLabel = NameLabel(GetRoot())) FitNamePlate(*pLabel);
}

engine::Node* CUIMonsterInfo::GetRoot() const {
    return GetNode().Find(m_eType == eUnitType::Teamate ? "Root_Teamate" : "Root_Enemy");
}

bool CUIMonsterInfo::CheckVisible() const {
    const CFightObj* pFightObj = m_pFightObj.Get();
    if (!pFightObj) return false;
    // The clamp makes the exact comparisons below hold: a share of 1.2 counts as 1, so an idle
    // creature gives false, while 0.5 gives true in any state. A share below 0 counts as 0 and
    // gives false even in a fight.
    const float fShare = std::clamp(pFightObj->GetCurHPPercent(), 0.0f, 1.0f);
    if (fShare == 0) return false;
    return pFightObj->GetState() != eFightObjState::Idle || fShare != 1;
}

void CUIMonsterInfo::RefreshHP() {
    const CFightObj* pFightObj = m_pFightObj.Get();
    CUISliderFollow* pSlider = m_pHPSlider.Get();
    if (!pFightObj || !pSlider) return;
    pSlider->SetShares(pFightObj->GetCurHPPercent(), pFightObj->GetMaxHPGainPercent());
}

void CUIMonsterInfo::RefreshName() {
    const CFightObj* pFightObj = m_pFightObj.Get();
    const CEntity* pEntity = pFightObj ? pFightObj->GetNode().GetInParents<CEntity>() : nullptr;
    // Cleared first, so that an entity with no row and no worker ends with an empty name, not its
    // last one.
    m_szName.clear();
    if (pEntity) {
        if (const auto pConfig = FindConfig<sUnitConfig>(pEntity->nConfigID)) m_szName = pConfig->Name();
        // A hired worker goes by the name that the player knows him by.
        const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
        // `nCustomID` is taken for a worker's only when the unit also has a worker row.
        const CWorker* pWorker = pWorkers && FindConfig<sWorkerConfig>(pEntity->nConfigID)
                                     ? pWorkers->GetWorker(pEntity->nCustomID)
                                     : nullptr;
        if (pWorker) m_szName = pWorker->szName();
    }
    engine::WorldText* pLabel = NameLabel(GetRoot());
    if (!pLabel) return;
    pLabel->SetText(m_szName);
    FitNamePlate(*pLabel);
}

void CUIMonsterInfo::RefreshNameWithHP() {
    const CFightObj* pFightObj = m_pFightObj.Get();
    engine::WorldText* pLabel = NameLabel(GetRoot());
    if (!pFightObj || !pLabel) return;
    // "Wolf" with 35 hit points left reads "Wolf (35)".
    pLabel->SetText(m_szName + " (" + std::to_string(pFightObj->GetCurHP()) + ")");
    // The plate spans the words as they are now: fitted to the bare name, the hit points ran past its end.
    FitNamePlate(*pLabel);
}

void CUIMonsterInfo::ShowOnlyName() {
    engine::Node* pRoot = GetRoot();
    if (!pRoot) return;
    // The loop walks its own list, so a change to the root's children set off by `SetActive` does
    // not upset it.
    const std::vector<engine::Node*> listChild = pRoot->Children();
    for (engine::Node* pChild : listChild) {
        if (pChild->IsActiveSelf()) pChild->SetActive(false);
    }
    // The name is one of the children just hidden, so it is switched on again last.
    if (engine::Node* pName = pRoot->Find("Lb_Name")) pName->SetActive(true);
}

void CUIMonsterInfo::ShowAll() {
    engine::Node* pRoot = GetRoot();
    if (!pRoot) return;
    const std::vector<engine::Node*> listChild = pRoot->Children();
    for (engine::Node* pChild : listChild) {
        if (!pChild->IsActiveSelf()) pChild->SetActive(true);
    }
    RefreshHP();
}

void CUIMonsterInfo::OnHPChange(int /*nValue*/) {
    RefreshNameWithHP();
    // A blow that leaves 0 hit points ends here, with the bar hidden and not refreshed.
    if (!CheckVisible()) return ShowOnlyName();
    ShowAll();
    RefreshHP();
}

void CUIMonsterInfo::OnStateEnter(eFightObjState eState) {
    // Entering a fight shows everything without asking `CheckVisible`, so even an unhurt creature
    // gets its bar. Any other state can only reduce the plate to the name: one calm again at half
    // health keeps its bar.
    if (eState == eFightObjState::Fight) return ShowAll();
    if (!CheckVisible()) ShowOnlyName();
}
