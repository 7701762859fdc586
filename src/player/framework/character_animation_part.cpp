/*
 * Plays the body animation of a character and keeps the weapon model in step with it. Scene and
 * equipment events lead to `UpdateSkeletonID`, which takes the skeleton number from the shortcut
 * item, drops the model and replays the current animation. `PlayAnimation` picks the controller
 * for that skeleton and animation, hands over the callbacks, plays the state and finishes in
 * `PlayWeaponAnimation`, which attaches or removes the model. A repeated identical request returns
 * early while `m_bSteady` holds, so a change of gear, skeleton or weapon has to clear that flag,
 * as `OnExecute` and `ResetWeapon` do.
 */
#include "player/framework/character_animation_part.h"

#include <utility>

#include "combat/entity.h"
#include "combat/parts/animation_part.h"
#include "core/asset_mgr.h"
#include "core/client_global.h"
#include "core/framework/event_engine.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/placement.h"
#include "engine/scene/schema.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "presentation/animation_triggers.h"
#include "world/display/animator_scripts.h"
#include "world/game_scene_mgr.h"

namespace {

using E = eCharacterAnimationEnum;

constexpr std::string_view kShortcutChangeLog = "快捷栏变化";

// A new enum member needs a row here too: without one, `AnimationStateName` answers empty and the
// animator is asked for a state without a name.
constexpr std::pair<E, std::string_view> kStateNames[] = {
    {E::zhanli, "zhanli"},
    {E::paobu, "paobu"},
    {E::gongji_pre, "gongji_pre"},
    {E::gongji_keep, "gongji_keep"},
    {E::gongji_do, "gongji_do"},
    {E::siwang, "siwang"},
    {E::chongfeng, "chongfeng"},
    {E::dead, "dead"},
    {E::caozuo_0, "caozuo_0"},
    {E::caozuo_1, "caozuo_1"},
    {E::caozuo_2, "caozuo_2"},
    {E::caozuo_famu, "caozuo_famu"},
    {E::caozuo_caikuang, "caozuo_caikuang"},
    {E::caozuo_diaoyu, "caozuo_diaoyu"},
    {E::kongshouzhanli, "kongshouzhanli"},
    {E::huishou, "huishou"},
    {E::tool_kanshu, "tool_kanshu"},
    {E::tool_caikuang, "tool_caikuang"},
    {E::tool_banshou, "tool_banshou"},
    {E::tool_diandonggongju, "tool_diandonggongju"},
    {E::tool_dianju, "tool_dianju"},
    {E::tool_zaoyanji, "tool_zaoyanji"},
    {E::mount_xiaoyezhu_idle, "mount_xiaoyezhu_idle"},
    {E::mount_xiaoyezhu_run, "mount_xiaoyezhu_run"},
    {E::mount_motuo_idle, "mount_motuo_idle"},
    {E::mount_motuo_run, "mount_motuo_run"},
};

// The weapon has fewer clips than the body, so everything but these two maps to Idle;
// `gongji_keep`, for example, holds the weapon in Idle.
CWeaponAnimation::eAnimation WeaponClipOf(E eEnum) {
    switch (eEnum) {
        case E::gongji_do: return CWeaponAnimation::eAnimation::Attack_Do;
        case E::gongji_pre: return CWeaponAnimation::eAnimation::Attack_Pre;
        default: return CWeaponAnimation::eAnimation::Idle;
    }
}

}  // namespace

std::string_view AnimationStateName(eCharacterAnimationEnum eEnum) {
    for (const auto& [eMember, szName] : kStateNames) {
        if (eMember == eEnum) return szName;
    }
    return {};
}

