/*
 * Drives a dog that accompanies the local player: it patrols around the player, fetches drops,
 * points out hints and catches up when the player walks off. One state object is current at a
 * time; SetCurAIState shuts the old one down before it starts the next. OnFrame runs the switch
 * rules on a timer and otherwise updates the current state, which sets a destination with an
 * arrival callback. OnPhysicsStep turns the dog, moves it towards that destination and fires the
 * callback. The states share the dog's single destination, animator speed and look-at part, so
 * each must give them up on shutting down.
 */
#include "lan/ai/dog/gu_yong_dog_out.h"

#include <algorithm>
#include <cmath>

#include "ai/creatures/dog_targets.h"
#include "ai/creatures/hired_dog.h"
#include "ai/patrol/follow_pace.h"
#include "ai/places/navmesh_point_finder.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/speed_step.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/movement_part.h"
#include "core/game_config.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/creatures/gu_yong_dog.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"
#include "lan/scene/operate_point.h"
#include "world/display/auto_look_at.h"
#include "world/scenes/scene_marks.h"

using eAIState = CLanAI_GuYong_Dog_Out::eAIState;

namespace {

/// The switch rules run this often, in seconds.
constexpr float kSwitchSeconds = 1;
using DogTargets::kLeastStoppingDist;
using DogTargets::kTipsRescanSeconds;
/// The patrol's side angles: from -120 to 120 degrees in steps of 30.
constexpr float kPartrolAngle = 120;
constexpr float kPartrolAngleGap = 30;

}  // namespace

// The four states. Each keeps what it goes for in a Ref, so that a target destroyed on the way is simply gone.

class CLanAI_GuYong_Dog_Out::CAIPartrol final : public CAIState_Dog {
public:
    using CAIState_Dog::CAIState_Dog;
    eAIState m_eState() const override { return eAIState::Partrol; }
    // No state answers to Null, so GotoNextState would change nothing here; the patrol ends
    // through the switch rules.
    eAIState m_eNextState() const override { return eAIState::Null; }

    void onActive() override { TakeUpThePlayer(); }

    void onUpdate() override {
        // A dog placed in the scene starts before any player's character is there: it takes its player up once one
        // has come, or it would stand where it was placed for good.
        if (!m_pPartrolCharacterTransform && !m_bLookLocked && LocalPlayer()) TakeUpThePlayer();
        const CAIData_GuYong_Dog_Out* pData = m_pOwn->Data();
        const engine::Node* pPlayer = m_pPartrolCharacterTransform.Get();
        if (!pData || !pPlayer || !transform) return;
        const engine::Vec3 v3Player = pPlayer->Position();
        const float fDist = glm::distance(transform->Position(), v3Player);
        if (CNavmeshPointFinder::IsTriggerAcceleratedMove(fDist, m_fKeepDist, m_fTriggerRadius)) {
            // A count of 0 marks a fresh trigger: angle and distances are drawn once and then kept
            // until the distance stops calling for a move.
            if (m_fPartrolTimeCount == 0) {
                m_fPartrolTimeCount = m_fPartrolTimeGap;
                m_fRandomAngle = CMathUtil::RandomRange(-kPartrolAngle, kPartrolAngle, kPartrolAngleGap);
                DrawDistances();
            }
            // The count starts at the gap and only grows while the trigger lasts, 1, 1.02, 1.04
            // and so on, so this holds on every such frame and the goal keeps up with a moving
            // player.
            if (m_fPartrolTimeCount >= m_fPartrolTimeGap) {
                // The direction runs from the player to the dog, so the angle is measured from the
                // dog's own side: with a keep distance of 3, an angle of 0 gives the point 3 away
                // on that side, and 90 a point 3 away to the flank.
                const engine::Vec3 v3Dir = engine::Normalized(transform->Position() - v3Player);
                engine::Vec3 v3Point = v3Player + CVectorUtil::RotationMatrixV3(v3Dir, m_fRandomAngle) * m_fKeepDist;
                v3Point.z = v3Player.z;
                const engine::Vec2 v2Own = engine::Flat(transform->Position());
                // A side point off the navmesh or without a clear line to the dog is dropped for
                // the player's own position; if that is off the navmesh too, the earlier
                // destination, if there is one, stays.
                if (CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Point)) &&
                    CNavmeshUtil::CheckLOS(engine::Flat(v3Point), v2Own)) {
                    m_pOwn->SetMoveDestination(nullptr, false, v3Point, kLeastStoppingDist,
                                               {this, &CAIPartrol::Arrive});
                } else if (CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Player))) {
                    m_bMoving2PlayerPos = true;
                    m_pOwn->SetMoveDestination(nullptr, false, v3Player, kLeastStoppingDist,
                                               {this, &CAIPartrol::Arrive});
                }
            }
            m_fPartrolTimeCount += engine::Time::Delta();
        } else {
            m_fPartrolTimeCount = 0;
        }
        // A run at the player's own position must end at the keep distance, before the dog stands
        // on the player.
        if (m_bMoving2PlayerPos && fDist < m_fKeepDist) Arrive();
    }

    void onShutDown() override {
        if (AutoLookAt* pLook = m_pOwn->LookAt()) pLook->UnSubLookAt();
        m_bLookLocked = false;
        m_pPartrolCharacterTransform = nullptr;
        // StopMove also drops the arrival callback, which is bound to this state and must not run
        // once another is current.
        if (m_pOwn->m_bMove) m_pOwn->StopMove();
        m_pOwn->PlayIdle();
    }

    void onRelease() override { m_pPartrolCharacterTransform = nullptr; }

    engine::Ref<engine::Node> m_pPartrolCharacterTransform;
    float m_fRandomAngle = 0;
    float m_fKeepDist = 0;
    float m_fTriggerRadius = 0;
    float m_fPartrolTimeCount = 0;
    float m_fPartrolTimeGap = 1;
    bool m_bMoving2PlayerPos = false;
    /// A look lock is held for the player taken up.
    bool m_bLookLocked = false;

