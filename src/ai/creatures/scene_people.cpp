/*
 * Drives four kinds of people in a scene: townspeople who flee from a target or fight back when
 * hit, a greeter who turns to the player and talks, a runner who goes to one point and disappears,
 * and a circler who keeps a fixed thing between itself and the player. Each machine builds its
 * graph in OnCreateState; the townsperson and the greeter nest smaller states inside outer ones.
 * States start behaviours on activation or from timed updates, go on in finish callbacks, and
 * remove their behaviours when they are left. Timers are counts of frame time held by the state or
 * transition that uses them.
 */
#include "ai/creatures/scene_people.h"

#include <limits>

#include "ai/graph_builder.h"
#include "ai/states/creature_reach.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "ai/states/watch_states.h"
#include "ai/transitions.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

namespace {

using eFight = IFightObj::eFightObjState;
using eDist = CAITransition_CharacterDist::eCompareType;

/// A townsperson's states, in the order its graph makes them; the ids are its own.
enum class eTownsState {
    // Normal, Fight and Flee are the outer states. The other six are nested in them, two each:
    // Partrol and Attract in Normal, Seek and Attack in Fight, Run and Stand in Flee.
    Normal = 0,
    Fight = 1,
    Flee = 2,
    Partrol = 3,
    Attract = 4,
    Seek = 5,
    Attack = 6,
    Run = 7,
    Stand = 8
};

// Half of the hits make a townsperson fight back; half a minute without one calms it.
constexpr float kFightBackPercent = 50;
constexpr float kCalmDownSeconds = 30;
// A greeter tests the player's distance this often, in seconds.
constexpr float kGreetTestSeconds = 0.5f;
// A circler looks for its place across the tied thing this often, in seconds.
constexpr float kRoundFindSeconds = 0.1f;
// At or below this flat length a direction counts as zero, which keeps a division by it from
// giving infinities or NaN.
constexpr float kNearZero = 1e-5f;

}  // namespace

void CAIData_NPCAttractable::Describe(engine::Schema<CAIData_NPCAttractable>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("nTargetBuffID", &CAIData_NPCAttractable::nTargetBuffID);
    schema.Field("nOnDeadBuffID", &CAIData_NPCAttractable::nOnDeadBuffID);
}

void CAIFSM_NPCAttractable::OnCreateState() {
    using G = CAIGraph<eTownsState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eTownsState::Normal);
    constexpr G::Scope Fight = G::In(eTownsState::Fight);
    constexpr G::Scope Flee = G::In(eTownsState::Flee);

    // Two ways lead out of Normal: a hit that passes the percent roll goes to Fight, and having a
    // target goes to Flee. The state's own update keeps asking the fight object to look for that
    // target.
    graph.State<CAIHState_NPCAttractable_Normal>(G::Root, eTownsState::Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_NPCAttractable_OnHitPercent>(eTownsState::Fight, kFightBackPercent)
        .To<CAITransition_HaveTarget>(eTownsState::Flee);
    graph.State<CAIState_Partrol>(Normal, eTownsState::Partrol, eTownsState::Attract, "stand", "walk").Initial();
    graph.State<CAIState_Attract>(Normal, eTownsState::Attract, eTownsState::Partrol, "stand");
    // The calm-down transition is the one way out of Fight. Inside it, Seek and Attack are each
    // other's exit state, so the person goes round between them until that transition fires.
    graph.State<CAIHState>(G::Root, eTownsState::Fight, G::Exit::None())
        .To<CAITransition_NPCAttractable_Attack2Partrol>(eTownsState::Normal, kCalmDownSeconds);
    graph.State<CAIState_Seek>(Fight, eTownsState::Seek, eTownsState::Attack, "seek", true, -1).Initial();
    graph.State<CAIState_Attack>(Fight, eTownsState::Attack, eTownsState::Seek, "attack", false);
    graph.State<CAIHState_NPCAttractable_Flee>(G::Root, eTownsState::Flee, G::Exit::None())
        .To<CAITransition_NPCAttractable_OnHitPercent>(eTownsState::Fight, kFightBackPercent)
        .To<CAITransition_EnterFightObjState>(eTownsState::Normal, eFight::Idle);
    graph.State<CAIState_NPCAttractable_Flee>(Flee, eTownsState::Run, eTownsState::Stand, "flee").Initial();
    // Flight is made of separate legs: Run exits to Stand, and Stand goes back to Run on a hit or
    // by the distance test. Both targets are given through the Flee scope because Run is nested
    // there. The trigger distance is read once, while the graph is built, so a later change to the
    // data does not reach this transition.
    graph.State<CAIState_NPCAttractable_FleeStand>(Flee, eTownsState::Stand, G::Exit::None(), "stand")
        .To<CAITransition_OnHit>(G::At(Flee, eTownsState::Run))
        .To<CAITransition_TargetDistLOS>(G::At(Flee, eTownsState::Run),
                                         GetData() ? GetData()->Flee_fTriggerDistance : 0, 1.0f);

    if (CEntity* pEntity = entity(); pEntity && pEntity->fightObj)
        m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onDead, this, &CAIFSM_NPCAttractable::OnDead);
}

