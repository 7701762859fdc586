/*
 * Keeps a component's hooks in step with its flags and its node. SetEnabled and DestroyNow change
 * a flag and call Reconcile, which compares the flags with the node's visibility and runs the
 * hooks that are due. Timed work goes to the global Scheduler and per-frame hooks to the global
 * FrameHooks. Hooks called here go through RunHook, which logs a std::exception so that the steps
 * after the hook still happen.
 */
#include "engine/scene/component.h"

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/frame_hooks.h"
#include "engine/scene/guarded.h"
#include "engine/scene/kinds.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/schema.h"

#include <typeinfo>

namespace engine {
namespace {

// A component's node must be set by now, since its path is read for the message.
void LogFailure(const Object* culprit, const std::exception& failure) {
    if (!culprit) return LogError("{}", failure.what());
    if (const auto* component = dynamic_cast<const Component*>(culprit)) {
        return LogError("{} ({}): {}", component->GetNode().Path(), component->GetClass().name, failure.what());
    }
    LogError("{}: {}", TypeName(typeid(*culprit)), failure.what());
}

void GuardedCall(const Object* culprit, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        LogFailure(culprit, failure);
    }
}

}  // namespace

void Guarded(const Component* culprit, const std::function<void()>& call) {
    GuardedCall(culprit, call);
}

void Guarded(const Object* culprit, const std::function<void()>& call) {
    GuardedCall(culprit, call);
}

void Component::Describe(Schema<Component>& schema) {
    schema.Field("enabled", &Component::enabled_);
    schema.Method("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    // Compared before the flag is overwritten, so setting the same value again does not call
    // ChildChanged.
    if (enabled != enabled_) node_->ChildChanged();
    enabled_ = enabled;
    // When OnCreated itself calls this, the flag is just stored, and the Reconcile around the hook
    // reads it afterwards.
    if (stage_ == Stage::Created) Reconcile();
}

// A hook may change anything, this component's own state included. So no decision is carried across a hook: each
// step looks at how things stand now, and a nested call leaves the outer one nothing to do.
void Component::Reconcile() {
    const auto isShown = [this] { return node_->IsActiveInHierarchy() && !dying_; };
    if (stage_ == Stage::New && isShown()) {
        stage_ = Stage::Creating;
        RunHook(&Component::OnCreated);
        // If OnCreated has destroyed the component, the stage is already Destroyed and must stay
        // so.
        if (stage_ == Stage::Creating) stage_ = Stage::Created;
    }
    if (!isShown()) StopAllRoutines();

    const bool switchedOff = stage_ == Stage::Created && !enabled_ && isShown();
    if (switchedOff != std::exchange(switchedOff_, switchedOff)) RunHook(&Component::OnSwitchedOffChanged);

    const bool live = stage_ == Stage::Created && enabled_ && isShown();
    // live_ changes before the hook runs, so a nested Reconcile does not run the same hook again.
    // A component created with enabled_ false returns here, after OnCreated and
    // OnSwitchedOffChanged but without OnEnabled.
    if (live == std::exchange(live_, live)) return;
    KindLists* kinds = FindGlobal<KindLists>();
    if (live) {
        Global<FrameHooks>().Add(*this);
        if (kinds) kinds->Enter(*this);
        RunHook(&Component::OnEnabled);
    } else {
        Global<FrameHooks>().Remove(*this);
        if (kinds) kinds->Leave(*this);
        RunHook(&Component::OnDisabled);
    }
}

void Component::RunDestroyedHook() {
    // Without OnCreated there is no OnDestroyed. The stage moves on first, so a second call does
    // nothing.
    const Stage reached = std::exchange(stage_, Stage::Destroyed);
    if (reached == Stage::Creating || reached == Stage::Created) RunHook(&Component::OnDestroyed);
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& failure) {
        LogFailure(this, failure);
    }
}

void Component::SetHookResting(Hook hook, bool resting) {
    // The cast needs Hook and FrameHook to list the hooks in the same order.
    Global<FrameHooks>().Rest(*this, static_cast<int>(hook), resting);
}

void Component::OnPhysicsStep() {
    Global<FrameHooks>().Drop(*this, kPhysicsStep);
}

void Component::OnFrame() {
    Global<FrameHooks>().Drop(*this, kFrame);
}

void Component::OnLateFrame() {
    Global<FrameHooks>().Drop(*this, kLateFrame);
}

void Component::WatchTransform() {
    if (!std::exchange(watchesTransform_, true)) node_->AddWatcher(*this);
}

void Component::Destroy() {
    DestroyAfter(0);
}

void Component::DestroyAfter(float seconds) {
    Global<Scheduler>().Doom(seconds, {this, &Component::DestroyNow});
}

void Component::DestroyNow() {
    // A hook below may call this again and returns here. With dying_ set, Reconcile treats the
    // component as hidden, so a live one gets OnDisabled before OnDestroyed.
    if (std::exchange(dying_, true)) return;
    Reconcile();
    RunDestroyedHook();
    if (!IsAlive()) return;  // A hook has destroyed the whole node.
    if (watchesTransform_) node_->RemoveWatcher(*this);
    node_->ChildChanged();
    std::erase(node_->components_, this);
    Retire(this);
}

RoutineRef Component::StartRoutine(Routine routine) {
    if (!node_->IsActiveInHierarchy() || dying_) return nullptr;
    // Set before Start, because the routine runs to its first wait in there and may call
    // StopAllRoutines, which does nothing while the flag is false.
    hasRoutines_ = true;
    return Global<Scheduler>().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineRef& routine) {
    Global<Scheduler>().Stop(routine);
}

void Component::StopAllRoutines() {
    if (std::exchange(hasRoutines_, false)) Global<Scheduler>().StopAll(*this);
}

void Component::Schedule(float seconds, float interval, Callback<> call) {
    Global<Scheduler>().Call(*this, seconds, interval, std::move(call));
}

bool Component::IsCallPending(MethodId method) const {
    return Global<Scheduler>().IsPending(*this, method);
}

void Component::CancelCall(MethodId method) {
    Global<Scheduler>().Cancel(*this, &method);
}

void Component::CancelAllCalls() {
    Global<Scheduler>().Cancel(*this, nullptr);
}

}  // namespace engine