private:
    void TakeUpThePlayer() {
        for (const engine::Ref<LAN::CLanEntity>& pPlayer : LAN::CLanMainCharacter::listPlayers()) {
            if (!pPlayer || !pPlayer->IsLocalPlayer()) continue;
            m_pPartrolCharacterTransform = &pPlayer->GetNode();
            if (AutoLookAt* pLook = m_pOwn->LookAt()) {
                pLook->LookObj = &pPlayer->GetNode();
                pLook->SubLookAt();
                m_bLookLocked = true;
            }
        }
        if (LAN::CLanMainCharacter::listPlayers().empty()) return;
        DrawDistances();
    }

    void DrawDistances() {
        const CAIData_GuYong_Dog_Out* pData = m_pOwn->Data();
        if (!pData) return;
        m_fKeepDist = pData->Partrol_KeepDist.Draw();
        m_fTriggerRadius = pData->Partrol_TriggerRadius.Draw();
    }

    void Arrive() {
        m_bMoving2PlayerPos = false;
        m_pOwn->StopMove();
        m_pOwn->PlayIdle();
        if (const engine::Node* pPlayer = m_pPartrolCharacterTransform.Get()) m_pOwn->Rotate2Transform(pPlayer, false);
    }
};

class CLanAI_GuYong_Dog_Out::CAICollectState final : public CAIState_Dog {
public:
    using CAIState_Dog::CAIState_Dog;
    eAIState m_eState() const override { return eAIState::Collect; }
    eAIState m_eNextState() const override { return eAIState::Partrol; }

    void onActive() override {
        m_bMoving = false;
        if (!LocalPlayer()) return;
        m_pCollectTargetPoint = m_pOwn->FindDrop();
        if (!m_pCollectTargetPoint) return GotoNextState();
        Move();
    }

    void onUpdate() override {
        if (!LAN::IsDogTargetThere(m_pCollectTargetPoint.Get())) return GotoNextState();
        // Setting the destination again on each frame follows a drop that shifts, and also
        // restarts the move that OnPhysicsStep stops after an early arrival.
        if (m_bMoving) Move();
    }

    void onShutDown() override {
        if (AutoLookAt* pLook = m_pOwn->LookAt()) pLook->UnSubLookAt();
        m_pCollectTargetPoint = nullptr;
        if (m_pOwn->m_bMove) m_pOwn->StopMove();
        m_pOwn->PlayIdle();
    }

    void onRelease() override { m_pCollectTargetPoint = nullptr; }

