/*
 * Plays a networked character's body animations and keeps the animator speed, the weapon skeleton
 * and the held weapon model alike on the machines. PlayAnimation picks a controller from the
 * skeleton and the animation, starts the state and then fills or empties the hand. Weapon and
 * skeleton changes act at once on the local player's copy through the Ex methods, then travel by
 * Cmd to the host and by Rpc to the copies, where the local player's copy skips them. Speed has no
 * such shortcut and changes only in its Rpc. On the local player's machine an equipment change
 * event leads back to a new skeleton and an empty hand.
 */
#include "lan/player/character_animation_part.h"

#include "core/client_global.h"
#include "core/framework/event_engine.h"
#include "core/game_obj_util.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "presentation/animation_triggers.h"
#include "world/display/animator_scripts.h"

namespace LAN {

namespace {

using E = eCharacterAnimationEnum;

constexpr std::string_view kShortcutChangeLog = "快捷栏变化";

}  // namespace

void CLanCharacterAnimationPart::Describe(engine::Schema<CLanCharacterAnimationPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Field("m_pAnimator", &CLanCharacterAnimationPart::m_pAnimator);
    schema.Field("m_pEventTrigger", &CLanCharacterAnimationPart::m_pEventTrigger);
    schema.Field("m_pAnimationSetting", &CLanCharacterAnimationPart::m_pAnimationSetting);
    schema.Command("CmdSetSpeed", &CLanCharacterAnimationPart::CmdSetSpeed);
    // StateRpc marks the messages whose last value also reaches a machine that joins later. Speed
    // and skeleton carry it; the two weapon messages do not, so a weapon shown earlier is not
    // repeated by them.
    schema.Rpc("RpcSetSpeed", &CLanCharacterAnimationPart::RpcSetSpeed, engine::StateRpc);
    schema.Command("CmdWeaponDisplay", &CLanCharacterAnimationPart::CmdWeaponDisplay);
    schema.Rpc("RpcWeaponDisplay", &CLanCharacterAnimationPart::RpcWeaponDisplay);
    schema.Command("CmdResetWeapon", &CLanCharacterAnimationPart::CmdResetWeapon);
    schema.Rpc("RpcResetWeapon", &CLanCharacterAnimationPart::RpcResetWeapon);
    schema.Command("CmdUpdateSkeletonID", &CLanCharacterAnimationPart::CmdUpdateSkeletonID);
    schema.Rpc("RpcUpdateSkeletonID", &CLanCharacterAnimationPart::RpcUpdateSkeletonID, engine::StateRpc);
}

// The skeleton and the animation together select a clip row. Without a setting, a row or a
// controller in that row, the animator's present controller comes back, so the caller asks for no
// change. Null is possible, for example without an animator.
std::shared_ptr<engine::AnimationController> CLanCharacterAnimationPart::WantedController(int nSkeletonID,
                                                                                          E eEnum) const {
    const CAnimationSetting* pSetting = m_pAnimationSetting.Get();
    const auto* pClip = pSetting ? pSetting->GetAnimationClipConfig(nSkeletonID, static_cast<int>(eEnum)) : nullptr;
    if (pClip && pClip->animatorController) return pClip->animatorController;
    return m_pAnimator ? m_pAnimator->Controller() : nullptr;
}

void CLanCharacterAnimationPart::PlayAnimation(E eEnum, float speed, engine::Callback<> onTriggerCallback,
                                               engine::Callback<> onEndCallback, bool bKeepCallblack) {
    // Recorded before any check, because ExUpdateSkeletionID looks up its controller by this value
    // even when no clip was found here.
    m_eCurAnimation = eEnum;
    const CAnimationSetting* pSetting = m_pAnimationSetting.Get();
    const auto* pClip = pSetting ? pSetting->GetAnimationClipConfig(m_nSkeletonID, static_cast<int>(eEnum)) : nullptr;
    engine::Animator* pAnimator = m_pAnimator.Get();
    // The weapon is reset only when SwitchController returns true. This has to come before the
    // display step at the end, or it would take away the weapon just shown.
    if (pAnimator && CharacterBody::SwitchController(*pAnimator, WantedController(m_nSkeletonID, eEnum))) {
        ResetWeapon();
    }
    // Both callbacks are handed over before Play, so that events of the new state meet the new
    // callbacks. A call that leaves them out passes empty ones, which still replace the earlier
    // pair.
    if (CAnimationEventTrigger* pTrigger = m_pEventTrigger.Get()) {
        pTrigger->SetOnTriggerCallback(std::move(onTriggerCallback), bKeepCallblack);
        pTrigger->SetOnEndCallback(std::move(onEndCallback), bKeepCallblack);
    }
    SetSpeed(speed);
    if (pAnimator) pAnimator->Play(AnimationStateName(eEnum));

    const CLanEntity* pEntity = entity();
    const sEquipmentConfig* pRow = pEntity ? EquipmentRowInHand(pEntity->nCustomID) : nullptr;
    // Any one gap is enough to empty the hand: no equipment row in hand, no clip for this
    // skeleton, no model name, or no bone to hang the model on.
    if (!pRow || !pClip || pRow->szPrefabName.empty() || pClip->weaponBone.empty()) {
        ResetWeapon();
        return;
    }
    using eOperate = sEquipmentConfig::eOperateType;
    // Only the near and far attack kinds put a model in the hand; for other kinds the method ends
    // here without a weapon message.
    if (pRow->eOperate == eOperate::Attack_Near || pRow->eOperate == eOperate::Attack_Far) {
        WeaponDisplay(eEnum, pRow->szPrefabName, pClip->weaponBone);
    }
}

// The local player's copy goes through the Cmd even on the host, while any other copy broadcasts
// directly. Nothing is set here, so the animator keeps its old speed until RpcSetSpeed runs.
void CLanCharacterAnimationPart::SetSpeed(float fSpeed) {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) {
        Send(&CLanCharacterAnimationPart::CmdSetSpeed, fSpeed);
    } else {
        SendToAll(&CLanCharacterAnimationPart::RpcSetSpeed, fSpeed);
    }
}

