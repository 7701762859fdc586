/*
 * Drives two kinds of grazing animal that move off instead of striking back. Each machine's
 * OnCreateState builds a state graph that reads the creature's fight object: Watching and Fight
 * pull it out of its patrol, and a finished move leads on through the moving state's exit. The
 * moving states share CAIState_GridFlee, which asks its subclass for a threat and a distance,
 * picks a grid cell and starts a move there. Beside the graph, each machine listens to the same
 * fight object for side effects: a buff and head turning in one, sounds in the other. Without a
 * tuning record or a fight object no graph is built.
 */
#include "ai/creatures/grazers.h"

#include "ai/graph_builder.h"
#include "ai/places/navmesh_point_finder.h"
#include "ai/states/creature_reach_impl.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "core/asset_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"
#include "world/territory.h"

namespace {

using eFight = IFightObj::eFightObjState;

constexpr std::string_view kSoundIdle = "sound_chick.mp3";
constexpr std::string_view kSoundFlee = "sound_monster_chick_flee.mp3";
constexpr std::string_view kSoundDead = "sound_monster_chick_dead.mp3";
// The pheasant's call: first within this many seconds of waking, then every period drawn from the range.
constexpr float kIdleSoundFirstMax = 20;
constexpr float kIdleSoundPeriodMin = 20;
constexpr float kIdleSoundPeriodMax = 40;
// How long into a run, in seconds, the goat is let go by whoever fights it.
constexpr float kQuitFightSeconds = 1;

}  // namespace

// Both kinds depend on these three entries: the goat's record takes them in through Inherit, while
// CAIData_YeJi declares no Describe of its own and so uses this one.
void CAIData_FleeDistances::Describe(engine::Schema<CAIData_FleeDistances>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Flee_fDistTriggerWalkAway", &CAIData_FleeDistances::Flee_fDistTriggerWalkAway);
    schema.Field("Flee_fDistWalkAway", &CAIData_FleeDistances::Flee_fDistWalkAway);
    schema.Field("Flee_fDistRunAway", &CAIData_FleeDistances::Flee_fDistRunAway);
}

void CAIData_ShanYang::Describe(engine::Schema<CAIData_ShanYang>& schema) {
    schema.Inherit<CAIData_FleeDistances>();
    schema.Field("Custom_nHitBuff", &CAIData_ShanYang::Custom_nHitBuff, "buff");
}

// Back on its patrol while still watched or fought, the goat moves off again at once.
void CAIFSM_ShanYang::OnCreateState() {
    if (AutoLookAt* pLook = autoLookAt()) pLook->SubLookAt();
    const CEntity* pEntity = entity();
    if (!GetData<CAIData_ShanYang>() || !pEntity || !pEntity->GetNode().Get<IFightObj>()) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);

    // Patrol has no exit of its own, so only the two fight-state transitions lead out of it.
    graph
        .State<CAIState_PartrolTickFindTarget>(G::Root, eState::Partrol, G::Exit::None(), "stand", "walk", 0.2f, true,
                                               true)
        .Initial()
        .To<CAITransition_EnterFightObjState>(eState::Flee_RunAway, eFight::Fight)
        .To<CAITransition_EnterFightObjState>(eState::WalkAway, eFight::Watching);
    // A walk can still turn into a run when the fight begins. Otherwise it ends in Partrol once
    // its move finishes.
    graph.State<CAIState_ShanYang_Hide>(G::Root, eState::WalkAway, eState::Partrol, "walkaway")
        .To<CAITransition_EnterFightObjState>(eState::Flee_RunAway, eFight::Fight);
    // No transition leaves the run. It ends only through its own exit, so a run under way carries
    // on to its point even after the fight has been called off.
    graph.State<CAIState_ShanYang_Flee>(G::Root, eState::Flee_RunAway, eState::Partrol, "run");
}

void CAIFSM_ShanYang::OnActive() {
    CEntity* pEntity = entity();
    if (!pEntity || !pEntity->fightObj) return;
    m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onHitSucc, this, &CAIFSM_ShanYang::OnHitCallback);
    m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onStateEnter, this, &CAIFSM_ShanYang::OnStateEnter);
}

void CAIFSM_ShanYang::OnShutDown() {
    m_subscriptions.Clear();
}

// The machine listens rather than a state, so a hit adds the buff whether the goat is grazing,
// walking or running.
void CAIFSM_ShanYang::OnHitCallback(const sFightData& pFightData, const sFightResultData& /*pResultData*/) {
    const auto* pData = GetData<CAIData_ShanYang>();
    CEntity* pEntity = entity();
    if (pData && pEntity && pEntity->buffPart) pEntity->buffPart->AddBuff(pData->Custom_nHitBuff, pFightData.UID);
}

