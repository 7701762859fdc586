/*
 * Implements the steps that attack kits share for whatever entity type they are instantiated with.
 * Parts are reached by member name, so an entity type must offer the same names, and the including
 * source must have the headers of those parts. Questions about the held item go through Shortcut
 * and end in CAttackKit's static checks, which keeps the rules in one place. Methods test for a
 * missing entity before using it.
 */
#pragma once

// The steps of TAttackKitParts, included where a game's kit instantiates it beside the headers of its entity's parts.

#include <string>

#include "core/game_system.h"
#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "items/equipment/equipment_system.h"
#include "player/behaviors/attack/attack_kit.h"
#include "presentation/audio_mgr.h"

template <class TEntity>
CEquipment* TAttackKitParts<TEntity>::Shortcut() const {
    IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get();
    if (!m_pEntity || !pEquipment) return nullptr;
    return pEquipment->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, m_pEntity->nCustomID);
}

template <class TEntity>
int TAttackKitParts<TEntity>::CurEnergy() const {
    // Reading 0 without a life part means that CanUse, with its energy check on, refuses an item
    // that costs energy.
    return m_pEntity && m_pEntity->lifePart ? m_pEntity->lifePart->GetCurEnergy() : 0;
}

template <class TEntity>
void TAttackKitParts<TEntity>::SpendEnergy(int nValue) const {
    if (m_pEntity && m_pEntity->lifePart) m_pEntity->lifePart->ReduceCurEnergy(nValue);
}

template <class TEntity>
bool TAttackKitParts<TEntity>::CanUse(const sAttackChecks& checks, std::string& szReason) const {
    const CEquipment* pItem = Shortcut();
    // The bag is searched only when the check is asked for. Otherwise this stays false, which does
    // no harm because CanUseItem then ignores it.
    const bool bHasAmmo = pItem && checks.bAmmo && HasAmmo(*pItem);
    return CAttackKit::CanUseItem(pItem, CurEnergy(), bHasAmmo, checks, szReason);
}

template <class TEntity>
bool TAttackKitParts<TEntity>::HasAmmo(const CEquipment& weapon) const {
    return m_pEntity && CAttackKit::HasAmmoOf(m_pEntity->nCustomID, weapon);
}

template <class TEntity>
engine::Vec2 TAttackKitParts<TEntity>::Position() const {
    return m_pEntity ? engine::Vec2(m_pEntity->GetNode().Position()) : engine::Vec2{};
}

template <class TEntity>
engine::Vec2 TAttackKitParts<TEntity>::Facing() const {
    return m_pEntity ? engine::Vec2(m_pEntity->GetNode().Right()) : engine::Vec2{1, 0};
}

template <class TEntity>
void TAttackKitParts<TEntity>::Face(engine::Vec2 v2Dir) const {
    if (m_pEntity && m_pEntity->rotationPart) m_pEntity->rotationPart->Rotate2Dir({v2Dir.x, v2Dir.y, 0}, true);
}

template <class TEntity>
void TAttackKitParts<TEntity>::Step(engine::Vec2 v2Dir, float fSpeed) const {
    if (!m_pEntity || !m_pEntity->movementPart) return;
    // Normalizing keeps the length of the direction out of the speed: at 3 units per second and a
    // frame of 0.02 seconds the step is 0.06, whether the stick gives (0, 1) or (0, 5).
    const engine::Vec2 v2To = Position() + engine::Normalized(v2Dir) * fSpeed * engine::Time::Delta();
    // The depth is set to 0, not kept from the node.
    m_pEntity->movementPart->SetPosition({v2To.x, v2To.y, 0});
}

template <class TEntity>
void TAttackKitParts<TEntity>::PlaySound(const std::string& szSound) const {
    if (!szSound.empty() && m_pEntity) CAudioMgr::PlaySoundOneShotAS(m_pEntity->audioSource.Get(), szSound);
}
