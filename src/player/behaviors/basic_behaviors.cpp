/*
 * Drives the player character's plain states: standing, running, being hit, stunned and dead.
 * Running turns a joystick drag into a speed, then a target position, then movement, rotation and
 * a matching animation rate; the other living states just play an animation or end at once. Death
 * holds an input block, a stopped clock and a routine beyond one frame. GiveBack returns the block
 * and the clock, guarded by one flag so that the routine's finish and an early exit cannot both do
 * it.
 */
#include "player/behaviors/basic_behaviors.h"

#include <limits>

#include "combat/entity.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/life_part.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/events.h"
#include "core/game_config.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "player/framework/character_animation_part.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "presentation/audio_mgr.h"
#include "presentation/time_scale_mgr.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

constexpr float kDeathRealSeconds = 3;
constexpr std::string_view kDeathSound = "sound_death_man.mp3";

CMainCharacter* MainCharacterOf(CCharacterBase* pCharacter) {
    return dynamic_cast<CMainCharacter*>(pCharacter);
}

CCharacterAnimationPart* BodyOf(CCharacterBase* pCharacter) {
    const CMainCharacter* pMain = MainCharacterOf(pCharacter);
    return pMain ? pMain->animationPart.Get() : nullptr;
}

}  // namespace

bool CMainCharacterBehavior_Basic::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return true;
}

void CMainCharacterBehavior_Basic::PlayBody(int nAnimation, float fSpeed) const {
    if (CCharacterAnimationPart* pBody = BodyOf(character()))
        pBody->PlayAnimation(static_cast<eCharacterAnimationEnum>(nAnimation), fSpeed);
}

void CMainCharacterBehavior_Idle_Base::OnActive(const engine::Any& /*obj*/) {
    PlayBody(static_cast<int>(eCharacterAnimationEnum::zhanli), 1);
}

void CMainCharacterBehavior_Idle_Base::SetInput(const sUIInputData& /*input*/) {
    PlayBody(static_cast<int>(eCharacterAnimationEnum::zhanli), 1);
}

// A configured walking speed of 0 would divide by zero; the fast run then keeps its own speed.
float FastRunSpeed(int nWalk, int nRun, int nRowWalk) {
    // A walk of 6000 against a row value of 5000 gives 1.2, so with a property scale of 1000 a run
    // of 9000 becomes 9 * 1.2 = 10.8 units a second.
    const float fRatio = nRowWalk == 0 ? 1.0f : static_cast<float>(nWalk) / static_cast<float>(nRowWalk);
    return static_cast<float>(nRun) / DGameConfig::fPropertyScale * fRatio;
}

sRunStep RunStepOf(engine::Vec3 v3From, engine::Vec2 v2Input, float fSpeed) {
    // Input (3, 4) gives the way (0.6, 0.8); at speed 5 over a frame of 0.02 seconds, a step from
    // the origin ends at (0.06, 0.08). The z of the start is kept, because the direction's z is 0.
    const engine::Vec2 v2Dir = engine::Normalized(v2Input);
    const engine::Vec3 v3Dir{v2Dir.x, v2Dir.y, 0};
    return {v3Dir, v3From + v3Dir * fSpeed * engine::Time::Delta()};
}

// Not a plain getter: a call that settles on the fast run also takes its energy, so ask once per
// step.
float CMainCharacterBehavior_Run_Base::TakeStepSpeed() const {
    CEntity* pEntity = entity();
    CPropertyPart* pProperties = pEntity ? pEntity->propertyPart.Get() : nullptr;
    const float fWalk = pProperties
                            ? static_cast<float>(pProperties->GetFinal(DPropertyKey::s_yisu_paobu, kDefaultMoveSpeed))
                            : static_cast<float>(kDefaultMoveSpeed);
    const CMainCharacter* pMain = MainCharacterOf(character());
    CLifePart* pLife = pEntity ? pEntity->lifePart.Get() : nullptr;
    // Walking is the fallback when the control is up, less than 1 energy is left, or the character
    // or life part is absent. Past this check pLife is set, which means pEntity is too, so it is
    // used below without a test.
    if (!pMain || !pMain->IsInputFastRun() || !pLife || pLife->GetCurEnergy() < 1)
        return fWalk / DGameConfig::fPropertyScale;
    const auto pConfig = FindConfig<sCharacterConfig>(pEntity->nConfigID);
    // Leaves before the energy is taken, so a dropped step costs nothing.
    if (!pConfig) return -1;
    const int nRun =
        pProperties ? pProperties->GetFinal(DPropertyKey::s_yisu_jiasupao, kDefaultMoveSpeed) : kDefaultMoveSpeed;
    const float fSpeed = FastRunSpeed(static_cast<int>(fWalk), nRun, pConfig->nMoveSpeed_Normal);
    pLife->ReduceCurEnergy(pProperties ? pProperties->GetFinal(DPropertyKey::s_tili_value_reduceByFastRun, 0) : 0);
    return fSpeed;
}