void CAIFSM_NPCAttractable::OnRelease() {
    // Dropped before the base class releases its part, so the fight object's onDead no longer
    // calls into a machine that is being taken down.
    m_subscriptions.Clear();
    CAIFSM_Avatarable::OnRelease();
}

void CAIHState_NPCAttractable_Normal::OnActive() {
    CAIHState::OnActive();
    // A random start spreads the target searches of people activated in the same frame. If one
    // draws 0 and another half of SUB_GAP_TIME, the second searches half a gap earlier, and they
    // stay apart afterwards.
    m_fTimeCount = engine::RandomFloat(0, SUB_GAP_TIME);
}

void CAIHState_NPCAttractable_Normal::OnUpdate() {
    CAIHState::OnUpdate();
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount <= SUB_GAP_TIME) return;
    m_fTimeCount = 0;
    if (IFightObj* pFight = FightOf(*this)) pFight->TickFindTarget();
}

CAIState_NPCAttractable_Flee::CAIState_NPCAttractable_Flee(std::string moveBehaviorName)
    : m_szMoveBehaviorName(std::move(moveBehaviorName)) {}

// Runs one leg of Flee_fOnceDistance straight away from the current target. From (3, 4) with the
// target at (0, 0), the flat length is 5, the direction (0.6, 0.8), and a leg of 10 ends at (9,
// 12). Without a target no move starts, and the person waits in this state for a transition of the
// outer Flee.
void CAIState_NPCAttractable_Flee::OnActive() {
    const IFightObj* pFight = FightOf(*this);
    const CEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    const CAIData* pData = GetData();
    if (!pTarget || !pData || !transform()) return;
    const engine::Vec3 v3Own = transform()->Position();
    const engine::Vec3 v3Away = v3Own - pTarget->GetNode().Position();
    const float fLength = glm::length(engine::Flat(v3Away));
    // The height is left out of the direction, so the destination keeps the person's own height.
    // Standing right on the target gives a zero direction, and the destination is then the
    // person's own place.
    const engine::Vec3 v3Dir =
        fLength > kNearZero ? engine::Vec3{v3Away.x / fLength, v3Away.y / fLength, 0} : engine::Vec3{};
    MoveTo(*this, m_szMoveBehaviorName, v3Own + v3Dir * pData->Flee_fOnceDistance, 0,
           {this, &CAIState_NPCAttractable_Flee::OnFleeFinish});
}

void CAIState_NPCAttractable_Flee::OnFleeFinish(const std::string& /*szName*/) {
    // The graph sets Stand as the exit, so each finished leg is followed by a look around before
    // the next one.
    GoToExitState();
}

void CAIState_NPCAttractable_Flee::OnBreakOff() {
    RemoveBehaviors(*this, {m_szMoveBehaviorName});
}

void CAIState_NPCAttractable_Flee::OnShutDown() {
    RemoveBehaviors(*this, {m_szMoveBehaviorName});
}

CAIState_NPCAttractable_FleeStand::CAIState_NPCAttractable_FleeStand(std::string szBehaviorName)
    : m_szBehaviorName(std::move(szBehaviorName)) {}

void CAIState_NPCAttractable_FleeStand::OnActive() {
    m_fTimeCount = 0;
    PlayBehavior(*this, m_szBehaviorName);
}

