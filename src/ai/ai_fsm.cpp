/*
 * Drives one creature's state graph: it builds the graph, starts and stops it, and feeds it
 * frames, contacts, observers, noises and fight notices. Create builds the graph and listens to
 * the creature's parts until Release; Active starts the current state and listens to the fight
 * object; ShutDown reverses that and rewinds to the initial state, so that the machine can start
 * again. m_bIsActive gates the state's steps and contacts. The late-frame and physics hooks may
 * rest while idle, so a start or a stop has to wake them. The creature's footprint is registered
 * with the scene manager under its UID.
 */
#include "ai/ai_fsm.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ai/ai_data.h"
#include "ai/noise.h"
#include "ai/places/npc_attract.h"
#include "ai/state_base.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "engine/base/preferences.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"
#include "world/observer/observer.h"

namespace {

constexpr int kDifficultyEasy = 1;
constexpr float kMoveBackSeconds = 0.15f;
constexpr std::string_view kMindTemplateEnding = "_mind";

}  // namespace

void CAIFSM::Describe(engine::Schema<CAIFSM>& schema) {
    schema.Method("Active", &CAIFSM::Active);
    schema.Method("ShutDown", &CAIFSM::ShutDown);
}

void CAIFSM::Create() {
    // Looked up before the hooks below, so that an OnCreate or OnCreateState override can already
    // use autoLookAt().
    m_pAutoLookAt = GetNode().GetInChildren<AutoLookAt>(engine::Inactive::Include);
    OnCreate();
    OnCreateState();
    // Needs the initial state that OnCreateState sets. The state is only made current here; it
    // starts to run in Active.
    ReturnToInitState();
    CEntity* pEntity = entity();
    if (pEntity && pEntity->movementPart) {
        CMovementPart& movement = *pEntity->movementPart;
        m_partsHeard.Add(movement, &CMovementPart::onDestinationSet, this, &CAIFSM::OnDestinationSetCallback);
        m_partsHeard.Add(movement, &CMovementPart::onDestinationReach, this, &CAIFSM::OnDestinationReachCallback);
        // A stop on the way is handled as an arrival: either way the footprint goes to where the
        // creature now stands.
        m_partsHeard.Add(movement, &CMovementPart::onDestinationStop, this, &CAIFSM::OnDestinationReachCallback);
    }
    if (pEntity && pEntity->fightObj) pEntity->fightObj->Create();
    // The call inside is virtual, so a kind that overrides FindNPCAttractAreaMethod also changes
    // what the data's users get.
    if (CAIData* pData = GetData())
        pData->Partrol_methodFindNPCAttractArea = [this] { return FindNPCAttractAreaMethod(); };
    if (CObserver* pObserver = GetNode().Get<CObserver>()) {
        m_partsHeard.Add(*pObserver, &CObserver::onEnter, this, &CAIFSM::OnObserverEnter);
        m_partsHeard.Add(*pObserver, &CObserver::onExit, this, &CAIFSM::OnObserverExit);
        m_partsHeard.Add(*pObserver, &CObserver::onInitializeWithoutObserver, this,
                         &CAIFSM::OnInitializeWithoutObserver);
    }
    // Before any noise transition, so that the source is stored before one of them switches states.
    if (CNoiseListener* pListener = GetNode().Get<CNoiseListener>())
        m_partsHeard.Add(*pListener, &CNoiseListener::onReceiveNoise, this, &CAIFSM::OnReceiveNoise);
}

void CAIFSM::NoteRequiredBehaviour(std::string_view szName) {
    // Keeps each name once, in the order first asked for: "a", "b", "a" is recorded as "a", "b".
    if (std::ranges::find(m_listRequiredBehaviour, szName) == m_listRequiredBehaviour.end())
        m_listRequiredBehaviour.emplace_back(szName);
}

