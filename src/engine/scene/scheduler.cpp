/*
 * Runs what was put off: routines, delayed calls and destructions, each from its own list. A
 * routine may await another; the chain is linked through the promises, and RunningRoutine
 * remembers the innermost one, where the next resume goes in. Walks go by index, since the code
 * they run may add entries, and what ends is only emptied until a sweep before a later walk closes
 * the gaps. The waits and due times lie in lists of their own, whose places must match those of
 * the routines and calls.
 */
#include "engine/scene/scheduler.h"

#include <limits>
#include <utility>

#include "engine/base/globals.h"
#include "engine/scene/clock.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Ends a chain of calls, and marks a slot that has none.
constexpr std::uint32_t kNoCall = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// Must hand on `running` before the callee starts, because the callee's first wait is noted there.
// Returning the handle makes the callee run at once in place of the caller. If A awaits B and B
// awaits C, C is the innermost.
std::coroutine_handle<> Routine::Call::await_suspend(Handle caller) const noexcept {
    callee.promise().caller = caller;
    callee.promise().running = caller.promise().running;
    callee.promise().running->ContinueIn(callee);
    return callee;
}

// Brings a failure up one level, into the routine that awaited. One that nobody catches ends up in
// the outermost promise, where Resume reports it.
void Routine::Call::await_resume() const {
    if (callee.promise().failure) std::rethrow_exception(callee.promise().failure);
}

// Goes on in the awaiting routine within the same resume. At the outermost routine, or when the
// whole was stopped while it ran, the no-op handle gives control back to Resume.
std::coroutine_handle<> Routine::Return::await_suspend(Handle ended) const noexcept {
    const promise_type& promise = ended.promise();
    if (!promise.caller || !promise.running->IsAlive()) return std::noop_coroutine();
    promise.running->ContinueIn(promise.caller);
    return promise.caller;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) const {
    // A wait of no length still lasts until a later frame, because IsDue also compares frame
    // numbers.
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

// innermost_ is read from routine_ after the move, so routine_ must stay declared before it.
RunningRoutine::RunningRoutine(Component& owner, Routine routine)
    : owner_(&owner), routine_(std::move(routine)), innermost_(routine_.handle_) {
    innermost_.promise().running = this;
}

void RunningRoutine::WaitFor(Wait wait, float seconds) {
    wait_ = wait;
    // The end is fixed on the clock of the wait: 2.5 scaled seconds begun at 10 end at 12.5,
    // however the scale changes meanwhile. For EndOfFrame the value is not looked at.
    until_ = (wait == Wait::RealTime ? Time::Real() : Global<Clock>().scaled) + seconds;
    waitingSince_ = Time::Frame();
}

bool RunningRoutine::Resume() {
    const Component* owner = owner_.Get();
    innermost_.resume();
    // Looks at the outermost promise only: a failure further in that was caught on the way up is
    // no failure of the routine.
    if (const auto& failure = routine_.handle_.promise().failure) {
        Guarded(owner, [&] { std::rethrow_exception(failure); });
    }
    return !routine_.handle_.done();
}

RoutineRef Scheduler::Start(Component& owner, Routine routine) {
    RunningRoutine* started = routines_.emplace_back(MakeOwned<RunningRoutine>(owner, std::move(routine))).Get();
    // The place must exist before Advance writes to it. The routine then runs to its first wait
    // before Start returns.
    routineWaits_.emplace_back();
    Advance(routines_.size() - 1);
    return started;
}

bool Scheduler::IsDue(const RoutineWait& wait) {
    if (wait.wait == RunningRoutine::Wait::EndOfFrame) return true;
    const double now = wait.wait == RunningRoutine::Wait::RealTime ? Time::Real() : Global<Clock>().scaled;
    // A wait begun in frame 7 can end in frame 8 at the earliest, even when its time has already
    // come.
    return Time::Frame() > wait.since && HasCome(wait.until, now);
}

// The routine may start or stop others as it runs, but places are only taken away by a sweep.
void Scheduler::Advance(std::size_t index) {
    // Held by pointer, as a start during Resume may move the entries of both lists. The wait is
    // written by index afterwards for the same reason.
    RunningRoutine* routine = routines_[index].Get();
    if (!routine->Resume()) return Stop(routine);
    routineWaits_[index] = {.wait = routine->wait_, .until = routine->until_, .since = routine->waitingSince_};
}

void Scheduler::Stop(const RoutineRef& routine) {
    if (!routine) return;
    // Empties the entry and leaves its place, so that a walk under way keeps its indices.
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

// Moves the live entries down in order, with their waits: of A, empty, C, the C goes to place 1
// and both lists end with two entries. It shifts indices, so it runs before a walk and not within
// one.
void Scheduler::SweepRoutines() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i]) continue;
        if (kept != i) {
            routines_[kept] = std::move(routines_[i]);
            routineWaits_[kept] = routineWaits_[i];
        }
        ++kept;
    }
    routines_.resize(kept);
    routineWaits_.resize(kept);
}