// The search goes on while standing, because Normal's update, which does it otherwise, does not
// belong to the Flee branch.
void CAIState_NPCAttractable_FleeStand::OnUpdate() {
    if (!engine::PollDue(m_fTimeCount, SUB_GAP_TIME)) return;
    if (IFightObj* pFight = FightOf(*this)) pFight->TickFindTarget();
}

void CAIState_NPCAttractable_FleeStand::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CAIState_NPCAttractable_FleeStand::OnShutDown() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

// Without a fight object nothing is subscribed, and the transition cannot fire.
void CAITransition_NPCAttractable_OnHitPercent::OnActive() {
    if (IFightObj* pFight = fightObj())
        m_subscriptions.Add(*pFight, &IFightObj::onHit, this, &CAITransition_NPCAttractable_OnHitPercent::OnHit);
}

void CAITransition_NPCAttractable_OnHitPercent::Unsubscribe() {
    m_subscriptions.Clear();
}

void CAITransition_NPCAttractable_OnHitPercent::OnHit(const sFightData& /*pFightData*/) {
    // The roll must be below the percentage: with 50, a roll of 49 triggers and a roll of 50 does
    // not. Each hit is rolled on its own, so a person who let one pass may still fight back on the
    // next.
    if (static_cast<float>(engine::RandomInt(0, 100)) < m_fPercent) Trigger();
}

void CAITransition_NPCAttractable_Attack2Partrol::OnActive() {
    m_fTimeCount = 0;
    if (IFightObj* pFight = fightObj())
        m_subscriptions.Add(*pFight, &IFightObj::onHit, this, &CAITransition_NPCAttractable_Attack2Partrol::OnHit);
}

void CAITransition_NPCAttractable_Attack2Partrol::Unsubscribe() {
    m_subscriptions.Clear();
}

void CAITransition_NPCAttractable_Attack2Partrol::OnHit(const sFightData& /*pFightData*/) {
    // Each hit starts the calm-down over. With 30 seconds to wait, a hit 20 seconds after the
    // fight began puts the calm off to 50 seconds after its start, if no other follows.
    m_fTimeCount = 0;
}

void CAITransition_NPCAttractable_Attack2Partrol::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (Tick()) m_fTimeCount = 0;
}

void CAIData_NPC_DaZhaoHu::Describe(engine::Schema<CAIData_NPC_DaZhaoHu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("DaZhaoHu_BehaviorName", &CAIData_NPC_DaZhaoHu::DaZhaoHu_BehaviorName);
    schema.Field("DaZhaoHu_TriggerDist", &CAIData_NPC_DaZhaoHu::DaZhaoHu_TriggerDist);
    schema.Field("DaZhaoHu_RandomTalkTime", &CAIData_NPC_DaZhaoHu::DaZhaoHu_RandomTalkTime);
    schema.Field("DaZhaoHu_RandomHeadTalk", &CAIData_NPC_DaZhaoHu::DaZhaoHu_RandomHeadTalk);
}

void CAIFSM_NPC_DaZhaoHu::OnCreateState() {
    const auto* pData = GetData<CAIData_NPC_DaZhaoHu>();
    // The graph takes its trigger distance and greeting behaviour from this data, so without it no
    // state is made.
    if (!pData) return;
    using G = CAIGraph<eAIState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eAIState::H_Normal);
    const float fDist = pData->DaZhaoHu_TriggerDist;

    // Entering and leaving the greeting use the same distance and test interval, so changing
    // DaZhaoHu_TriggerDist moves both borders together. Around that distance the greeter can
    // change state from one test to the next.
    graph.State<CAIHState>(G::Root, eAIState::H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_CharacterDist>(eAIState::DaZhaoHu, fDist, kGreetTestSeconds, eDist::Less);
    graph.State<CAIState_Partrol>(Normal, eAIState::Partrol, eAIState::Attract, "stand", "walk").Initial();
    graph.State<CAIState_Attract>(Normal, eAIState::Attract, eAIState::Partrol, "stand");
    // The other behaviour names in this graph are literals; this one comes from the tuning and is
    // made known to the graph before the state that plays it.
    graph.NoteBehaviourName(pData->DaZhaoHu_BehaviorName);
    graph.State<CAIState_NPC_DaZhaohu>(G::Root, eAIState::DaZhaoHu, G::Exit::None(), pData->DaZhaoHu_BehaviorName)
        .To<CAITransition_CharacterDist>(eAIState::H_Normal, fDist, kGreetTestSeconds, eDist::Greater);
}

