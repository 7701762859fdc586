#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/signal.h"
#include "engine/scene/routine.h"

namespace engine {

class Node;
struct ClassInfo;
template <class T>
class Schema;

/// A piece of behaviour or data on a node. A class overrides the hooks that it needs and states its data in a static
/// `Describe(Schema<T>&)`. It has no node yet while its constructor runs.
class Component : public Object {
public:
    /// The per-frame hooks, by which a component lets one rest.
    enum class Hook : std::uint8_t { PhysicsStep, Frame, LateFrame };

    /// The node that holds it, which it does not have yet while its constructor runs, and the class that its schema
    /// describes.
    Node& GetNode() const { return *node_; }
    const ClassInfo& GetClass() const { return *class_; }

    /// The component's own flag, `enabled` in content data.
    bool IsEnabled() const { return enabled_; }
    /// Once created, runs the enabled or disabled hook before it returns when that changes whether it is live.
    void SetEnabled(bool enabled);
    /// Between its enabled hook and its disabled hook.
    bool IsActiveAndEnabled() const { return live_; }
    /// Whether it has been created and stands on a node that is shown, but is disabled itself: a picture switched off.
    bool IsSwitchedOff() const { return switchedOff_; }

    /// Destroy the component alone: at the end of the frame, at once, or after scaled seconds.
    void Destroy();
    void DestroyNow();
    void DestroyAfter(float seconds);

    /// Runs the routine up to its first wait. It ends when the node is hidden, and does not start on a hidden node.
    RoutineRef StartRoutine(Routine routine);
    /// Nothing for a routine that has ended; a routine stopped at a wait never runs on from it.
    void StopRoutine(const RoutineRef& routine);
    void StopAllRoutines();

    /// Calls a method of this component, or a lambda, after scaled seconds. Disabling or hiding does not cancel it.
    template <class Function>
    void CallLater(float seconds, Function function) {
        CallRepeating(seconds, 0, std::move(function));
    }
    /// The same, and then again after every interval, at most once in a frame.
    template <class Class, class Result>
    void CallRepeating(float seconds, float interval, Result (Class::*method)()) {
        Schedule(seconds, interval, {static_cast<Class*>(this), method});
    }
    template <std::invocable Function>
    void CallRepeating(float seconds, float interval, Function function) {
        Schedule(seconds, interval, {this, std::move(function)});
    }
    /// A call of that method of this component is waiting. A lambda's call has no method to name: only
    /// `CancelAllCalls` reaches it.
    bool IsCallPending(MethodId method) const;
    /// Cancels every waiting call of that method of this component, repeating ones included.
    void CancelCall(MethodId method);
    void CancelAllCalls();

    /// For the content check: adds a reason for each thing that is wrong with the loaded data. No hook has run.
    virtual void FindFaults(std::vector<std::string>& /*faults*/) const {}

    static void Describe(Schema<Component>& schema);

protected:
    /// Once, when the node is first active in the hierarchy, even if the component is disabled.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, at the start of the first frame that finds it enabled. No per-frame hook runs before it.
    virtual void OnFirstFrame() {}
    virtual void OnDisabled() {}
    /// Only after OnCreated. Everything that is destroyed together with it can still be reached.
    virtual void OnDestroyed() {}
    /// The game is about to end; every node is still there.
    virtual void OnQuit() {}
    /// The node's parent, or that of an ancestor, has changed.
    virtual void OnParentChanged() {}
    /// After IsSwitchedOff has changed, either way.
    virtual void OnSwitchedOffChanged() {}

    /// Lets a per-frame hook rest while it has nothing to do, or wakes it. A resting hook is not called and costs
    /// nothing per frame, and it keeps its place in the order of enabling; it stays resting through disabling and
    /// enabling until it is woken.
    void SetHookResting(Hook hook, bool resting);

    /// Asks for OnTransformChanged.
    void WatchTransform();
    /// The world transform or the rectangle is changing. It comes once until the world transform is next read, in the
    /// middle of the change: only take note, and read it later.
    virtual void OnTransformChanged() {}

private:
    friend class Node;
    friend class FrameHooks;

    enum class Stage : std::uint8_t { New, Creating, Created, Destroyed };
    enum FrameHook { kPhysicsStep, kFrame, kLateFrame, kFrameHookCount };

    // Reaching one of these defaults takes the component off that hook's list. They are private so that an override
    // cannot call them.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnLateFrame();

    /// Runs whichever of the created, enabled and disabled hooks is due.
    void Reconcile();
    void RunDestroyedHook();
    void RunHook(void (Component::*hook)());
    void Schedule(float seconds, float interval, Callback<> call);

    Node* node_ = nullptr;
    const ClassInfo* class_ = nullptr;
    int hookSlots_[kFrameHookCount] = {-1, -1, -1};
    bool lacksHook_[kFrameHookCount] = {};
    bool restsHook_[kFrameHookCount] = {};
    Stage stage_ = Stage::New;
    bool enabled_ = true;
    bool live_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool watchesTransform_ = false;
    bool hasRoutines_ = false;
    bool switchedOff_ = false;
};

/// Runs game code on the engine's behalf. An exception is logged with the culprit's node and class, if there is one.
void Guarded(const Component* culprit, const std::function<void()>& call);

}  // namespace engine
