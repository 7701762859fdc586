/*
 * Runs a networked entity's buffs on one machine and mirrors their icons and display object to the
 * others. `Active` decides through `m_bRunsHere` whether this copy takes the clock, the saved
 * buffs and the death signal, and `ShutDown` gives them back. In between, the inherited table
 * calls the overrides here, both for what effects do to the owner and when a buff is stored, added
 * again or removed. Whatever must be seen goes through a relay, and the `Rpc...` bodies at its end
 * are what change the icon bar and the display.
 */
#include "lan/combat/buff_part.h"

#include <algorithm>

#include "combat/behaviours/behavior_config.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity_parts.h"
#include "combat/fight/fight_data.h"
#include "data/config_loader.h"
#include "engine/base/log.h"
#include "engine/net/identity.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/behavior_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "lan/player/main_character.h"
#include "player/main/main_character.h"

namespace LAN {

namespace {

// Passed alike to `SubChange` and `UnSubChange`, so that both name the same subscription.
constexpr int kChangeClockID = 0;

}  // namespace

void CLanBuffPart::Describe(engine::Schema<CLanBuffPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    // Something without a mind of its own, such as a struck post, opens its buffs from its place's state machine.
    schema.Method("Active", &CLanBuffPart::Active);
    schema.Method("ShutDown", &CLanBuffPart::ShutDown);
    // Each relay needs both of its halves here: the command that goes up to the server and the
    // remote call that comes down. `RpcAddBuff` has no command, since it starts on the server.
    schema.Command("CmdAddBuffUI", &CLanBuffPart::CmdAddBuffUI);
    schema.Command("CmdRefreshBuffUI", &CLanBuffPart::CmdRefreshBuffUI);
    schema.Command("CmdRemoveBuffUI", &CLanBuffPart::CmdRemoveBuffUI);
    schema.Command("CmdClearBuffUI", &CLanBuffPart::CmdClearBuffUI);
    schema.Command("CmdAddDisplay", &CLanBuffPart::CmdAddDisplay);
    schema.Command("CmdDestroyDisplay", &CLanBuffPart::CmdDestroyDisplay);
    schema.Rpc("RpcAddBuff", &CLanBuffPart::RpcAddBuff);
    schema.Rpc("RpcAddBuffUI", &CLanBuffPart::RpcAddBuffUI);
    schema.Rpc("RpcRefreshBuffUI", &CLanBuffPart::RpcRefreshBuffUI);
    schema.Rpc("RpcRemoveBuffUI", &CLanBuffPart::RpcRemoveBuffUI);
    schema.Rpc("RpcClearBuffUI", &CLanBuffPart::RpcClearBuffUI);
    schema.Rpc("RpcAddDisplay", &CLanBuffPart::RpcAddDisplay);
    schema.Rpc("RpcDestroyDisplay", &CLanBuffPart::RpcDestroyDisplay);
}

// ---- adding ----

bool CLanBuffPart::AddBuff(int nBuffID, CLanEntity* pTriggerEntity) {
    // Refused before the table is touched, so no icon or effect follows. `m_bRunsHere` is not
    // asked for, which is why an active copy without authority still takes direct adds.
    if (!m_bActive || IsOtherPlayersCopy()) return false;
    // A null trigger becomes a default `CBuffTrigger`, so the pointer is not read.
    return CBuffTable::AddBuff(nBuffID,
                               pTriggerEntity ? CBuffTrigger(*pTriggerEntity, pTriggerEntity->UID()) : CBuffTrigger());
}

bool CLanBuffPart::AddBuff(int nBuffID, std::uint64_t triggerUID) {
    return AddBuff(nBuffID, CLanEntity::Find(engine::Uid{triggerUID}));
}

void CLanBuffPart::RpcAddBuff(int nBuffID, std::uint64_t UID) {
    // The call arrives on every machine, and this test picks the one that runs the entity.
    // `AddBuff` alone would not do, as it also accepts on an active creature's copy without
    // authority.
    if (IsAlone() || IsNetworkValid()) AddBuff(nBuffID, UID);
}

engine::Uid CLanBuffPart::OwnerUID() const {
    const CLanEntity* pEntity = entity();
    return pEntity ? pEntity->UID() : engine::Uid::None;
}

// The other player's buffs, those of its gear among them, are its own machine's to add; added here too, they would
// act twice, and on the host their heals and hits would reach that player through the network.
bool CLanBuffPart::IsOtherPlayersCopy() const {
    const CLanEntity* pEntity = entity();
    return pEntity && pEntity->IsOtherPlayersCopy();
}

// The other player's copy shares this machine's custom id, but its saved buffs are the other machine's.
int CLanBuffPart::OwnerCustomID() const {
    const CLanEntity* pEntity = entity();
    return pEntity && pEntity->KeepsLocalRecords() ? pEntity->nCustomID : 0;
}

// ---- coming and going ----

void CLanBuffPart::OnCreated() {
    // Inactive children are searched too, so a display root or an icon bar that starts switched
    // off is still found.
    for (const auto* pRoot : GetNode().GetAllInChildren<CBuffDisplayRoot>(engine::Inactive::Include)) {
        // Of two roots with the same `eDisplayRoot`, the one found last is kept.
        m_dicDisplayRoot[pRoot->eDisplayRoot] = &pRoot->GetNode();
    }
    m_pBuffWorldUI = GetNode().GetInChildren<CLanBuffWorldUI>(engine::Inactive::Include);
}

void CLanBuffPart::OnDestroyed() {
    // Covers an entity destroyed while still active: the clock must not go on calling a part that
    // is gone.
    Clock::UnSubChange(this, kChangeClockID);
    DropBuffs();
    m_dicDisplayRoot.clear();
}

void CLanBuffPart::Active() {
    // The exchange sets the flag and returns its old value, so a second call in a row leaves here
    // and subscribes nothing twice.
    if (std::exchange(m_bActive, true)) return;
    // Without authority the part is only open to the buffs that are added to this copy directly.
    m_bRunsHere = IsAlone() || IsNetworkValid();
    if (!m_bRunsHere) return;

    Clock::SubChange(this, kChangeClockID, eClockPriority::Null);
    RestoreBuffs();
    // An owner without a fight object has no death to listen for; its buffs still run.
    if (CLanFightObj* pFightObj = FightObj())
        m_subscriptions.Add(*pFightObj, &CLanFightObj::onDead, this, &CLanBuffPart::OnDeadCallback);
    // The icons are added, not refreshed, and without the animation that a freshly stored buff
    // gets in `OnBuffStored`.
    for (const CBuff* pBuff : GetAllBuff(false)) ShowIcon(*pBuff, true, false);
}

void CLanBuffPart::ShutDown() {
    if (!std::exchange(m_bActive, false)) return;
    // A copy that `Active` merely opened stops here, as it took neither clock nor listener. From
    // this line on `m_bRunsHere` is false, so `OnBuffRemoved` sends nothing during the drop below,
    // and the one `ClearBuffUI` empties the bars instead.
    if (!std::exchange(m_bRunsHere, false)) return;

    Clock::UnSubChange(this, kChangeClockID);
    // The saved records stay as they are, so that the buffs come back with the next activation.
    DropBuffs();
    m_subscriptions.Clear();
    ClearBuffUI();
}

void CLanBuffPart::OnDeadCallback() {
    RemoveBuffsOfTheLiving();
}

void CLanBuffPart::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int /*nNewGameTimeSecond*/) {
    // Goes through the relay, so on a networked entity each tick costs one message for each buff
    // listed.
    for (const CBuff* pBuff : GetAllBuff(false)) ShowIcon(*pBuff, false, false);
}

