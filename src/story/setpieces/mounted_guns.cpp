/*
 * Lets the player man a fixed gun: Active swaps the normal controls for the gun's window, points
 * the camera at the field of fire and places the player, and ShutDown undoes the swap. The base
 * class owns this pairing along with aiming, the cooldown and the launch of bullets. The
 * subclasses decide what the input means, what is displayed and how a shot sounds. Input travels
 * from the window through OnInputCallback to HandleInput, which calls Aim and Fire. Leaving
 * through the window shuts the gun down and then triggers the state machine.
 */
#include "story/setpieces/mounted_guns.h"

#include <cmath>
#include <limits>
#include <memory>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/projectiles/ammo.h"
#include "core/asset_mgr.h"
#include "core/math_util.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/plane.h"
#include "engine/base/random.h"
#include "engine/render/camera_follow.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "hud/aim/aim_indicators.h"
#include "hud/input/gun_input_windows.h"
#include "player/behaviors/attack/attack_kit.h"
#include "presentation/camera_mgr.h"
#include "story/setpieces/character_placing.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr std::string_view kBulletTemplate = "ammo_huoqiangzidan.prefab";
/// Every bullet of a mounted gun pins down what it hits.
constexpr int kSuppressedBuffID = 5900;
constexpr int kSuppressedChance = 100;
/// The camera draws back as far as it may while a gun is manned.
constexpr float kMannedCameraSizeAdded = 999;
constexpr float kMachineGunCameraSmoothness = 0.15f;

using eInputType = sUIInputData::eInputType;

// A press can end in either of two events depending on how long it was held, and both must count
// as letting go.
bool IsRelease(const sUIInputData& data) {
    return data.eInput == eInputType::PointerUp || data.eInput == eInputType::PointerUpLongPress;
}

}  // namespace

void CFSMSpecialFunction_Turret::Describe(engine::Schema<CFSMSpecialFunction_Turret>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pGun", &CFSMSpecialFunction_Turret::m_pGun);
    schema.Field("m_pGunFirePoint", &CFSMSpecialFunction_Turret::m_pGunFirePoint);
    schema.Field("m_pCameraFocusPoint", &CFSMSpecialFunction_Turret::m_pCameraFocusPoint);
    schema.Field("m_fAttackColdTime", &CFSMSpecialFunction_Turret::m_fAttackColdTime);
    schema.Field("m_fRotateLimitAngle", &CFSMSpecialFunction_Turret::m_fRotateLimitAngle);
    schema.Field("m_fAttackDist", &CFSMSpecialFunction_Turret::m_fAttackDist);
    schema.Field("m_nAttackPower", &CFSMSpecialFunction_Turret::m_nAttackPower);
    schema.Field("m_fAttackFlySpeed", &CFSMSpecialFunction_Turret::m_fAttackFlySpeed);
    schema.Field("m_pPlayerTransform", &CFSMSpecialFunction_Turret::m_pPlayerTransform);
    schema.Field("m_pAnimator", &CFSMSpecialFunction_Turret::m_pAnimator);
    schema.Field("m_szAnimationIdle", &CFSMSpecialFunction_Turret::m_szAnimationIdle);
    schema.Field("m_szAnimationAttack", &CFSMSpecialFunction_Turret::m_szAnimationAttack);
    schema.Method("Active", &CFSMSpecialFunction_Turret::Active);
    schema.Method("ShutDown", &CFSMSpecialFunction_Turret::ShutDown);
}

CFSMSpecialFunction_Turret::CFSMSpecialFunction_Turret(std::string szIdle, std::string szAttack)
    : m_szAnimationIdle(std::move(szIdle)), m_szAnimationAttack(std::move(szAttack)) {}

// Records the pose the gun has in the scene before any aiming turns it. Resets return to these
// angles, and the turning limit is measured from this direction.
void CFSMSpecialFunction_Turret::OnMonoLaunchCreate() {
    CFSMFunction_Base::OnMonoLaunchCreate();
    if (const engine::Node* pGun = m_pGun.Get()) {
        m_v3GunRotateReset = pGun->Angles();
        m_v2GunResetDir = engine::Flat(pGun->Right());
    }
    HideAimDisplay();
}

