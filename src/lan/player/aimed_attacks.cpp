/*
 * Gives the shared charged-attack templates their two-player side: property values, wear and
 * ammunition, leg and body animation, and the record that describes a hit. MakeKit binds a kit to
 * an entity and its character; MeleeAttack and RangedAttack both start from the private Attack and
 * adjust its record, which Strike or Fire then hands to the character. The kit holds no charge or
 * timing of its own, so the charge and direction arrive as arguments each time. The templates are
 * instantiated at the end, once the kit's class is complete.
 */
#include "lan/player/aimed_attacks.h"

#include <cmath>

#include "combat/entity_parts.h"
#include "combat/properties/prop_value.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/string_format.h"
#include "data/tables/equipment_config.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "hud/aim/aim_indicators.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/foot_animation.h"
#include "lan/player/main_character.h"
#include "lan/ui/lan_input.h"
#include "player/behaviors/attack/attack_kit_parts_impl.h"
#include "player/behaviors/attack/charged_attacks_impl.h"
#include "player/footprints/footprints.h"
#include "presentation/audio_mgr.h"
#include "ui/ui_mgr.h"

namespace LAN {

/// The networked character's kit. What it reads and spends is this machine's own player's; what it hits or shoots
/// goes through the character, which carries it to the host and to the other machine.
class CLanAttackKit : public TAttackKitParts<CLanEntity> {
public:
    CLanAttackKit(CLanEntity* pEntity, CLanMainCharacter* pCharacter)
        : TAttackKitParts(pEntity), m_pCharacter(pCharacter) {}

    int Prop(int nKey, int nDefault) const { return EntityParts::FinalPropertyOf(m_pEntity, nKey, nDefault); }
    // The integer is converted before the division, so the fraction survives.
    float Scaled(int nKey, int nDefault) const {
        return static_cast<float>(Prop(nKey, nDefault)) / DGameConfig::fPropertyScale;
    }
    /// A worn item of 0 leaves the key at 0 rather than absent: the time is then the shortest.
    float Seconds(int nKey, int nDefault) const { return CAttackKit::AtLeastShortest(Scaled(nKey, nDefault)); }

    void Wear(CEquipment& weapon, const engine::Callback<>& beforeBreak = {}) const {
        CAttackKit::WearOf(EntityParts::CustomIDOf(m_pEntity), weapon, beforeBreak);
    }
    void ReduceAmmo(const CEquipment& weapon) const {
        // Ammunition is taken from the weapon by its UID, on behalf of the entity's custom id.
        // Without an equipment system or an entity nothing is spent, and the caller is not told.
        IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get();
        if (pEquipment && m_pEntity) pEquipment->ReduceAmmo(weapon.UID(), m_pEntity->nCustomID);
    }

    // The character holds one indicator for ranged and one for melee attacks. The result is null
    // without a character, so callers have to check it.
    CUIOperationAttack* Indicator(bool bRanged) const {
        if (!m_pCharacter) return nullptr;
        return (bRanged ? m_pCharacter->operateAttack_Far : m_pCharacter->operateAttack_Near).Get();
    }
    void ShowFoot() const {
        if (CLanCharacterFootAnimation* pLegs = Legs()) pLegs->ShowFoot();
    }
    void HideFoot() const {
        if (CLanCharacterFootAnimation* pLegs = Legs()) pLegs->HideFoot();
    }
    void WalkFoot(engine::Vec2 v2Dir) const {
        CLanCharacterFootAnimation* pLegs = Legs();
        if (!pLegs) return;
        // The legs change on this machine at once; the direction then goes out as a command, so
        // that the turn of the feet is not limited to this copy.
        pLegs->PlayAnimation(pLegs->GetFootState(v2Dir), 1);
        pLegs->Send(&CLanCharacterFootAnimation::CmdRotateFoot, v2Dir);
    }
    void StopFoot() const {
        // Only the state changes here: no direction is sent, unlike in WalkFoot.
        if (CLanCharacterFootAnimation* pLegs = Legs()) pLegs->PlayAnimation(eAnimationFootState::Idle, 1);
    }
    void PlayBody(eCharacterAnimationEnum eAnim, float fSpeed, engine::Callback<> onTrigger,
                  engine::Callback<> onEnd) const {
        CLanCharacterAnimationPart* pBody = m_pCharacter ? m_pCharacter->animationPart.Get() : nullptr;
        // Without an animation part neither callback is handed on, so a step that waits for the
        // trigger or the end of the animation will not run through this call.
        if (pBody) pBody->PlayAnimation(eAnim, fSpeed, std::move(onTrigger), std::move(onEnd), false);
    }
    /// Creatures of the two-player game do not hear.
    void MakeNoise() const {}
    void LookAhead(bool /*bLook*/) const {}