// ---- what effects do to the owner ----

CLanFightObj* CLanBuffPart::FightObj() const {
    // The result may be null, and the callers in this part test it before use.
    return EntityParts::FightOf(entity());
}

void CLanBuffPart::ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) {
    const CLanEntity* pEntity = entity();
    // Without an entity or a property part the change is dropped silently.
    if (CLanPropertyPart* pProperties = pEntity ? pEntity->propertyPart.Get() : nullptr) {
        pProperties->ChangeValue(eType, nKey, nValue);
    }
}

void CLanBuffPart::OnOwnerMaxHPChanged() {
    if (CLanFightObj* pFightObj = FightObj()) pFightObj->SysncHP();
}

void CLanBuffPart::HitOwner(const sFightData& data) {
    CLanFightObj* pFightObj = FightObj();
    if (!pFightObj) return;
    // The hit is rebuilt as the networked kind: attack kind, source and strength carry over, and
    // `bAttackByBuff` marks it as coming from a buff.
    const sLanFightData hit{.nAttackEnum = data.nAttackEnum, .UID = data.UID, .nATK = data.nATK, .bAttackByBuff = true};
    if (pFightObj->CanHit(hit)) pFightObj->Hit(hit);
}

void CLanBuffPart::HealOwner(int nHP) {
    ExecuteAddHP(nHP);
}