namespace CharacterBody {

bool SwitchController(engine::Animator& animator, const std::shared_ptr<engine::AnimationController>& pController) {
    // Controllers are compared by pointer, so a request for the one in place neither rebinds nor
    // restarts anything, and `PlayAnimation` keeps its weapon model.
    if (!pController || pController == animator.Controller()) return false;
    animator.SetController(pController);
    animator.Rebind();
    // A step of zero time applies the new controller's pose now without moving the animation
    // forward.
    animator.Advance(0);
    return true;
}

void HoldWeapon(engine::Node& owner, engine::Ref<engine::Node>& pWeapon, std::string_view szPrefab, engine::Node& bone,
                eCharacterAnimationEnum eEnum, float fSpeed) {
    // The prefab name is read only while no model is held. Showing a different weapon therefore
    // takes a `ResetWeapon` first.
    if (!pWeapon) {
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szPrefab);
        if (!pTemplate) return;
        pWeapon = &pTemplate->Root().Clone(&owner);
    }
    engine::Node& weapon = *pWeapon;
    // Done on each call, because another animation may name another bone. The local placement is
    // cleared after the move, so the model sits exactly on its new parent.
    weapon.SetParent(&bone, engine::Keep::Local);
    engine::ResetLocalPlacement(weapon);
    if (auto* pWeaponAnimation = weapon.Get<CWeaponAnimation>()) {
        pWeaponAnimation->SetAnimationSpeed(fSpeed);
        pWeaponAnimation->PlayAnim(WeaponClipOf(eEnum));
    }
}

}  // namespace CharacterBody

void CCharacterAnimationPart::Describe(engine::Schema<CCharacterAnimationPart>& /*schema*/) {}

void CCharacterAnimationPart::OnCreated() {
    m_pOwner = GetNode().GetInParents<CEntity>();
    CClientGlobal::Instance().GetEventSystem().SubExecoute(this, eMSG::Equipment_Change, 0, kShortcutChangeLog);
    Events::Sub(this, eMSG::Scene_Init_Finish);
}

void CCharacterAnimationPart::OnDestroyed() {
    m_pOwner = nullptr;
    Events::UnSub(this, {eMSG::Equipment_Change, eMSG::Scene_Init_Finish});
    ResetWeapon();
}

void CCharacterAnimationPart::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    // Cleared even when the change concerns another character; the cost is one full pass through
    // the next `PlayAnimation`.
    m_bSteady = false;
    if (eEvent == eMSG::Scene_Init_Finish) {
        UpdateSkeletonID();
    } else if (eEvent == eMSG::Equipment_Change) {
        const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
        if (pChange && m_pOwner && pChange->nCustomID == m_pOwner->nCustomID) UpdateSkeletonID();
    }
}

void CCharacterAnimationPart::Init() {
    // The node is searched once, on the first play. A component that was absent then stays null
    // here, though `pAnimator` still asks the node again.
    if (m_bInit) return;
    m_bInit = true;
    m_pAnimator = GetNode().Get<engine::Animator>();
    m_pEventTrigger = GetNode().Get<CAnimationEventTrigger>();
    m_pAnimationSetting = GetNode().Get<CAnimationSetting>();
}

engine::Animator* CCharacterAnimationPart::pAnimator() const {
    if (m_pAnimator) return m_pAnimator.Get();
    return GetNode().Get<engine::Animator>();
}