    engine::Ref<LAN::CLanOperatePoint> m_pCollectTargetPoint;
    bool m_bMoving = false;

private:
    void Move() {
        const LAN::CLanOperatePoint* pPoint = m_pCollectTargetPoint.Get();
        if (!pPoint) return;
        m_bMoving = true;
        m_pOwn->SetMoveDestination(nullptr, true, pPoint->GetNode().Position(), pPoint->Tag_fTriggerKeepDist,
                                   {this, &CAICollectState::Arrive});
    }

    void Arrive() {
        m_bMoving = false;
        LAN::CLanOperatePoint* pPoint = m_pCollectTargetPoint.Get();
        if (pPoint) m_pOwn->Rotate2Transform(&pPoint->GetNode(), false);
        if (!LAN::IsDogTargetThere(pPoint) || !transform) return GotoNextState();
        // The stopping distance can be met while ReachedPoint still says no. Move then raises
        // m_bMoving again; the destination it sets is dropped by the StopMove that follows the
        // callback, and the next onUpdate sets it afresh.
        if (!DogTargets::ReachedPoint(transform->Position(), *pPoint)) {
            Move();
            return;
        }
        pPoint->ReqOnClickOperatePoint();
        GotoNextState();
    }
};

class CLanAI_GuYong_Dog_Out::CAITipsState final : public CAIState_Dog {
public:
    using CAIState_Dog::CAIState_Dog;
    eAIState m_eState() const override { return eAIState::Tips; }
    eAIState m_eNextState() const override { return eAIState::Partrol; }

    void onActive() override {
        m_bMoving = false;
        Scan();
    }

    void onUpdate() override {
        const CSceneTagObject* pTarget = m_pTipsTargetPoint.Get();
        if (!LAN::IsDogTargetThere(pTarget) || !transform) return GotoNextState();
        if (m_bMoving) {
            // Arrival has two triggers, this reach test and the callback from OnPhysicsStep.
            // Whichever comes first clears m_bMoving and the callback, so the hint animation
            // starts once per target.
            if (DogTargets::ReachedHint(transform->Position(), *pTarget)) Arrive();
        } else {
            m_pOwn->Rotate2Transform(&pTarget->GetNode(), false);
        }
        // The count carries over from one stay to the next.
        if (engine::PollDue(m_fTipsTimeCount, kTipsRescanSeconds)) Scan();
    }

    void onShutDown() override {
        if (AutoLookAt* pLook = m_pOwn->LookAt()) pLook->UnSubLookAt();
        m_pTipsTargetPoint = nullptr;
        if (m_pOwn->m_bMove) m_pOwn->StopMove();
        m_pOwn->PlayIdle();
    }

    void onRelease() override { m_pTipsTargetPoint = nullptr; }

    float m_fTipsTimeCount = 0;
    engine::Ref<CSceneTagObject> m_pTipsTargetPoint;
    bool m_bMoving = false;

private:
    void Scan() {
        if (!m_pOwn->Data() || !LocalPlayer()) return;
        // There are three outcomes: no hint found ends the state, the same hint leaves the move or
        // the pose alone, and a different one sends the dog off again even while it is still
        // pointing at the last.
        CSceneTagObject* pFound = m_pOwn->FindTip();
        if (!pFound) return GotoNextState();
        if (pFound == m_pTipsTargetPoint.Get()) return;
        m_pTipsTargetPoint = pFound;
        m_bMoving = true;
        m_pOwn->SetMoveDestination(nullptr, true, pFound->GetNode().Position(), pFound->Tag_fTriggerKeepDist,
                                   {this, &CAITipsState::Arrive});
    }

    void Arrive() {
        m_bMoving = false;
        m_pOwn->StopMove();
        m_pOwn->PlayTips();
    }
};

class CLanAI_GuYong_Dog_Out::CAIFollowState final : public CAIState_Dog {
public:
    CAIFollowState(CLanAI_GuYong_Dog_Out* pOwn, bool bRandomAngle) : CAIState_Dog(pOwn), m_bRandomAngle(bRandomAngle) {}
    eAIState m_eState() const override { return eAIState::Follow; }
    eAIState m_eNextState() const override { return eAIState::Partrol; }