void CMainCharacterBehavior_Run_Base::SetInput(const sUIInputData& input) {
    if (!input.Is(eMainCharacterJoystickID::Move, sUIInputData::eInputType::PointerUpdate)) return;
    const float fSpeed = TakeStepSpeed();
    CEntity* pEntity = entity();
    if (fSpeed < 0 || !pEntity) return;
    const sRunStep step = RunStepOf(pEntity->GetNode().Position(), input.v2Dir, fSpeed);
    if (pEntity->movementPart) pEntity->movementPart->SetPosition(step.v3To);
    if (pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(step.v3Dir, true);
    PlayBody(static_cast<int>(eCharacterAnimationEnum::paobu), CCharacterAnimationPart::GetAnimationSpeed(fSpeed));
}

void CMainCharacterBehavior_Hit_Base::OnActive(const engine::Any& /*obj*/) {
    End();
}

void CMainCharacterBehavior_Dizzy_Base::OnActive(const engine::Any& /*obj*/) {
    PlayBody(static_cast<int>(eCharacterAnimationEnum::zhanli), 1);
}

void CMainCharacterBehavior_Dead_Base::OnActive(const engine::Any& /*obj*/) {
    CCharacterBase* pCharacter = character();
    if (!pCharacter) return;
    m_bRunningCoroutine = true;
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
    CUIMgr::Instance().SubBlock();
    // Started before the body is looked for, so a character without an animator still gets its
    // input block lifted and its death announced.
    m_pRoutine = pCharacter->StartRoutine(DeathRoutine());
    if (CEntity* pEntity = entity()) {
        if (auto* pBody = pEntity->GetNode().GetInChildren<engine::Body>(engine::Inactive::Include))
            pBody->SetSimulated(false);
    }
    PlaySound2D(kDeathSound);
    CCharacterAnimationPart* pBody = BodyOf(pCharacter);
    engine::Animator* pAnimator = pBody ? pBody->pAnimator() : nullptr;
    if (!pAnimator) return;
    CTimeScaleMgr::Instance().AddTimeScaleNode(CTimeScaleMgr::CONST_ID_PlayerDead, eTimeScaleReasonEnum::PlayerDie, 0,
                                               std::numeric_limits<float>::max());
    // The node just added stops game time; on scaled time the animator would freeze at the start
    // of the death.
    pAnimator->unscaled = true;
    pBody->PlayAnimation(eCharacterAnimationEnum::dead, 1);
}

engine::Routine CMainCharacterBehavior_Dead_Base::DeathRoutine() {
    // Real seconds, because game time stands still meanwhile and a wait on it would not finish.
    co_await engine::RealSeconds{kDeathRealSeconds};
    // Cleared before the event goes out: if a listener makes this behaviour leave, Abandon finds
    // no routine to stop and, with the flag already down, nothing to give back.
    m_pRoutine = {};
    GiveBack();
    Events::Fire(eMSG::Character_ExecuteDead);
}

void CMainCharacterBehavior_Dead_Base::GiveBack() {
    if (!m_bRunningCoroutine) return;
    m_bRunningCoroutine = false;
    CUIMgr::Instance().UnSubBlock();
    if (CTimeScaleMgr* pTime = CTimeScaleMgr::Existing())
        pTime->RemoveTimeScaleNode(CTimeScaleMgr::CONST_ID_PlayerDead);
}

// Leaving Dead early must not leave the routine to give the block back a second time, nor announce the death.
void CMainCharacterBehavior_Dead_Base::Abandon() {
    // OnRelease can follow another exit, so this must bear running twice: the second pass finds no
    // routine and a lowered flag.
    if (CCharacterBase* pCharacter = character(); pCharacter && m_pRoutine) pCharacter->StopRoutine(m_pRoutine);
    m_pRoutine = {};
    GiveBack();
}
