/*
 * Finds networked entities by id and links parts to their root entity. It also settles two
 * questions of ownership for each copy: whether it stands for this machine's records, and whether
 * this machine runs a part's logic. Both turn on whether the entity is a player's character and
 * whose.
 */
#include "lan/entities/lan_entity.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/behavior_part.h"
#include "lan/combat/attack_parts.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/combat/talent_part.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/animation_part.h"
#include "lan/player/avatar_part.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"

namespace LAN {

void CLanEntity::Describe(engine::Schema<CLanEntity>& schema) {
    schema.Inherit<engine::NetComponent>();
    schema.Field("nCustomID", &CLanEntity::nCustomID);
    schema.Field("nConfigID", &CLanEntity::nConfigID);
}

CLanEntity* CLanEntity::Find(engine::Uid UID) {
    const auto nId = static_cast<std::uint64_t>(UID);
    // Network ids have 32 bits while a Uid is wider. Without the upper bound the cast would wrap,
    // so that 4294967297 would become 1 and find an unrelated entity.
    if (nId == 0 || nId > UINT32_MAX) return nullptr;
    return Find(static_cast<std::uint32_t>(nId));
}

CLanEntity* CLanEntity::Find(std::uint32_t nNetId) {
    const engine::NetIdentity* pIdentity = nNetId == 0 ? nullptr : engine::NetIdentity::Find(nNetId);
    return pIdentity ? pIdentity->GetNode().Get<CLanEntity>() : nullptr;
}

void CLanEntity::OnCreated() {
    FindParts(GetNode());
}

void CLanEntity::OnDisabled() {
    StopAllRoutines();
}

bool CLanEntity::KeepsLocalRecords() const {
    if (nCustomID == 0) return false;
    const engine::NetIdentity* pIdentity = GetNetIdentity();
    // An object without an identity, or one that is not a player's character, passes here; only a
    // player's character that is not the local one is turned down.
    return !(pIdentity && pIdentity->IsPlayer() && !pIdentity->IsLocalPlayer());
}

namespace {

CLanEntity* ResolveEntity(engine::Ref<CLanEntity>& pCached, const engine::Component& part) {
    // Only a successful search is kept, so a part asked before it has an entity above it can still
    // find one later. An entity given through `setEntity` skips the search.
    if (!pCached) pCached = part.GetNode().GetInParents<CLanEntity>();
    return pCached.Get();
}

}  // namespace

CLanEntity* CLanEntityPartBase::entity() const {
    return ResolveEntity(m_pEntity, *this);
}

void CLanEntityPartNetBase::Describe(engine::Schema<CLanEntityPartNetBase>& schema) {
    schema.Inherit<engine::NetComponent>();
}

CLanEntity* CLanEntityPartNetBase::entity() const {
    return ResolveEntity(m_pEntity, *this);
}

engine::NetIdentity* CLanEntityPartNetBase::netIdentity() const {
    if (!m_pNetIdentity) m_pNetIdentity = GetNetIdentity();
    return m_pNetIdentity.Get();
}

bool CLanEntity::IsOtherPlayersCopy() const {
    const engine::NetIdentity* pIdentity = GetNetIdentity();
    return pIdentity && pIdentity->IsPlayer() && !pIdentity->IsLocalPlayer();
}

bool CLanEntityPartNetBase::IsNetworkValid() const {
    // This comes before the server check because a client must still run its own character; for
    // everything else a client gets false below.
    if (IsLocalPlayer()) return true;
    if (!engine::NetworkManager::ServerActiveHere()) return false;
    const CLanEntity* pEntity = entity();
    if (!pEntity) return true;
    // On the host, the only player's character left at this point is one that is not local, and
    // its own machine runs it. A part without an entity cannot be matched against the list and
    // counts as the host's.
    return std::ranges::none_of(CLanMainCharacter::listPlayers(),
                                [pEntity](const engine::Ref<CLanEntity>& pPlayer) { return pPlayer.Get() == pEntity; });
}

}  // namespace LAN
