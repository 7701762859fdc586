/*
 * Keeps the figures around the player in step with two rosters, the team and the hires. Each
 * spawner holds a map from id to figure; a refresh makes what the roster has and the map lacks,
 * then takes down what the roster no longer has. Launching, enabling and game events trigger the
 * refresh, and enabling does so only once the launch has set `m_bInit`. Making or destroying a
 * figure can run launch steps that call back into the rosters, so ids are copied before looping
 * and map entries are erased before their figure goes.
 */
#include "ai/creatures/ally_spawners.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ai/creatures/hire_system.h"
#include "buildings/staff/worker_system.h"
#include "combat/parts/rotation_part.h"
#include "core/game_system.h"
#include "core/messages.h"
#include "core/navmesh_util.h"
#include "core/prefab_template_pool.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/unit_config.h"
#include "engine/scene/node.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "ui/tips_system.h"
#include "ui/ui_define.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr float kRingRadius = 2;
constexpr int kTeamateRingPlaces = 12;
constexpr int kHireRingPlaces = 8;

// The launch steps of what the figure carries run before it goes, as when its scene is left.
template <class Node>
void TakeDown(const Node& node) {
    // The node may already be gone, and then dropping the map entry was all there was to do.
    engine::Node* pGO = node.pGO.Get();
    if (!pGO) return;
    CGameSceneMgr::ForceDestroyLaunchNode(*pGO);
    pGO->Destroy();
}

template <class Nodes>
void SetAllActive(const Nodes& dicNode, bool bActive) {
    for (const auto& [nID, node] : dicNode) {
        if (engine::Node* pGO = node.pGO.Get()) pGO->SetActive(bActive);
    }
}

}  // namespace

std::optional<engine::Vec3> FindRingSpawnPlace(const engine::Node& center, int nPlaces, int& nSpawnIndex,
                                               const std::function<bool(engine::Vec2)>& fnFits) {
    const engine::Vec3 v3Center = center.Position();
    const engine::Vec3 v3Right = center.Right();
    // The arm follows the centre's right side in the plane, so the ring turns with the centre.
    const engine::Vec2 v2Arm{kRingRadius * v3Right.x, kRingRadius * v3Right.y};
    const float fStep = 360.0f / static_cast<float>(nPlaces);
    for (int i = 1; i <= nPlaces; ++i) {
        // Counting starts one past the last place taken, so that place is tried last. With 12
        // places and index 2, the first try is place 3, at 90 degrees clockwise from the right
        // side.
        const int nPlace = i + nSpawnIndex;
        // Clockwise is the negative turn.
        const engine::Vec2 v2Candidate =
            engine::Vec2{v3Center.x, v3Center.y} + engine::Rotated(v2Arm, -static_cast<float>(nPlace) * fStep);
        if (!fnFits(v2Candidate)) continue;
        // The remainder keeps the index below `nPlaces`: with 12 places and index 11, the first
        // try is place 12, a full turn, stored as 0. When nothing fits, the index stays as it was.
        nSpawnIndex = nPlace % nPlaces;
        return engine::ToVec3(v2Candidate);
    }
    return std::nullopt;
}

void CSoliderSpawner::OnMonoLaunchCreate() {
    // Without a fight object there is no refresh after fights; the launch, enabling and the worker
    // window still bring one.
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj)
        m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onStateExit, this, &CSoliderSpawner::OnStateExit);
}

void CSoliderSpawner::OnMonoLaunchActive() {
    // Pay comes first, so the refresh already works from the team without those just dropped.
    CheckPay();
    UpdateView();
    m_bInit = true;
}

// The figures stay with the scene, which is being left.
void CSoliderSpawner::OnMonoLaunchRelease() {
    m_dicNode.clear();
    m_subscriptions.Clear();
}

void CSoliderSpawner::OnEnabled() {
    Events::Sub(this, eMSG::UI_Wnd_Hide);
    // Before the launch only the event is subscribed; the launch itself makes the first refresh.
    if (!m_bInit) return;
    CheckPay();
    SetAllActive(m_dicNode, true);
    UpdateView();
}

void CSoliderSpawner::OnDisabled() {
    Events::UnSub(this, eMSG::UI_Wnd_Hide);
    SetAllActive(m_dicNode, false);
}

void CSoliderSpawner::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent != eMSG::UI_Wnd_Hide) return;
    const auto* pWnd = sData.Get<eMSG::sUI_Wnd>();
    if (pWnd && pWnd->eWnd == CUIDefine::eUIWnd::UI_Game_Worker) UpdateView();
}

void CSoliderSpawner::OnStateExit(IFightObj::eFightObjState eState) {
    if (eState == IFightObj::eFightObjState::Fight) UpdateView();
}

