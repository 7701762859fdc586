#pragma once

#include "core/events.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/framework/character_behavior.h"

class CUIOperationAttack;
class IAttackRig;

/// What the charged attacks share: one press of the attack joystick aims and charges while the character faces the
/// drag, one release plays the strike, and the strike's trigger and end events carry it out. Walking is allowed
/// throughout at the attack move speed, and the body keeps its aim. Any change of equipment ends it.
class CChargedAttackBehavior : public CCharacterBehaviorBase, public BaseCore::IEventExecuteSink {
public:
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 1; }
    void SetInput(const sUIInputData& input) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The moment of the strike.
    virtual void Attack() = 0;
    /// The strike animation has ended.
    virtual void AttackEnd() = 0;

    bool IsAttacking() const { return m_bAttackDo; }

protected:
    struct sKind {
        eCharacterBehaviorEnum eBehavior;
        /// The far indicator, and ammunition is needed to start.
        bool bRanged;
        /// Written when an equipment change ends it; none for an empty text.
        const char* szLogOnEquipmentChange;
    };

    explicit CChargedAttackBehavior(const sKind& kind) : CCharacterBehaviorBase(kind.eBehavior), m_kind(kind) {}

    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Leave(); }
    void OnBreakOff() override { Leave(); }
    void OnEnd() override { Leave(); }

    /// Extra steps at the start and at every way out.
    virtual void OnAimStart() {}
    virtual void OnLeave() {}

    CAttackKit Kit() const { return CAttackKit(entity()); }
    IAttackRig* Rig() const;
    CUIOperationAttack* Indicator() const;
    /// The strike plays out and its end event comes.
    void ClearAttack() { m_bAttackDo = false; }

    bool m_bAttackDo = false;
    float fCurAngle = 0;
    float fChargePercent = 0;

    /// The move joystick walks at the attack move speed, and the legs follow; the body keeps its aim.
    void Walk(const sUIInputData& input) const;

private:
    void OnAttackInput(const sUIInputData& input);
    void Leave();

    sKind m_kind;
};

/// A melee weapon: the strike hits every fighter in the sector of the cone at that moment. Only a strike that hits
/// wears the weapon.
class CMainCharacterBehavior_Attack_Jinzhan final : public CChargedAttackBehavior {
public:
    CMainCharacterBehavior_Attack_Jinzhan();

    void Attack() override;
    void AttackEnd() override;

private:
    void OnActive(const engine::Any& obj) override;

    bool m_bAttackHit = false;
};

/// The shot of a bow or gun: what the ranged behaviours send flying, and how they wear the weapon.
class CRangedAttackBehavior : public CChargedAttackBehavior {
protected:
    using CChargedAttackBehavior::CChargedAttackBehavior;

    /// The weapon in the hand and the record of its ammunition, for a shot; null when there is no shot, which ends
    /// the attack state when the ammunition has run out.
    const sEquipmentConfig* LoadShot(bool bNeedEnergy, CEquipment*& pWeapon);
    /// The ammunition of the weapon in the hand; null when it has none or none is left, which ends the attack state.
    const sEquipmentConfig* TakeAim(CEquipment& weapon);
    /// Sends one projectile of that ammunition from the template along the direction.
    void Fire(engine::Node* pTemplate, const CEquipment& weapon, int nAmmoID, engine::Vec2 v2Dir,
              float fChargePercent) const;
    /// The template of the ammunition's projectile, or null.
    static engine::Node* ShotTemplate(const sEquipmentConfig& ammo);
    /// One unit of ammunition taken, the sound, the noise, the shake and the energy.
    void AfterShot(const CEquipment& weapon, const std::string& szSound, eFightStrength eShake, bool bSpendEnergy);

    /// Clears the strike, ends, and wears the weapon by one.
    void EndAndWear();

    /// The far indicator's cone, split evenly between its two sides.
    float RandomTurn() const;
};

/// A bow or a gun: one projectile per release, somewhere inside the cone.
class CMainCharacterBehavior_Attack_Yuancheng final : public CRangedAttackBehavior {
public:
    CMainCharacterBehavior_Attack_Yuancheng();

    void Attack() override;
    void AttackEnd() override { EndAndWear(); }

private:
    void OnAimStart() override { MoveCameraEffect({3, 0, 0}); }
    void OnLeave() override { MoveCameraEffect({0, 0, 0}); }
    /// Looks ahead while a shot is drawn.
    void MoveCameraEffect(engine::Vec3 v3Local) const;
};

/// A fan of projectiles for one unit of ammunition, spread over the cone from one edge.
class CMainCharacterBehavior_Attack_YuanchengMulti : public CRangedAttackBehavior {
public:
    void Attack() override;
    void AttackEnd() override { EndAndWear(); }

    /// Projectiles in one shot.
    virtual int m_nAmmoNum() const = 0;

protected:
    explicit CMainCharacterBehavior_Attack_YuanchengMulti(eCharacterBehaviorEnum eBehavior);
};

class CMainCharacterBehavior_Attack_YuanchengMulti3 final : public CMainCharacterBehavior_Attack_YuanchengMulti {
public:
    CMainCharacterBehavior_Attack_YuanchengMulti3();
    int m_nAmmoNum() const override { return 3; }
};

class CMainCharacterBehavior_Attack_YuanchengMulti5 final : public CMainCharacterBehavior_Attack_YuanchengMulti {
public:
    CMainCharacterBehavior_Attack_YuanchengMulti5();
    int m_nAmmoNum() const override { return 5; }
};

/// A rapid-fire gun: the attack joystick only aims, and the shoot button fires once when pressed and again each fire
/// interval while it is held, into the narrowing cone. It costs no energy and wears with every shot.
class CMainCharacterBehavior_Attack_YuanchengLianFa final : public CRangedAttackBehavior {
public:
    CMainCharacterBehavior_Attack_YuanchengLianFa();

    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    void SetInput(const sUIInputData& input) override;
    /// One shot.
    void Attack() override;
    /// It plays no strike, so no strike ends.
    void AttackEnd() override {}

    /// Shows or hides the shoot button of the main input window.
    static void SetShootButtonEnable(bool bEnable);

private:
    void OnAimStart() override;
    void OnLeave() override { SetShootButtonEnable(false); }

    /// Seconds of the shoot button's updates since the last shot.
    float m_fTimeCount = 0;
};