    /// Heavy at a full charge, else normal, and without the projectiles' extra gain.
    sLanFightData MeleeAttack(const CEquipment& weapon, float fCharge, engine::Vec2 v2Dir) const {
        // With no power properties both bounds become 1, so such a swing has a power of 1 at every
        // charge.
        sLanFightData data = Attack(weapon, fCharge, v2Dir, kMeleePowerDefault);
        // The step is sharp: a charge of 0.99 is still Normal, and 1 is Heavy. The weapon's own
        // strength settings are not consulted, as they are for a ranged attack.
        data.eStrength = fCharge >= 1 ? eFightStrength::Heavy : eFightStrength::Normal;
        return data;
    }
    sLanFightData RangedAttack(const CEquipment& weapon, float fCharge, engine::Vec2 v2Dir) const {
        // The default of 0 means that a shooter without power properties fires with a power of 0,
        // where a melee swing would have 1.
        sLanFightData data = Attack(weapon, fCharge, v2Dir, 0);
        const sEquipmentConfig* pConfig = weapon.pEquipmentConfig();
        data.eStrength = fCharge >= 1 ? pConfig->eStrength_Full : pConfig->eStrength_NotFull;
        // Added on top of the gain that Attack already took from the entity's gain part, so it
        // must come after that call. A part that gives 5 and a property of 3 make 8.
        data.nDamageGain += Prop(DPropertyKey::gongji_zongzengyi, 0);
        return data;
    }
    bool Strike(float fAngle, float fDistance, const sLanFightData& data) const {
        // The result is that of the character's sector attack, and false when there is no
        // character. The sector starts at the kit's position and opens along its facing, not along
        // the direction stored in the record.
        return m_pCharacter && m_pCharacter->AttackWithSector(Position(), Facing(), fAngle, fDistance, data, true);
    }
    void Fire(const sEquipmentConfig& /*ammo*/, int nAmmoID, engine::Vec2 v2Dir, const sLanFightData& data,
              float fFlySpeed, float fFlyDist) const {
        // Only the ammunition's id goes on to the character; its config row is not needed here.
        // The flat direction gets a z of 0. The record carries a direction of its own, so the
        // flight may differ from it.
        if (m_pCharacter) m_pCharacter->AttackWithAmmo(data, {v2Dir.x, v2Dir.y, 0}, fFlySpeed, fFlyDist, nAmmoID);
    }

private:
    CLanCharacterFootAnimation* Legs() const { return m_pCharacter ? m_pCharacter->footAnimation.Get() : nullptr; }

