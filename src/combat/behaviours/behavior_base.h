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

/// Whether a behaviour that stops clears its display object after its own stopping step or before it: the two games'
/// rules put it on opposite sides.
enum class eDisplayClear {
    /// The own step may still use the object.
    AfterOwnStep,
    /// The own step starts from an owner that shows none.
    BeforeOwnStep,
};

/// What the behaviours of both games share, over the game's entity `TEntity` and behaviour part `TPart`: one named
/// action of an entity, built from its configuration record and run by its part. Each public step does the fixed work
/// around the virtual step of the same name with "On" in front; the one-shot callbacks are cleared before they are
/// called. Each game keeps the display object in its own way (`CBehavior`, `LAN::CLanBehavior`) and says, by
/// `eClear`, where clearing it stands as a behaviour stops; it instantiates the bodies (behavior_base_impl.h) in its
/// own source file.
template <class TEntity, class TPart, eDisplayClear eClear>
class TBehavior : public engine::Object {
public:
    /// Stores the four values and the owner's behaviour part (`PartOf`), then runs `OnCreate`.
    bool Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig, TEntity* pOwner,
                std::string szBehaviorName);
    /// Clears the display object, runs `OnRelease`, drops every callback, so that none outlives the run into a state
    /// that is gone, and forgets owner, record and part.
    void Release();
    /// `OnHeadStarting`, `OnActive`, then the active callback once.
    void Active(const engine::Any& obj);
    /// A running behaviour goes on with a new parameter; no callback.
    void Refresh(const engine::Any& obj) { OnRefresh(obj); }
    /// `OnBreakOff` and the display object cleared, in the order of `eClear`, then the break-off callback once.
    void BreakOff();
    /// `OnShutDown` and the display object cleared, in the order of `eClear`; no callback.
    void ShutDown();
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

    // --- The display object attached to the owner, from the chosen animation entry ---

    /// Shows, swaps or moves the object of that template under the owner's node of that name.
    virtual void UpdatePrefab(const std::string& szPrefabName, const std::string& szParent) = 0;
    virtual void ClearPrefab() = 0;
    /// Plays a state on the object; an empty name plays nothing.
    virtual void PlayPrefabAnimation(const std::string& szPrefabAnimation) = 0;

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive(const engine::Any& /*obj*/) {}
    virtual void OnRefresh(const engine::Any& /*obj*/) {}
    virtual void OnBreakOff() {}
    virtual void OnShutDown() {}
    virtual void OnFinish() {}
    virtual void OnTick() {}

    /// Just before the own start step, while this one already heads the queue.
    virtual void OnHeadStarting() {}
    /// The own stopping step and the clearing of the display object, in the order of `eClear`.
    void RunStopStep(void (TBehavior::*pOwnStep)());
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