// A teammate who is no longer paid or has put his weapon down keeps his figure; only leaving the team removes it.
void CSoliderSpawner::UpdateView() {
    const CCharacterSystemData* pRecord = CurrentCharacterRecord();
    const auto pScene = CurrentSceneConfig();
    // This also returns before the removal below, so figures already standing stay as they are.
    if (!pRecord || !pScene || pScene->bCannotSpawnTeamate) return;
    // A copy of its own, so a team change during a figure's launch steps does not disturb the
    // loops.
    const std::vector<int> listTeam =
        pScene->bUseCaptureTeamate ? pRecord->listTeamateCapture() : pRecord->listTeamateNormal();

    for (const int nID : listTeam) {
        const CWorker* pWorker = WorkerOf(nID);
        if (!pWorker || !pWorker->IsPayed()) continue;
        const sEquipmentConfig* pWeapon = EquipmentRowInHand(nID);
        if (!pWeapon) continue;
        const auto found = m_dicNode.find(nID);
        // Templates are compared, not weapons: changing to another weapon with the same template
        // keeps the figure. An entry whose node is gone still counts, so that figure is not made
        // again while the template stays the same.
        if (found == m_dicNode.end() || pWeapon->szTemplateName != found->second.szPrefab) CreateSolider(nID);
    }

    std::vector<int> listKnown;
    for (const auto& [nID, node] : m_dicNode) listKnown.push_back(nID);
    for (const int nID : listKnown) {
        // Looked up afresh for each id, since an earlier removal may have changed the map.
        const auto found = m_dicNode.find(nID);
        if (found == m_dicNode.end() || std::ranges::find(listTeam, nID) != listTeam.end()) continue;
        // Copied out because erasing destroys the entry, and erased first so that a refresh during
        // the removal no longer finds it.
        const sTeamateNode node = found->second;
        m_dicNode.erase(found);
        TakeDown(node);
    }
}

void CSoliderSpawner::CreateSolider(int nID) {
    const sEquipmentConfig* pWeapon = WorkerOf(nID) ? EquipmentRowInHand(nID) : nullptr;
    if (!pWeapon) return;
    // Copied: the table row may be reloaded while the figure is made.
    const std::string szTemplate = pWeapon->szTemplateName;
    const auto found = m_dicNode.find(nID);
    engine::Node* pOld = found == m_dicNode.end() ? nullptr : found->second.pGO.Get();

    // The spawner's own position is the fallback when no place on the ring fits.
    engine::Vec3 v3Pos = GetNode().Position();
    if (pOld) {
        // Read before the old figure is destroyed below. An entry without a node gives no place,
        // and the ring is searched instead.
        v3Pos = pOld->Position();
    } else {
        const engine::Vec2 v2Spawner{v3Pos.x, v3Pos.y};
        const auto fnFits = [v2Spawner](engine::Vec2 v2Place) {
            return CNavmeshUtil::PointIsValid(v2Place, v2Spawner) && CNavmeshUtil::CheckLOS(v2Place, v2Spawner);
        };
        if (auto place = FindRingSpawnPlace(GetNode(), kTeamateRingPlaces, m_nSpawnIndex, fnFits)) v3Pos = *place;
    }
    if (found != m_dicNode.end()) {
        const sTeamateNode old = found->second;
        m_dicNode.erase(found);
        TakeDown(old);
    }

    engine::Node* pGO = CPrefabTemplatePoolMgr::Instance().Instantiate(szTemplate, v3Pos, {}, nID, nID);
    // The old entry is already erased, so after a failure the next refresh tries this teammate
    // again.
    if (!pGO) return;
    if (CEntity* pEntity = pGO->Get<CEntity>(); pEntity && pEntity->rotationPart)
        pEntity->rotationPart->Rotate2Transform(&GetNode(), true);
    // The template name is kept for the next refresh to compare with the weapon then in hand.
    m_dicNode[nID] = {.nID = nID, .pGO = pGO, .szPrefab = szTemplate};
}

// Once for each spawner, so once on arriving in each scene. The captured team is not checked.
void CSoliderSpawner::CheckPay() {
    // The flag is set before anything else, so a first call without a character record also uses
    // up the check.
    if (std::exchange(m_bCheckPay, true)) return;
    CCharacterSystemData* pRecord = CurrentCharacterRecord();
    if (!pRecord) return;
    for (const int nID : pRecord->listTeamateNormal()) {
        const CWorker* pWorker = WorkerOf(nID);
        // An id without a worker is left in the team; only a worker known to be unpaid is dropped.
        if (!pWorker || pWorker->IsPayed()) continue;
        if (ITipsSystem* pTips = Systems().tipsSystem.Get())
            // Said while the place may still be coming in, so it waits on the screen until the player has seen it.
            pTips->ShowTipsUntilSeen(eTipsUrgentType::Warning, Tr(kTextUnpaidLeavesTeam));
        pRecord->RemoveTeamateNormal(nID);
    }
}

