#pragma once

#include <string>

#include "core/events.h"
#include "engine/base/any.h"
#include "engine/base/math.h"
#include "player/framework/character_behavior.h"
#include "player/input/input_record.h"

class CCharacterBase;
class CEntity;
class CEquipment;
class CUIOperationAttack;
enum class eFightStrength;
struct sEquipmentConfig;
struct sFightData;

/// What the charged attacks share, for every kind of character: one press of the attack joystick aims and charges
/// while the character faces the drag, one release plays the strike, and the strike's trigger and end events carry it
/// out. Walking is allowed throughout at the attack move speed, and the body keeps its aim. Any change of equipment
/// ends it.
///
/// `TFamily` says where it runs: its `BehaviorBase`, its `Kit` (the character's properties, shortcut item, legs,
/// indicators and the way its hits and shots are made real), its `FightData` and a few rules in which the kinds of
/// character differ.
template <class TFamily>
class TChargedAttackBehavior : public TFamily::BehaviorBase, public BaseCore::IEventExecuteSink {
public:
    using Kit = typename TFamily::Kit;

    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 1; }
    void SetInput(const sUIInputData& input) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The moment of the strike.
    virtual void Attack() = 0;
    /// The strike animation has ended.
    virtual void AttackEnd() = 0;

    /// From the release of the charge until ClearAttack or the behaviour leaves; meanwhile it cannot be started.
    bool IsAttacking() const { return m_bAttackDo; }

protected:
    struct sKind {
        eCharacterBehaviorEnum eBehavior;
        /// The far indicator, and ammunition is needed to start.
        bool bRanged;
        /// Written when an equipment change ends it; none for an empty text.
        const char* szLogOnEquipmentChange;
    };

    explicit TChargedAttackBehavior(const sKind& kind) : TFamily::BehaviorBase(kind.eBehavior), m_kind(kind) {}

    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Leave(); }
    void OnBreakOff() override { Leave(); }
    void OnEnd() override { Leave(); }

    /// Extra steps at the start and at every way out.
    virtual void OnAimStart() {}
    virtual void OnLeave() {}

    Kit MakeKit() const;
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
template <class TFamily>
class TBehavior_Attack_Jinzhan : public TChargedAttackBehavior<TFamily> {
public:
    TBehavior_Attack_Jinzhan();

    void Attack() override;
    void AttackEnd() override;

private:
    void OnActive(const engine::Any& obj) override;

    bool m_bAttackHit = false;
};

/// The shot of a bow or gun: what the ranged behaviours send flying, and how they wear the weapon.
template <class TFamily>
class TRangedAttackBehavior : public TChargedAttackBehavior<TFamily> {
protected:
    using Base = TChargedAttackBehavior<TFamily>;
    using FightData = typename TFamily::FightData;
    using Base::Base;

    /// The weapon in the hand and the record of its ammunition, for a shot; null when there is no shot, which ends
    /// the attack state when the ammunition has run out.
    const sEquipmentConfig* LoadShot(bool bNeedEnergy, CEquipment*& pWeapon);
    /// Sends one projectile of that ammunition: its record aims along the direction, and so does its flight unless
    /// the family's shots fly along the facing.
    void Fire(const sEquipmentConfig& ammo, const CEquipment& weapon, engine::Vec2 v2Dir, float fChargePercent,
              bool bFlyAlongAim) const;
    /// One unit of ammunition taken, the sound, the noise, the shake and the energy.
    void AfterShot(const CEquipment& weapon, const std::string& szSound, eFightStrength eShake, bool bSpendEnergy);

    /// Clears the strike, ends, and wears the weapon by one.
    void EndAndWear();

    /// The far indicator's cone, split evenly between its two sides.
    float RandomTurn() const;
};

/// A bow or a gun: one projectile per release, somewhere inside the cone.
template <class TFamily>
class TBehavior_Attack_Yuancheng : public TRangedAttackBehavior<TFamily> {
public:
    TBehavior_Attack_Yuancheng();