// Launch and enabling may come in either order. m_bInit keeps OnEnabled from manning the gun
// before the launch, and the launch itself mans it if the node is already shown.
void CFSMSpecialFunction_Turret::OnMonoLaunchActive() {
    CFSMFunction_Base::OnMonoLaunchActive();
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) Active();
}

void CFSMSpecialFunction_Turret::OnEnabled() {
    CFSMFunction_Base::OnEnabled();
    if (m_bInit) Active();
}

void CFSMSpecialFunction_Turret::OnDisabled() {
    CFSMFunction_Base::OnDisabled();
    ShutDown();
}

// Null when the window is not found or is of another type, so callers have to check.
CUIGunInputWnd* CFSMSpecialFunction_Turret::FindInputWnd() const {
    return dynamic_cast<CUIGunInputWnd*>(FindWnd(InputWnd()));
}

// A second call while the gun is manned does nothing. That keeps the pairing with ShutDown exact:
// one camera size node, one set of subscriptions and one added camera target for each manning.
void CFSMSpecialFunction_Turret::Active() {
    if (m_bActive) return;
    m_bActive = true;
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);

    if (engine::Node* pFocus = m_pCameraFocusPoint.Get()) {
        // The focus gets its place before the camera takes it as a target, so the camera does not
        // head for a stale position. Without a focus point the camera targets are left untouched.
        PlaceCameraFocus();
        if (engine::CameraFollow* pCamera = engine::CameraFollow::Current()) {
            if (CEntity* pEntity = CGameSceneMgr::GetCurrentCharacterEntity())
                pCamera->RemoveTarget(pEntity->GetNode());
            pCamera->AddTarget(*pFocus, {1, 1}, 0);
            if (IsCameraFollowBarrel())
                pCamera->smoothness = {kMachineGunCameraSmoothness, kMachineGunCameraSmoothness};
        }
    }
    // The ID has to be kept, since it is the only handle ShutDown has for removing this size
    // again.
    m_nCameraSizeID = CCameraMgr::Instance().AddCameraSizeNode(eCameraSizeChangeReason::Area, kMannedCameraSizeAdded);

    ResetGunRotation();
    PlayAnimation(m_szAnimationIdle);
    ShowReadyDisplay();

    ShowWnd(InputWnd());
    if (CUIGunInputWnd* pWnd = FindInputWnd()) {
        pWnd->SetColdTimeText("");
        m_subscriptions.Add(*pWnd, &CUIGunInputWnd::onInputCallback, this,
                            &CFSMSpecialFunction_Turret::OnInputCallback);
        m_subscriptions.Add(*pWnd, &CUIGunInputWnd::onExitCallback, this, &CFSMSpecialFunction_Turret::OnExitCallback);
    }

    if (const engine::Node* pSpot = m_pPlayerTransform.Get()) PlaceCurrentCharacter(*pSpot);
}

// May be reached twice for one manning, for example by the exit callback and then by OnDisabled if
// the state machine hides the node. The flag turns the second call into nothing.
void CFSMSpecialFunction_Turret::ShutDown() {
    if (!m_bActive) return;
    m_bActive = false;
    m_subscriptions.Clear();
    HideWnd(InputWnd());

    // Turning the gun back now also matters for the next manning, because Active places the camera
    // focus along the barrel before it does its own reset.
    ResetGunRotation();
    PlayAnimation(m_szAnimationIdle);
    ShowRestDisplay();

    CCameraMgr::Instance().RemoveCameraSizeNode(m_nCameraSizeID);
    m_nCameraSizeID = 0;

    if (const engine::Node* pFocus = m_pCameraFocusPoint.Get()) {
        if (engine::CameraFollow* pCamera = engine::CameraFollow::Current()) {
            if (CEntity* pEntity = CGameSceneMgr::GetCurrentCharacterEntity()) {
                // The player becomes a target again before the focus is removed, so with a player
                // present the camera is not left without a target in between.
                pCamera->AddTarget(pEntity->GetNode(), {1, 1}, 0);
            }
            pCamera->RemoveTarget(*pFocus);
            if (IsCameraFollowBarrel()) pCamera->smoothness = {0, 0};
        }
    }
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
}

void CFSMSpecialFunction_Turret::OnInputCallback(const sUIInputData& data) {
    if (!CanHandleInput()) return;
    HandleInput(data);
}

