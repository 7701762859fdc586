/*
 * Shows the hunter and his prey in the scene and plays hunting sounds with marks on the small map.
 * The hunter's display reads the shared hunter system and the displayed hour to decide which
 * figures are visible. Triggering it opens a window with the catch, and confirming there counts
 * the catch again, marks the day finished, ends the counted prey and puts the goods in the bag.
 * The sound display works by itself on repeating calls that start when it is enabled and stop when
 * it is disabled.
 */
#include "buildings/staff/hunter_displays.h"

#include "buildings/staff/hunt_system.h"
#include "combat/entity.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "data/language_mgr.h"
#include "data/tables/drop_config.h"
#include "data/tables/material_config.h"
#include "data/tables/unit_config.h"
#include "engine/audio/audio_source.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/input_smallmap.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/world/hunter_output_record.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTextHandedOver = 5093;
constexpr float kMarkLifetime = 2.0f;

const IHunterSystem* Hunter() {
    return Systems().hunterSystem.Get();
}

}  // namespace

void CHunterSceneDisplay::Describe(engine::Schema<CHunterSceneDisplay>& schema) {
    schema.Field("m_pTeamateIdle", &CHunterSceneDisplay::m_pTeamateIdle);
    schema.Field("m_pTeamateFight", &CHunterSceneDisplay::m_pTeamateFight);
    schema.Field("m_listFSM", &CHunterSceneDisplay::m_listFSM);
    schema.Method("Trigger", &CHunterSceneDisplay::Trigger);
    schema.Method("OnConfirmCallback", &CHunterSceneDisplay::OnConfirmCallback);
    schema.Method("CheckMonsterState", &CHunterSceneDisplay::CheckMonsterState);
    schema.Method("CheckTeamateState", &CHunterSceneDisplay::CheckTeamateState);
}

void CHunterSceneDisplay::OnMonoLaunchActive() {
    m_bInit = true;
    if (const IClockSystem* pClock = Systems().clockSystem.Get()) m_pInitGameTime = pClock->GetGameTimeDisplay();
    const IHunterSystem* pHunter = Hunter();
    // If today's catch was handed over before this display launched, it starts out as already
    // triggered.
    m_bAlreadyTrigger = pHunter && pHunter->IsFinish();
    // An inactive node is left alone here; OnEnabled makes the same checks when it is switched on,
    // now that m_bInit is set.
    if (!GetNode().IsActiveInHierarchy()) return;
    CheckMonsterState();
    CheckTeamateState();
}

void CHunterSceneDisplay::OnEnabled() {
    if (!m_bInit) return;
    CheckMonsterState();
    CheckTeamateState();
}

bool CHunterSceneDisplay::IsHuntingHour() const {
    const int nHour = HourOfDay();
    // The start hour counts as hunting and the finish hour does not, so the catch can be collected
    // from the finish hour on.
    return nHour >= CHunterSystem::kHuntStartHour && nHour < DGameConfig::nHunterDailyFinishTime;
}

void CHunterSceneDisplay::CheckMonsterState() {
    const IHunterSystem* pHunter = Hunter();
    // Before his first outing the prey nodes keep whatever state they have.
    if (!pHunter || !pHunter->IsActive() || pHunter->IsFirstDay()) return;
    const bool bAwake = IsHuntingHour();
    for (const auto& pFSM : m_listFSM) {
        if (pFSM) pFSM->GetNode().SetActive(bAwake);
    }
}

void CHunterSceneDisplay::CheckTeamateState() {
    engine::Node* pIdle = m_pTeamateIdle.Get();
    engine::Node* pFight = m_pTeamateFight.Get();
    const IHunterSystem* pHunter = Hunter();
    if (!pIdle || !pFight || !pHunter) return;
    // At most one of the two figures is visible. On his first day, after the hand-over and outside
    // hunting hours the idle one stands there; before he is taken on, both are hidden.
    const bool bHunting = pHunter->IsActive() && !pHunter->IsFinish() && !pHunter->IsFirstDay() && IsHuntingHour();
    pFight->SetActive(bHunting);
    pIdle->SetActive(!bHunting && pHunter->IsActive());
}

engine::OrderedMap<int, int> CHunterSceneDisplay::CountCatch(std::vector<engine::Ref<CFSMPart>>* listCounted) const {
    engine::OrderedMap<int, int> dicCatch;
    for (const auto& pFSM : m_listFSM) {
        // Prey already in its end state no longer counts, which keeps a finished machine out of a
        // later catch.
        if (!pFSM || pFSM->IsEndState()) continue;
        const CEntity* pEntity = pFSM->entity();
        const auto pHunterRow = pEntity ? FindConfig<sHunterConfig>(pEntity->nConfigID) : nullptr;
        const auto pDrop = pHunterRow ? FindConfig<sDropConfig>(pHunterRow->nDropID) : nullptr;
        if (!pDrop) continue;
        for (const auto& node : pDrop->listDrop) {
            int& nCount = dicCatch[node.nMaterialID];
            // The drop's maximum is used, with no random draw, so the window and the confirmation
            // reach the same numbers from the same prey. Two prey that drop up to 2 and 3 of one
            // material add up to 5.
            nCount = inte(nCount) + node.nMax;
        }
        // Prey without a usable drop row is not listed, so the caller does not send it to its end
        // state.
        if (listCounted) listCounted->push_back(pFSM);
    }
    return dicCatch;
}

