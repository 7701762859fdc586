#include "lan/ai/behaviours/behavior.h"

#include "lan/ai/behavior_part.h"

namespace LAN {

CLanBehavior::~CLanBehavior() = default;

bool CLanBehavior::Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig, CLanEntity* pOwner,
                          std::string szBehaviorName) {
    m_eBehavior = eBehavior;
    m_pConfig = std::move(pConfig);
    m_pOwner = pOwner;
    m_szBehaviorName = std::move(szBehaviorName);
    m_pBehaviorPart = nullptr;
    if (pOwner) {
        // The entity finds its parts when it is created, which may come after its behaviour part.
        m_pBehaviorPart = pOwner->behaviorPart ? pOwner->behaviorPart.Get() : pOwner->GetNode().Get<CLanBehaviorPart>();
    }
    return OnCreate();
}

void CLanBehavior::Release() {
    ClearPrefab();
    OnRelease();
    onActiveCallback = nullptr;
    onBreakOffCallback = nullptr;
    onFinishCallback = nullptr;
    onTickCallback = nullptr;
    m_pOwner = nullptr;
    m_pConfig = nullptr;
    m_pBehaviorPart = nullptr;
}

void CLanBehavior::Active(const engine::Any& obj) {
    OnActive(obj);
    onActiveCallback.CallOnce(m_szBehaviorName);
}

void CLanBehavior::Refresh(const engine::Any& obj) {
    OnRefresh(obj);
}

void CLanBehavior::BreakOff() {
    ClearPrefab();
    OnBreakOff();
    onBreakOffCallback.CallOnce(m_szBehaviorName);
}

void CLanBehavior::ShutDown() {
    ClearPrefab();
    OnShutDown();
}

void CLanBehavior::Finish() {
    // The name is copied: the removal may start behaviours that reach this one again.
    const std::string szName = m_szBehaviorName;
    if (CLanBehaviorPart* pPart = m_pBehaviorPart.Get()) pPart->RemoveBehavior(szName);
    OnFinish();
    onFinishCallback.CallOnce(szName);
}

CLanEntity* CLanBehavior::Owner() const {
    return m_pOwner.Get();
}

const CBehaviorConfig::sAnimationConfig* CLanBehavior::ChooseAnimation(
    const CBehaviorConfig::AnimationList& list) const {
    const CLanBehaviorPart* pPart = m_pBehaviorPart.Get();
    return CBehaviorConfig::Choose(list, pPart ? pPart->GetBehaviorParam() : std::string());
}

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
