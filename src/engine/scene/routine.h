#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/base/object.h"

namespace engine {

/// What a routine can `co_await`, besides another routine. Every wait but EndOfFrame lasts at least one frame.
struct NextFrame {};
/// Until the frame's drawing is done: the same frame.
struct EndOfFrame {};
/// Seconds of game time, which stands still while the game is paused.
struct Seconds {
    float length;
};
/// Seconds of real time, which goes on while the game is paused.
struct RealSeconds {
    float length;
};

class RunningRoutine;

/// The result of a coroutine that `Component::StartRoutine` runs. Write it as a method and take its parameters by
/// value: a lambda's captures are gone after the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Runs an awaited routine inside its caller, and goes on with the caller when it ends.
    struct Call {
        // The members that the language asks of an awaiter; game code only writes co_await.
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle caller) const noexcept;
        /// Throws in the caller what the awaited routine threw.
        void await_resume() const;
        Handle callee;
    };
    /// At a routine's end: goes back to its caller, unless the routine was stopped meanwhile.
    struct Return {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle ended) const noexcept;
        void await_resume() const noexcept {}
    };

    /// What the language asks of a coroutine's promise. A routine starts suspended, runs when the scheduler first
    /// resumes it, and keeps what it threw for whoever awaits it.
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Return final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }

        // The waits that a routine may co_await; anything else does not compile.
        std::suspend_always await_transform(NextFrame) const;
        std::suspend_always await_transform(EndOfFrame) const;
        std::suspend_always await_transform(Seconds wait) const;
        std::suspend_always await_transform(RealSeconds wait) const;
        Call await_transform(Routine&& callee) const { return {callee.handle_}; }

        RunningRoutine* running = nullptr;
        Handle caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class RunningRoutine;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// True until the routine has ended or been stopped.
using RoutineRef = Ref<RunningRoutine>;

}  // namespace engine