    void onActive() override {
        const CAIData_GuYong_Dog_Out* pData = m_pOwn->Data();
        LAN::CLanEntity* pPlayer = LocalPlayer();
        if (!pData || !pPlayer) return;
        m_pFollowCharacterTransform = &pPlayer->GetNode();
        // Drawn once per follow, so the dog keeps one angle for the whole run; without the flag it
        // stays 0.
        if (m_bRandomAngle) m_fRandomAngle = engine::RandomFloat(-kFollowSideAngle, kFollowSideAngle);
        if (!pData->Follow_RandomHeadTalk.IsEmpty()) {
            m_fRandomTalkTimeCount = 0;
            m_fRandomTalk = pData->Follow_RandomTalkTime.Draw();
        }
        if (AutoLookAt* pLook = m_pOwn->LookAt()) {
            pLook->SubLookAt();
            pLook->LookObj = &pPlayer->GetNode();
        }
    }

    void onUpdate() override {
        const engine::Node* pPlayer = m_pFollowCharacterTransform.Get();
        const CAIData_GuYong_Dog_Out* pData = m_pOwn->Data();
        if (!pPlayer || !pData || !transform) return;
        if (m_bIsStand) m_pOwn->Rotate2Transform(pPlayer, false);
        if (const auto v3Goal = FollowGoal(transform->Position(), pPlayer->Position(), *pData, m_fRandomAngle))
            m_pOwn->SetMoveDestination(nullptr, false, *v3Goal, kLeastStoppingDist, {this, &CAIFollowState::Arrive});
        // The empty check comes first, so the timer does not run without lines to say. After each
        // line a new interval is drawn, so the pauses can vary.
        if (pData->Follow_RandomHeadTalk.IsEmpty() || !engine::PollDue(m_fRandomTalkTimeCount, m_fRandomTalk)) return;
        ShowHeadTalkFromRange(transform.Get(), pData->Follow_RandomHeadTalk);
        m_fRandomTalk = pData->Follow_RandomTalkTime.Draw();
    }

    void onShutDown() override {
        if (AutoLookAt* pLook = m_pOwn->LookAt()) pLook->UnSubLookAt();
        m_pFollowCharacterTransform = nullptr;
        if (m_pOwn->m_bMove) m_pOwn->StopMove();
        m_pOwn->PlayIdle();
    }

    void onRelease() override { m_pFollowCharacterTransform = nullptr; }

    engine::Ref<engine::Node> m_pFollowCharacterTransform;
    float m_fRandomAngle = 0;
    bool m_bRandomAngle = false;
    bool m_bIsStand = false;
    float m_fRandomTalk = 0;
    float m_fRandomTalkTimeCount = 0;

private:
    // Once it has caught up it keeps turning to the player on every later follow.
    void Arrive() {
        m_bIsStand = true;
        if (const engine::Node* pPlayer = m_pFollowCharacterTransform.Get())
            m_pOwn->Rotate2Point(pPlayer->Position(), false);
        // SetCurAIState shuts this state down, which clears the player, so the turn above has to
        // come first.
        m_pOwn->SetCurAIState(eAIState::Partrol);
    }
};

CLanAI_GuYong_Dog_Out::CAIState_Dog::CAIState_Dog(CLanAI_GuYong_Dog_Out* pOwn)
    : m_pOwn(pOwn), transform(pOwn ? &pOwn->GetNode() : nullptr) {}

void CLanAI_GuYong_Dog_Out::CAIState_Dog::GotoNextState() {
    if (m_pOwn) m_pOwn->SetCurAIState(m_eNextState());
}

void CLanAI_GuYong_Dog_Out::Describe(engine::Schema<CLanAI_GuYong_Dog_Out>& schema) {
    using T = CLanAI_GuYong_Dog_Out;
    schema.Field("Move_fA", &T::Move_fA);
    schema.Field("Move_SplitSpeed", &T::Move_SplitSpeed);
    schema.Field("Move_MaxSpeed", &T::Move_MaxSpeed);
    schema.Field("m_szIdleAnimationName", &T::m_szIdleAnimationName);
    schema.Field("m_fWalkAnimationScale", &T::m_fWalkAnimationScale);
    schema.Field("m_szWalkAnimationName", &T::m_szWalkAnimationName);
    schema.Field("m_fRunAnimationScale", &T::m_fRunAnimationScale);
    schema.Field("m_szRunAnimationName", &T::m_szRunAnimationName);
    schema.Field("m_szTipsAnimationName", &T::m_szTipsAnimationName);
    schema.Field("percentSpeed", &T::percentSpeed);
    schema.Field("m_v3Axis", &T::m_v3Axis);
}