void CLanBuffPart::ExecuteAddHP(int nHP) {
    CLanFightObj* pFightObj = FightObj();
    // Leaves before both the text and the change, so a heal that is still ticking cannot give hit
    // points to a dead owner.
    if (!pFightObj || pFightObj->IsDead()) return;
    // A loss shows as "+-5", as it always has.
    pFightObj->FlyText(GetNode().Position(), eFightFlyTextEnum::AddHP, "+" + std::to_string(nHP), true, 1.0f,
                       eFightFlyTextHorDir::Left);
    pFightObj->ChangeHP(nHP);
}

void CLanBuffPart::StunOwner(bool bStunned) {
    // Counted before any of the returns below, so starts and ends stay paired whichever way the
    // stun is carried out.
    CountStun(bStunned);
    CLanEntity* pEntity = entity();
    if (!pEntity) return;
    // An owner with a behaviour part is stunned through it and does not reach the character state
    // below.
    if (CLanBehaviorPart* pBehaviors = pEntity->behaviorPart.Get()) {
        StunThroughDizzyBehavior(*pBehaviors, bStunned);
        return;
    }
    // Only this machine's own player is switched; the other player's machine stuns its own.
    if (pEntity->UID() != CLanMainCharacter::UID() || CLanMainCharacter::UID() == engine::Uid::None) return;
    auto* pCharacter = pEntity->GetNode().Get<CLanCharacterBase>();
    if (!pCharacter) return;
    // The end of a stun leads to `Idle`, not back to the state that the stun interrupted.
    const auto eState = bStunned ? eCharacterState_MainCharacter::Dizzy : eCharacterState_MainCharacter::Idle;
    pCharacter->SetState(static_cast<int>(eState), {}, true, 0);
}

// ---- icons ----

float CLanBuffPart::CalculateFillTime(sBuffConfig::eTimeType eTimeType, int nCurCycle, int nKeepCycle) {
    return BuffSecondsLeft(eTimeType, nCurCycle, nKeepCycle);
}

void CLanBuffPart::ShowIcon(const CBuff& buff, bool bNew, bool bPlayAnim) {
    // The buff must have its config row, which is read without a test.
    const sBuffConfig& config = *buff.GetConfig();
    const float fFillTime = CalculateFillTime(config.TimeType, buff.GetCurCycle(), config.nKeepCycle);
    if (bNew) {
        AddBuffUI(config.nID, BuffShareLeft(buff), fFillTime, buff.GetCurNum(), bPlayAnim);
    } else {
        // `bPlayAnim` has no effect on this path, since a refresh carries no animation.
        RefreshBuffUI(config.nID, BuffShareLeft(buff), fFillTime, buff.GetCurNum());
    }
}

void CLanBuffPart::OnBuffStored(const CBuff& buff) {
    // Only the copy that runs the buffs announces them; one that took a direct add without
    // authority stays silent.
    if (m_bRunsHere) ShowIcon(buff, true, true);
}

void CLanBuffPart::OnBuffReAdded(const CBuff& buff) {
    // The icon is already there, so a repeated add only updates its time and count.
    if (m_bRunsHere) ShowIcon(buff, false, false);
}