std::vector<std::string> CAIFSM::MissingBehaviours() const {
    // Before the entity has gathered its parts (as in the content check), the part is looked up directly.
    const CEntity* pEntity = entity();
    const CBehaviorPart* pBehaviors = pEntity ? pEntity->behaviorPart.Get() : nullptr;
    if (!pBehaviors && pEntity) pBehaviors = pEntity->GetNode().Get<CBehaviorPart>();
    std::vector<std::string> missing;
    for (const std::string& szName : m_listRequiredBehaviour) {
        // Without a behaviour part, every recorded name counts as missing.
        if (!pBehaviors || !pBehaviors->GetBehaviorConfig(szName)) missing.push_back(szName);
    }
    return missing;
}

// No hook has run: the graph is built only to learn what it asks for, and taken down again. A template named for a
// creature's mind alone ("robber_mind") leaves behaviours to the templates that build on it, so it is not refused.
void CAIFSM::FindFaults(std::vector<std::string>& faults) const {
    if (GetNode().Name().ends_with(kMindTemplateEnding)) return;
    auto& self = const_cast<CAIFSM&>(*this);
    // Recorded names count as a sign of a built graph too, so a live machine is neither built a
    // second time nor torn down below.
    const bool bBuilt = InitState() != nullptr || !m_listRequiredBehaviour.empty();
    if (!bBuilt) self.OnCreateState();
    for (const std::string& szName : MissingBehaviours())
        faults.push_back(fmt::format("the creature's mind asks for the behaviour \"{}\", which it lacks", szName));
    if (bBuilt) return;
    self.ReleaseGraph();
    // The names are stored apart from the graph. Left behind, they would make the next check take
    // the graph for built and skip OnCreateState.
    self.m_listRequiredBehaviour.clear();
}

void CAIFSM::Active() {
    // A second start without a stop would subscribe everything twice.
    if (m_bIsActive) return;
    IAIState* pCur = GetCurState();
    // Without a current state nothing is started and the machine stays inactive, so a later call
    // can try again.
    if (!pCur) return;
    PutFootprint(GetNode().Position());
    // The state and the any-state transitions start while IsActive() is still false; it turns true
    // only after the fight object is running and heard.
    pCur->Active();
    ActivateAnyStateTransitions();
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) {
        IFightObj& fightObj = *pEntity->fightObj;
        fightObj.Active();
        // Target and watching notices share the same two handlers, so the head follows whichever
        // was announced last.
        m_fightHeard.Add(fightObj, &IFightObj::onTargetFirstSet, this, &CAIFSM::SetAutoLookAtTarget);
        m_fightHeard.Add(fightObj, &IFightObj::onTargetChange, this, &CAIFSM::SetAutoLookAtTarget);
        m_fightHeard.Add(fightObj, &IFightObj::onWatchingFirstSet, this, &CAIFSM::SetAutoLookAtTarget);
        m_fightHeard.Add(fightObj, &IFightObj::onWatchingChange, this, &CAIFSM::SetAutoLookAtTarget);
        m_fightHeard.Add(fightObj, &IFightObj::onTargetRemove, this, &CAIFSM::RemoveAutoLookAtTarget);
        m_fightHeard.Add(fightObj, &IFightObj::onWatchingRemove, this, &CAIFSM::RemoveAutoLookAtTarget);
        m_fightHeard.Add(fightObj, &IFightObj::onDead, this, &CAIFSM::OnDead);
        m_fightHeard.Add(fightObj, &IFightObj::onHitSucc, this, &CAIFSM::OnHitSuccMoveBack);
    }
    AdjustHPByDifficulty();
    m_bIsActive = true;
    // The hooks may have gone to rest while the machine was stopped, since a stopped machine
    // counts as idle.
    WakeSteps();
    // Last, so that an override finds the state, the fight object and the active flag all in
    // place.
    OnActive();
}

void CAIFSM::ShutDown() {
    if (!m_bIsActive) return;
    // First, so that an override still finds the state and the fight object running.
    OnShutDown();
    CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) pEntity->fightObj->ShutDown();
    // Cleared only after the fight object's own ShutDown, so whatever it announces during that
    // call is still heard.
    m_fightHeard.Clear();
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Instance(); pMgr && pEntity) pMgr->RemoveNavmeshNode(pEntity->UID);
    if (IAIState* pCur = GetCurState()) pCur->ShutDown();
    if (pEntity && pEntity->behaviorPart) pEntity->behaviorPart->ClearBehavior();
    ShutDownAnyStateTransitions();
    m_bIsActive = false;
    WakeSteps();
    // Comes after the old state was shut down and the flag cleared; the next Active then begins
    // from the initial state, not from where the machine stopped.
    ReturnToInitState();
}

