/*
 * Answers when a networked player's state may be left for another, and carries out the standing,
 * running, flinching, stunned and operating behaviours. Run input becomes a speed, then a
 * corrected position, then a facing and a body animation, all through parts of the entity or
 * character that are looked up again for each input. An operation keeps its request from
 * activation until its end takes it out and calls the finish callback, so the order of storing,
 * filling the bar and ending matters.
 */
#include "lan/player/main_character_states.h"

#include <utility>

#include "combat/entity_parts.h"
#include "combat/properties/prop_value.h"
#include "core/game_config.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/base/math.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "lan/combat/life_part.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/main_character.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/behaviors/basic_behaviors.h"
#include "player/input/input_record.h"
#include "player/main/main_character_states.h"

namespace LAN {

namespace {

using S = eCharacterState_MainCharacter;
using B = eCharacterBehaviorEnum;

}  // namespace

// Attack is decided before the shared rule is asked, so that rule never gets a say in it. From
// Attack, a switch to Hit or Dead gives true, while one to Idle, Run or Dizzy gives false.
bool CLanMainCharacterState::CanBreakOffByState(int nTargetState) const {
    if (m_eState == S::Attack)
        return nTargetState == static_cast<int>(S::Hit) || nTargetState == static_cast<int>(S::Dead);
    return MainCharacterCanBreakOff(m_eState, nTargetState);
}

CLanMainCharacterState_Idle::CLanMainCharacterState_Idle() : CLanMainCharacterState(S::Idle) {}
CLanMainCharacterState_Run::CLanMainCharacterState_Run() : CLanMainCharacterState(S::Run) {}
CLanMainCharacterState_Attack::CLanMainCharacterState_Attack() : CLanMainCharacterState(S::Attack) {}
CLanMainCharacterState_Operate::CLanMainCharacterState_Operate() : CLanMainCharacterState(S::Operate) {}
CLanMainCharacterState_Hit::CLanMainCharacterState_Hit() : CLanMainCharacterState(S::Hit) {}
CLanMainCharacterState_Mount::CLanMainCharacterState_Mount() : CLanMainCharacterState(S::Mount) {}
CLanMainCharacterState_Dizzy::CLanMainCharacterState_Dizzy() : CLanMainCharacterState(S::Dizzy) {}

bool CLanMainCharacterBehavior_Basic::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return true;
}

// Does nothing when the character is null, is of another type or has no animation part, so callers
// need no check of their own.
void CLanMainCharacterBehavior_Basic::PlayBodyAnimation(eCharacterAnimationEnum eEnum, float fSpeed) const {
    const auto* pMain = dynamic_cast<const CLanMainCharacter*>(character());
    if (CLanCharacterAnimationPart* pAnimation = pMain ? pMain->animationPart.Get() : nullptr) {
        pAnimation->PlayAnimation(eEnum, fSpeed);
    }
}

CLanMainCharacterBehavior_Idle_Base::CLanMainCharacterBehavior_Idle_Base()
    : CLanMainCharacterBehavior_Basic(B::MainCharacter_Idle_Base) {}

CLanMainCharacterBehavior_Run_Base::CLanMainCharacterBehavior_Run_Base()
    : CLanMainCharacterBehavior_Basic(B::MainCharacter_Run_Base) {}

CLanMainCharacterBehavior_Hit_Base::CLanMainCharacterBehavior_Hit_Base()
    : CLanMainCharacterBehavior_Basic(B::MainCharacter_Hit_Base) {}

CLanMainCharacterBehavior_Dizzy_Base::CLanMainCharacterBehavior_Dizzy_Base()
    : CLanMainCharacterBehavior_Basic(B::MainCharacter_Dizzy_Base) {}

CLanMainCharacterBehavior_Operate_Base::CLanMainCharacterBehavior_Operate_Base()
    : CLanMainCharacterBehavior_Basic(B::MainCharacter_Operate_Base) {}

// Call this once for each step taken: although const, a fast run lowers the energy held in the
// life part, so asking just to learn the speed would cost the player.
float CLanMainCharacterBehavior_Run_Base::TakeStepSpeed() const {
    CLanEntity* pEntity = entity();
    const int nWalk = EntityParts::FinalPropertyOf(pEntity, DPropertyKey::s_yisu_paobu, kDefaultMoveSpeed);
    const auto* pMain = dynamic_cast<const CLanMainCharacter*>(character());
    CLanLifePart* pLife = pEntity ? pEntity->lifePart.Get() : nullptr;
    // The test is for a single point of energy, not for the step's cost: with 1 point left and a
    // cost of 5 the step is still a fast one, and at 0 it is a walk.
    if (!pMain || !pMain->m_bInputFastRun || !pLife || pLife->GetCurEnergy() < 1) {
        return static_cast<float>(nWalk) / DGameConfig::fPropertyScale;
    }
    // A null entity cannot get this far: it leaves pLife null, which has already returned the
    // walking speed.
    const auto pConfig = FindConfig<sCharacterConfig>(pEntity->nConfigID);
    if (!pConfig) return -1;
    const float fSpeed =
        FastRunSpeed(nWalk, EntityParts::FinalPropertyOf(pEntity, DPropertyKey::s_yisu_jiasupao, kDefaultMoveSpeed),
                     pConfig->nMoveSpeed_Normal);
    // Paid last, so a step dropped for want of a config costs no energy.
    pLife->ReduceCurEnergy(EntityParts::FinalPropertyOf(pEntity, DPropertyKey::s_tili_value_reduceByFastRun, 0));
    return fSpeed;
}