void CLanBuffPart::OnBuffRemoved(int nBuffID) {
    if (m_bRunsHere) RemoveBuffUI(nBuffID);
}

// A relay leaves from the owner's machine as a command and from the server as a remote call. A copy that is neither,
// such as the client's picture of the other player, has nobody to tell; an entity that no network has taken up is
// seen by this machine alone, and draws at once.
void CLanBuffPart::AddBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim) {
    // The order of the tests matters, here and in the relays below. For the host's own character
    // both `IsLocalPlayer` and `IsServer` can hold, and the return after the command keeps the
    // server branch from sending the same icon a second time.
    if (IsAlone()) return RpcAddBuffUI(nBuffID, fProgress, fFillTime, nNum, bPlayAnim);
    if (IsLocalPlayer()) return Send(&CLanBuffPart::CmdAddBuffUI, nBuffID, fProgress, fFillTime, nNum, bPlayAnim);
    if (IsServer()) SendToAll(&CLanBuffPart::RpcAddBuffUI, nBuffID, fProgress, fFillTime, nNum, bPlayAnim);
}

void CLanBuffPart::RefreshBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum) {
    if (IsAlone()) return RpcRefreshBuffUI(nBuffID, fProgress, fFillTime, nNum);
    if (IsLocalPlayer()) return Send(&CLanBuffPart::CmdRefreshBuffUI, nBuffID, fProgress, fFillTime, nNum);
    if (IsServer()) SendToAll(&CLanBuffPart::RpcRefreshBuffUI, nBuffID, fProgress, fFillTime, nNum);
}

void CLanBuffPart::RemoveBuffUI(int nBuffID) {
    if (IsAlone()) return RpcRemoveBuffUI(nBuffID);
    if (IsLocalPlayer()) return Send(&CLanBuffPart::CmdRemoveBuffUI, nBuffID);
    if (IsServer()) SendToAll(&CLanBuffPart::RpcRemoveBuffUI, nBuffID);
}

void CLanBuffPart::ClearBuffUI() {
    if (IsAlone()) return RpcClearBuffUI();
    if (IsLocalPlayer()) return Send(&CLanBuffPart::CmdClearBuffUI);
    if (IsServer()) SendToAll(&CLanBuffPart::RpcClearBuffUI);
}

void CLanBuffPart::AddDisplay(const std::string& szDisplayPrefab, eBuffDisplayRoot eRoot) {
    if (IsAlone()) return RpcAddDisplay(szDisplayPrefab, eRoot);
    if (IsLocalPlayer()) return Send(&CLanBuffPart::CmdAddDisplay, szDisplayPrefab, eRoot);
    if (IsServer()) SendToAll(&CLanBuffPart::RpcAddDisplay, szDisplayPrefab, eRoot);
}

void CLanBuffPart::DestroyDisplay(const std::string& szDisplayPrefab) {
    if (IsAlone()) return RpcDestroyDisplay(szDisplayPrefab);
    if (IsLocalPlayer()) return Send(&CLanBuffPart::CmdDestroyDisplay, szDisplayPrefab);
    if (IsServer()) SendToAll(&CLanBuffPart::RpcDestroyDisplay, szDisplayPrefab);
}

bool CLanBuffPart::RelayDisplay(const sBuffConfig& config, bool bShow) {
    if (bShow) {
        AddDisplay(config.szDisplayPrefab, config.eDisplayRoot);
    } else {
        DestroyDisplay(config.szDisplayPrefab);
    }
    // True on both paths, even when the relay had nobody to tell.
    return true;
}

void CLanBuffPart::CmdAddBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim) {
    // The sender has not drawn anything yet either: its own icon appears when this remote call
    // reaches it, by the same path as on the other machines.
    SendToAll(&CLanBuffPart::RpcAddBuffUI, nBuffID, fProgress, fFillTime, nNum, bPlayAnim);
}

void CLanBuffPart::CmdRefreshBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum) {
    SendToAll(&CLanBuffPart::RpcRefreshBuffUI, nBuffID, fProgress, fFillTime, nNum);
}

