/*
 * Gives the single-player behaviour its display object: a clone of a template hung under a named
 * node, with an animation started by a routine on the owner. UpdatePrefab attaches or moves the
 * clone, PlayPrefabAnimation starts the routine, and ClearPrefab undoes both. The shared steps of
 * TBehavior are instantiated here for CEntity and CBehaviorPart.
 */
#include "combat/behaviours/behavior.h"

#include "combat/behaviours/behavior_base_impl.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "core/asset_mgr.h"
#include "core/game_obj_util.h"
#include "engine/animation/animator.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/placement.h"
#include "engine/scene/time.h"

// The part that the entity collected when it was created, which comes before its behaviour part builds anything.
template <>
CBehaviorPart* CBehavior::Base::PartOf(CEntity& owner) {
    return owner.behaviorPart.Get();
}

// Stands after the PartOf specialization, which must be declared before the instantiation that
// uses it.
template class TBehavior<CEntity, CBehaviorPart, eDisplayClear::AfterOwnStep>;

CBehavior::~CBehavior() = default;

void CBehavior::OnHeadStarting() {
    if (CBehaviorPart* pPart = m_pBehaviorPart.Get()) pPart->OnHeadStarted(*this);
}

void CBehavior::UpdatePrefab(const std::string& szPrefabName, const std::string& szParent) {
    if (szPrefabName.empty() || szParent.empty()) return;
    CEntity* pOwner = m_pOwner.Get();
    if (!pOwner) return;
    engine::Node* pPrefab = m_pPrefab.Get();
    // The same template is reused, not cloned again. If the new parent cannot be found, the object
    // stays where it hangs.
    if (szPrefabName == m_szLastPrefabName && pPrefab) {
        if (pPrefab->Parent() && pPrefab->Parent()->Name() == szParent) return;
        if (engine::Node* pNode = CGameObjUtil::SeekNodeFromRootNode(&pOwner->GetNode().Root(), szParent)) {
            pPrefab->SetParent(pNode);
            engine::ResetLocalPlacement(*pPrefab);
        }
        return;
    }
    // The old object goes before the lookups, so a missing node or template leaves the owner
    // showing none.
    ClearPrefab();
    engine::Node* pNode = CGameObjUtil::SeekNodeFromRootNode(&pOwner->GetNode().Root(), szParent);
    if (!pNode) return;
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szPrefabName);
    if (!pTemplate) return;
    engine::Node& prefab = pTemplate->Root().Clone(pNode);
    engine::ResetLocalPlacement(prefab);
    m_pPrefab = &prefab;
    m_szLastPrefabName = szPrefabName;
}

void CBehavior::ClearPrefab() {
    engine::DestroyAndClear(m_pPrefab);
    // With the name forgotten, the next UpdatePrefab has to clone, even for the same template.
    m_szLastPrefabName.clear();
    m_szPrefabAnimation.clear();
    StopPrefabAnimation();
}

void CBehavior::StopPrefabAnimation() {
    CEntity* pOwner = m_pOwner.Get();
    if (pOwner && m_pPrefabRoutine) pOwner->StopRoutine(m_pPrefabRoutine);
    m_pPrefabRoutine = nullptr;
}

void CBehavior::PlayPrefabAnimation(const std::string& szPrefabAnimation) {
    if (szPrefabAnimation.empty()) return;
    // Stored before the owner is checked, and read by the routine only after its wait, so the
    // latest name asked for is the one played.
    m_szPrefabAnimation = szPrefabAnimation;
    CEntity* pOwner = m_pOwner.Get();
    if (!pOwner || !pOwner->GetNode().IsActiveInHierarchy()) return;
    StopPrefabAnimation();
    m_pPrefabRoutine = pOwner->StartRoutine(PlayPrefabAnimationRoutine(engine::Ref<CBehavior>(this)));
}

engine::Routine CBehavior::PlayPrefabAnimationRoutine(engine::Ref<CBehavior> pSelf) {
    // Only the handles are trusted after a wait: the behaviour may have been released meanwhile.
    engine::Ref<engine::Node> pPrefab = pSelf->m_pPrefab;
    engine::Ref<engine::Animator> pAnimator = pPrefab ? pPrefab->Get<engine::Animator>() : nullptr;
    if (!pAnimator) co_return;
    float fWaited = 0;
    while (pAnimator && !pAnimator->IsActiveAndEnabled()) {
        co_await engine::NextFrame{};
        fWaited += engine::Time::Delta();
    }
    if (!pAnimator || !pSelf) co_return;
    pAnimator->PlayFrom(pSelf->m_szPrefabAnimation, 0);
    // Skips the time spent waiting, as if the state had started at once: three frames of 0.02 s
    // advance it by 0.06 s.
    pAnimator->Advance(fWaited);
}
