#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace engine {

class AnimationController;
class Animator;
class Pose;
struct AnimationEvent;
struct AnimationState;
struct Transition;

/// Code that runs while an animator is in a state. Each stay gets a fresh copy of the record in the controller.
class StateBehaviour : public Record {
public:
    static void Describe(Schema<StateBehaviour>&) {}

    /// At the first update of the stay, before the playhead moves; OnExit runs as soon as another state is entered.
    virtual void OnEnter(Animator&) {}
    /// At each later update of the stay.
    virtual void OnUpdate(Animator&) {}
    virtual void OnExit(Animator&) {}
};

/// Plays the states of a controller on its node and the nodes below, seen or not. The events of a state call the
/// components of the animator's own node. Disabling it holds the pose; hiding its node sends it back to the
/// controller's first state and clears its parameters. It can be used from the moment that it exists.
class Animator : public Component {
public:
    static void Describe(Schema<Animator>& schema);

    /// Null when none is set; an animator without one plays nothing.
    const std::shared_ptr<AnimationController>& Controller() const { return controller_; }
    /// Another controller rebinds; the same one changes nothing.
    void SetController(std::shared_ptr<AnimationController> controller);
    /// Puts every node back at rest, clears the parameters and starts over in the first state.
    void Rebind();

    /// Goes to a state. The one that is playing, or has played to its end, is not restarted. The pose follows later in
    /// the frame. A state that the controller lacks is warned of and changes nothing.
    void Play(std::string_view state);
    /// Always restarts; `progress` is a fraction of the state's length.
    void PlayFrom(std::string_view state, float progress = 0);
    /// Raises events, takes transitions and poses now, as if this time had passed.
    void Advance(float seconds);

    /// False without a controller.
    bool HasState(std::string_view state) const;
    /// The playing state's name and its tag from the controller; empty without a controller.
    std::string_view StateName() const;
    std::string_view StateTag() const;
    /// Seconds that the state lasts at speed 1; 0 without a controller.
    float StateLength() const;
    /// How much of the state, or of its present loop, has been played, in 0..1.
    float Progress() const { return static_cast<float>(progress_); }
    /// Counts the entries into a state, restarts and starting over included, so that a watcher notices each one.
    unsigned StateEntries() const { return stay_; }

    /// A parameter that was never set is 0 or false. A trigger stays set until a transition has used it.
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value) { SetInt(name, value ? 1 : 0); }
    void SetTrigger(std::string_view name);
    int GetInt(std::string_view name) const;
    bool GetBool(std::string_view name) const { return GetInt(name) != 0; }

    void FindFaults(std::vector<std::string>& faults) const override;
    /// For the FindFaults of a component that will play this state. An empty name passes.
    void CheckState(std::string_view state, std::vector<std::string>& faults) const;

    /// 0 holds the pose.
    float speed = 1;
    /// Goes on while the game is paused.
    bool unscaled = false;
    /// Off, it takes none of the controller's transitions and stays in a state until it is told to play another: so
    /// plays the copy of an animator that another machine drives.
    bool takesTransitions = true;

private:
    friend class Animators;

    struct Parameter {
        int value = 0;
        bool isTrigger = false;
    };

    void OnEnabled() override;
    void OnDisabled() override;

    void PlayNamed(const std::string& state) { Play(state); }
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }

    const AnimationState* CurrentState() const;
    const AnimationState* FindOrWarn(std::string_view state);
    void StartOver();
    void Enter(const AnimationState& state, float progress);
    void RunBehaviours(bool entering);
    /// True when the end of the state or of a loop has been reached.
    bool MovePlayhead(float seconds, bool entering);
    void RaiseEvents(double from, double to);
    void Raise(const AnimationEvent& event);
    bool Holds(const Transition& transition, bool atEnd) const;
    /// True when there was one to use up.
    bool UseUpTriggers(const Transition& transition);
    void TakeTransition(bool atEnd);
    void ApplyPose(float seconds);

    std::shared_ptr<AnimationController> controller_;
    std::shared_ptr<Pose> pose_;
    /// Null stands for the controller's first state.
    const AnimationState* state_ = nullptr;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours_;
    OrderedMap<std::string, Parameter> parameters_;
    std::string lastUnknownState_;
    double progress_ = 0;
    /// Counts the changes of state, so that an update notices one that a callee has made.
    unsigned stay_ = 0;
    bool justEntered_ = true;
    bool poseIsStale_ = true;
    /// Whether there is a pose to blend from.
    bool wasSeen_ = false;
    bool listed_ = false;
};

/// Moves every enabled animator on by its frame, scaled or not. The engine does this once a frame.
void AdvanceAnimators();
/// Poses the animators that were shown or told to play after their turn in this frame, so that none is drawn in its
/// old pose. The engine does this once the frame's changes are done, as the cameras move.
void PoseLateAnimators();

}  // namespace engine