// Every Watching and Fight takes a hold on the head; only Idle gives one back.
void CAIFSM_ShanYang::OnStateEnter(IFightObj::eFightObjState eState) {
    AutoLookAt* pLook = autoLookAt();
    const CEntity* pEntity = entity();
    const IFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    if (!pLook || !pFight) return;
    if (eState == eFight::Idle) {
        pLook->UnSubLookAt();
        return;
    }
    // Every state other than Idle and Watching turns the head to the current target. With nobody
    // to look at, the method stops before it changes LookObj or takes a hold.
    const CEntity* pLookAt = eState == eFight::Watching ? pFight->GetCurWatching() : pFight->GetCurTarget();
    if (!pLookAt) return;
    pLook->LookObj = &pLookAt->GetNode();
    pLook->SubLookAt();
}

// The scopes are left only when the fight object settles back to Idle (or, watched, when a fight begins).
void CAIFSM_YeJi::OnCreateState() {
    const auto* pData = GetData<CAIData_YeJi>();
    const CEntity* pEntity = entity();
    if (!pData || !pEntity || !pEntity->GetNode().Get<IFightObj>()) return;
    using eState = eAIState;
    using G = CAIGraph<eState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eState::H_Normal);
    constexpr G::Scope Hide = G::In(eState::H_Hide);
    constexpr G::Scope Flee = G::In(eState::H_Flee);
    // Read once while the graph is built; the transitions get this number, so a later change to
    // the tuning record does not reach them.
    const float fNear = pData->Flee_fDistTriggerWalkAway;

    // The three root states are parents. Their transitions apply whichever child is current, so a
    // fight interrupts the patrol and the attract state alike.
    graph.State<CAIHState>(G::Root, eState::H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_EnterFightObjState>(eState::H_Flee, eFight::Fight)
        .To<CAITransition_EnterFightObjState>(eState::H_Hide, eFight::Watching);
    graph
        .State<CAIState_PartrolTickFindTarget>(Normal, eState::Normal_Partrol, eState::Normal_Attract, "stand", "walk",
                                               0.2f, true, true)
        .Initial();
    graph.State<CAIState_Attract>(Normal, eState::Normal_Attract, eState::Normal_Partrol, "stand");

    graph.State<CAIHState>(G::Root, eState::H_Hide, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::H_Normal, eFight::Idle)
        .To<CAITransition_EnterFightObjState>(eState::H_Flee, eFight::Fight);
    // Watched, the bird stands until the intruder is within fNear and in sight. A finished walk
    // comes back here, where the same test can send it off again: with fNear at 5, an intruder
    // still 4 away starts another walk.
    graph.State<CAIState_SetBehavior>(Hide, eState::Hide_Idle, G::Exit::None(), "stand", false)
        .Initial()
        .To<CAITransition_WatchingDistLOS>(G::At(Hide, eState::Hide_WalkAway), fNear, 0.2f);
    graph.State<CAIState_YeJi_Hide>(Hide, eState::Hide_WalkAway, eState::Hide_Idle, "walkaway");

    graph.State<CAIHState>(G::Root, eState::H_Flee, G::Exit::None())
        .To<CAITransition_EnterFightObjState>(eState::H_Normal, eFight::Idle);
    graph.State<CAIState_YeJi_Flee>(Flee, eState::Flee_RunAway, eState::Flee_Idle, "run");
    // A fight begins here, standing, although Flee_RunAway is declared first: Initial picks the
    // child, not the order. Being struck leads to the run, and a target that comes near in sight
    // leads to the walk.
    graph.State<CAIState_SetBehavior>(Flee, eState::Flee_Idle, G::Exit::None(), "stand", false)
        .Initial()
        .To<CAITransition_OnHit>(G::At(Flee, eState::Flee_RunAway))
        .To<CAITransition_TargetDistLOS>(G::At(Flee, eState::Flee_WalkAway), fNear, 0.2f);
    // A hit cuts the walk short and turns it into a run. The run has no such transition, so a hit
    // during it does not start it afresh.
    graph.State<CAIState_YeJi_Flee>(Flee, eState::Flee_WalkAway, eState::Flee_Idle, "walkaway")
        .To<CAITransition_OnHit>(G::At(Flee, eState::Flee_RunAway));
}

