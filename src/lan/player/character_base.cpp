/*
 * Connects the single-player state and behaviour framework to networked entities. The engine's
 * frame, physics and destroy calls arrive at the character, which runs its current state first and
 * then its own hook. States and behaviours find their way back to the character and its entity
 * through the state table that owns them.
 */
#include "lan/player/character_base.h"

#include "combat/entity_parts.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/base/globals.h"
#include "engine/scene/schema.h"
#include "lan/entities/property_part.h"

namespace LAN {

namespace {

// Held as one process-wide object: Register creates it on first use, while Get only looks for it.
struct sLanBehaviorMakers {
    CBehaviorMakerTable table;
};

}  // namespace

CLanCharacterBase* CLanCharacterStateBase::character() const {
    return dynamic_cast<CLanCharacterBase*>(table());
}

CLanEntity* CLanCharacterStateBase::entity() const {
    const CLanCharacterBase* pCharacter = character();
    return pCharacter ? pCharacter->entity() : nullptr;
}

// Goes from the behaviour to its state and from there to the table. Null comes back without an
// owner, or when the table is not a networked character.
CLanCharacterBase* CLanCharacterBehaviorBase::character() const {
    const CCharacterStateBase* pState = owner();
    return pState ? dynamic_cast<CLanCharacterBase*>(pState->table()) : nullptr;
}

CLanEntity* CLanCharacterBehaviorBase::entity() const {
    const CLanCharacterBase* pCharacter = character();
    return pCharacter ? pCharacter->entity() : nullptr;
}

// Null before the first Register call, as no table exists yet.
engine::Owned<CCharacterBehaviorBase> CLanCharacterBehaviorFactory::Get(int nEnumID) {
    const auto* pMakers = engine::FindGlobal<sLanBehaviorMakers>();
    return pMakers ? pMakers->table.Make(nEnumID) : nullptr;
}

void CLanCharacterBehaviorFactory::Register(eCharacterBehaviorEnum eBehavior, CBehaviorMakerTable::Maker maker) {
    engine::Global<sLanBehaviorMakers>().table.Add(eBehavior, maker);
}

void CLanCharacterBase::Describe(engine::Schema<CLanCharacterBase>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Method("Active", &CLanCharacterBase::Active);
    schema.Method("ShutDown", &CLanCharacterBase::ShutDown);
}

engine::Owned<CCharacterBehaviorBase> CLanCharacterBase::MakeBehavior(int nBehaviorEnum) const {
    return CLanCharacterBehaviorFactory::Get(nBehaviorEnum);
}

int CLanCharacterBase::CustomIDForLog() const {
    const CLanEntity* pEntity = entity();
    return EntityParts::CustomIDOf(pEntity);
}

// A character without a current state still gets OnActive.
void CLanCharacterBase::Active() {
    if (CCharacterStateBase* pCur = GetCurState()) pCur->Active({});
    OnActive();
}

// The reverse order of Active, so OnShutDown still finds the current state running.
void CLanCharacterBase::ShutDown() {
    OnShutDown();
    if (CCharacterStateBase* pCur = GetCurState()) pCur->ShutDown();
}

void CLanCharacterBase::OnStartLocalPlayer() {
    SeedProperties();
}

// The seeded values stand only until the player's own saved values replace them.
void CLanCharacterBase::SeedProperties() const {
    CLanEntity* pEntity = entity();
    if (!pEntity) return;
    const auto pConfig = FindConfig<sCharacterConfig>(pEntity->nConfigID);
    // Without a table row or a property part nothing is seeded.
    if (!pConfig || !pEntity->propertyPart) return;
    CLanPropertyPart& properties = *pEntity->propertyPart;
    for (const sCharacterSeed& seed : CharacterSeeds(*pConfig)) {
        properties.SetValue(ePropValueType::Original, seed.nKey, seed.nValue, false);
    }
    // Called once after the loop, when all seeds are set, not once for each seed.
    properties.SyncBySystem();
}

void CLanCharacterBase::OnFrame() {
    if (CCharacterStateBase* pCur = GetCurState()) pCur->OnUpdate();
    OnUpdate();
}

void CLanCharacterBase::OnLateFrame() {
    if (CCharacterStateBase* pCur = GetCurState()) pCur->OnLateUpdate();
    OnLateUpdate();
}

void CLanCharacterBase::OnPhysicsStep() {
    if (CCharacterStateBase* pCur = GetCurState()) pCur->OnFixedUpdate();
    OnFixedUpdate();
}

void CLanCharacterBase::OnDestroyed() {
    // Must come before ReleaseStates, so that the concrete character can still use its states
    // while it cleans up.
    OnRelease();
    ReleaseStates();
}

}  // namespace LAN
