/*
 * Feeds the inherited `CLifeGauges` rules from the networked entity's property and buff parts. The
 * clock's gap and the frame drive them, and both go through `IsLiving`, so a dead character or
 * another player's copy stays subscribed but changes nothing. Where the entity or the part is
 * missing, writes and buff calls do nothing.
 */
#include "lan/combat/life_part.h"

#include <algorithm>

#include "combat/entity_parts.h"
#include "core/clock_listeners.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"

namespace LAN {

namespace {

constexpr int kClockID = 0;

}  // namespace

void CLanLifePart::Describe(engine::Schema<CLanLifePart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

void CLanLifePart::OnEnabled() {
    Clock::SubGap(this, kClockID, eClockPriority::LifePart);
}

void CLanLifePart::OnDisabled() {
    StopDecay();
}

// A local player's copy without an entity or a fight object counts as living; only a fight object
// that reports death stops it.
bool CLanLifePart::IsLiving() const {
    if (!IsLocalPlayer()) return false;
    const CLanEntity* pEntity = entity();
    return !(pEntity && pEntity->fightObj && pEntity->fightObj->IsDead());
}

void CLanLifePart::OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) {
    if (IsLiving()) CLifeGauges::OnClockGap(nClockID, nGapNum, nGameTimeSecond);
}

void CLanLifePart::OnFrame() {
    if (IsLiving()) CheckRecoverEnergy(engine::Time::Delta());
}

int CLanLifePart::ReadProperty(int nKey) const {
    return EntityParts::FinalPropertyOf(entity(), nKey);
}

// Sets the `Original` value, whereas `ReadProperty` returns the final one, so the two may differ.
void CLanLifePart::WriteProperty(int nKey, int nValue) {
    const CLanEntity* pEntity = entity();
    if (pEntity && pEntity->propertyPart) pEntity->propertyPart->SetValue(ePropValueType::Original, nKey, nValue, true);
}

float CLanLifePart::MaxShare(int nKey) const {
    const CLanEntity* pEntity = entity();
    const int nPercent =
        pEntity && pEntity->propertyPart ? pEntity->propertyPart->GetValue(ePropValueType::Percent, nKey, 0) : 0;
    // A percent of -30 gives 0.7, +20 is cut to 1 and -150 is raised to 0. Without a property part
    // the share is 1.
    return std::clamp(1 + static_cast<float>(nPercent) / 100, 0.0f, 1.0f);
}

bool CLanLifePart::OwnerHasBuff(int nBuffID) const {
    const CLanEntity* pEntity = entity();
    return pEntity && pEntity->buffPart && pEntity->buffPart->HaveBuff(nBuffID);
}

void CLanLifePart::OwnerAddBuff(int nBuffID) {
    const CLanEntity* pEntity = entity();
    if (pEntity && pEntity->buffPart) pEntity->buffPart->AddBuff(nBuffID, nullptr);
}

void CLanLifePart::OwnerRemoveBuff(int nBuffID) {
    const CLanEntity* pEntity = entity();
    if (pEntity && pEntity->buffPart) pEntity->buffPart->RemoveBuff(nBuffID);
}

}  // namespace LAN
