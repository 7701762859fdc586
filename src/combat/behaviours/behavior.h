#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "combat/behaviours/behavior_config.h"
#include "engine/base/any.h"
#include "engine/base/signal.h"
#include "engine/scene/routine.h"

class CBehaviorPart;
class CEntity;
namespace engine {
class Node;
}

/// Told the behaviour's name.
using BehaviorCallback = engine::Callback<const std::string&>;
/// Told the behaviour's name and a text of the behaviour's own.
using BehaviorTickCallback = engine::Callback<const std::string&, const std::string&>;

/// One named action of an entity, run by its behaviour part. Each public step does the fixed work around the virtual
/// step of the same name with "On" in front; the one-shot callbacks are cleared before they are called.
class CBehavior : public engine::Object {
public:
    ~CBehavior() override;

    bool Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig, CEntity* pOwner,
                std::string szBehaviorName);
    void Release();
    void Active(const engine::Any& obj);
    void Refresh(const engine::Any& obj);
    void BreakOff();
    void ShutDown();
    /// Called by the behaviour itself when it is done. The next queued behaviour is already running when the finish
    /// step and callback of this one run.
    void Finish();

    /// Attaches a display object from that template under the owner's node of that name, at rest there.
    void UpdatePrefab(const std::string& szPrefabName, const std::string& szParent);
    void ClearPrefab();
    /// Plays a state on the display object, once its animator can play.
    void PlayPrefabAnimation(const std::string& szPrefabAnimation);

    /// Shared with the behaviour part's list.
    CBehaviorConfig* pConfig() const { return m_pConfig.get(); }
    const std::string& behaviorName() const { return m_szBehaviorName; }
    eBehaviorEnum Kind() const { return m_eBehavior; }
    CEntity* Owner() const;

    BehaviorCallback onActiveCallback;
    /// For those who start a behaviour; the framework neither sets nor raises it.
    BehaviorCallback onRefreshCallback;
    BehaviorCallback onBreakOffCallback;
    BehaviorCallback onFinishCallback;
    /// Raised by the behaviour at its own moments; never cleared.
    BehaviorTickCallback onTickCallback;

    // The behaviour part steps the running behaviour.
    virtual void OnMonoUpdate() {}
    virtual void OnMonoLateUpdate() {}
    virtual void OnMonoFixedUpdate() {}

    /// Which of the three steps this kind of behaviour has of its own, so that its part leaves the others at rest
    /// while it runs. Every step, unless the factory that built it knows better.
    struct sOwnSteps {
        bool bUpdate = true;
        bool bLateUpdate = true;
        bool bFixedUpdate = true;
        bool operator==(const sOwnSteps&) const = default;
    };
    const sOwnSteps& OwnSteps() const { return m_ownSteps; }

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
    CBehaviorPart* BehaviorPart() const { return m_pBehaviorPart.Get(); }

    eBehaviorEnum m_eBehavior = eBehaviorEnum::Null;
    engine::Ref<CEntity> m_pOwner;
    std::string m_szBehaviorName;
    engine::Ref<CBehaviorPart> m_pBehaviorPart;
    engine::Ref<engine::Node> m_pPrefab;
    std::string m_szLastPrefabName;
    std::string m_szPrefabAnimation;
    std::shared_ptr<CBehaviorConfig> m_pConfig;

private:
    friend struct CBehaviorFactory;

    engine::Routine PlayPrefabAnimationRoutine(engine::Ref<CBehavior> pSelf);
    void StopPrefabAnimation();

    engine::RoutineRef m_pPrefabRoutine;
    sOwnSteps m_ownSteps;
};

/// The steps of a kind of behaviour: a step counts as its own unless the kind plainly keeps the empty one of CBehavior.
/// A step that the kind overrides out of sight is counted as its own.
template <class T>
constexpr CBehavior::sOwnSteps OwnStepsOf() {
    using Step = void (CBehavior::*)();
    return {.bUpdate = !requires {requires std::is_same_v<decltype(&T::OnMonoUpdate), Step>;
}
, .bLateUpdate = !requires { requires std::is_same_v<decltype(&T::OnMonoLateUpdate), Step>; },
    .bFixedUpdate = !requires { requires std::is_same_v<decltype(&T::OnMonoFixedUpdate), Step>; },
}
;
}

/// Builds the behaviour of each kind that this game knows.
struct CBehaviorFactory {
    /// Null for a kind it does not build and for a behaviour whose creation fails.
    static engine::Owned<CBehavior> Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig,
                                           CEntity* pOwner, const std::string& szBehaviorName);

    template <class T>
    static engine::Owned<CBehavior> Make() {
        engine::Owned<CBehavior> pBehavior = engine::MakeOwned<T>();
        pBehavior->m_ownSteps = OwnStepsOf<T>();
        return pBehavior;
    }
};
