#include "engine/scene/scheduler.h"

#include "engine/base/globals.h"
#include "engine/scene/clock.h"
#include "engine/scene/time.h"

namespace engine {

std::coroutine_handle<> Routine::Call::await_suspend(Handle caller) const noexcept {
    callee.promise().caller = caller;
    callee.promise().running = caller.promise().running;
    callee.promise().running->ContinueIn(callee);
    return callee;
}

void Routine::Call::await_resume() const {
    if (callee.promise().failure) std::rethrow_exception(callee.promise().failure);
}

std::coroutine_handle<> Routine::Return::await_suspend(Handle ended) const noexcept {
    const promise_type& promise = ended.promise();
    if (!promise.caller || !promise.running->IsAlive()) return std::noop_coroutine();
    promise.running->ContinueIn(promise.caller);
    return promise.caller;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) const {
    return await_transform(Seconds{0});
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) const {
    running->WaitFor(RunningRoutine::Wait::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) const {
    running->WaitFor(RunningRoutine::Wait::ScaledTime, wait.length);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) const {
    running->WaitFor(RunningRoutine::Wait::RealTime, wait.length);
    return {};
}

RunningRoutine::RunningRoutine(Component& owner, Routine routine)
    : owner_(&owner), routine_(std::move(routine)), innermost_(routine_.handle_) {
    innermost_.promise().running = this;
}

void RunningRoutine::WaitFor(Wait wait, float seconds) {
    wait_ = wait;
    until_ = (wait == Wait::RealTime ? Time::Real() : Global<Clock>().scaled) + seconds;
    waitingSince_ = Time::Frame();
}

bool RunningRoutine::IsDue() const {
    if (wait_ == Wait::EndOfFrame) return true;
    const double now = wait_ == Wait::RealTime ? Time::Real() : Global<Clock>().scaled;
    return Time::Frame() > waitingSince_ && HasCome(until_, now);
}

bool RunningRoutine::Resume() {
    const Component* owner = owner_.Get();
    innermost_.resume();
    if (const auto& failure = routine_.handle_.promise().failure) {
        Guarded(owner, [&] { std::rethrow_exception(failure); });
    }
    return !routine_.handle_.done();
}

RoutineRef Scheduler::Start(Component& owner, Routine routine) {
    RunningRoutine* started = routines_.emplace_back(MakeOwned<RunningRoutine>(owner, std::move(routine))).Get();
    Advance(*started);
    return started;
}

void Scheduler::Advance(RunningRoutine& routine) {
    if (!routine.Resume()) Stop(&routine);
}

void Scheduler::Stop(const RoutineRef& routine) {
    if (!routine) return;
    std::ranges::find(routines_, routine.Get(), &Owned<RunningRoutine>::Get)->Reset();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& routine : routines_) {
        if (routine && routine->owner_.Identity() == owner.Identity()) routine.Reset();
    }
}

void Scheduler::RunRoutines() {
    AdvanceAll(/*endOfFrame=*/false);
}

void Scheduler::RunEndOfFrameRoutines() {
    AdvanceAll(/*endOfFrame=*/true);
}

void Scheduler::AdvanceAll(bool endOfFrame) {
    std::erase(routines_, nullptr);
    for (std::size_t i = 0, count = routines_.size(); i < count; ++i) {
        RunningRoutine* routine = routines_[i].Get();
        if (!routine || (routine->wait_ == RunningRoutine::Wait::EndOfFrame) != endOfFrame) continue;
        if (routine->IsDue()) Advance(*routine);
    }
}

void Scheduler::Call(const Component& owner, float seconds, float interval, Callback<> call) {
    calls_.push_back({Global<Clock>().scaled + seconds, interval, std::move(call), &owner});
}

bool Scheduler::IsPending(const Component& owner, MethodId method) const {
    return std::ranges::any_of(calls_, [&](const DelayedCall& delayed) {
        return delayed.call && delayed.call.OwnerIdentity() == owner.Identity() &&
               delayed.call.MethodIdentity() == method;
    });
}

void Scheduler::Cancel(const Component& owner, const MethodId* method) {
    for (DelayedCall& delayed : calls_) {
        if (delayed.call.OwnerIdentity() != owner.Identity()) continue;
        if (!method || delayed.call.MethodIdentity() == *method) delayed.call = nullptr;
    }
}

void Scheduler::RunCalls() {
    std::erase_if(calls_, [](const DelayedCall& delayed) { return !delayed.call; });
    const double now = Global<Clock>().scaled;
    for (std::size_t i = 0, count = calls_.size(); i < count; ++i) {
        DelayedCall& delayed = calls_[i];
        if (!delayed.call || !HasCome(delayed.due, now)) continue;
        const Callback<> call = delayed.call;
        const Component* owner = delayed.owner;
        if (delayed.interval > 0) {
            // A call that has fallen behind must still stand still in a pause.
            delayed.due = std::max(delayed.due + delayed.interval, now + kFrameSeconds / 100);
        } else {
            delayed.call = nullptr;
        }
        Guarded(owner, call);
    }
}

void Scheduler::Doom(float seconds, Callback<> destroy) {
    destructions_.push_back({Global<Clock>().scaled + seconds, 0, std::move(destroy)});
}

void Scheduler::RunDestructions() {
    // The list may grow during the walk: what a destroyed hook dooms goes in the same frame.
    for (std::size_t i = 0; i < destructions_.size(); ++i) {
        if (HasCome(destructions_[i].due, Global<Clock>().scaled)) destructions_[i].call.CallOnce();
    }
    std::erase_if(destructions_, [](const DelayedCall& delayed) { return !delayed.call; });
}

}  // namespace engine