void Scheduler::AdvanceAll(bool endOfFrame) {
    SweepRoutines();
    // The count is fixed first: a routine started during the walk has already run to its first
    // wait. `wait` must not be read after Advance, which may move the list it refers to.
    for (std::size_t i = 0, count = routines_.size(); i < count; ++i) {
        const RoutineWait& wait = routineWaits_[i];
        if (!routines_[i] || (wait.wait == RunningRoutine::Wait::EndOfFrame) != endOfFrame) continue;
        if (IsDue(wait)) Advance(i);
    }
}

void Scheduler::Call(const Component& owner, float seconds, float interval, Callback<> call) {
    const std::uint32_t slot = owner.Identity().slot;
    if (slot >= latestCallOf_.size()) latestCallOf_.resize(slot + 1, kNoCall);
    callDues_.push_back(Global<Clock>().scaled + seconds);
    calls_.push_back({.interval = interval, .call = std::move(call), .owner = &owner, .ownerSlot = slot});
    LinkCall(calls_.size() - 1);
}

// Puts the call at the head of its slot's chain. With calls at places 2 and 5, the slot leads to
// 5, whose `earlier` is 2, whose `earlier` is kNoCall.
void Scheduler::LinkCall(std::size_t index) {
    DelayedCall& delayed = calls_[index];
    delayed.earlier = std::exchange(latestCallOf_[delayed.ownerSlot], static_cast<std::uint32_t>(index));
}

std::uint32_t Scheduler::LatestCallOf(std::uint32_t slot) const {
    return slot < latestCallOf_.size() ? latestCallOf_[slot] : kNoCall;
}

bool Scheduler::IsPending(const Component& owner, MethodId method) const {
    const ObjectId id = owner.Identity();
    for (std::uint32_t i = LatestCallOf(id.slot); i != kNoCall; i = calls_[i].earlier) {
        const Callback<>& call = calls_[i].call;
        // The slot alone is not enough, since a later object may have taken it over.
        if (call && call.OwnerIdentity() == id && call.MethodIdentity() == method) return true;
    }
    return false;
}

// Every call that a component asks for is bound to it, so its slot leads to each call that may match.
void Scheduler::Cancel(const Component& owner, const MethodId* method) {
    const ObjectId id = owner.Identity();
    for (std::uint32_t i = LatestCallOf(id.slot); i != kNoCall; i = calls_[i].earlier) {
        const Callback<>& call = calls_[i].call;
        if (call.OwnerIdentity() == id && (!method || call.MethodIdentity() == *method)) EndCall(i);
    }
}

// Leaves `earlier` as it is, so Cancel can go on along the chain. The test keeps a call from being
// counted twice in endedCalls_, which decides when to sweep.
void Scheduler::EndCall(std::size_t index) {
    if (callDues_[index] == kNever) return;
    callDues_[index] = kNever;
    calls_[index].call = nullptr;
    ++endedCalls_;
}

void Scheduler::SweepCalls() {
    // The places are about to change, so each chain is cut here and linked anew below.
    for (const DelayedCall& delayed : calls_) latestCallOf_[delayed.ownerSlot] = kNoCall;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (callDues_[i] == kNever) continue;
        if (kept != i) {
            callDues_[kept] = callDues_[i];
            calls_[kept] = std::move(calls_[i]);
        }
        LinkCall(kept);
        ++kept;
    }
    callDues_.resize(kept);
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
    endedCalls_ = 0;
}

// Of 100 calls, 25 must have ended before a sweep. Calls added during the walk wait for the next
// run, as the count is fixed before it.
void Scheduler::RunCalls() {
    // Ended calls are swept once they are a good part of the list, so that a sweep costs little for each.
    if (endedCalls_ > 0 && endedCalls_ * 4 >= calls_.size()) SweepCalls();
    const double now = Global<Clock>().scaled;
    for (std::size_t i = 0, count = calls_.size(); i < count; ++i) {
        if (!HasCome(callDues_[i], now)) continue;
        DelayedCall& delayed = calls_[i];
        // Its owner has gone.
        if (!delayed.call) {
            EndCall(i);
            continue;
        }
        // A copy, because the call may add others, which can move calls_, or cancel itself, which
        // clears the entry.
        const Callback<> call = delayed.call;
        const Component* owner = delayed.owner;
        // The entry is settled before the call is made, so a Cancel from inside it lasts. With
        // interval 0.5, a call due at 5 and run at 5.01 is next due at 5.5; one run at 8 is next
        // due just after 8, and the missed rounds are dropped.
        if (delayed.interval > 0) {
            // A call that has fallen behind must still stand still in a pause.
            callDues_[i] = std::max(callDues_[i] + delayed.interval, now + kFrameSeconds / 100);
        } else {
            EndCall(i);
        }
        Guarded(owner, [&call] { call(); });
    }
}

void Scheduler::Doom(float seconds, Callback<> destroy) {
    destructions_.push_back({Global<Clock>().scaled + seconds, std::move(destroy)});
}

void Scheduler::RunDestructions() {
    // The list may grow during the walk: what a destroyed hook dooms goes in the same frame.
    for (std::size_t i = 0; i < destructions_.size(); ++i) {
        if (HasCome(destructions_[i].due, Global<Clock>().scaled)) destructions_[i].destroy.CallOnce();
    }
    // Takes out the entries whose callback is now empty; the others wait on in their order.
    std::erase_if(destructions_, [](const Destruction& doomed) { return !doomed.destroy; });
}

}  // namespace engine
