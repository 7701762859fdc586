#pragma once

#include <cstdint>
#include <string>

#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/schema.h"
#include "player/input/input_record.h"
#include "story/fsm/fsm_function.h"
#include "ui/ui_define.h"

class CUIOperationAttack;
class CUIGunInputWnd;
namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

/// A fixed gun that the player mans for as long as its state lasts: the gun's own input window replaces the main one,
/// the camera follows a point ahead of the barrel and draws back, and the character stands at the gun. Each shot is a
/// bullet of the player's camp. Leaving through the window's exit (or Escape) lets go of the gun and moves the machine
/// on; hiding the state object lets go without moving it. The gun counts nothing itself: the waves and the end of the
/// fight belong to the machine and its listeners.
class CFSMSpecialFunction_Turret : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_Turret>& schema);

    /// Mans the gun; nothing when it is manned already.
    void Active();
    /// Lets go of the gun; nothing when it is not manned.
    void ShutDown();
    bool IsManned() const { return m_bActive; }

    /// The part that turns; its +x is the barrel.
    engine::Ref<engine::Node> m_pGun;
    /// Where each bullet leaves, facing its way.
    engine::Ref<engine::Node> m_pGunFirePoint;
    /// The camera looks here while the gun is manned.
    engine::Ref<engine::Node> m_pCameraFocusPoint;
    /// Seconds between two shots.
    float m_fAttackColdTime = 0;
    /// The whole arc in degrees that the barrel may sweep, centred on its rest direction.
    float m_fRotateLimitAngle = 180;
    /// How far a bullet flies, in world units.
    float m_fAttackDist = 0;
    int m_nAttackPower = 0;
    /// World units a second.
    float m_fAttackFlySpeed = 0;
    /// Where the character stands while manning the gun.
    engine::Ref<engine::Node> m_pPlayerTransform;
    engine::Ref<engine::Animator> m_pAnimator;
    std::string m_szAnimationIdle;
    std::string m_szAnimationAttack;

protected:
    CFSMSpecialFunction_Turret(std::string szIdle, std::string szAttack);

    /// The input window that this kind of gun shows.
    virtual eUIWnd InputWnd() const = 0;
    /// The aim display and the sound while the gun is manned, and when it is let go.
    virtual void ShowReadyDisplay() = 0;
    virtual void ShowRestDisplay() = 0;
    virtual void HideAimDisplay() = 0;
    /// The machine gun's camera trails the barrel; the rifle's stays where it was put.
    virtual bool IsCameraFollowBarrel() const = 0;
    virtual bool CanHandleInput() const { return m_pGun && m_pGunFirePoint; }
    virtual void HandleInput(const sUIInputData& data) = 0;
    virtual void PlayShotSound() = 0;
    /// The whole spread of the next bullet, in degrees.
    virtual float TakeSpreadAngle() = 0;

    /// Turns the barrel toward the stick, inside its arc.
    void Aim(engine::Vec2 v2Dir);
    /// One bullet, once the cooldown has passed.
    void Fire();
    void PlayAnimation(const std::string& szState) const;
    void PlaceCameraFocus() const;

    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnInputCallback(const sUIInputData& data);
    void OnExitCallback();
    CUIGunInputWnd* FindInputWnd() const;
    void ResetGunRotation() const;
    void LaunchBullet(const engine::Node& bullet, float fSpread) const;

    /// Seconds since the scene was loaded; far enough back that the first shot never waits.
    float m_fLastAttackTime = -1000;
    engine::Vec2 m_v2GunResetDir{1, 0};
    engine::Vec3 m_v3GunRotateReset{0};
    bool m_bInit = false;
    bool m_bActive = false;
    std::uint64_t m_nCameraSizeID = 0;
    /// What it hears of other objects' signals, from `Active` to `ShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// The machine gun: one stick swings it, the other fires for as long as it is held, one bullet per cooldown, within a
/// fixed spread shown by two lines. Its rattle plays while the trigger is held.
class CFSMSpecialFunction_Turret2 final : public CFSMSpecialFunction_Turret {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_Turret2>& schema);
    CFSMSpecialFunction_Turret2() : CFSMSpecialFunction_Turret("jiqiang_idle", "jiqiang_fire") {}

    /// Holds exactly two line images, the edges of the spread.
    engine::Ref<engine::Node> m_pLineIndicator;
    /// Active while the trigger is held.
    engine::Ref<engine::Node> m_pAudio;
    /// The whole spread, in degrees.
    float m_fAttackAngleOffset = 0;

private:
    eUIWnd InputWnd() const override { return eUIWnd::UI_Game_Input_Turret; }
    void ShowReadyDisplay() override;
    void ShowRestDisplay() override;
    void HideAimDisplay() override;
    bool IsCameraFollowBarrel() const override { return true; }
    void HandleInput(const sUIInputData& data) override;
    void PlayShotSound() override;
    float TakeSpreadAngle() override { return m_fAttackAngleOffset; }

    void StopRattle() const;
};

/// The rifle: one stick aims, and letting go fires a single bullet. While the stick is held the fan narrows from its
/// start angle to its end angle, so a steady aim shoots truer.
class CFSMSpecialFunction_Turret3 final : public CFSMSpecialFunction_Turret {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_Turret3>& schema);
    CFSMSpecialFunction_Turret3() : CFSMSpecialFunction_Turret("qibuqiang_idle", "qibuqiang_fire") {}

    engine::Ref<CUIOperationAttack> m_pLineIndicator;
    /// Played once per shot.
    engine::Ref<engine::AudioSource> m_pAudio;
    /// The fan's whole angle when the stick is pressed, and the one it moves to over m_fAttackTime seconds.
    float m_fAttackAngleStart = 0;
    float m_fAttackAngleEnd = 0;
    float m_fAttackTime = 0;

private:
    eUIWnd InputWnd() const override { return eUIWnd::UI_Game_Input_DaBa; }
    void ShowReadyDisplay() override;
    void ShowRestDisplay() override;
    void HideAimDisplay() override;
    bool IsCameraFollowBarrel() const override { return false; }
    bool CanHandleInput() const override;
    void HandleInput(const sUIInputData& data) override;
    void PlayShotSound() override;
    float TakeSpreadAngle() override;

    void OnMonoLaunchShutDown() override;
};