void CAIFSM_YeJi::OnActive() {
    m_pIdleClip = CAssetMgr::Instance().Get<engine::AudioClip>(kSoundIdle);
    m_pFleeClip = CAssetMgr::Instance().Get<engine::AudioClip>(kSoundFlee);
    m_pDeadClip = CAssetMgr::Instance().Get<engine::AudioClip>(kSoundDead);
    // Both numbers are drawn once per activation, not once per call. With a first delay of 7 and a
    // period of 31, the sound is due at 7, 38 and 69 seconds, so several birds soon fall out of
    // step.
    CallRepeating(engine::RandomFloat(0, kIdleSoundFirstMax),
                  engine::RandomFloat(kIdleSoundPeriodMin, kIdleSoundPeriodMax), &CAIFSM_YeJi::PlaySound_Idle);
    CEntity* pEntity = entity();
    if (!pEntity || !pEntity->fightObj) return;
    m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onHitSucc, this, &CAIFSM_YeJi::OnHitCallback);
    m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onDead, this, &CAIFSM_YeJi::OnDeadCallback);
}

void CAIFSM_YeJi::OnShutDown() {
    // The call repeats until it is cancelled, so it has to be stopped here along with the
    // subscriptions.
    CancelCall(&CAIFSM_YeJi::PlaySound_Idle);
    m_subscriptions.Clear();
}

void CAIFSM_YeJi::OnRelease() {
    CancelCall(&CAIFSM_YeJi::PlaySound_Idle);
}

// Heard while it wanders or stands watched, never in a fight.
void CAIFSM_YeJi::PlaySound_Idle() {
    // The ids compared are those of the parents, which covers all their children. The -1 for no
    // state matches nothing, because the enum starts at 0. The repeating call is not stopped
    // during a fight, only kept silent, so the sound returns on its old beat.
    const IAIState* pCur = GetCurState();
    const int nState = pCur ? pCur->GetStateID() : -1;
    if (nState == static_cast<int>(eAIState::H_Normal) || nState == static_cast<int>(eAIState::H_Hide))
        PlayOnEntity(m_pIdleClip);
}

// Tied to the hit, not to the flight: it plays at each hit reported, even when the bird is already
// running and no state changes.
void CAIFSM_YeJi::OnHitCallback(const sFightData& /*pFightData*/, const sFightResultData& /*pResultData*/) {
    PlayOnEntity(m_pFleeClip);
}

void CAIFSM_YeJi::OnDeadCallback(const sFightData& /*pFightData*/, const sFightResultData& /*pResultData*/) {
    PlayOnEntity(m_pDeadClip);
}

void CAIFSM_YeJi::PlayOnEntity(const std::shared_ptr<engine::AudioClip>& pClip) const {
    const CEntity* pEntity = entity();
    if (pClip && pEntity && pEntity->audioSource) pEntity->audioSource->PlayOneShot(pClip);
}

CAIState_GridFlee::CAIState_GridFlee(std::string szBehaviorName) : m_move(std::move(szBehaviorName)) {}

void CAIState_GridFlee::OnActive() {
    const CEntity* pThreat = Threat();
    if (pThreat) FindPosFlee(pThreat->GetNode());
}

// A creature without a territory finds no valid cell, and the finder gives back its own place.
bool CAIState_GridFlee::FindPosFlee(const engine::Node& threat) {
    // The move's finish callback is what normally ends the state. Without a configured behaviour
    // no move would start and that callback would not come, so the state leaves by itself here.
    const CBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors || !pBehaviors->GetBehaviorConfig(m_move.BehaviorName())) {
        GoToExitState();
        return false;
    }
    const CAIData* pData = GetData();
    const CRandomNum* pDistance = Distance();
    if (!pData || !pDistance || !transform() || !CGameSceneMgr::Instance()) return false;
    // The draw happens once per move, so two flights from the same threat can differ in length.
    const float fDistance = pDistance->Draw();
    if (fDistance == 0) return false;
    const engine::Vec3 v3Threat = threat.Position();
    // The centre decides what the distance means. With 12 drawn, the goat's grid reaches 12 about
    // its attacker, while the pheasant's in a fight reaches 12 about the bird.
    const engine::Vec3 v3Centre = CentredOnItself() ? transform()->Position() : v3Threat;
    const CNavmeshPointFinder::IsValidPosDelegate isValid = [this](engine::Vec3 v3Pos) { return IsValidPos(v3Pos); };
    const engine::Vec3 v3Point =
        creature_reach::GridFleePoint(*pData, FootprintOf(*this), v3Threat, v3Centre, fDistance, isValid, false);
    return m_move.Go(*this, v3Point, {this, &CAIState_GridFlee::OnFinishCallback});
}

// Tests every candidate cell against the territory held by the fight object, not against the
// distance or the threat.
bool CAIState_GridFlee::IsValidPos(engine::Vec3 v3Pos) const {
    const IFightObj* pFight = FightOf(*this);
    return creature_reach::InsideTerritory(pFight ? pFight->territory() : nullptr, v3Pos);
}