CLanAI_GuYong_Dog_Out::CLanAI_GuYong_Dog_Out() : CRotationRule(0.1f) {}

CLanAI_GuYong_Dog_Out::~CLanAI_GuYong_Dog_Out() = default;

void CLanAI_GuYong_Dog_Out::OnCreated() {
    aiData = GetNode().Get<CAIData_GuYong_Dog_Out>();
    movementPart = GetNode().Get<CMovementPart>();
    animationPart = GetNode().GetInChildren<CAnimationPart>(engine::Inactive::Include);
    autoLookAt = GetNode().GetInChildren<AutoLookAt>(engine::Inactive::Include);
}

void CLanAI_GuYong_Dog_Out::OnEnabled() {
    FaceAsNow(GetNode());
}

// The states exist only from the first frame on; until then m_pCurState is null and OnFrame does
// nothing. SetCurAIState finds a state by its id, so the order in the list does not matter.
void CLanAI_GuYong_Dog_Out::OnFirstFrame() {
    m_listAIState.push_back(std::make_unique<CAIPartrol>(this));
    m_listAIState.push_back(std::make_unique<CAICollectState>(this));
    m_listAIState.push_back(std::make_unique<CAITipsState>(this));
    m_listAIState.push_back(std::make_unique<CAIFollowState>(this, true));
    SetCurAIState(eAIState::Partrol);
}

// m_pCurState points into the list without owning the state, so it is shut down and cleared before
// the list destroys the states.
void CLanAI_GuYong_Dog_Out::OnDestroyed() {
    if (m_pCurState) m_pCurState->onShutDown();
    m_pCurState = nullptr;
    for (const auto& pState : m_listAIState) pState->onRelease();
    m_listAIState.clear();
}

void CLanAI_GuYong_Dog_Out::SetCurAIState(eAIState eState) {
    // Asking for the current state is no restart: its target, timers and move go on untouched.
    if (m_pCurState && m_pCurState->m_eState() == eState) return;
    // The rules run again on the next frame.
    m_fTickTimeCout = kSwitchSeconds;
    for (const auto& pState : m_listAIState) {
        if (pState->m_eState() != eState) continue;
        // The old state lets go of the move and the look-at before the new one takes them; the
        // other way round, its shutdown would cancel what the new state had just begun.
        if (m_pCurState) m_pCurState->onShutDown();
        // Set before onActive, which may itself switch on, as the fetch does when it finds no
        // drop. The nested call then shuts down the right state, and nothing here touches
        // m_pCurState afterwards.
        m_pCurState = pState.get();
        m_pCurState->onActive();
        return;
    }
}

eAIState CLanAI_GuYong_Dog_Out::CurAIState() const {
    return m_pCurState ? m_pCurState->m_eState() : eAIState::Null;
}

void CLanAI_GuYong_Dog_Out::OnFrame() {
    if (!m_pCurState) return;
    // A switch ends the frame: the new state gets its first update on the next frame at the
    // earliest, after the rules have been run against it once more.
    if (engine::PollDue(m_fTickTimeCout, kSwitchSeconds) && RunSwitchRules()) return;
    if (m_pCurState) m_pCurState->onUpdate();
}

// At most one rule fires per run, and earlier ones win: a patrolling dog that sees both a drop and
// a hint fetches the drop. Fetching has no rule and ends by itself. Among these rules the follow
// is entered only from Tips, when the player gets too far away from the dog.
bool CLanAI_GuYong_Dog_Out::RunSwitchRules() {
    const CAIData_GuYong_Dog_Out* pData = Data();
    auto switchTo = [this](eAIState eState) {
        SetCurAIState(eState);
        return true;
    };
    switch (CurAIState()) {
        case eAIState::Follow:
            if (pData && CheckCharacterDist(eCompareType::Less, pData->Custom_fBack2CharacterDist))
                return switchTo(eAIState::Partrol);
            break;
        case eAIState::Tips:
            if (pData && CheckCharacterDist(eCompareType::Greater, pData->Custom_fTipsExitDist))
                return switchTo(eAIState::Follow);
            if (CheckFindDrop()) return switchTo(eAIState::Collect);
            break;
        case eAIState::Partrol:
            if (CheckFindDrop()) return switchTo(eAIState::Collect);
            if (CheckFindTip()) return switchTo(eAIState::Tips);
            break;
        default: break;
    }
    return false;
}