// Other input is turned away before TakeStepSpeed, so it cannot spend energy. A speed of exactly 0
// is not dropped: the character still turns and animates.
void CLanMainCharacterBehavior_Run_Base::SetInput(const sUIInputData& input) {
    if (!input.Is(eMainCharacterJoystickID::Move, sUIInputData::eInputType::PointerUpdate)) return;
    const float fSpeed = TakeStepSpeed();
    CLanEntity* pEntity = entity();
    if (fSpeed < 0 || !pEntity) return;
    const engine::Vec3 v3From = pEntity->GetNode().Position();
    const sRunStep step = RunStepOf(v3From, input.v2Dir, fSpeed);
    // The wished step is corrected twice, the second time from the first result, and only the
    // final position is set.
    if (pEntity->movementPart) {
        const engine::Vec3 v3Kept = CLanMainCharacter::KeepClearOfOthers(*pEntity, v3From, step.v3To);
        pEntity->movementPart->SetPosition(CLanMainCharacter::GiveWayToOthers(*pEntity, v3Kept, engine::Time::Delta()));
    }
    // Turning and animation follow the wished direction and speed, not the corrected position, so
    // a character held back by another still faces its way and runs on the spot.
    if (pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(step.v3Dir, true);
    PlayBodyAnimation(eCharacterAnimationEnum::paobu, CLanCharacterAnimationPart::GetAnimationSpeed(fSpeed));
}

void CLanMainCharacterBehavior_Idle_Base::OnActive(const engine::Any& /*obj*/) {
    PlayBodyAnimation(eCharacterAnimationEnum::zhanli, 1);
}

void CLanMainCharacterBehavior_Idle_Base::OnUpdate() {
    PlayBodyAnimation(eCharacterAnimationEnum::zhanli, 1);
}

void CLanMainCharacterBehavior_Dizzy_Base::OnActive(const engine::Any& /*obj*/) {
    PlayBodyAnimation(eCharacterAnimationEnum::zhanli, 1);
}

void CLanMainCharacterBehavior_Hit_Base::OnActive(const engine::Any& /*obj*/) {
    End();
}

engine::Slider* CLanMainCharacterBehavior_Operate_Base::Bar() const {
    const auto* pMain = dynamic_cast<const CLanMainCharacter*>(character());
    engine::Node* pBar = pMain ? pMain->operateBar.Get() : nullptr;
    return pBar ? pBar->Get<engine::Slider>() : nullptr;
}

// A start without a request forgets the last one, so that its end cannot report the previous point a second time.
void CLanMainCharacterBehavior_Operate_Base::OnActive(const engine::Any& obj) {
    m_pData.reset();
    const auto* pRequest = obj.Get<sLanUIInputOperateData>();
    if (!pRequest) return End();
    // Stored before the bar is looked for, so that ending at once without a bar still finds the
    // request and reports it.
    m_pData = *pRequest;
    engine::Slider* pBar = Bar();
    // Without a bar the operation is done at once.
    if (!pBar) return End();
    // End is handed over as the bar's completion call, which leads a full bar to OnEnd and the
    // request's callback.
    CAttackKit::FillBar(*pBar, m_pData->fOperateTime, {this, &CLanMainCharacterBehavior_Operate_Base::End});
    CAttackKit::SetBarTips(*pBar, m_pData->szTips);
    PlayBodyAnimation(eCharacterAnimationEnum::caozuo_0, 1);
}

// The member is emptied before the callback runs, so one that starts another operation does not
// have its new request wiped on return, and no request is reported twice.
void CLanMainCharacterBehavior_Operate_Base::OnEnd() {
    auto pData = std::exchange(m_pData, std::nullopt);
    if (pData && pData->onFinishCallback) pData->onFinishCallback(pData->pTargetOperatePoint.Get());
}

void CLanMainCharacterBehavior_Operate_Base::OnShutDown() {
    Undo();
}

void CLanMainCharacterBehavior_Operate_Base::OnBreakOff() {
    Undo();
}

// Shared by shut-down and break-off. The request stays in m_pData uncalled until the next OnActive
// clears it.
void CLanMainCharacterBehavior_Operate_Base::Undo() {
    PlayBodyAnimation(eCharacterAnimationEnum::zhanli, 1);
    CAttackKit::StopBar(Bar());
}

}  // namespace LAN