CAIState_NPC_DaZhaohu::CAIState_NPC_DaZhaohu(std::string szBehaviorName)
    : m_szBehaviorName(std::move(szBehaviorName)) {}

void CAIState_NPC_DaZhaohu::OnActive() {
    const auto* pData = GetData<CAIData_NPC_DaZhaoHu>();
    if (!pData) return;
    PlayBehavior(*this, m_szBehaviorName);
    m_fHeadTalkTimeCount = 0;
    // This gap counts when the first line cannot be shown; a line that is shown draws a new gap in
    // ShowHeadTalk.
    m_fHeadTalkTimeGap = pData->DaZhaoHu_RandomTalkTime.Draw();
    ShowHeadTalk();
}

// Turns toward the player's character on each frame, so the greeter follows it while it walks
// past. The talk clock runs even when there is no character.
void CAIState_NPC_DaZhaohu::OnUpdate() {
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity())
        Rotate2Transform(&pCharacter->GetNode(), false);
    m_fHeadTalkTimeCount += engine::Time::Delta();
    if (m_fHeadTalkTimeCount <= m_fHeadTalkTimeGap) return;
    // Set to 0 before the try and whatever its result, so a failed line waits a full gap instead
    // of being tried again on the next frame.
    m_fHeadTalkTimeCount = 0;
    ShowHeadTalk();
}

// Silent when none of its lines has a text; the time to the next try stays as it was.
void CAIState_NPC_DaZhaohu::ShowHeadTalk() {
    const auto* pData = GetData<CAIData_NPC_DaZhaoHu>();
    if (!pData || !ShowHeadTalkFromRange(transform(), pData->DaZhaoHu_RandomHeadTalk)) return;
    m_fHeadTalkTimeGap = pData->DaZhaoHu_RandomTalkTime.Draw();
}

void CAIState_NPC_DaZhaohu::OnBreakOff() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CAIState_NPC_DaZhaohu::OnShutDown() {
    RemoveBehaviors(*this, {m_szBehaviorName});
}

void CAIData_Run2Point::Describe(engine::Schema<CAIData_Run2Point>& schema) {
    schema.Inherit<CAIData>();
}

void CAIFSM_Run2Point::OnCreateState() {
    using G = CAIGraph<eAIState>;
    G graph(*this);
    // The single state has no transition and no exit; the run ends when OnArrive switches the node
    // off.
    graph.State<CAIState_Run2Point_Run>(G::Root, eAIState::Run, G::Exit::None(), "stand", "run").Initial();
}

