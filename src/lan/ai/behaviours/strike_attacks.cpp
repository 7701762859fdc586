/*
 * Fits the shared strike kinds to networked creatures by giving them what they call while they
 * run: the hit itself, the warning, the move, the self-given buff and the effect. Activation
 * stores the fight data handed in and starts the sequence; each strike then refills that data from
 * the configuration and the creature's present properties before a shape picks the hit test.
 * Warnings and effects go through the behaviour part, and without one they are skipped.
 */
#include "lan/ai/behaviours/strike_attacks.h"

#include "combat/behaviours/close_attacks_impl.h"
#include "combat/entity_parts.h"
#include "combat/properties/prop_value.h"
#include "core/string_format.h"
#include "engine/scene/node.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/behaviours/attack_buffs.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/property_part.h"

// The bodies of these templates come from close_attacks_impl.h and are built here once; the header
// declares the same list as extern, so a kind added to one list must be added to the other too.
template class TBehavior_Attack_InPlace<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_NearSector<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_NearBox<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_Circle<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_Flash<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_FlashAttackNearSector<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_Jump<LAN::CLanBehavior_Attack>;
template class TBehavior_Attack_FlyFront<LAN::CLanBehavior_Attack>;

namespace LAN {

namespace {

/// How long a slam's effect stays.
constexpr float kStrikeDisplaySeconds = 10;

/// Every machine shows the warning: the part relays it from the host.
constexpr sWarningPlays<CLanBehaviorPart, std::uint32_t, void> kRelayedWarnings{
    &CLanBehaviorPart::PlayIndicator_Sector, &CLanBehaviorPart::PlayIndicator_Box,
    &CLanBehaviorPart::PlayIndicator_Circle};

}  // namespace

// The handed-in gain is kept in a field of its own because FillFightData overwrites nDamageGain in
// the fight data at each strike. Both must be set before StartSequence, whose strikes draw on
// them.
void CLanBehavior_Attack::OnActive(const engine::Any& obj) {
    if (const auto* pData = obj.Get<sLanFightData>()) {
        m_pFightData = *pData;
        m_nHandedDamageGain = pData->nDamageGain;
    }
    StartSequence();
}

void CLanBehavior_Attack::FillFightData(engine::Vec2 v2AttackPos) {
    FillLanFightData(m_pFightData, *m_pConfig, Owner(), m_nHandedDamageGain, OwnerFacing(), v2AttackPos);
}

// The gain is the handed-in gain plus the creature's own, afresh each time, so that it does not grow from hit to hit.
void FillLanFightData(sLanFightData& data, const CBehaviorConfig& config, const CLanEntity* pOwner,
                      int nHandedDamageGain, engine::Vec3 v3Facing, engine::Vec2 v2AttackPos) {
    data.szBuffString = MergedAttackBuffs(config.Attack_szBuffDic, pOwner);
    data.eStrength = config.Attack_eStrength;
    data.nATK = EntityParts::FinalPropertyOf(pOwner, AttackPowerKey(config));
    // Without an owner or a fight object the hit carries camp 0, and without an owner an empty id.
    data.nCampID = pOwner && pOwner->fightObj ? pOwner->fightObj->campID : 0;
    // With 10 handed in and 5 of the creature's own, each call writes 15; adding to
    // data.nDamageGain instead would give 15, then 20, then 25.
    data.nDamageGain = nHandedDamageGain + EntityParts::FinalPropertyOf(pOwner, DPropertyKey::gongji_zongzengyi);
    data.UID = pOwner ? pOwner->UID() : engine::Uid{};
    data.v3AttackDir = v3Facing;
    data.v3AttackPos = v2AttackPos;
    data.nAttackEnum = config.Attack_nEnum;
}

// Resolves one hit and returns whom it met; without a configuration it returns empty results
// before touching the fight data. The data is filled first and copied after, so that the hit test
// gets this strike's values.
CLanFightUnit::Results CLanBehavior_Attack::Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos,
                                                   bool bCheckLOS) {
    if (!m_pConfig) return {};
    FillFightData(v2AttackPos);
    const sLanFightData data = m_pFightData.Copy();
    const engine::Vec2 v2Origin{shape.v3Origin};
    const engine::Vec2 v2Dir{shape.v3Dir};
    constexpr int kNoCap = CLanFightUnit::kNoCap;
    // Sector and box use both spread and reach, while a circle has no direction and takes its
    // reach as the radius.
    switch (shape.eShape) {
        case sAttackShape::eKind::Sector:
            return CLanFightUnit::AttackWithSector(v2Origin, v2Dir, shape.fSpread, shape.fReach, data, bCheckLOS,
                                                   kNoCap, false);
        case sAttackShape::eKind::Box:
            return CLanFightUnit::AttackWithBox(v2Origin, v2Dir, shape.fSpread, shape.fReach, data, bCheckLOS, kNoCap,
                                                false);
        case sAttackShape::eKind::Circle:
            return CLanFightUnit::AttackWithCircle(v2Origin, shape.fReach, data, bCheckLOS, kNoCap, false);
    }
    // Reached only if the shape's kind is none of the three above.
    return {};
}

void CLanBehavior_Attack::ShowWarning(const sAttackShape& shape, bool bFollowOwner, float fFadeIn, float fKeep) {
    CLanBehaviorPart* pPart = BehaviorPart();
    const CLanEntity* pOwner = Owner();
    if (!pPart) return;
    // The creature to follow is sent as its network id, since a pointer means nothing on another
    // machine; 0 stands for a warning that follows nobody.
    const std::uint32_t nFollow = bFollowOwner && pOwner ? pOwner->NetId() : 0;
    kRelayedWarnings.Play(*pPart, nFollow, shape, fFadeIn, fKeep);
}

// Goes through the movement part where there is one, and returns there, so that the node is set
// directly only for a creature without that part.
void CLanBehavior_Attack::MoveOwnerTo(engine::Vec3 v3Pos) {
    CLanEntity* pOwner = Owner();
    if (!pOwner) return;
    if (CLanMovementPart* pMovement = pOwner->movementPart.Get()) return pMovement->SetPosition(v3Pos);
    pOwner->GetNode().SetPosition(v3Pos);
}

CLanAutoLookAt* CLanBehavior_Attack::HeadLook() const {
    return Owner() ? Owner()->GetNode().GetInChildren<CLanAutoLookAt>() : nullptr;
}

// Gives the creature the buff its attack names for itself; id 0 means that none is configured. The
// creature is handed over as the second argument as well, so it is both receiver and source.
void CLanBehavior_Attack::AfterBoxHit() {
    CLanEntity* pOwner = Owner();
    const int nBuffID = m_pConfig ? m_pConfig->Attack_nSelfAddBuff : 0;
    if (nBuffID == 0 || !pOwner) return;
    if (CLanBuffPart* pBuffs = pOwner->buffPart.Get()) pBuffs->AddBuff(nBuffID, pOwner);
}

void CLanBehavior_Attack::ShowStrikeDisplay(engine::Vec3 v3Centre) {
    CLanBehaviorPart* pPart = BehaviorPart();
    if (!pPart || !m_pConfig) return;
    pPart->AttackCreatePrefab(m_pConfig->Attack_szDisplayPrefab, v3Centre, engine::Vec3{}, kStrikeDisplaySeconds);
}

}  // namespace LAN