void CHunterSceneDisplay::Trigger() {
    const IHunterSystem* pHunter = Hunter();
    if (!pHunter || !pHunter->IsActive()) return;
    sUI_Game_HunterOutput output;
    output.onClickConfirm = {this, &CHunterSceneDisplay::OnConfirmCallback};
    // When there is nothing to collect, the window still opens, with an empty catch.
    if (!pHunter->IsFinish() && !m_bAlreadyTrigger && !pHunter->IsFirstDay() && !IsHuntingHour()) {
        output.dicOutputMaterial = CountCatch(nullptr);
    }
    ShowWnd(eUIWnd::UI_Game_HunterOutput, std::move(output));
}

void CHunterSceneDisplay::OnConfirmCallback() {
    IHunterSystem* pHunter = Systems().hunterSystem.Get();
    // The conditions are tested again because the hour or the finish flag may have changed while
    // the window was open.
    if (!pHunter || !pHunter->IsActive() || pHunter->IsFinish() || m_bAlreadyTrigger || pHunter->IsFirstDay() ||
        IsHuntingHour())
        return;
    std::vector<engine::Ref<CFSMPart>> listCounted;
    // The catch is counted before any machine moves, since CountCatch leaves out prey in its end
    // state.
    const engine::OrderedMap<int, int> dicCatch = CountCatch(&listCounted);
    // The day's catch is taken before the prey's machines move, whatever their end states set off.
    pHunter->SetFinish(true);
    m_bAlreadyTrigger = true;
    for (const auto& pFSM : listCounted) {
        if (pFSM) pFSM->GotoEndState();
    }
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    for (const auto& [nMaterialID, nCount] : dicCatch) {
        if (pContainers) {
            pContainers->AddMaterialToContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag,
                                                nMaterialID, nCount, true);
        }
        // The goods have been added by now; a missing material row costs only the message.
        const auto pMaterial = FindConfig<sMaterialConfig>(nMaterialID);
        if (pMaterial && pTips)
            pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextHandedOver, pMaterial->Name(), nCount));
    }
}

void CHuntingDisplay::Describe(engine::Schema<CHuntingDisplay>& schema) {
    schema.Field("m_pAudioSource", &CHuntingDisplay::m_pAudioSource);
    schema.Field("m_pRandomNum", &CHuntingDisplay::m_pRandomNum);
    schema.Field("m_arrayAudioClip", &CHuntingDisplay::m_arrayAudioClip);
    schema.Field("m_pSmallmapPrefab", &CHuntingDisplay::m_pSmallmapPrefab);
    schema.Field("m_bShowGizmo", &CHuntingDisplay::m_bShowGizmo);
    schema.Field("m_pGizmoColor", &CHuntingDisplay::m_pGizmoColor);
    schema.Method("Tick", &CHuntingDisplay::Tick);
    schema.Method("CreatePrefab", &CHuntingDisplay::CreatePrefab);
}

void CHuntingDisplay::OnCreated() {
    DrawTarget();
}

void CHuntingDisplay::DrawTarget() {
    m_fTargetTickTime = CMathUtil::RandomRange(m_pRandomNum.Min, m_pRandomNum.Max, m_pRandomNum.Gap);
}

void CHuntingDisplay::OnEnabled() {
    // The random first delay spreads out the ticks of displays that are enabled together.
    CallRepeating(engine::RandomFloat(0, 1), TICK_TIME_GAP, &CHuntingDisplay::Tick);
}

void CHuntingDisplay::OnDisabled() {
    CancelAllCalls();
}

void CHuntingDisplay::Tick() {
    engine::AudioSource* pSource = m_pAudioSource.Get();
    const CEntity* pCharacter = CGameSceneMgr::Instance() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
    if (!pSource || !pCharacter) return;
    // Height is ignored in the distance. Ticks out of earshot return before the count, so the wait
    // pauses and goes on when the character comes back.
    if (glm::distance(engine::Flat(GetNode().Position()), engine::Flat(pCharacter->GetNode().Position())) >
        pSource->maxDistance)
        return;
    // The wait is counted in ticks, not seconds. With a target of 3, three ticks in range raise
    // the count and the fourth plays a sound.
    if (m_fTimeCount < m_fTargetTickTime) {
        m_fTimeCount += 1;
        return;
    }
    m_fTimeCount = 0;
    // The next wait is drawn before the clip is chosen, so an empty clip list or slot just skips
    // this sound.
    DrawTarget();
    if (m_arrayAudioClip.empty()) return;
    const auto& pClip = m_arrayAudioClip[engine::RandomInt(0, static_cast<int>(m_arrayAudioClip.size()))];
    if (!pClip) return;
    pSource->PlayOneShot(pClip);
    // A longer clip leaves more marks: a length of 6 gives 3 + 1 = 4.
    m_nCreatePrefabCount = engine::RoundToInt(pClip->Length() * 0.5f) + 1;
    CallRepeating(0, CREATE_TIME_GAP, &CHuntingDisplay::CreatePrefab);
}

void CHuntingDisplay::CreatePrefab() {
    // The repeating call ends itself: after 4 marks, the fifth call finds the count at 0 and
    // cancels.
    if (m_nCreatePrefabCount < 1) {
        CancelCall(&CHuntingDisplay::CreatePrefab);
        return;
    }
    // The count drops even without a template, so the calls still come to an end.
    --m_nCreatePrefabCount;
    if (engine::Node* pTemplate = m_pSmallmapPrefab.Get()) {
        // The position is read for each mark, so the marks follow a node that moves.
        CUIInputSmallmap::CreatePrefab(pTemplate, engine::Flat(GetNode().Position()), kMarkLifetime);
    }
}
