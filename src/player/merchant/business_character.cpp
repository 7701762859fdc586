/*
 * Runs a merchant with two states, idle and greeting. `ClickGreet` only fires an event; each
 * subscribed merchant hears it in `OnExecute` and switches to the greeting state, whose behaviour
 * waves, shows the text and starts a timer. When the timer fires the behaviour ends itself. The
 * camera follows the merchant from enabling to disabling.
 */
#include "player/merchant/business_character.h"

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "player/avatar/avatar_part.h"
#include "player/framework/character_animation_part.h"
#include "ui/tips_system.h"

namespace {

using eState = CBusinessCharacter::eCharacterState_BusinessCharacter;

// The timer's number within the greeting behaviour; starting and cancelling must use the same one.
constexpr int kGreetTimer = 0;
/// The merchant's call to passers-by.
constexpr int kTextGreeting = 1176;

// Does nothing unless the character is a merchant with an animation part.
void Play(CCharacterBase* pCharacter, eCharacterAnimationEnum eAnimation) {
    auto* pMerchant = dynamic_cast<CBusinessCharacter*>(pCharacter);
    if (CCharacterAnimationPart* pAnimation = pMerchant ? pMerchant->animationPart.Get() : nullptr)
        pAnimation->PlayAnimation(eAnimation, 1);
}

int StateNumber(eState eValue) {
    return static_cast<int>(eValue);
}

}  // namespace

void CBusinessCharacter::Describe(engine::Schema<CBusinessCharacter>& schema) {
    schema.Inherit<CCharacterBase>();
    schema.Field("animationPart", &CBusinessCharacter::animationPart);
    schema.Method("ClickGreet", &CBusinessCharacter::ClickGreet);
}

void CBusinessCharacter::ClickGreet() {
    Events::Fire(eMSG::UI_Business_ClickGreet);
}

// Gives an empty list while there is no entity or avatar system, so it may be asked early.
IAvatarSystem::ResourceList CBusinessCharacter::GetResMethod() const {
    const CEntity* pEntity = entity();
    const auto& pAvatars = Systems().avatarSystem;
    if (!pEntity || !pAvatars) return {};
    return pAvatars->GetAvatarRes_Character(pEntity->nCustomID, pEntity->nConfigID);
}

void CBusinessCharacter::OnMonoLaunchCreate() {
    CCharacterBase::OnMonoLaunchCreate();
    m_arrayState.clear();
    // Slots are indexed by state number up to End, so the slot of Start stays null.
    m_arrayState.resize(StateNumber(eState::End));
    auto pIdle = engine::MakeOwned<CBusinessCharacterState_Idle>();
    pIdle->Create(this, StateNumber(eState::Idle), StateNumber(eState::Idle));
    auto pGreet = engine::MakeOwned<CBusinessCharacterState_Greet>();
    pGreet->Create(this, StateNumber(eState::Greet), StateNumber(eState::Idle));
    // Made current while `pIdle` still owns the state; the move below hands over ownership, and
    // the object itself stays where it is.
    MakeCurrent(pIdle.Get());
    m_arrayState[StateNumber(eState::Idle)] = std::move(pIdle);
    m_arrayState[StateNumber(eState::Greet)] = std::move(pGreet);
    // The behaviours are set only once both states stand in the array and idle is current.
    m_arrayState[StateNumber(eState::Idle)]->SetBehavior(
        static_cast<int>(eCharacterBehaviorEnum::BusinessCharacter_Idle));
    m_arrayState[StateNumber(eState::Greet)]->SetBehavior(
        static_cast<int>(eCharacterBehaviorEnum::BusinessCharacter_Greet));
    Events::Sub(this, eMSG::UI_Business_ClickGreet);

    CEntity* pEntity = entity();
    if (CAvatarPart* pAvatar = pEntity ? pEntity->avatarPart.Get() : nullptr) {
        if (const auto& pAvatars = Systems().avatarSystem)
            pAvatar->SetScale(pAvatars->GetAvatarScale_Character(pEntity->nConfigID));
        // The look is worked out at each call of the method, from the entity's numbers at that
        // moment, not fixed here.
        pAvatar->SetMethodGetAvatarResourceList({this, [this] { return GetResMethod(); }});
    }
}

void CBusinessCharacter::OnMonoLaunchRelease() {
    CCharacterBase::OnMonoLaunchRelease();
    ReleaseStates();
    // Pairs with the subscription in `OnMonoLaunchCreate`; without it the event would still be
    // addressed to a released merchant.
    Events::UnSub(this, eMSG::UI_Business_ClickGreet);
}

void CBusinessCharacter::OnEnabled() {
    CCharacterBase::OnEnabled();
    engine::CameraFollow* pCamera = engine::CameraFollow::Current();
    if (!pCamera) return;
    const engine::Vec3 v3At = GetNode().Position();
    // Snaps first, so the camera starts at the merchant instead of travelling there from its last
    // place.
    pCamera->SnapTo({v3At.x, v3At.y});
    pCamera->AddTarget(GetNode(), {1, 1}, 0);
    pCamera->Step(engine::Time::UnscaledDelta());
}

void CBusinessCharacter::OnDisabled() {
    CCharacterBase::OnDisabled();
    // The current camera is looked up afresh, as it may be gone or be another one by now. The 0
    // matches the one given to `AddTarget`.
    if (engine::CameraFollow* pCamera = engine::CameraFollow::Current()) pCamera->RemoveTarget(GetNode(), 0);
}

void CBusinessCharacter::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // The event names no merchant, so one click makes every subscribed merchant greet.
    if (eEvent == eMSG::UI_Business_ClickGreet) SetState(StateNumber(eState::Greet));
}

bool CBusinessCharacterBehavior_Idle::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    // Cleared so that the caller does not read a reason left over from an earlier refusal.
    szReason.clear();
    return true;
}

void CBusinessCharacterBehavior_Idle::OnActive(const engine::Any& /*obj*/) {
    Play(character(), eCharacterAnimationEnum::kongshouzhanli);
}

bool CBusinessCharacterBehavior_Greet::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return true;
}

void CBusinessCharacterBehavior_Greet::OnActive(const engine::Any& /*obj*/) {
    Play(character(), eCharacterAnimationEnum::huishou);
    if (const auto& pTips = Systems().tipsSystem; pTips && character())
        pTips->ShowHeadTalk(&character()->GetNode(), Tr(kTextGreeting));
    // The wave has no other end of its own: after `kGreetSeconds` this timer calls `OnTimer`,
    // which ends the behaviour.
    Timers::Once(this, kGreetTimer, kGreetSeconds);
}

void CBusinessCharacterBehavior_Greet::OnTimer(int /*dwEventID*/) {
    End();
}

// Cancels the pending timer, so it cannot call `End` on a behaviour that has already been shut
// down.
void CBusinessCharacterBehavior_Greet::OnShutDown() {
    Timers::Cancel(this, kGreetTimer);
}

// A greeting cut short must drop its timer too, or the old timer could end a later greeting early.
void CBusinessCharacterBehavior_Greet::OnBreakOff() {
    Timers::Cancel(this, kGreetTimer);
}