void CLanBuffPart::CmdRemoveBuffUI(int nBuffID) {
    SendToAll(&CLanBuffPart::RpcRemoveBuffUI, nBuffID);
}

void CLanBuffPart::CmdClearBuffUI() {
    SendToAll(&CLanBuffPart::RpcClearBuffUI);
}

void CLanBuffPart::CmdAddDisplay(std::string szDisplayPrefab, eBuffDisplayRoot eRoot) {
    SendToAll(&CLanBuffPart::RpcAddDisplay, szDisplayPrefab, eRoot);
}

void CLanBuffPart::CmdDestroyDisplay(std::string szDisplayPrefab) {
    SendToAll(&CLanBuffPart::RpcDestroyDisplay, szDisplayPrefab);
}

void CLanBuffPart::RpcAddBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim) {
    if (CLanBuffWorldUI* pBar = m_pBuffWorldUI.Get()) pBar->Add(nBuffID, fProgress, fFillTime, nNum, bPlayAnim);
}

void CLanBuffPart::RpcRefreshBuffUI(int nBuffID, float fProgress, float fFillTime, int nNum) {
    if (CLanBuffWorldUI* pBar = m_pBuffWorldUI.Get()) pBar->Refresh(nBuffID, fProgress, fFillTime, nNum);
}

void CLanBuffPart::RpcRemoveBuffUI(int nBuffID) {
    if (CLanBuffWorldUI* pBar = m_pBuffWorldUI.Get()) pBar->Remove(nBuffID);
}

void CLanBuffPart::RpcClearBuffUI() {
    if (CLanBuffWorldUI* pBar = m_pBuffWorldUI.Get()) pBar->Clear();
}

// ---- the display object ----

engine::Node& CLanBuffPart::GetDisplayRoot(eBuffDisplayRoot eType) const {
    const auto it = m_dicDisplayRoot.find(eType);
    // Falls back to the entity's own node when no root of that kind was found or its reference is
    // empty, so there is always a parent for the display.
    return it != m_dicDisplayRoot.end() && it->second ? *it->second : GetNode();
}

bool CLanBuffPart::IsKnownDisplay(const std::string& szDisplayPrefab) {
    // Tested first, because an empty name would match a row that names no display.
    if (szDisplayPrefab.empty()) return false;
    const auto listBuff = Table<CBuffConfigLoader>().GetAllConfig();
    return std::ranges::any_of(listBuff,
                               [&](const auto& pConfig) { return pConfig->szDisplayPrefab == szDisplayPrefab; });
}

void CLanBuffPart::RpcAddDisplay(std::string szDisplayPrefab, eBuffDisplayRoot eRoot) {
    // One display at a time: while one stands, a further add is dropped and not queued, even for
    // another prefab.
    if (m_pDisplayGO) return;
    if (!IsKnownDisplay(szDisplayPrefab)) {
        engine::LogWarning("{}: no buff of ours shows the display {}; it is not made", GetNode().Path(),
                           szDisplayPrefab);
        return;
    }
    engine::Node* pDisplay = MakeBuffDisplay(szDisplayPrefab, GetDisplayRoot(eRoot));
    if (!pDisplay) return;
    // Object and name are recorded together, and only after the object was made, because
    // `RpcDestroyDisplay` compares the name. The move comes last, as the string is still needed
    // above.
    m_pDisplayGO = pDisplay;
    m_szDisplayGOAssetName = std::move(szDisplayPrefab);
}

void CLanBuffPart::RpcDestroyDisplay(std::string szDisplayPrefab) {
    // If A is shown and B was dropped, the end of B's buff arrives with B's name and leaves A
    // standing. The name stays set after a fade, so the object is tested too.
    if (m_szDisplayGOAssetName != szDisplayPrefab || !m_pDisplayGO) return;
    // The reference is emptied before the fade starts, so a new display can be made while the old
    // one is still fading.
    if (engine::Node* pDisplay = std::exchange(m_pDisplayGO, nullptr).Get()) FadeOutBuffDisplay(*pDisplay);
}

}  // namespace LAN