// The normal controls and camera are restored before the state machine moves on, so whatever it
// starts next does not find the gun still manned.
void CFSMSpecialFunction_Turret::OnExitCallback() {
    ShutDown();
    TriggerFSM(m_nFSMParam);
}

void CFSMSpecialFunction_Turret::ResetGunRotation() const {
    if (engine::Node* pGun = m_pGun.Get()) pGun->SetAngles(m_v3GunRotateReset);
}

void CFSMSpecialFunction_Turret::PlayAnimation(const std::string& szState) const {
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->Play(szState);
}

// Puts the focus halfway along the firing range: with m_fAttackDist at 10 it lies 5 units from the
// gun along its right axis.
void CFSMSpecialFunction_Turret::PlaceCameraFocus() const {
    engine::Node* pFocus = m_pCameraFocusPoint.Get();
    const engine::Node* pGun = m_pGun.Get();
    if (!pFocus || !pGun) return;
    pFocus->SetPosition(pGun->Position() + pGun->Right() * (m_fAttackDist / 2));
}

// Turns the gun towards v2Dir, but no further than half of m_fRotateLimitAngle to either side of
// the rest direction. With a limit of 90, a direction 60 degrees clockwise of rest gives fFromRest
// = 60, which exceeds 45, so the rest direction turned 45 degrees clockwise is used instead.
// Measuring from rest and not from the present pose keeps repeated calls from creeping past the
// limit.
void CFSMSpecialFunction_Turret::Aim(engine::Vec2 v2Dir) {
    engine::Node* pGun = m_pGun.Get();
    if (!pGun) return;
    const engine::Vec3 v3Rest{m_v2GunResetDir.x, m_v2GunResetDir.y, 0};
    const float fHalfLimit = m_fRotateLimitAngle / 2;
    engine::Vec3 v3Dir{v2Dir.x, v2Dir.y, 0};
    const float fFromRest = CVectorUtil::Angle_180(v3Dir, v3Rest);
    if (std::abs(fFromRest) > fHalfLimit) {
        // RotationMatrix turns clockwise for a positive angle.
        v3Dir = CVectorUtil::RotationMatrixV3(v3Rest, fFromRest > 0 ? fHalfLimit : -fHalfLimit);
    }
    const engine::Vec2 v2Aim = engine::Normalized(engine::Flat(v3Dir));
    // This is the turn still needed from where the barrel points now. It is added to the z angle
    // only, so the other two axes keep their values, and a turn of zero leaves the node untouched.
    const float fTurn = CVectorUtil::Angle_180(pGun->Right(), {v2Aim.x, v2Aim.y, 0});
    if (std::abs(fTurn) > std::numeric_limits<float>::denorm_min()) {
        pGun->SetAngles(pGun->Angles() + engine::Vec3(0, 0, fTurn));
    }
}

// May be called on every input update; the cooldown decides which calls become shots. With a
// cooldown of 0.2 and the last shot at 5.0, a call at 5.1 leaves 0.1 to wait and returns, while
// one at 5.25 goes through. The attack animation is requested even for calls that the cooldown
// turns away.
void CFSMSpecialFunction_Turret::Fire() {
    PlayAnimation(m_szAnimationAttack);
    const float fNow = engine::Time::SinceSceneLoad();
    if (m_fAttackColdTime - (fNow - m_fLastAttackTime) > 0) return;
    // Stored before the remaining checks, so an attempt that fails for lack of a character or
    // template uses up the cooldown too.
    m_fLastAttackTime = fNow;
    if (!CGameSceneMgr::GetCurrentCharacterEntity()) return;
    CCameraMgr::Instance().Shake(eCameraShakeType::Slight);
    PlayShotSound();
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(kBulletTemplate);
    if (!pTemplate) return;
    LaunchBullet(pTemplate->Root(), TakeSpreadAngle());
}

