/*
 * Carries out the single-player side of a creature's timed attack: it fills the fight record,
 * resolves hits and shows the ground warnings. Activation takes over a passed record and the
 * weapon's attack kind, then starts the sequence. Each strike then rebuilds m_pFightData from the
 * owner's present values and hands a copy to the fight unit along with the shape. Warnings go
 * through the one handle m_pIndicator, so an attack shows one at a time.
 */
#include "combat/behaviours/attack_behavior.h"

#include "combat/behaviours/timed_attack_impl.h"

#include "combat/entity_parts.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/property_part.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "core/string_format.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "world/display/auto_look_at.h"

void CBehavior_Attack::OnActive(const engine::Any& obj) {
    // An argument that is not a fight record leaves m_pFightData as it was.
    if (const auto* pData = obj.Get<sFightData>()) m_pFightData = pData->Copy();
    const CEntity* pOwner = Owner();
    const auto& pEquipment = Systems().equipmentSystem;
    if (pOwner && pOwner->nCustomID != 0 && pEquipment) {
        const CEquipment* pWeapon =
            pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, pOwner->nCustomID);
        if (const sEquipmentConfig* pConfig = pWeapon ? pWeapon->pEquipmentConfig() : nullptr) {
            // Must be set before the sequence starts, because BuildFightData copies this number
            // into the record of each strike.
            m_pConfig->Attack_nEnum = pConfig->nAttackEnum;
        }
    }
    StartSequence();
}

// Matches the extern template in the header: the shared attack is compiled here once, where its
// implementation header is included, and other units link to it.
template class TBehavior_Attack<sSoloBehaviorFamily>;

void CBehavior_Attack::BuildFightData(engine::Vec2 v2AttackPos) {
    const CEntity* pOwner = Owner();
    // A new map for each record, so the chances added below do not pile up from one strike to the
    // next.
    auto dicBuff =
        std::make_shared<BuffChances>(CStringFormat::ConvertDoudleKeyPair2IntDic(m_pConfig->Attack_szBuffDic));
    if (const CATKBuffPart* pChances = pOwner ? pOwner->atkBuffPart.Get() : nullptr) {
        // Chances for the same buff add up, and a buff missing from the config starts at 0. With 5
        // at 30 in the config, and 5 at 20 and 8 at 10 on the owner, the record holds 5 at 50 and
        // 8 at 10.
        for (const auto& [nBuffID, nChance] : *pChances->GetAllBuffPro()) (*dicBuff)[nBuffID] += nChance;
    }
    m_pFightData.dicBuff = std::move(dicBuff);

    // The weapon's gain and the owner's own are summed, not multiplied: 15 and 10 give 25. An
    // owner without a gain part adds 0 for the weapon.
    const int nWeaponGain = pOwner && pOwner->atkGainPart ? pOwner->atkGainPart->GetValueByShortcut() : 0;
    m_pFightData.nDamageGain = nWeaponGain + EntityParts::FinalPropertyOf(pOwner, DPropertyKey::gongji_zongzengyi);
    m_pFightData.eStrength = m_pConfig->Attack_eStrength;
    m_pFightData.nATK = EntityParts::FinalPropertyOf(pOwner, AttackPowerKey(*m_pConfig));
    m_pFightData.nCampID = pOwner && pOwner->fightObj ? pOwner->fightObj->CampID() : 0;
    m_pFightData.UID = pOwner ? pOwner->UID : engine::Uid::None;
    m_pFightData.v3AttackDir = OwnerFacing();
    m_pFightData.v3AttackPos = v2AttackPos;
    m_pFightData.nAttackEnum = m_pConfig->Attack_nEnum;
}

CFightUnit::Results CBehavior_Attack::Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos, bool bCheckLOS,
                                             int nAttackNum) {
    // Built at the moment of the hit, so a change in the owner's attack or buffs since the last
    // strike counts.
    BuildFightData(v2AttackPos);
    const sFightData data = m_pFightData.Copy();
    const engine::Vec2 v2Origin = engine::Vec2(shape.v3Origin);
    const engine::Vec2 v2Dir = engine::Vec2(shape.v3Dir);
    switch (shape.eShape) {
        case sAttackShape::eKind::Sector:
            return CFightUnit::AttackWithSector(v2Origin, v2Dir, shape.fSpread, shape.fReach, data, bCheckLOS,
                                                nAttackNum);
        case sAttackShape::eKind::Box:
            return CFightUnit::AttackWithBox(v2Origin, v2Dir, shape.fSpread, shape.fReach, data, bCheckLOS, nAttackNum);
        // A circle has no direction, so v2Dir and fSpread are not used for it.
        case sAttackShape::eKind::Circle:
            return CFightUnit::AttackWithCircle(v2Origin, shape.fReach, data, bCheckLOS, nAttackNum);
    }
    // Reached only by a shape kind outside the three above; it hits nothing.
    return {};
}

void CBehavior_Attack::ShowIndicator(const sAttackShape& shape, engine::Node* pFollow, float fFadeIn, float fKeep) {
    static constexpr sWarningPlays<IIndicatorSystem, engine::Node*, CIndicatorHandle> kWarnings{
        &IIndicatorSystem::PlaySector, &IIndicatorSystem::PlayBox, &IIndicatorSystem::PlayCircle};
    // Comes before the lookup, so the old warning goes even when no indicator system is there to
    // show a new one. The handle is overwritten below, and without this the old warning could no
    // longer be shut down through it.
    ShutDownIndicator();
    const IFightSystem* pFight = Systems().fightSystem.Get();
    IIndicatorSystem* pIndicators = pFight ? pFight->indicatorSystem() : nullptr;
    if (pIndicators) m_pIndicator = kWarnings.Play(*pIndicators, pFollow, shape, fFadeIn, fKeep);
}

void CBehavior_Attack::ShowWarning(const sAttackShape& shape, bool bFollowOwner, float fFadeIn, float fKeep) {
    // Null when the warning is not to follow or there is no owner.
    engine::Node* pFollow = bFollowOwner && Owner() ? &Owner()->GetNode() : nullptr;
    ShowIndicator(shape, pFollow, fFadeIn, fKeep);
}

void CBehavior_Attack::MoveOwnerTo(engine::Vec3 v3Pos) {
    CEntity* pOwner = Owner();
    if (!pOwner) return;
    // An owner with a movement part is moved through it alone; the node is set directly only for
    // an owner without one.
    if (CMovementPart* pMovement = pOwner->movementPart.Get()) return pMovement->SetPosition(v3Pos);
    pOwner->GetNode().SetPosition(v3Pos);
}

AutoLookAt* CBehavior_Attack::HeadLook() const {
    return Owner() ? Owner()->GetNode().GetInChildren<AutoLookAt>() : nullptr;
}
