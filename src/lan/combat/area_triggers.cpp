/*
 * Tracks which networked entities are inside a trigger area and lets parts on the same node react
 * to it. The trigger turns physics events into enter, stay and exit signals, with separate ones
 * for the players' characters. The parts listen to these while they are enabled: two give buffs
 * and one shows a territory banner. The buff parts also keep a time for each entity inside, from
 * which their frame methods work out when the next buff is due; buffs are sent from the server's
 * machine alone.
 */
#include "lan/combat/area_triggers.h"

#include <algorithm>

#include "data/tables/buff_config.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "world/triggers/collider_trigger.h"

namespace LAN {

namespace {

using AreaRules::kBuffRepeatSeconds;

using EntityTimes = std::vector<std::pair<engine::Ref<CLanEntity>, float>>;

// Gives the end iterator when the entity is not listed, so callers compare before they use it. An
// entry whose entity is gone holds null and matches no living one.
EntityTimes::iterator FindEntity(EntityTimes& dicEntity, const CLanEntity* pEntity) {
    return std::ranges::find_if(dicEntity, [pEntity](const auto& entry) { return entry.first.Get() == pEntity; });
}

/// Whether the entity's fight object takes buffs of the row's kind.
bool Accepts(const CLanEntity& entity, const sBuffConfig& config) {
    const CLanFightObj* pFightObj = entity.fightObj.Get();
    // An entity without a fight object takes no buffs. With the kinds 1 and 3 in its list, a row
    // of kind 3 is accepted and one of kind 2 is not.
    return pFightObj && std::ranges::count(pFightObj->m_arrayBuffValidEnum, config.nValidEnum) > 0;
}

/// The host's remote call, with no source: it adds the buff on the machine that runs the entity.
void SendBuff(CLanEntity& entity, int nBuffID) {
    // An entity on its way out of the game, as a player who has left, is no longer the server's to send to.
    CLanBuffPart* pBuffs = entity.buffPart.Get();
    if (pBuffs && pBuffs->IsServer()) pBuffs->SendToAll(&CLanBuffPart::RpcAddBuff, nBuffID, 0);
}

}  // namespace

void CLanColliderTrigger::Describe(engine::Schema<CLanColliderTrigger>& schema) {
    schema.Field("onCharacterEnterVantorEvent", &CLanColliderTrigger::onCharacterEnterVantorEvent);
}

void CLanColliderTrigger::OnCreated() {
    AreaRules::MakeTrigger(GetNode());
}

CLanEntity* CLanColliderTrigger::EntityOf(const engine::Collider& other) {
    auto* pEntity = other.GetNode().GetInParents<CLanEntity>();
    // The collider may sit on a node below the entity, hence the search through the parents. A
    // collider that does not count as the entity's body gives null, and the physics events then
    // pass over it.
    return pEntity && AreaRules::IsEntityBody(other, pEntity->GetNode()) ? pEntity : nullptr;
}

bool CLanColliderTrigger::IsCharacter(const CLanEntity& entity) {
    // The player list is asked each time and the answer is not stored, so an entity that becomes a
    // player's character while inside is treated as one from then on.
    return std::ranges::any_of(CLanMainCharacter::listPlayers(),
                               [&entity](const engine::Ref<CLanEntity>& pPlayer) { return pPlayer.Get() == &entity; });
}

bool CLanColliderTrigger::Contains(const CLanEntity& entity) const {
    return std::ranges::any_of(m_listEntity, [&entity](const auto& pInside) { return pInside.Get() == &entity; });
}

void CLanColliderTrigger::Enter(CLanEntity& entity) {
    // Listed before any signal goes out, so a handler that asks `Contains` already finds the
    // entity inside.
    m_listEntity.emplace_back(&entity);
    onEntityEnter(&entity);
    if (!IsCharacter(entity)) return;
    onCharacterEnter(&entity);
    onCharacterEnterVantorEvent();
}

void CLanColliderTrigger::OnTriggerEntered(engine::Collider& other) {
    CLanEntity* pEntity = EntityOf(other);
    // An entity can bring several colliders into the area; the check lets it enter once and not
    // once for each of them.
    if (pEntity && !Contains(*pEntity)) Enter(*pEntity);
}

void CLanColliderTrigger::OnTriggerStayed(engine::Collider& other) {
    CLanEntity* pEntity = EntityOf(other);
    if (!pEntity) return;
    // The enter handlers may destroy the entity. This reference then turns null, while the plain
    // pointer would dangle.
    const engine::Ref<CLanEntity> pHeld = pEntity;
    // An entity that is inside but not listed is entered now, so its stay signal never comes
    // before its enter signal.
    if (!Contains(*pEntity)) Enter(*pEntity);
    if (!pHeld) return;
    onEntityStay(pEntity);
    if (IsCharacter(*pEntity)) onCharacterStay(pEntity);
}

void CLanColliderTrigger::OnTriggerLeft(engine::Collider& other) {
    CLanEntity* pEntity = EntityOf(other);
    if (!pEntity || !Contains(*pEntity)) return;
    // Entries whose entity has gone are swept out in the same pass, since no later event could
    // match them.
    std::erase_if(m_listEntity, [pEntity](const auto& pInside) { return !pInside || pInside.Get() == pEntity; });
    // Settled before the exit signal, so that a handler that changes the player list does not cost
    // the character its own exit signal.
    const bool bCharacter = IsCharacter(*pEntity);
    onEntityExit(pEntity);
    if (bCharacter) onCharacterExit(pEntity);
}

void CLanColliderTriggerPart::OnCreated() {
    // Only the part's own node is searched, so trigger and part must sit together; a part without
    // a trigger removes itself.
    m_pLanColliderTrigger = GetNode().Get<CLanColliderTrigger>();
    if (!m_pLanColliderTrigger) Destroy();
}

// ---- buffs for the players' characters ----

void CLanColliderTriggerPart_CharacterAddBuff::Describe(
    engine::Schema<CLanColliderTriggerPart_CharacterAddBuff>& schema) {
    schema.Field("listBuffID", &CLanColliderTriggerPart_CharacterAddBuff::listBuffID, "Buff");
}

void CLanColliderTriggerPart_CharacterAddBuff::OnEnabled() {
    CLanColliderTrigger* pTrigger = m_pLanColliderTrigger.Get();
    if (!pTrigger) return;
    m_subscriptions.Add(*pTrigger, &CLanColliderTrigger::onCharacterEnter, this,
                        &CLanColliderTriggerPart_CharacterAddBuff::OnCharacterEnter);
    m_subscriptions.Add(*pTrigger, &CLanColliderTrigger::onCharacterExit, this,
                        &CLanColliderTriggerPart_CharacterAddBuff::OnCharacterExit);
}

void CLanColliderTriggerPart_CharacterAddBuff::OnDisabled() {
    // Exits go unheard while the part is disabled. Times kept over that span would go on bringing
    // buffs to characters that have long left.
    m_dicEntity.clear();
    m_subscriptions.Clear();
}

void CLanColliderTriggerPart_CharacterAddBuff::OnCharacterEnter(CLanEntity* pEntity) {
    if (!pEntity) return;
    if (FindEntity(m_dicEntity, pEntity) == m_dicEntity.end()) {
        // The entry has to exist before `Execute` runs, because `Execute` only updates the time of
        // a listed entity and never adds one.
        m_dicEntity.emplace_back(pEntity, engine::Time::SinceSceneLoad());
    }
    Execute(pEntity);
}

void CLanColliderTriggerPart_CharacterAddBuff::OnCharacterExit(CLanEntity* pEntity) {
    if (const auto it = FindEntity(m_dicEntity, pEntity); it != m_dicEntity.end()) m_dicEntity.erase(it);
}

// The wait starts again at every check, whether a buff was given or not.
void CLanColliderTriggerPart_CharacterAddBuff::Execute(CLanEntity* pEntity) {
    if (!pEntity || !pEntity->buffPart) return;
    // A buff may bring about the end of the entity halfway through the list, so this reference is
    // tested before each further buff and before the time is written.
    const engine::Ref<CLanEntity> pHeld = pEntity;
    for (const int nBuffID : listBuffID) {
        const auto pConfig = FindConfig<sBuffConfig>(nBuffID);
        if (!pConfig || !pHeld || !Accepts(*pEntity, *pConfig)) continue;
        // The enter signal is not limited to the server, but the sending is; otherwise each
        // machine that sees the character enter would try to add the buff.
        if (engine::NetworkManager::ServerActiveHere()) SendBuff(*pEntity, nBuffID);
    }
    // Looked up only after the buffs are sent, as an exit in between may have erased the entry and
    // made an earlier iterator invalid.
    if (const auto it = FindEntity(m_dicEntity, pEntity); pHeld && it != m_dicEntity.end()) {
        it->second = engine::Time::SinceSceneLoad();
    }
}

void CLanColliderTriggerPart_CharacterAddBuff::OnFrame() {
    if (m_dicEntity.empty() || !engine::NetworkManager::ServerActiveHere()) return;
    const float fNow = engine::Time::SinceSceneLoad();
    // The loop runs over a copy, because what `Execute` sets off may add or erase entries. An
    // entity last checked at 12 seconds is due from 12 + `kBuffRepeatSeconds` on, and the next
    // wait counts from the check itself, so a late frame is not made up for.
    for (const auto& [pEntity, fLast] : EntityTimes(m_dicEntity)) {
        if (pEntity && fNow - fLast >= kBuffRepeatSeconds) Execute(pEntity.Get());
    }
}

// ---- a buff for every entity ----

void CLanColliderTriggerPart_UnitAddBuff::Describe(engine::Schema<CLanColliderTriggerPart_UnitAddBuff>& schema) {
    schema.Field("buffID", &CLanColliderTriggerPart_UnitAddBuff::buffID, "Buff");
}

void CLanColliderTriggerPart_UnitAddBuff::OnEnabled() {
    CLanColliderTrigger* pTrigger = m_pLanColliderTrigger.Get();
    if (!pTrigger) return;
    m_subscriptions.Add(*pTrigger, &CLanColliderTrigger::onEntityEnter, this,
                        &CLanColliderTriggerPart_UnitAddBuff::OnEntityEnter);
    m_subscriptions.Add(*pTrigger, &CLanColliderTrigger::onEntityExit, this,
                        &CLanColliderTriggerPart_UnitAddBuff::OnEntityExit);
}

void CLanColliderTriggerPart_UnitAddBuff::OnDisabled() {
    m_dicEntity.clear();
    m_subscriptions.Clear();
}

// Time 0, so that the first buff comes at the next check.
void CLanColliderTriggerPart_UnitAddBuff::OnEntityEnter(CLanEntity* pEntity) {
    // An entity that is already listed keeps its time, so a repeated enter does not bring its next
    // buff forward.
    if (pEntity && FindEntity(m_dicEntity, pEntity) == m_dicEntity.end()) m_dicEntity.emplace_back(pEntity, 0.0f);
}

void CLanColliderTriggerPart_UnitAddBuff::OnEntityExit(CLanEntity* pEntity) {
    // Leaving forgets the time, so an entity that steps out and comes back starts from 0 again and
    // does not sit out the rest of the old wait.
    if (const auto it = FindEntity(m_dicEntity, pEntity); it != m_dicEntity.end()) m_dicEntity.erase(it);
}

void CLanColliderTriggerPart_UnitAddBuff::OnLateFrame() {
    if (m_dicEntity.empty() || !engine::NetworkManager::ServerActiveHere()) return;
    // One row serves the whole pass; an id without a row ends it before any entity is looked at.
    const auto pConfig = FindConfig<sBuffConfig>(buffID);
    if (!pConfig) return;
    const float fNow = engine::Time::SinceSceneLoad();
    for (const auto& [pHeld, fLast] : EntityTimes(m_dicEntity)) {
        CLanEntity* pEntity = pHeld.Get();
        // The dead are passed over but stay listed with their old time, so one that revives inside
        // needs no new enter signal.
        if (!pEntity || !pEntity->buffPart || !pEntity->fightObj || pEntity->fightObj->IsDead()) continue;
        // Unlike the characters' buffs, the wait here restarts only after a buff has passed this
        // test; an entity that is refused keeps its time and is asked again on the next late
        // frame.
        if (!AreaRules::IsBuffDue(pEntity->fightObj->m_arrayBuffValidEnum, *pConfig, fLast, fNow)) continue;
        SendBuff(*pEntity, buffID);
        // The loop's own entry belongs to the copy, so the new time must be written to the real
        // list, where the entity may no longer be.
        if (const auto it = FindEntity(m_dicEntity, pEntity); it != m_dicEntity.end()) it->second = fNow;
    }
}

// ---- the territory banner ----

void CLanColliderTriggerPart_ShowUI_Territory::Describe(
    engine::Schema<CLanColliderTriggerPart_ShowUI_Territory>& schema) {
    schema.Field("m_nLanguageID", &CLanColliderTriggerPart_ShowUI_Territory::m_nLanguageID, "text");
}

void CLanColliderTriggerPart_ShowUI_Territory::OnEnabled() {
    CLanColliderTrigger* pTrigger = m_pLanColliderTrigger.Get();
    if (!pTrigger) return;
    m_subscriptions.Add(*pTrigger, &CLanColliderTrigger::onCharacterEnter, this,
                        &CLanColliderTriggerPart_ShowUI_Territory::OnCharacterEnter);
    m_subscriptions.Add(*pTrigger, &CLanColliderTrigger::onCharacterExit, this,
                        &CLanColliderTriggerPart_ShowUI_Territory::OnCharacterExit);
}

void CLanColliderTriggerPart_ShowUI_Territory::OnDisabled() {
    Unhook();
}

void CLanColliderTriggerPart_ShowUI_Territory::OnDestroyed() {
    Unhook();
}

void CLanColliderTriggerPart_ShowUI_Territory::Unhook() {
    // Once the hooks are gone no exit signal arrives, so the banner is taken down here even if a
    // character is still inside. Disabling and destroying both lead here, so the steps must bear
    // being run twice.
    AreaRules::HideTerritory();
    m_subscriptions.Clear();
}

// Either player's character shows the banner on each machine, and the first to leave hides it.
void CLanColliderTriggerPart_ShowUI_Territory::OnCharacterEnter(CLanEntity* /*pEntity*/) {
    AreaRules::ShowTerritory(m_nLanguageID);
}

void CLanColliderTriggerPart_ShowUI_Territory::OnCharacterExit(CLanEntity* /*pEntity*/) {
    AreaRules::HideTerritory();
}

}  // namespace LAN
