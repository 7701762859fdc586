#pragma once

#include <string>

#include "combat/fight/fight_data.h"
#include "engine/base/signal.h"
#include "player/input/input_record.h"

class CAmmo;
class CEntity;
class CEquipment;
namespace engine {
class Node;
class Slider;
}  // namespace engine

/// The checks of an attack kit's `CanUse`, in their order.
struct sAttackChecks {
    bool bEnergy = true;
    bool bAmmo = false;
};

/// What the attack kits of both games read and do alike on their character's entity, through the parts that the
/// entities of both games carry under the same names. Each game's kit source instantiates it for its entity.
template <class TEntity>
class TAttackKitParts {
public:
    explicit TAttackKitParts(TEntity* pEntity) : m_pEntity(pEntity) {}

    /// What the shortcut slot holds, its default when empty; null without an entity or the equipment system.
    CEquipment* Shortcut() const;
    /// The entity's energy, and its spending; 0, and nothing, without a life part.
    int CurEnergy() const;
    void SpendEnergy(int nValue) const;
    /// The item in the hand may start an attack: energy for an item that costs it, ammunition, durability. The reason
    /// is a text, empty when there is no item at all.
    bool CanUse(const sAttackChecks& checks, std::string& szReason) const;
    /// At least one unit of the weapon's ammunition is in the bag.
    bool HasAmmo(const CEquipment& weapon) const;

    /// In the plane; the origin without an entity.
    engine::Vec2 Position() const;
    /// The facing, which is the node's right axis.
    engine::Vec2 Facing() const;
    /// Faces along the direction at once.
    void Face(engine::Vec2 v2Dir) const;
    /// Walks this frame along the direction at that speed, in units per second, through the body.
    void Step(engine::Vec2 v2Dir, float fSpeed) const;
    /// Plays a sound on the entity's own source; nothing for an empty name.
    void PlaySound(const std::string& szSound) const;

protected:
    TEntity* m_pEntity;
};

extern template class TAttackKitParts<CEntity>;

/// What the attack behaviours of a character read and do on its entity: its properties and shortcut item, the
/// attack records they hand out, walking while aiming, projectiles, wear and the spending of items. It reaches the
/// character only through the entity's parts, so every kind of character can share it.
class CAttackKit : public TAttackKitParts<CEntity> {
public:
    /// Why an item in the hand may not be used.
    static constexpr int kTextNoAmmo = 4100;
    static constexpr int kTextNoEnergy = 4102;
    static constexpr int kTextBroken = 4104;
    static constexpr char kSoundWeaponBreak[] = "sound_weapon_destory.mp3";
    /// A wind-up or a strike of no time is played as one of a thousandth of a second.
    static constexpr float kShortestTime = 0.001f;

    using sChecks = sAttackChecks;

    explicit CAttackKit(CEntity* pEntity) : TAttackKitParts(pEntity) {}

    /// A press, a drag or a long press: the joystick is held.
    static bool IsHeld(sUIInputData::eInputType eInput) {
        using eType = sUIInputData::eInputType;
        return eInput == eType::PointerDown || eInput == eType::PointerUpdate || eInput == eType::StartLongPress;
    }
    /// Let go outside the cancel area.
    static bool IsLetGo(sUIInputData::eInputType eInput) {
        using eType = sUIInputData::eInputType;
        return eInput == eType::PointerUp || eInput == eType::PointerUpLongPress;
    }

    /// Whatever the kind of character, from its custom id: whether the item in the hand may start an attack, given
    /// the character's energy; whether its ammunition is in the bag; and its wear.
    static bool CanUseItem(const CEquipment* pItem, int nCurEnergy, bool bHasAmmo, const sChecks& checks,
                           std::string& szReason);
    static bool HasAmmoOf(int nCustomID, const CEquipment& weapon);
    static void WearOf(int nCustomID, CEquipment& weapon, const engine::Callback<>& beforeBreak);
    /// Seconds in the property's units, never less than the shortest time: for animation speeds.
    static float AtLeastShortest(float fSeconds) { return fSeconds < kShortestTime ? kShortestTime : fSeconds; }

    /// The final value of a property; the default when the entity lacks it.
    int Prop(int nKey, int nDefault) const;
    /// A property in thousandths, in whole units; the default is in thousandths too.
    float Scaled(int nKey, int nDefault) const;
    /// Seconds of a property in thousandths, never less than the shortest time: for animation speeds.
    float Seconds(int nKey, int nDefault) const;

    /// The attack of a weapon of the hand charged that far: its power and strength grow with the charge.
    sFightData ChargedAttack(const CEquipment& weapon, float fChargePercent, engine::Vec2 v2Dir) const;
    /// The attack that a thrown or placed item carries: the item's own power, at full strength.
    sFightData ItemAttack(const CEquipment& item) const;

    /// The camera's shake of that strength; none for `Null`.
    static void Shake(eFightStrength eStrength);

    /// A projectile of that ammunition flies from the character along the direction with the attack. It is
    /// destroyed when the template has no projectile on it.
    void Launch(engine::Node& templateRoot, int nAmmoID, engine::Vec2 v2Dir, const sFightData& pFightData,
                float fFlySpeed, float fFlyDist) const;
    /// A copy of a shot's template where `from` stands, turned to fly along the direction and started in the scene,
    /// for the caller to arm and let fly; null, the copy destroyed, when the template holds no ammunition.
    static CAmmo* AimShot(const engine::Node& templateRoot, const engine::Node& from, engine::Vec2 v2Dir);
    /// Wears the weapon by one unless it does not wear. A weapon worn out plays the break, shows why, and is put back
    /// in the bag; `beforeBreak` runs first. The behaviour that called may be gone when this returns.
    void Wear(CEquipment& weapon, const engine::Callback<>& beforeBreak = {}) const;
    /// Takes one unit of a stack in the hand; the last one takes the item out of the hand. The behaviour that called
    /// may be gone when this returns.
    void UseOneUnit(CEquipment& item) const;
    /// The same for any kind of character: the item belongs to that custom id and is worn by that character.
    static void UseOneUnitOf(CEquipment& item, int nCustomID_Belong, int nCustomID_Character);

    /// Shows a progress bar from empty, full after so many seconds, when it calls back.
    static void FillBar(engine::Slider& bar, float fSeconds, engine::Callback<> onFull);
    static void StopBar(engine::Slider* pBar);
    /// The text of the bar's child "Lb_Tips", when it has one; the strip "Tips" that it sits on shows only with words.
    static void SetBarTips(engine::Slider& bar, const std::string& szText);
};