void CLanAI_GuYong_Dog_Out::OnPhysicsStep() {
    // Turning runs before the move check, so a standing dog still turns to the target set by
    // Rotate2Dir or Rotate2Point.
    Step(GetNode());
    if (!m_bMove) return;
    if (CheckAchieve()) {
        // The callback has to run before StopMove, which clears it.
        if (Move_onMoveArrive) Move_onMoveArrive();
        // A destination set again from inside the arrival is given up with the rest.
        StopMove();
        return;
    }
    MoveStep();
}

void CLanAI_GuYong_Dog_Out::MoveStep() {
    CMovementPart* pMovement = movementPart.Get();
    if (!pMovement || !m_bMove) return;
    const float fTopSpeed = static_cast<float>(Move_MaxSpeed) / DGameConfig::fPropertyScale;
    const float fDistLeft = engine::PlanarDistance(GetNode().Position(), Move_v3TargetPos);
    // The speed is capped before the step and again after it, so neither a higher speed already
    // set on the part nor the step itself takes the dog past fTopSpeed.
    const float fSpeed = std::min(pMovement->speed(), fTopSpeed);
    // Without a positive acceleration it runs at top speed; it never goes backwards.
    const sSpeedStep step =
        AcceleratedSpeed(fSpeed, fTopSpeed, static_cast<float>(Move_fA), fDistLeft, engine::Time::Delta());
    pMovement->setSpeed(std::min(step.fSpeed, fTopSpeed));
    // Without a node to look at, or when the path is forced, the dog faces the way it moves. The
    // states here pass no node, so their moves take this branch.
    if (Move_bForceRotate2Path || !Move_pRotateAt) {
        Rotate2Dir(pMovement->velocity(), false);
    } else {
        const engine::Vec3 v3Look = Move_pRotateAt->Position() - GetNode().Position();
        Rotate2Dir({v3Look.x, v3Look.y, 0}, false);
    }
    CAnimationPart* pAnimation = animationPart.Get();
    if (!pAnimation) return;
    // The stored speeds are divided by the property scale: were it 100, a split speed of 300 would
    // mean running above 3 and walking at exactly 3.
    const bool bRun = pMovement->speed() > static_cast<float>(Move_SplitSpeed) / DGameConfig::fPropertyScale;
    const std::string& szName = bRun ? m_szRunAnimationName : m_szWalkAnimationName;
    // The playback rate follows the ground speed, so the steps fit the distance covered: a speed
    // of 4 with a scale of 0.5 plays at 2.
    SetAnimatorSpeed(pMovement->speed() * (bRun ? m_fRunAnimationScale : m_fWalkAnimationScale));
    if (!szName.empty()) pAnimation->PlayAnimation(szName, false);
}

void CLanAI_GuYong_Dog_Out::SetAnimatorSpeed(float fSpeed) {
    if (fSpeed == m_fLastAnimSpeed) return;
    m_fLastAnimSpeed = fSpeed;
    if (CAnimationPart* pAnimation = animationPart.Get()) pAnimation->SetAnimatorSpeed(fSpeed);
}

// A call during a move replaces goal, stopping distance and callback together, and the replaced
// callback is not run. Without a movement part nothing is stored and m_bMove stays as it was.
void CLanAI_GuYong_Dog_Out::SetMoveDestination(const engine::Node* pRotateAt, bool bForceRotate2Path,
                                               engine::Vec3 v3TargetPos, float fStoppingDist,
                                               engine::Callback<> onMoveArrive) {
    CMovementPart* pMovement = movementPart.Get();
    if (!pMovement) return;
    Move_pRotateAt = const_cast<engine::Node*>(pRotateAt);
    Move_bForceRotate2Path = bForceRotate2Path;
    Move_v3TargetPos = v3TargetPos;
    _fStoppingDist = fStoppingDist;
    Move_onMoveArrive = std::move(onMoveArrive);
    m_bMove = true;
    pMovement->SetDestination(v3TargetPos);
}