// The local player's copy shows the model without waiting for the network. On the host the Cmd
// step is skipped and the Rpc goes out directly; since RpcWeaponDisplay ignores the local player's
// copy, the model is not put up twice there.
void CLanCharacterAnimationPart::WeaponDisplay(E eEnum, const std::string& szPrefab, const std::string& szParent) {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) ExWeaponDisplay(eEnum, szPrefab, szParent);
    if (IsServer()) {
        SendToAll(&CLanCharacterAnimationPart::RpcWeaponDisplay, static_cast<int>(eEnum), szPrefab, szParent);
    } else {
        Send(&CLanCharacterAnimationPart::CmdWeaponDisplay, static_cast<int>(eEnum), szPrefab, szParent);
    }
}

void CLanCharacterAnimationPart::ResetWeapon() {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) ExResetWeapon();
    if (IsServer()) {
        SendToAll(&CLanCharacterAnimationPart::RpcResetWeapon);
    } else {
        Send(&CLanCharacterAnimationPart::CmdResetWeapon);
    }
}

void CLanCharacterAnimationPart::UpdateSkeletonID(int nID) {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) ExUpdateSkeletionID(nID);
    if (IsServer()) {
        SendToAll(&CLanCharacterAnimationPart::RpcUpdateSkeletonID, nID);
    } else {
        Send(&CLanCharacterAnimationPart::CmdUpdateSkeletonID, nID);
    }
}

// The row's eAnimation value serves as the skeleton id. With no row in hand, both the skeleton and
// the weapon stay as they are. Otherwise the hand is emptied, and the next PlayAnimation can fill
// it again.
void CLanCharacterAnimationPart::UpdateSkeletonID() {
    const CLanEntity* pEntity = entity();
    const sEquipmentConfig* pRow = pEntity ? EquipmentRowInHand(pEntity->nCustomID) : nullptr;
    if (!pRow) return;
    UpdateSkeletonID(static_cast<int>(pRow->eAnimation));
    ResetWeapon();
}

