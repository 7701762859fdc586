#pragma once

#include <memory>
#include <string>

#include "combat/behaviours/behavior.h"

namespace LAN {

class CLanBehaviorPart;
class CLanEntity;

/// One named action of a networked creature, run on the host by its behaviour part. Each public step does the fixed
/// work around the virtual step of the same name with "On" in front; the one-shot callbacks are cleared before they
/// are called. Effect objects are shown on every machine through the part's remote calls.
class CLanBehavior : public engine::Object {
public:
    ~CLanBehavior() override;

    bool Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig, CLanEntity* pOwner,
                std::string szBehaviorName);
    void Release();
    void Active(const engine::Any& obj);
    void Refresh(const engine::Any& obj);
    void BreakOff();
    void ShutDown();
    /// Called by the behaviour itself when it is done. The next queued behaviour is already running when the finish
    /// step and callback of this one run.
    void Finish();

    /// Shows, swaps, moves or clears the creature's attached effect object. A request is sent only when the template
    /// or the node differs from what this behaviour last asked for, so a missing template or node is asked for once.
    void UpdatePrefab(const std::string& szPrefabName, const std::string& szParent);
    void ClearPrefab();
    /// An empty name is not sent.
    void PlayPrefabAnimation(const std::string& szPrefabAnimation);

    /// Shared with the behaviour part's list and with whoever writes the per-run values.
    CBehaviorConfig* pConfig() const { return m_pConfig.get(); }
    const std::string& behaviorName() const { return m_szBehaviorName; }
    eBehaviorEnum Kind() const { return m_eBehavior; }
    CLanEntity* Owner() const;

    BehaviorCallback onActiveCallback;
    /// For those who start a behaviour; nothing sets or raises it.
    BehaviorCallback onRefreshCallback;
    BehaviorCallback onBreakOffCallback;
    BehaviorCallback onFinishCallback;
    /// Raised by the behaviour at its own moments; never cleared.
    BehaviorTickCallback onTickCallback;

    // The behaviour part steps the running behaviour.
    virtual void OnMonoUpdate() {}
    virtual void OnMonoLateUpdate() {}
    virtual void OnMonoFixedUpdate() {}

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive(const engine::Any& /*obj*/) {}
    virtual void OnRefresh(const engine::Any& /*obj*/) {}
    virtual void OnBreakOff() {}
    virtual void OnShutDown() {}
    virtual void OnFinish() {}
    virtual void OnTick() {}

    /// The entry of that list for the present behaviour parameter; null when none fits.
    const CBehaviorConfig::sAnimationConfig* ChooseAnimation(const CBehaviorConfig::AnimationList& list) const;
    CLanBehaviorPart* BehaviorPart() const { return m_pBehaviorPart.Get(); }

    eBehaviorEnum m_eBehavior = eBehaviorEnum::Null;
    engine::Ref<CLanEntity> m_pOwner;
    std::string m_szBehaviorName;
    engine::Ref<CLanBehaviorPart> m_pBehaviorPart;
    std::string m_szLastPrefabName;
    /// The node named with the last create request.
    std::string m_szLastPrefabParent;
    std::shared_ptr<CBehaviorConfig> m_pConfig;
};

/// Builds the networked behaviour of each kind.
struct CLanBehaviorFactory {
    /// Null for a kind that has no networked behaviour and for a behaviour whose creation fails.
    static engine::Owned<CLanBehavior> Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig,
                                              CLanEntity* pOwner, const std::string& szBehaviorName);
};

}  // namespace LAN