// Sends one bullet from the muzzle in a random direction within the spread. fSpread is the full
// angle: 20 means anything from 10 degrees on one side to 10 on the other, and 0 means straight
// along the muzzle's right axis.
void CFSMSpecialFunction_Turret::LaunchBullet(const engine::Node& bullet, float fSpread) const {
    const engine::Node* pMuzzle = m_pGunFirePoint.Get();
    CEntity* pEntity = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pMuzzle || !pEntity) return;

    const engine::Vec2 v2Dir =
        CVectorUtil::RotationMatrix(engine::Flat(pMuzzle->Right()), engine::RandomFloat(-fSpread / 2, fSpread / 2));
    CAmmo* pAmmo = CAttackKit::AimShot(bullet, *pMuzzle, v2Dir);
    if (!pAmmo) return;

    sFightData data;
    data.nAttackEnum = 0;
    // The shot is credited to the player's entity, not to the gun, and takes the player's camp; an
    // entity without a fight object counts as camp 0.
    data.UID = pEntity->UID;
    data.eStrength = eFightStrength::Heavy;
    data.nCampID = pEntity->fightObj ? pEntity->fightObj->CampID() : 0;
    data.nATK = m_nAttackPower;
    // Each bullet gets a buff table of its own, so changing one shot's table does not affect
    // another's.
    data.dicBuff = std::make_shared<BuffChances>();
    (*data.dicBuff)[kSuppressedBuffID] = kSuppressedChance;
    data.nDamageGain = 0;
    data.fChargePercent = 1;
    data.bAttackByBuff = false;

    const engine::Vec2 v2From = engine::Flat(pMuzzle->Position());
    // The muzzle position cancels out, leaving the length of v2Dir times the range. For a
    // direction of (0.6, 0.8) and a range of 10 that is the length of (6, 8), which is 10.
    const float fFlyDist = glm::length(v2From + v2Dir * m_fAttackDist - v2From);
    if (pAmmo->Create(data, m_fAttackFlySpeed, fFlyDist)) {
        pAmmo->Active();
    } else {
        // A bullet that could not be set up is given back here instead of being activated, so it
        // is not left behind.
        pAmmo->Release();
    }
}

void CFSMSpecialFunction_Turret2::Describe(engine::Schema<CFSMSpecialFunction_Turret2>& schema) {
    schema.Inherit<CFSMSpecialFunction_Turret>();
    schema.Field("m_pLineIndicator", &CFSMSpecialFunction_Turret2::m_pLineIndicator);
    schema.Field("m_pAudio", &CFSMSpecialFunction_Turret2::m_pAudio);
    schema.Field("m_fAttackAngleOffset", &CFSMSpecialFunction_Turret2::m_fAttackAngleOffset);
}

// The firing sound belongs to a node that is switched on and off as a whole. The check skips a
// node that is already off.
void CFSMSpecialFunction_Turret2::StopRattle() const {
    if (engine::Node* pAudio = m_pAudio.Get(); pAudio && pAudio->IsActiveSelf()) pAudio->SetActive(false);
}

void CFSMSpecialFunction_Turret2::ShowReadyDisplay() {
    StopRattle();
    engine::Node* pLines = m_pLineIndicator.Get();
    if (!pLines) return;
    pLines->SetActive(true);
    const auto listLine = pLines->GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include);
    // The pair of lines marks the two edges of an angle, so any other number of lines is left as
    // it was set up.
    if (listLine.size() != 2) return;
    // Each line takes half of the offset: 30 gives one line at -15 and the other at 15 degrees.
    // Their length is set to the firing range below.
    const float listTurn[] = {-0.5f * m_fAttackAngleOffset, 0.5f * m_fAttackAngleOffset};
    for (std::size_t i = 0; i < listLine.size(); ++i) {
        engine::SpriteRenderer& line = *listLine[i];
        line.SetSize({line.Size().x, m_fAttackDist});
        engine::Node& node = line.GetNode();
        const engine::Vec3 v3Angles = node.LocalAngles();
        node.SetLocalAngles({v3Angles.x, v3Angles.y, listTurn[i]});
    }
}

void CFSMSpecialFunction_Turret2::ShowRestDisplay() {
    StopRattle();
    HideAimDisplay();
}

void CFSMSpecialFunction_Turret2::HideAimDisplay() {
    if (engine::Node* pLines = m_pLineIndicator.Get()) pLines->SetActive(false);
}