// The bone is searched by name from the root node. If it is not found, the method leaves before
// HoldWeapon and m_pWeapon stays untouched. Without an animator the weapon gets a speed of 1.
void CLanCharacterAnimationPart::ExWeaponDisplay(E eEnum, const std::string& szPrefab, const std::string& szParent) {
    engine::Node* pBone = CGameObjUtil::SeekNodeFromRootNode(&GetNode(), szParent);
    if (!pBone) return;
    CharacterBody::HoldWeapon(GetNode(), m_pWeapon, szPrefab, *pBone, eEnum, m_pAnimator ? m_pAnimator->speed : 1.0f);
}

void CLanCharacterAnimationPart::ExResetWeapon() {
    engine::DestroyAndClear(m_pWeapon);
}

void CLanCharacterAnimationPart::ExUpdateSkeletionID(int nID) {
    // Stored even when there is no animator, so that later PlayAnimation calls look up their clips
    // under the new skeleton.
    m_nSkeletonID = nID;
    if (engine::Animator* pAnimator = m_pAnimator.Get()) {
        CharacterBody::SwitchController(*pAnimator, WantedController(nID, m_eCurAnimation));
    }
}

void CLanCharacterAnimationPart::CmdSetSpeed(float fSpeed) {
    SendToAll(&CLanCharacterAnimationPart::RpcSetSpeed, fSpeed);
}

void CLanCharacterAnimationPart::RpcSetSpeed(float fSpeed) {
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->speed = fSpeed;
}

// Asked twice on the way of a message: by the host before it passes the name on, and by each
// receiving copy before it loads the model. A refusal leaves a warning in the log.
bool CLanCharacterAnimationPart::IsKnownWeapon(const std::string& szPrefab) {
    if (IsEquipmentPrefabName(szPrefab)) return true;
    engine::LogWarning("weapon display: \"{}\" is no weapon of this game's equipment, so it is not shown", szPrefab);
    return false;
}

// The model's name comes from the other machine: only one that this machine's own equipment rows could name is
// loaded, so that a peer can neither reach other assets nor pile up new ones.
void CLanCharacterAnimationPart::CmdWeaponDisplay(int eEnum, std::string szPrefab, std::string szParent) {
    if (!IsKnownWeapon(szPrefab)) return;
    SendToAll(&CLanCharacterAnimationPart::RpcWeaponDisplay, eEnum, szPrefab, szParent);
}

void CLanCharacterAnimationPart::RpcWeaponDisplay(int eEnum, std::string szPrefab, std::string szParent) {
    // The local player's copy is ruled out first, so its own echoed message neither shows the
    // model again nor logs a warning.
    if (IsLocalPlayer() || !IsKnownWeapon(szPrefab)) return;
    ExWeaponDisplay(static_cast<E>(eEnum), szPrefab, szParent);
}

void CLanCharacterAnimationPart::CmdResetWeapon() {
    SendToAll(&CLanCharacterAnimationPart::RpcResetWeapon);
}

void CLanCharacterAnimationPart::RpcResetWeapon() {
    if (!IsLocalPlayer()) ExResetWeapon();
}

void CLanCharacterAnimationPart::CmdUpdateSkeletonID(int nID) {
    SendToAll(&CLanCharacterAnimationPart::RpcUpdateSkeletonID, nID);
}

void CLanCharacterAnimationPart::RpcUpdateSkeletonID(int nID) {
    if (!IsLocalPlayer()) ExUpdateSkeletionID(nID);
}

void CLanCharacterAnimationPart::OnStartLocalPlayer() {
    CClientGlobal::Instance().GetEventSystem().SubExecoute(this, eMSG::Equipment_Change, 0, kShortcutChangeLog);
    m_bListening = true;
}

// The event can concern any character, so the change must carry this entity's custom id before the
// skeleton is renewed.
void CLanCharacterAnimationPart::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent != eMSG::Equipment_Change || !IsLocalPlayer()) return;
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    const CLanEntity* pEntity = entity();
    if (pChange && pEntity && pChange->nCustomID == pEntity->nCustomID) UpdateSkeletonID();
}

void CLanCharacterAnimationPart::OnDestroyed() {
    // Only the local player's copy ever subscribed; the flag keeps the other copies from
    // cancelling a subscription they never made.
    if (m_bListening) CClientGlobal::Instance().GetEventSystem().UnSubExecoute(this, eMSG::Equipment_Change, 0);
    m_bListening = false;
}

}  // namespace LAN
