#pragma once

#include <memory>
#include <string>

#include "combat/behaviours/behavior_config.h"
#include "engine/base/any.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"

/// Told the behaviour's name.
using BehaviorCallback = engine::Callback<const std::string&>;
/// Told the behaviour's name and a text of the behaviour's own.
using BehaviorTickCallback = engine::Callback<const std::string&, const std::string&>;

/// What the behaviours of both games share, over the game's entity `TEntity` and behaviour part `TPart`: one named
/// action of an entity, built from its configuration record and run by its part. Each public step does the fixed work
/// around the virtual step of the same name with "On" in front; the one-shot callbacks are cleared before they are
/// called. Each game adds its starting, stopping and display-object steps (`CBehavior`, `LAN::CLanBehavior`), whose
/// order its rules fix, and instantiates the bodies (behavior_base_impl.h) in its own source file.
template <class TEntity, class TPart>
class TBehavior : public engine::Object {
public:
    /// Stores the four values and the owner's behaviour part (`PartOf`), then runs `OnCreate`.
    bool Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig, TEntity* pOwner,
                std::string szBehaviorName);
    /// A running behaviour goes on with a new parameter; no callback.
    void Refresh(const engine::Any& obj) { OnRefresh(obj); }
    /// Called by the behaviour itself when it is done. The next queued behaviour is already running when the finish
    /// step and callback of this one run.
    void Finish();

    /// Shared with the behaviour part's list and with whoever writes the per-run values.
    CBehaviorConfig* pConfig() const { return m_pConfig.get(); }
    const std::string& behaviorName() const { return m_szBehaviorName; }
    eBehaviorEnum Kind() const { return m_eBehavior; }
    /// Null once the owner is gone or the behaviour released.
    TEntity* Owner() const { return m_pOwner.Get(); }

    /// Fired once after activation.
    BehaviorCallback onActiveCallback;
    /// For those who start a behaviour; nothing sets or raises it.
    BehaviorCallback onRefreshCallback;
    /// Fired once when broken off.
    BehaviorCallback onBreakOffCallback;
    /// Fired once when finished, after the next behaviour has started.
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

    /// `OnActive`, then the active callback once.
    void RunActive(const engine::Any& obj);
    /// The break-off callback once.
    void CallBreakOff() { onBreakOffCallback.CallOnce(m_szBehaviorName); }
    /// Forgets owner, record and part: the last step of a release.
    void ForgetOwner();
    /// The owner's behaviour part, as each game finds it; each game defines it where it instantiates the bodies.
    static TPart* PartOf(TEntity& owner);

    /// The entry of that list for the present behaviour parameter; null when none fits.
    const CBehaviorConfig::sAnimationConfig* ChooseAnimation(const CBehaviorConfig::AnimationList& list) const;
    TPart* BehaviorPart() const { return m_pBehaviorPart.Get(); }

    eBehaviorEnum m_eBehavior = eBehaviorEnum::Null;
    engine::Ref<TEntity> m_pOwner;
    std::string m_szBehaviorName;
    engine::Ref<TPart> m_pBehaviorPart;
    /// The template of the display object that this behaviour last asked for.
    std::string m_szLastPrefabName;
    std::shared_ptr<CBehaviorConfig> m_pConfig;
};
