#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "combat/behaviours/behavior_base.h"
#include "engine/scene/routine.h"

class CBehaviorPart;
class CEntity;
namespace engine {
class Node;
}

/// One named action of an entity, run by its behaviour part (see `TBehavior`). A break-off or shut-down runs the
/// behaviour's own step before its display object is cleared.
class CBehavior : public TBehavior<CEntity, CBehaviorPart, eDisplayClear::AfterOwnStep> {
public:
    using Base = TBehavior<CEntity, CBehaviorPart, eDisplayClear::AfterOwnStep>;
    ~CBehavior() override;

    /// Attaches a display object from that template under the owner's node of that name, at rest there.
    void UpdatePrefab(const std::string& szPrefabName, const std::string& szParent) final;
    void ClearPrefab() final;
    /// Plays a state on the display object, once its animator can play.
    void PlayPrefabAnimation(const std::string& szPrefabAnimation) final;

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
    engine::Ref<engine::Node> m_pPrefab;
    std::string m_szPrefabAnimation;

private:
    friend struct CBehaviorFactory;

    /// Tells the part that this one heads the queue, before its own start, which may start another that is then the
    /// head.
    void OnHeadStarting() final;

    engine::Routine PlayPrefabAnimationRoutine(engine::Ref<CBehavior> pSelf);
    void StopPrefabAnimation();

    engine::RoutineRef m_pPrefabRoutine;
    sOwnSteps m_ownSteps;
};

template <>
CBehaviorPart* CBehavior::Base::PartOf(CEntity& owner);
extern template class TBehavior<CEntity, CBehaviorPart, eDisplayClear::AfterOwnStep>;

/// The steps of a kind of behaviour: a step counts as its own unless the kind plainly keeps the empty one of CBehavior.
/// A step that the kind overrides out of sight is counted as its own.
template <class T>
constexpr CBehavior::sOwnSteps OwnStepsOf() {
    using Step = void (CBehavior::Base::*)();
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