    void Attack() override;
    void AttackEnd() override { this->EndAndWear(); }

private:
    /// Looks ahead while a shot is drawn, where the family's camera does.
    void OnAimStart() override;
    void OnLeave() override;
};

/// A fan of projectiles for one unit of ammunition, spread over the cone from one edge.
template <class TFamily>
class TBehavior_Attack_YuanchengMul : public TRangedAttackBehavior<TFamily> {
public:
    void Attack() override;
    void AttackEnd() override { this->EndAndWear(); }

    /// Projectiles in one shot.
    virtual int m_nAmmoNum() const = 0;

protected:
    TBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum eBehavior, const char* szLogOnEquipmentChange);
};

/// A rapid-fire gun: the attack joystick only aims, and the shoot button fires once when pressed and again each fire
/// interval while it is held, into the narrowing cone. It costs no energy and wears with every shot.
template <class TFamily>
class TBehavior_Attack_YuanchengLianFa : public TRangedAttackBehavior<TFamily> {
public:
    TBehavior_Attack_YuanchengLianFa();

    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    void SetInput(const sUIInputData& input) override;
    /// One shot.
    void Attack() override;
    /// It plays no strike, so no strike ends.
    void AttackEnd() override {}

    /// Shows or hides the shoot button of the input window.
    static void SetShootButtonEnable(bool bEnable) { TFamily::SetShootButtonEnable(bEnable); }

private:
    void OnAimStart() override;
    void OnLeave() override { SetShootButtonEnable(false); }

    /// Seconds of the shoot button's updates since the last shot.
    float m_fTimeCount = 0;
};

/// The single-player character's side of the charged attacks.
struct sAttackFamily {
    using BehaviorBase = CCharacterBehaviorBase;
    class Kit;
    using FightData = sFightData;
    // The three constants below are where the two games' charged attacks differ by design; sLanAttackFamily
    // (lan/player/aimed_attacks.h) holds the other choices.
    /// A single shot flies where it aims, spread included.
    static constexpr bool kSingleShotsFlyAlongFacing = false;
    // The two defaults stand for a property that the character lacks, and are in its thousandths
    // (`DGameConfig::fPropertyScale`), as the networked family's are.
    /// A melee strike without a time of its own takes the shortest: 1, a thousandth of a second.
    static constexpr int kMeleeDoTimeDefault = 1;
    /// A melee strike without a reach of its own reaches as far as the aim shows without one: 100, a tenth of a unit.
    static constexpr int kMeleeRangeDefault = 100;
    static Kit MakeKit(CEntity* pEntity, CCharacterBase* pCharacter);
    static void SetShootButtonEnable(bool bEnable);
};

using CChargedAttackBehavior = TChargedAttackBehavior<sAttackFamily>;

// The single-player main character's charged attacks, one for each kind of weapon: each is the shared template above
// on this game's family. The two-player twins are in lan/player/aimed_attacks.h, on `sLanAttackFamily`.

/// The melee weapon's strike.
class CMainCharacterBehavior_Attack_Jinzhan final : public TBehavior_Attack_Jinzhan<sAttackFamily> {};
/// The bow's or gun's single shot.
class CMainCharacterBehavior_Attack_Yuancheng final : public TBehavior_Attack_Yuancheng<sAttackFamily> {};
/// The rapid-fire gun.
class CMainCharacterBehavior_Attack_YuanchengLianFa final : public TBehavior_Attack_YuanchengLianFa<sAttackFamily> {};

/// A fan of three projectiles for each unit of ammunition.
class CMainCharacterBehavior_Attack_YuanchengMulti3 final : public TBehavior_Attack_YuanchengMul<sAttackFamily> {
public:
    CMainCharacterBehavior_Attack_YuanchengMulti3();
    int m_nAmmoNum() const override { return 3; }
};

/// A fan of five projectiles for each unit of ammunition.
class CMainCharacterBehavior_Attack_YuanchengMulti5 final : public TBehavior_Attack_YuanchengMul<sAttackFamily> {
public:
    CMainCharacterBehavior_Attack_YuanchengMulti5();
    int m_nAmmoNum() const override { return 5; }
};
