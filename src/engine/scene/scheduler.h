#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// A routine that has been started. It is alive, as an Object, until it ends or is stopped.
class RunningRoutine : public Object {
public:
    enum class Wait { ScaledTime, RealTime, EndOfFrame };

    RunningRoutine(Component& owner, Routine routine);

    void WaitFor(Wait wait, float seconds = 0);
    void ContinueIn(Routine::Handle innermost) { innermost_ = innermost; }

private:
    friend class Scheduler;

    /// Runs to the next wait; false when it has ended.
    bool Resume();

    Ref<Component> owner_;
    Routine routine_;
    Routine::Handle innermost_;
    Wait wait_ = Wait::ScaledTime;
    double until_ = 0;
    std::int64_t waitingSince_ = 0;
};

/// Everything that happens later: routines, delayed calls and deferred destruction. Internal to the scene graph.
class Scheduler {
public:
    RoutineRef Start(Component& owner, Routine routine);
    void Stop(const RoutineRef& routine);
    void StopAll(const Component& owner);
    void RunRoutines();
    void RunEndOfFrameRoutines();

    void Call(const Component& owner, float seconds, float interval, Callback<> call);
    bool IsPending(const Component& owner, MethodId method) const;
    void Cancel(const Component& owner, const MethodId* method);
    void RunCalls();

    /// Runs a destruction at the end of the frame in which the scaled seconds have passed.
    void Doom(float seconds, Callback<> destroy);
    void RunDestructions();

private:
    struct DelayedCall {
        float interval;
        Callback<> call;
        const Component* owner = nullptr;
        /// The slot of the owner's identity, and the place of the call before it in the list that has an owner in
        /// the same slot: each owner's calls are found without a walk of everyone's.
        std::uint32_t ownerSlot = 0;
        std::uint32_t earlier = 0;
    };
    struct Destruction {
        double due;
        Callback<> destroy;
    };

    /// When a routine may go on: a copy of its wait, taken each time it stops at one.
    struct RoutineWait {
        RunningRoutine::Wait wait = RunningRoutine::Wait::ScaledTime;
        double until = 0;
        std::int64_t since = 0;
    };

    static bool IsDue(const RoutineWait& wait);
    /// Resumes the routine at this place and keeps a copy of the wait that it stops at.
    void Advance(std::size_t index);
    void AdvanceAll(bool endOfFrame);
    /// Drops the places of the routines that have ended or been stopped.
    void SweepRoutines();
    void EndCall(std::size_t index);
    void SweepCalls();
    /// Makes the call at this place the latest of its owner's slot.
    void LinkCall(std::size_t index);
    /// The place of the latest call whose owner has this slot, or kNoCall.
    std::uint32_t LatestCallOf(std::uint32_t slot) const;

    /// An ended routine or call stays as an empty entry until the next sweep, so that walks are safe.
    std::vector<Owned<RunningRoutine>> routines_;
    /// Their waits, beside them, so that a frame's look for the routines that may go on reads nothing else: the
    /// routines of a crowd lie all over memory.
    std::vector<RoutineWait> routineWaits_;
    /// When each call is due, beside the calls, so that a frame's look for the calls that are due reads nothing else:
    /// the calls of a crowd do not stay in the processor's caches. An ended call is due never.
    std::vector<double> callDues_;
    std::vector<DelayedCall> calls_;
    /// By the slot of the owner's identity. A slot that a later object takes over keeps the calls of the one before
    /// until the next sweep; they are told apart by the whole identity.
    std::vector<std::uint32_t> latestCallOf_;
    std::size_t endedCalls_ = 0;
    std::vector<Destruction> destructions_;
};

}  // namespace engine
