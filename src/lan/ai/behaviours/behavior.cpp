#include "lan/ai/behaviours/behavior.h"

#include "combat/behaviours/behavior_base_impl.h"
#include "lan/ai/behavior_part.h"

// The entity finds its parts when it is created, which may come after its behaviour part builds the behaviours.
template <>
LAN::CLanBehaviorPart* LAN::CLanBehavior::Base::PartOf(LAN::CLanEntity& owner) {
    return owner.behaviorPart ? owner.behaviorPart.Get() : owner.GetNode().Get<LAN::CLanBehaviorPart>();
}

template class TBehavior<LAN::CLanEntity, LAN::CLanBehaviorPart, eDisplayClear::BeforeOwnStep>;

namespace LAN {

CLanBehavior::~CLanBehavior() = default;

void CLanBehavior::ClearPrefab() {
    // Only the host relays; a clear is sent while something is attached or asked for.
    CLanBehaviorPart* pPart = m_pBehaviorPart.Get();
    if (pPart && pPart->IsServer() && (pPart->GetPrefab() || !m_szLastPrefabName.empty())) pPart->ClearPrefab();
    m_szLastPrefabName.clear();
    m_szLastPrefabParent.clear();
}

void CLanBehavior::UpdatePrefab(const std::string& szPrefabName, const std::string& szParent) {
    CLanBehaviorPart* pPart = m_pBehaviorPart.Get();
    if (!pPart) return;
    const engine::Node* pPrefab = pPart->GetPrefab();
    if (szPrefabName.empty() || szParent.empty()) {
        if (pPrefab || !m_szLastPrefabName.empty()) ClearPrefab();
        return;
    }
    // What was asked for last is trusted while the host's own copy has not built it yet, or cannot: a template or a
    // node that is missing is asked for once, not at every step.
    const bool bAskedForThis = szPrefabName == m_szLastPrefabName && szParent == m_szLastPrefabParent;
    if (!pPrefab && bAskedForThis) return;
    if (szPrefabName != m_szLastPrefabName || !pPrefab) {
        ClearPrefab();
        pPart->CreatePrefab(szPrefabName, szParent);
        m_szLastPrefabName = szPrefabName;
        m_szLastPrefabParent = szParent;
        return;
    }
    const engine::Node* pParent = pPrefab->Parent();
    if (!pParent || pParent->Name() != szParent) {
        pPart->UpdatePrefabParent(szParent);
        m_szLastPrefabParent = szParent;
    }
}

void CLanBehavior::PlayPrefabAnimation(const std::string& szPrefabAnimation) {
    if (szPrefabAnimation.empty()) return;
    if (CLanBehaviorPart* pPart = m_pBehaviorPart.Get()) pPart->PlayPrefabAnimation(szPrefabAnimation);
}

}  // namespace LAN
