#include "lan/player/character_base.h"

#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/scene/schema.h"
#include "lan/entities/property_part.h"
#include "player/framework/character_base.h"

namespace LAN {

void CLanCharacterBase::Describe(engine::Schema<CLanCharacterBase>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Method("Active", &CLanCharacterBase::Active);
    schema.Method("ShutDown", &CLanCharacterBase::ShutDown);
}

void CLanCharacterBase::Active() {
    OnActive();
}

void CLanCharacterBase::ShutDown() {
    OnShutDown();
}

void CLanCharacterBase::OnStartLocalPlayer() {
    SeedProperties();
}

// The seeded values stand only until the player's own saved values replace them.
void CLanCharacterBase::SeedProperties() const {
    CLanEntity* pEntity = entity();
    if (!pEntity) return;
    const auto pConfig = FindConfig<sCharacterConfig>(pEntity->nConfigID);
    if (!pConfig || !pEntity->propertyPart) return;
    CLanPropertyPart& properties = *pEntity->propertyPart;
    for (const sCharacterSeed& seed : CharacterSeeds(*pConfig)) {
        properties.SetValue(ePropValueType::Original, seed.nKey, seed.nValue, false);
    }
    properties.SyncBySystem();
}

void CLanCharacterBase::OnFrame() {
    OnUpdate();
}

void CLanCharacterBase::OnLateFrame() {
    OnLateUpdate();
}

void CLanCharacterBase::OnDestroyed() {
    OnRelease();
}

}  // namespace LAN