    /// What every charged attack carries: the power grows with the charge, rounded up, in float as the game counts.
    /// A character without an attack power of its own strikes with `nPowerDefault`.
    sLanFightData Attack(const CEquipment& weapon, float fCharge, engine::Vec2 v2Dir, int nPowerDefault) const {
        sLanFightData data;
        const sEquipmentConfig* pConfig = weapon.pEquipmentConfig();
        // Without a config row or an entity the record goes back with its default values. This
        // check has to precede the reads through both pointers below.
        if (!pConfig || !m_pEntity) return data;
        const int nMin = Prop(DPropertyKey::gongji_gongjili_min, nPowerDefault);
        const int nMax = Prop(DPropertyKey::gongji_gongjili_max, nPowerDefault);
        data.nAttackEnum = pConfig->nAttackEnum;
        data.UID = m_pEntity->UID();
        // An entity without a fight object counts as camp 0.
        data.nCampID = m_pEntity->fightObj ? m_pEntity->fightObj->campID : 0;
        // The buff text is filled only when the part exists and has a dictionary to give;
        // otherwise it keeps its default.
        if (const auto* pBuffPart = m_pEntity->atkBuffPart.Get(); pBuffPart && pBuffPart->GetAllBuffPro())
            data.szBuffString = CStringFormat::ConvertIntDic2DoudleKeyPair(*pBuffPart->GetAllBuffPro());
        data.nDamageGain = m_pEntity->atkGainPart ? m_pEntity->atkGainPart->GetValueByShortcut() : 0;
        // With bounds of 10 and 15, a charge of 0.5 gives 2.5, rounded up to 3, so the power is
        // 13. A charge of 0 gives the minimum and a full one the maximum. When the maximum is the
        // higher bound, even a tiny charge adds at least one point.
        data.nATK = nMin + engine::TruncToInt(std::ceil(fCharge * static_cast<float>(nMax - nMin)));
        data.fChargePercent = fCharge;
        data.bAttackByBuff = false;
        data.v3AttackPos = Position();
        data.v3AttackDir = {v2Dir.x, v2Dir.y, 0};
        return data;
    }

    /// A melee swing's power where the character has none.
    static constexpr int kMeleePowerDefault = 1;

    // Not owned, and null when the kit was made for another kind of character; the methods that
    // use it check for that first.
    CLanMainCharacter* m_pCharacter;
};

CLanAttackKit sLanAttackFamily::MakeKit(CLanEntity* pEntity, CLanCharacterBase* pCharacter) {
    // The cast yields null for a character that is not a CLanMainCharacter. The kit is still
    // usable then: it reads properties and builds records, but strikes, shots and animations do
    // nothing.
    return CLanAttackKit(pEntity, dynamic_cast<CLanMainCharacter*>(pCharacter));
}

void sLanAttackFamily::SetShootButtonEnable(bool bEnable) {
    // The cast also covers a missing window, so the call has no effect while the input window is
    // not there.
    if (auto* pInput = dynamic_cast<CUI_Lan_Input*>(CUIMgr::Instance().GetWnd(CUI_Lan_Input::kID)))
        pInput->SetShootJoystickEnable(bEnable);
}

CLanMainCharacterBehavior_Attack_YuanchengMul::CLanMainCharacterBehavior_Attack_YuanchengMul(
    eCharacterBehaviorEnum eBehavior)
    : TBehavior_Attack_YuanchengMul(eBehavior, "MainCharacter_Yuancheng") {}

CLanMainCharacterBehavior_Attack_YuanchengMul3::CLanMainCharacterBehavior_Attack_YuanchengMul3()
    : CLanMainCharacterBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng3) {}

CLanMainCharacterBehavior_Attack_YuanchengMul5::CLanMainCharacterBehavior_Attack_YuanchengMul5()
    : CLanMainCharacterBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng5) {}

}  // namespace LAN

// These instantiations need the full definition of CLanAttackKit, which the header only declares,
// so they belong in this file and after the class. A further behaviour template for this family
// needs its own line here.
template class TAttackKitParts<LAN::CLanEntity>;
template class TChargedAttackBehavior<LAN::sLanAttackFamily>;
template class TBehavior_Attack_Jinzhan<LAN::sLanAttackFamily>;
template class TRangedAttackBehavior<LAN::sLanAttackFamily>;
template class TBehavior_Attack_Yuancheng<LAN::sLanAttackFamily>;
template class TBehavior_Attack_YuanchengMul<LAN::sLanAttackFamily>;
template class TBehavior_Attack_YuanchengLianFa<LAN::sLanAttackFamily>;