void CCharacterAnimationPart::PlayAnimation(eCharacterAnimationEnum eEnum, float speed,
                                            engine::Callback<> onTriggerCallback, engine::Callback<> onEndCallback,
                                            bool bKeepCallblack) {
    Init();
    engine::Animator* pAnim = m_pAnimator.Get();
    // Taken before the callbacks are moved into the trigger below, since the moved-from objects
    // could no longer answer this.
    const bool bCallbacks = static_cast<bool>(onTriggerCallback) || static_cast<bool>(onEndCallback);
    // A run plays its animation again in every frame: while nothing has changed since, the body and the weapon in its
    // bone already play it, and looking the weapon up in the bag again would change nothing.
    if (m_bSteady && !bCallbacks && eEnum == m_eCurAnimation && pAnim && pAnim->speed == speed &&
        pAnim->StateName() == AnimationStateName(eEnum) && static_cast<bool>(m_pWeapon) == m_bSteadyWeapon)
        return;
    if (pAnim && m_pAnimationSetting) {
        const auto* pClip = m_pAnimationSetting->GetAnimationClipConfig(m_nSkeletonID, static_cast<int>(eEnum));
        // A model held under the old controller is dropped; `PlayWeaponAnimation` makes a new one
        // further down if this animation has a bone for it.
        if (pClip && CharacterBody::SwitchController(*pAnim, pClip->animatorController)) ResetWeapon();
    }
    m_eCurAnimation = eEnum;
    if (CAnimationEventTrigger* pTrigger = m_pEventTrigger.Get()) {
        pTrigger->SetOnTriggerCallback(std::move(onTriggerCallback), bKeepCallblack);
        pTrigger->SetOnEndCallback(std::move(onEndCallback), bKeepCallblack);
    }
    if (pAnim) {
        pAnim->speed = speed;
        pAnim->Play(AnimationStateName(eEnum));
    }
    PlayWeaponAnimation(eEnum, speed);
    // Set last, because `ResetWeapon` may have cleared the flag on the way. A call with callbacks
    // leaves it false, so the next call runs in full and replaces them.
    m_bSteady = !bCallbacks;
    m_bSteadyWeapon = static_cast<bool>(m_pWeapon);
}

void CCharacterAnimationPart::PlayWeaponAnimation(eCharacterAnimationEnum eEnum, float speed) {
    CEntity* pOwner = m_pOwner.Get();
    if (!pOwner || !pOwner->equipmentPart) return;
    // Stays empty without an equipment system, a shortcut item or its config row, and an empty
    // name leads to the weapon's removal below.
    std::string szPrefab;
    if (const auto& pEquipments = Systems().equipmentSystem) {
        const CEquipment* pShortcut =
            pEquipments->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, pOwner->nCustomID);
        if (pShortcut && pShortcut->pEquipmentConfig()) szPrefab = pShortcut->pEquipmentConfig()->szPrefabName;
    }
    const auto* pClip = m_pAnimationSetting
                            ? m_pAnimationSetting->GetAnimationClipConfig(m_nSkeletonID, static_cast<int>(eEnum))
                            : nullptr;
    // The search starts at the root of the hierarchy, not at this node, and is skipped unless the
    // clip, the prefab and the bone name are all present.
    engine::Node* pBone =
        pClip && !szPrefab.empty() && !pClip->weaponBone.empty() ? GetNode().Root().Find(pClip->weaponBone) : nullptr;
    if (!pBone) {
        ResetWeapon();
        return;
    }
    CharacterBody::HoldWeapon(GetNode(), m_pWeapon, szPrefab, *pBone, eEnum, speed);
}

void CCharacterAnimationPart::UpdateSkeletonID() {
    if (CGameSceneMgr::GetCurrentCharacterUID() == engine::Uid::None) return;
    CEntity* pOwner = m_pOwner.Get();
    const auto& pEquipments = Systems().equipmentSystem;
    if (!pOwner || !pEquipments) return;
    const CEquipment* pShortcut =
        pEquipments->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, pOwner->nCustomID);
    // With an empty shortcut the last skeleton number stays in use.
    if (!pShortcut || !pShortcut->pEquipmentConfig()) return;
    m_nSkeletonID = static_cast<int>(pShortcut->pEquipmentConfig()->eAnimation);
    // Has to precede the replay: `HoldWeapon` would keep the old model, and a steady
    // `PlayAnimation` would return before reaching it. Two weapons that share a skeleton still
    // swap models this way.
    ResetWeapon();
    // The replay runs at speed 1 and without callbacks, so those of the interrupted call are
    // replaced by empty ones.
    PlayAnimation(m_eCurAnimation, 1);
}

void CCharacterAnimationPart::ResetWeapon() {
    m_bSteady = false;
    engine::DestroyAndClear(m_pWeapon);
}