// The two sticks work independently, one aiming and the other firing. Holding the attack stick
// calls Fire on each update, so the cooldown sets the rate of fire; letting go ends both animation
// and sound.
void CFSMSpecialFunction_Turret2::HandleInput(const sUIInputData& data) {
    if (data.Is(eMainCharacterJoystickID::Move, eInputType::PointerUpdate)) {
        Aim(data.v2Dir);
        // Has to follow Aim, since the focus is placed along the barrel's new direction.
        PlaceCameraFocus();
    } else if (data.Is(eMainCharacterJoystickID::Attack, eInputType::PointerUpdate)) {
        Fire();
    } else if (data.GetJoystick() == eMainCharacterJoystickID::Attack && IsRelease(data)) {
        PlayAnimation(m_szAnimationIdle);
        StopRattle();
    }
}

// Switched on by the first shot and left running for the following ones, so the sound is not
// restarted with each bullet.
void CFSMSpecialFunction_Turret2::PlayShotSound() {
    if (engine::Node* pAudio = m_pAudio.Get(); pAudio && !pAudio->IsActiveSelf()) pAudio->SetActive(true);
}

void CFSMSpecialFunction_Turret3::Describe(engine::Schema<CFSMSpecialFunction_Turret3>& schema) {
    schema.Inherit<CFSMSpecialFunction_Turret>();
    schema.Field("m_pLineIndicator", &CFSMSpecialFunction_Turret3::m_pLineIndicator);
    schema.Field("m_pAudio", &CFSMSpecialFunction_Turret3::m_pAudio);
    schema.Field("m_fAttackAngleStart", &CFSMSpecialFunction_Turret3::m_fAttackAngleStart);
    schema.Field("m_fAttackAngleEnd", &CFSMSpecialFunction_Turret3::m_fAttackAngleEnd);
    schema.Field("m_fAttackTime", &CFSMSpecialFunction_Turret3::m_fAttackTime);
}

// Covers a launch that ends while the gun is still manned; if OnDisabled has already shut it down,
// this does nothing.
void CFSMSpecialFunction_Turret3::OnMonoLaunchShutDown() {
    CFSMSpecialFunction_Turret::OnMonoLaunchShutDown();
    ShutDown();
}

// The fan is not shown yet: it appears only when the player presses the stick.
void CFSMSpecialFunction_Turret3::ShowReadyDisplay() {
    if (engine::AudioSource* pAudio = m_pAudio.Get()) pAudio->Stop();
}

void CFSMSpecialFunction_Turret3::ShowRestDisplay() {
    if (engine::AudioSource* pAudio = m_pAudio.Get()) pAudio->Stop();
    if (CUIOperationAttack* pFan = m_pLineIndicator.Get()) pFan->Hide();
}

void CFSMSpecialFunction_Turret3::HideAimDisplay() {
    if (CUIOperationAttack* pFan = m_pLineIndicator.Get()) pFan->GetNode().SetActive(false);
}

// HandleInput uses the fan without checking it, so input must be refused here while there is none.
bool CFSMSpecialFunction_Turret3::CanHandleInput() const {
    return CFSMSpecialFunction_Turret::CanHandleInput() && m_pLineIndicator;
}

// One press makes one shot: pressing opens the fan, moving aims, and letting go fires. The stick's
// identity is not looked at, so any stick of the window does all three.
void CFSMSpecialFunction_Turret3::HandleInput(const sUIInputData& data) {
    if (data.eInput == eInputType::PointerUpdate) {
        Aim(data.v2Dir);
    } else if (IsRelease(data)) {
        Fire();
    } else if (data.eInput == eInputType::PointerDown) {
        m_pLineIndicator->Show(m_fAttackDist, m_fAttackAngleStart, m_fAttackAngleEnd, m_fAttackTime);
    }
}

void CFSMSpecialFunction_Turret3::PlayShotSound() {
    if (engine::AudioSource* pAudio = m_pAudio.Get()) pAudio->Play();
}

// The angle the fan shows at the moment of release becomes the spread, so it has to be read before
// the fan is hidden. A fan at 40 lets the bullet stray up to 20 degrees either way; without a fan
// the shot goes straight.
float CFSMSpecialFunction_Turret3::TakeSpreadAngle() {
    CUIOperationAttack* pFan = m_pLineIndicator.Get();
    if (!pFan) return 0;
    const float fAngle = pFan->GetCurAngle();
    pFan->Hide();
    return fAngle;
}