// Leaves the machine as it stands: it is not shut down first.
void CAIFSM::Release() {
    m_partsHeard.Clear();
    // Released while still running, it would otherwise go on hearing of hits and deaths.
    m_fightHeard.Clear();
    if (CEntity* pEntity = entity(); pEntity && pEntity->fightObj) pEntity->fightObj->Release();
    // Runs before the data reference and the graph are dropped, so an override can still reach
    // both.
    OnRelease();
    _pAIData = {};
    ReleaseGraph();
}

CAIData* CAIFSM::GetData() const {
    // The component is searched for only while the cached reference is empty; a creature without
    // one is searched again on each call and gives null.
    if (!_pAIData) _pAIData = GetNode().Get<CAIData>();
    return _pAIData.Get();
}

void CAIFSM::OnFrame() {
    // A waiting change of state is taken before the step, and the current state is read afresh
    // below, so this frame already belongs to the new state.
    if (m_bIsActive) SwitchPending();
    if (IAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->FrameUpdate();
    // Runs on a stopped machine as well; an override that needs a running one has to check
    // IsActive().
    OnUpdate();
}

void CAIFSM::OnLateFrame() {
    StepResting(Hook::LateFrame, &IAIState::LateFrameUpdate, &CAIFSM::OnLateUpdate);
}

void CAIFSM::OnPhysicsStep() {
    StepResting(Hook::PhysicsStep, &IAIState::PhysicsUpdate, &CAIFSM::OnFixedUpdate);
}

// A crowd's machines lie all over memory, and most of their states have nothing to do after the frame or in a physics
// step: such a step is let rest until a start, a stop or a change of states (`WakeSteps`).
void CAIFSM::StepResting(Hook eHook, void (IAIState::*stateStep)(), void (CAIFSM::*ownStep)()) {
    // With no running state there is nothing to step, so the answer stays idle and a stopped
    // machine's hook can rest.
    bool bIdle = true;
    if (IAIState* pCur = GetCurState(); m_bIsActive && pCur) {
        // Cleared first, so that a pointer left by an earlier step, perhaps another creature's,
        // cannot pass for this state's answer.
        g_pIdleStateStep = nullptr;
        (pCur->*stateStep)();
        // The state counts as idle only if its own pointer was left here and it is still current.
        // After a switch inside the step the new state has not been asked yet, so the hook must go
        // on.
        bIdle = std::exchange(g_pIdleStateStep, nullptr) == pCur && GetCurState() == pCur;
    }
    m_bOwnStepIdle = false;
    (this->*ownStep)();
    // The base OnLateUpdate and OnFixedUpdate set this flag; an override that does not set it
    // keeps its hook running. Reading also resets it, so one hook's answer never serves the other.
    // Example: an idle state with such an override gives false here, and the hook is not rested.
    if (!std::exchange(m_bOwnStepIdle, false) || !bIdle) return;
    m_bStepsResting = true;
    SetHookResting(eHook, true);
}

void CAIFSM::WakeSteps() {
    // One flag stands for both hooks, so both are woken even if only one was resting; with none
    // resting the call costs next to nothing.
    if (!std::exchange(m_bStepsResting, false)) return;
    SetHookResting(Hook::LateFrame, false);
    SetHookResting(Hook::PhysicsStep, false);
}

void CAIFSM::OnTriggerEntered(engine::Collider& other) {
    if (IAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->OnContactEnter(other.GetNode());
}

void CAIFSM::OnTriggerStayed(engine::Collider& other) {
    if (IAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->OnContactStay(other.GetNode());
}

void CAIFSM::OnTriggerLeft(engine::Collider& other) {
    if (IAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->OnContactExit(other.GetNode());
}

// The observer's notices reach the state whether or not the machine runs.
void CAIFSM::OnObserverEnter(CObserver* pObserver) {
    if (IAIState* pCur = GetCurState(); pCur && pObserver) pCur->OnObserverEnter(*pObserver);
}

void CAIFSM::OnObserverExit(CObserver* pObserver) {
    if (IAIState* pCur = GetCurState(); pCur && pObserver) pCur->OnObserverExit(*pObserver);
}

void CAIFSM::OnInitializeWithoutObserver() {
    if (IAIState* pCur = GetCurState()) pCur->OnInitializeWithoutObserver();
}

void CAIFSM::OnReceiveNoise(engine::Node* pSource) {
    if (CAIData* pData = GetData()) pData->CheckNoise_pTargetObject = pSource;
    if (IAIState* pCur = GetCurState()) pCur->OnReceiveNoise(pSource);
}

void CAIFSM::SetAutoLookAtTarget(CEntity* pTarget) {
    // The hold and the release work on the same m_bSubAutoLookAt, so both have to go through this
    // pair of methods. A null target is passed on as a null node.
    if (m_pAutoLookAt) HoldLookAt(*m_pAutoLookAt, pTarget ? &pTarget->GetNode() : nullptr, m_bSubAutoLookAt);
}

void CAIFSM::RemoveAutoLookAtTarget() {
    if (m_pAutoLookAt) ReleaseLookAt(*m_pAutoLookAt, m_bSubAutoLookAt);
}

void CAIFSM::OnDead(const sFightData& /*pFightData*/, const sFightResultData& /*pResultData*/) {
    // Stops the state and the any-state transitions only: m_bIsActive stays set and the fight
    // object is still heard until ShutDown or Release.
    ShutDownCurStateAndAnyState();
    CEntity* pEntity = entity();
    if (pEntity && pEntity->rotationPart) pEntity->rotationPart->Rotate2End();
}

std::vector<IFightObj*> CAIFSM::FindTargetMethod() const {
    std::vector<IFightObj*> listTarget;
    CEntity* pEntity = entity();
    IFightObj* pSelf = pEntity ? pEntity->fightObj.Get() : nullptr;
    // Without a fight object or a fight system the result is an empty list, not an error.
    if (!pSelf || !Systems().fightSystem || !Systems().fightSystem->fightObjSystem()) return listTarget;
    const engine::Vec3 v3Self = pEntity->GetNode().Position();
    const std::vector<int> listEnemyCamp = pSelf->ListEnemyCamp();
    for (IFightObj* pOther : Systems().fightSystem->fightObjSystem()->GetNear(
             {v3Self.x, v3Self.y}, pSelf->Target_SearchR(), &listEnemyCamp)) {
        const CEntity* pOtherEntity = pOther ? pOther->entity() : nullptr;
        if (!pOtherEntity) continue;
        const engine::Vec3 v3Other = pOtherEntity->GetNode().Position();
        const engine::Vec2 v2Self{v3Self.x, v3Self.y};
        const engine::Vec2 v2Other{v3Other.x, v3Other.y};
        // Measured in the plane, with z ignored; a target at exactly the search radius still
        // counts. With radius 5, an offset of (3, 4) is kept and (4, 4), about 5.66 away, is
        // dropped.
        if (glm::length(v2Other - v2Self) > pSelf->Target_SearchR()) continue;
        if (!CNavmeshUtil::CheckLOS(v2Self, v2Other)) continue;
        listTarget.push_back(pOther);
    }
    return listTarget;
}

// The least full place relative to its capacity; of equal scores a later one wins half of the time.
CNPCAttract* CAIFSM::FindNPCAttractAreaMethod() {
    CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    const CAIData* pData = GetData();
    if (!pMgr || !pData) return nullptr;
    const CNPCAttract* pCurrent = pData->Partrol_pNPCAttractArea.Get();
    CNPCAttract* pBest = nullptr;
    float fBestScore = 0;
    // Walks a copy of the list, so that a change to the manager's own list during the loop cannot
    // upset it.
    for (const engine::Ref<CNPCAttract>& pArea : std::vector(pMgr->GetNPCAttractAreaList())) {
        if (!pArea || pArea.Get() == pCurrent) continue;
        if (!pArea->CanEnter(entity(), pData->Partrol_listNpcAttractEnumInfo)) continue;
        const float fScore = pArea->GetScore();
        // Starting from 0, a negative score never wins and a score of 0 can win only by the toss
        // below. With 0.2, 0.5, 0.5 the second place replaces the first, and the third then
        // replaces the second half of the time.
        if (fScore > fBestScore) {
            pBest = pArea.Get();
            fBestScore = fScore;
        } else if (fScore == fBestScore && engine::RandomFloat() <= 0.5f) {
            pBest = pArea.Get();
        }
    }
    return pBest;
}

void CAIFSM::OnDestinationSetCallback(engine::Vec3 v3TargetPos) {
    // The footprint is put at the goal as soon as it is set, before the creature gets there.
    PutFootprint(v3TargetPos);
}

void CAIFSM::OnDestinationReachCallback(engine::Vec3 /*v3TargetPos*/) {
    PutFootprint(GetNode().Position());
}

void CAIFSM::OnHitSuccMoveBack(const sFightData& /*pFightData*/, const sFightResultData& pResultData) {
    const CAIData* pData = GetData();
    if (!pData || pData->Base_Hit_fMovebackDist <= 0) return;
    engine::Node& node = entity() ? entity()->GetNode() : GetNode();
    // Done before the checks below, so a running move ends even when the new one is refused.
    engine::tween::Kill(node);
    const engine::Vec3 v3Pos = node.Position();
    const engine::Vec2 v2From{v3Pos.x, v3Pos.y};
    // The shift follows the attack direction: from (2, 3) with direction (1, 0) and distance 0.5
    // the creature goes to (2.5, 3). The direction is not normalised here, so its length scales
    // the distance.
    const engine::Vec2 v2To{v3Pos.x + pResultData.v3AttackDir.x * pData->Base_Hit_fMovebackDist,
                            v3Pos.y + pResultData.v3AttackDir.y * pData->Base_Hit_fMovebackDist};
    // The end point must lie on the navmesh with a clear line to it; otherwise the creature stays
    // where it is, with no shorter move tried.
    if (!CNavmeshUtil::PointIsOnNavmesh(v2To) || !CNavmeshUtil::CheckLOS(v2From, v2To)) return;
    engine::tween::Move(node, {v2To.x, v2To.y, 0}, kMoveBackSeconds).Linear();
}

void CAIFSM::PutFootprint(engine::Vec3 v3Pos) const {
    CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    CEntity* pEntity = entity();
    if (!pMgr || !pEntity) return;
    const CAIData* pData = GetData();
    // ShutDown removes the node by the same UID. The radius is asked for even when the creature
    // has no data.
    pMgr->AddNavmeshNode({pEntity->UID, MoveRadiusOf(pData), v3Pos});
}

// Only once in the machine's life, and never undone.
void CAIFSM::AdjustHPByDifficulty() {
    if (m_bInitHPByDifficulty) return;
    // Set before the checks, so a creature passed over at its first start is not lowered later,
    // even if the difficulty changes. Without it, each restart would take off another fifth.
    m_bInitHPByDifficulty = true;
    CEntity* pEntity = entity();
    if (!GetNode().Get<CAIEnemyTag>() || !pEntity || !pEntity->propertyPart) return;
    // An unset preference reads as 0, which is not the easy value, so the hit points stay as they
    // are.
    if (engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY, 0) != kDifficultyEasy) return;
    CPropertyPart& properties = *pEntity->propertyPart;
    const int nHP = properties.GetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, 0);
    const int nMaxHP = properties.GetValue(ePropValueType::Original, DPropertyKey::hp_shangxian, 0);
    // Current and maximum are lowered alike and rounded down: 57 of 100 becomes 45 of 80, since 57
    // * 0.8 is 45.6.
    properties.SetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, static_cast<int>(std::floor(nHP * 0.8)));
    properties.SetValue(ePropValueType::Original, DPropertyKey::hp_shangxian,
                        static_cast<int>(std::floor(nMaxHP * 0.8)));
}