void CLanAI_GuYong_Dog_Out::StopMove() {
    CMovementPart* pMovement = movementPart.Get();
    if (!pMovement) return;
    m_bMove = false;
    Move_onMoveArrive = nullptr;
    pMovement->StopDestination();
}

void CLanAI_GuYong_Dog_Out::PlayIdle() {
    if (!animationPart) return;
    // Walking leaves the animator at a rate tied to the ground speed; idle has to be played at 1.
    if (m_fLastAnimSpeed != 1) SetAnimatorSpeed(1);
    if (!m_szIdleAnimationName.empty()) animationPart->PlayAnimation(m_szIdleAnimationName, false);
}

void CLanAI_GuYong_Dog_Out::PlayTips() {
    if (!animationPart) return;
    if (m_fLastAnimSpeed != 1) SetAnimatorSpeed(1);
    if (!m_szTipsAnimationName.empty()) animationPart->PlayAnimation(m_szTipsAnimationName, false);
}

// This only stores the goal of the turn; Step in OnPhysicsStep carries it out over time, unless
// bImmediately finishes it here.
void CLanAI_GuYong_Dog_Out::Rotate2Dir(engine::Vec3 v3Dir, bool bImmediately) {
    SetTarget(v3Dir);
    if (bImmediately) Rotate2End();
}

void CLanAI_GuYong_Dog_Out::Rotate2Point(engine::Vec3 v3Pos, bool bImmediately) {
    SetTargetPoint(GetNode(), v3Pos);
    if (bImmediately) Rotate2End();
}

void CLanAI_GuYong_Dog_Out::Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately) {
    if (pTargetTransform) Rotate2Point(pTargetTransform->Position(), bImmediately);
}

void CLanAI_GuYong_Dog_Out::Rotate2End() {
    if (TurnToEnd(GetNode())) onRotationUpdateEnd();
}

// A requested distance below the floor is raised to it: 0 gives kLeastStoppingDist, so the dog
// need not hit the exact point to arrive.
float CLanAI_GuYong_Dog_Out::Move_fStoppingDist() const {
    return std::max(_fStoppingDist, kLeastStoppingDist);
}

LAN::CLanEntity* CLanAI_GuYong_Dog_Out::LocalPlayer() {
    return LAN::LocalCharacter();
}

LAN::CLanOperatePoint* CLanAI_GuYong_Dog_Out::FindDrop() const {
    return Data() ? LAN::FindDogDrop(Data()->Custom_fViewRange) : nullptr;
}

CSceneTagObject* CLanAI_GuYong_Dog_Out::FindTip() const {
    return Data() ? LAN::FindDogTip(Data()->Custom_fViewRange) : nullptr;
}

bool CLanAI_GuYong_Dog_Out::CheckFindDrop() const {
    return FindDrop() != nullptr;
}

bool CLanAI_GuYong_Dog_Out::CheckFindTip() const {
    return FindTip() != nullptr;
}

// Height is left out of the distance. Both comparisons are strict, so a player at exactly fDist
// meets neither. Without the record or a player the answer is false, and no distance rule fires.
bool CLanAI_GuYong_Dog_Out::CheckCharacterDist(eCompareType m_eType, float fDist) const {
    const LAN::CLanEntity* pPlayer = LocalPlayer();
    if (!Data() || !pPlayer) return false;
    const float fNow = engine::PlanarDistance(GetNode().Position(), pPlayer->GetNode().Position());
    return m_eType == eCompareType::Less ? fNow < fDist : fNow > fDist;
}

// Nearness alone is not enough: with an obstacle between, the dog may be within the stopping
// distance and still has to walk round.
bool CLanAI_GuYong_Dog_Out::CheckAchieve() const {
    const engine::Vec3 v3Own = GetNode().Position();
    return engine::PlanarDistance(v3Own, Move_v3TargetPos) <= Move_fStoppingDist() &&
           CNavmeshUtil::CheckLOS(engine::Flat(v3Own), engine::Flat(Move_v3TargetPos));
}

engine::Vec3 CLanAI_GuYong_Dog_Out::v3CurrentDir() const {
    // The dog faces along its node's right axis.
    return GetNode().Right();
}
