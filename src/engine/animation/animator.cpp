/*
 * Runs the state machines that pose nodes. A global list advances each enabled animator: it runs
 * the behaviours of the state, moves the playhead and raises the events passed, takes at most one
 * transition, then applies the pose. A second pass poses those whose state changed after their
 * turn. Behaviours and events call foreign code that may change the state or the controller, so
 * each step compares stay_ with the value it had before and gives up when it differs.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/controller.h"
#include "engine/animation/pose.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Sixty sixtieths must reach the end of a second, however they round.
constexpr double kProgressTolerance = 1e-5;
/// Bounds the work of one update at an absurd speed.
constexpr double kMostLoopsInAnUpdate = 16;

bool NamesAsset(const Value& argument) {
    return argument.IsScalar() && (argument.AsText().ends_with(".mp3") || argument.AsText().ends_with(".prefab"));
}

/// Throws a ContentError when the event could not be delivered to the node.
void CheckEvent(const AnimationEvent& event, Node& node) {
    const MethodInfo* method = nullptr;
    for (Component* component : node.Components()) {
        // Casting to void* gives the address of the whole object, whatever its class, and not that
        // of its Component part.
        void* self = dynamic_cast<void*>(component);
        if (!method) method = component->GetClass().FindMethod(event.method, self);
    }
    if (!method) event.argument.Fail("no component beside the animator has the method \"" + event.method + "\"");
    if (NamesAsset(event.argument) && !HasAsset(event.argument.AsText())) {
        event.argument.Fail("unknown asset \"" + event.argument.AsText() + "\"");
    }
    // The argument is read on trial and the result dropped; only a failure to read it matters
    // here.
    if (!method->readArgument) return;
    CallArgument argument;
    DataReader reader(&node);
    method->readArgument(event.argument, argument, reader);
}

}  // namespace

/// The enabled animators, in the order in which they were enabled.
class Animators {
public:
    void Add(Animator& animator) {
        // An animator disabled and enabled again between two updates is still in the list, and
        // must not be added twice.
        if (!std::exchange(animator.listed_, true)) animators_.push_back(&animator);
    }

    void Advance() {
        // Disabled animators leave the list here, not in OnDisabled, so that nothing is erased
        // while ForEach walks it. Clearing listed_ in the same step lets a later OnEnabled add
        // them again.
        std::erase_if(animators_, [](const Ref<Animator>& animator) {
            return !animator || !(animator->listed_ = animator->IsActiveAndEnabled());
        });
        ForEach([](Animator& animator) {
            Guarded(&animator, [&] { animator.Advance(animator.unscaled ? Time::UnscaledDelta() : Time::Delta()); });
        });
    }

    /// What was shown or played after the animators' turn must not be drawn in its old pose.
    void PoseLatecomers() {
        ForEach([](Animator& animator) {
            if (animator.poseIsStale_ && animator.controller_) animator.ApplyPose(0);
        });
    }

private:
    /// The list may grow meanwhile.
    template <class Visit>
    void ForEach(Visit visit) {
        // An index survives the reallocation that an added animator may cause, and an animator
        // added during the walk still gets its turn in it.
        for (std::size_t i = 0; i < animators_.size(); ++i) {
            Animator* animator = animators_[i].Get();
            if (animator && animator->IsActiveAndEnabled()) visit(*animator);
        }
    }

    std::vector<Ref<Animator>> animators_;
};

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("controller", &Animator::controller_);
    schema.Field("speed", &Animator::speed);
    schema.Field("unscaled", &Animator::unscaled);
    schema.Method("Play", &Animator::PlayNamed, &Animator::CheckState);
    schema.Method("SetTrigger", &Animator::SetTriggerNamed);
}

void Animator::OnEnabled() {
    Global<Animators>().Add(*this);
}

void Animator::OnDisabled() {
    // When the node is still active, only the component was switched off, and state and pose are
    // kept.
    if (!GetNode().IsActiveInHierarchy()) StartOver();
}

void Animator::SetController(std::shared_ptr<AnimationController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    StartOver();
    if (const auto pose = std::exchange(pose_, nullptr)) pose->Release();
}

// Behaviours are dropped without OnExit. The raised stay_ tells an Advance that is under way that
// its state is gone.
void Animator::StartOver() {
    state_ = nullptr;
    progress_ = 0;
    behaviours_.clear();
    parameters_.clear();
    justEntered_ = poseIsStale_ = true;
    wasSeen_ = false;
    ++stay_;
}

const AnimationState* Animator::CurrentState() const {
    // Relies on a controller having at least one state.
    return state_ || !controller_ ? state_ : &controller_->states.front();
}

const AnimationState* Animator::FindOrWarn(std::string_view state) {
    if (!controller_) return nullptr;
    const AnimationState* found = controller_->FindState(state);
    // Remembering the last unknown name keeps a caller that asks for it every frame from filling
    // the log.
    if (!found && state != lastUnknownState_) {
        lastUnknownState_ = state;
        LogWarning("{}: {} has no state \"{}\"", GetNode().Path(), controller_->key, state);
    }
    return found;
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state);
}

std::string_view Animator::StateName() const {
    return controller_ ? std::string_view(CurrentState()->name) : std::string_view();
}

float Animator::StateLength() const {
    return controller_ ? CurrentState()->length : 0;
}

std::string_view Animator::StateTag() const {
    return controller_ ? std::string_view(CurrentState()->tag) : std::string_view();
}

void Animator::Play(std::string_view state) {
    if (state != StateName()) PlayFrom(state, 0);
}

void Animator::PlayFrom(std::string_view state, float progress) {
    if (const AnimationState* found = FindOrWarn(state)) Enter(*found, progress);
}

void Animator::Enter(const AnimationState& state, float progress) {
    state_ = &state;
    // A looping state wraps, so 2.25 starts at 0.25; any other is clamped, so 2.25 starts at its
    // end.
    progress_ = state.loops && progress >= 1 ? std::fmod(progress, 1.0f) : Clamp01(progress);
    justEntered_ = poseIsStale_ = true;
    ++stay_;
    // OnExit runs once the new state is in place, so a Play from within it takes effect after this
    // one. The list is emptied first, so that such a nested entry does not call OnExit twice.
    for (const auto& behaviour : std::exchange(behaviours_, {})) behaviour->OnExit(*this);
}

void Animator::Advance(float seconds) {
    if (!controller_) return;
    // A callee may swap the controller, or change the state.
    const auto keptAlive = controller_;
    const unsigned stay = stay_;
    const double before = progress_;

    const bool entering = std::exchange(justEntered_, false);
    RunBehaviours(entering);
    const bool atEnd = stay == stay_ && MovePlayhead(seconds, entering);
    if (stay == stay_) TakeTransition(atEnd);
    // The controller may have been removed by a callee. pose_ can be used without a check, since
    // poseIsStale_ is only cleared once a pose exists, and Rebind sets it again when it drops the
    // pose.
    if (controller_ && (poseIsStale_ || progress_ != before || pose_->IsBlending())) ApplyPose(seconds);
}

void Animator::RunBehaviours(bool entering) {
    if (entering) CopyData(CurrentState()->behaviours, behaviours_, CloneMap());
    // Works on a copy, because a behaviour that changes the state empties behaviours_ during the
    // loop.
    for (const auto& behaviour : std::vector(behaviours_)) {
        entering ? behaviour->OnEnter(*this) : behaviour->OnUpdate(*this);
    }
}

bool Animator::MovePlayhead(float seconds, bool entering) {
    const AnimationState& state = *CurrentState();
    // The step is a fraction of the state: half a second at speed 2 in a state of 4 seconds is
    // 0.25. A negative speed holds the playhead, as only positive steps count.
    const double step = static_cast<double>(seconds) * speed / state.length;
    // An event at the very start counts too.
    double from = entering ? progress_ - 2 * kProgressTolerance : progress_;
    double to = progress_ + (step > 0 ? std::min(step, kMostLoopsInAnUpdate) : 0);
    // Snaps a sum such as 0.9999999 to the end of the loop. The bound of 0.5 keeps a tiny first
    // step from being rounded back to 0 again and again.
    if (std::abs(to - std::round(to)) < kProgressTolerance && to > 0.5) to = std::round(to);
    if (!state.loops) to = std::min(to, 1.0);

    // A state that does not loop stays at 1 and reports its end at each later update too, so a
    // transition that waits for the end can still be taken when its conditions hold later.
    const bool atEnd = to >= 1;
    // Stored before the events run, so that a callee that enters another state does not have its
    // progress overwritten.
    progress_ = state.loops ? std::fmod(to, 1.0) : to;
    const unsigned stay = stay_;
    do {
        // Each pass shifts the span back by one loop. From 0.75 with a step of 1.5, the spans are
        // 0.75 to 2.25, -0.25 to 1.25 and -1.25 to 0.25, so an event at 0.1 is raised twice and
        // one at 0.5 once.
        RaiseEvents(from--, to--);
    } while (state.loops && to >= 0 && stay == stay_);
    return atEnd;
}

void Animator::RaiseEvents(double from, double to) {
    const unsigned stay = stay_;
    for (const AnimationEvent& event : CurrentState()->events) {
        const double time = event.time - kProgressTolerance;
        // The span excludes its start and includes its end, so two updates in a row do not raise
        // the same event twice. On entry at 0 it starts at -0.00002, which lets in an event at 0,
        // tested as -0.00001.
        if (time > from && time <= to && stay == stay_) Raise(event);
    }
}

void Animator::Raise(const AnimationEvent& event) {
    bool received = false;
    for (Component* component : std::vector(GetNode().Components())) {
        // Every living component with the method is called, not just the first. The loop runs over
        // a copy, as a callee may add or remove components.
        received |= component->IsAlive() && CallMethod(*component, event.method, event.argument);
    }
    if (!received) LogError("{}: no component receives the animation event \"{}\"", GetNode().Path(), event.method);
}

bool Animator::Holds(const Transition& transition, bool atEnd) const {
    const auto accepts = [this](const Condition& condition) { return condition.Accepts(GetInt(condition.parameter)); };
    // A transition without conditions holds at once, or at the end of the state if it waits for
    // that.
    return (atEnd || !transition.atEnd) && std::ranges::all_of(transition.conditions, accepts);
}

bool Animator::UseUpTriggers(const Transition& transition) {
    const auto isUsed = [&](const auto& entry) {
        const auto& conditions = transition.conditions;
        return entry.second.isTrigger &&
               std::ranges::find(conditions, entry.first, &Condition::parameter) != conditions.end();
    };
    // An erased trigger reads as 0 again. Plain parameters in the same conditions are left as they
    // are.
    return parameters_.EraseIf(isUsed) > 0;
}

void Animator::TakeTransition(bool atEnd) {
    if (!takesTransitions) return;
    for (const Transition& transition : controller_->transitions) {
        if (!Holds(transition, atEnd)) continue;
        // A condition that goes on holding keeps its state; only a trigger restarts it.
        const AnimationState& target = controller_->states[transition.state];
        // The triggers are used up first, whether or not the target is already playing. The return
        // below applies even when nothing was entered, so a controller-wide transition that holds
        // keeps the state's own from being tried.
        if (UseUpTriggers(transition) || &target != CurrentState()) Enter(target, 0);
        return;
    }
    for (const Transition& transition : CurrentState()->transitions) {
        if (!Holds(transition, atEnd)) continue;
        UseUpTriggers(transition);
        return Enter(controller_->states[transition.state], 0);
    }
}

void Animator::ApplyPose(float seconds) {
    // The pose's pointer to the table shares ownership of the whole controller, so the table
    // outlives a swap of controllers.
    if (!pose_)
        pose_ = std::make_shared<Pose>(GetNode(), std::shared_ptr<ChannelTable>(controller_, &controller_->table));
    // Showing or hiding a node runs hooks, which may rebind.
    const auto pose = pose_;
    if (std::exchange(poseIsStale_, false)) {
        const AnimationState& state = *CurrentState();
        // The first pose after starting over has nothing to blend from and is taken at once.
        pose->Begin(state.curves, std::exchange(wasSeen_, true) ? state.blend : 0);
    }
    pose->Apply(Progress(), seconds);
}

void Animator::SetInt(std::string_view name, int value) {
    // Setting a name that was a trigger makes it a plain parameter, which transitions no longer
    // use up.
    parameters_[std::string(name)] = {value, false};
}

void Animator::SetTrigger(std::string_view name) {
    parameters_[std::string(name)] = {1, true};
}

int Animator::GetInt(std::string_view name) const {
    for (const auto& [key, parameter] : parameters_) {
        if (key == name) return parameter.value;
    }
    return 0;
}

void Animator::FindFaults(std::vector<std::string>& faults) const {
    if (!controller_) return;
    for (const AnimationState& state : controller_->states) {
        for (const AnimationEvent& event : state.events) {
            // Caught per event, so that one fault does not hide those after it.
            try {
                CheckEvent(event, GetNode());
            } catch (const ContentError& fault) {
                faults.push_back(fault.what());
            }
        }
    }
}

void Animator::CheckState(std::string_view state, std::vector<std::string>& faults) const {
    if (state.empty() || !controller_ || HasState(state)) return;
    faults.push_back(fmt::format("{} has no animation state \"{}\"", controller_->key, state));
}

void AdvanceAnimators() {
    Global<Animators>().Advance();
}

void PoseLateAnimators() {
    Global<Animators>().PoseLatecomers();
}

}  // namespace engine