void CAIState_GridFlee::OnFinishCallback() {
    GoToExitState();
}

void CAIState_GridFlee::OnBreakOff() {
    Leave();
}

void CAIState_GridFlee::OnShutDown() {
    Leave();
}

// Breaking off and shutting down both come through here, so the move behaviour is taken off
// whichever way the state ends. An override has to call this version as well.
void CAIState_GridFlee::Leave() {
    RemoveBehaviors(*this, {m_move.BehaviorName()});
}

CEntity* CAIState_ShanYang_Flee::Threat() const {
    const IFightObj* pFight = FightOf(*this);
    return pFight ? pFight->GetCurTarget() : nullptr;
}

const CRandomNum* CAIState_ShanYang_Flee::Distance() const {
    const auto* pData = GetData<CAIData_ShanYang>();
    return pData ? &pData->Flee_fDistRunAway : nullptr;
}

// Replaces the base version, because the run must know whether it found an attacker. The
// subscription comes before Start, since Start can already end the state, and Leave must then find
// it in order to clear it.
void CAIState_ShanYang_Flee::OnActive() {
    m_bStarted = false;
    if (IFightObj* pFight = FightOf(*this))
        m_subscriptions.Add(*pFight, &IFightObj::onHitSucc, this, &CAIState_ShanYang_Flee::OnHit);
    Start();
}

bool CAIState_ShanYang_Flee::Start() {
    const CEntity* pThreat = Threat();
    if (!pThreat) return false;
    // Set before the move is asked for, because FindPosFlee may leave the state. The count
    // restarts too, so time spent waiting for an attacker is not counted.
    m_bStarted = true;
    m_fQuitFightCount = 0;
    FindPosFlee(pThreat->GetNode());
    return true;
}

// A goat that began its run with nobody to run from waits for an attacker, and gives up once the fight is over.
void CAIState_ShanYang_Flee::OnUpdate() {
    if (!m_bStarted) {
        const IFightObj* pFight = FightOf(*this);
        if (Start()) return;
        if (!pFight || pFight->GetState() != eFight::Fight) GoToExitState();
        return;
    }
    // Once the second is full the count stays there, which makes ForceQuitFight happen once. With
    // frames of 0.4 s the count goes 0.4, 0.8, 1.2: the third frame quits the fight and later ones
    // return here.
    if (m_fQuitFightCount >= kQuitFightSeconds) return;
    m_fQuitFightCount += engine::Time::Delta();
    if (m_fQuitFightCount < kQuitFightSeconds) return;
    if (IFightObj* pFight = FightOf(*this)) pFight->ForceQuitFight();
}

// A hit within the first second changes nothing, so steady blows cannot put off the quitting. A
// hit at 3 s sets the count back to 0, and the fight is quit again at about 4 s.
void CAIState_ShanYang_Flee::OnHit(const sFightData& /*pFightData*/, const sFightResultData& /*pResultData*/) {
    if (m_fQuitFightCount >= kQuitFightSeconds) m_fQuitFightCount = 0;
}

void CAIState_ShanYang_Flee::Leave() {
    m_subscriptions.Clear();
    CAIState_GridFlee::Leave();
}

// Walking off looks to the creature being watched, and running to the current target. The fight
// object keeps the two apart, so swapping them would leave the state without a threat.
CEntity* CAIState_ShanYang_Hide::Threat() const {
    const IFightObj* pFight = FightOf(*this);
    return pFight ? pFight->GetCurWatching() : nullptr;
}

const CRandomNum* CAIState_ShanYang_Hide::Distance() const {
    const auto* pData = GetData<CAIData_ShanYang>();
    return pData ? &pData->Flee_fDistWalkAway : nullptr;
}

CEntity* CAIState_YeJi_Hide::Threat() const {
    const IFightObj* pFight = FightOf(*this);
    return pFight ? pFight->GetCurWatching() : nullptr;
}

const CRandomNum* CAIState_YeJi_Hide::Distance() const {
    const auto* pData = GetData<CAIData_YeJi>();
    return pData ? &pData->Flee_fDistWalkAway : nullptr;
}

CEntity* CAIState_YeJi_Flee::Threat() const {
    const IFightObj* pFight = FightOf(*this);
    return pFight ? pFight->GetCurTarget() : nullptr;
}

// For the walk as for the run.
const CRandomNum* CAIState_YeJi_Flee::Distance() const {
    const auto* pData = GetData<CAIData_YeJi>();
    return pData ? &pData->Flee_fDistRunAway : nullptr;
}