void CHireSpwaner::OnMonoLaunchActive() {
    // Set even when the node is inactive: the refresh is then left to `OnEnabled`, which needs the
    // flag.
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) UpdateView();
}

void CHireSpwaner::OnEnabled() {
    Events::Sub(this, {eMSG::Hire_Add, eMSG::Hire_Remove});
    if (!m_bInit) return;
    SetAllActive(m_dicNode, true);
    UpdateView();
}

void CHireSpwaner::OnDisabled() {
    Events::UnSub(this, {eMSG::Hire_Add, eMSG::Hire_Remove});
    SetAllActive(m_dicNode, false);
}

void CHireSpwaner::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // The event's data is not read, because comparing the whole roster covers both hiring and
    // dismissal.
    UpdateView();
}

void CHireSpwaner::UpdateView() {
    const auto pScene = CurrentSceneConfig();
    const IHireSystem* pHires = Systems().hireSystem.Get();
    if (!pScene || pScene->bCannotSpawnHire || !pHires) return;
    // By id: a figure's launch steps may hire or dismiss, and a dismissed record is gone.
    std::vector<int> listHired;
    for (const CHireSystemData* pData : pHires->GetAllHireData()) listHired.push_back(pData->nID());
    for (const int nID : listHired) {
        // Asked again for each id, as an earlier figure may have changed the hires. Unlike a
        // teammate, a hire who has an entry is never remade here for a different template.
        if (pHires->IsHire(nID) && !m_dicNode.contains(nID)) CreatePrefab(nID);
    }
    std::vector<int> listKnown;
    for (const auto& [nID, node] : m_dicNode) listKnown.push_back(nID);
    for (const int nID : listKnown) {
        const auto found = m_dicNode.find(nID);
        if (found == m_dicNode.end() || pHires->IsHire(nID)) continue;
        const sHireNode node = found->second;
        m_dicNode.erase(found);
        TakeDown(node);
    }
}

void CHireSpwaner::CreatePrefab(int nID) {
    const IHireSystem* pHires = Systems().hireSystem.Get();
    CHireSystemData* pData = pHires ? pHires->GetHireData(nID) : nullptr;
    if (!pData || !pData->pConfig()) return;
    // The row's values are taken now because the hire's record may not outlive the launch steps
    // below. The figure is made with the row's id, while the map is keyed by the hire's id.
    const int nRowID = pData->pConfig()->nID;
    const std::string szTemplate = pData->pConfig()->szPrefabTemplate;
    const auto found = m_dicNode.find(nID);
    engine::Node* pOld = found == m_dicNode.end() ? nullptr : found->second.pGO.Get();

    const engine::Vec3 v3Spawner = GetNode().Position();
    const engine::Vec2 v2Spawner{v3Spawner.x, v3Spawner.y};
    const auto fnFits = [v2Spawner](engine::Vec2 v2Place) {
        return CNavmeshUtil::PointIsOnNavmesh(v2Place) && CNavmeshUtil::CheckLOS(v2Place, v2Spawner);
    };
    // The last resort is the world's origin, not the spawner.
    engine::Vec3 v3Pos{};
    // Only a recorded place brings its own angles; in the other cases, the old figure's place
    // included, they stay zero.
    engine::Vec3 v3Angles{};
    if (pOld) {
        v3Pos = pOld->Position();
    } else if (pData->bHaveTempSpawnData() && fnFits({pData->v3TempSpawnPos().x, pData->v3TempSpawnPos().y})) {
        v3Pos = pData->v3TempSpawnPos();
        v3Angles = pData->v3TempSpawnEulerAngle();
    } else if (auto place = FindRingSpawnPlace(GetNode(), kHireRingPlaces, m_nSpawnIndex, fnFits)) {
        v3Pos = *place;
    }
    if (found != m_dicNode.end()) {
        const sHireNode old = found->second;
        m_dicNode.erase(found);
        TakeDown(old);
    }

    engine::Node* pGO = CPrefabTemplatePoolMgr::Instance().Instantiate(szTemplate, v3Pos, v3Angles, nRowID, nRowID);
    // Returning here leaves the recorded place uncleared, so a later try can still use it.
    if (!pGO) return;
    // Asked again: the figure's launch steps may have dismissed it, and the refresh then takes the figure down.
    if (CHireSystemData* pStill = pHires->GetHireData(nID)) pStill->ClearTempSpawnData();
    m_dicNode[nID] = {.nID = nID, .pGO = pGO, .szPrefab = szTemplate};
}