CAIState_Run2Point_Run::CAIState_Run2Point_Run(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

void CAIState_Run2Point_Run::OnActive() {
    const CAIData* pData = GetData();
    // The destination is a field of the base data, which is why this runner's own description adds
    // none. Without a point no behaviour starts and the runner stays where it is.
    const engine::Node* pPoint = pData ? pData->Flee_pTargetPoint.Get() : nullptr;
    if (pPoint) MoveTo(*this, m_szMoveBehaviorName, pPoint->Position(), 0, {this, &CAIState_Run2Point_Run::OnArrive});
}

void CAIState_Run2Point_Run::OnArrive(const std::string& /*szName*/) {
    PlayBehavior(*this, m_szStandBehaviorName);
    if (CEntity* pEntity = EntityOf(*this)) pEntity->GetNode().SetActive(false);
}

void CAIState_Run2Point_Run::OnBreakOff() {
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}

void CAIState_Run2Point_Run::OnShutDown() {
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}

void CAIData_YinHu::Describe(engine::Schema<CAIData_YinHu>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_pAroundPos", &CAIData_YinHu::Custom_pAroundPos);
    schema.Field("Custom_Flee_pRandomTalkTime", &CAIData_YinHu::Custom_Flee_pRandomTalkTime);
    schema.Field("Custom_Flee_pTalkID", &CAIData_YinHu::Custom_Flee_pTalkID);
}

void CAIFSM_YinHu::OnCreateState() {
    if (!GetData<CAIData_YinHu>()) return;
    using G = CAIGraph<eAIState>;
    G graph(*this);
    graph.State<CAIState_Partrol>(G::Root, eAIState::Partrol, G::Exit::None(), "stand", "walk")
        .Initial()
        .To<CAITransition_EnterFightObjState>(eAIState::Fight, eFight::Fight);
    // A new fight can interrupt the way back, so the circler need not reach Partrol before it
    // circles again.
    graph.State<CAIState_QuitFight>(G::Root, eAIState::QuitFight, eAIState::Partrol, "run")
        .To<CAITransition_EnterFightObjState>(eAIState::Fight, eFight::Fight);
    graph.State<CAIState_YinHu_Round>(G::Root, eAIState::Fight, G::Exit::None(), "stand", "run")
        .To<CAITransition_EnterFightObjState>(eAIState::QuitFight, eFight::Idle);
}

CAIState_YinHu_Round::CAIState_YinHu_Round(std::string szStandBehaviorName, std::string szMoveBehaviorName)
    : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

void CAIState_YinHu_Round::OnActive() {
    const auto* pData = GetData<CAIData_YinHu>();
    if (!pData) return;
    Stand();
    // The largest float is past any search interval, so the first update looks for a place at
    // once.
    m_fFindPosTimeCount = std::numeric_limits<float>::max();
    const CRandomNum& talkTime = pData->Custom_Flee_pRandomTalkTime;
    // With 0 in either bound, the count and the gap keep the values they had. Otherwise one gap is
    // drawn for the whole activation, unlike the greeter, who draws a new one after each line
    // shown.
    if (talkTime.Min != 0 && talkTime.Max != 0) {
        m_fRandomTalkTimeCount = 0;
        m_fRandomTalkTimeGap = talkTime.Draw();
    }
}

void CAIState_YinHu_Round::OnUpdate() {
    const auto* pData = GetData<CAIData_YinHu>();
    if (!pData || !transform()) return;
    m_fFindPosTimeCount += engine::Time::Delta();
    if (m_fFindPosTimeCount > kRoundFindSeconds) {
        m_fFindPosTimeCount = 0;
        const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
        const engine::Node* pAround = pData->Custom_pAroundPos.Get();
        // Returning here also skips the talk clock below for this frame.
        if (!pCharacter || !pAround) return;
        // Reflects the player's position through the tied thing. With the thing at (10, 0) and the
        // player at (7, 4), the place is (13, -4), as far from the thing as the player but on the
        // other side.
        const engine::Vec3 v3Mirror = pAround->Position() * 2.0f - pCharacter->GetNode().Position();
        const engine::Vec3 v3Own = transform()->Position();
        // A place that fails a test is dropped, and a run already under way goes on to its earlier
        // place. The radius test keeps the circler from setting off again for small steps of the
        // player: with a radius of 2, a place 1.5 away is ignored.
        if (CNavmeshUtil::PointIsValid(engine::Flat(v3Own), engine::Flat(v3Mirror)) &&
            CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Mirror)) &&
            engine::PlanarDistance(v3Own, v3Mirror) > pData->Base_MoveRadius) {
            if (!MoveTo(*this, m_szMoveBehaviorName, v3Mirror, 0, {this, &CAIState_YinHu_Round::OnMoveBehaviorFinish}))
                return;
        }
    }
    m_fRandomTalkTimeCount += engine::Time::Delta();
    if (m_fRandomTalkTimeCount > m_fRandomTalkTimeGap) {
        m_fRandomTalkTimeCount = 0;
        ShowHeadTalkFromRange(transform(), pData->Custom_Flee_pTalkID);
    }
}

void CAIState_YinHu_Round::Stand() {
    PlayBehavior(*this, m_szStandBehaviorName);
}

// Stands and faces the player between runs. The turn is made once here, so while it stands the
// circler does not follow the player round as the greeter does.
void CAIState_YinHu_Round::OnMoveBehaviorFinish(const std::string& /*szName*/) {
    Stand();
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity())
        Rotate2Transform(&pCharacter->GetNode(), false);
}

void CAIState_YinHu_Round::OnBreakOff() {
    // Both names are removed, since the state can be left while standing or in the middle of a
    // run.
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}

void CAIState_YinHu_Round::OnShutDown() {
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_szMoveBehaviorName});
}
